// lotwise-cli report as a process: for every plan kind, a standard plan, a single lot, a
// groups/pools plan and a document with objectives and overlays, the Markdown and HTML forms
// carry the same text (the document's name and SHA-256, its plan, the self-check passing), and
// the PDF (A4 and Letter) has its pages and its title; refused options name themselves.
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "cli_process.h"

namespace {

using clitest::CliProcess;
using clitest::ReadAll;
using clitest::ToolRun;

// One row of input for the test that goes through every plan kind. The test creates plan.lw from
// newDocument, reports it as Markdown and as HTML, reduces both to plain lists of texts and
// compares the lists. The shown texts are then looked up in the Markdown alone, because equal
// lists already carry them over to the HTML. The later tests don't use these rows; they build
// their own documents or read a fixture.
struct Plan {
    const char* what;
    std::string newDocument;         // "document new" arguments, before --output
    std::vector<std::string> shown;  // texts both forms hold
};

// The expected rows follow from the arguments. A table row reads stage, sample size, cumulative
// size, acceptance, rejection: --rejection 3 on 80 items gives acceptance 2, and the double plan's
// second stage shows 50 + 100 = 150 with acceptance 3, one below --re2 4. When options change,
// work the texts out again. The list is built on the first call and lives until the program ends,
// so the reference stays valid.
const std::vector<Plan>& Plans() {
    static const std::vector<Plan> plans = {
        {"single",
         "single --sample-size 80 --rejection 3 --removal yes",
         {"| 1 | 80 | 80 | 2 | 3 |", "| AOQL | 1.71098 % |"}},
        {"double",
         "double --n1 50 --ac1 0 --re1 3 --n2 100 --re2 4",
         {"| 2 | 100 | 150 | 3 | 4 |"}},
        {"multiple",
         "multiple --step 20,-1,2 --step 20,0,3 --step 20,2,3 --removal yes",
         {"Classical Multiple plan:"}},
        {"progressive",
         "progressive --ha -1.363856 --hr 1.751018 --slope 0.024985 "
         "--nmax 214 --rmax 5",
         {"| -1.363856 | 1.751018 | 0.024985 | 214 | 5 |", "Progressive plan: items are"}},
        {"standard",
         "standard --lot-size 1000 --level II --aql 1.0 --type double",
         {"| 1 | 50 | 50 | 0 | 3 |", "| Lot size | 1000 |"}},
        {"single lot",
         "double --n1 50 --ac1 0 --re1 3 --n2 50 --re2 4 --lot single --lot-size 500",
         {"Single lot (hypergeometric model)", "| Lot kind | Single lot |"}},
        {"groups/pools",
         "single --sample-size 40 --rejection 2 --groups 5 --fp 1 --fn 2",
         {"| Group size | 5 |", "| False positive rate | 1 % |", "Groups/pools: items"}},
    };
    return plans;
}

// The texts of a Markdown table row or paragraph line, and of the HTML form's elements, in
// order: the same for both forms when they carry the same text.
std::vector<std::string> MarkdownTexts(const std::string& md) {
    std::vector<std::string> texts;
    for (const std::string& line : clitest::Lines(md)) {
        // Blank lines and the dashes under a table header have no element in the HTML form, so
        // keeping them would shift the two lists against each other.
        if (line.empty() || line.rfind("| ---", 0) == 0) {
            continue;
        }
        // Cells are cut between "| " and " |". For "| a | b |" at starts at 1, the first " |" is
        // found at 3 and gives "a"; at becomes 5 and the next, at 7, gives "b"; at is then 9, the
        // length of the line, and the loop ends. This relies on the row ending in " |" with
        // nothing after it.
        if (line[0] == '|') {
            std::size_t at = 1;
            while (at < line.size()) {
                const std::size_t end = line.find(" |", at);
                texts.push_back(line.substr(at + 1, end - at - 1));
                at = end + 2;
            }
        } else {
            // A "## " heading can't match the "# " test, as its second character is '#', so the
            // order of the two tests doesn't matter. Other lines are kept whole.
            texts.push_back(line.substr(line.rfind("# ", 0) == 0    ? 2
                                        : line.rfind("## ", 0) == 0 ? 3
                                                                    : 0));
        }
    }
    return texts;
}

// Collects the inner text of headings, paragraphs and cells in document order, to line up with
// MarkdownTexts. The page must contain "<body>": without it find returns npos and substr throws.
std::vector<std::string> HtmlTexts(const std::string& html) {
    std::vector<std::string> texts;
    const std::string body = html.substr(html.find("<body>"));
    // The back reference pairs a closing tag with its opening one. Only tags without attributes
    // and text without nested markup match, so an element written otherwise drops out of the list
    // and the comparison fails.
    const std::regex element("<(h1|h2|p|th|td)>([^<]*)</\\1>");
    for (auto it = std::sregex_iterator(body.begin(), body.end(), element);
         it != std::sregex_iterator(); ++it) {
        std::string t = (*it)[2];
        // "&amp;" has to be last: "&amp;lt;" stands for the text "&lt;", and decoding the
        // ampersand first would turn it into "<".
        for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{
                 {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}}) {
            for (std::size_t at = t.find(from); at != std::string::npos; at = t.find(from, at)) {
                t.replace(at, from.size(), to);
                // Stepping over the replacement keeps a decoded '&' from being read again, so
                // "&amp;amp;" becomes "&amp;" and not "&".
                at += to.size();
            }
        }
        texts.push_back(t);
    }
    return texts;
}

// Counts page objects in the raw bytes. The [^s] leaves out "/Type /Pages", the node that holds
// the page tree.
int PdfPages(const std::string& pdf) {
    const std::regex page("/Type /Page[^s]");
    return static_cast<int>(
        std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page), std::sregex_iterator()));
}

TEST_F(CliProcess, ReportFormsCarryTheSameTextForEveryPlan) {
    for (const Plan& plan : Plans()) {
        // plan.lw and the report files are reused for each row, so a failure needs the row's name
        // to be told apart. A failed ASSERT ends the whole test, leaving the remaining rows unrun.
        SCOPED_TRACE(plan.what);
        const ToolRun created = Tool("document new " + plan.newDocument + " --output plan.lw");
        ASSERT_EQ(created.Status, 0) << created.Err;
        const ToolRun md = Tool("report plan.lw --output report.md");
        ASSERT_EQ(md.Status, 0) << md.Err;
        EXPECT_EQ(md.Out, "");
        const ToolRun html = Tool("report plan.lw --format html --output report.html");
        ASSERT_EQ(html.Status, 0) << html.Err;
        const std::string mdText = ReadAll(Work() / "report.md");
        const std::string htmlText = ReadAll(Work() / "report.html");
        // The date may have turned between the two runs; everything else is the same.
        auto undated = [](std::vector<std::string> texts) {
            const std::regex date("\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d UTC");
            for (std::string& t : texts) {
                t = std::regex_replace(t, date, "DATE");
            }
            return texts;
        };
        EXPECT_EQ(undated(MarkdownTexts(mdText)), undated(HtmlTexts(htmlText)));
        // The digest comes from a separate program, started through env, so the report's value
        // isn't checked against its own computation. The first 64 characters of the output are the
        // 256 bits in hex; the file name follows them.
        const ToolRun sum = Tool("sha256sum plan.lw", "env");
        ASSERT_EQ(sum.Status, 0);
        EXPECT_NE(mdText.find("| SHA-256 of the document file | " + sum.Out.substr(0, 64) + " |"),
                  std::string::npos);
        EXPECT_EQ(mdText.rfind("# plan.lw\n", 0), 0u);
        EXPECT_NE(mdText.find("passed, 0 failed."), std::string::npos);
        for (const std::string& text : plan.shown) {
            EXPECT_NE(mdText.find(text), std::string::npos) << text << "\n" << mdText;
        }
#ifdef LOTWISE_CLI_RENDER
        for (const char* size : {"a4", "letter"}) {
            // The single quotes keep the title with its space as one argument.
            const ToolRun pdf = Tool(std::string("report plan.lw --output report.pdf --title 'Lot "
                                                 "release' --page-size ") +
                                     size);
            ASSERT_EQ(pdf.Status, 0) << pdf.Err;
            EXPECT_EQ(pdf.Err, "");
            const std::string bytes = ReadAll(Work() / "report.pdf");
            EXPECT_EQ(bytes.rfind("%PDF", 0), 0u);
            EXPECT_GE(PdfPages(bytes), 3);
            // The key alone doesn't prove the text, hence the search after it. That string needs
            // its explicit length of 10, five characters of two bytes each, since a plain literal
            // would end at its first zero byte.
            EXPECT_NE(bytes.find("/Title"), std::string::npos);
            // Qt writes the title in UTF-16.
            EXPECT_NE(bytes.find(std::string("\0L\0o\0t\0 \0r", 10)), std::string::npos);
        }
#endif
    }
}

TEST_F(CliProcess, ReportOfADocumentWithObjectivesAndOverlays) {
    const std::string fixture =
        std::string(LOTWISE_TEST_DATA) + "/document/single_plan_objectives_overlays.bin";
    // Without --output the report goes to standard output, in Markdown, so the table cells can be
    // searched for directly in run.Out.
    const ToolRun run = Tool("report '" + fixture + "' --qualities 0.5,1,2.5");
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_NE(run.Out.find("| alpha = 1 - Pa(AQL) |"), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("other plan"), std::string::npos);
    EXPECT_NE(run.Out.find("| 0.5 |"), std::string::npos);
    EXPECT_NE(run.Out.find("| 2.5 |"), std::string::npos);
}

// A document made from the standard tables records its cell, which the report names as
// recorded; the same plan entered by hand is only recognised from its numbers.
TEST_F(CliProcess, ReportOfAStandardDocumentNamesItsRecordedCell) {
    // Shared by both halves of the test: the recorded origin and the recognised one must name the
    // same cell in the same words.
    const std::string cell =
        "code letter J (lot size 1000, inspection level II), AQL 1.0, normal inspection, double "
        "plan";
    ASSERT_EQ(Tool("document new standard --lot-size 1000 --level II --aql 1.0 --type double "
                   "--output standard.lw")
                  .Status,
              0);
    const ToolRun recorded = Tool("report standard.lw");
    ASSERT_EQ(recorded.Status, 0) << recorded.Err;
    EXPECT_NE(recorded.Out.find("## Origin of the plan\n\nInstalled from the standard sampling "
                                "tables (MIL-STD-105E; ANSI/ASQ Z1.4 and ISO 2859-1 carry the "
                                "same plans): " +
                                cell +
                                ". The document recorded this origin when the plan was "
                                "installed.\n"),
              std::string::npos)
        << recorded.Out;
    const ToolRun shown = Tool("document show standard.lw --format json");
    ASSERT_EQ(shown.Status, 0) << shown.Err;
    EXPECT_NE(shown.Out.find("\"origin\": \"Installed from the standard sampling tables"),
              std::string::npos)
        << shown.Out;
    // These numbers must equal the table's double plan for the cell above, 50 and 50 items with
    // rejection numbers 3 and 4, and the lot size must stay 1000; otherwise there is nothing to
    // recognise.
    ASSERT_EQ(Tool("document new double --n1 50 --ac1 0 --re1 3 --n2 50 --re2 4 --lot-size 1000 "
                   "--output typed.lw")
                  .Status,
              0);
    const ToolRun recognised = Tool("report typed.lw");
    ASSERT_EQ(recognised.Status, 0) << recognised.Err;
    EXPECT_NE(recognised.Out.find("give this plan for " + cell), std::string::npos)
        << recognised.Out;
    EXPECT_NE(recognised.Out.find("The document records no origin: this is recognised from the "
                                  "plan's numbers."),
              std::string::npos);
    // The two origins exclude each other: a typed plan must not claim a recorded one, neither in
    // the report nor as a key in the JSON.
    EXPECT_EQ(recognised.Out.find("The document recorded this origin"), std::string::npos);
    EXPECT_EQ(Tool("document show typed.lw --format json").Out.find("\"origin\""),
              std::string::npos);
}

TEST_F(CliProcess, ReportRefusals) {
    // A valid document is needed first, so that the rows naming plan.lw are refused for their
    // option and not for the file.
    ASSERT_EQ(Tool("document new single --sample-size 80 --rejection 3 --output plan.lw").Status,
              0);
    // The message is the whole of standard error, with the program's name and the final newline,
    // because it is compared for equality and not searched for.
    struct Row {
        std::string args;
        std::string message;
    };
    const Row rows[] = {
        {"report plan.lw --format pdf",
         "lotwise-cli: --output: a PDF report needs the file to write\n"},
        {"report plan.lw --format rtf", "lotwise-cli: --format: should be markdown, html or pdf\n"},
        {"report plan.lw --page-size a3", "lotwise-cli: --page-size: should be a4 or letter\n"},
        {"report plan.lw --qualities 1,x", "lotwise-cli: --qualities: 'x' is not a number\n"},
        {"report plan.lw --qualities 100",
         "lotwise-cli: --qualities: should be between 0 and 99.999 (percent)\n"},
        {"report missing.lw",
         "lotwise-cli: missing.lw: Cannot open missing.lw: No such file or directory.\n"},
    };
    for (const Row& r : rows) {
        const ToolRun run = Tool(r.args);
        EXPECT_EQ(run.Status, 2) << r.args;
        EXPECT_EQ(run.Out, "") << r.args;
        if (!r.message.empty()) {
            EXPECT_EQ(run.Err, r.message) << r.args;
        }
    }
    // A refused or failed report leaves no file behind.
    EXPECT_EQ(Tool("report missing.lw --output report.pdf").Status, 2);
    EXPECT_FALSE(std::filesystem::exists(Work() / "report.pdf"));
}

}  // namespace
