// The render request: its checks and the arguments it travels in.
#include "cli/render/render_request.h"

#include <charconv>
#include <cstring>

#include "cli/cli_support.h"

namespace cli {

namespace {

// Both sides may equal this bound. The refusal text in CheckRenderRequest spells out 10000, so the
// two must change together.
constexpr int kLargestImageSide = 10000;
// The program's own name, then the file, the chart file, the width and the height, then the
// curve type, the curve step, the ordinate maximum and the colour, then the two flags.
constexpr int kRenderArgumentCount = 11;
// RenderArguments writes these words and ReadRenderArguments compares them, so both programs must
// be built with the same pair.
const char* const kGiven = "given";
const char* const kDefault = "default";

// Only the text is lowered, so the suffix must come in lower case: "Chart.PDF" ends with ".pdf".
// Folding covers A to Z alone and does not depend on the locale.
bool EndsWith(const std::string& text, const std::string& suffix) {
    if (text.size() < suffix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < suffix.size(); ++i) {
        char c = text[text.size() - suffix.size() + i];
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
        if (c != suffix[i]) {
            return false;
        }
    }
    return true;
}

// The whole text must be the number: "800px" stops early and is refused, as are an empty text, a
// leading space or plus sign, and a number too large for int.
bool ReadSide(const char* text, int& side) {
    const char* end = text + std::strlen(text);
    const auto [stop, error] = std::from_chars(text, end, side);
    return error == std::errc() && stop == end && stop != text;
}

}  // namespace

bool RendersPdf(const RenderOptions& o) {
    return EndsWith(o.Output, ".pdf");
}

void CheckRenderRequest(const RenderOptions& o) {
    if (!RendersPdf(o) && !EndsWith(o.Output, ".png")) {
        throw CommandFailure(kExitBadInput, "--output: the chart file must end in .png or .pdf");
    }
    if (o.Width < 1 || o.Width > kLargestImageSide || o.Height < 1 ||
        o.Height > kLargestImageSide) {
        throw CommandFailure(
            kExitBadInput, "--width, --height: the image size must be between 1 and 10000 pixels");
    }
}

// The order here is the one ReadRenderArguments indexes; move both together.
std::vector<std::string> RenderArguments(const RenderOptions& o) {
    return {kRenderProgramName,
            o.File,
            o.Output,
            std::to_string(o.Width),
            std::to_string(o.Height),
            o.Chart.CurveType,
            o.Chart.CurveStep,
            o.Chart.MaxOrdinate,
            o.Chart.Color,
            o.HeightGiven ? kGiven : kDefault,
            o.Grid};
}

bool ReadRenderArguments(int argc, const char* const* argv, RenderOptions& o) {
    if (argc != kRenderArgumentCount) {
        return false;
    }
    // Fields are filled before the last checks, so after a false return the options may be partly
    // overwritten and must not be used.
    o.File = argv[1];
    o.Output = argv[2];
    o.Chart = {argv[5], argv[6], argv[7], argv[8]};
    const std::string given = argv[9];
    o.HeightGiven = given == kGiven;
    o.Grid = argv[10];
    return ReadSide(argv[3], o.Width) && ReadSide(argv[4], o.Height) &&
           (o.HeightGiven || given == kDefault) && (o.Grid == "yes" || o.Grid == "no");
}

}  // namespace cli
