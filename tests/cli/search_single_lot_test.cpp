// The search commands on one finite lot (--lot single --lot-size N): the lot echoed in JSON,
// the lot's own exact optimum and risks, the whole lot named "inspect every item" when nothing
// smaller serves, and levels the lot cannot tell apart refused with the next lot that can.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "cli_process.h"

namespace {

using clitest::CliProcess;
using clitest::ToolRun;

TEST_F(CliProcess, SingleLotSearchGivesTheLotsOwnOptimum) {
    const ToolRun run = Tool(
        "search single --aql 1 --lql 5 --alpha 5 --beta 10 --lot single --lot-size 200 "
        "--format json");
    ASSERT_EQ(run.Status, 0) << run.Err;
    const auto j = nlohmann::json::parse(run.Out);
    EXPECT_EQ(j["lot"]["kind"], "single");
    EXPECT_EQ(j["lot"]["size"], 200);
    // 200 items hold 2 and 10 non-conforming ones: 89 items accepting 2 (every (n, c) tried in
    // exact fractions), where a stream of lots needs 132.
    const auto& e = j["exact_optimum"];
    EXPECT_EQ(e["sample_size"], 89);
    EXPECT_EQ(e["acceptance_number"], 2);
    EXPECT_EQ(e["alpha"].get<double>(), 0.0);
    EXPECT_NEAR(e["beta"].get<double>(), 9.934, 5e-4);
    EXPECT_FALSE(e["inspect_every_item"].get<bool>());

    const ToolRun many = Tool("search single --aql 1 --lql 5 --alpha 5 --beta 10 --format json");
    ASSERT_EQ(many.Status, 0) << many.Err;
    const auto m = nlohmann::json::parse(many.Out);
    EXPECT_EQ(m["lot"]["kind"], "many");
    EXPECT_TRUE(m["lot"]["size"].is_null());
    EXPECT_EQ(m["exact_optimum"]["sample_size"], 132);
}

TEST_F(CliProcess, SingleLotSearchNamesTheWholeLot) {
    // Ten items, one non-conforming at the AQL and two at the LQL, risks of 1 %: no sample of
    // fewer than ten items meets both.
    const ToolRun run =
        Tool("search single --aql 10 --lql 20 --alpha 1 --beta 1 --lot single --lot-size 10");
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_NE(run.Out.find("For a single lot of 10 items: 1 non-conforming at the AQL, 2 at the "
                           "LQL (risks of the lot itself)\n"),
              std::string::npos)
        << run.Out;
    EXPECT_NE(run.Out.find("inspect every item           10           1           2           0"),
              std::string::npos)
        << run.Out;
}

TEST_F(CliProcess, SingleLotSearchRefusesLevelsTheLotCannotTellApart) {
    const ToolRun run =
        Tool("search single --aql 5 --lql 8 --alpha 5 --beta 10 --lot single --lot-size 10");
    EXPECT_EQ(run.Status, 1);
    EXPECT_NE(run.Err.find("On a single lot of 10 items, AQL 5 % and LQL 8 % both mean 0 "
                           "non-conforming items: no plan can tell them apart. The smallest "
                           "larger lot that separates them holds 13 items."),
              std::string::npos)
        << run.Err;
    const ToolRun noSize = Tool("search single --aql 1 --lql 5 --alpha 5 --beta 10 --lot single");
    EXPECT_EQ(noSize.Status, 2);
    const ToolRun tooLarge = Tool(
        "search progressive --aql 1 --lql 5 --alpha 5 --beta 10 --lot single --lot-size 10000000");
    EXPECT_EQ(tooLarge.Status, 2);
}

TEST_F(CliProcess, SingleLotProgressiveSearchTruncatesWithinTheLot) {
    const ToolRun run = Tool(
        "search progressive --aql 1 --lql 5 --alpha 5 --beta 10 --lot single --lot-size 200 "
        "--format json");
    ASSERT_EQ(run.Status, 0) << run.Err;
    const auto j = nlohmann::json::parse(run.Out);
    EXPECT_EQ(j["lot"]["size"], 200);
    // On the lot's own counts the sequential test's lines meet both risks truncated at 93
    // items, RMAX 3, within the lot (a stream of lots needs NMAX 206).
    EXPECT_EQ(j["exact_optimum"]["nmax"], 93);
    EXPECT_EQ(j["exact_optimum"]["rmax"], 3);
    EXPECT_TRUE(j["exact_optimum"]["meets_objectives"].get<bool>());
}

}  // namespace

namespace {

TEST_F(CliProcess, SingleLotDoubleSearchGivesTheLotsOwnOptimum) {
    const ToolRun run = Tool(
        "search double --aql 1 --lql 5 --alpha 5 --beta 10 --lot single --lot-size 200 "
        "--format json");
    ASSERT_EQ(run.Status, 0) << run.Err;
    const auto j = nlohmann::json::parse(run.Out);
    EXPECT_EQ(j["lot"]["size"], 200);
    // (41, 0, 2; 82, 2, 3), ASN 67.86 at the AQL on the lot, where a stream of lots needs
    // (80, 1, 3; 160, 6, 7), ASN 103.09 (brute force over both families in the search tests).
    const auto& e = j["exact_optimum"];
    EXPECT_EQ(e["sample_size_1"], 41);
    EXPECT_EQ(e["sample_size_2"], 82);
    EXPECT_EQ(e["acceptance_number_1"], 0);
    EXPECT_EQ(e["rejection_number_1"], 2);
    EXPECT_EQ(e["rejection_number_2"], 3);
    EXPECT_NEAR(e["asn_at_aql"].get<double>(), 67.8622, 5e-4);
    EXPECT_FALSE(e["inspect_every_item"].get<bool>());
    for (const auto& c : j["candidates"]) {
        EXPECT_FALSE(c["alpha"].is_null());
    }
    // Ten items, risks of 1 %: only samples covering the lot serve.
    const ToolRun whole =
        Tool("search double --aql 10 --lql 20 --alpha 1 --beta 1 --lot single --lot-size 10");
    ASSERT_EQ(whole.Status, 0) << whole.Err;
    EXPECT_NE(whole.Out.find("inspect every item         5        5       -1        2        1"),
              std::string::npos)
        << whole.Out;
}

}  // namespace

namespace {

TEST_F(CliProcess, SingleLotMultipleSearchGivesTheLotsOwnOptimum) {
    const ToolRun run = Tool(
        "search multiple --aql 1 --lql 5 --alpha 5 --beta 10 --steps 3 --lot single "
        "--lot-size 200 --format json");
    ASSERT_EQ(run.Status, 0) << run.Err;
    const auto j = nlohmann::json::parse(run.Out);
    EXPECT_EQ(j["lot"]["size"], 200);
    // Three samples of 44 from the lot's 200 items, ASN 63.46 at the AQL on the lot, where a
    // stream of lots needs samples of 60.
    const auto& e = j["exact_optimum"];
    EXPECT_EQ(e["sample_size"], 44);
    EXPECT_NEAR(e["asn_at_aql"].get<double>(), 63.4573, 5e-4);
    EXPECT_TRUE(e["meets_objectives"].get<bool>());
    EXPECT_FALSE(e["inspect_every_item"].get<bool>());
    const ToolRun whole = Tool(
        "search multiple --aql 10 --lql 20 --alpha 1 --beta 1 --steps 2 --lot single --lot-size "
        "10 --format csv");
    ASSERT_EQ(whole.Status, 0) << whole.Err;
    EXPECT_NE(whole.Out.find("inspect_every_item,1,5,-1,2,10,0,0,true,true\n"), std::string::npos)
        << whole.Out;
}

}  // namespace
