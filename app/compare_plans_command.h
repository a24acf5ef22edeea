// "Compare plans" in a chart window: the plans of the main frame's other chart windows offered
// for drawing over this window's chart.
#pragma once

namespace app {

class CChildFrame;
class CMainFrame;

// Gives the window's view its Compare plans command, which lists the frame's windows when it
// runs (so windows opened later are offered too).
void InstallComparePlansCommand(CMainFrame& frame, CChildFrame& child);

}  // namespace app
