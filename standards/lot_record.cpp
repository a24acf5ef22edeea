// The entries of a lot record and the checks of their label and date.
#include "standards/lot_record.h"

#include <array>
#include <utility>

namespace standards {

namespace {

constexpr int kMonths = 12;
// February stands at its leap-year length here; DateProblem shortens it for common years.
constexpr std::array<int, kMonths> kDaysInMonth = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr int kFebruary = 2;
constexpr int kDaysInCommonFebruary = 28;
// Where the dashes of YYYY-MM-DD stand.
constexpr std::size_t kFirstDash = 4;
constexpr std::size_t kSecondDash = 7;

bool LeapYear(int year) {
    // 2024 and 2000 are leap years, 1900 and 2023 are not.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The number the digits of text[from, from + count) spell, -1 when one is not a digit.
int DigitsAt(const std::string& text, std::size_t from, std::size_t count) {
    // No sign is accepted, so -1 cannot be mistaken for a number read. The caller must make sure
    // that the range lies within the text.
    int value = 0;
    for (std::size_t i = from; i < from + count; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return -1;
        }
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

}  // namespace

LotEntry LotOf(std::vector<int> counts, std::string label, std::string date) {
    return {EntryKind::Lot, std::move(label), std::move(date), std::move(counts)};
}

LotEntry RestartEntry(std::string label, std::string date) {
    return {EntryKind::Restart, std::move(label), std::move(date), {}};
}

std::string LabelProblem(const std::string& label) {
    // The length is counted in bytes, so a letter stored in several bytes uses up several of the
    // 64.
    if (label.size() > kMaxLotLabelLength) {
        return "a label has at most " + std::to_string(kMaxLotLabelLength) + " characters, '" +
               label + "' has " + std::to_string(label.size());
    }
    for (const char c : label) {
        // Without the cast, bytes above 127 would be negative where char is signed, and accented
        // letters would be refused as control characters.
        if (static_cast<unsigned char>(c) < ' ' || c == '\x7f') {
            return "a label holds no control characters";
        }
    }
    return {};
}

std::string DateProblem(const std::string& date) {
    if (date.empty()) {
        return {};
    }
    const std::string refused = "'" + date + "' is not a date written YYYY-MM-DD";
    // The length is tested first: it keeps the dash positions and the digit ranges below inside
    // the text.
    if (date.size() != kLotDateLength || date[kFirstDash] != '-' || date[kSecondDash] != '-') {
        return refused;
    }
    const int year = DigitsAt(date, 0, kFirstDash);
    const int month = DigitsAt(date, kFirstDash + 1, 2);
    const int day = DigitsAt(date, kSecondDash + 1, 2);
    // This also catches the -1 of DigitsAt, and it keeps month - 1 a valid index into
    // kDaysInMonth.
    if (year < 0 || month < 1 || month > kMonths || day < 1) {
        return refused;
    }
    // For 2023-02-29 the limit is 28 and the date is refused; for 2024-02-29 the table's 29 lets
    // it pass.
    const int days = month == kFebruary && !LeapYear(year)
                         ? kDaysInCommonFebruary
                         : kDaysInMonth[static_cast<std::size_t>(month - 1)];
    return day > days ? refused : std::string();
}

}  // namespace standards
