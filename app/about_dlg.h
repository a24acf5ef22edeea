// CAboutDlg: dialog 100 "About LOTWISE", a credits text and an OK button.
#pragma once

#include <QDialog>

namespace app {

class CAboutDlg : public QDialog {
    Q_OBJECT

  public:
    explicit CAboutDlg(QWidget* parent = nullptr);
};

}  // namespace app
