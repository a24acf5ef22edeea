// The search commands' exact risks and exact optima: every plan with alpha, beta and
// meets_objectives in percent, the exact optimum first or null with its outcome, a double search
// that did not settle still giving the exact optimum, and the CSV of every search.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli_process.h"

namespace {

using clitest::CliProcess;
using clitest::Lines;
using clitest::ToolRun;

// Every plan a search proposes carries its exact risks in percent and whether it meets both
// objectives; the exact optimum comes first, or is null with the outcome that explains why.
TEST_F(CliProcess, SearchRisksAndExactOptimaInJson) {
    const ToolRun single = Tool("search single --aql 1 --lql 5 --alpha 5 --beta 10 --format json");
    ASSERT_EQ(single.Status, 0) << single.Err;
    const auto s = nlohmann::json::parse(single.Out);
    EXPECT_EQ(s["objectives"]["lql"], 5.0);
    EXPECT_EQ(s["exact_optimum_outcome"], "found");
    // The smallest sample whose exact binomial risks meet both: 132 items, acceptance number 3.
    EXPECT_EQ(s["exact_optimum"]["sample_size"], 132);
    EXPECT_EQ(s["exact_optimum"]["acceptance_number"], 3);
    EXPECT_NEAR(s["exact_optimum"]["alpha"].get<double>(), 4.42525, 5e-6);
    EXPECT_NEAR(s["exact_optimum"]["beta"].get<double>(), 9.92283, 5e-6);
    EXPECT_TRUE(s["exact_optimum"]["meets_objectives"].get<bool>());
    // The search's rows 81, 82, 135, 136: only the last two meet beta.
    const bool meets[] = {false, false, true, true};
    ASSERT_EQ(s["candidates"].size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(s["candidates"][i]["meets_objectives"].get<bool>(), meets[i]) << i;
    }
    EXPECT_NEAR(s["candidates"][0]["beta"].get<double>(), 22.3392, 5e-5);

    const ToolRun twoStage =
        Tool("search double --aql 1 --lql 5 --alpha 5 --beta 10 --optql 2 --format json");
    ASSERT_EQ(twoStage.Status, 0) << twoStage.Err;
    const auto d = nlohmann::json::parse(twoStage.Out);
    EXPECT_FALSE(d["candidates"].empty());
    for (const auto& c : d["candidates"]) {
        EXPECT_EQ(c["acceptance_number_2"].get<int>(), c["rejection_number_2"].get<int>() - 1);
        EXPECT_TRUE(c.contains("alpha") && c.contains("beta") && c.contains("meets_objectives"));
    }
    // (80, 1, 3; 160, 6, 7): the second sample twice the first, the least ASN at AQL.
    const auto& e = d["exact_optimum"];
    EXPECT_EQ(e["sample_size_1"], 80);
    EXPECT_EQ(e["sample_size_2"], 160);
    EXPECT_EQ(e["second_sample_factor"], 2);
    EXPECT_EQ(e["acceptance_number_1"], 1);
    EXPECT_EQ(e["rejection_number_1"], 3);
    EXPECT_EQ(e["acceptance_number_2"], 6);
    EXPECT_EQ(e["rejection_number_2"], 7);
    EXPECT_NEAR(e["asn"].get<double>(), 121.831, 5e-4);  // at optQL, as the candidates' ASN
    EXPECT_TRUE(e["meets_objectives"].get<bool>());

    const ToolRun multiple =
        Tool("search multiple --aql 1 --lql 5 --alpha 5 --beta 10 --steps 4 --format json");
    ASSERT_EQ(multiple.Status, 0) << multiple.Err;
    const auto m = nlohmann::json::parse(multiple.Out);
    EXPECT_FALSE(m["meets_objectives"].get<bool>());  // beta 10.15 %
    EXPECT_NEAR(m["beta"].get<double>(), 10.1501, 5e-5);
    EXPECT_EQ(m["exact_optimum"]["sample_size"], 54);
    EXPECT_EQ(m["exact_optimum"]["steps"].size(), 4u);
    EXPECT_NEAR(m["exact_optimum"]["asn_at_aql"].get<double>(), 88.3018, 5e-5);
    EXPECT_TRUE(m["exact_optimum"]["meets_objectives"].get<bool>());

    const ToolRun progressive =
        Tool("search progressive --aql 1 --lql 5 --alpha 5 --beta 10 --format json");
    ASSERT_EQ(progressive.Status, 0) << progressive.Err;
    const auto p = nlohmann::json::parse(progressive.Out);
    EXPECT_TRUE(p["optimal_truncation"]["meets_objectives"].get<bool>());
    EXPECT_FALSE(p["normalised_truncation"]["meets_objectives"].get<bool>());
    EXPECT_NEAR(p["normalised_truncation"]["beta"].get<double>(), 10.2209, 5e-5);
    EXPECT_EQ(p["exact_optimum"]["nmax"], 206);
    EXPECT_EQ(p["exact_optimum"]["rmax"], 5);

    // Lines that accept no lot within 100000 items: no exact truncation.
    const ToolRun none =
        Tool("search progressive --aql 0.0001 --lql 0.0002 --alpha 5 --beta 10 --format json");
    ASSERT_EQ(none.Status, 0) << none.Err;
    const auto n = nlohmann::json::parse(none.Out);
    EXPECT_TRUE(n["exact_optimum"].is_null());
    EXPECT_EQ(n["exact_optimum_outcome"], "no_plan");

    const ToolRun groups = Tool(
        "search groups single --aql 5 --lql 10 --alpha 5 --beta 5 --group-size 13 --format json");
    ASSERT_EQ(groups.Status, 0) << groups.Err;
    const auto g = nlohmann::json::parse(groups.Out);
    EXPECT_NEAR(g["objectives"]["aql"].get<double>(), 48.6658, 5e-5);  // nqa, in percent
    EXPECT_TRUE(g["exact_optimum"]["meets_objectives"].get<bool>());
}

TEST_F(CliProcess, DoubleSearchThatDidNotSettleStillGivesTheExactOptimum) {
    const ToolRun run = Tool(
        "search double --aql 7.39 --lql 57.5 --alpha 7.23 --beta 15.97 --optql 7.39 --format json");
    ASSERT_EQ(run.Status, 0) << run.Err;
    const auto j = nlohmann::json::parse(run.Out);
    EXPECT_EQ(j["status"], 1);
    EXPECT_TRUE(j["candidates"].empty());
    EXPECT_EQ(j["message"], "The search for optimal plans did not settle for these objectives.");
    EXPECT_TRUE(j["exact_optimum"]["meets_objectives"].get<bool>());
    // Neither the search nor an exact search finds a plan: status 1 with the search's message
    // and the exact search's reason.
    const ToolRun tiny = Tool("search double --aql 0.0001 --lql 0.00011 --alpha 5 --beta 10");
    EXPECT_EQ(tiny.Status, 1);
    EXPECT_EQ(tiny.Err,
              "lotwise-cli: No double plan exists for the case proposed (exact optimum: no plan of "
              "this kind meets both objectives)\n");
}

TEST_F(CliProcess, SearchCsv) {
    struct Case {
        const char* args;
        const char* header;
        std::size_t rows;
        const char* first;  // the start of the first row
    };
    const Case cases[] = {
        {"search single --aql 1 --lql 5 --alpha 5 --beta 10",
         "plan,sample_size,acceptance_number,rejection_number,alpha,beta,meets_objectives,"
         "installable",
         5, "exact_optimum,132,3,4,4.42525058259"},
        {"search double --aql 1 --lql 5 --alpha 5 --beta 10 --optql 2",
         "plan,sample_size_1,acceptance_number_1,rejection_number_1,sample_size_2,"
         "acceptance_number_2,rejection_number_2,asn,alpha,beta,meets_objectives,installable",
         6, "exact_optimum,80,1,3,160,6,7,121.83126"},
        {"search multiple --aql 1 --lql 5 --alpha 5 --beta 10 --steps 4",
         "plan,step,sample_size,acceptance_number,rejection_number,asn_at_aql,alpha,beta,"
         "meets_objectives,installable",
         8, "exact_optimum,1,54,0,3,88.30179"},
        {"search progressive --aql 1 --lql 5 --alpha 5 --beta 10",
         "plan,ha,hr,slope,nmax,rmax,alpha,beta,meets_objectives,installable", 3,
         "exact_optimum,-1.363856,1.751018,0.024985,206,5,4.63457"},
        {"search groups single --aql 5 --lql 10 --alpha 5 --beta 5 --group-size 13",
         "plan,sample_size,acceptance_number,rejection_number,alpha,beta,meets_objectives,"
         "installable,nqa,nql",
         5, "exact_optimum,"},
        {"search group-size --aql 5 --lql 10", "group_size,gap", 1, "13,0.25915"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const ToolRun run = Tool(std::string(c.args) + " --format csv");
        ASSERT_EQ(run.Status, 0) << run.Err;
        const auto lines = Lines(run.Out);
        ASSERT_EQ(lines.size(), c.rows + 1);
        EXPECT_EQ(lines[0], c.header);
        EXPECT_EQ(lines[1].rfind(c.first, 0), 0u) << lines[1];
        const auto columns = std::count(lines[0].begin(), lines[0].end(), ',');
        for (const std::string& line : lines) {
            EXPECT_EQ(std::count(line.begin(), line.end(), ','), columns) << line;
        }
    }
}

}  // namespace

namespace {

// The progressive search's risks are those of its lines rounded to six decimals, as the
// progressive plan dialog installs them: the JSON gives those lines, and the unrounded ones
// under their own name.
TEST_F(CliProcess, ProgressiveSearchGivesTheLinesItsRisksBelongTo) {
    const ToolRun run =
        Tool("search progressive --aql 0.32 --lql 1.43 --alpha 3.4 --beta 10 --format json");
    ASSERT_EQ(run.Status, 0) << run.Err;
    const auto j = nlohmann::json::parse(run.Out);
    for (const char* line : {"ha", "hr", "slope"}) {
        const double full = j["lines_full_precision"][line].get<double>();
        EXPECT_DOUBLE_EQ(j["lines"][line].get<double>(), std::round(full * 1e6) / 1e6) << line;
    }
    EXPECT_EQ(j["lines"]["ha"], -1.503669);
    EXPECT_EQ(j["lines"]["hr"], 2.171995);
    EXPECT_EQ(j["lines"]["slope"], 0.007424);
    // On these lines NMAX 986, RMAX 7 keeps beta at 9.99862 %, within the 10 % asked.
    const auto& exact = j["exact_optimum"];
    EXPECT_EQ(exact["nmax"], 986);
    EXPECT_EQ(exact["rmax"], 7);
    EXPECT_NEAR(exact["beta"].get<double>(), 9.99862, 5e-6);
    EXPECT_TRUE(exact["meets_objectives"].get<bool>());
}

// A truncation the progressive plan dialog would refuse has no NMAX and RMAX in any format.
TEST_F(CliProcess, ProgressiveTruncationThatCannotBeInstalledHasNoNumbersInAnyFormat) {
    const std::string args = "search progressive --aql 2 --lql 3 --alpha 99 --beta 0.5";
    const ToolRun json = Tool(args + " --format json");
    ASSERT_EQ(json.Status, 0) << json.Err;
    const auto j = nlohmann::json::parse(json.Out);
    EXPECT_FALSE(j["optimal_truncation"]["found"].get<bool>());
    EXPECT_TRUE(j["optimal_truncation"]["nmax"].is_null());
    EXPECT_TRUE(j["optimal_truncation"]["rmax"].is_null());
    const ToolRun csv = Tool(args + " --format csv");
    ASSERT_EQ(csv.Status, 0) << csv.Err;
    const std::vector<std::string> rows = Lines(csv.Out);
    const auto optimal = std::find_if(rows.begin(), rows.end(), [](const std::string& row) {
        return row.rfind("optimal_truncation,", 0) == 0;
    });
    ASSERT_NE(optimal, rows.end()) << csv.Out;
    EXPECT_EQ(*optimal, "optimal_truncation,-1.667335,0.012118,0.024672,,,100,0,false,false");
    const ToolRun table = Tool(args);
    EXPECT_NE(table.Out.find("Optimal truncation: no plan: the plan found cannot be installed"),
              std::string::npos)
        << table.Out;
}

}  // namespace
