// lotwise-cli with a standard output that cannot be written (a full device, a closed
// descriptor): every command that prints says so on standard error and exits with status 2
// rather than passing for a success; a command that prints nothing is not disturbed.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "cli_process.h"

namespace {

using clitest::CliProcess;
using clitest::ReadAll;

class StandardOutput : public CliProcess {
  protected:
    struct Run {
        int Status = -1;
        std::string Err;
    };

    // The tool with standard output redirected as `redirect` says (shell words).
    Run WithStandardOutput(const std::string& args, const std::string& redirect) {
        const std::string err = (Work() / ".." / "streams" / "err").string();
        const std::string command = "cd '" + Work().string() + "' && '" LOTWISE_CLI "' " + args +
                                    " " + redirect + " 2>'" + err + "'";
        const int raw = std::system(command.c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadAll(err)};
    }
};

// Commands of every kind that print to standard output.
const char* const kPrintingCommands[] = {
    "curves single --sample-size 80 --rejection 3",
    "curves progressive --ha -1 --hr 1 --slope 0.5 --nmax 100 --rmax 100 --format json",
    "curves double --n1 50 --ac1 1 --re1 4 --n2 100 --re2 5 --format csv",
    "search single --aql 1 --lql 5 --alpha 5 --beta 10",
    "search group-size --aql 1 --lql 5 --format json",
    "characteristics single --sample-size 89 --rejection 3 --aql 1",
    "standard --lot-size 1000 --level II --aql 1",
    "--help",
    "--version",
};

TEST_F(StandardOutput, AnOutputThatCannotBeWrittenIsAFailure) {
    const struct {
        const char* redirect;
        const char* reason;
    } outputs[] = {{">/dev/full", "No space left on device"}, {">&-", "Bad file descriptor"}};
    for (const auto& output : outputs) {
        for (const char* args : kPrintingCommands) {
            const Run run = WithStandardOutput(args, output.redirect);
            EXPECT_EQ(run.Status, 2) << args << " " << output.redirect;
            EXPECT_EQ(run.Err, std::string("lotwise-cli: cannot write standard output: ") +
                                   output.reason + "\n")
                << args << " " << output.redirect;
        }
    }
}

TEST_F(StandardOutput, ACommandThatPrintsNothingStillSucceeds) {
    // The document goes to its file, never onto the closed standard output's descriptor.
    const Run run = WithStandardOutput(
        "document new single --sample-size 80 --rejection 3 --output plan.lw", ">&-");
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Err, "");
    const Run shown = WithStandardOutput("document show plan.lw", ">/dev/null");
    EXPECT_EQ(shown.Status, 0) << shown.Err;
}

}  // namespace
