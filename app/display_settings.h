// The display choices the program keeps between runs in its settings (section "Settings", under
// the organisation and application names set at start-up): whether charts show grid lines and
// whether they fit their windows.
#pragma once

namespace app {

// True when the settings hold no choice yet: grid lines are on by default.
bool LoadGridLinesShown();
void StoreGridLinesShown(bool shown);
// False when the settings hold no choice yet: charts keep their size of at most 600 pixels.
bool LoadFitChartToWindow();
void StoreFitChartToWindow(bool fit);

}  // namespace app
