// The plan report of every plan kind (classical and groups/pools), a standard plan, a searched
// plan with its objectives, a single lot: the sections and numbers it shows are those of the
// characteristic points and the engine, the objectives are judged in words, and the Markdown and
// HTML forms carry the same text.
#include "report/plan_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>

#include "document/plan_characteristics.h"
#include "document/plot9_doc.h"
#include "engine/number_text.h"
#include "search/exact_single_plan.h"
#include "search/plan_risks.h"
#include "standards/standard_plans.h"

namespace {

using doc::CPlot9Doc;
using doc::PlanKind;

// Fixed dates, file name, digest and counts let the tests match whole lines of report text. Title
// and Origin stay unset, so a test that needs them sets them on its own copy, and otherwise the
// report heads itself with the file name and looks for the plan's origin itself.
report::ReportRequest Request() {
    report::ReportRequest r;
    r.Date = "2027-01-03 15:00 UTC";
    r.FileName = "plan.lw";
    r.FileSha256 = std::string(64, 'a');
    r.SelfCheck.Passed = 159;
    r.SelfCheckDate = "2027-01-03 15:00 UTC";
    return r;
}

std::string Markdown(const CPlot9Doc& d, const report::ReportRequest& r = Request()) {
    const auto blocks = report::BuildPlanReport(d, r);
    // EXPECT and not ASSERT: the fatal form returns without a value, which does not compile in a
    // function that returns a string. A missing report is recorded as a failure here and the empty
    // text returned below keeps the optional from being dereferenced. Checks that a text is absent
    // would pass on that empty string, so this line is what makes them fail the test.
    EXPECT_TRUE(blocks.has_value());
    return blocks ? report::WriteMarkdown(*blocks) : "";
}

// Plain substring search, exact in case and spacing. An empty part is found in any text, so
// callers must not pass one and expect it to prove something.
bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// One row of the plan kind test; `shown` comes on top of the sections that are checked for all the
// kinds alike.
struct KindCase {
    const char* what;
    PlanKind base;
    bool groups;
    std::vector<std::string> shown;  // texts the report must hold
};

// The plan keeps the numbers a new document starts with, so the sample sizes and acceptance
// numbers expected by the callers rest on those defaults and change with them.
CPlot9Doc Installed(PlanKind base, bool groups) {
    CPlot9Doc d;
    d.InstallPlan(base, groups, false);
    return d;
}

TEST(PlanReport, EveryPlanKindHasItsSectionsAndPlan) {
    // The plan rows read stage, sample size, cumulative size, acceptance and rejection number. In
    // the double plan the second sample of 200 after a first of 100 gives 300 in the third column;
    // the third stage of the multiple plan likewise shows 100 and then 300.
    const KindCase cases[] = {
        {"single",
         PlanKind::Single,
         false,
         {"Classical Single plan : single plan, classical inspection",
          "| 1 | 100 | 100 | 4 | 5 |"}},
        {"double",
         PlanKind::Double,
         false,
         {"Classical Double plan: double plan", "| 1 | 100 | 100 | 2 | 4 |",
          "| 2 | 200 | 300 | 4 | 5 |", "No truncating"}},
        {"multiple",
         PlanKind::Multiple,
         false,
         {"Classical Multiple plan: multiple plan", "| 3 | 100 | 300 | 10 | 12 |"}},
        {"progressive",
         PlanKind::Progressive,
         false,
         {"Classical Progressive plan  : progressive plan",
          "| -1.000000 | 1.000000 | 0.500000 | 100000 | 100000 |", "Progressive plan: items are"}},
        {"groups single",
         PlanKind::Single,
         true,
         {"Groups/pools Single plan : single plan, inspection by groups (pools)",
          "| Group size | 50 |", "Size (groups)",
          "Groups/pools: items are tested in groups of g = 50", "ASN (groups)"}},
        {"groups double", PlanKind::Double, true, {"Groups/pools Double plan:"}},
        {"groups multiple", PlanKind::Multiple, true, {"Groups/pools Multiple plan:"}},
        {"groups progressive",
         PlanKind::Progressive,
         true,
         {"Groups/pools Progressive plan  :", "| False negative rate | 0 % |"}},
    };
    for (const KindCase& c : cases) {
        // The checks below fail on the same source lines for each kind, so the trace is what tells
        // which plan a failure belongs to.
        SCOPED_TRACE(c.what);
        const std::string md = Markdown(Installed(c.base, c.groups));
        // Headings are matched with their line end, so "## Plan" cannot be satisfied by a longer
        // heading that begins the same way. The digest is matched by its first four digits.
        for (const char* section :
             {"# plan.lw\n", "## Plan\n", "## Origin of the plan\n", "## Objectives\n",
              "## Characteristic points\n", "## Chart\n", "## OC table\n",
              "## How these numbers are computed\n", "## Self-check\n",
              "| Lotwise version | 0.1.0 |", "| SHA-256 of the document file | aaaa",
              "| Date | 2027-01-03 15:00 UTC |", "Many lots (binomial model)",
              "Self-check of 2027-01-03 15:00 UTC: 159 passed, 0 failed.",
              "No objectives are recorded in the document"}) {
            EXPECT_TRUE(Has(md, section)) << section << "\n" << md;
        }
        for (const std::string& text : c.shown) {
            EXPECT_TRUE(Has(md, text)) << text << "\n" << md;
        }
    }
}

TEST(PlanReport, NoPlanNoReport) {
    // A document without an installed plan yields an empty optional, not an empty report, so
    // callers have to test the result before they write it out.
    EXPECT_FALSE(report::BuildPlanReport(CPlot9Doc{}, Request()).has_value());
}

// The searched plan of the README: n = 132, c = 3 for AQL 1 %, LQL 5 %, alpha 5 %, beta 10 %
// (exact risks 4.42525 % and 9.92283 %), and a plan that misses beta.
TEST(PlanReport, ObjectivesAreJudgedWithTheExactRisksInWords) {
    CPlot9Doc d;
    d.SinglePlan.SampleSize = 132;
    // The document stores the rejection number, one above the acceptance number: c = 3 is entered
    // as 4.
    d.SinglePlan.RejectionNumber = 4;
    d.Objectives = doc::QualityCriteria{1.0, 5.0, 5.0, 10.0, 0.0};
    d.InstallPlan(PlanKind::Single, false, false);
    report::ReportRequest r = Request();
    // An origin given in the request has to appear in the report word for word, which is checked
    // below.
    r.Origin = "Proposed by the single plan search of the quality department.";
    const std::string md = Markdown(d, r);
    EXPECT_TRUE(Has(md, "| alpha = 1 - Pa(AQL) | at most 5 % | 4.42525 % | met |")) << md;
    EXPECT_TRUE(Has(md, "| beta = Pa(LQL) | at most 10 % | 9.92283 % | met |")) << md;
    EXPECT_TRUE(Has(md,
                    "The producer's risk alpha = 4.42525 % is at most 5 %: met. The "
                    "consumer's risk beta = 9.92283 % is at most 10 %: met. The plan meets "
                    "both objectives."))
        << md;
    EXPECT_TRUE(Has(md, r.Origin));
    // The OC table holds the AQL and the LQL, marked.
    // Not rectifying: no AOQ and ATI columns.
    EXPECT_TRUE(Has(md, "| p % | Pa | ASN | Level |\n")) << md;
    // The table has to agree with the risks above: 1 - 0.955747 = 0.044253 is the alpha of 4.42525
    // %, and Pa 0.0992283 at the LQL is the beta of 9.92283 %. The ASN is 132 in both rows because
    // a single plan always takes its whole sample.
    EXPECT_TRUE(Has(md, "| 1 | 0.955747 | 132 | AQL |\n")) << md;
    EXPECT_TRUE(Has(md, "| 5 | 0.0992283 | 132 | LQL |\n")) << md;

    // The objectives stay in the document and only the plan changes, to n = 81, c = 2. Alpha still
    // holds: Pa(1 %) = 0.99^81 * (1 + 0.8182 + 0.3306), about 0.952, so alpha is about 4.8 %. Beta
    // alone fails, and that is enough for the negative verdict.
    d.SinglePlan.SampleSize = 81;
    d.SinglePlan.RejectionNumber = 3;
    d.InstallPlan(PlanKind::Single, false, false);
    const std::string missed = Markdown(d);
    EXPECT_TRUE(Has(missed, "beta = 22.3392 % is above 10 %: not met.")) << missed;
    EXPECT_TRUE(Has(missed, "The plan does not meet both objectives."));
}

TEST(PlanReport, CharacteristicPointsAreTheDocumentsOwn) {
    CPlot9Doc d;
    d.SinglePlan.SampleSize = 80;
    d.SinglePlan.RejectionNumber = 3;
    // Removing defects makes the plan rectifying, which brings in the AOQ and ATI columns that the
    // table of the previous test lacks.
    d.SinglePlan.DefectRemoval = doc::kRemoveDefects;
    d.Objectives = doc::QualityCriteria{1.0, 5.0, 5.0, 10.0, 0.0};
    d.InstallPlan(PlanKind::Single, false, false);
    // The row at 5 % can be followed by hand with a lot of 1000000: AOQ = 5 * 0.230621 * 999920 /
    // 1000000 = 1.15301, and ATI = 80 + (1 - 0.230621) * 999920, about 769398. A change to the
    // document's default lot size would therefore move these figures.
    const std::string md = Markdown(d);
    // The figures lotwise-cli characteristics prints for this plan (the README's example).
    for (const char* row :
         {"| p95 (Pa = 0.95) | 1.02978 % |", "| p50 (Pa = 0.50, indifference) | 3.32853 % |",
          "| p10 (Pa = 0.10) | 6.51597 % |", "| Pa at AQL | 0.953447 |",
          "| Mean quality control at AQL | 46629.5 items |", "| AOQL | 1.71098 % |",
          "| AOQL at lot quality | 2.80931 % |", "| p % | Pa | ASN | AOQ % | ATI | Level |",
          "| 5 | 0.230621 | 80 | 1.15301 | 769398 | LQL |"}) {
        EXPECT_TRUE(Has(md, row)) << row << "\n" << md;
    }
}

TEST(PlanReport, TableQualitiesDefaultToTheObjectivesAndTenOverTheRange) {
    CPlot9Doc d;
    d.InstallPlan(PlanKind::Single, false, false);
    d.Range.Minimum = 0.0;
    d.Range.Maximum = 9.0;
    // Without objectives or requested qualities the range is cut into nine equal steps with both
    // ends included: (9 - 0) / 9 = 1, hence ten values.
    EXPECT_EQ(report::TableQualities(d, {}), (std::vector<double>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    d.Objectives = doc::QualityCriteria{1.0, 2.5, 5.0, 10.0, 0.0};
    // The AQL and LQL are merged in order into the even values. The AQL of 1 falls on a value
    // already there and is not repeated, while 2.5 is new, so ten values become eleven.
    EXPECT_EQ(report::TableQualities(d, {}),
              (std::vector<double>{0, 1, 2, 2.5, 3, 4, 5, 6, 7, 8, 9}));
    // Requested qualities replace the defaults altogether, objectives included; they come back
    // sorted and with the repeated 3 dropped.
    EXPECT_EQ(report::TableQualities(d, {3.0, 0.5, 3.0}), (std::vector<double>{0.5, 3.0}));
}

// The standard double plan of code letter J at AQL 1.0 (normal inspection): 50 + 50, 0/3, 3/4.
void InstallStandardDoubleJ(CPlot9Doc& d, int lotKind, int lotSize) {
    // The parameter is an int so that callers can pass the engine's lot kind constants directly;
    // the document's field is a single byte.
    d.DoublePlan.LotKind = static_cast<std::uint8_t>(lotKind);
    d.DoublePlan.LotSize = lotSize;
    d.DoublePlan.SampleSize1 = 50;
    d.DoublePlan.AcceptanceNumber1 = 0;
    // With 0 to accept and 3 to reject, a first sample with 1 or 2 defectives is undecided and
    // leads to the second sample.
    d.DoublePlan.RejectionNumber1 = 3;
    d.DoublePlan.SampleSize2 = 50;
    // Only the rejection number is set for the last stage. No count may remain undecided there, so
    // acceptance is one less, the 3 of 3/4.
    d.DoublePlan.RejectionNumber2 = 4;
    d.InstallPlan(PlanKind::Double, false, false);
}

TEST(PlanReport, SingleLotAndStandardPlanSayTheirModelAndOrigin) {
    CPlot9Doc d;
    // 500 is the whole population here: both samples come out of the one lot, which is why the
    // report has to name the hypergeometric model and state N.
    InstallStandardDoubleJ(d, engine::kSingleLot, 500);
    report::ReportRequest r = Request();
    r.Origin =
        "Standard plan: code letter J, inspection level II, AQL 1.0, normal inspection, "
        "double plan.";
    const std::string md = Markdown(d, r);
    EXPECT_TRUE(Has(md, "Single lot (hypergeometric model): the plan inspects one lot of N = 500"))
        << md;
    EXPECT_TRUE(Has(md, "| Lot kind | Single lot |"));
    EXPECT_TRUE(Has(md, "| Lot size | 500 |"));
    EXPECT_TRUE(Has(md, r.Origin));
    // The absence of the two figures has to be explained in words, so a reader does not take it
    // for an omission.
    EXPECT_TRUE(Has(md, "AOQ and ATI do not apply"));
}

TEST(PlanReport, FailedSelfCheckCasesAreListed) {
    report::ReportRequest r = Request();
    r.SelfCheck.Passed = 1;
    r.SelfCheck.Failed = 1;
    // Each case holds its name, plan kind, quantity, expected value and tolerance, then the
    // computed value and whether it passed. The failed one becomes a row of expected, computed and
    // tolerance: 0.5 against 0.6, a difference of 0.1 where 1e-12 is allowed.
    r.SelfCheck.Cases = {{{"case one", "step", "Pa", "0.5", "1e-12"}, "0.6", false},
                         {{"case two", "step", "Pa", "0.5", "1e-12"}, "0.5", true}};
    const std::string md = Markdown(Installed(PlanKind::Single, false), r);
    EXPECT_TRUE(Has(md, "1 passed, 1 failed. 2 reference cases")) << md;
    EXPECT_TRUE(Has(md, "| case one: Pa | 0.5 | 0.6 | 1e-12 |")) << md;
    // Passed cases enter the counts but are not listed by name.
    EXPECT_FALSE(Has(md, "case two"));
}

TEST(PlanReport, HtmlAndMarkdownCarryTheSameText) {
    CPlot9Doc d;
    d.Objectives = doc::QualityCriteria{1.0, 5.0, 5.0, 10.0, 0.0};
    d.InstallPlan(PlanKind::Multiple, true, false);
    report::ReportRequest r = Request();
    // The title holds all four characters that the HTML form has to escape, so a missing escape
    // shows up in the check of the title element.
    r.Title = "Incoming <inspection> & \"pools\"";
    // Both writers get the same blocks, so any difference in text between the two forms comes from
    // a writer and not from two separate computations.
    const auto blocks = report::BuildPlanReport(d, r);
    ASSERT_TRUE(blocks);
    const std::string md = report::WriteMarkdown(*blocks);
    const std::string html = report::WriteHtml(*blocks);
    EXPECT_TRUE(Has(html, "<title>Incoming &lt;inspection&gt; &amp; &quot;pools&quot;</title>"));
    for (const std::string& text : report::ReportTexts(*blocks)) {
        // An empty text would be found in any string and so prove nothing.
        if (text.empty()) {
            continue;
        }
        // Markdown has to carry the texts unescaped, exactly as the blocks hold them.
        EXPECT_TRUE(Has(md, text)) << text;
        std::string escaped;
        // Escaping goes character by character in one pass, so the ampersand of an escape just
        // added is not escaped again: "<" becomes "&lt;" and never "&amp;lt;".
        for (char c : text) {
            escaped += c == '&'   ? "&amp;"
                       : c == '<' ? "&lt;"
                       : c == '>' ? "&gt;"
                       : c == '"' ? "&quot;"
                                  : std::string(1, c);
        }
        EXPECT_TRUE(Has(html, escaped)) << text;
    }
}

}  // namespace

namespace {

// The reader returns nothing on success and the reason on refusal. It keeps the values in the
// order typed, "1, 2.5 ,0" staying 1, 2.5, 0. A wholly empty text is a valid empty list, but an
// empty piece between commas is refused; 99.999 is still accepted and 100 is not, and "nan" is
// turned away by the range.
TEST(PlanReport, QualitiesTextIsReadOrRefusedWithItsReason) {
    struct Row {
        std::string text;
        std::vector<double> read;
        std::optional<std::string> refused;
    };
    const Row rows[] = {
        {"", {}, std::nullopt},
        {"1, 2.5 ,0", {1.0, 2.5, 0.0}, std::nullopt},
        {"99.999", {99.999}, std::nullopt},
        {"1,x", {}, "'x' is not a number"},
        {"1,,2", {}, "'' is not a number"},
        {"100", {}, "should be between 0 and 99.999 (percent)"},
        {"-0.5", {}, "should be between 0 and 99.999 (percent)"},
        {"nan", {}, "should be between 0 and 99.999 (percent)"},
    };
    for (const Row& r : rows) {
        // The list starts with a leftover value, so the comparison below proves that old content
        // is cleared both when the text is read and when it is refused.
        std::vector<double> read = {7.0};
        EXPECT_EQ(report::ReadQualitiesText(r.text, read), r.refused) << r.text;
        EXPECT_EQ(read, r.read) << r.text;
    }
    std::string many;
    // Runs from 0 to 100 inclusive, giving 101 entries, one over the limit. The remainder keeps
    // each value between 0 and 49, so the range check cannot be what refuses the text. Repeats
    // count towards the limit: only 50 of the entries are distinct.
    for (int i = 0; i <= 100; ++i) {
        if (i > 0) {
            many += ',';
        }
        many += std::to_string(i % 50);
    }
    std::vector<double> read;
    EXPECT_EQ(report::ReadQualitiesText(many, read), "at most 100 lot qualities");
}

}  // namespace

namespace {

// Returns a setter to be run later on a fresh document. It captures by value because the arguments
// are gone by the time it is called. `re` is the rejection number, so (132, 4) stands for the plan
// 132/3.
std::function<void(CPlot9Doc&)> SingleWithObjectives(int n, int re, doc::QualityCriteria o) {
    return [=](CPlot9Doc& d) {
        d.SinglePlan.SampleSize = n;
        d.SinglePlan.RejectionNumber = re;
        d.Objectives = o;
        d.InstallPlan(PlanKind::Single, false, false);
    };
}

// The origin is found by running the lookups and searches again: the README's single plan
// search (AQL 1 %, LQL 5 %, alpha 5 %, beta 10 %: exact optimum 132/3, method rows 81/2, 82/2,
// 135/3, 136/3), the standard double plan of code letter J (lot size 1000, level II, AQL 1.0),
// and plans neither gives.
TEST(PlanReport, OriginIsRecognisedFromTheTablesAndTheSearches) {
    struct Case {
        const char* what;
        std::function<void(CPlot9Doc&)> set;
        std::string origin;
    };
    const doc::QualityCriteria objectives{1.0, 5.0, 5.0, 10.0, 0.0};
    const Case cases[] = {
        {"exact optimum", SingleWithObjectives(132, 4, objectives),
         "This is the exact optimal single plan for the document's objectives (AQL 1 %, LQL 5 %, "
         "alpha 5 %, beta 10 %): the smallest sample size, then the smallest acceptance number, "
         "whose exact risks meet both."},
        {"method row", SingleWithObjectives(82, 3, objectives),
         "This plan is row 2 of the single plan search's method for the document's objectives "
         "(AQL 1 %, LQL 5 %, alpha 5 %, beta 10 %)."},
        {"standard double",
         [](CPlot9Doc& d) { InstallStandardDoubleJ(d, engine::kManyLots, 1000); },
         "The standard sampling tables (MIL-STD-105E; ANSI/ASQ Z1.4 and ISO 2859-1 carry the same "
         "plans) give this plan for code letter J (lot size 1000, inspection level II), AQL 1.0, "
         "normal inspection, double plan"},
        {"neither", [](CPlot9Doc& d) { d.InstallPlan(PlanKind::Progressive, false, false); },
         "Not known: the document records no origin, and neither the standard sampling tables for "
         "this lot size nor the exact optimal plans and the single plan search for the document's "
         "objectives give this plan."},
    };
    for (const Case& c : cases) {
        // A new document for each case, so neither objectives nor plan numbers carry over from the
        // case before.
        CPlot9Doc d;
        c.set(d);
        report::ReportRequest r = Request();
        const std::string md = Markdown(d, r);
        // Joining the heading to the expected text pins the origin to the start of its section;
        // the same words elsewhere in the report would not do.
        EXPECT_TRUE(Has(md, "## Origin of the plan\n\n" + c.origin)) << c.what << "\n" << md;
        const bool recognised = std::string(c.what) != "neither";
        // Compared as two booleans so that both directions are tested: the remark on recognition
        // must stand beside a recognised origin and must be missing when nothing was found.
        EXPECT_EQ(Has(md, report::kRecognisedOrigin), recognised) << c.what;
    }
}

// The origin the document recorded comes first, also for plans no recognition finds (a multiple
// plan, a method's plan of the double search), and says it was recorded; once the plan is edited
// by hand the report falls back on recognition.
TEST(PlanReport, TheRecordedOriginComesFirstAndSaysSo) {
    const doc::QualityCriteria objectives{1.0, 5.0, 5.0, 10.0, 2.0};
    // Builds a setter that records a search as the origin without running it. The plan keeps the
    // document's default numbers, so the wording expected below can come only from the record. Row
    // 0 means the exact optimum and a higher row a plan of the method: row 3 of the double search
    // is named by its number, while the truncation search speaks simply of the plan found.
    const auto searched = [objectives](PlanKind kind, doc::PlanSearch search, int row) {
        return [=](CPlot9Doc& d) {
            d.Objectives = objectives;
            d.Origin = doc::OriginOfRecord(d, kind, doc::SearchOriginOf(objectives, search, row));
            d.InstallPlan(doc::BaseKind(kind), doc::IsGroupKind(kind), false);
        };
    };
    struct Case {
        const char* what;
        std::function<void(CPlot9Doc&)> set;
        std::string origin;
    };
    const Case cases[] = {
        {"standard cell",
         [](CPlot9Doc& d) {
             // Only the lot size and plan type are set; inspection level II, AQL 1.0 and normal
             // inspection in the expected text are the defaults of the query.
             standards::StandardQuery q;
             q.LotSize = 1000;
             q.Type = standards::PlanType::Double;
             InstallStandardDoubleJ(d, engine::kManyLots, 1000);
             d.Origin = doc::OriginOfRecord(
                 d, PlanKind::Double, doc::StandardCellOf(1000, standards::LookUpStandardPlan(q)));
         },
         "Installed from the standard sampling tables (MIL-STD-105E; ANSI/ASQ Z1.4 and ISO 2859-1 "
         "carry the same plans): code letter J (lot size 1000, inspection level II), AQL 1.0, "
         "normal inspection, double plan."},
        {"followed cell",
         [](CPlot9Doc& d) {
             standards::StandardQuery q;
             q.LotSize = 2000;
             q.AqlPercent = 0.15;
             // The query asks for a multiple plan, but its cell refers to the single plan. The
             // document therefore installs the single plan 80 with 0/1 and records it as that
             // kind, and the report has to name both the type asked for and the one installed.
             q.Type = standards::PlanType::Multiple;
             d.SinglePlan.LotSize = 2000;
             d.SinglePlan.SampleSize = 80;
             d.SinglePlan.RejectionNumber = 1;
             d.InstallPlan(PlanKind::Single, false, false);
             d.Origin = doc::OriginOfRecord(
                 d, PlanKind::Single, doc::StandardCellOf(2000, standards::LookUpStandardPlan(q)));
         },
         "Installed from the standard sampling tables (MIL-STD-105E; ANSI/ASQ Z1.4 and ISO 2859-1 "
         "carry the same plans): code letter K (lot size 2000, inspection level II), AQL 0.15, "
         "normal inspection, multiple plan (the cell sends to the tables' single plan, "
         "installed)."},
        {"exact multiple", searched(PlanKind::Multiple, doc::PlanSearch::MultiplePlan, 0),
         "Proposed by the multiple plan search for the objectives AQL 1 %, LQL 5 %, alpha 5 %, "
         "beta 10 %: its exact optimum."},
        {"double method row", searched(PlanKind::Double, doc::PlanSearch::DoublePlans, 3),
         "Proposed by the double plan search for the objectives AQL 1 %, LQL 5 %, alpha 5 %, "
         "beta 10 %: row 3 of the plans its method found."},
        {"groups truncation",
         searched(PlanKind::GroupProgressive, doc::PlanSearch::OptimalTruncation, 1),
         "Proposed by the optimal truncation search of groups/pools plans for the objectives AQL "
         "1 %, LQL 5 %, alpha 5 %, beta 10 %: the plan its method found."},
    };
    for (const Case& c : cases) {
        CPlot9Doc d;
        c.set(d);
        const std::string md = Markdown(d);
        EXPECT_TRUE(Has(md, "## Origin of the plan\n\n" + c.origin + " " + report::kRecordedOrigin))
            << c.what << "\n"
            << md;
    }
    CPlot9Doc edited;
    // The setter is called at once; it leaves a recorded origin naming row 2 of the single plan
    // search.
    searched(PlanKind::Single, doc::PlanSearch::SinglePlans, 2)(edited);
    // The fields are edited without installing the plan again. The record no longer fits the
    // numbers and has to be dropped, while the objectives remain, so recognition finds 132/3 to be
    // their exact optimum.
    edited.SinglePlan.SampleSize = 132;
    edited.SinglePlan.RejectionNumber = 4;
    const std::string md = Markdown(edited);
    EXPECT_FALSE(Has(md, report::kRecordedOrigin)) << md;
    EXPECT_TRUE(Has(md, "This is the exact optimal single plan")) << md;
    EXPECT_TRUE(Has(md, report::kRecognisedOrigin)) << md;
}

}  // namespace

namespace {

// A groups/pools plan counts groups, and its quality after control is a share of positive
// groups: the report says so wherever it shows them.
TEST(PlanReport, GroupsPlanSaysItsUnits) {
    CPlot9Doc d;
    d.SinglePlan.DefectRemoval = doc::kRemoveDefects;
    d.InstallPlan(PlanKind::Single, true, false);
    const std::string md = Markdown(d);
    EXPECT_TRUE(
        Has(md, "| p % | Pa | ASN (groups) | AOQ % of groups positive | ATI (groups) | Level |"))
        << md;
    // The text spans two table rows: ending one row with the unit and starting the next with "AOQL
    // at lot quality" proves that the unit stands on the AOQL row just above it.
    EXPECT_TRUE(Has(md, " % of groups positive |\n| AOQL at lot quality | ")) << md;
}

}  // namespace

namespace {

TEST(PlanReport, NonconformitiesPlanStatesQualitiesPer100UnitsAndThePoissonLaw) {
    // 50 units accepting 2 nonconformities, defects removed in lots of 1000 units, for AQL 2.5
    // and LQL 10 nonconformities per 100 units.
    CPlot9Doc d;
    d.CountKind = engine::CountKind::Nonconformities;
    d.SinglePlan.SampleSize = 50;
    d.SinglePlan.RejectionNumber = 3;
    // A lot of 1000 with 50 units inspected leaves 950, the factor in AOQ and ATI. At the AQL, AOQ
    // = 2.5 * 0.868468 * 950 / 1000 = 2.06261 and ATI = 50 + (1 - 0.868468) * 950, about 174.956.
    d.SinglePlan.LotSize = 1000;
    d.SinglePlan.DefectRemoval = doc::kRemoveDefects;
    // With this count kind the first two figures are nonconformities per 100 units, not
    // percentages. An AQL of 2.5 is 0.025 per unit, a mean of 1.25 in 50 units, so Pa = exp(-1.25)
    // * (1 + 1.25 + 0.78125) = 0.868468. The two risks that follow remain percentages.
    d.Objectives = doc::QualityCriteria{2.5, 10.0, 5.0, 10.0, 0.0};
    d.InstallPlan(PlanKind::Single, false, false);
    const auto blocks = report::BuildPlanReport(d, Request());
    ASSERT_TRUE(blocks);
    const std::string md = report::WriteMarkdown(*blocks);
    // Pa = P(Poisson(50 lambda) <= 2), AOQ = lambda Pa 950 / 1000, checked in 40-digit mpmath:
    // Pa 0.86846767 at 2.5 and 0.12465202 at 10, p95 1.6353829 and p10 10.644641, the AOQL
    // 2.605093 at 4.5390617 per 100 units.
    for (const char* text :
         {"| AQL | 2.5 per 100 units |  |  |", "| LQL | 10 per 100 units |  |  |",
          "| beta = Pa(LQL) | at most 10 % | 12.4652 % | not met |",
          "| p95 (Pa = 0.95) | 1.63538 per 100 units |",
          "| p10 (Pa = 0.10) | 10.6446 per 100 units |", "| Pa at AQL | 0.868468 |",
          "| Mean controlled number at AQL | 50 units |", "| AOQL | 2.60509 per 100 units |",
          "| AOQL at lot quality | 4.53906 per 100 units |",
          "| Nonconformities per 100 units | Pa | ASN | AOQ per 100 units | ATI | Level |\n",
          "| 2.5 | 0.868468 | 50 | 2.06261 | 174.956 | AQL |\n",
          "| 10 | 0.124652 | 50 | 1.18419 | 881.581 | LQL |\n",
          "Nonconformities (Poisson model): each unit inspected carries a number of "
          "nonconformities that follows the Poisson law of mean lambda",
          "AOQ is the mean number of nonconformities per unit left after control",
          "the AOQL is the highest AOQ over 0 to 1000 per 100 units."}) {
        EXPECT_TRUE(Has(md, text)) << text << "\n" << md;
    }
    // The wording and column heading used for counted items must not slip into a report on
    // nonconformities.
    EXPECT_FALSE(Has(md, "binomial")) << md;
    EXPECT_FALSE(Has(md, "| p % |")) << md;
    // The HTML form carries the same texts.
    const std::string html = report::WriteHtml(*blocks);
    // These texts are written without the bars of the table rows above, which belong to Markdown
    // only.
    for (const char* text :
         {"2.5 per 100 units", "1.63538 per 100 units", "Nonconformities per 100 units",
          "AOQ per 100 units", "Nonconformities (Poisson model)"}) {
        EXPECT_TRUE(Has(html, text)) << text;
    }
}

}  // namespace

namespace {

TEST(PlanReport, NonconformitiesOriginIsThePoissonOptimumInItsUnit) {
    // The exact optimum of the Poisson law for these objectives is recognised as such, its
    // objectives stated per 100 units; the same numbers counting items are not that optimum.
    search::RiskObjectives o = search::RiskObjectivesFromPercent(2.5, 10, 5, 10);
    // The count kind has to be set before the search, because it decides which law the risks are
    // computed with.
    o.Count = engine::CountKind::Nonconformities;
    const search::ExactSinglePlan exact = search::FindExactSinglePlan(o);
    // Stops the test if the search finds no plan, since the sizes read from the result below would
    // then mean nothing.
    ASSERT_EQ(exact.Outcome, search::ExactOutcome::Found);
    CPlot9Doc d;
    d.CountKind = engine::CountKind::Nonconformities;
    d.SinglePlan.SampleSize = exact.SampleSize;
    d.SinglePlan.RejectionNumber = exact.AcceptanceNumber + 1;
    d.Objectives = doc::QualityCriteria{2.5, 10.0, 5.0, 10.0, 0.0};
    d.InstallPlan(PlanKind::Single, false, false);
    const std::string optimum =
        "This is the exact optimal single plan for the document's objectives (AQL 2.5 per 100 "
        "units, LQL 10 per 100 units, alpha 5 %, beta 10 %)";
    EXPECT_TRUE(Has(Markdown(d), optimum)) << Markdown(d);
    // Sample size, rejection number and objectives stay as they are; only the law changes. This
    // shows that recognition computes the optimum for the document's own count kind and does not
    // merely match numbers.
    d.CountKind = engine::CountKind::Items;
    d.InstallPlan(PlanKind::Single, false, false);
    EXPECT_FALSE(Has(Markdown(d), "This is the exact optimal single plan")) << Markdown(d);
}

}  // namespace
