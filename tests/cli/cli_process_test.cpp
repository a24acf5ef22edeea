// lotwise-cli as scripts use it: each case runs the built tool as a process in an empty working
// directory and checks its exit status, what it prints, and that it leaves no file behind but
// the ones --output names.
#include "cli_process.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "../support/full_disk.h"

namespace {

using clitest::Case;
using clitest::CliProcess;
using clitest::ExpectCase;
using clitest::Lines;
using clitest::ReadAll;
using clitest::ToolRun;
namespace fs = std::filesystem;

// Each case must exit with 0, print the given fragment somewhere on standard output, write nothing
// to standard error and leave the working directory empty, because ExpectCase checks all four. No
// case here may therefore name an output file.
TEST_F(CliProcess, CurveCommandsOfEveryPlanKindAndFormat) {
    // The fragments fix the plan line or the CSV header of each kind. A last step given as 20,5 is
    // echoed as 20/4/5, since its acceptance number is its rejection number minus 1. The fragment
    // ending in 0,1,80, also covers the first record: at quality 0 every lot is accepted after 80
    // items.
    const Case cases[] = {
        {"curves single --sample-size 80 --rejection 3", 0,
         "Classical Single plan : n = 80, Ac = 2, Re = 3", ""},
        {"curves single --sample-size 80 --rejection 3 --removal yes --format csv", 0,
         "p,acceptance,asn_none,asn_complete,asn_reject,asn_complete_from_2,asn_reject_from_2,"
         "ati_none,ati_complete,ati_complete_from_2,aoq,accept_1,indecision_1,reject_1\n0,1,80,",
         ""},
        {"curves double --n1 50 --ac1 -1 --re1 3 --n2 100 --re2 4 --format csv --points 4", 0,
         ",accept_2,indecision_2,reject_2\n", ""},
        {"curves double --n1 50 --ac1 1 --re1 3 --n2 100 --re2 4 --truncation 4", 0,
         "Classical Double plan: n1 = 50, Ac1 = 1, Re1 = 3, n2 = 100, Ac2 = 3, Re2 = 4", ""},
        {"curves multiple --step 20,-1,3 --step 20,2,4 --step 20,5 --format table", 0,
         "Classical Multiple plan: 20/-1/3, 20/2/4, 20/4/5 (n/Ac/Re)", ""},
        {"curves multiple --step 20,-1,3 --step 20,4,5 --lot single --lot-size 500", 0,
         "single lot of 500", ""},
        {"curves progressive --ha -1.5 --hr 2 --slope 0.02 --nmax 200 --rmax 5", 0,
         "Classical Progressive plan  : hA = -1.500000, hR = 2.000000, s = 0.020000", ""},
        {"curves progressive --ha=-.5 --hr 1 --slope 0.02 --nmax 200 --rmax 5 --format csv", 0,
         "p,acceptance,truncation_at_nmax,rejection_at_rmax,asn,aoq,ati\n", ""},
        {"curves single --sample-size 30 --rejection 2 --groups 10 --fp 1 --fn 2 --format csv", 0,
         "p,group_p,acceptance,", ""},
        // "%g" alone printed this rate as 100.
        {"curves single --sample-size 30 --rejection 2 --groups 10 --fp 99.99999 --points 2", 0,
         "; groups of 10, false positives 99.99999 %, false negatives 0 %", ""},
        {"curves progressive --ha -1 --hr 1 --slope 0.1 --nmax 50 --rmax 5 --groups 4 "
         "--points 2 --format csv",
         0, "p,group_p,acceptance,truncation_at_nmax", ""},
    };
    // ExpectCase uses only non-fatal checks, so one failing case does not hide the ones after it;
    // the arguments in each message tell which case failed.
    for (const Case& c : cases) {
        ExpectCase(Tool(c.args), c);
    }
}

// The quality of 1 % is requested twice, once as a point of the grid and once through --at, so the
// test can tell where each kind of row lands. The acceptance is then compared with a value that
// does not come from the tool.
TEST_F(CliProcess, CsvCarriesTheEngineValuesAtTheRequestedQualities) {
    // P(X <= 2) for X binomial(80, 0.01), summed by hand: 0.95344681426...
    const ToolRun run =
        Tool("curves single --sample-size 80 --rejection 3 --max 5 --points 5 --at 1 --format csv");
    // A fatal check, because the lines indexed below exist only when the command succeeded.
    ASSERT_EQ(run.Status, 0) << run.Err;
    const auto lines = Lines(run.Out);
    // The number of points counts intervals: 5 of them from 0 to 5 % have 6 ends, at 0, 1, 2, 3, 4
    // and 5 %.
    ASSERT_EQ(lines.size(), 1u + 6u + 1u);  // header, 6 grid points, 1 specific value
    EXPECT_EQ(lines[2].substr(0, 5), "0.01,");
    EXPECT_EQ(lines[7].substr(0, 5), "0.01,");  // the specific value comes after the grid
    // The prefix "0.01," is five characters long; std::stod reads the second field and stops at
    // the comma after it.
    const double pa = std::stod(lines[7].substr(5));
    // By hand: 0.99^80 = 0.44752, times (1 + 0.80808 + 0.32242) for 0, 1 and 2 defectives, gives
    // 0.9534.
    EXPECT_NEAR(pa, 0.9534468142640679, 5e-7);
}

// The records of this format have no header and end in CR LF. A double plan writes one line of
// curve values and then one line for each of its two steps, while a progressive plan starts its
// lines with six-decimal numbers.
TEST_F(CliProcess, ResIsTheCurveResultText) {
    const ToolRun run = Tool(
        "curves double --n1 50 --ac1 1 --re1 3 --n2 100 --re2 4 --points 10 "
        "--max 10 --format res");
    ASSERT_EQ(run.Status, 0) << run.Err;
    const auto lines = Lines(run.Out, "\r\n");
    ASSERT_EQ(lines.size(), 11u * 3u);  // 11 records of 1 + 2 lines
    EXPECT_EQ(lines[0].substr(0, 4), "0 1 ");
    EXPECT_EQ(Lines(lines[1], " ").size(), 3u);
    EXPECT_EQ(Lines(lines[3], " ").size(), 11u);
    // Lines() returns the same list whether or not the text ends with the separator, so the line
    // count above cannot prove the final CR LF. It is checked on the raw text.
    EXPECT_EQ(run.Out.substr(run.Out.size() - 2), "\r\n");
    const ToolRun progressive =
        Tool("curves progressive --ha -1 --hr 1 --slope 0.1 --nmax 50 --rmax 5 --format res");
    ASSERT_EQ(progressive.Status, 0);
    // The 18 characters are two numbers of 8 characters, each followed by a space: quality 0 and
    // acceptance 1. The double plan writes the same two values as "0 1 ".
    EXPECT_EQ(Lines(progressive.Out, "\r\n").front().substr(0, 18), "0.000000 1.000000 ");
}

// The plan part must repeat what was typed, and each point must carry one entry for each step of
// the plan. The two parts are tied together by the sum over the steps at the end.
TEST_F(CliProcess, JsonEchoesThePlanAndNestsTheSteps) {
    const ToolRun run = Tool(
        "curves multiple --step 20,-1,3 --step 20,2,4 --step 20,4,5 --points 2 "
        "--at 1.5 --removal yes --format json");
    ASSERT_EQ(run.Status, 0) << run.Err;
    const auto j = nlohmann::json::parse(run.Out);
    EXPECT_EQ(j["plan"]["kind"], "multiple");
    EXPECT_EQ(j["plan"]["steps"].size(), 3u);
    EXPECT_EQ(j["plan"]["steps"][2]["acceptance_number"], 4);
    // The echo is the typed 2, the number of intervals, while the array checked below holds 4
    // points: 3 on the grid and the one from --at.
    EXPECT_EQ(j["plan"]["range"]["points"], 2);
    EXPECT_EQ(j["plan"]["removal"], "yes");
    ASSERT_EQ(j["points"].size(), 4u);
    // The specific value follows the three grid points, so it has index 3, and the 1.5 typed in
    // percent becomes 0.015.
    const auto& last = j["points"][3];
    EXPECT_DOUBLE_EQ(last["p"].get<double>(), 0.015);
    ASSERT_EQ(last["steps"].size(), 3u);
    // Every lot is decided by the last step: acceptance over the steps sums to the OC value.
    double accepted = 0.0;
    // The first step has acceptance number -1, which no count of defectives can reach, so
    // acceptance can come only from the second and third steps.
    for (const auto& step : last["steps"]) {
        accepted += step["accept"].get<double>();
    }
    EXPECT_NEAR(accepted, last["acceptance"].get<double>(), 1e-5);
}

// Each command is refused with exit status 2 and a message that names the option at fault. An
// empty output text matches anything, so only the status, the error text and the empty working
// directory are checked here.
TEST_F(CliProcess, RefusalsNameTheOptionAndExitWith2) {
    // The messages are matched character for character as fragments, so a change of wording in the
    // tool must be repeated here. Limits are tried at their edge: 60 + 40 is refused, so the two
    // error rates must stay below 100 together. The large numbers would look valid if cut to 32
    // bits: 4294967309 is 2^32 + 13, and 4294967299 is 2^32 + 3.
    const Case cases[] = {
        {"curves single --sample-size 0 --rejection 1", 2, "",
         "--sample-size: sample size should be between 1 and lot size"},
        {"curves single --sample-size 10 --rejection 1 --lot-size 10000000", 2, "",
         "--lot-size: sample size should be between  1 and 9,999,999"},
        {"curves single --sample-size 10 --rejection 11", 2, "",
         "--rejection: rejection value should be between 1 and sample size"},
        {"curves single --sample-size abc --rejection 1", 2, "", "--sample-size: 'abc' is not"},
        {"curves single --sample-size 10 --rejection 1 --groups 5 --fp 1,5", 2, "",
         "--fp: le paramètre 'false positive' contient des caractères invalides."},
        {"curves single --sample-size 10 --rejection 1 --groups 5 --fp 60 --fn 40", 2, "",
         "--fp: sum of false poistive and false negative should not exceed 100"},
        {"curves single --sample-size 10 --rejection 1 --groups 0", 2, "", "--groups:"},
        {"curves double --n1 50 --ac1 -2 --re1 3 --n2 100 --re2 4", 2, "",
         "--ac1: acceptation value shoulb be between 0 and sample size"},
        {"curves double --n1 50 --ac1 1 --re1 3 --n2 100 --re2 4 --groups 5 --fn 1x", 2, "",
         "--fn: le paramètre 'false négative' contient des caractères invalides."},
        {"curves multiple --step 20,1,3", 2, "",
         "--step: number of steps should be between 2 and 9"},
        {"curves multiple --step 20,1,3 --step 20,2,4 --step 20,2,5", 2, "",
         "--step (step 3): the last step's acceptance number is its rejection number - 1"},
        {"curves multiple --step 20,4 --step 20,5", 2, "", "--step (step 1): give N,AC,RE"},
        {"curves multiple --step 20,1,3 --step 20,1,4 --step 20,2,5 --step 20,3,6 --step 20,4,7 "
         "--step 20,5,8 --step 20,6,9 --step 20,7,10 --step 20,8,11 --step 20,12",
         2, "", "--step: number of steps should be between 2 and 9"},
        {"curves multiple --step 20,-2,3 --step 20,4", 2, "",
         "--step (step 1): acceptation value 1 should be between 1 and size of sample 1"},
        {"curves progressive --ha -1 --hr 1 --slope 1 --nmax 10 --rmax 5", 2, "",
         "--slope: slope should be between 0.000001 and 0.999999"},
        {"curves progressive --ha 0 --hr 1 --slope 0.5 --nmax 10 --rmax 5", 2, "",
         "--ha: origine of acceptation line should be between  -999.999 and -0.001"},
        {"curves progressive --ha -1 --hr 1 --slope 0,5 --nmax 10 --rmax 5 --lot-size 0", 2, "",
         "--slope: le paramètre 'slope' contient des caractères invalides."},
        {"curves progressive --ha -1 --hr 1 --slope 0.5 --nmax 0 --rmax 1", 2, "",
         "--nmax: NMAX should be greater than RMAX"},
        {"curves progressive --ha x5 --hr 1 --slope 0.5 --nmax 10 --rmax 1", 2, "",
         "--ha: 'x5' is not a number"},
        {"curves single --sample-size 10 --rejection 1 --points 351", 2, "",
         "--points: number of points should be between 1 and 350"},
        {"curves single --sample-size 10 --rejection 1 --max 100.5", 2, "",
         "--max: max value should be between min and 99.999"},
        {"curves single --sample-size 10 --rejection 1 --max 20 --at 45", 2, "",
         "--at: specific value 45.00 should be between min and max"},
        {"curves single --sample-size 10 --rejection 1 --at 1,2,3,4,5,6,7,8,9,10,11", 2, "",
         "--at: number of specific points should be between 0 and 10"},
        {"curves single --sample-size 10 --rejection 1 --truncation 3", 2, "", "--truncation:"},
        {"curves single --sample-size 10 --rejection 1 --fp 1", 2, "", "--groups"},
        {"curves single --sample-size 10", 2, "", "--rejection"},
        {"curves single --sample-size 10 --rejection 1 --bogus 1", 2, "", "--bogus"},
        {"curves single --sample-size 10 --rejection 1 --format xml", 2, "", "--format"},
        {"curves progressive --ha -1 --hr 1 --slope 0.5 --nmax 10 --rmax 5 --truncation 1", 2, "",
         "--truncation"},
        {"curves single --sample-size 10 --rejection 1 --output no/such/dir/out.csv", 2, "",
         "--output"},
        {"search single --aql 0 --lql 5 --alpha 5 --beta 10", 2, "",
         "--aql: AQL should be between 0.0001 and 99.9999"},
        {"search double --aql 1 --lql 5 --alpha 5 --beta 10 --optql 6", 2, "",
         "--optql: optQL should be between AQL and LQL"},
        {"search multiple --aql 1 --lql 5 --alpha 5 --beta 10 --steps 10", 2, "",
         "--steps: number of steps should be between 2 and 9"},
        {"search groups single --aql 50 --lql 90 --alpha 5 --beta 5 --group-size 100", 2, "",
         "--group-size: The size of groups is too high for the objectives."},
        {"search progressive --aql 5 --lql 10 --alpha 5 --beta 5 --groups 100", 2, "",
         "--groups: The size of groups is too high for the objectives."},
        {"search groups single --aql 5 --lql 10 --alpha 5 --beta 5 --group-size 0", 2, "",
         "--group-size: The size of group can't be null"},
        {"search groups double --aql 5 --lql 10 --alpha 5 --beta 5 --group-size 13 --fp 60 "
         "--fn 40",
         2, "", "--fp: sum of false positive and false negative should not exceed 100"},
        {"search groups multiple --aql 5 --lql 10 --alpha 5 --beta 5 --group-size 13 --steps 1", 2,
         "", "--steps: number of steps should be between 3 et 9"},
        {"search group-size --aql 0 --lql 10", 2, "", "--aql: AQL must exceed 0.0001"},
        // Group sizes below one item and rates outside 0 .. 100 %, refused as the plan dialogs
        // refuse them; whole numbers beyond 32 bits refused rather than read saturated.
        {"search groups single --aql 5 --lql 10 --alpha 5 --beta 5 --group-size -5", 2, "",
         "--group-size: The size of group can't be null"},
        {"search groups double --aql 5 --lql 10 --alpha 5 --beta 5 --group-size -2147483649", 2, "",
         "--group-size: '-2147483649' is beyond the 32-bit whole numbers"},
        {"search groups single --aql 5 --lql 10 --alpha 5 --beta 5 --group-size 4294967309", 2, "",
         "--group-size: '4294967309' is beyond the 32-bit whole numbers"},
        {"search groups multiple --aql 5 --lql 10 --alpha 5 --beta 5 --group-size 13 --fp -5 "
         "--fn -1",
         2, "", "--fp: false positive and false negative should be between 0 and 100"},
        {"search groups single --aql 5 --lql 10 --alpha 5 --beta 5 --group-size 13 --fn -1", 2, "",
         "--fn: false positive and false negative should be between 0 and 100"},
        {"search groups double --aql 5 --lql 10 --alpha 5 --beta 5 --group-size 13 --fp 100", 2, "",
         "--fp: sum of false positive and false negative should not exceed 100"},
        {"search group-size --aql 5 --lql 10 --fp -inf", 2, "",
         "--fp: false positive and false negative should be between 0 and 100"},
        {"search group-size --aql 5 --lql 10 --fp -5 --fn -1", 2, "",
         "--fp: false positive and false negative should be between 0 and 100"},
        {"search group-size --aql 5 --lql 10 --fn nan", 2, "",
         "--fp: sum of false positive and false negative should not exceed 100"},
        {"search progressive --aql 5 --lql 10 --alpha 5 --beta 5 --groups -5", 2, "",
         "--groups: The size of group can't be null"},
        {"search progressive --aql 5 --lql 10 --alpha 5 --beta 5 --groups 99999999999", 2, "",
         "--groups: '99999999999' is beyond the 32-bit whole numbers"},
        {"search progressive --aql 5 --lql 10 --alpha 5 --beta 5 --groups 10 --fn -0.5", 2, "",
         "--fn: false positive and false negative should be between 0 and 100"},
        {"search multiple --aql 1 --lql 5 --alpha 5 --beta 10 --steps 4294967299", 2, "",
         "--steps: '4294967299' is beyond the 32-bit whole numbers"},
        {"curves single --sample-size 10 --rejection 1 --groups -1", 2, "",
         "--groups: The size of group can't be null"},
        {"curves single --sample-size 4294967306 --rejection 1", 2, "",
         "--sample-size: '4294967306' is beyond the 32-bit whole numbers"},
        {"document show missing.lw", 2, "", "missing.lw"},
        {"values missing.lw", 2, "", "missing.lw"},
    };
    // Each case runs in the same directory, which has to be empty after every run; a file left by
    // one refusal would make the later cases fail too.
    for (const Case& c : cases) {
        ExpectCase(Tool(c.args), c);
    }
}

// The value is refused before the output file is created, both for a result and for a new
// document. Otherwise a script could find an empty file and take it for a result.
TEST_F(CliProcess, RefusedValueWritesNoOutputFile) {
    const ToolRun run = Tool("curves single --sample-size 0 --rejection 1 --output out.csv");
    EXPECT_EQ(run.Status, 2);
    // FilesLeft is read after the tool has ended and covers the working directory only; the
    // captured streams lie in another directory and do not show up here.
    EXPECT_TRUE(run.FilesLeft.empty());
    const ToolRun saved = Tool("document new single --sample-size 0 --rejection 1 --output a.lw");
    EXPECT_EQ(saved.Status, 2);
    EXPECT_TRUE(saved.FilesLeft.empty());
}

// Each kind of output is tried over an existing file under a file size limit. The run must fail
// with status 2, say why, keep the earlier content and leave no additional file, so a script can
// rely on the old result after a failure.
TEST_F(CliProcess, AnOutputThatCannotBeWrittenKeepsTheEarlierFile) {
    // A file size limit, inherited by the tool, fails its writes as a full disk does: the tool
    // once truncated the earlier file, left a partial one and, for a PDF, reported success.
    ASSERT_EQ(Tool("document new single --sample-size 100 --rejection 3 --output plan.lw").Status,
              0);
    // The arguments end with --output, and the loop appends the file name. Keeping the name apart
    // lets the same entry serve for the old content, the message and the directory list.
    struct Output {
        const char* args;
        const char* file;
    };
    // The values, characteristics and render commands read plan.lw, which was created before the
    // limit applies. The two render entries differ only in the file extension, which selects PNG
    // or PDF.
    const Output outputs[] = {
        {"curves single --sample-size 80 --rejection 3 --format csv --output", "out.csv"},
        {"values plan.lw --output", "out.txt"},
        {"document new double --n1 50 --ac1 0 --re1 3 --n2 100 --re2 4 --output", "out.lw"},
        {"document new standard --lot-size 1000 --level II --aql 1.0 --type multiple --output",
         "std.lw"},
        {"characteristics plan.lw --output", "points.txt"},
#ifdef LOTWISE_CLI_RENDER
        {"render plan.lw --output", "out.png"},
        {"render plan.lw --output", "out.pdf"},
#endif
    };
    for (const Output& o : outputs) {
        // The temporary stream is closed at the end of this statement, so the old content is on
        // disk before the tool starts.
        std::ofstream(Work() / o.file) << "old";
        // Declared outside the inner block so that the result is still there once the limit object
        // is gone.
        ToolRun run;
        {
            // The limit object lives for this one run only. The limit also holds for the file that
            // captures standard error, and the one-line message is short enough to fit, so it can
            // still be compared in full.
            const lotwise_test::FileSizeLimit limit(200);
            run = Tool(std::string(o.args) + " " + o.file);
        }
        EXPECT_EQ(run.Status, 2) << o.args;
        // The whole error text is compared, not a fragment, so a second message or a warning
        // printed beside this one fails the test.
        EXPECT_EQ(run.Err, "lotwise-cli: --output: Cannot write " + std::string(o.file) +
                               ": File too large.\n")
            << o.args;
        EXPECT_EQ(ReadAll(Work() / o.file), "old") << o.args;
        std::vector<std::string> expected{o.file, "plan.lw"};
        // FilesLeft is sorted, so the expected list must be too: out.csv comes before plan.lw, but
        // std.lw and points.txt come after it.
        std::sort(expected.begin(), expected.end());
        // Exactly these two names may remain, so a temporary or partial file left by the failed
        // write is noticed under any name.
        EXPECT_EQ(run.FilesLeft, expected) << o.args;
        // Without this the file would still be listed in the next round, whose expected list has
        // only its own name and plan.lw.
        Remove(o.file);
    }
}

// Objectives that can be read but not met are an answer and not a refusal: the command exits with
// 0, keeps standard error empty and gives the reason in its normal output. Status 2 is kept for
// input that the tool refuses.
TEST_F(CliProcess, SearchesAndTheirInfeasibleObjectives) {
    // The entries go from ordinary objectives to ones where the method finds no plan, or finds one
    // that cannot be installed. Such a line gives its own reason while the rest of the output
    // stays, as where the multiple method has no plan but the exact optimum is printed. An empty
    // output text checks only the status and the silent error stream.
    const Case cases[] = {
        {"search single --aql 1 --lql 5 --alpha 5 --beta 10", 0, "Optimal single plans", ""},
        // The feasibility test refuses the search's method, but exact plans meet both risks:
        // they are offered, the method's part saying the test's message.
        {"search single --aql 10 --lql 90 --alpha 10 --beta 10", 0,
         "The search's method: No simple plan exists for the case proposed", ""},
        // Normal-approximation sample size 2.62: enough for a single plan, not a double one.
        {"search double --aql 30 --lql 90 --alpha 10 --beta 10", 0,
         "The search's method: No double plan exists for the case proposed", ""},
        {"search multiple --aql 30 --lql 90 --alpha 10 --beta 10 --steps 3", 0,
         "Optimal multiple plan: none (No multiple plan exists for the case proposed)\nExact "
         "optimum: alpha",
         ""},
        {"search single --aql 30 --lql 90 --alpha 10 --beta 10", 0, "", ""},
        {"search double --aql 1 --lql 5 --alpha 5 --beta 10", 0, "Optimal double plans", ""},
        {"search multiple --aql 1 --lql 5 --alpha 5 --beta 10 --steps 4", 0,
         "Optimal multiple plan", ""},
        {"search groups single --aql 5 --lql 10 --alpha 5 --beta 5 --group-size 13", 0,
         "nqa 0.486658, nql 0.745813", ""},
        {"search group-size --aql 5 --lql 10", 0, "Best group size: 13 (nql - nqa = 0.259156)", ""},
        {"search group-size --aql 1 --lql 5 --fp 2 --fn 5", 0, "Best group size: 40", ""},
        {"search progressive --aql 1 --lql 5 --alpha 5 --beta 10", 0,
         "Sequential test lines: acceptance origin -1.363856, rejection origin 1.751018, slope "
         "0.024985",
         ""},
        // Plans found that the plan dialogs would refuse are no plan, with the reason.
        {"search progressive --aql 0.0003 --lql 41.6076 --alpha 66.7078 --beta 0.0661", 0,
         "Optimal truncation: no plan: the plan found cannot be installed: RMAX shoul be "
         "between  1 and 100000\nNormalised truncation: no plan: the plan found cannot be "
         "installed: NMAX should be greater than RMAX\n",
         ""},
        // The method's multiple plan cannot be installed; the exact optimum can.
        {"search multiple --aql 69.2518 --lql 82.9214 --alpha 0.0165 --beta 36.4879 --steps 7", 0,
         "Optimal multiple plan: no plan: the plan found cannot be installed: rejection value 1 "
         "should be between (acceptation value 1 )+1 the sum of sample sizes from sample 1 to 1. "
         "and should be greater than rejection value at previous step\n"
         "Exact optimum: alpha 0.0164687 %, beta 9.20021 %, objectives met",
         ""},
        {"search groups multiple --aql 69.2518 --lql 82.9214 --alpha 0.0165 --beta 36.4879 "
         "--group-size 1 --steps 7",
         0, "Optimal multiple plan: no plan: the plan found cannot be installed: rejection value 1",
         ""},
        {"search single --aql 44.7316 --lql 99.99 --alpha 0.0487 --beta 0.0803", 0,
         "method                   4           3           4     4.00366    0.039994     not met\n"
         "method        no plan: the plan found cannot be installed: rejection value should be "
         "between 1 and sample size\n",
         ""},
    };
    // As in the other tables, each search must also leave no file behind, since none of them names
    // an output.
    for (const Case& c : cases) {
        ExpectCase(Tool(c.args), c);
    }
}

// This goes through the JSON of each kind of search: single, progressive, multiple, groups and
// group size. Scripts depend on the key names, on risks being in percent, and on a missing plan
// being told by a flag, null numbers and a reason.
TEST_F(CliProcess, SearchJsonKeys) {
    const ToolRun single = Tool("search single --aql 1 --lql 5 --alpha 5 --beta 10 --format json");
    ASSERT_EQ(single.Status, 0) << single.Err;
    const auto s = nlohmann::json::parse(single.Out);
    EXPECT_TRUE(s["feasible"].get<bool>());
    EXPECT_NEAR(s["normal_approx_sample_size"].get<double>(), 122.68, 0.01);
    ASSERT_EQ(s["candidates"].size(), 4u);
    for (const auto& c : s["candidates"]) {
        // A single plan leaves no gap between accepting and rejecting, so the two numbers must
        // differ by exactly 1.
        EXPECT_EQ(c["acceptance_number"].get<int>(), c["rejection_number"].get<int>() - 1);
        EXPECT_GT(c["alpha"].get<double>(), 0.0);  // percent, not a fraction
    }

    const ToolRun progressive =
        Tool("search progressive --aql 1 --lql 5 --alpha 5 --beta 10 --format json");
    ASSERT_EQ(progressive.Status, 0) << progressive.Err;
    const auto p = nlohmann::json::parse(progressive.Out);
    // The lines follow from the objectives as fractions. With k = ln(0.05 x 0.99 / (0.01 x 0.95))
    // = 1.65068, ha is ln(0.10 / 0.95) / k = -1.363856, hr is ln(0.90 / 0.05) / k = 1.751018 and
    // the slope is ln(0.99 / 0.95) / k = 0.024985.
    EXPECT_NEAR(p["lines"]["ha"].get<double>(), -1.363856, 5e-7);
    EXPECT_NEAR(p["lines"]["hr"].get<double>(), 1.751018, 5e-7);
    EXPECT_NEAR(p["lines"]["slope"].get<double>(), 0.024985, 5e-7);
    EXPECT_TRUE(p["optimal_truncation"]["found"].get<bool>());
    EXPECT_EQ(p["optimal_truncation"]["nmax"], 214);
    EXPECT_EQ(p["optimal_truncation"]["rmax"], 5);
    // The truncated plan keeps both risks within what was asked: 4.8157 is below the alpha of 5,
    // and 9.8655 is below the beta of 10.
    EXPECT_NEAR(p["optimal_truncation"]["alpha"].get<double>(), 4.8157, 5e-4);
    EXPECT_NEAR(p["optimal_truncation"]["beta"].get<double>(), 9.8655, 5e-4);
    // From the lines as the dialog shows them: trunc(196.06...) and trunc(196 s + 1).
    EXPECT_EQ(p["normalised_truncation"]["nmax"], 196);
    // With NMAX = 196 the sum is 196 x 0.024985 + 1 = 5.897, which is cut to 5 and not rounded to
    // 6.
    EXPECT_EQ(p["normalised_truncation"]["rmax"], 5);

    // The same objectives as in the text search above, where the plan found cannot be installed.
    // The status is still 0, so a script has to read the found flag and not the exit status.
    const ToolRun refused = Tool(
        "search progressive --aql 0.0003 --lql 41.6076 --alpha 66.7078 --beta 0.0661 --format "
        "json");
    ASSERT_EQ(refused.Status, 0) << refused.Err;
    const auto r = nlohmann::json::parse(refused.Out);
    EXPECT_FALSE(r["optimal_truncation"]["found"].get<bool>());
    // The key stays and its value is null, so the numbers of a plan that cannot be used are not
    // offered as if they could.
    EXPECT_TRUE(r["optimal_truncation"]["rmax"].is_null());
    EXPECT_EQ(r["optimal_truncation"]["no_plan"],
              "no plan: the plan found cannot be installed: RMAX shoul be between  1 and 100000");
    const ToolRun singles =
        Tool("search single --aql 44.7316 --lql 99.99 --alpha 0.0487 --beta 0.0803 --format json");
    ASSERT_EQ(singles.Status, 0) << singles.Err;
    const auto c = nlohmann::json::parse(singles.Out)["candidates"];
    // A candidate that cannot be installed keeps its place in the list: there are four entries, as
    // for the ordinary objectives, and only the installable flag tells them apart.
    ASSERT_EQ(c.size(), 4u);
    EXPECT_FALSE(c[0]["installable"].get<bool>());
    EXPECT_TRUE(c[1]["installable"].get<bool>());
    EXPECT_EQ(c[1]["sample_size"], 4);
    EXPECT_EQ(c[0]["no_plan"],
              "no plan: the plan found cannot be installed: rejection value should be between 1 "
              "and sample size");

    const ToolRun multiple =
        Tool("search multiple --aql 1 --lql 5 --alpha 5 --beta 10 --steps 3 --format json");
    ASSERT_EQ(multiple.Status, 0) << multiple.Err;
    const auto m = nlohmann::json::parse(multiple.Out);
    EXPECT_TRUE(m["found"].get<bool>());
    EXPECT_EQ(m["steps"].size(), 3u);
    // An alpha close to the 5 % asked for passes this bound in percent; written as a fraction,
    // about 0.05, it would fail.
    EXPECT_GT(m["alpha"].get<double>(), 0.1);  // percent

    const ToolRun groups = Tool(
        "search groups double --aql 5 --lql 10 --alpha 5 --beta 5 "
        "--group-size 13 --format json");
    ASSERT_EQ(groups.Status, 0) << groups.Err;
    const auto g = nlohmann::json::parse(groups.Out);
    // Without test errors a group of 13 is positive as soon as one item is defective: 1 - 0.95^13
    // = 0.486658 at the AQL and 1 - 0.90^13 = 0.745813 at the LQL.
    EXPECT_NEAR(g["nqa"].get<double>(), 0.486658, 5e-7);
    EXPECT_NEAR(g["nql"].get<double>(), 0.745813, 5e-7);
    EXPECT_EQ(g["status"], 0);
    EXPECT_FALSE(g["candidates"].empty());

    const ToolRun size = Tool("search group-size --aql 1 --lql 5 --format json");
    ASSERT_EQ(size.Status, 0) << size.Err;
    // The best size gives the widest gap between the two group levels, 0.99^n - 0.95^n. It is
    // 0.54045 for n = 39 and 0.54046 for n = 40.
    EXPECT_EQ(nlohmann::json::parse(size.Out)["group_size"], 40);
}

// A document is created, shown as JSON, and its curve values are written to standard output and to
// a file. The later steps read the plan.lw that the first one wrote, so its success is a fatal
// check.
TEST_F(CliProcess, DocumentRoundTrip) {
    const ToolRun created = Tool(
        "document new single --sample-size 80 --rejection 3 --removal yes "
        "--lot-size 5000 --output plan.lw");
    ASSERT_EQ(created.Status, 0) << created.Err;
    // Only the named file may appear, so anything the tool writes on the way to the document has
    // to be gone when it ends.
    EXPECT_EQ(created.FilesLeft, std::vector<std::string>{"plan.lw"});

    const ToolRun shown = Tool("document show plan.lw --format json");
    ASSERT_EQ(shown.Status, 0) << shown.Err;
    const auto j = nlohmann::json::parse(shown.Out);
    EXPECT_EQ(j["plan_kind"], 1);
    EXPECT_EQ(j["single_plan"]["sample_size"], 80);
    EXPECT_EQ(j["single_plan"]["lot_size"], 5000);
    EXPECT_EQ(j["single_plan"]["removal"], "yes");
    // No number of points was given, so this is the default of a new document; the line count of
    // the values below depends on it.
    EXPECT_EQ(j["range"]["points"], 100);
    EXPECT_EQ(j["double_plan"]["sample_size_2"], 200);  // the untouched records keep defaults
    EXPECT_EQ(Tool("document show plan.lw").Status, 0);

    const ToolRun values = Tool("values plan.lw");
    ASSERT_EQ(values.Status, 0) << values.Err;
    const auto lines = Lines(values.Out, "\r\n");
    // One header line and the 101 ends of 100 intervals.
    ASSERT_EQ(lines.size(), 102u);
    EXPECT_EQ(lines[0],
              "% non conform;Efficiency;Mean Controlled Number;Mean Quality After Control;Mean "
              "Quality Control");
    // At quality 0 each lot passes: efficiency 100 %, 80 items controlled, quality 0 after
    // control, and again 80 items in the last column because no rejected lot has to be controlled
    // in full.
    EXPECT_EQ(lines[1], "0;100;80;0;80");
    // The first line feed must be the one in the first CR LF, so the header cannot end in a bare
    // line feed.
    EXPECT_EQ(values.Out.find('\n'), values.Out.find("\r\n") + 1);

    const ToolRun toFile = Tool("values plan.lw --output courbe.txt");
    ASSERT_EQ(toFile.Status, 0);
    EXPECT_EQ(toFile.Out, "");
    // ReadAll opens the file in binary mode, so this compares the line ends too: the file must
    // hold the very bytes that went to standard output.
    EXPECT_EQ(ReadAll(Work() / "courbe.txt"), values.Out);
    Remove("courbe.txt");

    // A file that exists but is not a document must be refused like a missing one, with its name
    // in the message.
    std::ofstream(Work() / "junk.lw") << "not a document";
    const ToolRun junk = Tool("values junk.lw");
    EXPECT_EQ(junk.Status, 2);
    EXPECT_NE(junk.Err.find("junk.lw"), std::string::npos);
    Remove("junk.lw");
    Remove("plan.lw");
}

#ifdef LOTWISE_CLI_RENDER
// The files are checked by their leading bytes, without an image library: signature and size for
// the PNG, signature for the PDF. After that come the refusals of an unknown extension, a missing
// document and a size of zero.
TEST_F(CliProcess, RenderDrawsTheChartAsPngOrPdf) {
    ASSERT_EQ(Tool("document new single --sample-size 100 --rejection 3 --output plan.lw").Status,
              0);
    const ToolRun png = Tool("render plan.lw --output chart.png --width 640 --height 480");
    ASSERT_EQ(png.Status, 0) << png.Err;
    EXPECT_EQ(png.Err, "");
    const std::string image = ReadAll(Work() / "chart.png");
    // Everything read below lies in the first 24 bytes: 8 of signature, 4 of chunk length, 4 of
    // chunk type, then 4 each for width and height. This check keeps the indexing inside the
    // string.
    ASSERT_GT(image.size(), 24u);
    // The first byte of the PNG signature is not a letter, so the name starts at index 1.
    EXPECT_EQ(image.substr(1, 3), "PNG");
    // The IHDR chunk holds the width and height as big-endian 32-bit numbers.
    auto be32 = [&](std::size_t at) {
        // Each byte goes through unsigned char first, because a plain char may be signed. The
        // width 640 is the bytes 0, 0, 2, 128, so 2 x 256 + 128; a last byte read as -128 would
        // spoil the result.
        return (static_cast<unsigned char>(image[at]) << 24) |
               (static_cast<unsigned char>(image[at + 1]) << 16) |
               (static_cast<unsigned char>(image[at + 2]) << 8) |
               static_cast<unsigned char>(image[at + 3]);
    };
    EXPECT_EQ(be32(16), 640);
    EXPECT_EQ(be32(20), 480);

    const ToolRun pdf = Tool("render plan.lw --output chart.pdf");
    ASSERT_EQ(pdf.Status, 0) << pdf.Err;
    EXPECT_EQ(ReadAll(Work() / "chart.pdf").substr(0, 5), "%PDF-");
    // The second run must keep the picture of the first one, and neither may leave a working file
    // behind.
    EXPECT_EQ(pdf.FilesLeft, (std::vector<std::string>{"chart.pdf", "chart.png", "plan.lw"}));

    // The format is chosen by the file extension, so one that is neither PNG nor PDF is a mistake
    // in --output.
    const ToolRun wrong = Tool("render plan.lw --output chart.svg");
    EXPECT_EQ(wrong.Status, 2);
    EXPECT_NE(wrong.Err.find("--output"), std::string::npos);
    const ToolRun missing = Tool("render missing.lw --output chart.png");
    EXPECT_EQ(missing.Status, 2);
    // The full text is compared, so it is also certain that the message comes from the tool itself
    // and stands alone.
    EXPECT_EQ(missing.Err,
              "lotwise-cli: missing.lw: Cannot open missing.lw: No such file or directory.\n");
    const ToolRun size = Tool("render plan.lw --output chart.png --width 0");
    EXPECT_EQ(size.Status, 2);
    EXPECT_EQ(size.Err,
              "lotwise-cli: --width, --height: the image size must be between 1 and 10000 "
              "pixels\n");
}

// A copy of the tool is run from a directory with nothing else in it. Its other commands must
// still work there; only render fails, with a message that names the program it could not run.
TEST_F(CliProcess, RenderWithoutItsDrawingProgramSaysSo) {
    // The tool alone in a directory: the drawing program it looks for beside itself is missing.
    const fs::path alone = Work() / "alone";
    fs::create_directories(alone);
    fs::copy_file(LOTWISE_CLI, alone / "lotwise-cli");
    // Creating the document with the copy proves that the copy runs by itself, so the failure
    // below can only come from the drawing step.
    ASSERT_EQ(Tool("document new single --sample-size 100 --rejection 3 --output plan.lw",
                   (alone / "lotwise-cli").string())
                  .Status,
              0);
    const ToolRun run = Tool("render plan.lw --output chart.png", (alone / "lotwise-cli").string());
    EXPECT_EQ(run.Status, 2);
    // Searching backwards from position 0 can match only at the start, so this tests that the
    // message begins with these words. The rest of the line is left open because it depends on the
    // path.
    EXPECT_EQ(run.Err.rfind("lotwise-cli: render: cannot run ", 0), 0u) << run.Err;
    EXPECT_NE(run.Err.find("lotwise-render"), std::string::npos);
    // FilesLeft would list the copy's directory and the document as well, so the one file that
    // must not exist is looked up directly.
    EXPECT_FALSE(fs::exists(Work() / "chart.png"));
    fs::remove_all(alone);
    Remove("plan.lw");
}

// The PNG's width and height, from its IHDR chunk.
std::pair<int, int> PngSize(const std::string& image) {
    // The image must hold at least 24 bytes, as there is no length check here. The callers first
    // make sure that the command which wrote the file succeeded.
    auto be32 = [&](std::size_t at) {
        return (static_cast<unsigned char>(image[at]) << 24) |
               (static_cast<unsigned char>(image[at + 1]) << 16) |
               (static_cast<unsigned char>(image[at + 2]) << 8) |
               static_cast<unsigned char>(image[at + 3]);
    };
    // Width and height follow the 8 signature bytes and the 8 bytes of chunk length and type, so
    // they start at 16 and 20.
    return {be32(16), be32(20)};
}

// The caption is never cut: the chart narrows beside it, a default height grows to it, and a
// size that cannot hold a readable chart and the whole caption is refused with the least one.
TEST_F(CliProcess, RenderKeepsTheCaptionWholeOrRefusesTheSize) {
    ASSERT_EQ(Tool("document new single --sample-size 100 --rejection 3 --output plan.lw").Status,
              0);
    // No size is given and this caption fits, so the picture has the default 800 x 600; the tall
    // plan below starts from the same default.
    const ToolRun fitted = Tool("render plan.lw --output chart.png");
    ASSERT_EQ(fitted.Status, 0) << fitted.Err;
    EXPECT_EQ(PngSize(ReadAll(Work() / "chart.png")), std::make_pair(800, 600));
    // An explicit size is never enlarged. The refusal quotes the size asked for and the least one
    // that would do, and no picture is written.
    const ToolRun small = Tool("render plan.lw --output small.png --width 400 --height 300");
    EXPECT_EQ(small.Status, 2);
    EXPECT_NE(small.Err.find("--width, --height: the chart and its whole caption need at least "),
              std::string::npos)
        << small.Err;
    EXPECT_NE(small.Err.find(", not 400 x 300"), std::string::npos) << small.Err;
    EXPECT_FALSE(std::filesystem::exists(Work() / "small.png"));
    // The grid option takes yes or no, so another word is refused; the next line shows that a
    // plain "no" is accepted.
    EXPECT_EQ(Tool("render plan.lw --output grid.png --grid maybe").Status, 2);
    EXPECT_EQ(Tool("render plan.lw --output plain.png --grid no").Status, 0);

    // Nine steps by groups with defects removed: the caption and its panel reach below 600.
    ASSERT_EQ(Tool("document new multiple --groups 10 --removal yes --step 50,0,3 --step 50,1,4 "
                   "--step 50,2,5 --step 50,3,6 --step 50,4,7 --step 50,5,8 --step 50,6,9 "
                   "--step 50,7,10 --step 50,9,10 --output tall.lw")
                  .Status,
              0);
    ASSERT_EQ(Tool("render tall.lw --output tall.png").Status, 0);
    const std::pair<int, int> tall = PngSize(ReadAll(Work() / "tall.png"));
    EXPECT_EQ(tall.first, 800);
    // Only the height grows to hold the caption, while the width stays at its default.
    EXPECT_GT(tall.second, 600);
    // The same document with the default height typed in is refused: only a height that was left
    // out may grow.
    EXPECT_EQ(Tool("render tall.lw --output cut.png --height 600").Status, 2);
    for (const char* name : {"plan.lw", "chart.png", "plain.png", "tall.lw", "tall.png"}) {
        Remove(name);
    }
}

// A chart whose PDF is drawn is drawn as a PNG too: labels of a very high ordinate top that
// start left of the chart move it right, and legend words wider than the frame (the numbers of
// nine large steps) break so that the legend stays inside it.
TEST_F(CliProcess, RenderDrawsWhatItsPdfDraws) {
    ASSERT_EQ(Tool("document new single --sample-size 80 --rejection 3 --output plan.lw").Status,
              0);
    // The extreme ordinate maximum is tried at the default size and at a large one, as the room
    // left of the chart differs. Both runs write the same file, so the size read after the loop is
    // that of the second.
    for (const char* size : {"", " --width 3000 --height 3000"}) {
        const ToolRun high =
            Tool(std::string("render plan.lw --output high.png --max-ordinate 99999999") + size);
        ASSERT_EQ(high.Status, 0) << size << ": " << high.Err;
    }
    EXPECT_EQ(PngSize(ReadAll(Work() / "high.png")), std::make_pair(3000, 3000));

    std::string steps;
    for (int k = 1; k <= 8; ++k) {
        // For k = 1 this adds " --step 1000001,900010,950010". The sizes and both limits rise with
        // k, so the steps form a valid plan while every number in the legend stays long.
        steps += " --step " + std::to_string(1000000 + k) + "," + std::to_string(900000 + 10 * k) +
                 "," + std::to_string(950000 + 10 * k);
    }
    // The ninth and last step gives only its size and rejection number; its acceptance number
    // follows as 950094.
    steps += " --step 1000009,950095";
    // Three documents with the same plan give the comparison a legend with three such entries.
    for (const char* name : {"a.lw", "b.lw", "c.lw"}) {
        ASSERT_EQ(Tool("document new multiple" + steps +
                       " --groups 100 --lot-size 9999999 --output " + name)
                      .Status,
                  0);
    }
    const ToolRun legend = Tool("curves compare a.lw b.lw c.lw --output legend.png");
    ASSERT_EQ(legend.Status, 0) << legend.Err;
    // The picture keeps its default size, so the long legend found its room by breaking lines and
    // not by enlarging the image.
    EXPECT_EQ(PngSize(ReadAll(Work() / "legend.png")), std::make_pair(800, 600));
    for (const char* name : {"plan.lw", "high.png", "a.lw", "b.lw", "c.lw", "legend.png"}) {
        Remove(name);
    }
}
#endif

// Help must work at each level, from the bare tool to a command with its plan kind, and must not
// ask for the options that the command otherwise needs.
TEST_F(CliProcess, HelpAndVersion) {
    // The empty entry stands for the tool without a command, which makes the arguments just "
    // --help".
    const char* commands[] = {"",
                              "curves",
                              "curves single",
                              "curves double",
                              "curves multiple",
                              "curves progressive",
                              "search",
                              "search single",
                              "search groups multiple",
                              "search group-size",
                              "search progressive",
                              "document new single",
                              "document show",
                              "values",
                              "characteristics",
                              "characteristics progressive"};
    for (const char* command : commands) {
        const ToolRun run = Tool(std::string(command) + " --help");
        EXPECT_EQ(run.Status, 0) << command;
        EXPECT_NE(run.Out.find("Usage"), std::string::npos) << command;
    }
    const ToolRun version = Tool("--version");
    EXPECT_EQ(version.Status, 0);
    EXPECT_NE(version.Out.find("lotwise-cli"), std::string::npos);
    EXPECT_EQ(Tool("").Status, 2);  // a command is required
}

// n = 89, c = 2 on lots of 10000 with defects removed: Pa(x) = sum_{k<=2} C(89,k) x^k (1-x)^(89-k)
// and the maximum of (N - n)/N x Pa(x), in 40-digit arithmetic.
constexpr const char* kSingle89 =
    "characteristics single --sample-size 89 --rejection 3 --lot-size 10000 --removal yes";

// The complete table is compared once for a plan with all characteristics, so labels, units,
// alignment and rounding are fixed together. The cases after it cover rows that have a reason in
// place of a number.
TEST_F(CliProcess, CharacteristicsTableInPercent) {
    const ToolRun run = Tool(std::string(kSingle89) + " --aql 1 --lql 5");
    ASSERT_EQ(run.Status, 0) << run.Err;
    // The rows agree with each other. Alpha is 100 - 93.969 = 6.031 %. A rejected lot is
    // controlled in full, so the mean quality control at the AQL is 89 + 9911 x 0.0603101 = 686.73
    // items, and at the LQL it is 89 + 9911 x 0.827923 = 8294.5.
    EXPECT_EQ(run.Out,
              "Classical Single plan : n = 89, Ac = 2, Re = 3; many lots of 10000, defects "
              "removed, truncation 0\n"
              "Plan characteristics\n"
              "p95 (Pa = 0.95)                      0.924939 %\n"
              "p50 (Pa = 0.50, indifference)        2.99321 %\n"
              "p10 (Pa = 0.10)                      5.8694 %\n"
              "AQL                                  1 %\n"
              "  Pa at AQL                          0.93969\n"
              "  alpha = 1 - Pa(AQL)                6.03101 %\n"
              "  Mean controlled number at AQL      89 items\n"
              "  Mean quality control at AQL        686.733 items\n"
              "LQL                                  5 %\n"
              "  Pa at LQL                          0.172077\n"
              "  beta = Pa(LQL)                     17.2077 %\n"
              "  Mean controlled number at LQL      89 items\n"
              "  Mean quality control at LQL        8294.55 items\n"
              "AOQL                                 1.52463 %\n"
              "  at lot quality                     2.5277 %\n");
    EXPECT_TRUE(run.FilesLeft.empty());

    // What a plan lacks is said on its row: a single lot has no quality control, lots whose
    // defects stay have no quality after control, a plan that accepts nearly every lot never
    // falls to 0.95.
    const Case cases[] = {
        {"characteristics multiple --step 20,-1,3 --step 20,4,5 --lot single --lot-size 500 "
         "--lql 8",
         0, "  Mean quality control at LQL        not computed for a single lot\n", ""},
        {"characteristics single --sample-size 20 --rejection 1 --aql 1", 0,
         "  Mean quality control at AQL        needs the defects of rejected lots removed\n"
         "AOQL                                 needs the defects of rejected lots removed\n",
         ""},
        // A group of 2 tests positive at most 4 % of the time when the test misses 96 %.
        {"characteristics single --sample-size 1 --rejection 1 --groups 2 --fn 96", 0,
         "p95 (Pa = 0.95)                      none: Pa stays above 0.95 up to 99.999 %\n", ""},
        {"characteristics single --sample-size 30 --rejection 2 --groups 10 --fn 5 --removal yes",
         0, "Plan characteristics (lot qualities of items; counts of groups)\n", ""},
    };
    // Each expected row ends with its line break, so nothing may follow the reason on that line.
    for (const Case& c : cases) {
        ExpectCase(Tool(c.args), c);
    }
}

// The JSON gives the same characteristics as fractions with more digits, which allows much tighter
// tolerances than the table. Further on, a very small alpha and a single lot check the two ends:
// digits that must not be lost and values that do not exist.
TEST_F(CliProcess, CharacteristicsJsonInFractions) {
    const ToolRun run = Tool(std::string(kSingle89) + " --aql 1 --format json");
    ASSERT_EQ(run.Status, 0) << run.Err;
    const auto j = nlohmann::json::parse(run.Out);
    EXPECT_EQ(j["plan"]["sample_size"], 89);
    // The characteristics are solved for and not read off a grid, so the echoed plan has no range,
    // unlike that of the curves command.
    EXPECT_FALSE(j["plan"].contains("range"));
    EXPECT_EQ(j["count_unit"], "items");
    EXPECT_NEAR(j["p95_fraction"].get<double>(), 0.0092493888284932699, 1e-9);
    EXPECT_NEAR(j["p50_fraction"].get<double>(), 0.029932121077179792, 1e-9);
    EXPECT_NEAR(j["p10_fraction"].get<double>(), 0.058693976271509349, 1e-9);
    // The AOQL is held to 1e-13 but its position, below, only to 1e-9. A curve is flat at its
    // maximum, so a small error in the position hardly changes the height.
    EXPECT_NEAR(j["aoql_fraction"].get<double>(), 0.015246342929140842, 1e-13);
    EXPECT_NEAR(j["aoql_quality_fraction"].get<double>(), 0.025276991940620675, 1e-9);
    EXPECT_DOUBLE_EQ(j["aql"]["quality_fraction"].get<double>(), 0.01);
    EXPECT_NEAR(j["aql"]["acceptance_fraction"].get<double>(), 0.9396899183, 1e-10);
    // Alpha is the complement of the acceptance above: 0.9396899183 + 0.0603100817 = 1.
    EXPECT_NEAR(j["aql"]["alpha_fraction"].get<double>(), 0.0603100817, 1e-10);
    EXPECT_DOUBLE_EQ(j["aql"]["asn_count"].get<double>(), 89.0);
    EXPECT_TRUE(j["lql"].is_null());  // no --lql

    // A small alpha keeps its digits: P(X >= 14) for n = 27 at 0.5 %, the exact binomial tail
    // in rational arithmetic, where 1 - Pa(AQL) would be 0.
    const ToolRun small = Tool(
        "characteristics single --sample-size 27 --rejection 14 --removal yes --aql 0.5 --lql 1.5 "
        "--format json");
    ASSERT_EQ(small.Status, 0) << small.Err;
    // The leading term is C(27,14) x 0.005^14 x 0.995^13, about 1.15e-25. Doubles just below 1 are
    // about 1e-16 apart, so the tail has to be summed directly; the tolerance asks for about 12
    // correct digits.
    EXPECT_NEAR(nlohmann::json::parse(small.Out)["aql"]["alpha_fraction"].get<double>(),
                1.1520428861700053e-25, 1e-37);

    // Absent values are null, with the keys kept.
    const ToolRun single = Tool(
        "characteristics progressive --ha -1.5 --hr 2 --slope 0.05 --nmax 200 --rmax 5 "
        "--lot single --lot-size 500 --lql 5 --format json");
    ASSERT_EQ(single.Status, 0) << single.Err;
    const auto s = nlohmann::json::parse(single.Out);
    // A single lot has no mean over a stream of lots, so these values are null, while the mean
    // controlled number and beta below still exist for it.
    EXPECT_TRUE(s["aoql_fraction"].is_null());
    EXPECT_TRUE(s["aoql_quality_fraction"].is_null());
    EXPECT_TRUE(s["lql"]["ati_count"].is_null());
    // The exact mean controlled number of the single lot (tests/data/exact/exact_references.py).
    EXPECT_NEAR(s["lql"]["asn_count"].get<double>(), 58.6836706385, 1e-9);
    // D = 25 of 500; the curves command gives the same acceptance at 5 %.
    EXPECT_NEAR(s["lql"]["beta_fraction"].get<double>(), 0.492619, 5e-7);
}

// The same plan is given once as a document and once as options. Both ways must lead to the same
// result, so the plan text is written once and used for both.
TEST_F(CliProcess, CharacteristicsOfADocumentMatchThePlanOptions) {
    const std::string plan = "double --n1 50 --ac1 1 --re1 4 --n2 100 --re2 5 --removal yes";
    ASSERT_EQ(Tool("document new " + plan + " --output plan.lw").Status, 0);
    const ToolRun fromFile = Tool("characteristics plan.lw --aql 1 --lql 6 --format json");
    const ToolRun fromOptions = Tool("characteristics " + plan + " --aql 1 --lql 6 --format json");
    ASSERT_EQ(fromFile.Status, 0) << fromFile.Err;
    ASSERT_EQ(fromOptions.Status, 0) << fromOptions.Err;
    // The complete outputs are compared, so the echoed plan, the order of the keys and each digit
    // must agree, and nothing may tell which way the plan came in.
    EXPECT_EQ(fromFile.Out, fromOptions.Out);
    EXPECT_EQ(Tool("characteristics plan.lw --output points.txt").FilesLeft,
              (std::vector<std::string>{"plan.lw", "points.txt"}));
    // Without --format the file receives the table, which starts with the line describing the
    // plan.
    EXPECT_NE(ReadAll(Work() / "points.txt").find("Classical Double plan:"), std::string::npos);
}

// The command takes a document or a plan, and these cases cover neither, both, and values outside
// the limits. The last two use options that belong to curves and are unknown here.
TEST_F(CliProcess, CharacteristicsRefusals) {
    // No plan.lw exists in the working directory, so the second case also shows that giving both
    // is refused before the file is looked for. The quality limit is tried at 100 and at -1, just
    // outside the range on either side.
    const Case cases[] = {
        {"characteristics", 2, "", "give a document file or a plan kind"},
        {"characteristics plan.lw single --sample-size 10 --rejection 1", 2, "",
         "give a document file or a plan, not both"},
        {"characteristics missing.lw", 2, "", "missing.lw"},
        {"characteristics single --sample-size 10 --rejection 1 --aql 100", 2, "",
         "--aql: should be between 0 and 99.999 (percent)"},
        {"characteristics single --sample-size 10 --rejection 1 --lql -1", 2, "",
         "--lql: should be between 0 and 99.999 (percent)"},
        {"characteristics single --sample-size 10 --rejection 1 --aql 1,5", 2, "",
         "--aql: '1,5' is not a number"},
        {"characteristics single --sample-size 10 --rejection 11", 2, "",
         "--rejection: rejection value should be between 1 and sample size"},
        {"characteristics single --sample-size 10 --rejection 1 --format csv", 2, "", "--format"},
        {"characteristics single --sample-size 10 --rejection 1 --max 5", 2, "", "--max"},
    };
    for (const Case& c : cases) {
        ExpectCase(Tool(c.args), c);
    }
}

}  // namespace
