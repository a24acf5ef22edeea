// F1 and What's This in the plan dialogs: the control's id is looked up in the dialog's table
// and the help window opened at the context number found.
#include "dialogs/dialog_help.h"

#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QWhatsThis>
#include <QWidget>

#include "dialogs/dialog_controls.h"
#include "resources/help_context.h"

namespace dialogs {

DialogHelp::DialogHelp(QDialog& dialog, const std::vector<HelpEntry>& table)
    : QObject(&dialog), m_dialog(dialog) {
    for (const HelpEntry& e : table) {
        m_contexts[e.Control] = e.Context;
    }
    // The key goes to the focused control first; watching every control lets the first one
    // that sees F1 answer it, whether or not that control would pass it on.
    dialog.installEventFilter(this);
    for (QWidget* w : dialog.findChildren<QWidget*>()) {
        w->installEventFilter(this);
    }
}

int DialogHelp::ContextOf(int control) const {
    const auto it = m_contexts.find(control);
    return it == m_contexts.end() ? 0 : it->second;
}

bool DialogHelp::RequestHelp(const QWidget* control) const {
    const int context = ContextOf(ControlId(control));
    if (context == 0) {
        return false;
    }
    res::OpenHelpContext(context);
    return true;
}

bool DialogHelp::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress: {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() != Qt::Key_F1) {
                break;
            }
            if (key->modifiers() == Qt::ShiftModifier) {
                QWhatsThis::enterWhatsThisMode();
            } else if (key->modifiers() == Qt::NoModifier) {
                RequestHelp(m_dialog.focusWidget());
            }
            return true;
        }
        case QEvent::QueryWhatsThis:
        case QEvent::WhatsThis: {
            const auto* widget = qobject_cast<const QWidget*>(watched);
            if (widget == nullptr || ContextOf(ControlId(widget)) == 0) {
                break;  // no help here: What's This looks further or gives up
            }
            if (event->type() == QEvent::WhatsThis) {
                RequestHelp(widget);
            }
            event->accept();
            return true;
        }
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace dialogs
