// CMaxOrdinateDlg, "Maximum on curve": a user maximum for the ordinate axis, any positive
// number. It writes nothing; the caller stores the value as the document's MaxOrdinate.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;

namespace dialogs {

class CMaxOrdinateDlg : public QDialog {
    Q_OBJECT

  public:
    explicit CMaxOrdinateDlg(QWidget* parent = nullptr);

    void accept() override;

    // The value read by the last OK.
    double Maximum() const { return m_maximum; }

  private:
    double m_maximum = 0.0;
    QLineEdit* m_edit = nullptr;
    QLabel* m_messageLine = nullptr;
};

}  // namespace dialogs
