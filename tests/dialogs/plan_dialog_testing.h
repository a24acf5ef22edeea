// Helpers of the plan dialog tests: controls found by id, typing into them, pressing OK, and a
// recorder of help calls.
#pragma once

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <initializer_list>
#include <utility>
#include <vector>

#include "document/plot9_doc.h"
#include "resources/help_context.h"

namespace plantest {

template <class T = QWidget>
T* Control(const QWidget& dialog, int id) {
    T* found = dialog.findChild<T*>(QString::number(id));
    EXPECT_NE(found, nullptr) << "no control " << id;
    return found;
}

// Replaces a field's text by typing it, as a user does (the number style applies).
inline void Type(const QWidget& dialog, int id, const QString& text) {
    QLineEdit* edit = Control<QLineEdit>(dialog, id);
    if (edit == nullptr) {
        return;
    }
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

inline void TypeAll(const QWidget& dialog,
                    std::initializer_list<std::pair<int, const char*>> fields) {
    for (const auto& [id, text] : fields) {
        Type(dialog, id, QString::fromUtf8(text));
    }
}

inline void Choose(const QWidget& dialog, int id, int index) {
    if (QComboBox* list = Control<QComboBox>(dialog, id)) {
        list->setCurrentIndex(index);
    }
}

// Clicks the push button of a control id.
inline void Click(const QWidget& dialog, int id) {
    QTest::mouseClick(Control<QPushButton>(dialog, id), Qt::LeftButton);
}

inline void PressOk(QDialog& dialog) {
    QTest::mouseClick(Control<QPushButton>(dialog, 1), Qt::LeftButton);
}

inline QString Text(const QWidget& dialog, int id) {
    QWidget* w = Control(dialog, id);
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        return edit->text();
    }
    if (auto* label = qobject_cast<QLabel*>(w)) {
        return label->text();
    }
    if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        return button->text();
    }
    if (auto* list = qobject_cast<QComboBox*>(w)) {
        return list->currentText();
    }
    return {};
}

inline QString Message(const QWidget& dialog, int id = 1061) {
    return Text(dialog, id);
}

inline QStringList Items(const QWidget& dialog, int id) {
    QStringList items;
    if (QComboBox* list = Control<QComboBox>(dialog, id)) {
        for (int i = 0; i < list->count(); ++i) {
            items << list->itemText(i);
        }
    }
    return items;
}

inline QString AccessibleName(QWidget* w) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    return iface == nullptr ? QString() : iface->text(QAccessible::Name);
}

// The texts of the labels that label a control (a list is named by its selection on Linux and
// reached from its label through this relation).
inline QStringList LabelledBy(QWidget* w) {
    QStringList labels;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    if (iface == nullptr) {
        return labels;
    }
    for (const auto& [other, relation] : iface->relations(QAccessible::Label)) {
        labels << other->text(QAccessible::Name);
    }
    return labels;
}

// Records the context numbers the dialogs ask the help window for.
class HelpRecorder {
  public:
    HelpRecorder() {
        res::SetHelpOpener([this](int context) { Calls.push_back(context); });
    }
    ~HelpRecorder() { res::SetHelpOpener({}); }
    HelpRecorder(const HelpRecorder&) = delete;
    HelpRecorder& operator=(const HelpRecorder&) = delete;

    // F1 on the control with focus; returns the contexts asked for.
    std::vector<int> F1On(QWidget& dialog, int id) {
        Calls.clear();
        QWidget* w = Control(dialog, id);
        if (w != nullptr) {
            w->setFocus();
            QTest::keyClick(w, Qt::Key_F1);
        }
        return Calls;
    }
    // The What's This request a click in Shift+F1 mode sends to a control.
    std::vector<int> WhatsThisOn(QWidget& dialog, int id) {
        Calls.clear();
        QWidget* w = Control(dialog, id);
        if (w != nullptr) {
            QHelpEvent event(QEvent::WhatsThis, QPoint(2, 2), w->mapToGlobal(QPoint(2, 2)));
            QApplication::sendEvent(w, &event);
        }
        return Calls;
    }

    std::vector<int> Calls;
};

// Every control of a dialog is shown (and so enabled states and focus work as on screen).
inline void Open(QDialog& dialog) {
    dialog.show();
    QApplication::processEvents();
}

}  // namespace plantest
