// "lotwise-cli standard" and "document new standard" as processes: the JSON keys (those of the
// search commands), the table, the refusals naming their option with exit status 2, and the
// document written for the plan.
#include <nlohmann/json.hpp>
#include <set>

#include "cli_process.h"

namespace {

using clitest::Case;
using clitest::CliProcess;
using clitest::ExpectCase;
using clitest::ToolRun;

// Gathers an object's key names into a set, so two objects can be compared without regard to key
// order. Equality of the sets fails on an extra key as well as on a missing one.
std::set<std::string> KeysOf(const nlohmann::json& object) {
    std::set<std::string> keys;
    for (const auto& item : object.items()) {
        keys.insert(item.key());
    }
    return keys;
}

// Plan steps must have exactly these keys. The candidates of the single plan search need only
// contain them and may carry more.
const std::set<std::string> kStepKeys = {"sample_size", "acceptance_number", "rejection_number"};

// Runs the command once per plan shape, then once per flag. A single plan has its numbers at the
// top level; double and multiple plans have them in "steps", so a reader must look at which of the
// two is present.
TEST_F(CliProcess, StandardJsonKeys) {
    const ToolRun single = Tool("standard --lot-size 2000 --level II --aql 0.15 --format json");
    ASSERT_EQ(single.Status, 0) << single.Err;
    const auto s = nlohmann::json::parse(single.Out);
    EXPECT_EQ(s["code_letter"], "K");
    EXPECT_EQ(s["sample_size"], 80);
    EXPECT_EQ(s["acceptance_number"], 0);
    EXPECT_EQ(s["rejection_number"], 1);
    // The parsed value is const, and operator[] on a const json may only be given a key that
    // exists. Absence therefore has to be tested with contains.
    EXPECT_FALSE(s.contains("steps"));
    EXPECT_EQ(s["type"], "single");
    EXPECT_EQ(s["level"], "II");
    EXPECT_EQ(s["severity"], "normal");
    EXPECT_EQ(s["lot_size"], 2000);
    EXPECT_DOUBLE_EQ(s["aql"].get<double>(), 0.15);
    EXPECT_FALSE(s["inspect_every_item"].get<bool>());
    EXPECT_FALSE(s["counts_nonconformities"].get<bool>());
    EXPECT_TRUE(s["notes"].empty());

    const ToolRun twice =
        Tool("standard --lot-size 1000 --level II --aql 1.0 --type double --format json");
    ASSERT_EQ(twice.Status, 0) << twice.Err;
    const auto d = nlohmann::json::parse(twice.Out);
    EXPECT_EQ(d["code_letter"], "J");
    EXPECT_EQ(d["type"], "double");
    EXPECT_FALSE(d.contains("sample_size"));
    // Compared as a whole array: the order of the steps counts, and an unexpected key in a step
    // fails. With 1 or 2 non-conforming items in the first 50 the second sample is drawn; the
    // total then accepts up to 3 and rejects from 4, which leaves no undecided count.
    EXPECT_EQ(d["steps"], nlohmann::json::parse(R"([
        {"sample_size": 50, "acceptance_number": 0, "rejection_number": 3},
        {"sample_size": 50, "acceptance_number": 3, "rejection_number": 4}])"));

    const ToolRun seven =
        Tool("standard --lot-size 1000 --level II --aql 1.0 --type multiple --format json");
    ASSERT_EQ(seven.Status, 0) << seven.Err;
    const auto m = nlohmann::json::parse(seven.Out);
    // Must stop the test on failure, because the loop below indexes seven steps.
    ASSERT_EQ(m["steps"].size(), 7u);
    // An acceptance number of -1 means the first sample can reject the lot but not accept it,
    // since no count is that low. The last pair, 4 and 5, differs by one, so the seventh sample
    // always decides.
    const int acceptance[] = {-1, 0, 0, 1, 2, 3, 4};
    const int rejection[] = {2, 3, 3, 4, 4, 5, 5};
    for (std::size_t k = 0; k < 7; ++k) {
        EXPECT_EQ(KeysOf(m["steps"][k]), kStepKeys);
        EXPECT_EQ(m["steps"][k]["sample_size"], 20);
        EXPECT_EQ(m["steps"][k]["acceptance_number"], acceptance[k]);
        EXPECT_EQ(m["steps"][k]["rejection_number"], rejection[k]);
    }

    // The step keys are those of the multiple plan search, the single plan's those of the single
    // plan search's candidates.
    const ToolRun search =
        Tool("search multiple --aql 1 --lql 5 --alpha 5 --beta 10 --steps 3 --format json");
    ASSERT_EQ(search.Status, 0) << search.Err;
    EXPECT_EQ(KeysOf(nlohmann::json::parse(search.Out)["steps"][0]), kStepKeys);
    const ToolRun candidates =
        Tool("search single --aql 1 --lql 5 --alpha 5 --beta 10 --format json");
    ASSERT_EQ(candidates.Status, 0) << candidates.Err;
    for (const std::string& key : kStepKeys) {
        // If the search returned no candidates, indexing the non-const array would yield a null
        // element, which contains no key, so the check still fails cleanly.
        EXPECT_TRUE(nlohmann::json::parse(candidates.Out)["candidates"][0].contains(key)) << key;
    }

    // The sample the tables ask for here, 1250 items, exceeds the lot of 10. Showing that plan
    // succeeds with the flag set, whereas installing it is refused in the refusals test below.
    const ToolRun every = Tool("standard --lot-size 10 --level II --aql 0.010 --format json");
    ASSERT_EQ(every.Status, 0) << every.Err;
    EXPECT_TRUE(nlohmann::json::parse(every.Out)["inspect_every_item"].get<bool>());
    // Reduced plans can leave a gap between the acceptance and rejection numbers. The flag says
    // that a count falling inside the gap still accepts the lot.
    const ToolRun reduced =
        Tool("standard --lot-size 1000 --level II --aql 1.0 --severity reduced --format json");
    ASSERT_EQ(reduced.Status, 0) << reduced.Err;
    EXPECT_TRUE(nlohmann::json::parse(reduced.Out)["accepts_between_numbers"].get<bool>());
    const ToolRun per100 = Tool("standard --lot-size 1000 --level II --aql 15 --format json");
    ASSERT_EQ(per100.Status, 0) << per100.Err;  // shown, not installed
    EXPECT_TRUE(nlohmann::json::parse(per100.Out)["counts_nonconformities"].get<bool>());
}

TEST_F(CliProcess, StandardTable) {
    const ToolRun run = Tool("standard --lot-size 2000 --level II --aql 0.15 --type double");
    ASSERT_EQ(run.Status, 0) << run.Err;
    // A double plan was asked for, but the heading and the row are those of the single plan, and
    // the last line says why. The exit status stays 0: falling back is not a refusal. Comparing
    // the full text also fixes the column widths.
    EXPECT_EQ(run.Out,
              "Code letter K: lot size 2000, inspection level II\n"
              "Single plan, normal inspection, AQL 0.15 %\n"
              "      sample        size  cumulative  acceptance   rejection\n"
              "           1          80          80           0           1\n"
              "The tables give no double plan here: use the single plan.\n");
    const ToolRun seven = Tool("standard --lot-size 1000 --level II --aql 1.0 --type multiple");
    ASSERT_EQ(seven.Status, 0) << seven.Err;
    // The acceptance number that JSON gives as -1 is printed as "#". The cumulative column adds up
    // the sample sizes, 20 + 20 = 40 on the second row.
    EXPECT_NE(seven.Out.find("           1          20          20           #           2\n"
                             "           2          20          40           0           3\n"),
              std::string::npos)
        << seven.Out;
}

TEST_F(CliProcess, StandardRefusalsNameTheOptionAndExitWith2) {
    // Some expected messages are only fragments; the one for AQL 1.2 breaks off inside the list of
    // AQLs. The "document new standard" rows with a lot size of 10, 10000000 or 50 have
    // well-formed options, and it is the resulting plan that cannot be installed.
    const Case cases[] = {
        {"standard --lot-size 1 --level II --aql 1.0", 2, "",
         "lotwise-cli: --lot-size: lot size should be at least 2\n"},
        {"standard --lot-size 12x --level II --aql 1.0", 2, "",
         "--lot-size: '12x' is not a whole number"},
        {"standard --lot-size 100 --level IV --aql 1.0", 2, "",
         "--level: unknown inspection level 'IV': the levels are S-1, S-2, S-3, S-4, I, II and "
         "III"},
        {"standard --lot-size 100 --level II --aql 1.2", 2, "",
         "--aql: AQL 1.2 % is not in the tables: the AQLs are 0.010, 0.015,"},
        {"standard --lot-size 100 --level II --aql one", 2, "", "--aql: 'one' is not a number"},
        {"standard --lot-size 100 --level II --aql 1.0 --severity harsh", 2, "",
         "--severity: harsh not in {normal,tightened,reduced}"},
        {"standard --lot-size 100 --level II --aql 1.0 --type sequential", 2, "",
         "--type: sequential not in {single,double,multiple}"},
        {"standard --lot-size 100 --level II", 2, "", "--aql is required"},
        {"document new standard --lot-size 10 --level II --aql 0.010 --output a.lw", 2, "",
         "--lot-size: the sample size 1250 reaches the lot size: every item of the lot is "
         "inspected, there is no sampling plan to install\n"},
        {"document new standard --lot-size 10000000 --level II --aql 1.0 --output a.lw", 2, "",
         "--lot-size: sample size should be between  1 and 9,999,999\n"},
        {"document new standard --lot-size 50 --level II --aql 10 --severity reduced --type "
         "double --output a.lw",
         2, "",
         "--type: the tables' double plan fails the plan dialog's check: rejection value should "
         "be between acceptation value and sample size\n"},
        {"document new standard --lot-size 1000 --level II --aql 1.0", 2, "",
         "--output is required"},
    };
    for (const Case& c : cases) {
        ExpectCase(Tool(c.args), c);
    }
}

TEST_F(CliProcess, DocumentNewStandardInstallsThePlanForManyLots) {
    const ToolRun created = Tool(
        "document new standard --lot-size 1000 --level II --aql 1.0 --severity reduced "
        "--type double --output plan.lw");
    ASSERT_EQ(created.Status, 0) << created.Err;
    EXPECT_EQ(created.Out, "");
    EXPECT_EQ(created.Err, "");
    EXPECT_EQ(created.FilesLeft, std::vector<std::string>{"plan.lw"});
    // A second process reads the file back, which relies on the working directory being kept
    // between runs within one test.
    const ToolRun shown = Tool("document show plan.lw --format json");
    ASSERT_EQ(shown.Status, 0) << shown.Err;
    const auto d = nlohmann::json::parse(shown.Out);
    EXPECT_EQ(d["installed"], "double");
    EXPECT_EQ(d["curve_type"], 1);
    const auto& plan = d["double_plan"];
    // The lot size selects the plan and is recorded, but the plan is installed for a stream of
    // lots, not for one finite lot of 1000.
    EXPECT_EQ(plan["lot"], "many");
    EXPECT_EQ(plan["lot_size"], 1000);
    // Reduced, code J, AQL 1.0: 20 + 20, 0/3 then 0/4, installed accepting up to 3.
    EXPECT_EQ(plan["sample_size_1"], 20);
    EXPECT_EQ(plan["acceptance_number_1"], 0);
    EXPECT_EQ(plan["rejection_number_1"], 3);
    EXPECT_EQ(plan["sample_size_2"], 20);
    // The tables' second step, 0/4, leaves totals of 1 to 3 undecided. Reduced inspection accepts
    // those, so the installed number is one below the rejection number: 4 - 1 = 3.
    EXPECT_EQ(plan["acceptance_number_2"], 3);
    EXPECT_EQ(plan["rejection_number_2"], 4);
}

TEST_F(CliProcess, DocumentNewStandardCompareWritesTheOtherPlansAsOverlays) {
    // Hides clitest::Case inside this test. The legends are listed in the order the overlays must
    // have in the document.
    struct Case {
        const char* args;
        std::vector<std::string> legends;
        std::string err;
    };
    const Case cases[] = {
        {"--lot-size 1000 --compare types",
         {"Classical Double plan: n=50,50 Ac=0,3 Re=3,4",
          "Classical Multiple plan: n=20,20,20,20,20,20,20 Ac=-1,0,0,1,2,3,4 Re=2,3,3,4,4,5,5"},
         ""},
        {"--lot-size 1000 --severity reduced --compare severities",
         {"Classical Single plan : n=80 Ac=2", "Classical Single plan : n=80 Ac=1"},
         ""},
        // Lot 20: the tightened sample reaches the lot size.
        {"--lot-size 20 --compare severities",
         {"Classical Single plan : n=5 Ac=0"},
         "lotwise-cli: not drawn: tightened inspection: the sample size 20 reaches the lot size: "
         "every item of the lot is inspected, there is no sampling plan to install\n"},
    };
    for (const Case& c : cases) {
        const ToolRun created = Tool(
            std::string("document new standard --level II --aql 1.0 --output plan.lw ") + c.args);
        // Each round writes plan.lw again. Without stopping here, a failed run would leave the
        // previous round's document to be read as if it were the new one.
        ASSERT_EQ(created.Status, 0) << c.args << created.Err;
        // Standard error is compared even on success, because a plan that cannot be drawn is
        // reported there while the remaining ones are still written. For lot 20 the tightened plan
        // is skipped, leaving one overlay.
        EXPECT_EQ(created.Err, c.err) << c.args;
        const ToolRun shown = Tool("document show plan.lw --format json");
        ASSERT_EQ(shown.Status, 0) << shown.Err;
        const auto d = nlohmann::json::parse(shown.Out);
        EXPECT_EQ(d["installed"], "single") << c.args;
        const auto& overlays = d["overlays"];
        ASSERT_EQ(overlays.size(), c.legends.size()) << c.args;
        for (std::size_t i = 0; i < c.legends.size(); ++i) {
            EXPECT_EQ(overlays[i]["legend"], c.legends[i]) << c.args;
            // An overlay in the installed curve's colour could not be told apart from it.
            EXPECT_NE(overlays[i]["color"], d["curve_color"]) << c.args;
        }
        EXPECT_FALSE(d["all_steps_shown"]);
    }
    // A cell whose other plan types are its single plan has nothing to compare: no file.
    const ToolRun alone = Tool(
        "document new standard --lot-size 2000 --level II --aql 0.15 --compare types --output "
        "alone.lw");
    // Losing one comparison only earns a notice, as with lot 20 above; losing them all is a
    // refusal with status 2.
    EXPECT_EQ(alone.Status, 2);
    EXPECT_EQ(alone.Err,
              "lotwise-cli: --compare: no other plan to compare: double plan: the same plan as the "
              "single plan; multiple plan: the same plan as the single plan\n");
    const ToolRun unknown = Tool(
        "document new standard --lot-size 2000 --level II --aql 0.15 --compare kinds --output "
        "a.lw");
    EXPECT_EQ(unknown.Status, 2);
}

}  // namespace
