// The README's examples of lotwise-cli run as typed, with the tool called by name from the
// PATH as the installed program is: every "$ lotwise-cli ..." line of an indented example
// block, in order and in one working directory, prints exactly the lines the README shows
// under it ("$ echo $?" shows the status of the command before); a command shown without
// output succeeds (its output, when it has one, is left out of the README).
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli_process.h"

namespace {

using clitest::CliProcess;
using clitest::Lines;
using clitest::ReadAll;
using clitest::ToolRun;

constexpr const char* kIndent = "    ";
constexpr const char* kPrompt = "    $ ";

struct Example {
    std::string Command;             // as typed, after "$ "
    std::vector<std::string> Shown;  // the lines shown under it, without the indent
};

std::string WithoutTrailingBlanks(std::string line) {
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) {
        line.pop_back();
    }
    return line;
}

// The commands of the README's example blocks, each with its shown output.
std::vector<Example> ReadmeExamples(const std::string& readme) {
    std::vector<Example> examples;
    bool inExample = false;
    for (const std::string& line : Lines(readme)) {
        if (line.rfind(kPrompt, 0) == 0) {
            examples.push_back({line.substr(std::string(kPrompt).size()), {}});
            inExample = true;
        } else if (inExample && line.rfind(kIndent, 0) == 0) {
            examples.back().Shown.push_back(
                WithoutTrailingBlanks(line.substr(std::string(kIndent).size())));
        } else {
            inExample = false;
        }
    }
    return examples;
}

TEST_F(CliProcess, ReadmeExamplesPrintWhatTheReadmeShows) {
    const std::vector<Example> examples = ReadmeExamples(ReadAll(LOTWISE_README));
    ASSERT_GE(examples.size(), 5u) << "no examples found in " << LOTWISE_README;
    const std::string folder = std::filesystem::path(LOTWISE_CLI).parent_path().string();
    int lastStatus = 0;
    int run = 0;
    for (const Example& example : examples) {
        std::vector<std::string> printed;
        if (example.Command == "echo $?") {
            printed = {std::to_string(lastStatus)};
        } else {
            ASSERT_EQ(example.Command.rfind("lotwise-cli ", 0), 0u) << example.Command;
            // By name from the PATH, as the installed tool is called.
            const ToolRun result =
                Tool("PATH='" + folder + "':\"$PATH\" " + example.Command, "env");
            lastStatus = result.Status;
            for (const std::string& line : Lines(result.Out + result.Err)) {
                printed.push_back(WithoutTrailingBlanks(line));
            }
            ++run;
            if (example.Shown.empty()) {
                EXPECT_EQ(result.Status, 0) << example.Command << "\n" << result.Err;
                EXPECT_EQ(result.Err, "") << example.Command;
                continue;
            }
        }
        EXPECT_EQ(printed, example.Shown) << example.Command;
    }
    EXPECT_GE(run, 5);
}

}  // namespace
