// lotwise-cli self-check as a process: every shipped case passes on this build, one line per
// case ending in its result, the summary line last, and the JSON form with the same counts.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli_process.h"

namespace {

using clitest::CliProcess;
using clitest::Lines;
using clitest::ToolRun;

TEST_F(CliProcess, SelfCheckPassesEveryCaseAndEndsWithItsSummary) {
    const ToolRun run = Tool("self-check");
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Err, "");
    const std::vector<std::string> lines = Lines(run.Out);
    ASSERT_GE(lines.size(), 62u);  // the heading, at least 60 cases, the summary
    EXPECT_EQ(lines.front().rfind("case ", 0), 0u);
    EXPECT_NE(lines.front().find("  expected "), std::string::npos);
    EXPECT_NE(lines.front().find("  obtained "), std::string::npos);
    EXPECT_NE(lines.front().find("  tolerance  result"), std::string::npos);
    for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
        EXPECT_EQ(lines[i].substr(lines[i].size() - 6), "  PASS") << lines[i];
    }
    EXPECT_EQ(lines.back(), std::to_string(lines.size() - 2) + " passed, 0 failed");

    const ToolRun json = Tool("self-check --format json");
    EXPECT_EQ(json.Status, 0) << json.Err;
    const nlohmann::json parsed = nlohmann::json::parse(json.Out);
    EXPECT_EQ(parsed["passed"].get<std::size_t>(), lines.size() - 2);
    EXPECT_EQ(parsed["failed"].get<int>(), 0);
    EXPECT_EQ(parsed["cases"].size(), lines.size() - 2);
    EXPECT_EQ(parsed["summary"], lines.back());
    const nlohmann::json& first = parsed["cases"][0];
    for (const char* key :
         {"case", "quantity", "computation", "expected", "obtained", "tolerance", "result"}) {
        EXPECT_TRUE(first.contains(key)) << key;
    }
}

TEST_F(CliProcess, SelfCheckRefusesAnUnknownFormat) {
    const ToolRun run = Tool("self-check --format csv");
    EXPECT_EQ(run.Status, 2);
    EXPECT_EQ(run.Out, "");
}

}  // namespace
