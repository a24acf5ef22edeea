// File > "Plan report..." in a chart window: the report dialog, then the report gathered on a
// worker (the plan's characteristic points and the self-check, on a copy of the document) and
// written in the form chosen, the PDF's pages drawn by the chart window's drawing.
#pragma once

namespace app {

class CChildFrame;

// Gives the window's view its Plan report command.
void InstallPlanReportCommand(CChildFrame& child);

}  // namespace app
