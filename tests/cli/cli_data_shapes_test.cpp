// The shapes of lotwise-cli's data for scripts: CSV numbers in the shortest text that reads back
// to the same double, the echoed range in the unit of the points (fractions, named so), the
// units told by --help, and the chart options of "document new" and "render" with the desktop's
// curve type names and checks.
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "cli_process.h"

#ifdef LOTWISE_CLI_RENDER
#include <QColor>
#include <QImage>
#endif

namespace {

using clitest::Case;
using clitest::CliProcess;
using clitest::ExpectCase;
using clitest::Lines;
using clitest::ToolRun;

// The significant digits of a number text ("0.0125" has 3, "1e-05" has 1).
int SignificantDigits(const std::string& text) {
    int digits = 0;
    bool leading = true;
    int trailingZeros = 0;
    for (char c : text) {
        if (c == 'e' || c == 'E') {
            break;
        }
        if (c < '0' || c > '9') {
            continue;
        }
        if (leading && c == '0') {
            continue;
        }
        leading = false;
        ++digits;
        trailingZeros = c == '0' ? trailingZeros + 1 : 0;
    }
    // Zeros ending an integer part ("80", "1000000") are not significant.
    return text.find_first_of(".eE") == std::string::npos ? digits - trailingZeros : digits;
}

bool ReadsBackTo(const std::string& text, double value) {
    char* end = nullptr;
    const double read = std::strtod(text.c_str(), &end);
    return *end == '\0' && read == value;
}

TEST_F(CliProcess, CsvNumbersAreTheShortestTextThatReadsBack) {
    const ToolRun csv = Tool(
        "curves double --n1 50 --ac1 1 --re1 3 --n2 100 --re2 4 --removal yes --max 5 "
        "--points 4 --at 2.5 --format csv");
    ASSERT_EQ(csv.Status, 0) << csv.Err;
    const auto rows = Lines(csv.Out);
    ASSERT_EQ(rows.size(), 1u + 5u + 1u);
    // 2.5 % typed is the fraction 0.025, without the binary noise of 17 digits.
    EXPECT_EQ(rows.back().substr(0, 6), "0.025,");
    for (std::size_t r = 1; r < rows.size(); ++r) {
        for (const std::string& field : Lines(rows[r], ",")) {
            char* end = nullptr;
            const double value = std::strtod(field.c_str(), &end);
            ASSERT_EQ(*end, '\0') << field;
            // One significant digit fewer would no longer read back to the same double.
            const int digits = SignificantDigits(field);
            if (digits > 1) {
                char shorter[512];  // room for any double in %g
                std::snprintf(shorter, sizeof shorter, "%.*g", digits - 1, value);
                EXPECT_FALSE(ReadsBackTo(shorter, value)) << field << " could be " << shorter;
            }
        }
    }
    // The same doubles as the JSON output, to the last bit.
    const ToolRun json = Tool(
        "curves double --n1 50 --ac1 1 --re1 3 --n2 100 --re2 4 --removal yes --max 5 "
        "--points 4 --at 2.5 --format json");
    ASSERT_EQ(json.Status, 0) << json.Err;
    const auto points = nlohmann::json::parse(json.Out)["points"];
    ASSERT_EQ(points.size(), rows.size() - 1);
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const auto fields = Lines(rows[r], ",");
        const auto& point = points[r - 1];
        EXPECT_TRUE(ReadsBackTo(fields[0], point["p"].get<double>())) << fields[0];
        EXPECT_TRUE(ReadsBackTo(fields[1], point["acceptance"].get<double>())) << fields[1];
        EXPECT_TRUE(ReadsBackTo(fields[10], point["aoq"].get<double>())) << fields[10];
    }
}

TEST_F(CliProcess, JsonEchoesTheRangeInTheUnitOfThePoints) {
    const ToolRun run = Tool(
        "curves single --sample-size 80 --rejection 3 --min 1 --max 5.5 --points 3 --at 2.5,3 "
        "--format json");
    ASSERT_EQ(run.Status, 0) << run.Err;
    const auto j = nlohmann::json::parse(run.Out);
    const auto& range = j["plan"]["range"];
    for (const char* percentKey : {"min", "max", "at"}) {
        EXPECT_FALSE(range.contains(percentKey)) << percentKey;
    }
    const auto& points = j["points"];
    ASSERT_EQ(points.size(), 4u + 2u);
    // The first and last grid points are the range's ends (the last one as min + (max - min),
    // which may differ in the last bit), the specific values follow.
    EXPECT_EQ(range["min_fraction"].get<double>(), points[0]["p"].get<double>());
    EXPECT_DOUBLE_EQ(range["max_fraction"].get<double>(), points[3]["p"].get<double>());
    EXPECT_DOUBLE_EQ(range["min_fraction"].get<double>(), 0.01);
    EXPECT_DOUBLE_EQ(range["max_fraction"].get<double>(), 0.055);
    EXPECT_EQ(range["points"], 3);
    ASSERT_EQ(range["at_fraction"].size(), 2u);
    EXPECT_EQ(range["at_fraction"][0].get<double>(), points[4]["p"].get<double>());
    EXPECT_EQ(range["at_fraction"][1].get<double>(), points[5]["p"].get<double>());
    EXPECT_EQ(range["at_fraction"][0].get<double>(), 0.025);

    // A document file echoes its range the same way.
    ASSERT_EQ(
        Tool("document new single --sample-size 80 --rejection 3 --max 4 --at 1.5 --output p.lw")
            .Status,
        0);
    const ToolRun shown = Tool("document show p.lw --format json");
    ASSERT_EQ(shown.Status, 0) << shown.Err;
    const auto stored = nlohmann::json::parse(shown.Out)["range"];
    EXPECT_DOUBLE_EQ(stored["max_fraction"].get<double>(), 0.04);
    EXPECT_EQ(stored["at_fraction"][0].get<double>(), 0.015);
    Remove("p.lw");
}

// Every search echoes its objectives in percent exactly as typed, not as the fractions the
// searches work with turned back into percent (0.9 / 100 * 100 is 0.9000000000000001).
TEST_F(CliProcess, SearchJsonEchoesTheObjectivesAsTyped) {
    const std::string objectives = " --aql 0.9 --lql 6.8 --alpha 0.57 --beta 17.55 --format json";
    for (const std::string command : {"search single", "search double --optql 0.9",
                                      "search multiple --steps 9", "search progressive"}) {
        SCOPED_TRACE(command);
        const ToolRun run = Tool(command + objectives);
        ASSERT_EQ(run.Status, 0) << run.Err;
        const auto j = nlohmann::json::parse(run.Out);
        const auto& o = j["objectives"];
        EXPECT_EQ(o["aql"].get<double>(), 0.9);
        EXPECT_EQ(o["lql"].get<double>(), 6.8);
        EXPECT_EQ(o["alpha"].get<double>(), 0.57);
        EXPECT_EQ(o["beta"].get<double>(), 17.55);
        if (j.contains("asn_quality")) {
            EXPECT_EQ(j["asn_quality"].get<double>(), 0.9);
        }
    }
    // A groups/pools search echoes the group-level levels it computed, and its risks as typed.
    const ToolRun groups = Tool("search groups single --group-size 3" + objectives);
    ASSERT_EQ(groups.Status, 0) << groups.Err;
    const auto g = nlohmann::json::parse(groups.Out);
    EXPECT_EQ(g["objectives"]["alpha"].get<double>(), 0.57);
    EXPECT_EQ(g["objectives"]["beta"].get<double>(), 17.55);
}

TEST_F(CliProcess, HelpTellsTheUnits) {
    const ToolRun top = Tool("--help");
    EXPECT_EQ(top.Status, 0);
    EXPECT_NE(top.Out.find("csv and json print lot qualities and probabilities as fractions"),
              std::string::npos)
        << top.Out;
    const ToolRun curves = Tool("curves single --help");
    EXPECT_EQ(curves.Status, 0);
    for (const char* text :
         {"smallest lot quality of the curves, percent", "up to 10 further lot qualities, percent",
          "as fractions (0.025 for 2.5 %)", "the echoed range as fractions too",
          "lot qualities and the mean quality after control in percent, Pa as a probability"}) {
        EXPECT_NE(curves.Out.find(text), std::string::npos) << text;
    }
}

TEST_F(CliProcess, DocumentNewKeepsTheChosenCurveAndColour) {
    struct Chart {
        const char* args;
        int curveType, curveStep, ordinateKind, ySeries;
        unsigned color;
    };
    const Chart charts[] = {
        // Orange #FF8000 as the document keeps a colour, 0x00BBGGRR.
        {"single --sample-size 80 --rejection 3 --removal yes --lot-size 5000 "
         "--curve-type mean-quality-after-control --color '#FF8000'",
         3, 1, 3, 10, 0x000080FFu},
        {"single --sample-size 80 --rejection 3 --truncation 2 --curve-type mean-controlled-number",
         2, 1, 2, 4, 0x00FF0000u},
        // A single lot offers its mean controlled number.
        {"single --sample-size 80 --rejection 3 --lot single --lot-size 500 "
         "--curve-type mean-controlled-number",
         2, 1, 2, 2, 0x00FF0000u},
        // The rejection curve at step 2 of a double plan reads slot 16.
        {"double --n1 50 --ac1 0 --re1 3 --n2 100 --re2 4 --curve-type rejection --curve-step 2 "
         "--color '#00aa00'",
         7, 2, 1, 16, 0x0000AA00u},
        // Step k's acceptance, indecision and rejection follow the 11 values of every record:
        // indecision at step 2 is slot 11 + 3 + 1.
        {"multiple --step 20,-1,3 --step 20,2,4 --step 20,4,5 --curve-type indecision "
         "--curve-step 2",
         6, 2, 1, 15, 0x00FF0000u},
    };
    for (const Chart& c : charts) {
        const ToolRun created = Tool(std::string("document new ") + c.args + " --output p.lw");
        ASSERT_EQ(created.Status, 0) << c.args << "\n" << created.Err;
        const ToolRun shown = Tool("document show p.lw --format json");
        ASSERT_EQ(shown.Status, 0) << shown.Err;
        const auto j = nlohmann::json::parse(shown.Out);
        EXPECT_EQ(j["curve_type"], c.curveType) << c.args;
        EXPECT_EQ(j["curve_step"], c.curveStep) << c.args;
        EXPECT_EQ(j["ordinate_kind"], c.ordinateKind) << c.args;
        EXPECT_EQ(j["y_series"], c.ySeries) << c.args;
        EXPECT_EQ(j["curve_color"].get<unsigned>(), c.color) << c.args;
        Remove("p.lw");
    }
}

TEST_F(CliProcess, ChartOptionsAreCheckedAsTheDesktopChecksThem) {
    const std::string single = "document new single --sample-size 80 --rejection 3 ";
    const std::string dbl = "document new double --n1 50 --ac1 0 --re1 3 --n2 100 --re2 4 ";
    const std::string noFile = " --output p.lw";
    const std::string cases[][2] = {
        {single + "--curve-type quality",
         "--curve-type: 'quality' is not a curve type; give one of efficiency, "
         "mean-controlled-number, mean-quality-after-control, mean-quality-control, acceptance, "
         "indecision, rejection"},
        {single + "--curve-type mean-quality-control",
         "--curve-type: mean-quality-control: Needs the defects found in rejected lots removed "
         "(Advanced: remove defects YES)"},
        {single + "--lot single --lot-size 500 --removal yes --curve-type mean-quality-control",
         "--curve-type: mean-quality-control: Needs a plan for many lots: a single lot has no "
         "mean over a stream of lots"},
        {single + "--lot single --lot-size 500 --curve-type mean-quality-after-control",
         "--curve-type: mean-quality-after-control: Needs a plan for many lots: a single lot has "
         "no mean over a stream of lots\nNeeds the defects found in rejected lots removed"},
        {single + "--curve-type acceptance",
         "--curve-type: acceptance: Needs a double or multiple plan"},
        {"document new progressive --ha -1 --hr 1 --slope 0.1 --nmax 50 --rmax 5 "
         "--curve-type rejection",
         "--curve-type: rejection: Needs a double or multiple plan"},
        {dbl + "--curve-type rejection --curve-step 3",
         "--curve-step: should be between 1 and 2 (the steps of the plan)"},
        {dbl + "--curve-type rejection --curve-step 0",
         "--curve-step: should be between 1 and 2 (the steps of the plan)"},
        {dbl + "--curve-step 2",
         "--curve-step: applies to the acceptance, indecision and rejection curves only"},
        {dbl + "--curve-type acceptance --curve-step two", "--curve-step: 'two' is not"},
        {dbl + "--color red",
         "--color: give the colour as #RRGGBB, red, green and blue in hexadecimal"},
        {dbl + "--color '#12345'",
         "--color: give the colour as #RRGGBB, red, green and blue in hexadecimal"},
        {dbl + "--color '#GG0000'",
         "--color: give the colour as #RRGGBB, red, green and blue in hexadecimal"},
        // The document file keeps no ordinate maximum: only "render" takes one.
        {dbl + "--max-ordinate 50", "--max-ordinate"},
    };
    for (const auto& [args, message] : cases) {
        const Case c{(args + noFile).c_str(), 2, "", message.c_str()};
        ExpectCase(Tool(args + noFile), c);
    }
}

#ifdef LOTWISE_CLI_RENDER
// The rows of an image holding a pixel of a colour: the first and the last, -1 when none.
std::pair<int, int> RowsOfColour(const QImage& image, QRgb colour) {
    int first = -1;
    int last = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if ((image.pixel(x, y) & 0xFFFFFFu) == (colour & 0xFFFFFFu)) {
                first = first < 0 ? y : first;
                last = y;
                break;
            }
        }
    }
    return {first, last};
}

TEST_F(CliProcess, RenderDrawsTheChosenCurveColourAndMaximum) {
    ASSERT_EQ(Tool("document new single --sample-size 80 --rejection 3 --removal yes "
                   "--lot-size 5000 --curve-type mean-quality-after-control --color '#FF8000' "
                   "--output p.lw")
                  .Status,
              0);
    // The document's curve in its colour, the automatic maximum putting its peak at the top.
    const ToolRun automatic = Tool("render p.lw --output auto.png");
    ASSERT_EQ(automatic.Status, 0) << automatic.Err;
    const QImage autoImage((Work() / "auto.png").c_str());
    ASSERT_FALSE(autoImage.isNull());
    const auto [autoTop, autoBottom] = RowsOfColour(autoImage, qRgb(255, 128, 0));
    ASSERT_GE(autoTop, 0) << "no orange curve";
    // A maximum of 10 % puts the peak of 1.7 % far lower on the chart.
    const ToolRun scaled = Tool("render p.lw --max-ordinate 10 --output ten.png");
    ASSERT_EQ(scaled.Status, 0) << scaled.Err;
    const QImage tenImage((Work() / "ten.png").c_str());
    const auto [tenTop, tenBottom] = RowsOfColour(tenImage, qRgb(255, 128, 0));
    ASSERT_GE(tenTop, 0);
    EXPECT_GT(tenTop - autoTop, (autoBottom - autoTop) / 2);
    // Another curve and colour over the same document, which stays as it was.
    const ToolRun other =
        Tool("render p.lw --curve-type efficiency --color '#00AA00' --output oc.png");
    ASSERT_EQ(other.Status, 0) << other.Err;
    const QImage ocImage((Work() / "oc.png").c_str());
    EXPECT_GE(RowsOfColour(ocImage, qRgb(0, 170, 0)).first, 0);
    EXPECT_LT(RowsOfColour(ocImage, qRgb(255, 128, 0)).first, 0);
    const auto shown = nlohmann::json::parse(Tool("document show p.lw --format json").Out);
    EXPECT_EQ(shown["curve_type"], 3);

    const Case refusals[] = {
        {"render p.lw --max-ordinate 0 --output x.png", 2, "",
         "--max-ordinate: maximum value must be >0"},
        {"render p.lw --max-ordinate 1,5 --output x.png", 2, "",
         "--max-ordinate: le paramètre 'max value' contient des caractères invalides."},
        {"render p.lw --curve-type acceptance --output x.png", 2, "",
         "--curve-type: acceptance: Needs a double or multiple plan"},
    };
    for (const Case& c : refusals) {
        const ToolRun run = Tool(c.args);
        EXPECT_EQ(run.Status, c.status) << c.args;
        EXPECT_NE(run.Err.find(c.err), std::string::npos) << c.args << "\n" << run.Err;
        EXPECT_FALSE(std::filesystem::exists(Work() / "x.png")) << c.args;
    }
    for (const char* name : {"p.lw", "auto.png", "ten.png", "oc.png"}) {
        Remove(name);
    }
}
#endif

}  // namespace
