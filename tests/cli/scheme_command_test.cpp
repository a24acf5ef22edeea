// "lotwise-cli scheme" and "document new standard --scheme" as processes: the table as typed,
// the csv columns, the JSON keys and the chain's figures of cell J against their exact
// references, the refusals naming their option with exit status 2, and the document written
// with the scheme.
#include <nlohmann/json.hpp>

#include "cli_process.h"

namespace {

using clitest::Case;
using clitest::CliProcess;
using clitest::ExpectCase;
using clitest::ToolRun;

// The string starts with the subcommand itself, so a test appends only options. It is a plain char
// pointer, which is why the calls wrap it in std::string before using +.
const char* const kCellJ = "scheme --lot-size 1000 --level II --aql 1.0";

// The reduced plan 32 (1/3) leaves a gap between its two numbers, and Pa reduced counts a lot
// falling in it as accepted. At 2 % the chance of at most 1 nonconforming item in 32 is about
// 0.866 and of at most 2 is 0.974235, the figure in the table.
TEST_F(CliProcess, SchemeTable) {
    // --points counts intervals, not rows: 0 to 4 % in 2 steps gives three rows, at 0, 2 and 4 %.
    const ToolRun run = Tool(std::string(kCellJ) + " --max 4 --points 2");
    ASSERT_EQ(run.Status, 0) << run.Err;
    // The whole text is compared, so a changed column width or rounding fails here too. The 2 %
    // row checks by hand: the shares weight the plans' acceptances, 0.184849 * 0.784419 + 0.786381
    // * 0.522974 + 0.02877 * 0.974235 = 0.58428, and their sample sizes, 80 - 48 * 0.02877 =
    // 78.619. AOQ is 2 % * (1 - 461.113 / 1000) = 1.07777 %, the largest of the three rows and the
    // AOQL printed above them. At 0 % no lot is ever rejected, so reduced inspection takes the
    // whole share and the lots to stop are infinite.
    EXPECT_EQ(run.Out,
              "Scheme of code letter J: lot size 1000, inspection level II, AQL 1.0 %, single "
              "plans\n"
              "Plans: normal 80 (2/3); tightened 80 (1/2); reduced 32 (1/3)\n"
              "Rules: reduced inspection after 10 accepted lots; discontinued when 5 lots are not "
              "accepted under tightened inspection; first 50 lots followed\n"
              "AOQL 1.07777 %\n"
              "           p %     Pa normal  Pa tightened    Pa reduced        normal     "
              "tightened       reduced     Pa scheme           ASN         AOQ %           ATI  "
              "lots to stop    stop in 50   accepted 50\n"
              "             0             1             1             1             0           "
              "  0             1             1            32             0            32         "
              "  inf             0             1\n"
              "             2      0.784419      0.522974      0.974235      0.184849      "
              "0.786381       0.02877      0.584284        78.619       1.07777       461.113    "
              "   28.4467      0.881478      0.361304\n"
              "             4      0.374788      0.165394      0.865117   0.000333692      "
              "0.999666   3.09956e-08      0.165464            80      0.608909       847.773    "
              "   9.22575             1     0.0440618\n");
}

TEST_F(CliProcess, SchemeCsvAndJsonCarryTheChainsFigures) {
    const ToolRun csv = Tool(std::string(kCellJ) + " --max 2 --points 1 --format csv");
    ASSERT_EQ(csv.Status, 0) << csv.Err;
    // The text before the first newline is the header. Its suffixes carry the units: quality
    // levels typed in percent come out here as fractions.
    EXPECT_EQ(csv.Out.substr(0, csv.Out.find('\n')),
              "p_fraction,pa_normal_fraction,pa_tightened_fraction,pa_reduced_fraction,"
              "share_normal_fraction,share_tightened_fraction,share_reduced_fraction,"
              "pa_scheme_fraction,asn_count,aoq_fraction,ati_count,"
              "lots_before_discontinuation_count,discontinued_within_lots_fraction,"
              "accepted_within_lots_fraction");
    // The row for p = 0 has 14 values, one for each header name. The newlines on both sides keep
    // the match from starting or ending inside a longer row.
    EXPECT_NE(csv.Out.find("\n0,1,1,1,0,0,1,1,32,0,32,inf,0,1\n"), std::string::npos) << csv.Out;

    const ToolRun json = Tool(std::string(kCellJ) + " --max 5 --points 1 --at 2 --format json");
    ASSERT_EQ(json.Status, 0) << json.Err;
    const auto j = nlohmann::json::parse(json.Out);
    EXPECT_EQ(j["scheme"]["code_letter"], "J");
    EXPECT_EQ(j["scheme"]["discontinuation"], "after_rejections");
    EXPECT_EQ(j["scheme"]["discontinuation_limit"], 5);
    EXPECT_EQ(j["scheme"]["lots"], 50);
    // A plan is an array of samples, so a single plan has one element. The rejection number stays
    // 3, not acceptance number plus one.
    EXPECT_EQ(j["scheme"]["plans"]["reduced"], nlohmann::json::parse(R"([
        {"sample_size": 32, "acceptance_number": 1, "rejection_number": 3}])"));
    // One interval gives the rows 0 and 5 %, and --at adds its point behind them instead of
    // sorting it in, so 2 % is at index 2. ASSERT stops the test before that index is used on a
    // shorter array.
    ASSERT_EQ(j["points"].size(), 3u);
    // JSON has no infinity, so what the table and the CSV write as inf is null here.
    EXPECT_TRUE(j["points"][0]["lots_before_discontinuation_count"].is_null());
    // At 2 %: the 50-digit references of tests/data/exact/scheme_references.py.
    const auto& at2 = j["points"][2];
    EXPECT_EQ(at2["p_fraction"], 0.02);
    EXPECT_NEAR(at2["pa_scheme_fraction"].get<double>(), 0.584284250835, 1e-12);
    EXPECT_NEAR(at2["share_tightened_fraction"].get<double>(), 0.786380890127, 1e-12);
    EXPECT_NEAR(at2["aoq_fraction"].get<double>(), 0.0107777378459, 1e-13);
    // The tolerance is wider than for the fractions because this value is a number of lots, about
    // 28, not a share below 1.
    EXPECT_NEAR(at2["lots_before_discontinuation_count"].get<double>(), 28.4466583111, 1e-9);
    EXPECT_NEAR(at2["discontinued_within_lots_fraction"].get<double>(), 0.881478301161, 1e-12);
}

TEST_F(CliProcess, SchemeRulesChangeTheFigures) {
    // Every lot rejected: 2 lots under normal, then 5 (or 10) under tightened inspection.
    const ToolRun rejections = Tool(std::string(kCellJ) +
                                    " --min 99.99 --max 99.999 --points 1 "
                                    "--format csv");
    ASSERT_EQ(rejections.Status, 0) << rejections.Err;
    // The match ends with the row, so 7, 1 and 0 are its last three columns: lots before
    // discontinuation, chance of stopping within the 50 lots followed, chance of still being
    // accepted there.
    EXPECT_NE(rejections.Out.find(",7,1,0\n"), std::string::npos) << rejections.Out;
    const ToolRun lots = Tool(std::string(kCellJ) +
                              " --min 99.99 --max 99.999 --points 1 --discontinue-after-lots 10 "
                              "--format csv");
    ASSERT_EQ(lots.Status, 0) << lots.Err;
    EXPECT_NE(lots.Out.find(",12,1,0\n"), std::string::npos) << lots.Out;
    const ToolRun noReduced =
        Tool(std::string(kCellJ) + " --max 1 --points 1 --no-reduced --lots 20 --format json");
    ASSERT_EQ(noReduced.Status, 0) << noReduced.Err;
    const auto j = nlohmann::json::parse(noReduced.Out);
    EXPECT_EQ(j["scheme"]["reduced_inspection"], false);
    EXPECT_EQ(j["scheme"]["lots"], 20);
    // At p = 0 nothing triggers tightened inspection, and without reduced inspection there is
    // nowhere else to go, so normal keeps the whole share. With the default rules the same point
    // has share 0 for normal and 1 for reduced.
    EXPECT_EQ(j["points"][0]["share_normal_fraction"], 1.0);
}

TEST_F(CliProcess, SchemeRefusalsNameTheOptionAndExitWith2) {
    // The expected error is sometimes a full line and sometimes only a fragment such as
    // "--points:". Several cases sit right at a limit: 0 for a range starting at 1, 1001 lots
    // against 1000, and a sample of 20 from a lot of 20, which shows that equality is already
    // refused. That last message blames tightened inspection, so a lot size must suit more than
    // the normal plan.
    const Case cases[] = {
        {"scheme --lot-size 1000 --level II --aql 15", 2, "",
         "lotwise-cli: --aql: normal inspection: the plan counts nonconformities per hundred "
         "units"},
        {"scheme --lot-size 20 --level II --aql 1.0", 2, "",
         "lotwise-cli: --lot-size: tightened inspection: the sample size 20 reaches the lot "
         "size"},
        {"scheme --lot-size 1 --level II --aql 1.0", 2, "", "--lot-size: lot size should be"},
        {"scheme --lot-size 1000 --level IV --aql 1.0", 2, "", "--level: unknown inspection"},
        {"scheme --lot-size 1000 --level II --aql 1.0 --discontinue-after-lots 0", 2, "",
         "lotwise-cli: --discontinue-after-lots: must be between 1 and 20\n"},
        {"scheme --lot-size 1000 --level II --aql 1.0 --discontinue-after-rejections x", 2, "",
         "--discontinue-after-rejections: 'x' is not a whole number"},
        {"scheme --lot-size 1000 --level II --aql 1.0 --discontinue-after-rejections 5 "
         "--discontinue-after-lots 10",
         2, "", "excludes --discontinue-after-lots"},
        {"scheme --lot-size 1000 --level II --aql 1.0 --lots 1001", 2, "",
         "--lots: must be between 1 and 1000"},
        {"scheme --lot-size 1000 --level II --aql 1.0 --points 0", 2, "", "--points:"},
        {"scheme --lot-size 1000 --level II --aql 1.0 --format res", 2, "",
         "--format: res not in {table,csv,json}"},
        {"document new standard --lot-size 1000 --level II --aql 1.0 --scheme --severity "
         "tightened --output a.lw",
         2, "", "--severity: a scheme installs its normal plan; leave out --severity\n"},
        {"document new standard --lot-size 1000 --level II --aql 1.0 --no-reduced --output a.lw", 2,
         "", "--no-reduced requires --scheme"},
        {"document new standard --lot-size 20 --level II --aql 1.0 --scheme --output a.lw", 2, "",
         "--lot-size: tightened inspection: the sample size 20 reaches the lot size"},
    };
    for (const Case& c : cases) {
        ExpectCase(Tool(c.args), c);
    }
}

// The rules are deliberately not the defaults, so finding them again in the document proves that
// the options were stored and not filled in on reading.
TEST_F(CliProcess, DocumentNewStandardSchemeKeepsTheScheme) {
    const ToolRun created = Tool(
        "document new standard --lot-size 1000 --level II --aql 1.0 --scheme --no-reduced "
        "--discontinue-after-lots 10 --output plan.lw");
    ASSERT_EQ(created.Status, 0) << created.Err;
    EXPECT_EQ(created.Err, "");
    const ToolRun shown = Tool("document show plan.lw --format json");
    ASSERT_EQ(shown.Status, 0) << shown.Err;
    const auto d = nlohmann::json::parse(shown.Out);
    EXPECT_EQ(d["installed"], "single");
    // The installed plan is the scheme's normal one, 80 items, which is also why --severity is
    // refused together with --scheme.
    EXPECT_EQ(d["single_plan"]["sample_size"], 80);
    const auto& scheme = d["scheme"];
    EXPECT_EQ(scheme["lot_size"], 1000);
    EXPECT_EQ(scheme["level"], "II");
    EXPECT_EQ(scheme["reduced_inspection"], false);
    EXPECT_EQ(scheme["discontinuation"], "after_lots");
    EXPECT_EQ(scheme["discontinuation_limit"], 10);
    EXPECT_EQ(scheme["curve"], 1);  // the scheme's acceptance plotted
    // over the normal, tightened and reduced plans, as Scheme performance draws it.
    ASSERT_EQ(d["overlays"].size(), 3u);
    // Here --aql is the quality level at which the curve is read, 2 %, and not the 1.0 that
    // selected the cell.
    const ToolRun characteristics = Tool("characteristics plan.lw --aql 2 --format json");
    ASSERT_EQ(characteristics.Status, 0) << characteristics.Err;
    const auto c = nlohmann::json::parse(characteristics.Out);
    ASSERT_TRUE(c.contains("scheme"));
    EXPECT_TRUE(c["scheme"]["p50_fraction"].is_number());
    // No --lql was given, so there is no level to evaluate and the key stays present with null.
    EXPECT_TRUE(c["scheme"]["acceptance_at_lql_fraction"].is_null());
    // The default scheme of the cell at 2 %: 0.584284250835 (50-digit reference).
    const ToolRun standard =
        Tool("document new standard --lot-size 1000 --level II --aql 1.0 --scheme --output j.lw");
    ASSERT_EQ(standard.Status, 0) << standard.Err;
    const ToolRun atAql = Tool("characteristics j.lw --aql 2 --format json");
    ASSERT_EQ(atAql.Status, 0) << atAql.Err;
    // The value must equal pa_scheme_fraction of the scheme command at 2 %, so both commands have
    // to agree on the same default rules.
    EXPECT_NEAR(
        nlohmann::json::parse(atAql.Out)["scheme"]["acceptance_at_aql_fraction"].get<double>(),
        0.584284250835, 1e-12);
    // Documents without a scheme show no scheme key.
    ASSERT_EQ(
        Tool("document new standard --lot-size 1000 --level II --aql 1.0 --output p.lw").Status, 0);
    EXPECT_FALSE(
        nlohmann::json::parse(Tool("document show p.lw --format json").Out).contains("scheme"));
}

}  // namespace
