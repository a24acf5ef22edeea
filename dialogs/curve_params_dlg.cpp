// The curve parameters dialog: its controls, the texts it opens with ("%.4f", "%d", and the
// specific values in percent with "%.3f", each ending its own line; the objectives as the
// shortest text of their value) and its OK, which runs the document's check lists for the range
// and then for the objectives.
#include "dialogs/curve_params_dlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QVBoxLayout>
#include <optional>

#include "dialogs/dialog_controls.h"
#include "document/field_checks_curves.h"
#include "document/field_checks_objectives.h"
#include "document/plot9_doc.h"
#include "engine/number_text.h"
#include "resources/curve_dialog_ids.h"

namespace dialogs {

namespace {

// The longest message the line shows, to size it: a text check of the tenth specific value.
const QString kLongestMessage =
    QStringLiteral("le paramètre 'specific value 10' contient des caractères invalides.");

// Every fixed-decimal text of the dialog comes from here; the objectives use FormatShortest
// instead.
QString Fixed(double value, int decimals) {
    return QString::fromStdString(engine::FormatFixed(value, decimals));
}

}  // namespace

// Builds the controls, lays them out and fills them last. The document is held by reference, so it
// must outlive the dialog, and the checks run by accept() work on its own Range and Objectives,
// not on copies.
CCurveParamsDlg::CCurveParamsDlg(doc::CPlot9Doc& document, QWidget* parent)
    : QDialog(parent), m_document(document) {
    setWindowTitle(QStringLiteral("Curve parameters"));
    m_minimum = NewTextEdit(res::kCurveMinimumEdit, this);
    m_maximum = NewTextEdit(res::kCurveMaximumEdit, this);
    m_pointCount = NewNumberEdit(res::kCurvePointCountEdit, this);
    m_specificCount = NewNumberEdit(res::kCurveSpecificCountEdit, this);
    m_specificValues = new QPlainTextEdit(this);
    SetControlId(m_specificValues, res::kCurveSpecificValuesEdit);
    // One value per line, right-aligned; Enter starts a new line and Tab leaves the field.
    m_specificValues->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_specificValues->setTabChangesFocus(true);
    // defaultTextOption() returns a copy, so the alignment takes effect only once the option is
    // set back on the text document.
    QTextOption option = m_specificValues->document()->defaultTextOption();
    option.setAlignment(Qt::AlignRight);
    m_specificValues->document()->setDefaultTextOption(option);
    m_specificValues->setMinimumHeight(m_specificValues->fontMetrics().lineSpacing() * 6);
    m_aql = NewTextEdit(res::kCurveAqlEdit, this);
    m_lql = NewTextEdit(res::kCurveLqlEdit, this);
    m_alpha = NewTextEdit(res::kCurveAlphaEdit, this);
    m_beta = NewTextEdit(res::kCurveBetaEdit, this);
    m_messageLine = NewMessageLine(res::kCurveParamsMessageLine, 2, kLongestMessage, this);

    auto* grid = new QGridLayout;
    // The order here is the order on screen. The table copies the pointers, so every field must be
    // created before it.
    const struct {
        const char* label;
        QWidget* field;
    } rows[] = {{"Minimum value :", m_minimum},
                {"Maximum value :", m_maximum},
                {"Number of points :", m_pointCount},
                {"Number of specific values :", m_specificCount},
                {"Specific values :", m_specificValues},
                // The objectives, in percent; all four empty when they are not known.
                {"AQL :", m_aql},
                {"LQL :", m_lql},
                {"Alpha :", m_alpha},
                {"Beta :", m_beta}};
    int row = 0;
    for (const auto& r : rows) {
        // The heading takes a row of its own across both columns, just before AQL: the range
        // fields fill rows 0 to 4, the heading row 5, and AQL to Beta rows 6 to 9.
        if (r.field == m_aql) {
            grid->addWidget(
                new QLabel(QStringLiteral("Objectives in percent (leave empty when not known):"),
                           this),
                row++, 0, 1, 2);
        }
        // Aligned to the top so that the label of the tall specific values field stands beside its
        // first line.
        grid->addWidget(NewLabel(QString::fromUtf8(r.label), 0, r.field, this), row, 0,
                        Qt::AlignLeft | Qt::AlignTop);
        grid->addWidget(r.field, row, 1);
        ++row;
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    SetControlId(buttons->button(QDialogButtonBox::Ok), res::kCurveDialogOk);
    SetControlId(buttons->button(QDialogButtonBox::Cancel), res::kCurveDialogCancel);
    // Enter in the specific values makes a new line; in the other fields it confirms.
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &CCurveParamsDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CCurveParamsDlg::reject);

    auto* column = new QVBoxLayout(this);
    column->addLayout(grid);
    column->addWidget(m_messageLine);
    column->addWidget(buttons);
    // Comes last because it writes into the controls created above.
    OnInitDialog();
}

// Fills the fields from the document. The objectives stay empty, as built, when the document has
// none.
void CCurveParamsDlg::OnInitDialog() {
    const doc::CurveRange& range = m_document.Range;
    m_minimum->setText(Fixed(range.Minimum, 4));
    m_maximum->setText(Fixed(range.Maximum, 4));
    m_pointCount->setText(IntegerText(range.PointCount));
    m_specificCount->setText(IntegerText(range.SpecificCount));
    QString values;
    for (int i = 0; i < range.UsableSpecificCount(); ++i) {
        // Specific values are stored as fractions and shown in percent, so 0.025 becomes "2.500";
        // the minimum and maximum above are shown as stored, without the factor.
        values += Fixed(100.0 * range.SpecificValues[static_cast<std::size_t>(i)], 3);
        values += QLatin1Char('\n');
    }
    m_specificValues->setPlainText(values);
    if (const std::optional<doc::QualityCriteria>& known = m_document.Objectives) {
        const auto show = [](QLineEdit* edit, double value) {
            edit->setText(QString::fromStdString(engine::FormatShortest(value)));
        };
        show(m_aql, known->Aql);
        show(m_lql, known->Lql);
        show(m_alpha, known->Alpha);
        show(m_beta, known->Beta);
    }
}

// One entry per text block, empty ones included, so that the check sees the lines as typed. Two
// values filled in by OnInitDialog, "1.000" and "2.500", come back as three entries, the last one
// empty.
std::vector<std::string> CCurveParamsDlg::SpecificLines() const {
    std::vector<std::string> lines;
    const QTextDocument* text = m_specificValues->document();
    for (QTextBlock block = text->begin(); block.isValid(); block = block.next()) {
        // The cut counts UTF-16 units and comes before the conversion to UTF-8, so a line with
        // accented letters can still hold more bytes than kFieldTextLength.
        lines.push_back(
            block.text().left(static_cast<qsizetype>(doc::kFieldTextLength)).toStdString());
    }
    return lines;
}

// Range first, objectives second. The checks are handed the document's own members, so what they
// wrote before a failure stays there, even if the dialog is then cancelled.
void CCurveParamsDlg::accept() {
    doc::CurveRangeFields fields;
    fields.Minimum = FieldText(m_minimum);
    fields.Maximum = FieldText(m_maximum);
    fields.PointCount = FieldText(m_pointCount);
    fields.SpecificCount = FieldText(m_specificCount);
    fields.SpecificLines = SpecificLines();
    fields.Count = m_document.CountKind;
    doc::FieldCheckResult result = doc::CheckCurveRangeFields(fields, m_document.Range);
    if (result.Ok) {
        // Filled by position: the four texts have the same type, so swapping two would still
        // compile and check one objective as another.
        const doc::CurveObjectivesFields objectives{FieldText(m_aql), FieldText(m_lql),
                                                    FieldText(m_alpha), FieldText(m_beta),
                                                    m_document.CountKind};
        // Reuses result, so the single test below reports whichever check failed.
        result = doc::CheckCurveObjectivesFields(objectives, m_document.Objectives);
    }
    if (!result.Ok) {
        m_messageLine->setText(QString::fromStdString(result.Message));
        // Returning without QDialog::accept() keeps the dialog open with the typed texts
        // untouched.
        return;
    }
    QDialog::accept();
}

}  // namespace dialogs
