// The controls of the plan dialogs named by their ids, the number style, buddies, the message
// line and the C-locale texts of the fields.
#include "dialogs/dialog_controls.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <algorithm>

#include "document/field_checks.h"
#include "document/field_texts.h"
#include "engine/number_text.h"

namespace dialogs {

// The id becomes the object name as decimal text, so id 1001 is stored as "1001". ControlId parses
// it back, and DialogHelp finds a control's help through it; renaming a control afterwards would
// cut that link.
void SetControlId(QWidget* control, int id) {
    control->setObjectName(QString::number(id));
}

// A null control, an empty object name and a name that is not a number all give 0, because toInt
// leaves ok false for them. 0 therefore cannot serve as a real id.
int ControlId(const QObject* control) {
    bool ok = false;
    const int id = control == nullptr ? 0 : control->objectName().toInt(&ok);
    return ok ? id : 0;
}

// The edit is passed on as the QObject parent, so the validator is deleted along with its edit.
NumberStyleValidator::NumberStyleValidator(QLineEdit* edit, int maxTyped)
    : QValidator(edit), m_maxTyped(maxTyped) {
    m_before = edit->text();
    // textChanged fires for typed and program-written text alike, which keeps m_before level with
    // the field. validate sees a proposed text before this signal does, so it can compare the new
    // text with the old one.
    connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { m_before = text; });
}

QValidator::State NumberStyleValidator::validate(QString& input, int& /*pos*/) const {
    // The limit refuses growth only. With a limit of 5 and 8 characters already in the field,
    // deleting one passes this test although 7 is still too long, while typing a ninth is refused.
    if (m_maxTyped > 0 && input.size() > m_maxTyped && input.size() > m_before.size()) {
        return Invalid;
    }
    // The characters other than digits must be those already there, in their order: a change
    // may add digits and delete anything, but never bring in another character.
    qsizetype j = 0;
    // With "-1" in the field, "-12" passes because its minus sign is found at position 0. "--1"
    // fails: the search for the second minus sign starts at position 1 and runs off the end.
    for (const QChar c : input) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            continue;
        }
        while (j < m_before.size() && (m_before[j] != c)) {
            ++j;
        }
        if (j == m_before.size()) {
            return Invalid;
        }
        // Moving past the match uses it up, so one old character cannot vouch for two new ones.
        ++j;
    }
    // An empty text also ends here, since it brings in no character. Whether the number makes
    // sense is left to the checks made on OK.
    return Acceptable;
}

QLineEdit* NewNumberEdit(int id, QWidget* parent, int maxTyped) {
    QLineEdit* edit = NewTextEdit(id, parent);
    edit->setValidator(new NumberStyleValidator(edit, maxTyped));
    return edit;
}

QLineEdit* NewTextEdit(int id, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    SetControlId(edit, id);
    const QFontMetrics fm(edit->font());
    // The width is measured in the edit's own font, so it follows the font size in use.
    edit->setMinimumWidth(fm.horizontalAdvance(QStringLiteral("-999.9999999")) + 16);
    return edit;
}

QLabel* NewLabel(const QString& text, int id, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    if (id != 0) {
        SetControlId(label, id);
    }
    // Without this QLabel guesses the format, and a text that looks like markup would be rendered
    // instead of shown as written.
    label->setTextFormat(Qt::PlainText);
    if (buddy != nullptr) {
        label->setBuddy(buddy);
    }
    return label;
}

QComboBox* NewList(int id, const QStringList& items, QWidget* parent) {
    auto* list = new QComboBox(parent);
    SetControlId(list, id);
    list->addItems(items);
    list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return list;
}

QGroupBox* NewGroupBox(const QString& title, int id, QWidget* parent) {
    auto* box = new QGroupBox(title, parent);
    if (id != 0) {
        SetControlId(box, id);
    }
    return box;
}

// Two passes are needed, as the widest label is known only after every grid has been measured.
// Label columns of 80 and 110 pixels both end with a minimum of 110. Empty cells in column 0 are
// skipped.
void AlignLabelColumns(std::initializer_list<QGridLayout*> grids) {
    int widest = 0;
    for (const QGridLayout* grid : grids) {
        for (int row = 0; row < grid->rowCount(); ++row) {
            if (QLayoutItem* item = grid->itemAtPosition(row, 0)) {
                widest = std::max(widest, item->sizeHint().width());
            }
        }
    }
    for (QGridLayout* grid : grids) {
        grid->setColumnMinimumWidth(0, widest);
    }
}

// The width is the longest text's advance shared among the lines, plus some slack: 600 pixels on 2
// lines with an average character of 7 gives 300 + 84 = 384. lines must be at least 1, since it is
// a divisor.
QLabel* NewMessageLine(int id, int lines, const QString& longest, QWidget* parent) {
    auto* line = new QLabel(parent);
    SetControlId(line, id);
    line->setTextFormat(Qt::PlainText);
    line->setAlignment(Qt::AlignCenter);
    line->setWordWrap(true);
    // No accessible name of its own: a screen reader reads the message, and hears it change.
    const QFontMetrics fm(line->font());
    // A wrapped line rarely fills its width: leave room for a few characters more per line.
    const int width = fm.horizontalAdvance(longest) / lines + 12 * fm.averageCharWidth();
    line->setMinimumSize(width, fm.lineSpacing() * lines + fm.descent());
    return line;
}

QString LongerText(const QString& a, const QString& b) {
    return b.size() > a.size() ? b : a;
}

// The cut counts QString characters and comes before the conversion to UTF-8, so the result can
// hold more bytes than the limit when the text is not plain ASCII.
std::string FieldText(const QLineEdit* edit) {
    return edit->text().left(static_cast<qsizetype>(doc::kFieldTextLength)).toStdString();
}

int Selection(const QComboBox* list) {
    const int index = list->currentIndex();
    return index < 0 ? 0 : index;
}

// An index outside the list selects the first item, so a stored value the list does not know still
// shows a valid choice.
void Select(QComboBox* list, int index) {
    list->setCurrentIndex(index >= 0 && index < list->count() ? index : 0);
}

QString IntegerText(long long value) {
    return QString::fromStdString(engine::FormatInteger(value));
}

QString RateText(double value) {
    return QString::fromStdString(doc::RateFieldText(value));
}

QString RealText(double value) {
    return QString::fromStdString(engine::FormatFixed(value, 6));
}

// Qt keeps override cursors on a stack, so each constructor needs exactly one destructor to undo
// it. That is why the class cannot be copied.
WaitCursor::WaitCursor() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor() {
    QApplication::restoreOverrideCursor();
}

}  // namespace dialogs
