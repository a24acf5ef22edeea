// The list of optimal plans: a report list of the exact optimum and the search's candidates
// (sample size, rejection value, or the two samples of a double plan with their mean sample
// number; exact risks in percent; the objectives mark), the first row that meets both
// objectives selected, a note saying what the rows are, and OK handing the chosen plan to the
// single or double plan dialog.
#include "dialogs/optimal_plans_dlg.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "dialogs/dialog_controls.h"
#include "dialogs/double_plan_dlg.h"
#include "dialogs/plan_dialog.h"
#include "dialogs/plan_search_buttons.h"
#include "dialogs/proposal_texts.h"
#include "dialogs/single_plan_dlg.h"
#include "document/plot9_doc.h"
#include "document/proposed_plan_check.h"
#include "engine/number_text.h"
#include "resources/search_dialog_ids.h"

namespace dialogs {

namespace {

// Column widths in pixels: the plan label, the single plan's columns, the double plan's
// columns, the risks beside a double plan and the objectives mark.
constexpr int kLabelWidth = 100;
constexpr int kSingleColumnWidth = 75;
constexpr int kDoubleColumnWidth = 50;
constexpr int kDoubleRiskWidth = 60;
constexpr int kMarkWidth = 70;

QString Fixed(double value, int decimals, int width = 0) {
    return QString::fromStdString(engine::FormatFixed(value, decimals, width));
}

QString Percent(double fraction) {
    return QString::fromStdString(RiskPercentText(fraction));
}

QString ObjectivePercent(double fraction) {
    return QString::fromStdString(engine::FormatGeneral(100.0 * fraction));
}

// What the rows are: the exact optimum or why there is none, what the mark means, and, when
// the search's method found nothing, its own message.
QString NoteText(search::ExactOutcome exact, const search::RiskObjectives& o,
                 const std::string& methodMessage) {
    QString text = exact == search::ExactOutcome::Found
                       ? QStringLiteral(
                             "First row: the exact optimum; then the plans the "
                             "search's method found.")
                       : QStringLiteral(
                             "No exact optimum: %1. The rows are the plans the "
                             "search's method found.")
                             .arg(QString::fromLatin1(search::ExactOutcomeMessage(exact)));
    text += QStringLiteral(" Risks in percent; met: alpha <= %1 % and beta <= %2 %.")
                .arg(ObjectivePercent(o.Alpha), ObjectivePercent(o.Beta));
    if (!methodMessage.empty()) {
        text +=
            QStringLiteral("\nThe search's method: %1").arg(QString::fromStdString(methodMessage));
    }
    return text;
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

    m_note = new QLabel(this);
    SetControlId(m_note, res::kIdcPlanListNote);
    m_note->setTextFormat(Qt::PlainText);
    m_note->setWordWrap(true);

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
    layout->addWidget(m_note);
    layout->addWidget(buttons);
}

COptimalPlansDlg::COptimalPlansDlg(const search::SingleProposals& p, doc::CPlot9Doc& document,
                                   bool groupPool, QWidget* parent)
    : COptimalPlansDlg(document, groupPool, true, parent) {
    const int w = kSingleColumnWidth;
    Build({{QStringLiteral("Plan"), kLabelWidth},
           {groupPool ? QStringLiteral("Nb groups") : QStringLiteral("size"), w},
           {QStringLiteral("Reject"), w},
           {QStringLiteral("Alpha"), w},
           {QStringLiteral("Beta"), w},
           {QStringLiteral("Objectives"), kMarkWidth}});
    const auto add = [this](const QString& label, int originRow,
                            const search::SinglePlanCandidate& c, const search::PlanRisks& risks) {
        m_singles.push_back(c);
        m_originRows.push_back(originRow);
        AddRow(label,
               {IntegerText(c.SampleSize), IntegerText(c.RejectionNumber), Percent(risks.Alpha),
                Percent(risks.Beta)},
               risks);
    };
    if (p.Exact.Outcome == search::ExactOutcome::Found) {
        add(QString::fromLatin1(kExactOptimumLabel), doc::kExactOptimumRow,
            {p.Exact.SampleSize, p.Exact.AcceptanceNumber + 1, 100.0 * p.Exact.Risks.Alpha,
             100.0 * p.Exact.Risks.Beta},
            p.Exact.Risks);
    }
    if (p.Method.Found) {
        for (std::size_t i = 0; i < p.Method.Candidates.size(); ++i) {
            add(QString::fromLatin1(kMethodPlanLabel), static_cast<int>(i) + 1,
                p.Method.Candidates[i], p.MethodRisks[i]);
        }
    }
    m_note->setText(NoteText(p.Exact.Outcome, p.Objectives,
                             p.Method.Found ? std::string() : std::string(p.Method.Message)));
    SelectFirstMeetingRow();
}

COptimalPlansDlg::COptimalPlansDlg(const search::DoubleProposals& p, doc::CPlot9Doc& document,
                                   bool groupPool, QWidget* parent)
    : COptimalPlansDlg(document, groupPool, false, parent) {
    const int w = kDoubleColumnWidth;
    Build({{QStringLiteral("Plan"), kLabelWidth},
           {QStringLiteral("N1"), w},
           {QStringLiteral("N2"), w},
           {QStringLiteral("AC1"), w},
           {QStringLiteral("RE1"), w},
           {QStringLiteral("RE2"), w},
           {QStringLiteral("ASN"), w},
           {QStringLiteral("Alpha"), kDoubleRiskWidth},
           {QStringLiteral("Beta"), kDoubleRiskWidth},
           {QStringLiteral("Objectives"), kMarkWidth}});
    const auto add = [this](const QString& label, int originRow,
                            const search::DoublePlanCandidate& c, const search::PlanRisks& risks) {
        m_doubles.push_back(c);
        m_originRows.push_back(originRow);
        AddRow(label,
               {IntegerText(c.SampleSize1), IntegerText(c.SampleSize2),
                IntegerText(c.AcceptanceNumber1), IntegerText(c.RejectionNumber1),
                IntegerText(c.RejectionNumber2), Fixed(c.Asn, 1, 6), Percent(risks.Alpha),
                Percent(risks.Beta)},
               risks);
    };
    if (p.Exact.Outcome == search::ExactOutcome::Found) {
        // The ASN column holds every row's ASN at the same quality, the method's optQL.
        search::DoublePlanCandidate exact = p.Exact.Plan;
        exact.Asn = p.ExactAsn;
        add(QString::fromLatin1(kExactOptimumLabel), doc::kExactOptimumRow, exact, p.Exact.Risks);
    }
    const std::vector<search::DoublePlanCandidate>& plans = p.Method.Plans;
    for (std::size_t i = 0; i < plans.size(); ++i) {
        // The ASN of the plan as shown, at its whole sample sizes, as its risks are.
        search::DoublePlanCandidate shown = plans[i];
        if (i < p.MethodAsn.size()) {
            shown.Asn = p.MethodAsn[i];
        }
        add(QString::fromLatin1(kMethodPlanLabel), static_cast<int>(i) + 1, shown,
            i < p.MethodRisks.size() ? p.MethodRisks[i] : search::PlanRisks{});
    }
    m_note->setText(
        NoteText(p.Exact.Outcome, p.Objectives, plans.empty() ? p.Method.Message : std::string()));
    SelectFirstMeetingRow();
}

void COptimalPlansDlg::Build(const std::vector<Column>& columns) {
    QStringList titles;
    int width = 0;
    for (const Column& c : columns) {
        titles << c.Title;
        width += c.Width;
    }
    m_list->setColumnCount(static_cast<int>(titles.size()));
    m_list->setHeaderLabels(titles);
    for (std::size_t i = 0; i < columns.size(); ++i) {
        m_list->setColumnWidth(static_cast<int>(i), columns[i].Width);
    }
    const int frame = 2 * m_list->frameWidth();
    m_list->setMinimumWidth(width + frame + 4);
}

void COptimalPlansDlg::AddRow(const QString& label, QStringList cells,
                              const search::PlanRisks& risks) {
    const bool meets = risks.Computed && risks.MeetsObjectives;
    m_meets.push_back(meets);
    cells.prepend(label);
    cells << QString::fromLatin1(meets ? kObjectivesMetMark : kObjectivesNotMetMark);
    auto* item = new QTreeWidgetItem(m_list, cells);
    for (int i = 1; i + 1 < static_cast<int>(cells.size()); ++i) {
        item->setTextAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
    }
}

void COptimalPlansDlg::SelectFirstMeetingRow() {
    const int rows = m_list->topLevelItemCount();
    if (rows == 0) {
        return;
    }
    int row = 0;
    for (int i = 0; i < rows; ++i) {
        if (m_meets[static_cast<std::size_t>(i)]) {
            row = i;
            break;
        }
    }
    // The mark and the highlight on that row: OK takes it unless the user picks another.
    m_list->selectionModel()->setCurrentIndex(
        m_list->model()->index(row, 0),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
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
    // Checked as plans of the chart's count kind; groups/pools plans count items.
    const engine::CountKind count = m_groupPool ? engine::CountKind::Items : m_document.CountKind;
    doc::FieldCheckResult check;
    if (m_singleMode) {
        single.SampleSize = m_singles[static_cast<std::size_t>(s)].SampleSize;
        single.RejectionNumber = m_singles[static_cast<std::size_t>(s)].RejectionNumber;
        withGroupTest(single);
        check = doc::CheckProposedPlan(single, m_groupPool, count);
    } else {
        // By field name: the candidate holds N1, N2, AC1, RE1, RE2, the record N1, AC1, RE1, ...
        const search::DoublePlanCandidate& c = m_doubles[static_cast<std::size_t>(s)];
        twoStage.SampleSize1 = c.SampleSize1;
        twoStage.SampleSize2 = c.SampleSize2;
        twoStage.AcceptanceNumber1 = c.AcceptanceNumber1;
        twoStage.RejectionNumber1 = c.RejectionNumber1;
        twoStage.RejectionNumber2 = c.RejectionNumber2;
        withGroupTest(twoStage);
        check = doc::CheckProposedPlan(twoStage, m_groupPool, count);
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
    // The plan dialog reviews the plan; its OK installs and draws it (installed as chosen, with
    // the list's search and row as its origin), its Cancel leaves the record as written above.
    const int originRow = m_originRows[static_cast<std::size_t>(s)];
    if (m_singleMode) {
        CSinglePlanDlg dialog(m_document, m_groupPool, parentWidget());
        ProposeSearchOrigin(dialog, m_document, doc::PlanSearch::SinglePlans, originRow);
        dialog.exec();
    } else {
        CDoublePlanDlg dialog(m_document, m_groupPool, parentWidget());
        ProposeSearchOrigin(dialog, m_document, doc::PlanSearch::DoublePlans, originRow);
        dialog.exec();
    }
}

}  // namespace dialogs
