// Scheme performance of the standard plan dialog, clicked through the real widgets: the cell's
// normal plan installed with its scheme and rules, the scheme's acceptance plotted over the three
// plans' OC curves, the same numbers as the scheme computed directly over the chart's range,
// the refusals on the message line, and the scheme's curves offered by the type of curve dialog.
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include "dialogs/curve_type_dlg.h"
#include "dialogs/standard_plan_dlg.h"
#include "dialogs/values_dlg.h"
#include "document/plan_overlay.h"
#include "document/scheme_curve.h"
#include "document/scheme_install.h"
#include "plan_dialog_testing.h"
#include "resources/curve_dialog_ids.h"
#include "resources/plan_dialog_ids.h"
#include "resources/standard_plan_ids.h"

namespace {

using plantest::Click;
using plantest::Control;
using plantest::Message;
using plantest::Text;
using plantest::Type;

// One click must choose the plans, compute the scheme and fill the document, so nearly every check
// reads the document after the dialog has closed. The rule widgets are left alone here.
TEST(StandardPlanScheme, SchemePerformanceInstallsTheNormalPlanWithItsScheme) {
    doc::CPlot9Doc d;
    dialogs::CStandardPlanDlg dlg(d);
    plantest::Open(dlg);
    EXPECT_EQ(Text(dlg, res::kIdcStandardSchemePerformance), "Scheme &performance");
    Type(dlg, res::kIdcStandardLotSize, "1000");
    // The severity shown does not matter: a scheme installs its normal plan.
    plantest::Choose(dlg, res::kIdcStandardSeverity, 1);
    Click(dlg, res::kIdcStandardSchemePerformance);
    EXPECT_EQ(dlg.result(), QDialog::Accepted) << Message(dlg).toStdString();
    ASSERT_EQ(d.PlanKind, doc::PlanKind::Single);
    EXPECT_EQ(d.SinglePlan.SampleSize, 80);
    // Rejection from 3 non-conforming items means acceptance up to 2, one more than the tightened
    // plan accepts on the same 80 items.
    EXPECT_EQ(d.SinglePlan.RejectionNumber, 3);
    ASSERT_TRUE(d.Scheme);
    EXPECT_EQ(d.Scheme->LotSize, 1000);
    // Equality with a default-built value holds because no rule widget was touched.
    EXPECT_EQ(d.Scheme->Settings, standards::SchemeSettings{});
    EXPECT_EQ(doc::ShownSchemeCurve(d), doc::SchemeCurve::Acceptance);
    // The normal, tightened and reduced plans' OC curves go with it.
    ASSERT_EQ(d.Overlays.size(), 3u);
    // The overlays come in the order normal, tightened, reduced. The size is asserted first
    // because these checks go by index.
    EXPECT_EQ(doc::PlanLegend(d.Overlays[1].Kind, d.Overlays[1].Record),
              "Classical Single plan : n=80 Ac=1");
    EXPECT_EQ(doc::PlanLegend(d.Overlays[2].Kind, d.Overlays[2].Record),
              "Classical Single plan : n=32 Ac=2");
    // Each named by its place in the tables, as a standard comparison names its plans.
    EXPECT_EQ(d.Overlays[0].Origin, "normal, code letter J, AQL 1.0");
    EXPECT_EQ(d.Overlays[1].Origin, "tightened, code letter J, AQL 1.0");
    EXPECT_EQ(d.Overlays[2].Origin, "reduced, code letter J, AQL 1.0");
    // An overlay without a curve slot would still pass the legend and origin checks above, so the
    // slot is checked apart.
    for (const doc::PlanOverlay& o : d.Overlays) {
        EXPECT_NE(doc::OverlaySlot(d, o), doc::kNoCurveSlot);
    }
    // The numbers lotwise-cli scheme gives over the same range.
    const std::optional<standards::SchemeCurves> direct =
        doc::ComputeSchemeOverRange(*d.Scheme, d.Range);
    // Both results may be absent, and both are dereferenced below.
    ASSERT_TRUE(direct && d.SchemeValues);
    ASSERT_EQ(direct->Points.size(), d.SchemeValues->Points.size());
    for (std::size_t r = 0; r < direct->Points.size(); ++r) {
        // YValues() can stand for the scheme's acceptance only while that is the curve shown, as
        // checked above. Equality is exact because both sides come from the same scheme and range.
        EXPECT_EQ(d.YValues()[r], direct->Points[r].Acceptance);
        EXPECT_EQ(d.SchemeValues->Points[r].LotsBeforeDiscontinuation,
                  direct->Points[r].LotsBeforeDiscontinuation);
    }
}

TEST(StandardPlanScheme, TheRulesBoxSetsTheSchemesRules) {
    doc::CPlot9Doc d;
    dialogs::CStandardPlanDlg dlg(d);
    plantest::Open(dlg);
    Type(dlg, res::kIdcStandardLotSize, "1000");
    auto* reduced = Control<QCheckBox>(dlg, res::kIdcSchemeReducedInspection);
    // The space key toggles the box, so it turns reduced inspection off only if the box starts
    // checked.
    EXPECT_TRUE(reduced->isChecked());
    reduced->setFocus();
    QTest::keyClick(reduced, Qt::Key_Space);
    plantest::Choose(dlg, res::kIdcSchemeDiscontinuation, 1);
    // The other rule's default comes with it; typed over all the same.
    EXPECT_EQ(Text(dlg, res::kIdcSchemeDiscontinuationLimit), "10");
    Type(dlg, res::kIdcSchemeDiscontinuationLimit, "10");
    Type(dlg, res::kIdcSchemeHorizonLots, "20");
    Click(dlg, res::kIdcStandardSchemePerformance);
    ASSERT_EQ(dlg.result(), QDialog::Accepted) << Message(dlg).toStdString();
    ASSERT_TRUE(d.Scheme);
    // The inner braces hold the switching rules: no reduced inspection, and discontinuation by the
    // AfterLots rule with limit 10. The outer 20 is the horizon in lots.
    const standards::SchemeSettings expected{{false, standards::DiscontinuationRule::AfterLots, 10},
                                             20};
    EXPECT_EQ(d.Scheme->Settings, expected);
    // The dialog opens again on the scheme the document keeps.
    dialogs::CStandardPlanDlg again(d);
    // The first dialog shares nothing with this one but the document, so the values below can only
    // have come back through the stored scheme.
    plantest::Open(again);
    EXPECT_FALSE(Control<QCheckBox>(again, res::kIdcSchemeReducedInspection)->isChecked());
    EXPECT_EQ(Text(again, res::kIdcSchemeDiscontinuationLimit), "10");
    EXPECT_EQ(Text(again, res::kIdcSchemeHorizonLots), "20");
}

TEST(StandardPlanScheme, RefusalsStayOpenWithTheirMessage) {
    struct Refused {
        const char* lotSize;
        const char* limit;
        const char* message;
    };
    // Each case has one cause. With limit 5 in range, the lot of 20 fails because the tightened
    // sample of 20 leaves no item uninspected; with the lot of 1000 accepted, the limits 0 and 21
    // fall just outside 1 to 20.
    const Refused cases[] = {
        {"20", "5",
         "tightened inspection: the sample size 20 reaches the lot size: every item of the lot "
         "is inspected, there is no sampling plan to install"},
        {"1000", "0", "K should be between 1 and 20"},
        {"1000", "21", "K should be between 1 and 20"},
    };
    // A new document and dialog for each case keep one refusal's message or state from reaching
    // the next.
    for (const Refused& c : cases) {
        doc::CPlot9Doc d;
        dialogs::CStandardPlanDlg dlg(d);
        plantest::Open(dlg);
        Type(dlg, res::kIdcStandardLotSize, c.lotSize);
        Type(dlg, res::kIdcSchemeDiscontinuationLimit, c.limit);
        Click(dlg, res::kIdcStandardSchemePerformance);
        EXPECT_TRUE(dlg.isVisible()) << c.message;
        EXPECT_EQ(Message(dlg).toStdString(), c.message);
        // A refusal must leave the document as it was built, with neither a scheme nor a plan: a
        // normal plan installed before the failure was found would show here.
        EXPECT_FALSE(d.Scheme);
        EXPECT_EQ(d.PlanKind, doc::PlanKind::None);
    }
}

TEST(StandardPlanScheme, TheTypeOfCurveDialogOffersTheSchemesCurves) {
    doc::CPlot9Doc plain;
    plain.InstallPlan(doc::PlanKind::Single, false, false);
    {
        dialogs::CCurveTypeDlg dlg(1, plain);
        // Buttons are found by their resource number as object name, and findChild gives null when
        // there is no such child.
        EXPECT_EQ(dlg.findChild<QRadioButton*>(QString::number(res::kSchemeCurveButtons[0])),
                  nullptr);
    }
    // Copying the plain document makes the attached scheme the only difference between the two
    // dialogs.
    doc::CPlot9Doc d = plain;
    doc::AttachScheme(d, doc::SchemeRecordOf({1000, "II", 1.0}, {}));
    dialogs::CCurveTypeDlg dlg(1, d);
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    // The texts stand in the order of kSchemeCurveButtons, as the loop pairs them by index.
    const char* texts[] = {"Scheme acceptance", "Share of lots under tightened inspection",
                           "Lots before discontinuation", "Discontinued within 50 lots"};
    for (int k = 0; k < doc::kSchemeCurveCount; ++k) {
        auto* button = dlg.findChild<QRadioButton*>(QString::number(res::kSchemeCurveButtons[k]));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text().toStdString(), texts[k]);
    }
    QTest::mouseClick(dlg.findChild<QRadioButton*>(QString::number(res::kSchemeCurveButtons[2])),
                      Qt::LeftButton);
    EXPECT_EQ(dlg.SchemeCurve(), doc::SchemeCurve::LotsBeforeDiscontinuation);
    // Picking an ordinary curve type must also drop the scheme curve chosen just before, so the
    // two sets of buttons act as one choice.
    QTest::mouseClick(dlg.findChild<QRadioButton*>(QString::number(res::kCurveTypeButtons[1])),
                      Qt::LeftButton);
    EXPECT_EQ(dlg.SchemeCurve(), doc::SchemeCurve::None);
}

}  // namespace

namespace {

TEST(StandardPlanScheme, TheValuesListShowsTheSchemesColumns) {
    doc::CPlot9Doc d;
    d.InstallPlan(doc::PlanKind::Single, false, false);
    // The scheme is attached without the plan dialog, so this test depends only on the document
    // and the list.
    doc::AttachScheme(d, doc::SchemeRecordOf({1000, "II", 1.0}, {}));
    dialogs::CValuesDlg dlg(d);
    auto* list = dlg.findChild<QTreeWidget*>(QString::number(res::kValuesList));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->columnCount(), 14);
    EXPECT_EQ(list->headerItem()->text(7).toStdString(), "Pa scheme");
    EXPECT_EQ(list->headerItem()->text(12).toStdString(), "stop in 50");
    // There is one row for each computed point. The count is asserted before row 0 is read, since
    // topLevelItem gives null for a row that does not exist.
    ASSERT_EQ(list->topLevelItemCount(), static_cast<int>(d.SchemeValues->Points.size()));
    // The first row is 0 % non-conforming: no lot is rejected, inspection is never discontinued,
    // and the infinite number of lots must print as a word.
    EXPECT_EQ(list->topLevelItem(0)->text(11).toStdString(), "inf");
}

}  // namespace
