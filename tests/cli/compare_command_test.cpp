// "lotwise-cli curves compare" as a process: each plan's curve over the first document's range
// as CSV (shortest round-trip text, fractions) and JSON, the values checked against the
// binomial by hand, a plan that does not offer the first document's curve, the overlaid chart
// as PNG and PDF, and the refusals naming their option with exit status 2.
#include <nlohmann/json.hpp>

#include "cli_process.h"

namespace {

using clitest::CliProcess;
using clitest::Lines;
using clitest::ReadAll;
using clitest::ToolRun;

class CompareCommand : public CliProcess {
  protected:
    void SetUp() override {
        CliProcess::SetUp();
        // n = 89, c = 2; and a double plan n1 = 50, c1 = 0, r1 = 3, n2 = 100, c2 = 3.
        ASSERT_EQ(Tool("document new single --sample-size 89 --rejection 3 --output a.lw").Status,
                  0);
        ASSERT_EQ(Tool("document new double --n1 50 --ac1 0 --re1 3 --n2 100 --re2 4 "
                       "--output b.lw")
                      .Status,
                  0);
    }
};

TEST_F(CompareCommand, CsvGivesEachPlansCurveAtFullPrecision) {
    const ToolRun run = Tool("curves compare a.lw b.lw --max 6 --points 6");
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Err, "");
    const std::vector<std::string> lines = Lines(run.Out);
    ASSERT_EQ(lines.size(), 1u + 2 * 7);
    EXPECT_EQ(lines[0], "plan,p,acceptance");
    EXPECT_EQ(lines[1], "1,0,1");
    // The single plan's OC at 1 .. 6 %: P(Bin(89, p) <= 2), to four figures.
    const double expected[] = {0.9397, 0.7366, 0.4985, 0.3042, 0.1721, 0.0919};
    for (int i = 1; i <= 6; ++i) {
        const std::string& line = lines[static_cast<std::size_t>(1 + i)];
        ASSERT_EQ(line.substr(0, 2), "1,") << line;
        const std::size_t comma = line.rfind(',');
        EXPECT_NEAR(std::stod(line.substr(2, comma - 2)), 0.01 * i, 1e-15) << line;
        EXPECT_NEAR(std::stod(line.substr(comma + 1)), expected[i - 1], 5e-5) << line;
    }
    // The double plan at 2 %: P(d1 = 0) + P(d1 = 1) P(d2 <= 2) + P(d1 = 2) P(d2 <= 1), worked by
    // hand with the binomial: 0.364170 + 0.371602 * 0.676686 + 0.185801 * 0.403272 = 0.6906.
    ASSERT_EQ(lines[10].substr(0, 7), "2,0.02,");
    EXPECT_NEAR(std::stod(lines[10].substr(7)), 0.6906, 5e-5);
    // The shortest text that reads back: no binary noise after the digits.
    EXPECT_EQ(lines[8], "2,0,1");
}

TEST_F(CompareCommand, JsonNamesEachPlanAndItsColour) {
    const ToolRun run =
        Tool("curves compare a.lw b.lw --max 6 --points 3 --at 2.5 --output c.json");
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out, "");
    const auto j = nlohmann::json::parse(ReadAll(Work() / "c.json"));
    EXPECT_EQ(j["curve"], "acceptance");
    EXPECT_EQ(j["curve_type"], 1);
    EXPECT_EQ(j["range"]["max_fraction"], 0.06);
    ASSERT_EQ(j["plans"].size(), 2u);
    const auto& first = j["plans"][0];
    EXPECT_EQ(first["file"], "a.lw");
    EXPECT_EQ(first["legend"], "Classical Single plan : n=89 Ac=2");
    EXPECT_EQ(first["color"], 0x00FF0000);
    EXPECT_EQ(first["offered"], true);
    EXPECT_EQ(first["plan"]["sample_size"], 89);
    EXPECT_FALSE(first["plan"].contains("range"));
    ASSERT_EQ(first["points"].size(), 5u);  // 4 grid points and the specific value
    EXPECT_EQ(first["points"][4]["p"], 0.025);
    const auto& second = j["plans"][1];
    EXPECT_EQ(second["legend"], "Classical Double plan: n=50,100 Ac=0,3 Re=3,4");
    // Both documents draw in blue: the second takes the first extra colour, orange 0x000080E0.
    EXPECT_EQ(second["color"], 0x000080E0);
    EXPECT_EQ(second["points"][0]["acceptance"], 1.0);
}

TEST_F(CompareCommand, APlanWithoutTheFirstDocumentsCurveHasNoValues) {
    // The first document plots the acceptance at step 1 of a double plan (with every step
    // shown, which the comparison turns into the one curve); a single plan has no steps.
    const std::string steps =
        std::string(LOTWISE_TEST_DATA) + "/document/double_plan_all_steps.bin";
    const ToolRun csv = Tool("curves compare '" + steps + "' a.lw --points 2");
    ASSERT_EQ(csv.Status, 0) << csv.Err;
    const std::vector<std::string> lines = Lines(csv.Out);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "plan,p,accept_1");
    EXPECT_EQ(lines[3].substr(0, 2), "1,");
    const ToolRun json = Tool("curves compare '" + steps + "' a.lw --points 2 --format json");
    ASSERT_EQ(json.Status, 0) << json.Err;
    const auto j = nlohmann::json::parse(json.Out);
    EXPECT_EQ(j["curve_type"], 5);
    EXPECT_EQ(j["plans"][0]["offered"], true);
    EXPECT_EQ(j["plans"][1]["offered"], false);
    EXPECT_TRUE(j["plans"][1]["points"].empty());
}

#ifdef LOTWISE_CLI_RENDER
TEST_F(CompareCommand, TheOverlaidChartAsPngOrPdf) {
    const ToolRun png =
        Tool("curves compare a.lw b.lw --output chart.png --width 700 --height 500");
    ASSERT_EQ(png.Status, 0) << png.Err;
    EXPECT_EQ(png.Err, "");
    const std::string image = ReadAll(Work() / "chart.png");
    ASSERT_GT(image.size(), 24u);
    EXPECT_EQ(image.substr(1, 3), "PNG");
    EXPECT_EQ(static_cast<unsigned char>(image[18]) * 256 + static_cast<unsigned char>(image[19]),
              700);
    const ToolRun pdf = Tool("curves compare a.lw b.lw --output chart.pdf");
    ASSERT_EQ(pdf.Status, 0) << pdf.Err;
    EXPECT_EQ(ReadAll(Work() / "chart.pdf").substr(0, 5), "%PDF-");
    // The chart's document reaches the drawing program in memory: nothing else is left.
    EXPECT_EQ(pdf.FilesLeft, (std::vector<std::string>{"a.lw", "b.lw", "chart.pdf", "chart.png"}));
}
#endif

TEST_F(CompareCommand, TheCurveCanBeChosenAsForRender) {
    // The single plan inspects its 89 items at every quality.
    const ToolRun asn =
        Tool("curves compare a.lw b.lw --curve-type mean-controlled-number --points 2");
    ASSERT_EQ(asn.Status, 0) << asn.Err;
    const std::vector<std::string> lines = Lines(asn.Out);
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], "plan,p,asn");
    EXPECT_EQ(lines[1], "1,0,89");
    EXPECT_EQ(lines[3], "1,0.12,89");  // the first document's range, fitted to 0..12 %
    EXPECT_EQ(lines[4], "2,0,50");     // the double plan decides on its first sample at p = 0
    // A curve the first plan does not offer is refused as render refuses it.
    const ToolRun steps = Tool("curves compare a.lw b.lw --curve-type acceptance");
    EXPECT_EQ(steps.Status, 2);
    EXPECT_NE(steps.Err.find("--curve-type"), std::string::npos) << steps.Err;
}

TEST_F(CompareCommand, DocumentShowListsObjectivesAndOverlays) {
    const std::string file =
        std::string(LOTWISE_TEST_DATA) + "/document/single_plan_objectives_overlays.bin";
    const ToolRun run = Tool("document show '" + file + "' --format json");
    ASSERT_EQ(run.Status, 0) << run.Err;
    const auto j = nlohmann::json::parse(run.Out);
    EXPECT_EQ(j["objectives"]["aql"], 1.0);
    EXPECT_EQ(j["objectives"]["beta"], 10.0);
    EXPECT_EQ(j["all_steps_shown"], false);
    ASSERT_EQ(j["overlays"].size(), 2u);
    EXPECT_EQ(j["overlays"][0]["plan_kind"], 2);
    EXPECT_EQ(j["overlays"][0]["color"], 0x000000FF);
    EXPECT_EQ(j["overlays"][1]["legend"],
              "Groups/pools Progressive plan  : hA=-1 hR=1 s=0.5 NMAX=100000 RMAX=100000 g=10");
    const ToolRun plain = Tool("document show a.lw --format json");
    const auto k = nlohmann::json::parse(plain.Out);
    EXPECT_TRUE(k["objectives"].is_null());
    EXPECT_TRUE(k["overlays"].empty());
}

TEST_F(CompareCommand, RefusalsNameTheirOption) {
    ASSERT_EQ(Tool("document new single --sample-size 20 --rejection 1 --output e.lw").Status, 0);
    const struct {
        const char* args;
        const char* err;
    } cases[] = {
        {"curves compare a.lw", "files"},
        {"curves compare a.lw b.lw --output c.txt", "--output: the file must end in .csv, .json"},
        {"curves compare a.lw b.lw --format png", "--format"},
        {"curves compare a.lw b.lw --output chart.png --width 0",
         "--width, --height: the image size must be between 1 and 10000 pixels"},
        {"curves compare a.lw b.lw --max 120", "--max: max value should be between min and 99.999"},
        {"curves compare a.lw b.lw --at 2,x", "--at"},
        {"curves compare a.lw missing.lw", "missing.lw"},
        {"curves compare a.lw a.lw a.lw a.lw a.lw a.lw a.lw a.lw a.lw a.lw", "files"},
        {"curves compare a.lw b.lw --format svg", "--format"},
    };
    for (const auto& c : cases) {
        const ToolRun run = Tool(c.args);
        EXPECT_EQ(run.Status, 2) << c.args;
        EXPECT_NE(run.Err.find(c.err), std::string::npos) << c.args << "\n" << run.Err;
        EXPECT_EQ(run.Out, "") << c.args;
    }
}

}  // namespace
