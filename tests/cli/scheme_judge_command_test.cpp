// "lotwise-cli scheme judge" and "scheme record add" as processes: a CSV record judged lot by
// lot with the next lot's plan, the JSON keys, a bad line named by line and field with status
// 2, and lots appended to a document's record only when the record still judges.
#include <fstream>
#include <nlohmann/json.hpp>

#include "cli_process.h"

namespace {

using clitest::Case;
using clitest::CliProcess;
using clitest::ExpectCase;
using clitest::ReadAll;
using clitest::ToolRun;

// Only the cell's options are held here, without a subcommand, because judging, adding to a record
// and creating a document all use them.
const std::string kCell = "--lot-size 500 --level II --aql 1.0";

class SchemeJudge : public CliProcess {
  protected:
    // Binary mode keeps each "\n" a single byte on all platforms. The stream is a temporary that
    // closes at the end of the statement, so the file is complete before the tool is started. An
    // existing file of that name is replaced.
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(Work() / name, std::ios::binary) << text;
    }
};

TEST_F(SchemeJudge, ACsvRecordJudgedLotByLotWithTheNextLotsPlan) {
    // The header row is not counted as a lot, and a lot may lack label and date. Lots 2 and 4
    // reach the rejection number 2 with an accepted lot between them, so the switch to tightened
    // inspection does not need two rejections in a row. It takes effect from lot 5, which is
    // judged with n 80.
    Write("lots.csv",
          "label,date,sample 1\n"
          "A-1,2027-01-04,0\n"
          "A-2,2027-01-05,2\n"
          ",,0\n"
          "A-4,,3\n"
          "A-5,,0\n");
    const ToolRun run = Tool("scheme judge " + kCell + " --record lots.csv");
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out,
              "Scheme: lot size 500, inspection level II, AQL 1.0, single plans\n"
              "Rules: reduced inspection allowed, discontinued when 5 lots are not accepted since "
              "tightened inspection began\n"
              "Normal: single plan n 50, Ac 1, Re 2\n"
              "Tightened: single plan n 80, Ac 1, Re 2\n"
              "Reduced: single plan n 20, Ac 0, Re 2\n"
              "\n"
              "lot  label  date        counts  severity   plan              outcome\n"
              "1    A-1    2027-01-04  0       normal     n 50, Ac 1, Re 2  accepted\n"
              "2    A-2    2027-01-05  2       normal     n 50, Ac 1, Re 2  not accepted\n"
              "3                       0       normal     n 50, Ac 1, Re 2  accepted\n"
              "4    A-4                3       normal     n 50, Ac 1, Re 2  not accepted\n"
              "5    A-5                0       tightened  n 80, Ac 1, Re 2  accepted\n"
              "\n"
              "State: tightened inspection; 1 lot accepted in a row; 0 not accepted since "
              "tightened inspection began\n"
              "Next lot 6: tightened inspection, single plan n 80, Ac 1, Re 2\n");

    const ToolRun json = Tool("scheme judge " + kCell + " --record lots.csv --format json");
    ASSERT_EQ(json.Status, 0) << json.Err;
    const auto j = nlohmann::json::parse(json.Out);
    // The object is compared as a whole, so a missing or additional key fails as well. Index 1
    // holds lot 2, since lots and samples are numbered from 1.
    EXPECT_EQ(j["lots"][1], nlohmann::json::parse(R"({"lot": 2, "label": "A-2",
        "date": "2027-01-05", "counts": [2], "severity": "normal", "plan": "n 50, Ac 1, Re 2",
        "outcome": "not accepted", "decided_at_sample": 1})"));
    EXPECT_EQ(j["state"]["inspection"], "tightened");
    EXPECT_EQ(j["next"]["lot"], 6);
    EXPECT_EQ(j["next"]["severity"], "tightened");
    EXPECT_EQ(j["next"]["plan"]["steps"][0]["sample_size"], 80);
    EXPECT_EQ(j["scheme"]["plans"]["reduced"]["steps"][0]["rejection_number"], 2);
}

TEST_F(SchemeJudge, DiscontinuationNamesTheLotAndTheRestartResumes) {
    // This record has no header row. Lots 1 and 2 are rejected under normal inspection, which
    // brings in the tightened plan, and lots 3 to 7 are the five rejections under it: 2 + 5 = 7.
    // Discontinuation is a result and not an error, so the exit status is 0.
    Write("lots.csv", "a,,2\nb,,2\nc,,2\nd,,2\ne,,2\nf,,2\ng,,2\n");
    const ToolRun stopped = Tool("scheme judge " + kCell + " --record lots.csv");
    ASSERT_EQ(stopped.Status, 0) << stopped.Err;
    EXPECT_NE(stopped.Out.find("\nInspection discontinued (lot 7): restart under tightened "
                               "inspection after corrective action\n"),
              std::string::npos)
        << stopped.Out;
    // A restart is an entry of its own, with the word in the place of the first count. It takes
    // number 8, so lot h is entry 9 and the next lot is 10.
    Write("more.csv", "a,,2\nb,,2\nc,,2\nd,,2\ne,,2\nf,,2\ng,,2\nCAR-1,,restart\nh,,0\n");
    const ToolRun restarted = Tool("scheme judge " + kCell + " --record more.csv --format json");
    ASSERT_EQ(restarted.Status, 0) << restarted.Err;
    const auto j = nlohmann::json::parse(restarted.Out);
    EXPECT_EQ(j["lots"][7]["outcome"], "restart under tightened inspection");
    EXPECT_EQ(j["lots"][8]["severity"], "tightened");
    EXPECT_EQ(j["next"]["lot"], 10);
}

TEST_F(SchemeJudge, RefusalsExitTwoNamingTheLineFieldLotOrOption) {
    // 2027-02-30 has the right form but is no calendar day, so the check has to go beyond the
    // pattern.
    Write("bad.csv", "a,,0\nb,2027-02-30,1\n");
    // 51 is one more than the normal sample size of 50.
    Write("over.csv", "a,,51\n");
    // The count 0 in lot b already accepts it at sample 1, so a second count contradicts the plan.
    Write("after.csv", "a,,1\nb,,0,0\n");
    // over.csv is unusable in itself, yet with lot size 10 or a limit of 0 the message names the
    // option: the scheme is settled before the record is judged.
    const Case cases[] = {
        {"scheme judge --lot-size 500 --aql 1.0 --record bad.csv", 2, "",
         "bad.csv: line 2, field 2 (date): '2027-02-30' is not a date written YYYY-MM-DD"},
        {"scheme judge --lot-size 500 --aql 1.0 --record over.csv", 2, "",
         "over.csv: lot 1 (a), sample 1: the count 51 is above the sample size 50"},
        {"scheme judge --lot-size 500 --aql 1.0 --record after.csv", 2, "",
         "after.csv: lot 2 (b), sample 2: the lot was accepted at sample 1; no further sample is "
         "taken"},
        {"scheme judge --lot-size 10 --aql 1.0 --record over.csv", 2, "",
         "--lot-size: normal inspection: the sample size 13 reaches the lot size"},
        {"scheme judge --lot-size 500 --aql 1.0 --record over.csv --discontinue-after-lots 0", 2,
         "", "--discontinue-after-lots: must be between 1 and 20"},
        {"scheme judge --lot-size 500 --aql 1.0", 2, "",
         "give a document or --record FILE, one of the two"},
        {"scheme judge --lot-size 500 --aql 1.0 --record none.csv", 2, "",
         "--record: cannot open none.csv"},
    };
    for (const Case& c : cases) {
        ToolRun run = Tool(c.args);
        // The test's own input files lie in the work folder too, so they are taken out of the list
        // before the run is compared with its case.
        std::erase_if(run.FilesLeft,
                      [](const std::string& name) { return name.ends_with(".csv"); });
        ExpectCase(run, c);
    }
}

TEST_F(SchemeJudge, RecordAddAppendsJudgedLotsAndLeavesTheFileOnRefusal) {
    // The document is created without --scheme, so it stores no cell and the later commands have
    // to give it each time.
    ASSERT_EQ(Tool("document new standard " + kCell + " --type double --output d.lw").Status, 0);
    const std::string cell = kCell + " --type double";
    // One nonconforming item lies between acceptance number 0 and rejection number 2, so the lot
    // stays open until its second sample.
    const ToolRun first = Tool("scheme record add d.lw " + cell + " --counts 1 --label L1");
    ASSERT_EQ(first.Status, 0) << first.Err;
    EXPECT_EQ(
        first.Out,
        "Lot 1: normal, take sample 2\n"
        "Lot 1: take sample 2 under normal inspection, double plan n 32+32, Ac 0,1, Re 2,2\n");
    // --continue adds the count to open lot 1 instead of starting lot 2. The total 1 + 0 = 1 is
    // within the second acceptance number 1, so the lot is accepted.
    const ToolRun second = Tool("scheme record add d.lw " + cell + " --continue --counts 0");
    ASSERT_EQ(second.Status, 0) << second.Err;
    EXPECT_EQ(second.Out,
              "Lot 1: normal, accepted\n"
              "Next lot 2: normal inspection, double plan n 32+32, Ac 0,1, Re 2,2\n");
    // This copy is taken after the two successful additions and serves both refusals below, which
    // must leave the file the same byte for byte.
    const std::string before = ReadAll(Work() / "d.lw");
    const ToolRun refused =
        Tool("scheme record add d.lw " + cell + " --counts 0,1 --date 2027-01-05");
    EXPECT_EQ(refused.Status, 2);
    EXPECT_EQ(refused.Err,
              "lotwise-cli: d.lw: lot 2, sample 2: the lot was accepted at sample 1; no further "
              "sample is taken\n");
    EXPECT_EQ(ReadAll(Work() / "d.lw"), before);
    const ToolRun restart = Tool("scheme record add d.lw " + cell + " --restart");
    EXPECT_EQ(restart.Status, 2);
    EXPECT_EQ(restart.Err,
              "lotwise-cli: d.lw: entry 2: inspection is normal, not discontinued; there is "
              "nothing to restart\n");
    EXPECT_EQ(ReadAll(Work() / "d.lw"), before);

    const ToolRun judged = Tool("scheme judge d.lw " + cell + " --format json");
    ASSERT_EQ(judged.Status, 0) << judged.Err;
    const auto j = nlohmann::json::parse(judged.Out);
    // Both additions ended up in one lot, and neither refused entry left a trace in the record.
    ASSERT_EQ(j["lots"].size(), 1U);
    EXPECT_EQ(j["lots"][0]["counts"], nlohmann::json::parse("[1, 0]"));
    EXPECT_EQ(j["lots"][0]["label"], "L1");
    EXPECT_EQ(j["lots"][0]["decided_at_sample"], 2);
    // Adding to the record did not store the cell given on the command line, so judging without it
    // is refused.
    const ToolRun noCell = Tool("scheme judge d.lw");
    EXPECT_EQ(noCell.Status, 2);
    EXPECT_EQ(noCell.Err,
              "lotwise-cli: d.lw holds no scheme: give the cell with --lot-size, "
              "--level and --aql\n");
}

}  // namespace
