// A document's curves computed on the worker: a command's computation runs on a working copy
// while the window goes on showing the document as it was; once it has run to its end the copy
// is taken into the document on the interface thread, and a Cancel leaves the document exactly
// as it was.
#pragma once

#include <QString>
#include <functional>

#include "document/curve_monitor.h"

class QWidget;

namespace doc {
class CPlot9Doc;
}

namespace dialogs {

// What a command computes on the copy (InstallPlan, ComputeCurves), asking the monitor between
// lot qualities.
using DocumentComputation =
    std::function<doc::ComputeOutcome(doc::CPlot9Doc& copy, const doc::CurveMonitor& monitor)>;

// Whose scroll position the document keeps: a command leaves the window's, a document being
// opened takes the one its file stored.
enum class ScrollPosition { Window, Computed };

// Computes `from` (the document as the command would leave it before computing) on a working
// copy, with progress titled `title`, and takes the result into `live`, writing its result file
// and redrawing. False when cancelled: `live` is then untouched.
bool ComputeDocument(QWidget* parent, doc::CPlot9Doc& live, const doc::CPlot9Doc& from,
                     const QString& title, DocumentComputation compute,
                     ScrollPosition scroll = ScrollPosition::Window);

// The progress dialog's detail line of a curve computation.
QString CurveProgressDetail(doc::CurvePass pass, int done, int total);

}  // namespace dialogs
