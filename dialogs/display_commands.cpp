// The display commands of the chart: each opens its dialog modally (through a replaceable run
// so tests can answer it), writes the result into the document and redraws at once.
#include "dialogs/display_commands.h"

#include <QColorDialog>
#include <QDialog>
#include <algorithm>

#include "dialogs/color_value.h"
#include "dialogs/curve_params_dlg.h"
#include "dialogs/curve_type_dlg.h"
#include "dialogs/dialog_controls.h"
#include "dialogs/document_computation.h"
#include "dialogs/max_ordinate_dlg.h"
#include "document/curve_driver.h"
#include "document/curve_type_offer.h"
#include "document/plan_kind.h"
#include "document/plot9_doc.h"
#include "document/scheme_curve.h"
#include "resources/command_ids.h"

namespace dialogs {

namespace {

// The ids stand in menu order, which DisplayCommandIds hands out. IsDisplayCommand answers from
// this table but RunDisplayCommand from its own switch, so a new id goes into both, with
// kDisplayCommandCount raised; a count larger than the list would leave ids of 0 at its end.
constexpr int kCommandIds[kDisplayCommandCount] = {res::kCurveParameters, res::kCurveColor,
                                                   res::kCurveType, res::kMaximumOrdinate,
                                                   res::kViewExportValues};

int RunModal(QDialog& dialog, const DisplayCommandHooks& hooks) {
    return hooks.RunModal ? hooks.RunModal(dialog) : dialog.exec();
}

std::optional<QColor> ChooseColor(const QColor& initial, QWidget* parent,
                                  const DisplayCommandHooks& hooks) {
    if (hooks.ChooseColor) {
        return hooks.ChooseColor(initial, parent);
    }
    // QColorDialog::getColor reports a cancel as an invalid colour; it becomes an empty optional,
    // the same answer a hook gives for a cancel.
    const QColor chosen = QColorDialog::getColor(initial, parent);
    return chosen.isValid() ? std::optional<QColor>(chosen) : std::nullopt;
}

// Without a view link the document keeps its new values and nothing is drawn.
void Redraw(doc::CPlot9Doc& document) {
    if (document.ViewLink != nullptr) {
        document.ViewLink->RedrawChart();
    }
}

// The test relies on the stored values of the base kinds running from Single to Progressive; a
// value outside that range counts as no plan.
bool PlanInstalled(const doc::CPlot9Doc& document) {
    const int base = doc::StoredValue(doc::BaseKind(document.PlanKind));
    return base >= doc::StoredValue(doc::PlanKind::Single) &&
           base <= doc::StoredValue(doc::PlanKind::Progressive);
}

}  // namespace

const int* DisplayCommandIds() {
    return kCommandIds;
}

bool IsDisplayCommand(int commandId) {
    return std::find(std::begin(kCommandIds), std::end(kCommandIds), commandId) !=
           std::end(kCommandIds);
}

// True means that the id was recognised, not that anything changed: a cancelled dialog or a
// command refused for want of a plan returns true as well.
bool RunDisplayCommand(int commandId, doc::CPlot9Doc& document, QWidget* parent,
                       const DisplayCommandHooks& hooks) {
    switch (commandId) {
        case res::kCurveParameters:
            OnCurveParameters(document, parent, hooks);
            return true;
        case res::kCurveColor:
            OnCurveColor(document, parent, hooks);
            return true;
        case res::kCurveType:
            OnCurveType(document, parent, hooks);
            return true;
        case res::kMaximumOrdinate:
            OnMaximumOrdinate(document, parent, hooks);
            return true;
        case res::kViewExportValues:
            OnViewExportValues(document, parent, hooks);
            return true;
        default:
            return false;
    }
}

void OnCurveParameters(doc::CPlot9Doc& document, QWidget* parent,
                       const DisplayCommandHooks& hooks) {
    if (!PlanInstalled(document)) {
        return;
    }
    // Taken before the dialog exists, because the dialog writes the new range straight into the
    // document.
    doc::CPlot9Doc before = document;
    CCurveParamsDlg dialog(document, parent);
    if (RunModal(dialog, hooks) != QDialog::Accepted) {
        return;
    }
    // The dialog has written the range: it is computed on a copy, while the window goes on
    // showing the curves as they were, which a Cancel keeps.
    doc::CPlot9Doc ranged = std::move(document);
    // The document has just been moved from, so it gets its old state back before ComputeDocument
    // shows it or takes a result into it. A cancelled computation then needs no undoing, and the
    // return value can be ignored.
    document = std::move(before);
    // A range of 100 points gives a series length of 101.
    ranged.SeriesLength = ranged.Range.PointCount + 1;
    ComputeDocument(parent, document, ranged,
                    QStringLiteral("Curve parameters: computing the curves"),
                    [](doc::CPlot9Doc& copy, const doc::CurveMonitor& monitor) {
                        return doc::ComputeCurves(copy, monitor);
                    });
}

void OnCurveColor(doc::CPlot9Doc& document, QWidget* parent, const DisplayCommandHooks& hooks) {
    const std::optional<QColor> chosen = ChooseColor(QColor(Qt::black), parent, hooks);
    // A replaced chooser may return a colour that is present but invalid, so both are tested
    // before CurveColor is overwritten.
    if (!chosen || !chosen->isValid()) {
        return;
    }
    document.CurveColor = ColorValueFromColor(*chosen);
    Redraw(document);
}

int OfferedStepCount(const doc::CPlot9Doc& document) {
    return ::doc::OfferedStepCount(document);
}

void OnCurveType(doc::CPlot9Doc& document, QWidget* parent, const DisplayCommandHooks& hooks) {
    if (!PlanInstalled(document)) {
        return;  // the chart shows only its invitation: nothing to choose from
    }
    // The qualified name is needed: the argument's type belongs to doc, so a plain call would find
    // doc::OfferedStepCount too and be ambiguous.
    CCurveTypeDlg dialog(dialogs::OfferedStepCount(document), document, parent);
    if (RunModal(dialog, hooks) != QDialog::Accepted) {
        return;
    }
    // The order matters. A scheme curve replaces the plan's curves, so it is tested first; with
    // all steps chosen, CurveType() and Step() read as the acceptance curve of step 1, so reaching
    // SelectCurve would plot that single step.
    if (dialog.SchemeCurve() != doc::SchemeCurve::None) {
        doc::SelectSchemeCurve(document, dialog.SchemeCurve());
    } else if (dialog.AllSteps()) {
        document.SelectAllStepAcceptance();
    } else {
        document.SelectCurve(dialog.CurveType(), dialog.Step());
    }
    Redraw(document);
}

void OnMaximumOrdinate(doc::CPlot9Doc& document, QWidget* parent,
                       const DisplayCommandHooks& hooks) {
    CMaxOrdinateDlg dialog(parent);
    if (RunModal(dialog, hooks) != QDialog::Accepted) {
        return;
    }
    // Only the scale of the drawing changes, so a redraw is enough and no curve is recomputed.
    document.MaxOrdinate = dialog.Maximum();
    Redraw(document);
}

void OnViewExportValues(doc::CPlot9Doc& document, QWidget* parent,
                        const DisplayCommandHooks& hooks) {
    CValuesDlg dialog(document, parent, hooks.Values);
    // The dialog's result is not used: closing the list either way applies nothing here and needs
    // no redraw.
    RunModal(dialog, hooks);
}

}  // namespace dialogs
