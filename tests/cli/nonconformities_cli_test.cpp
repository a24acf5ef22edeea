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
