// The texts the plan dialogs write into their fields, so that a check of what a dialog will read
// sees exactly what it shows: whole numbers "%d", false rates "%2.5f" (more decimals where that
// would read as 100), and the lines of a progressive plan "%f" unless that loses the value.
#pragma once

#include <string>

namespace doc {

std::string WholeNumberFieldText(long long value);

// A false rate in percent, as the group/pool block shows it.
std::string RateFieldText(double percent);

// A value of a progressive plan's line as a search writes it into its field: "%f", unless "%f"
// would show fewer than four significant digits; then enough decimals to read back within 1e-6
// relative (at most the 29 characters a field is read to).
std::string LineValueText(double value);

}  // namespace doc
