// The Compare buttons of the standard plan dialog, clicked through the real widgets: the plan
// shown installed as OK installs it, the other plans of its cell as the chart's overlays in
// colours of their own, and the plans without one to draw named on the message line.
#include <QPushButton>
#include <QTest>
#include <algorithm>

#include "dialogs/standard_plan_dlg.h"
#include "document/plan_overlay.h"
#include "plan_dialog_testing.h"
#include "resources/plan_dialog_ids.h"
#include "resources/standard_plan_ids.h"

namespace {

using plantest::Click;
using plantest::Control;
using plantest::Message;
using plantest::Text;
using plantest::Type;

void ChooseText(const QWidget& dlg, int id, const char* text) {
    auto* list = Control<QComboBox>(dlg, id);
    const int index = list->findText(QString::fromUtf8(text));
    ASSERT_GE(index, 0) << text;
    plantest::Choose(dlg, id, index);
}

std::vector<std::string> Legends(const doc::CPlot9Doc& d) {
    std::vector<std::string> legends;
    for (const doc::PlanOverlay& o : d.Overlays) {
        legends.push_back(doc::PlanLegend(o.Kind, o.Record));
    }
    return legends;
}

// Every curve of the chart in a colour of its own, and every overlay computed.
void ExpectDistinctComputed(const doc::CPlot9Doc& d) {
    std::vector<std::uint32_t> colors = doc::ChartColors(d);
    std::sort(colors.begin(), colors.end());
    EXPECT_EQ(std::adjacent_find(colors.begin(), colors.end()), colors.end());
    for (const doc::PlanOverlay& o : d.Overlays) {
        EXPECT_FALSE(o.Slots.empty());
        EXPECT_NE(doc::OverlaySlot(d, o), doc::kNoCurveSlot);
    }
}

TEST(StandardPlanCompare, PlanTypesOverlayTheDoubleAndMultiplePlansOfTheCell) {
    doc::CPlot9Doc d;
    d.AllStepsShown = true;
    d.Overlays.push_back(doc::OverlayOf(d, 0x00000000));  // an earlier comparison is replaced
    dialogs::CStandardPlanDlg dlg(d);
    plantest::Open(dlg);
    EXPECT_EQ(Text(dlg, res::kIdcStandardComparePlanTypes), "Compare plan &types");
    EXPECT_EQ(Text(dlg, res::kIdcStandardCompareSeverities), "Compare &severities");
    Type(dlg, res::kIdcStandardLotSize, "1000");
    Click(dlg, res::kIdcStandardComparePlanTypes);
    EXPECT_EQ(dlg.result(), QDialog::Accepted) << Message(dlg).toStdString();
    EXPECT_FALSE(dlg.isVisible());
    // Code letter J, AQL 1.0, normal inspection.
    EXPECT_EQ(d.PlanKind, doc::PlanKind::Single);
    EXPECT_EQ(d.SinglePlan.SampleSize, 80);
    EXPECT_EQ(d.SinglePlan.RejectionNumber, 3);
    EXPECT_EQ(Legends(d),
              (std::vector<std::string>{"Classical Double plan: n=50,50 Ac=0,3 Re=3,4",
                                        "Classical Multiple plan: n=20,20,20,20,20,20,20 "
                                        "Ac=-1,0,0,1,2,3,4 Re=2,3,3,4,4,5,5"}));
    const auto& multiple = std::get<doc::MultiplePlanParams>(d.Overlays[1].Record);
    EXPECT_EQ(multiple.LotKind, engine::kManyLots);
    EXPECT_EQ(multiple.LotSize, 1000);
    // The overlaid plans are only drawn: the document's own records of their kinds stay.
    EXPECT_EQ(d.MultiplePlan.LotSize, doc::MultiplePlanParams{}.LotSize);
    EXPECT_FALSE(d.AllStepsShown);
    ExpectDistinctComputed(d);
}

TEST(StandardPlanCompare, SeveritiesOverlayTheSamePlanTypeUnderTheOtherTwo) {
    doc::CPlot9Doc d;
    dialogs::CStandardPlanDlg dlg(d);
    plantest::Open(dlg);
    Type(dlg, res::kIdcStandardLotSize, "1000");
    ChooseText(dlg, res::kIdcStandardSeverity, "Reduced");
    plantest::Choose(dlg, res::kIdcStandardPlanType, 1);
    Click(dlg, res::kIdcStandardCompareSeverities);
    EXPECT_EQ(dlg.result(), QDialog::Accepted) << Message(dlg).toStdString();
    // Reduced 20 + 20 accepting up to 3, against normal and tightened 50 + 50.
    EXPECT_EQ(d.PlanKind, doc::PlanKind::Double);
    EXPECT_EQ(d.DoublePlan.SampleSize1, 20);
    EXPECT_EQ(d.DoublePlan.RejectionNumber2, 4);
    EXPECT_EQ(Legends(d),
              (std::vector<std::string>{"Classical Double plan: n=50,50 Ac=0,3 Re=3,4",
                                        "Classical Double plan: n=50,50 Ac=0,1 Re=2,2"}));
    // The legend names each by its cell of the tables.
    ASSERT_EQ(d.Overlays.size(), 2u);
    EXPECT_EQ(doc::OverlayLegend(d.Overlays[0]),
              "normal, code letter J, AQL 1.0: Classical Double plan: n=50,50 Ac=0,3 Re=3,4");
    EXPECT_EQ(d.Overlays[1].Origin, "tightened, code letter J, AQL 1.0");
    ExpectDistinctComputed(d);
}

TEST(StandardPlanCompare, APlanWithoutOneToDrawIsNamedAndTheDialogStaysToSaySo) {
    doc::CPlot9Doc d;
    dialogs::CStandardPlanDlg dlg(d);
    plantest::Open(dlg);
    Type(dlg, res::kIdcStandardLotSize, "20");
    Click(dlg, res::kIdcStandardCompareSeverities);
    ASSERT_TRUE(dlg.isVisible());
    EXPECT_EQ(Message(dlg),
              "Not drawn: tightened inspection: the sample size 20 reaches the lot size: every "
              "item of the lot is inspected, there is no sampling plan to install.");
    // Installed all the same, with the reduced plan drawn over it.
    EXPECT_EQ(d.PlanKind, doc::PlanKind::Single);
    EXPECT_EQ(Legends(d), std::vector<std::string>{"Classical Single plan : n=5 Ac=0"});
    auto* cancel = Control<QPushButton>(dlg, res::kIdCancel);
    EXPECT_EQ(cancel->text(), "Close");
    QTest::mouseClick(cancel, Qt::LeftButton);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
}

TEST(StandardPlanCompare, ACellOfOnePlanHasNothingToCompareAndInstallsNothing) {
    doc::CPlot9Doc d;
    dialogs::CStandardPlanDlg dlg(d);
    plantest::Open(dlg);
    Type(dlg, res::kIdcStandardLotSize, "2000");
    ChooseText(dlg, res::kIdcStandardAql, "0.15");
    Click(dlg, res::kIdcStandardComparePlanTypes);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(Message(dlg),
              "No other plan to compare: double plan: the same plan as the single plan; multiple "
              "plan: the same plan as the single plan.");
    EXPECT_EQ(d.PlanKind, doc::PlanKind::None);
    EXPECT_TRUE(d.Overlays.empty());
    // The refusals of OK come first.
    Type(dlg, res::kIdcStandardLotSize, "10");
    ChooseText(dlg, res::kIdcStandardAql, "0.010");
    Click(dlg, res::kIdcStandardCompareSeverities);
    EXPECT_EQ(Message(dlg),
              "the sample size 1250 reaches the lot size: every item of the lot is inspected, "
              "there is no sampling plan to install");
    EXPECT_TRUE(d.Overlays.empty());
}

}  // namespace
