// The display choices the program keeps between runs in its settings (section "Settings", under
// the organisation and application names set at start-up): whether charts show grid lines.
#pragma once

namespace app {

// True when the settings hold no choice yet: grid lines are on by default.
bool LoadGridLinesShown();
void StoreGridLinesShown(bool shown);

}  // namespace app
