// CQualityCriteriaDlg: dialog 150 "Quality criteria to meet", the objectives of a classical plan
// search (AQL, LQL, alpha, beta and, for the double plan search, optQL, all in percent), with
// the lot the search designs for shown read-only.
#pragma once

#include <QDialog>
#include <optional>

#include "document/field_checks_objectives.h"
#include "engine/count_law.h"
#include "search/search_lot.h"

namespace doc {
class CPlot9Doc;
}

class QLabel;
class QLineEdit;

namespace dialogs {

class CQualityCriteriaDlg : public QDialog {
    Q_OBJECT

  public:
    // criteria belongs to the caller and is written only by a successful OK; optQL is asked
    // only when askOptQl. The fields open with shown when given, empty otherwise.
    CQualityCriteriaDlg(doc::QualityCriteria& criteria, bool askOptQl, QWidget* parent = nullptr,
                        const std::optional<doc::QualityCriteria>& shown = std::nullopt,
                        const search::SearchLot& lot = {});

    // Runs the checks in order; the first failure goes to the message line and the dialog stays.
    // On a single lot, levels it cannot tell apart are refused last.
    void OnOK();
    // The objectives of nonconformities reach 1000 per 100 units (items by default).
    void SetCountKind(engine::CountKind count) { m_count = count; }

  private:
    doc::QualityCriteria& m_criteria;
    bool m_askOptQl;
    engine::CountKind m_count = engine::CountKind::Items;
    search::SearchLot m_lot;
    QLineEdit* m_aql = nullptr;
    QLineEdit* m_lql = nullptr;
    QLineEdit* m_alpha = nullptr;
    QLineEdit* m_beta = nullptr;
    QLineEdit* m_optQl = nullptr;
    QLabel* m_message = nullptr;
};

// Asks the objectives of a classical search for the lot, the fields filled with the document's
// last objectives; on OK they are stored in criteria and become the document's objectives.
bool AskQualityCriteria(doc::CPlot9Doc& document, bool askOptQl, QWidget* parent,
                        doc::QualityCriteria& criteria, const search::SearchLot& lot = {});
// The same, the fields checked for plans of `count` (a plan dialog's count kind, which may not yet
// be the document's).
bool AskQualityCriteria(doc::CPlot9Doc& document, bool askOptQl, QWidget* parent,
                        doc::QualityCriteria& criteria, engine::CountKind count,
                        const search::SearchLot& lot = {});

}  // namespace dialogs
