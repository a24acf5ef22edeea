// The compare plans dialog: a check list of plans, each shown with its window, its legend text
// and a swatch of its colour, and its OK, which writes the document's overlays.
#include "dialogs/compare_plans_dlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/color_value.h"
#include "dialogs/dialog_controls.h"
#include "dialogs/display_commands.h"
#include "dialogs/document_computation.h"
#include "document/plot9_doc.h"
#include "resources/curve_dialog_ids.h"

namespace dialogs {

namespace {

// Lets the user choose which plans are drawn over a document's chart, then computes their curves.
// The constructor builds one list of rows, existing overlays first and then the plans of other
// windows, and the check list shows them in that same order. Its accept() reads the check boxes
// back by index and replaces the document's overlays. OnComparePlans runs the dialog, moves the
// new overlays into a copy, puts the old ones back, and hands both documents to ComputeDocument.
constexpr int kSwatchSize = 12;

// The stored colour has red in its low byte, so 0x000000FF must fill red; the conversion keeps
// that order right.
QIcon Swatch(std::uint32_t color) {
    QPixmap pixmap(kSwatchSize, kSwatchSize);
    pixmap.fill(ColorFromColorValue(color));
    return QIcon(pixmap);
}

QString Legend(const doc::PlanOverlay& o) {
    return QString::fromStdString(doc::PlanLegend(o.Kind, o.Record));
}

// Rejects the None kind and also a stored kind beyond the last known one. The command applies it
// to its own document and the dialog to each other window.
bool PlanInstalled(const doc::CPlot9Doc& d) {
    return doc::BaseKind(d.PlanKind) != doc::PlanKind::None &&
           doc::StoredValue(d.PlanKind) <= doc::StoredValue(doc::kLastPlanKind);
}

}  // namespace

CComparePlansDlg::CComparePlansDlg(doc::CPlot9Doc& document,
                                   const std::vector<OpenPlanWindow>& others, QWidget* parent)
    : QDialog(parent), m_document(document) {
    SetControlId(this, res::kComparePlansDialog);
    setWindowTitle(QStringLiteral("Compare plans"));
    m_list = new QListWidget(this);
    SetControlId(m_list, res::kComparePlanList);
    m_messageLine = NewMessageLine(res::kComparePlansMessageLine, 2,
                                   QStringLiteral("Open another chart window with a plan to "
                                                  "compare it with this one."),
                                   this);

    // One title per existing overlay, empty until an open window is found with the same plan.
    // Titles for new rows are appended after these, so titles[i] ends up describing m_rows[i].
    std::vector<QString> titles(document.Overlays.size());
    for (const OpenPlanWindow& window : others) {
        if (window.Document == nullptr || window.Document == &document ||
            !PlanInstalled(*window.Document)) {
            continue;
        }
        // The window's own curve colour travels with its plan; accept() may replace it if the
        // chart already uses it.
        const doc::PlanOverlay plan = doc::OverlayOf(*window.Document, window.Document->CurveColor);
        bool shown = false;
        for (std::size_t i = 0; i < document.Overlays.size(); ++i) {
            if (doc::SamePlan(document.Overlays[i], plan)) {
                titles[i] = window.Title;  // the overlay stands for this window's plan
                shown = true;
            }
        }
        // m_rows and titles grow together here; pushing to one without the other would label the
        // rows with the wrong windows.
        if (!shown) {
            m_rows.push_back({plan, false});
            titles.push_back(window.Title);
        }
    }
    // Existing overlays go in front to match the layout of titles. With two overlays and one new
    // plan, titles 0 and 1 belong to the overlays and title 2 to the new plan.
    std::vector<Row> rows;
    for (const doc::PlanOverlay& overlay : document.Overlays) {
        rows.push_back({overlay, true});
    }
    rows.insert(rows.end(), m_rows.begin(), m_rows.end());
    m_rows = std::move(rows);
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        const Row& row = m_rows[i];
        // An overlay whose plan is in no other open window has no title and shows its legend
        // alone.
        const QString text = titles[i].isEmpty()
                                 ? Legend(row.Plan)
                                 : titles[i] + QStringLiteral(": ") + Legend(row.Plan);
        // Constructing the item with m_list appends it, so list index and m_rows index agree,
        // which accept() relies on.
        auto* item = new QListWidgetItem(Swatch(row.Plan.Color), text, m_list);
        // Without the selectable flag a row can be checked but not highlighted.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(row.Overlaid ? Qt::Checked : Qt::Unchecked);
    }
    if (m_rows.empty()) {
        m_messageLine->setText(
            QStringLiteral("Open another chart window with a plan to compare it with this one."));
    }
    m_list->setMinimumWidth(m_list->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 80);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    SetControlId(buttons->button(QDialogButtonBox::Ok), res::kCurveDialogOk);
    SetControlId(buttons->button(QDialogButtonBox::Cancel), res::kCurveDialogCancel);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &CComparePlansDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CComparePlansDlg::reject);

    auto* column = new QVBoxLayout(this);
    column->addWidget(new QLabel(QStringLiteral("Plans drawn over this chart:"), this));
    column->addWidget(m_list);
    column->addWidget(m_messageLine);
    column->addWidget(buttons);
}

void CComparePlansDlg::accept() {
    // Pointers into m_rows, valid because the rows do not change after the constructor.
    std::vector<const Row*> checked;
    for (int i = 0; i < m_list->count(); ++i) {
        if (m_list->item(i)->checkState() == Qt::Checked) {
            checked.push_back(&m_rows[static_cast<std::size_t>(i)]);
        }
    }
    // Checked before anything is written, so a refusal leaves the document's overlays untouched
    // and the dialog open.
    if (checked.size() > static_cast<std::size_t>(doc::kMaxOverlays)) {
        m_messageLine->setText(QStringLiteral("Check at most %1 plans.").arg(doc::kMaxOverlays));
        return;
    }
    // The overlays kept keep their colours; a new one takes its document's colour unless a
    // curve of the chart has it already, so that the legend tells every curve apart.
    std::vector<std::uint32_t> used{m_document.CurveColor};
    // Kept colours are all gathered before any new plan is given one, so a new plan cannot take
    // the colour of an overlay that stays.
    for (const Row* row : checked) {
        if (row->Overlaid) {
            used.push_back(row->Plan.Color);
        }
    }
    std::vector<doc::PlanOverlay> overlays;
    for (const Row* row : checked) {
        doc::PlanOverlay plan = row->Plan;
        if (!row->Overlaid) {
            plan.Color = doc::DistinctColor(plan.Color, used);
            // Recorded at once so that the next new plan avoids it too: two windows that both use
            // the same colour do not end up sharing it on the chart.
            used.push_back(plan.Color);
        }
        overlays.push_back(std::move(plan));
    }
    m_document.Overlays = std::move(overlays);
    QDialog::accept();
}

void OnComparePlans(doc::CPlot9Doc& document, const std::vector<OpenPlanWindow>& others,
                    QWidget* parent, const DisplayCommandHooks& hooks) {
    if (!PlanInstalled(document)) {
        return;
    }
    // Saved before the dialog runs, because its accept() writes straight into the document.
    std::vector<doc::PlanOverlay> before = document.Overlays;
    CComparePlansDlg dialog(document, others, parent);
    // A hook, when set, runs the dialog in place of exec(); its result is read the same way.
    const int result = hooks.RunModal ? hooks.RunModal(dialog) : dialog.exec();
    // A rejected dialog has written nothing, so there is nothing to restore.
    if (result != QDialog::Accepted) {
        return;
    }
    // The dialog has written the overlays: their curves are computed on a copy while the window
    // goes on showing the chart as it was, which a Cancel keeps.
    doc::CPlot9Doc compared = document;
    document.Overlays = std::move(before);
    // Unchecking every plan leaves the all-steps setting as it was.
    if (!compared.Overlays.empty()) {
        compared.AllStepsShown = false;
    }
    ComputeDocument(
        parent, document, compared, QStringLiteral("Compare plans: computing the curves"),
        [](doc::CPlot9Doc& copy, const doc::CurveMonitor& monitor) {
            // The plan's own curves stay as they are.
            return doc::ComputeOverlayCurves(copy, monitor) ? doc::ComputeOutcome::NothingToCompute
                                                            : doc::ComputeOutcome::Stopped;
        });
}

}  // namespace dialogs
