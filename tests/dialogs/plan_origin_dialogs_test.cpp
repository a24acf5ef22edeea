// The origin of the installed plan as the real dialogs record it: the standard plan dialog's
// cell, a search's plan chosen in the optimal plans list or filled by a plan dialog's search
// button and installed by OK, carried into the plan report; a plan edited by hand before or
// after its installing loses it.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>
#include <functional>

#include "dialogs/multiple_plan_dlg.h"
#include "dialogs/progressive_plan_dlg.h"
#include "dialogs/search_commands.h"
#include "dialogs/single_plan_dlg.h"
#include "dialogs/standard_plan_dlg.h"
#include "document/plot9_doc.h"
#include "report/plan_report.h"
#include "resources/plan_dialog_ids.h"
#include "resources/search_dialog_ids.h"
#include "resources/standard_plan_ids.h"
#include "search_modal_script.h"

namespace {

using dialogs_test::Click;
using dialogs_test::Criteria;
using dialogs_test::IsDialog;
using dialogs_test::ModalScript;
using dialogs_test::TextOf;
using dialogs_test::Type;

std::string OriginSection(const doc::CPlot9Doc& d) {
    const auto blocks = report::BuildPlanReport(d, report::ReportRequest{});
    EXPECT_TRUE(blocks.has_value());
    const std::string md = blocks ? report::WriteMarkdown(*blocks) : std::string();
    const std::size_t from = md.find("## Origin of the plan\n\n");
    if (from == std::string::npos) {
        return {};
    }
    const std::size_t start = from + std::string("## Origin of the plan\n\n").size();
    return md.substr(start, md.find('\n', start) - start);
}

// Opens the plan dialog of Dialog on d, types `before`, presses a search button (answering
// the quality criteria dialog it opens with AQL 1 %, LQL 5 %, alpha 5 %, beta 10 %), types
// `after`, then OK.
using Edits = std::function<void(QDialog&)>;
template <class Dialog>
void SearchThenOk(doc::CPlot9Doc& d, int button, bool asksObjectives, const Edits& before = {},
                  const Edits& after = {}) {
    Dialog dialog(d, false);
    dialog.show();
    if (before) {
        before(dialog);
    }
    ModalScript script;
    if (asksObjectives) {
        script.Then(IsDialog(res::kQualityCriteriaDialog), Criteria("1", "5", "5", "10"));
    }
    script.Start();
    Click(&dialog, button);
    EXPECT_TRUE(script.AllRun());
    if (after) {
        after(dialog);
    }
    Click(&dialog, res::kIdOk);
}

const doc::SearchOrigin* Searched(const doc::CPlot9Doc& d) {
    const doc::PlanOrigin* origin = doc::CurrentPlanOrigin(d);
    return origin == nullptr ? nullptr : std::get_if<doc::SearchOrigin>(&origin->Source);
}

const doc::QualityCriteria kObjectives{1.0, 5.0, 5.0, 10.0, 0.0};

TEST(PlanOriginDialogs, TheStandardPlanDialogRecordsItsCellAndAHandEditDropsIt) {
    doc::CPlot9Doc d;
    dialogs::CStandardPlanDlg standard(d);
    standard.show();
    Type(&standard, res::kIdcStandardLotSize, QStringLiteral("1000"));
    Click(&standard, res::kIdOk);
    ASSERT_EQ(d.PlanKind, doc::PlanKind::Single);
    const doc::PlanOrigin* origin = doc::CurrentPlanOrigin(d);
    ASSERT_NE(origin, nullptr);
    const auto& cell = std::get<doc::StandardCellOrigin>(origin->Source);
    EXPECT_EQ(cell.CodeLetter, 'J');
    EXPECT_EQ(cell.LotSize, 1000);
    EXPECT_EQ(OriginSection(d),
              "Installed from the standard sampling tables (MIL-STD-105E; ANSI/ASQ Z1.4 and ISO "
              "2859-1 carry the same plans): code letter J (lot size 1000, inspection level II), "
              "AQL 1.0, normal inspection, single plan. " +
                  std::string(report::kRecordedOrigin));

    // The plan dialog's OK with the numbers unchanged keeps it...
    {
        dialogs::CSinglePlanDlg plan(d, false);
        plan.show();
        Click(&plan, res::kIdOk);
    }
    EXPECT_NE(doc::CurrentPlanOrigin(d), nullptr);
    // ...with another sample size the plan is no longer the cell's: the report recognises
    // what it can from the numbers.
    dialogs::CSinglePlanDlg plan(d, false);
    plan.show();
    Type(&plan, res::kIdcSingleSampleSize, QStringLiteral("81"));
    Click(&plan, res::kIdOk);
    EXPECT_EQ(d.SinglePlan.SampleSize, 81);
    EXPECT_EQ(doc::CurrentPlanOrigin(d), nullptr);
    EXPECT_EQ(OriginSection(d), report::kUnknownOrigin);
}

// "Compare severities" and "Scheme performance" install the cell's plan as OK does: the
// tightened cell compared from, the normal plan of the scheme.
TEST(PlanOriginDialogs, TheStandardComparisonAndSchemeRecordTheirCell) {
    struct Case {
        int button;
        int severity;  // in the dialog's list: normal, tightened, reduced
        standards::Severity recorded;
    };
    for (const Case c :
         {Case{res::kIdcStandardCompareSeverities, 1, standards::Severity::Tightened},
          Case{res::kIdcStandardSchemePerformance, 0, standards::Severity::Normal}}) {
        doc::CPlot9Doc d;
        dialogs::CStandardPlanDlg standard(d);
        standard.show();
        Type(&standard, res::kIdcStandardLotSize, QStringLiteral("1000"));
        dialogs_test::Control<QComboBox>(&standard, res::kIdcStandardSeverity)
            ->setCurrentIndex(c.severity);
        Click(&standard, c.button);
        const doc::PlanOrigin* origin = doc::CurrentPlanOrigin(d);
        ASSERT_NE(origin, nullptr) << c.button;
        const auto& cell = std::get<doc::StandardCellOrigin>(origin->Source);
        EXPECT_EQ(cell.CodeLetter, 'J');
        EXPECT_EQ(cell.Inspection, c.recorded);
    }
}

TEST(PlanOriginDialogs, AListedSearchPlanCarriesItsRowIntoTheReport) {
    // AQL 1 %, LQL 5 %, alpha 5 %, beta 10 %: the exact optimum first, then the method's rows;
    // the second row of the list is the method's first.
    doc::CPlot9Doc d;
    ModalScript script;
    script.Then(IsDialog(res::kQualityCriteriaDialog), Criteria("1", "5", "5", "10"))
        .Then(IsDialog(res::kOptimalPlansDialog),
              [](QWidget* w) {
                  auto* list = dialogs_test::Control<QTreeWidget>(w, res::kIdcPlanList);
                  list->setFocus();
                  QTest::keyClick(list, Qt::Key_Down);
                  Click(w, 1);
              })
        .Then(IsDialog(res::kSinglePlanDialog), [](QWidget* w) { Click(w, res::kIdOk); });
    script.Start();
    dialogs::OnSinglePlanSearch(d, nullptr);
    ASSERT_TRUE(script.AllRun());
    ASSERT_EQ(d.PlanKind, doc::PlanKind::Single);
    const doc::SearchOrigin* s = Searched(d);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Search, doc::PlanSearch::SinglePlans);
    EXPECT_EQ(s->MethodRow, 1);
    EXPECT_EQ(s->Objectives, kObjectives);
    EXPECT_EQ(OriginSection(d),
              "Proposed by the single plan search for the objectives AQL 1 %, LQL 5 %, alpha 5 %, "
              "beta 10 %: row 1 of the plans its method found. " +
                  std::string(report::kRecordedOrigin));
}

TEST(PlanOriginDialogs, TheMultiplePlanSearchesRecordWhichPlanTheyFilled) {
    // Four steps: "Find optimal plan" fills the method's plan, "Exact optimum" the exact one.
    doc::CPlot9Doc d;
    SearchThenOk<dialogs::CMultiplePlanDlg>(d, res::kIdcFindOptimalPlan, true, [](QDialog& w) {
        Type(&w, res::kIdcStepCount, QStringLiteral("4"));
    });
    ASSERT_EQ(d.PlanKind, doc::PlanKind::Multiple);
    ASSERT_NE(Searched(d), nullptr);
    EXPECT_EQ(Searched(d)->Search, doc::PlanSearch::MultiplePlan);
    EXPECT_EQ(Searched(d)->MethodRow, doc::kMethodPlanRow);
    SearchThenOk<dialogs::CMultiplePlanDlg>(d, res::kIdcExactOptimum, true);
    ASSERT_NE(Searched(d), nullptr);
    EXPECT_EQ(Searched(d)->MethodRow, doc::kExactOptimumRow);
    EXPECT_EQ(OriginSection(d),
              "Proposed by the multiple plan search for the objectives AQL 1 %, LQL 5 %, alpha 5 "
              "%, beta 10 %: its exact optimum. " +
                  std::string(report::kRecordedOrigin));
}

TEST(PlanOriginDialogs, TheProgressiveSearchesRecordTheirTruncationUnlessItIsEdited) {
    doc::CPlot9Doc d;
    // "Optimal truncation" (NMAX 214), then NMAX typed by hand: the plan installed is not the
    // one proposed.
    SearchThenOk<dialogs::CProgressivePlanDlg>(
        d, res::kIdcOptimalTruncation, true, {}, [](QDialog& w) {
            EXPECT_EQ(TextOf(&w, res::kIdcNMax), QStringLiteral("214"));
            Type(&w, res::kIdcNMax, QStringLiteral("220"));
        });
    ASSERT_EQ(d.PlanKind, doc::PlanKind::Progressive);
    EXPECT_EQ(d.ProgressivePlan.NMax, 220);
    EXPECT_EQ(doc::CurrentPlanOrigin(d), nullptr);
    SearchThenOk<dialogs::CProgressivePlanDlg>(d, res::kIdcExactOptimum, true);
    EXPECT_EQ(d.ProgressivePlan.NMax, 206);
    ASSERT_NE(Searched(d), nullptr);
    EXPECT_EQ(Searched(d)->Search, doc::PlanSearch::OptimalTruncation);
    EXPECT_EQ(Searched(d)->MethodRow, doc::kExactOptimumRow);
    // "Normalised truncation" of the same lines, against the objectives last entered.
    SearchThenOk<dialogs::CProgressivePlanDlg>(d, res::kIdcNormalisedTruncation, false);
    ASSERT_NE(Searched(d), nullptr);
    EXPECT_EQ(Searched(d)->Search, doc::PlanSearch::NormalisedTruncation);
    EXPECT_EQ(Searched(d)->MethodRow, doc::kMethodPlanRow);
    EXPECT_EQ(OriginSection(d),
              "Proposed by the normalised truncation of the sequential test's lines for the "
              "objectives AQL 1 %, LQL 5 %, alpha 5 %, beta 10 %: the plan its method found. " +
                  std::string(report::kRecordedOrigin));
}

}  // namespace
