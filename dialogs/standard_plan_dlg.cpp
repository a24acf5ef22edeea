// The standard plan dialog: its controls and texts, the plan shown as the fields change, and OK,
// which installs the plan through the check list of the plan dialog of its kind.
#include "dialogs/standard_plan_dlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "dialogs/dialog_controls.h"
#include "dialogs/dialog_help.h"
#include "dialogs/document_computation.h"
#include "dialogs/lot_record_dlg.h"
#include "dialogs/scheme_rules_box.h"
#include "document/field_checks.h"
#include "document/plan_texts.h"
#include "document/plot9_doc.h"
#include "document/scheme_install.h"
#include "document/step_plan_overlay.h"
#include "document/step_plan_store.h"
#include "resources/command_ids.h"
#include "resources/lot_record_ids.h"
#include "resources/plan_dialog_ids.h"
#include "resources/standard_plan_ids.h"

namespace dialogs {

namespace {

// The lists follow the order of the standards' enums, so a list index is the enum's value.
const QStringList kSeverityItems = {QStringLiteral("Normal"), QStringLiteral("Tightened"),
                                    QStringLiteral("Reduced")};
const QStringList kPlanTypeItems = {QStringLiteral("Single"), QStringLiteral("Double"),
                                    QStringLiteral("Multiple")};
// ShowPlan fills its rows in this order, and the constructor stretches the last column.
const QStringList kStepColumns = {QStringLiteral("Sample"), QStringLiteral("Size"),
                                  QStringLiteral("Cumulative size"), QStringLiteral("Acceptance"),
                                  QStringLiteral("Rejection")};
// Room for the notes of a plan without the dialog growing as they change.
constexpr int kNoteLines = 5;
constexpr int kNoteWidthInCharacters = 62;

// Row i is the level of enum value i. Query passes the text shown here back to the lookup as the
// level, so these texts are input as well as display.
QStringList LevelItems() {
    QStringList items;
    for (int i = 0; i < standards::tables::kLevelCount; ++i) {
        items << QString::fromUtf8(
            standards::LevelName(static_cast<standards::InspectionLevel>(i)).data());
    }
    return items;
}

// Row i is the table's AQL index i, which Query turns back into a percentage with AqlPercent.
QStringList AqlItems() {
    QStringList items;
    for (int i = 0; i < standards::kAqlCount; ++i) {
        items << QString::fromUtf8(standards::AqlText(i).data());
    }
    return items;
}

// An acceptance number of -1 is printed as the tables print it.
QString CountText(int count) {
    return count < 0 ? QStringLiteral("#") : IntegerText(count);
}

}  // namespace

// Builds the controls, fills them through OnInitDialog and only then connects the fields to
// ShowPlan. OK and the two Compare buttons go through Install, while Scheme performance has a path
// of its own; both work on a copy of the document.
CStandardPlanDlg::CStandardPlanDlg(doc::CPlot9Doc& document, QWidget* parent)
    : QDialog(parent), m_document(document) {
    SetControlId(this, res::kStandardPlanDialog);
    setWindowTitle(QStringLiteral("Standard plan (MIL-STD-105E)"));
    setModal(true);

    QGroupBox* asked = NewGroupBox(QStringLiteral("Inspection"), 0, this);
    m_lotSize = NewNumberEdit(res::kIdcStandardLotSize, asked);
    m_level = NewList(res::kIdcStandardLevel, LevelItems(), asked);
    m_aql = NewList(res::kIdcStandardAql, AqlItems(), asked);
    m_severity = NewList(res::kIdcStandardSeverity, kSeverityItems, asked);
    m_type = NewList(res::kIdcStandardPlanType, kPlanTypeItems, asked);
    m_count = NewList(res::kIdcStandardCountKind, ListItems(doc::kCountKindItems), asked);
    auto* fields = new QGridLayout(asked);
    const std::pair<QWidget*, QLabel*> rows[] = {
        {m_lotSize,
         NewLabel(QStringLiteral("Lot size :"), res::kIdcStandardLotSizeLabel, m_lotSize, asked)},
        {m_level, NewLabel(QStringLiteral("Inspection level :"), res::kIdcStandardLevelLabel,
                           m_level, asked)},
        {m_aql, NewLabel(QStringLiteral("AQL (%) :"), res::kIdcStandardAqlLabel, m_aql, asked)},
        {m_severity,
         NewLabel(QStringLiteral("Severity :"), res::kIdcStandardSeverityLabel, m_severity, asked)},
        {m_type,
         NewLabel(QStringLiteral("Plan type :"), res::kIdcStandardPlanTypeLabel, m_type, asked)},
        {m_count,
         NewLabel(QStringLiteral("Counting :"), res::kIdcStandardCountKindLabel, m_count, asked)},
    };
    int row = 0;
    for (const auto& [field, label] : rows) {
        fields->addWidget(label, row, 0);
        fields->addWidget(field, row, 1);
        ++row;
    }
    // The empty row below the last field takes any spare height, which keeps the fields together
    // at the top.
    fields->setRowStretch(row, 1);

    QGroupBox* found = NewGroupBox(QStringLiteral("Plan of the tables"), 0, this);
    m_codeLetter = new QLabel(found);
    SetControlId(m_codeLetter, res::kIdcStandardCodeLetter);
    m_codeLetter->setTextFormat(Qt::PlainText);
    QFont bold = m_codeLetter->font();
    bold.setBold(true);
    m_codeLetter->setFont(bold);
    QLabel* letterLabel = NewLabel(QStringLiteral("Sample size code letter :"),
                                   res::kIdcStandardCodeLetterLabel, m_codeLetter, found);
    m_steps = new QTreeWidget(found);
    SetControlId(m_steps, res::kIdcStandardSteps);
    m_steps->setAccessibleName(QStringLiteral("Samples of the plan"));
    m_steps->setHeaderLabels(kStepColumns);
    m_steps->setRootIsDecorated(false);
    m_steps->setItemsExpandable(false);
    m_steps->setUniformRowHeights(true);
    m_steps->setSelectionMode(QAbstractItemView::NoSelection);
    m_steps->header()->setSectionsMovable(false);
    m_steps->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Must follow the call above, which sets the mode of every column and would undo this one. The
    // last column takes whatever width is left.
    m_steps->header()->setSectionResizeMode(static_cast<int>(kStepColumns.size()) - 1,
                                            QHeaderView::Stretch);
    const QFontMetrics fm(m_steps->font());
    // Every column and seven samples without a scroll bar: each column as wide as its title or
    // the widest count, with the room the view leaves around a cell.
    int width = 2 * m_steps->frameWidth() + m_steps->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < kStepColumns.size(); ++c) {
        width += std::max(m_steps->header()->sectionSizeHint(c),
                          fm.horizontalAdvance(QStringLiteral("00000"))) +
                 2 * fm.averageCharWidth();
    }
    m_steps->setMinimumWidth(width);
    m_steps->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Ten text lines leave room for the header and seven samples with the padding around each row.
    m_steps->setMinimumHeight(fm.lineSpacing() * 10 + 2 * fm.descent());
    m_notes = new QLabel(found);
    SetControlId(m_notes, res::kIdcStandardNotes);
    m_notes->setTextFormat(Qt::PlainText);
    m_notes->setWordWrap(true);
    m_notes->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The minimum size reserves the space of a full set of notes, so ShowPlan can change the text
    // without moving the layout.
    m_notes->setMinimumSize(kNoteWidthInCharacters * fm.averageCharWidth(),
                            kNoteLines * fm.lineSpacing());
    auto* plan = new QGridLayout(found);
    plan->addWidget(letterLabel, 0, 0);
    plan->addWidget(m_codeLetter, 0, 1);
    plan->setColumnStretch(1, 1);
    plan->addWidget(m_steps, 1, 0, 1, 2);
    plan->addWidget(m_notes, 2, 0, 1, 2);

    m_messageLine = NewMessageLine(
        res::kIdcStandardMessageLine, 2,
        QStringLiteral("the sample size 1250 reaches the lot size: every item of the lot is "
                       "inspected, there is no sampling plan to install"),
        this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    SetControlId(ok, res::kIdOk);
    SetControlId(buttons->button(QDialogButtonBox::Cancel), res::kIdCancel);
    ok->setDefault(true);
    // Kept because Compare renames this button once something has been installed.
    m_cancel = buttons->button(QDialogButtonBox::Cancel);
    const std::pair<int, standards::CompareBy> compares[] = {
        {res::kIdcStandardComparePlanTypes, standards::CompareBy::PlanTypes},
        {res::kIdcStandardCompareSeverities, standards::CompareBy::Severities}};
    for (const auto& [id, by] : compares) {
        QPushButton* button = buttons->addButton(by == standards::CompareBy::PlanTypes
                                                     ? QStringLiteral("Compare plan &types")
                                                     : QStringLiteral("Compare &severities"),
                                                 QDialogButtonBox::ActionRole);
        SetControlId(button, id);
        // A push button in a dialog is auto-default and would take over the Enter key while it has
        // the focus; with this off, Enter stays with OK.
        button->setAutoDefault(false);
        // The loop's value is captured by copy, since the click comes long after the loop has
        // ended.
        connect(button, &QPushButton::clicked, this, [this, by] { Compare(by); });
    }
    QPushButton* scheme =
        buttons->addButton(QStringLiteral("Scheme &performance"), QDialogButtonBox::ActionRole);
    SetControlId(scheme, res::kIdcStandardSchemePerformance);
    scheme->setAutoDefault(false);
    connect(scheme, &QPushButton::clicked, this, &CStandardPlanDlg::SchemePerformance);
    // The lots inspected under the scheme the document already keeps.
    QPushButton* lots =
        buttons->addButton(QStringLiteral("Lot &record"), QDialogButtonBox::ActionRole);
    SetControlId(lots, res::kIdcStandardLotRecord);
    lots->setAutoDefault(false);
    lots->setEnabled(HoldsRecordableScheme(m_document));
    connect(lots, &QPushButton::clicked, this, [this] { RunLotRecordCommand(m_document, this); });
    // Created before OnInitDialog runs, because that call shows a kept scheme's rules in it.
    m_rules = new SchemeRulesBox(this);
    // Bound to this class's own accept and reject, so OK installs the plan before the dialog
    // closes, and a close after a partial comparison still counts as accepted.
    connect(buttons, &QDialogButtonBox::accepted, this, &CStandardPlanDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CStandardPlanDlg::reject);

    auto* grid = new QGridLayout;
    grid->addWidget(asked, 0, 0);
    grid->addWidget(found, 0, 1);
    grid->setColumnStretch(1, 1);
    auto* column = new QVBoxLayout(this);
    column->addLayout(grid);
    column->addWidget(m_rules);
    column->addWidget(m_messageLine);
    column->addWidget(buttons);

    // Filling comes before the connections below; otherwise each field set would look up and show
    // a half-filled query.
    OnInitDialog();
    connect(m_lotSize, &QLineEdit::textChanged, this, &CStandardPlanDlg::ShowPlan);
    for (QComboBox* list : {m_level, m_aql, m_severity, m_type, m_count}) {
        connect(list, &QComboBox::currentIndexChanged, this, &CStandardPlanDlg::ShowPlan);
    }
    // The fields and most buttons share the standard plan's help topic; the lot record button has
    // its own.
    std::vector<HelpEntry> help;
    for (int id : {res::kIdcStandardLotSize, res::kIdcStandardLevel, res::kIdcStandardAql,
                   res::kIdcStandardSeverity, res::kIdcStandardPlanType, res::kIdcStandardCountKind,
                   res::kIdcStandardSteps, res::kIdcStandardComparePlanTypes,
                   res::kIdcStandardCompareSeverities, res::kIdcStandardSchemePerformance,
                   res::kIdcSchemeReducedInspection, res::kIdcSchemeDiscontinuation,
                   res::kIdcSchemeDiscontinuationLimit, res::kIdcSchemeHorizonLots}) {
        help.push_back({id, res::kStandardPlanHelpContext});
    }
    help.push_back({res::kIdcStandardLotRecord, res::kLotRecordHelpContext});
    m_help = new DialogHelp(*this, help);
}

// Sets the defaults first and then lays a kept scheme over them, so a field the scheme does not
// supply still has a defined choice.
void CStandardPlanDlg::OnInitDialog() {
    // The lot size of the installed plan, or of a new document's records.
    m_lotSize->setText(IntegerText(m_document.InstalledPlanSettings().LotSize));
    Select(m_level, static_cast<int>(standards::kDefaultLevel));
    Select(m_aql, standards::DefaultAql());
    Select(m_severity, static_cast<int>(standards::Severity::Normal));
    Select(m_type, static_cast<int>(standards::PlanType::Single));
    Select(m_count, static_cast<int>(engine::CountKind::Items));
    // Only level, AQL, plan type and rules come from the scheme. The severity stays at Normal, and
    // the lot size stays that of the installed plan's settings.
    if (const std::optional<doc::SchemeRecord>& scheme = m_document.Scheme) {
        // The scheme the document keeps: its cell and rules.
        Select(m_level, static_cast<int>(scheme->Level));
        Select(m_aql, scheme->Aql);
        Select(m_type, static_cast<int>(scheme->Type));
        m_rules->Show(scheme->Settings);
    }
    // Called directly because the fields' signals are not connected yet at this point.
    ShowPlan();
}

// Reads the fields as they stand, without judging them: a lot size that cannot be used is refused
// by the lookup, which names the field. The casts hold only while each list keeps the order of its
// enum.
standards::StandardQuery CStandardPlanDlg::Query() const {
    standards::StandardQuery query;
    query.LotSize = doc::ReadWholeNumber(FieldText(m_lotSize));
    query.Level = m_level->currentText().toStdString();
    query.AqlPercent = standards::AqlPercent(Selection(m_aql));
    query.Inspection = static_cast<standards::Severity>(Selection(m_severity));
    query.Type = static_cast<standards::PlanType>(Selection(m_type));
    query.Count = static_cast<engine::CountKind>(Selection(m_count));
    return query;
}

standards::StandardLookup CStandardPlanDlg::Lookup() const {
    return standards::LookUpStandardPlan(Query());
}

// Runs at the end of OnInitDialog and after each change of an inspection field. It only displays:
// the document is not touched, and Install looks the plan up again for itself.
void CStandardPlanDlg::ShowPlan() {
    // A message about the fields as they were no longer applies.
    m_messageLine->clear();
    m_steps->clear();
    const standards::StandardLookup lookup = Lookup();
    // On a refusal the sample list is already empty, the letter is blanked as well, and the notes
    // give the reason, so no part of the former plan stays on show.
    if (!lookup.Ok) {
        m_codeLetter->clear();
        m_notes->setText(QString::fromStdString(lookup.Message));
        return;
    }
    m_codeLetter->setText(QString(QChar::fromLatin1(lookup.Plan.CodeLetter)));
    // An AQL above 10 counts nonconformities whatever the choice: the list shows it.
    const bool fixed = standards::CountsNonconformities(lookup.Plan.Aql);
    // The list is locked while the AQL fixes the count and freed again when it does not. Once
    // freed it keeps Nonconformities until the user chooses otherwise.
    m_count->setEnabled(!fixed);
    if (fixed) {
        // Without the blocker the selection would call ShowPlan again from inside itself; the
        // inner call would fill the sample list and the outer one would then add the same rows a
        // second time.
        const QSignalBlocker quiet(m_count);
        Select(m_count, static_cast<int>(engine::CountKind::Nonconformities));
    }
    int cumulative = 0;
    int sample = 1;
    for (const engine::PlanStep& step : lookup.Plan.Steps) {
        // Running total over the samples: two samples of 80 show cumulative sizes of 80 and 160.
        cumulative += step.SampleSize;
        // Constructing the item with the list as its parent both adds the row and hands over
        // ownership, so the clear above also frees the rows.
        auto* item = new QTreeWidgetItem(
            m_steps, {IntegerText(sample), IntegerText(step.SampleSize), IntegerText(cumulative),
                      CountText(step.AcceptanceNumber), IntegerText(step.RejectionNumber)});
        for (int c = 0; c < kStepColumns.size(); ++c) {
            item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        }
        ++sample;
    }
    QStringList notes;
    for (const std::string& note : standards::PlanNotes(lookup)) {
        notes << QString::fromStdString(note);
    }
    m_notes->setText(notes.join(QLatin1Char('\n')));
}

// Closes only after a successful installation. Otherwise the dialog stays open with its fields
// intact, so the user can correct them and try again.
void CStandardPlanDlg::accept() {
    if (Install(std::nullopt)) {
        QDialog::accept();
    }
}

// Installs the plan together with the plans to compare it with, then closes if all of them were
// drawn. Install leaves in m_skipped the ones that were not, and reject relies on the flag set
// here.
void CStandardPlanDlg::Compare(standards::CompareBy by) {
    if (!Install(by)) {
        return;
    }
    if (m_skipped.isEmpty()) {
        QDialog::accept();
        return;
    }
    // The plan and the plans drawn are installed: the dialog stays to say which were not.
    m_installed = true;
    // There is nothing left to cancel, since the document already holds the new plan.
    m_cancel->setText(QStringLiteral("Close"));
    m_messageLine->setText(QStringLiteral("Not drawn: %1.").arg(m_skipped));
}

// After a partial comparison the document has changed, so leaving by this button or by Escape must
// still report acceptance; RunStandardPlanCommand would otherwise tell its caller that nothing
// happened.
void CStandardPlanDlg::reject() {
    if (m_installed) {
        QDialog::accept();
        return;
    }
    QDialog::reject();
}

// Looks the plan up, stores it in a copy of the document, adds the compared plans when by is
// given, and has the curves computed. Each early return leaves m_document as it was, because only
// the copy has been changed by then. The result is that of the computation, so false can also
// follow after all the checks have passed.
bool CStandardPlanDlg::Install(std::optional<standards::CompareBy> by) {
    // Emptied first, so that Compare cannot read the list left by an earlier comparison.
    m_skipped.clear();
    // Read once and used for both the plan and its comparison, so both rest on the same field
    // values.
    const standards::StandardQuery query = Query();
    const standards::StandardLookup lookup = standards::LookUpStandardPlan(query);
    const standards::InstallablePlan plan = standards::PlanToInstall(lookup);
    if (!plan.Ok) {
        m_messageLine->setText(QString::fromStdString(plan.Message));
        // The focus moves to the lot size when that field was refused or when the whole lot would
        // be inspected, as a different lot size can resolve either; for other refusals the message
        // alone is shown.
        if (lookup.Refused == standards::QueryField::LotSize || lookup.InspectEveryItem) {
            m_lotSize->setFocus();
        }
        return false;
    }
    const int lotSize = doc::ReadWholeNumber(FieldText(m_lotSize));
    // The plan is stored in a copy and installed there on the worker, while the window goes on
    // showing the previous plan and curves, which a Cancel keeps.
    doc::CPlot9Doc planned = m_document;
    if (planned.CountKind != plan.Count) {
        // One count kind per chart: the plans drawn over it counted the other.
        planned.Overlays.clear();
        planned.CountKind = plan.Count;
    }
    const doc::FieldCheckResult stored = doc::StoreStepPlan(planned, lotSize, plan.Steps);
    if (!stored.Ok) {
        m_messageLine->setText(QString::fromStdString(stored.Message));
        return false;
    }
    // The kind follows from the number of samples the plan really has, not from the type chosen in
    // the list. The same kind labels the origin here and selects the record to install below.
    const doc::PlanKind kind = doc::StepPlanKind(plan.Steps.size());
    planned.Origin = doc::OriginOfRecord(planned, kind, doc::StandardCellOf(lotSize, lookup));
    if (by) {
        std::vector<standards::ComparedPlan> compared = standards::ComparedPlans(query, *by);
        // A comparison replaces the plans drawn before instead of adding to them.
        planned.Overlays.clear();
        for (standards::ComparedPlan& other : compared) {
            // A plan can drop out twice: the comparison may deliver it with a reason already, or
            // the overlay may refuse it, and its message then becomes the reason. Both kinds end
            // up in the skipped text.
            if (other.Skipped.empty()) {
                const doc::FieldCheckResult added = doc::AddStepPlanOverlay(
                    planned, lotSize, other.Plan.Steps, standards::ComparedPlanOrigin(other));
                if (!added.Ok) {
                    other.Skipped = added.Message;
                }
            }
        }
        const QString skipped = QString::fromStdString(standards::SkippedText(compared));
        // With nothing to draw, the comparison is given up as a whole: the copy is dropped and the
        // main plan is not installed either.
        if (planned.Overlays.empty()) {
            m_messageLine->setText(QStringLiteral("No other plan to compare: %1.").arg(skipped));
            return false;
        }
        // The plans are compared on one curve each.
        planned.AllStepsShown = false;
        m_skipped = skipped;
    }
    // Taken from the document here and captured by value, like the kind, so the computation needs
    // nothing from the dialog.
    const bool advanced = m_document.AdvancedShown != 0;
    return ComputeDocument(
        this, m_document, planned, QStringLiteral("%1: computing the curves").arg(windowTitle()),
        [kind, advanced](doc::CPlot9Doc& copy, const doc::CurveMonitor& monitor) {
            return copy.InstallPlan(kind, false, advanced, monitor);
        });
}

// Draws the plans of the switching scheme and keeps the scheme with the document. The rules are
// checked first, then the scheme is looked up, and its first plan is stored as the main one with
// the scheme's plans laid over it. As in Install, everything happens in a copy, so a refusal on
// the way changes nothing.
void CStandardPlanDlg::SchemePerformance() {
    m_skipped.clear();
    m_messageLine->clear();
    QString message;
    QWidget* field = nullptr;
    const std::optional<standards::SchemeSettings> settings = m_rules->Settings(message, field);
    if (!settings) {
        m_messageLine->setText(message);
        // The pointer is set whenever no settings come back, because Settings names a field on
        // each of its failures.
        field->setFocus();
        return;
    }
    standards::StandardQuery query = Query();
    // The severity list is overridden: the scheme is asked for from normal inspection, whatever
    // severity the dialog shows.
    query.Inspection = standards::Severity::Normal;
    const standards::InspectionScheme scheme = standards::LookUpScheme(query);
    if (!scheme.Ok) {
        m_messageLine->setText(QString::fromStdString(scheme.Message));
        if (scheme.Refused == standards::QueryField::LotSize) {
            m_lotSize->setFocus();
        }
        return;
    }
    const int lotSize = doc::ReadWholeNumber(FieldText(m_lotSize));
    const standards::InstallablePlan normal = standards::PlanToInstall(scheme.Plans[0]);
    doc::CPlot9Doc planned = m_document;
    const doc::FieldCheckResult stored = doc::StoreStepPlan(planned, lotSize, normal.Steps);
    if (!stored.Ok) {
        m_messageLine->setText(QString::fromStdString(stored.Message));
        return;
    }
    const doc::PlanKind kind = doc::StepPlanKind(normal.Steps.size());
    // The origin is taken from the scheme's first plan, the same one that was just stored, so
    // record and origin describe one plan.
    planned.Origin =
        doc::OriginOfRecord(planned, kind, doc::StandardCellOf(lotSize, scheme.Plans[0]));
    doc::OverlaySchemePlans(planned, scheme, lotSize);
    // Built before the computation starts and captured by value, so the rules kept are those that
    // were checked above.
    const doc::SchemeRecord record = doc::SchemeRecordOf(query, *settings);
    const bool advanced = m_document.AdvancedShown != 0;
    const bool computed = ComputeDocument(
        this, m_document, planned, QStringLiteral("%1: computing the scheme").arg(windowTitle()),
        [kind, advanced, record](doc::CPlot9Doc& copy, const doc::CurveMonitor& monitor) {
            // The plan has to be installed before the scheme is attached to the same copy. If the
            // installation does not complete, its own outcome is returned and the scheme is not
            // attempted.
            const doc::ComputeOutcome installed = copy.InstallPlan(kind, false, advanced, monitor);
            if (!doc::Completed(installed)) {
                return installed;
            }
            // Both steps count as one: when attaching does not complete, the whole computation
            // reports Stopped, even though the plan's curves were finished.
            return doc::Completed(doc::AttachScheme(copy, record, monitor))
                       ? installed
                       : doc::ComputeOutcome::Stopped;
        });
    // When the computation did not succeed the dialog stays open with its fields, so it can be
    // started again.
    if (computed) {
        QDialog::accept();
    }
}

// True when the dialog ended as accepted, which includes closing it after a comparison that drew
// only part of the plans.
bool RunStandardPlanCommand(doc::CPlot9Doc& document, QWidget* parent) {
    CStandardPlanDlg dialog(document, parent);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace dialogs
