// What every command of lotwise-cli shares: the failure that ends a command with its exit
// status, the checks of option texts the dialogs' keyboards would never let through, and the
// writing of the output to standard output or to the file --output names.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace doc {
struct FileResult;
}

namespace cli {

// The action of each leaf subcommand; main runs the one the command line chose.
using CommandList = std::vector<std::pair<CLI::App*, std::function<void()>>>;

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitNoResult = 1;  // no plan found, objectives infeasible
inline constexpr int kExitBadInput = 2;  // refused option value, unreadable file

// Ends the command: main prints the message to standard error and exits with the status.
class CommandFailure : public std::runtime_error {
  public:
    CommandFailure(int status, const std::string& message)
        : std::runtime_error(message), m_status(status) {}
    int Status() const { return m_status; }

  private:
    int m_status;
};

// A refused value of an option: "--option: message", status 2.
[[noreturn]] void RefuseOption(const std::string& option, const std::string& message);

// A whole-number option (the dialogs' digits-only fields): an optional sign and digits.
void RequireWholeNumberText(const std::string& option, const std::string& text);

// A real-number option whose field goes through the number-text check: a text that check would
// pass but that does not start as a number (x5, an empty text, a lone sign) would silently read
// as 0 in a dialog; the tool refuses it. Texts the check refuses are left to it, so that they get
// the dialogs' own messages.
void RequireNumberStartText(const std::string& option, const std::string& text);

// A real-number option read without the number-text check: the whole text must be a number.
void RequireRealText(const std::string& option, const std::string& text);

// Splits a comma-separated list; an empty text gives no item.
std::vector<std::string> SplitList(const std::string& text);

// Writes text to the file path names (binary, so CR LF stays as it is, and through the safe
// writer, so a failure keeps any earlier file) or, when path is empty, to standard output. A
// file that cannot be written ends the command with status 2.
void WriteOutput(const std::string& path, const std::string& text);

// Standard output closed when the tool starts (descriptor 1 free): takes descriptor 1 with
// /dev/null opened for reading only, so that no file a command opens lands on it, and every
// write to standard output fails as it would on a closed descriptor.
void HoldClosedStandardOutput();

// The status to exit with once the command is over: standard output flushed, and a write or
// flush that failed on it, which would otherwise pass for success, turned into status 2 with
// "cannot write standard output: <reason>" on standard error. A failed status stays as it is.
int FinishStandardOutput(int status);

// Ends the command with status 2 and "--output: <why>" when an output file was not written.
void RequireWritten(const doc::FileResult& written);

}  // namespace cli
