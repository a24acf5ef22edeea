// File > "Plan report...": the report's title (the document's name until edited), the OC
// table's lot qualities, the form (PDF, HTML, Markdown), the page size of a PDF and the file to
// write. OK checks the qualities and the file name on the dialog's message line.
#pragma once

#include <QDialog>
#include <QString>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;

namespace dialogs {

enum class ReportForm { Pdf, Html, Markdown };
enum class ReportPage { A4, Letter };

struct PlanReportChoice {
    QString Title;
    std::vector<double> QualitiesPercent;  // empty: the default table
    ReportForm Form = ReportForm::Pdf;
    ReportPage Page = ReportPage::A4;
    QString Path;
};

class CPlanReportDlg : public QDialog {
    Q_OBJECT
  public:
    // documentName: the default title; folder: where the report file is proposed.
    CPlanReportDlg(const QString& documentName, const QString& folder, QWidget* parent = nullptr);
    const PlanReportChoice& Choice() const { return m_choice; }

  public slots:
    void accept() override;

  private:
    // The file's suffix follows the form chosen.
    void OnFormChanged(int index);
    void OnBrowse();

    QLineEdit* m_title = nullptr;
    QLineEdit* m_qualities = nullptr;
    QComboBox* m_form = nullptr;
    QComboBox* m_page = nullptr;
    QLineEdit* m_file = nullptr;
    QLabel* m_message = nullptr;
    PlanReportChoice m_choice;
};

// The suffix of a form's files: ".pdf", ".html", ".md".
QString ReportSuffix(ReportForm form);

}  // namespace dialogs
