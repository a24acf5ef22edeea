// CCurveParamsDlg, "Curve parameters": the abscissa range of the curves in percent, the number
// of grid intervals and up to ten specific lot qualities, written into the document's Range
// field by field as each passes its check; then the objectives the chart marks (AQL, LQL,
// alpha, beta), empty when unknown.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace doc {
class CPlot9Doc;
}

namespace dialogs {

class CCurveParamsDlg : public QDialog {
    Q_OBJECT

  public:
    explicit CCurveParamsDlg(doc::CPlot9Doc& document, QWidget* parent = nullptr);

    // OK: the checks in order; the first failure shows its message and keeps the dialog open.
    void accept() override;

    // The lines of the specific values field as the control counts them: an empty field is one
    // empty line, and a final line break leaves an empty last line.
    std::vector<std::string> SpecificLines() const;

  private:
    void OnInitDialog();

    doc::CPlot9Doc& m_document;
    QLineEdit* m_minimum = nullptr;
    QLineEdit* m_maximum = nullptr;
    QLineEdit* m_pointCount = nullptr;
    QLineEdit* m_specificCount = nullptr;
    QPlainTextEdit* m_specificValues = nullptr;
    QLineEdit* m_aql = nullptr;
    QLineEdit* m_lql = nullptr;
    QLineEdit* m_alpha = nullptr;
    QLineEdit* m_beta = nullptr;
    QLabel* m_messageLine = nullptr;
};

}  // namespace dialogs
