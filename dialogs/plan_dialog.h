// What the four plan dialogs have in common: the document and the group/pool flag they are
// opened with, the "Advanced options" box, the advanced and group/pool blocks, the message line,
// OK and Cancel, and the installing of the plan once every check has passed.
#pragma once

#include <QDialog>
#include <QStringList>
#include <memory>
#include <optional>

#include "document/field_checks.h"
#include "document/plan_kind.h"
#include "document/plan_origin.h"
#include "engine/count_law.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace doc {
class CPlot9Doc;
}

namespace dialogs {

class AdvancedBlock;
class GroupBlock;

class PlanDialog : public QDialog {
    Q_OBJECT
  public:
    ~PlanDialog() override;

    doc::CPlot9Doc& Document() const { return m_document; }
    bool GroupPool() const { return m_groupPool; }
    // The count kind the "counting" list shows (items for groups/pools, whose list is fixed).
    engine::CountKind CountKindShown() const;
    // Selects a count kind in the list (kept as items for groups/pools).
    void ShowCountKind(engine::CountKind count);

    // OK (and Enter): the dialog's checks; the plan is installed and the dialog closed when
    // they all pass, otherwise the first failure's message shows and the dialog stays open. A
    // computation cancelled in its progress dialog leaves the document as it was before OK
    // and the dialog open.
    void accept() override;

    // Writes a text into the message line, as a search that filled the dialog reports what it
    // filled.
    void ShowMessage(const QString& text);

    // A search has just filled the dialog with the plan it proposes: OK installs the plan with
    // this origin, unless a field was changed in between (the fields as they are now are kept to
    // tell).
    void ProposeOrigin(const doc::OriginSource& source);
    // A search filled what it does not propose (the zeros of a method that found none): OK
    // installs no origin of an earlier proposal.
    void WithdrawOrigin();
    // The fields as they are now are those of the proposal, after a search that filled the
    // record had the dialog repeat its opening.
    void KeepProposedFields();

  protected:
    PlanDialog(doc::CPlot9Doc& document, bool groupPool, int templateId, const QString& caption,
               QWidget* parent);

    virtual void OnOK() = 0;

    // The layout of the dialog around its own "General" part, which holds `options`: the
    // general part beside the group/pool block, the advanced block below, the message line
    // below them (or, when Beside, as a large box beside the general part, under the
    // group/pool block), then OK and Cancel. The blocks are created here, after the general
    // part, which gives the tab order.
    struct MessageLineShape {
        int Id;
        int Lines;
        QString Longest;  // the longest message the line has to show uncut
        bool Beside;
    };
    void Assemble(QWidget* general, QCheckBox* options, const QString& removalLabel,
                  const QStringList& truncationItems, const MessageLineShape& message);

    // Opening: the lot settings, the group block for the flag, "Advanced options" from the
    // document's AdvancedShown. May run again (a search that refills the record).
    void OpenSharedBlocks(int lotKind, int lotSize, int truncation, int defectRemoval,
                          int groupSize, double falsePositive, double falseNegative);

    // The outcome of the checks: false (and the message shown) when one failed.
    bool Passed(const doc::FieldCheckResult& result);
    // InstallPlan with the base kind, the flag and the state of "Advanced options", on the
    // worker with progress, then closes with OK; stays open when the computation is cancelled.
    void InstallAndClose(doc::PlanKind baseKind);

    // A button whose action comes later: present, with its id and text, disabled.
    QPushButton* NewLaterButton(const QString& text, int id, QWidget* parent);

    AdvancedBlock* m_advanced = nullptr;
    GroupBlock* m_group = nullptr;
    QCheckBox* m_options = nullptr;
    QLabel* m_messageLine = nullptr;

  private:
    // The texts and choices of every field, "Advanced options" aside (it only shows them).
    QStringList FieldState() const;

    doc::CPlot9Doc& m_document;
    bool m_groupPool;
    std::optional<doc::OriginSource> m_proposedOrigin;
    QStringList m_proposedFields;
    // The document as it was when OK was pressed, before the checks wrote into it.
    std::unique_ptr<doc::CPlot9Doc> m_beforeOk;
};

// What the dialog's "counting" list holds now (a plan dialog's searches count it before OK
// installs it); non-conforming items for a dialog that is not a plan dialog.
engine::CountKind DialogCountKind(const QDialog& dialog);

// The origin of a search's plan that filled a plan dialog (its method row, or none when what it
// filled is no proposal), for the objectives last entered in the document (none asked: no
// origin); nothing for a dialog that is not a plan dialog.
void ProposeSearchOrigin(QDialog& dialog, const doc::CPlot9Doc& document, doc::PlanSearch search,
                         std::optional<int> methodRow);

}  // namespace dialogs
