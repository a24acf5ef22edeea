// The count kind in the plan dialogs and the standard plan dialog: chosen beside the lot kind,
// fixed to items for groups/pools, the checks of nonconformities, and the standard cells above
// AQL 10 installed as plans of nonconformities.
#include <QCheckBox>
#include <QComboBox>

#include "dialogs/double_plan_dlg.h"
#include "dialogs/single_plan_dlg.h"
#include "dialogs/standard_plan_dlg.h"
#include "plan_dialog_testing.h"
#include "resources/plan_dialog_ids.h"
#include "resources/standard_plan_ids.h"

namespace {

using plantest::Choose;
using plantest::Control;
using plantest::Message;
using plantest::PressOk;
using plantest::Type;

TEST(NonconformitiesDialogs, TheSinglePlanDialogCountsWhatIsChosen) {
    doc::CPlot9Doc d;
    dialogs::CSinglePlanDlg dlg(d, false);
    plantest::Open(dlg);
    EXPECT_EQ(plantest::Items(dlg, res::kIdcCountKind),
              (QStringList{"non-conforming items", "nonconformities"}));
    EXPECT_EQ(plantest::Text(dlg, res::kIdcCountKind), "non-conforming items");
    // Two units accepting up to three nonconformities: refused for items, installed for
    // nonconformities.
    Type(dlg, res::kIdcSingleSampleSize, "2");
    Type(dlg, res::kIdcSingleRejection, "4");
    PressOk(dlg);
    EXPECT_EQ(Message(dlg), "rejection value should be between 1 and sample size");
    Control<QCheckBox>(dlg, res::kIdcAdvancedOptions)->setChecked(true);
    Choose(dlg, res::kIdcCountKind, 1);
    PressOk(dlg);
    EXPECT_FALSE(dlg.isVisible()) << Message(dlg).toStdString();
    EXPECT_EQ(d.CountKind, engine::CountKind::Nonconformities);
    EXPECT_EQ(d.PlanKind, doc::PlanKind::Single);
    EXPECT_EQ(d.SinglePlan.RejectionNumber, 4);
    // Reopened, the dialog shows the document's count kind.
    dialogs::CSinglePlanDlg again(d, false);
    EXPECT_EQ(plantest::Text(again, res::kIdcCountKind), "nonconformities");
}

TEST(NonconformitiesDialogs, GroupsPoolsCountItemsOnly) {
    doc::CPlot9Doc d;
    d.CountKind = engine::CountKind::Nonconformities;
    dialogs::CDoublePlanDlg dlg(d, true);
    plantest::Open(dlg);
    Control<QCheckBox>(dlg, res::kIdcAdvancedOptions)->setChecked(true);
    auto* count = Control<QComboBox>(dlg, res::kIdcCountKind);
    EXPECT_FALSE(count->isEnabled());
    EXPECT_EQ(count->currentText(), "non-conforming items");
    PressOk(dlg);
    EXPECT_FALSE(dlg.isVisible()) << Message(dlg).toStdString();
    EXPECT_EQ(d.CountKind, engine::CountKind::Items);
    EXPECT_EQ(d.PlanKind, doc::PlanKind::GroupDouble);
}

TEST(NonconformitiesDialogs, StandardCellsAbove10InstallAsNonconformities) {
    doc::CPlot9Doc d;
    dialogs::CStandardPlanDlg dlg(d);
    plantest::Open(dlg);
    auto* count = Control<QComboBox>(dlg, res::kIdcStandardCountKind);
    EXPECT_TRUE(count->isEnabled());
    Type(dlg, res::kIdcStandardLotSize, "1000");
    auto* aql = Control<QComboBox>(dlg, res::kIdcStandardAql);
    aql->setCurrentIndex(aql->findText("15"));
    EXPECT_FALSE(count->isEnabled());
    EXPECT_EQ(count->currentText(), "nonconformities");
    PressOk(dlg);
    EXPECT_FALSE(dlg.isVisible()) << Message(dlg).toStdString();
    EXPECT_EQ(d.CountKind, engine::CountKind::Nonconformities);
    EXPECT_EQ(d.SinglePlan.SampleSize, 80);  // J at 15: 80 units, accepting 21
    EXPECT_EQ(d.SinglePlan.RejectionNumber, 22);

    // Up to 10 the choice holds; items unless nonconformities are picked.
    doc::CPlot9Doc items;
    dialogs::CStandardPlanDlg ten(items);
    plantest::Open(ten);
    Type(ten, res::kIdcStandardLotSize, "1000");
    auto* tenAql = Control<QComboBox>(ten, res::kIdcStandardAql);
    tenAql->setCurrentIndex(tenAql->findText("10"));
    Choose(ten, res::kIdcStandardCountKind, 1);
    PressOk(ten);
    EXPECT_EQ(items.CountKind, engine::CountKind::Nonconformities);
}

}  // namespace
