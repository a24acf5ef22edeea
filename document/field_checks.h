// The shared reading and checking of the dialogs' edit fields: text cut to 29 characters, whole
// numbers read as atoi reads them, real numbers as atof reads them, and the one text check of a
// numeric field with its two French messages.
#pragma once

#include <string>
#include <string_view>

namespace doc {

// The refusals of the group block that the plan dialogs and the groups/pools searches share: a
// group of no items, and false rates outside 0 .. 100 %. (The sum message differs from one
// dialog to the next and stays with each dialog's texts.)
inline constexpr const char* kGroupSizeNullMessage = "The size of group can't be null";
inline constexpr const char* kFalseRatesRangeMessage =
    "false positive and false negative should be between 0 and 100";

// An edit field is read as at most this many characters.
inline constexpr std::size_t kFieldTextLength = 29;

// The text of a field as read: its first 29 characters.
std::string_view ReadFieldText(std::string_view typed);

// atoi / atof of the field text as read (leading blanks skipped, the longest numeric prefix
// converted, 0 without one; whole numbers saturate at the 32-bit range).
int ReadWholeNumber(std::string_view typed);
double ReadRealNumber(std::string_view typed);

// The text check of a numeric field: true when the text may be converted. Otherwise the
// message line receives "le paramètre '<name>' contient des caractères invalides." or
// "le paramètre '<name>' contient plusieurs caractères '.'" and false is returned. The first
// character is not examined, so a leading sign passes.
bool ValidateNumberText(std::string_view text, std::string& messageLine, std::string_view name);

// The outcome of one dialog's check list: the first failed check's message and the control id
// of the field it concerns (0 when all passed).
struct FieldCheckResult {
    bool Ok = true;
    std::string Message;
    int Control = 0;

    static FieldCheckResult Passed() { return {}; }
    static FieldCheckResult Failed(std::string message, int control) {
        return {false, std::move(message), control};
    }
};

}  // namespace doc
