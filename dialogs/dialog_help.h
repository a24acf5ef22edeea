// Context help of a dialog: F1 on the focused control, or a click in What's This mode (Shift+F1),
// opens the help window at the context number the dialog lists for that control; a control
// that is not listed makes no help call.
#pragma once

#include <QObject>
#include <map>
#include <vector>

class QDialog;
class QWidget;

namespace dialogs {

struct HelpEntry {
    int Control;
    int Context;
};

class DialogHelp : public QObject {
    Q_OBJECT
  public:
    // Watches the dialog and every control it holds now; call once its controls exist.
    DialogHelp(QDialog& dialog, const std::vector<HelpEntry>& table);

    // The context number of a control id, 0 when the control has no help.
    int ContextOf(int control) const;
    // A help request from a control: opens the help window when the control is listed.
    // Returns whether a help call was made.
    bool RequestHelp(const QWidget* control) const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QDialog& m_dialog;
    std::map<int, int> m_contexts;
};

}  // namespace dialogs
