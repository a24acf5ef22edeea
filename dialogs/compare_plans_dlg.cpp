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

    std::vector<Row> offered;
    std::vector<doc::PlanOverlay> overlaid = document.Overlays;
    for (const OpenPlanWindow& window : others) {
        if (window.Document == nullptr || window.Document == &document ||
            !PlanInstalled(*window.Document)) {
            continue;
        }
        doc::PlanOverlay plan = doc::OverlayOf(*window.Document, window.Document->CurveColor);
        plan.Origin = window.Title.toStdString();
        bool shown = false;
        for (doc::PlanOverlay& overlay : overlaid) {
            if (doc::SamePlan(overlay, plan)) {
                // The overlay stands for this window's plan; one of unknown origin takes its name.
                if (overlay.Origin.empty()) {
                    overlay.Origin = plan.Origin;
                }
                shown = true;
            }
        }
        if (!shown) {
            offered.push_back({plan, false});
        }
    }
    // Each plan offered gets now the colour it will be drawn in: its document's, unless a curve
    // of the chart or an earlier plan has it, so that the swatch is the colour of the chart.
    std::vector<std::uint32_t> used{document.CurveColor};
    for (const doc::PlanOverlay& overlay : overlaid) {
        m_rows.push_back({overlay, true});
        used.push_back(overlay.Color);
    }
    for (Row& row : offered) {
        row.Plan.Color = doc::DistinctColor(row.Plan.Color, used);
        used.push_back(row.Plan.Color);
        m_rows.push_back(std::move(row));
    }
    for (const Row& row : m_rows) {
        auto* item = new QListWidgetItem(
            Swatch(row.Plan.Color), QString::fromStdString(doc::OverlayLegend(row.Plan)), m_list);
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
    std::vector<const Row*> checked;
    for (int i = 0; i < m_list->count(); ++i) {
        if (m_list->item(i)->checkState() == Qt::Checked) {
            checked.push_back(&m_rows[static_cast<std::size_t>(i)]);
        }
    }
    if (checked.size() > static_cast<std::size_t>(doc::kMaxOverlays)) {
        m_messageLine->setText(QStringLiteral("Check at most %1 plans.").arg(doc::kMaxOverlays));
        return;
    }
    // Every plan is drawn in the colour its swatch shows.
    std::vector<doc::PlanOverlay> overlays;
    for (const Row* row : checked) {
        overlays.push_back(row->Plan);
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
