// Pictures of the search dialogs for the design walk-through: the optimal plans list of AQL 1 %,
// LQL 5 %, alpha 5 %, beta 10 %, the multiple plan dialog after Find optimal plan for four
// steps, and the progressive plan dialog after Find Plan and Normalised truncation for those
// objectives. Written only when LOTWISE_DIALOG_SCREENSHOTS names a folder
// (scripts/dialog_screenshots.sh).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPixmap>

#include "dialogs/multiple_plan_dlg.h"
#include "dialogs/optimal_plans_dlg.h"
#include "dialogs/progressive_plan_dlg.h"
#include "document/plot9_doc.h"
#include "resources/plan_dialog_ids.h"
#include "resources/search_dialog_ids.h"
#include "search/plan_proposals.h"
#include "search_modal_script.h"

namespace {

using dialogs_test::Click;
using dialogs_test::IsDialog;
using dialogs_test::ModalScript;
using dialogs_test::Type;

TEST(SearchScreenshots, Write) {
    const QString folder = qEnvironmentVariable("LOTWISE_DIALOG_SCREENSHOTS");
    if (folder.isEmpty()) {
        GTEST_SKIP() << "set LOTWISE_DIALOG_SCREENSHOTS to a folder to write the pictures";
    }
    ASSERT_TRUE(QDir().mkpath(folder));
    doc::CPlot9Doc document;
    {
        dialogs::COptimalPlansDlg list(search::ProposeSinglePlans(1, 5, 5, 10), document, false);
        list.show();
        list.adjustSize();
        QApplication::processEvents();
        EXPECT_TRUE(
            list.grab().save(QDir(folder).filePath(QStringLiteral("search-optimal-plans.png"))));
    }
    const auto criteria = [](QWidget* w) {
        Type(w, res::kIdcCriteriaAql, QStringLiteral("1"));
        Type(w, res::kIdcCriteriaLql, QStringLiteral("5"));
        Type(w, res::kIdcCriteriaAlpha, QStringLiteral("5"));
        Type(w, res::kIdcCriteriaBeta, QStringLiteral("10"));
        Click(w, 1);
    };
    {
        dialogs::CMultiplePlanDlg multiple(document, false);
        multiple.show();
        multiple.adjustSize();
        Type(&multiple, res::kIdcStepCount, QStringLiteral("4"));
        ModalScript script;
        script.Then(IsDialog(res::kQualityCriteriaDialog), criteria);
        script.Start();
        Click(&multiple, res::kIdcFindOptimalPlan);
        QApplication::processEvents();
        EXPECT_TRUE(script.AllRun());
        EXPECT_TRUE(
            multiple.grab().save(QDir(folder).filePath(QStringLiteral("search-multiple.png"))));
    }
    dialogs::CProgressivePlanDlg dialog(document, false);
    dialog.show();
    dialog.adjustSize();
    ModalScript script;
    script.Then(IsDialog(res::kQualityCriteriaDialog), criteria);
    script.Start();
    Click(&dialog, res::kIdcFindPlan);
    Click(&dialog, res::kIdcNormalisedTruncation);
    QApplication::processEvents();
    EXPECT_TRUE(script.AllRun());
    EXPECT_TRUE(
        dialog.grab().save(QDir(folder).filePath(QStringLiteral("search-progressive.png"))));
}

}  // namespace
