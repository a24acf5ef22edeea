// The quality criteria dialog: four (or five) free-text fields, each named by its label, checked
// in order by the document's check list, the caller's record written only when all pass.
#include "dialogs/quality_criteria_dlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/dialog_controls.h"
#include "dialogs/dialog_help.h"
#include "dialogs/search_lot_texts.h"
#include "document/plot9_doc.h"
#include "engine/number_text.h"
#include "resources/search_dialog_ids.h"

namespace dialogs {

// Builds the whole dialog in code: fields, message line, buttons and lot texts, then the opening
// values. The caller's criteria are kept for OnOK to write, while shown is only read here to fill
// the fields, so the two may differ. With no value in shown the fields are left unfilled.
CQualityCriteriaDlg::CQualityCriteriaDlg(doc::QualityCriteria& criteria, bool askOptQl,
                                         QWidget* parent,
                                         const std::optional<doc::QualityCriteria>& shown,
                                         const search::SearchLot& lot)
    : QDialog(parent), m_criteria(criteria), m_askOptQl(askOptQl), m_lot(lot) {
    SetControlId(this, res::kQualityCriteriaDialog);
    setWindowTitle(QStringLiteral("Quality criteria to meet"));

    m_aql = NewTextEdit(res::kIdcCriteriaAql, this);
    m_lql = NewTextEdit(res::kIdcCriteriaLql, this);
    m_alpha = NewTextEdit(res::kIdcCriteriaAlpha, this);
    m_beta = NewTextEdit(res::kIdcCriteriaBeta, this);
    m_optQl = NewTextEdit(res::kIdcCriteriaOptQl, this);
    // Kept in a variable, unlike the other labels, because it has to be hidden together with its
    // field when optQL is not asked.
    auto* optQlLabel =
        NewLabel(QStringLiteral("optQL :"), res::kIdcCriteriaOptQlLabel, m_optQl, this);

    auto* grid = new QGridLayout;
    grid->addWidget(NewLabel(QStringLiteral("AQL :"), 0, m_aql, this), 0, 0);
    grid->addWidget(m_aql, 0, 1);
    grid->addWidget(NewLabel(QStringLiteral("LQL :"), 0, m_lql, this), 1, 0);
    grid->addWidget(m_lql, 1, 1);
    grid->addWidget(NewLabel(QStringLiteral("Alpha :"), 0, m_alpha, this), 2, 0);
    grid->addWidget(m_alpha, 2, 1);
    grid->addWidget(NewLabel(QStringLiteral("Beta :"), 0, m_beta, this), 3, 0);
    grid->addWidget(m_beta, 3, 1);
    grid->addWidget(optQlLabel, 4, 0);
    grid->addWidget(m_optQl, 4, 1);

    m_message = NewMessageLine(res::kIdcSearchMessageLine, 2,
                               QStringLiteral("alpha should be between 0.0001 and 99.9999"), this);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    SetControlId(buttons->button(QDialogButtonBox::Ok), 1);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    SetControlId(buttons->button(QDialogButtonBox::Cancel), 2);
    // OK goes to OnOK and not straight to accept, so that a refused entry leaves the dialog open
    // with its message; Cancel closes it with no check at all.
    connect(buttons, &QDialogButtonBox::accepted, this, &CQualityCriteriaDlg::OnOK);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* lotLine = new QLabel(LotLineText(lot), this);
    SetControlId(lotLine, res::kIdcCriteriaLot);
    auto* lotNote = new QLabel(LotNoteText(), this);
    SetControlId(lotNote, res::kIdcCriteriaLotNote);
    lotNote->setWordWrap(true);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(lotLine);
    layout->addWidget(lotNote);
    layout->addWidget(m_message);
    layout->addWidget(buttons);

    // Opening: the objectives last entered in the document, if any, each as the shortest text
    // that reads back to the value stored; optQL is asked for the double plan search only.
    if (shown) {
        const auto show = [](QLineEdit* edit, double value) {
            edit->setText(QString::fromStdString(engine::FormatShortest(value)));
        };
        show(m_aql, shown->Aql);
        show(m_lql, shown->Lql);
        show(m_alpha, shown->Alpha);
        show(m_beta, shown->Beta);
        // An optQL of 0 counts as not entered: the field stays empty instead of showing 0.
        if (shown->OptQl > 0.0) {
            show(m_optQl, shown->OptQl);
        }
    }
    // Hiding comes after the filling, so a hidden optQL field can still hold a text. OnOK reads it
    // all the same and passes m_askOptQl along with it to the check.
    if (!m_askOptQl) {
        m_optQl->hide();
        optQlLabel->hide();
    }
    new DialogHelp(*this, {{res::kIdcCriteriaAql, 15},
                           {res::kIdcCriteriaLql, 15},
                           {res::kIdcCriteriaAlpha, 15},
                           {res::kIdcCriteriaBeta, 15},
                           {res::kIdcCriteriaOptQl, 15}});
}

// Runs two checks in turn, the field texts and then the lot. Either refusal shows its message and
// returns before anything is written or closed.
void CQualityCriteriaDlg::OnOK() {
    doc::QualityCriteriaFields fields;
    fields.Aql = FieldText(m_aql);
    fields.Lql = FieldText(m_lql);
    fields.Alpha = FieldText(m_alpha);
    fields.Beta = FieldText(m_beta);
    fields.OptQl = FieldText(m_optQl);
    fields.Count = m_count;
    // The check works on a copy, so a refusal at either stage leaves the caller's record as it
    // was.
    doc::QualityCriteria read = m_criteria;
    const doc::FieldCheckResult result = doc::CheckQualityCriteriaFields(fields, m_askOptQl, read);
    if (!result.Ok) {
        m_message->setText(QString::fromStdString(result.Message));
        return;
    }
    // A single lot that holds as many non-conforming items at both levels leaves no plan.
    const double aql = read.Aql / 100.0;
    // The record holds percent and the lot functions take fractions: an LQL of 6.5 gives 0.065.
    const double lql = read.Lql / 100.0;
    if (!search::LotSeparatesLevels(m_lot, aql, lql)) {
        m_message->setText(
            QString::fromStdString(search::UnseparatedLevelsMessage(m_lot, aql, lql)));
        return;
    }
    // Written before accept, since the caller reads the record as soon as exec returns.
    m_criteria = read;
    accept();
}

// Takes the count kind from the document; the overload below does the work.
bool AskQualityCriteria(doc::CPlot9Doc& document, bool askOptQl, QWidget* parent,
                        doc::QualityCriteria& criteria, const search::SearchLot& lot) {
    return AskQualityCriteria(document, askOptQl, parent, criteria, document.CountKind, lot);
}

// Returns true only after OK. On cancel it returns before the document is touched, and criteria
// keeps what the caller passed in.
bool AskQualityCriteria(doc::CPlot9Doc& document, bool askOptQl, QWidget* parent,
                        doc::QualityCriteria& criteria, engine::CountKind count,
                        const search::SearchLot& lot) {
    CQualityCriteriaDlg dialog(criteria, askOptQl, parent, document.Objectives, lot);
    // Has to come before exec, because the check in OnOK uses the count kind.
    dialog.SetCountKind(count);
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    // optQL asked only by the double search: keep the one entered before when not asked.
    if (!askOptQl && document.Objectives) {
        // Without this, the assignment below could lose it: after a double search with optQL 2.5,
        // a search that doesn't ask for it still leaves 2.5 in the document.
        criteria.OptQl = document.Objectives->OptQl;
    }
    // Remembered in the document, so the next opening shows these values.
    document.Objectives = criteria;
    return true;
}

}  // namespace dialogs
