// The chart window's plan, search and display commands: each opens its dialog on the view's
// document, with the view as parent.
#pragma once

namespace view {

class CPlot9View;

// Registers the handlers of the plan, search and display commands in the view's command
// table, which enables their menu items while the view is active.
void InstallDialogCommands(CPlot9View& view);

}  // namespace view
