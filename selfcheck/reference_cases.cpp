// Reading the reference cases from their text.
#include "selfcheck/reference_cases.h"

namespace selfcheck {

namespace {

constexpr char kFieldSeparator = '|';
constexpr char kCommentMark = '#';

// Keeps empty fields, so the count is always one more than the number of separators: "a||b" gives
// "a", "" and "b".
std::vector<std::string> SplitFields(std::string_view line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = line.find(kFieldSeparator, start);
        // On the last field end is npos, and substr cuts the oversized length at the end of the
        // line.
        fields.emplace_back(line.substr(start, end - start));
        if (end == std::string_view::npos) {
            return fields;
        }
        start = end + 1;
    }
}

}  // namespace

std::vector<ReferenceCase> ParseReferences(std::string_view text) {
    std::vector<ReferenceCase> cases;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Strips the carriage return of a CRLF line before the blank test, so a blank CRLF line is
        // skipped and the tolerance field does not end in a stray character.
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (line.empty() || line.front() == kCommentMark) {
            continue;
        }
        const std::vector<std::string> fields = SplitFields(line);
        ReferenceCase c;
        if (fields.size() == 5) {
            c = {fields[0], fields[1], fields[2], fields[3], fields[4]};
        } else {
            // The whole line is kept as the name, so that the failing row shows which line was
            // malformed.
            c.Name = std::string(line);
        }
        cases.push_back(std::move(c));
    }
    return cases;
}

}  // namespace selfcheck
