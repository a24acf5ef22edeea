// The display commands of the "Curve/Parameters/Export" menu: curve parameters, curve colour,
// type of curve, maximum ordinate and the values list. Each opens its dialog on the document,
// applies the result and has the chart redrawn through the document's view link.
#pragma once

#include <QColor>
#include <functional>
#include <optional>

#include "dialogs/values_dlg.h"

class QDialog;
class QWidget;

namespace doc {
class CPlot9Doc;
}

namespace dialogs {

// The modal runs of the commands, replaceable so that tests drive the dialogs themselves.
struct DisplayCommandHooks {
    // Runs a dialog modally and returns its result. Default: exec().
    std::function<int(QDialog& dialog)> RunModal;
    // The standard colour dialog opened at the initial colour; nothing when cancelled.
    // Default: QColorDialog::getColor with the default options.
    std::function<std::optional<QColor>(const QColor& initial, QWidget* parent)> ChooseColor;
    // The export questions of the values list.
    ValuesDialogHooks Values;
};

// The five command ids, in menu order.
inline constexpr int kDisplayCommandCount = 5;
const int* DisplayCommandIds();
bool IsDisplayCommand(int commandId);

// Runs a display command; false when the id is not one of them. The commands apply only to
// the view's own document, and all of them are available whenever a view is active.
bool RunDisplayCommand(int commandId, doc::CPlot9Doc& document, QWidget* parent,
                       const DisplayCommandHooks& hooks = {});

// The commands one by one.
// Only with a plan installed: the range dialog, then SeriesLength := PointCount + 1, the curves
// recomputed under a wait cursor and the chart redrawn; curve type, slot and MaxOrdinate kept.
void OnCurveParameters(doc::CPlot9Doc& document, QWidget* parent,
                       const DisplayCommandHooks& hooks = {});
// The colour dialog opened at black; the choice becomes CurveColor and is drawn at once.
void OnCurveColor(doc::CPlot9Doc& document, QWidget* parent, const DisplayCommandHooks& hooks = {});
// Only with a plan installed: the curve type dialog offering the steps of the last
// computation, then SelectCurve and a redraw.
void OnCurveType(doc::CPlot9Doc& document, QWidget* parent, const DisplayCommandHooks& hooks = {});
// The maximum dialog; the value becomes MaxOrdinate and is drawn at once.
void OnMaximumOrdinate(doc::CPlot9Doc& document, QWidget* parent,
                       const DisplayCommandHooks& hooks = {});
// The values list of the installed plan.
void OnViewExportValues(doc::CPlot9Doc& document, QWidget* parent,
                        const DisplayCommandHooks& hooks = {});

// The number of steps the type of curve dialog offers: those of the last computation (1 for
// single and progressive plans), never a count the curves were not computed for
// (doc::OfferedStepCount, which lotwise-cli shares).
int OfferedStepCount(const doc::CPlot9Doc& document);

}  // namespace dialogs
