// Shared pieces of lotwise-cli: failures with their exit status, option text checks and output.
#include "cli/cli_support.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <system_error>

#include "document/field_checks.h"
#include "document/safe_file.h"
#include "engine/number_text.h"

namespace cli {

void RefuseOption(const std::string& option, const std::string& message) {
    throw CommandFailure(kExitBadInput, option + ": " + message);
}

// Works in two passes: the first checks the form, the second the 32-bit range, so that each
// failure gets its own message.
void RequireWholeNumberText(const std::string& option, const std::string& text) {
    std::size_t i = 0;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        i = 1;
    }
    // Starts as false when nothing follows the sign, so an empty text and a lone "-" are refused
    // without a separate test.
    bool digits = i < text.size();
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') {
            digits = false;
        }
    }
    if (!digits) {
        RefuseOption(option, "'" + text + "' is not a whole number");
    }
    // The dialogs hold whole numbers in 32 bits; a larger one would be read saturated, as
    // another number than the one given.
    std::int32_t value = 0;
    // from_chars accepts a leading minus but not a plus, so the plus is skipped. Reading text[0]
    // is fine because an empty text was refused above.
    const char* begin = text.data() + (text[0] == '+' ? 1 : 0);
    const auto [end, error] = std::from_chars(begin, text.data() + text.size(), value);
    // "2147483647" passes, while "2147483648" sets the out-of-range error.
    if (error != std::errc() || end != text.data() + text.size()) {
        RefuseOption(option, "'" + text + "' is beyond the 32-bit whole numbers (" +
                                 std::to_string(INT32_MIN) + " to " + std::to_string(INT32_MAX) +
                                 ")");
    }
}

void RequireNumberStartText(const std::string& option, const std::string& text) {
    std::string unused;
    const std::string_view read = doc::ReadFieldText(text);
    if (!doc::ValidateNumberText(read, unused, option)) {
        return;  // the dialog's own check reports it, in the dialog's order
    }
    double value = 0.0;
    // Parses the text as the field would read it, but the message quotes it as it was typed.
    if (!engine::ParseDouble(read, value)) {
        RefuseOption(option, "'" + text + "' is not a number");
    }
}

// Only checks; the number is dropped, and the caller parses the text again.
void RequireRealText(const std::string& option, const std::string& text) {
    double value = 0.0;
    if (!engine::ParseDouble(text, value)) {
        RefuseOption(option, "'" + text + "' is not a number");
    }
}

// Empty items are kept, and blanks are not trimmed: "a,,b" gives three items, and "a," gives "a"
// and an empty one.
std::vector<std::string> SplitList(const std::string& text) {
    std::vector<std::string> items;
    if (text.empty()) {
        return items;
    }
    std::string item;
    for (char c : text) {
        if (c == ',') {
            items.push_back(item);
            item.clear();
        } else {
            item.push_back(c);
        }
    }
    // The last item has no comma after it, so it is added here.
    items.push_back(item);
    return items;
}

namespace {

constexpr const char* kCannotWriteStandardOutput = "cannot write standard output: ";

// Standard output was closed when the tool started: its writes fail as on a closed descriptor.
bool g_standardOutputClosed = false;

// The reason of a failed write whose errno is known (0 when it is not).
std::string StandardOutputFailure(int error) {
    if (g_standardOutputClosed) {
        error = EBADF;
    } else if (error == 0) {
        error = EIO;
    }
    return std::string(kCannotWriteStandardOutput) + std::strerror(error);
}

}  // namespace

void WriteOutput(const std::string& path, const std::string& text) {
    if (path.empty()) {
        errno = 0;
        if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() ||
            std::fflush(stdout) != 0) {
            throw CommandFailure(kExitBadInput, StandardOutputFailure(errno));
        }
        return;
    }
    RequireWritten(doc::WriteFileSafely(path, text));
}

void HoldClosedStandardOutput() {
    if (::fcntl(STDOUT_FILENO, F_GETFD) == -1 && errno == EBADF) {
        // open gives the lowest free descriptor: 1 here.
        const int held = ::open("/dev/null", O_RDONLY);
        g_standardOutputClosed = true;
        if (held != -1 && held != STDOUT_FILENO) {
            ::close(held);  // descriptor 1 was taken meanwhile: nothing to hold
        }
    }
}

int FinishStandardOutput(int status) {
    errno = 0;
    std::cout.flush();  // help and version texts go through the C++ stream
    const bool streamFailed = !std::cout;
    const bool failed = std::fflush(stdout) != 0 || std::ferror(stdout) != 0 || streamFailed;
    if (!failed || status != kExitSuccess) {
        return status;
    }
    std::fprintf(stderr, "lotwise-cli: %s\n", StandardOutputFailure(errno).c_str());
    return kExitBadInput;
}

void RequireWritten(const doc::FileResult& written) {
    if (!written.Ok) {
        throw CommandFailure(kExitBadInput, "--output: " + written.Message);
    }
}

}  // namespace cli
