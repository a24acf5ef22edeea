// The list of optimal plans: a report list of the candidates (sample size, rejection value and
// exact risks, or the two samples of a double plan with their mean sample number), the selection
// mark on the first row, and OK handing the chosen plan to the single or double plan dialog.
#include "dialogs/optimal_plans_dlg.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "dialogs/dialog_controls.h"
#include "dialogs/double_plan_dlg.h"
#include "dialogs/plan_search_buttons.h"
#include "dialogs/single_plan_dlg.h"
#include "document/plot9_doc.h"
#include "document/proposed_plan_check.h"
#include "engine/number_text.h"
#include "resources/search_dialog_ids.h"

namespace dialogs {

namespace {

QString Fixed(double value, int decimals, int width = 0) {
    return QString::fromStdString(engine::FormatFixed(value, decimals, width));
}

}  // namespace

COptimalPlansDlg::COptimalPlansDlg(doc::CPlot9Doc& document, bool groupPool, bool singleMode,
                                   QWidget* parent)
    : QDialog(parent), m_document(document), m_groupPool(groupPool), m_singleMode(singleMode) {
    SetControlId(this, res::kOptimalPlansDialog);
    setWindowTitle(QStringLiteral("Optimal Plans"));
    m_list = new QTreeWidget(this);
    SetControlId(m_list, res::kIdcPlanList);
    m_list->setAccessibleName(QStringLiteral("Optimal Plans"));
    m_list->setRootIsDecorated(false);
    m_list->setItemsExpandable(false);
    m_list->setUniformRowHeights(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setAllColumnsShowFocus(true);
    m_list->header()->setStretchLastSection(false);
    m_list->header()->setSectionsMovable(false);
    // A double click takes that row, as OK would (Enter already goes to OK).
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] { OnOK(); });

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QDialogButtonBox::Ok);
    QPushButton* cancel = buttons->addButton(QDialogButtonBox::Cancel);
    SetControlId(ok, 1);
    SetControlId(cancel, res::kIdcPlanListCancel);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &COptimalPlansDlg::OnOK);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addWidget(buttons);
}

COptimalPlansDlg::COptimalPlansDlg(const search::SinglePlanSearchResult& result,
                                   doc::CPlot9Doc& document, bool groupPool, QWidget* parent)
    : COptimalPlansDlg(document, groupPool, true, parent) {
    m_singles = result.Candidates;
    Build({groupPool ? QStringLiteral("Nb groups") : QStringLiteral("size"),
           QStringLiteral("Reject"), QStringLiteral("Alpha"), QStringLiteral("Beta")},
          75);
    for (const search::SinglePlanCandidate& c : m_singles) {
        AddRow({IntegerText(c.SampleSize), IntegerText(c.RejectionNumber), Fixed(c.Alpha, 3),
                Fixed(c.Beta, 3)});
    }
    MarkFirstRow();
}

COptimalPlansDlg::COptimalPlansDlg(const std::vector<search::DoublePlanCandidate>& plans,
                                   doc::CPlot9Doc& document, bool groupPool, QWidget* parent)
    : COptimalPlansDlg(document, groupPool, false, parent) {
    m_doubles = &plans;
    Build({QStringLiteral("N1"), QStringLiteral("N2"), QStringLiteral("AC1"), QStringLiteral("RE1"),
           QStringLiteral("RE2"), QStringLiteral("ASN")},
          50);
    for (const search::DoublePlanCandidate& c : plans) {
        AddRow({IntegerText(c.SampleSize1), IntegerText(c.SampleSize2),
                IntegerText(c.AcceptanceNumber1), IntegerText(c.RejectionNumber1),
                IntegerText(c.RejectionNumber2), Fixed(c.Asn, 1, 6)});
    }
    MarkFirstRow();
}

void COptimalPlansDlg::Build(const QStringList& columns, int columnWidth) {
    m_list->setColumnCount(static_cast<int>(columns.size()));
    m_list->setHeaderLabels(columns);
    for (int i = 0; i < columns.size(); ++i) {
        m_list->setColumnWidth(i, columnWidth);
    }
    const int frame = 2 * m_list->frameWidth();
    m_list->setMinimumWidth(static_cast<int>(columns.size()) * columnWidth + frame + 4);
}

void COptimalPlansDlg::AddRow(const QStringList& cells) {
    auto* item = new QTreeWidgetItem(m_list, cells);
    for (int i = 1; i < cells.size(); ++i) {
        item->setTextAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
    }
}

void COptimalPlansDlg::MarkFirstRow() {
    if (m_list->topLevelItemCount() == 0) {
        return;
    }
    // The mark without the highlight: the current row, nothing selected.
    m_list->selectionModel()->setCurrentIndex(m_list->model()->index(0, 0),
                                              QItemSelectionModel::NoUpdate);
}

void COptimalPlansDlg::OnOK() {
    const QModelIndex mark = m_list->currentIndex();
    const int s = mark.isValid() ? mark.row() : -1;
    const int rows = m_list->topLevelItemCount();
    if (s < 0 || s >= rows) {
        QDialog::accept();
        return;
    }
    // The chosen plan goes into a copy of its record first: a plan that its dialog would refuse
    // is reported as no plan, and the list stays open for another choice.
    const engine::GroupSearchCriteria& group = m_document.GroupSearch;
    const auto withGroupTest = [&](auto& plan) {
        if (m_groupPool) {
            plan.GroupSize = group.GroupSize;
            plan.FalsePositive = 100.0 * group.FalsePositive;
            plan.FalseNegative = 100.0 * group.FalseNegative;
        }
    };
    doc::SinglePlanParams single = m_document.SinglePlan;
    doc::DoublePlanParams twoStage = m_document.DoublePlan;
    doc::FieldCheckResult check;
    if (m_singleMode) {
        single.SampleSize = m_singles[static_cast<std::size_t>(s)].SampleSize;
        single.RejectionNumber = m_singles[static_cast<std::size_t>(s)].RejectionNumber;
        withGroupTest(single);
        check = doc::CheckProposedPlan(single, m_groupPool);
    } else {
        // By field name: the candidate holds N1, N2, AC1, RE1, RE2, the record N1, AC1, RE1, ...
        const search::DoublePlanCandidate& c = (*m_doubles)[static_cast<std::size_t>(s)];
        twoStage.SampleSize1 = c.SampleSize1;
        twoStage.SampleSize2 = c.SampleSize2;
        twoStage.AcceptanceNumber1 = c.AcceptanceNumber1;
        twoStage.RejectionNumber1 = c.RejectionNumber1;
        twoStage.RejectionNumber2 = c.RejectionNumber2;
        withGroupTest(twoStage);
        check = doc::CheckProposedPlan(twoStage, m_groupPool);
    }
    if (!check.Ok) {
        ShowSearchMessage(this, QString::fromStdString(doc::NoPlanMessage(check)), true);
        return;
    }
    if (m_singleMode) {
        m_document.SinglePlan = single;
    } else {
        m_document.DoublePlan = twoStage;
    }
    QDialog::accept();
    // The plan dialog reviews the plan; its OK installs and draws it, its Cancel leaves the
    // record as written above.
    if (m_singleMode) {
        CSinglePlanDlg dialog(m_document, m_groupPool, parentWidget());
        dialog.exec();
    } else {
        CDoublePlanDlg dialog(m_document, m_groupPool, parentWidget());
        dialog.exec();
    }
}

}  // namespace dialogs
