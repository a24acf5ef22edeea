// The progress dialog of a long computation or search: what is being done, how far it is (lot
// qualities done of the total, or a busy bar for a search, which counts nothing) and Cancel.
// Shown by RunWork (dialogs/background_work.h) once the work has lasted long enough.
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QProgressBar;
class QPushButton;

namespace dialogs {

class WorkProgressDlg : public QDialog {
    Q_OBJECT

  public:
    // Object names of the parts, for tests and accessibility.
    static constexpr const char* kObjectName = "workProgress";
    static constexpr const char* kCancelName = "workProgressCancel";
    static constexpr const char* kDetailName = "workProgressDetail";
    static constexpr const char* kBarName = "workProgressBar";

    WorkProgressDlg(const QString& title, QWidget* parent);

    // The second line and the bar: `done` of `total` (a total of 0 shows a busy bar).
    void ShowProgress(const QString& detail, int done, int total);
    // After Cancel: the work is being stopped.
    void ShowCancelling();

    // Escape, the window's close button and the closing of the window it belongs to all mean
    // Cancel; the dialog stays until the work has stopped.
    void reject() override;

  signals:
    void CancelRequested();

  private:
    QLabel* m_detail = nullptr;
    QProgressBar* m_bar = nullptr;
    QPushButton* m_cancel = nullptr;
    bool m_cancelling = false;
};

}  // namespace dialogs
