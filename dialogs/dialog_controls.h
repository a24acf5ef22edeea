// The small pieces every plan dialog builds its controls from: a control named by its id, the
// number-style edit (the keyboard types digits only), labels as buddies, drop-down lists, the
// message line, the reading of a field as text and the printf texts written into fields.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <QValidator>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <string>

class QComboBox;
class QGridLayout;
class QGroupBox;

namespace dialogs {

// Gives a control its id as object name; the id of a control, 0 for one without.
void SetControlId(QWidget* control, int id);
int ControlId(const QObject* control);

// Number style: a typed character that is not a digit is refused, whatever the field holds
// already. Text the program writes (an acceptance number of -1, a long NMAX) stays as it is and
// reads back as it is; nothing is masked or fixed up.
class NumberStyleValidator : public QValidator {
    Q_OBJECT
  public:
    // maxTyped: the longest text typing may make (0: no limit); a longer text the program
    // wrote stays.
    explicit NumberStyleValidator(QLineEdit* edit, int maxTyped = 0);
    State validate(QString& input, int& pos) const override;

  private:
    QString m_before;  // the field's text before the change being validated
    int m_maxTyped;
};

QLineEdit* NewNumberEdit(int id, QWidget* parent, int maxTyped = 0);
QLineEdit* NewTextEdit(int id, QWidget* parent);
// A label (id 0: none) that names its buddy, so that the buddy's accessible name is its text.
QLabel* NewLabel(const QString& text, int id, QWidget* buddy, QWidget* parent);
QComboBox* NewList(int id, const QStringList& items, QWidget* parent);
// The items of a list from texts the document keeps (document/plan_texts.h).
template <std::size_t N>
QStringList ListItems(const std::array<const char*, N>& texts) {
    QStringList items;
    for (const char* text : texts) {
        items << QString::fromLatin1(text);
    }
    return items;
}
QGroupBox* NewGroupBox(const QString& title, int id, QWidget* parent);
// Makes the label column (column 0) of every grid as wide as the widest label of them all, so
// that the fields of grids in separate frames of the same width line up. Run once the labels
// hold their final texts.
void AlignLabelColumns(std::initializer_list<QGridLayout*> grids);

// The message line: a centred static text, high enough for `lines` lines and wide enough for
// `longest` wrapped on them, so that no message is cut.
QLabel* NewMessageLine(int id, int lines, const QString& longest, QWidget* parent);
// The longer of two texts (the first on a tie): the longest message a line has to show.
QString LongerText(const QString& a, const QString& b);

// The text of an edit as the dialogs read it: its first 29 characters.
std::string FieldText(const QLineEdit* edit);
// A list's selected index (0 when nothing is selected).
int Selection(const QComboBox* list);
void Select(QComboBox* list, int index);

// The texts written into fields: "%d", "%2.5f" (false rates, doc::RateFieldText), "%f"
// (progressive lines).
QString IntegerText(long long value);
QString RateText(double value);
QString RealText(double value);

// The wait cursor while a computation runs.
class WaitCursor {
  public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace dialogs
