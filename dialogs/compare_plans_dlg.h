// CComparePlansDlg, "Compare plans": which plans to draw over the chart of a document, one
// check box per plan: those already overlaid (checked) and those of the other open chart
// windows (unchecked). OK overlays the checked plans and no others, so unchecking removes one.
#pragma once

#include <QDialog>
#include <QString>
#include <vector>

#include "document/plan_overlay.h"

class QLabel;
class QListWidget;

namespace doc {
class CPlot9Doc;
}

namespace dialogs {

struct DisplayCommandHooks;

// Another open chart window: its document and the name its plan goes by (the document's
// name, "plan.lw").
struct OpenPlanWindow {
    const doc::CPlot9Doc* Document = nullptr;
    QString Title;
};

class CComparePlansDlg : public QDialog {
    Q_OBJECT

  public:
    // others may include the document's own window and windows without a plan: neither is
    // offered.
    CComparePlansDlg(doc::CPlot9Doc& document, const std::vector<OpenPlanWindow>& others,
                     QWidget* parent = nullptr);

    // Each row shows its plan by origin with a swatch of the colour it is drawn in: a new one
    // its document's colour unless the chart or an earlier row has it. OK: the checked plans
    // become the document's overlays, in those colours; more than kMaxOverlays are refused with
    // a message.
    void accept() override;

    QListWidget* PlanList() const { return m_list; }

  private:
    struct Row {
        doc::PlanOverlay Plan;
        bool Overlaid = false;  // already on the chart: it keeps its colour
    };

    doc::CPlot9Doc& m_document;
    std::vector<Row> m_rows;
    QListWidget* m_list = nullptr;
    QLabel* m_messageLine = nullptr;
};

// The display command: only with a plan installed, the dialog, then the overlays' curves
// computed over the chart's range on the worker (a Cancel keeps the chart as it was) and the
// chart redrawn. Overlays turn the all-steps view back into the single curve they are compared
// on.
void OnComparePlans(doc::CPlot9Doc& document, const std::vector<OpenPlanWindow>& others,
                    QWidget* parent, const DisplayCommandHooks& hooks);

}  // namespace dialogs
