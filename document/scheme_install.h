// An inspection scheme kept with a document: the record of a table cell and the rules, and its
// attachment to a document whose normal plan of that cell is installed.
#pragma once

#include "document/curve_monitor.h"
#include "document/plot9_doc.h"
#include "document/scheme_record.h"

namespace doc {

// The scheme of a cell the standard tables look up (the query's severity is not read) under
// the given settings.
SchemeRecord SchemeRecordOf(const standards::StandardQuery& cell,
                            const standards::SchemeSettings& settings);

// The chart's overlays become the scheme's normal, tightened and reduced plans (as installed,
// for many lots of the lot size), drawn with the scheme's acceptance; each plan drawn one curve.
// A plan its dialog's checks refuse is left out.
void OverlaySchemePlans(CPlot9Doc& document, const standards::InspectionScheme& scheme,
                        int lotSize);

// Keeps the scheme (whose cell forms one: LookUpScheme's Ok) with the document and computes its
// curves over the document's range, asking the monitor between lot qualities, then plots the
// record's scheme curve (the plot is left alone for None). Stopped leaves the document without
// the scheme.
ComputeOutcome AttachScheme(CPlot9Doc& document, const SchemeRecord& scheme,
                            const CurveMonitor& monitor = {});

}  // namespace doc
