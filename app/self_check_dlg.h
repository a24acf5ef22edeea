// Help > "Self-check": the program's reference cases recomputed on a worker thread, then shown
// case by case (expected, obtained, tolerance, PASS or FAIL) under their summary line and date.
#pragma once

#include <QDialog>

#include "selfcheck/self_check.h"

class QWidget;

namespace app {

class CSelfCheckDlg : public QDialog {
    Q_OBJECT
  public:
    // date: when the cases were run, as the summary shows it.
    CSelfCheckDlg(const selfcheck::SelfCheckResult& result, const QString& date,
                  QWidget* parent = nullptr);
};

// Runs the shipped cases on a worker (progress dialog and Cancel after a moment) and shows the
// dialog; a cancelled run shows nothing.
void RunSelfCheckCommand(QWidget* parent);

}  // namespace app
