// lotwise-cli with --count nonconformities: Poisson curves and characteristics, lot qualities in
// nonconformities per 100 units (JSON keys ending in _per_unit), the range up to 1000, and the
// refusals that name the unit.
#include <nlohmann/json.hpp>
#include <string>

#include "cli_process.h"

namespace {

using clitest::Case;
using clitest::CliProcess;
using clitest::ExpectCase;
using clitest::ToolRun;

TEST_F(CliProcess, NonconformitiesCurvesAndCharacteristics) {
    const Case cases[] = {
        // Pa = P(Poisson(50 x 0.04) <= 2) = 5 e^-2 = 0.676676 at 4 per 100 units.
        {"curves single --sample-size 50 --rejection 3 --count nonconformities --max 20 "
         "--points 5",
         0,
         "    per 100 u           Pa          ASN\n"
         "            0            1           50\n"
         "            4     0.676676           50\n",
         ""},
        // Beyond 100 per 100 units, and an acceptance number above the sample size: a plan of 2
        // units accepting up to 3, Pa = P(Poisson(10) <= 3) = 227.67 e^-10 at 500.
        {"curves single --sample-size 2 --rejection 4 --count nonconformities --max 1000 "
         "--points 2",
         0, "          500    0.0103361            2\n", ""},
        {"curves single --sample-size 2 --rejection 4", 2, "",
         "--rejection: rejection value should be between 1 and sample size"},
        {"curves single --sample-size 2 --rejection 4 --count nonconformities --max 1200", 2, "",
         "--max: max value should be between min and 1000 nonconformities per 100 units"},
        {"curves single --sample-size 20 --rejection 3 --max 120", 2, "",
         "--max: max value should be between min and 99.999"},
        // The classical factor n p95 = 0.8177 of c = 2.
        {"characteristics single --sample-size 50 --rejection 3 --count nonconformities", 0,
         "p95 (Pa = 0.95)                      1.63538 per 100 units\n", ""},
        {"characteristics single --sample-size 50 --rejection 3 --count nonconformities "
         "--aql 1200",
         2, "", "--aql: should be between 0 and 1000 (nonconformities per 100 units)"},
        {"curves single --sample-size 50 --rejection 3 --count nonconformities --groups 5", 2, "",
         "--count: groups/pools count non-conforming items, not nonconformities"},
        {"curves single --sample-size 50 --rejection 3 --count defects", 2, "", "--count"},
    };
    for (const Case& c : cases) {
        ExpectCase(Tool(c.args), c);
    }
}

TEST_F(CliProcess, NonconformitiesJsonNamesItsQualitiesPerUnit) {
    const ToolRun curves = Tool(
        "curves double --n1 32 --ac1 0 --re1 3 --n2 32 --re2 4 --count nonconformities "
        "--removal yes --lot-size 2000 --max 10 --points 2 --at 5 --format json");
    ASSERT_EQ(curves.Status, 0) << curves.Err;
    const auto j = nlohmann::json::parse(curves.Out);
    EXPECT_EQ(j["plan"]["count"], "nonconformities");
    EXPECT_EQ(j["plan"]["range"]["max_per_unit"], 0.1);
    EXPECT_FALSE(j["plan"]["range"].contains("max_fraction"));
    const auto& at = j["points"].back();
    EXPECT_EQ(at["nonconformities_per_unit"], 0.05);
    EXPECT_FALSE(at.contains("p"));
    // The 50-digit unit-by-unit value of the engine tests at 0.05 per unit.
    EXPECT_NEAR(at["acceptance"].get<double>(), 5.906048951323556e-1, 1e-15);
    EXPECT_NEAR(at["aoq_per_unit"].get<double>(), 2.8746794138801737e-2, 1e-16);

    const ToolRun points = Tool(
        "characteristics single --sample-size 50 --rejection 3 --count nonconformities "
        "--removal yes --lot-size 1000 --aql 1 --format json");
    ASSERT_EQ(points.Status, 0) << points.Err;
    const auto c = nlohmann::json::parse(points.Out);
    EXPECT_EQ(c["count_unit"], "units");
    EXPECT_NEAR(50 * c["p95_per_unit"].get<double>(), 0.8176914472, 1e-7);
    EXPECT_TRUE(c["aql"].contains("quality_per_unit"));
    EXPECT_TRUE(c["aoql_per_unit"].is_number());
    EXPECT_FALSE(c.contains("p95_fraction"));
}

}  // namespace

namespace {

TEST_F(CliProcess, NonconformitiesSearchesProposePlansWithTheirPoissonRisks) {
    const Case cases[] = {
        // The classical answer n = 134, c = 3 for 1 and 5 per 100 units; the method's rows are
        // its plans for items, with their Poisson risks.
        {"search single --aql 1 --lql 5 --alpha 5 --beta 10 --count nonconformities", 0,
         "Nonconformities per 100 units: every risk from the Poisson law; the method's plans are "
         "those it finds for non-conforming items\n"
         "Optimal single plans (risks in percent)\n"
         "plan           sample size  acceptance   rejection       alpha        beta  objectives\n"
         "exact optimum          134           3           4     4.71914      9.8808         met\n"
         "method (items)           81           2           3     4.88712     23.0868     not "
         "met\n",
         ""},
        // Beyond 100 per 100 units the method proposes nothing; the exact optimum accepts more
        // nonconformities than it inspects units.
        {"search single --aql 150 --lql 400 --alpha 5 --beta 10 --count nonconformities", 0,
         "exact optimum            4          10          11     4.26209      7.7396         met\n"
         "The search's method: it counts non-conforming items, and proposes no plan for an LQL "
         "of 100 nonconformities per 100 units or more.\n",
         ""},
        {"search double --aql 2.5 --lql 10 --alpha 5 --beta 10 --count nonconformities", 0,
         "Optimal double plans (risks in percent, ASN at 2.5 per 100 units)\n", ""},
        {"search progressive --aql 1 --lql 5 --alpha 5 --beta 10 --count nonconformities", 0,
         "Sequential test lines: acceptance origin -1.398806, rejection origin 1.795889, slope "
         "0.024853\n"
         "Optimal truncation: the search's method truncates the lines of non-conforming items "
         "only\n",
         ""},
        {"search single --aql 1 --lql 1200 --alpha 5 --beta 10 --count nonconformities", 2, "",
         "--lql: LQL should be as: AQL < LQL <= 1000 nonconformities per 100 units"},
    };
    for (const Case& c : cases) {
        ExpectCase(Tool(c.args), c);
    }
    const ToolRun json = Tool(
        "search multiple --aql 2.5 --lql 10 --alpha 5 --beta 10 --count nonconformities "
        "--format json");
    ASSERT_EQ(json.Status, 0) << json.Err;
    const auto j = nlohmann::json::parse(json.Out);
    EXPECT_EQ(j["objectives"]["count"], "nonconformities");
    EXPECT_EQ(j["exact_optimum_outcome"], "found");
    EXPECT_TRUE(j["exact_optimum"]["meets_objectives"].get<bool>());
}

}  // namespace

namespace {

TEST_F(CliProcess, StandardPlansOfNonconformitiesInstall) {
    // Up to 10 the plan counts items unless nonconformities are asked for.
    const Case cases[] = {
        {"standard --lot-size 1000 --level II --aql 15", 0,
         "AQLs above 10 count nonconformities per hundred units: the plan is installed as a plan "
         "of nonconformities.\n",
         ""},
        {"standard --lot-size 1000 --level II --aql 10 --format json", 0, "\"count\": \"items\"",
         ""},
        // The AQL in its unit: nonconformities per 100 units, or percent non-conforming.
        {"standard --lot-size 1000 --level II --aql 15", 0,
         "Single plan, normal inspection, AQL 15 per 100 units\n", ""},
        {"standard --lot-size 1000 --level II --aql 10 --count nonconformities", 0,
         "Single plan, normal inspection, AQL 10 per 100 units\n", ""},
        {"standard --lot-size 1000 --level II --aql 10", 0,
         "Single plan, normal inspection, AQL 10 %\n", ""},
        {"standard --lot-size 1000 --level II --aql 10 --count nonconformities --format json", 0,
         "\"count\": \"nonconformities\"", ""},
    };
    for (const Case& c : cases) {
        ExpectCase(Tool(c.args), c);
    }
    // AQL 15 counts nonconformities per hundred units: J at 15 is 80 units accepting 21; it
    // installs as a plan of nonconformities, whose curves are Poisson.
    const ToolRun created =
        Tool("document new standard --lot-size 1000 --level II --aql 15 --output nc.lw");
    ASSERT_EQ(created.Status, 0) << created.Err;
    EXPECT_EQ(created.FilesLeft, std::vector<std::string>{"nc.lw"});
    const ToolRun shown = Tool("document show nc.lw --format json");
    ASSERT_EQ(shown.Status, 0) << shown.Err;
    const auto d = nlohmann::json::parse(shown.Out);
    EXPECT_EQ(d["count"], "nonconformities");
    EXPECT_EQ(d["single_plan"]["sample_size"], 80);
    EXPECT_EQ(d["single_plan"]["rejection_number"], 22);
    const ToolRun asked = Tool(
        "document new standard --lot-size 1000 --level II --aql 10 --count nonconformities "
        "--output ten.lw");
    ASSERT_EQ(asked.Status, 0) << asked.Err;
    const auto ten = nlohmann::json::parse(Tool("document show ten.lw --format json").Out);
    EXPECT_EQ(ten["count"], "nonconformities");
}

}  // namespace
