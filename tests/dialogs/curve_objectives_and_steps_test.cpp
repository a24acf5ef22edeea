// The objectives fields of the curve parameters dialog and the "all steps" choice of the type
// of curve dialog, driven through their widgets: the objectives shown on opening, typed,
// cleared and refused with the quality criteria dialog's messages; the choice offered only for
// plans with steps, and the type of curve command showing every step's acceptance curve.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <optional>

#include "dialogs/curve_params_dlg.h"
#include "dialogs/curve_type_dlg.h"
#include "dialogs/display_commands.h"
#include "document/plot9_doc.h"
#include "resources/curve_dialog_ids.h"

namespace {

// Looks a control up by the decimal text of its resource id, which the dialogs use as object name.
// The lookup also needs the right type: a control with that name but of another class gives null.
// The expectation only records a failure and still returns the null, so callers that use the
// result at once depend on the id being right.
template <typename T>
T* Control(QWidget& dialog, int id) {
    T* control = dialog.findChild<T*>(QString::number(id));
    EXPECT_NE(control, nullptr) << id;
    return control;
}

// Clears the field first, so the text replaces what was there, then sends it key by key, so it
// passes through the same input handling as a user's typing. An empty text simply leaves the field
// empty.
void Type(QWidget& dialog, int id, const QString& text) {
    auto* edit = Control<QLineEdit>(dialog, id);
    edit->clear();
    QTest::keyClicks(edit, text);
}

// A refused OK gives false because Rejected is also the result a dialog has before it closes. Once
// accepted, the same dialog object keeps its result, so a second round needs a new object.
bool ClickOk(QDialog& dialog) {
    QTest::mouseClick(Control<QPushButton>(dialog, res::kCurveDialogOk), Qt::LeftButton);
    return dialog.result() == QDialog::Accepted;
}

// Holds one document and the dialog opened on it. What a dialog accepts is checked in the
// document, and a later dialog built on the same document shows what was stored.
class CurveObjectivesTest : public ::testing::Test {
  protected:
    // Destroys an earlier dialog and builds a new one from the document's present values, so
    // values set in the document must be in place before this call. A failed assertion here leaves
    // only this helper, not the test.
    void Open() {
        dialog.emplace(document);
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&*dialog));
    }
    // Replaces all four objectives, so nothing of an earlier case stays behind. A default QString
    // empties its field.
    void FillObjectives(const QString& aql, const QString& lql, const QString& alpha,
                        const QString& beta) {
        Type(*dialog, res::kCurveAqlEdit, aql);
        Type(*dialog, res::kCurveLqlEdit, lql);
        Type(*dialog, res::kCurveAlphaEdit, alpha);
        Type(*dialog, res::kCurveBetaEdit, beta);
    }
    QString Text(int id) { return Control<QLineEdit>(*dialog, id)->text(); }
    QString Message() { return Control<QLabel>(*dialog, res::kCurveParamsMessageLine)->text(); }

    // Declared before the dialog so that it is destroyed after it: the dialog is built on this
    // document.
    doc::CPlot9Doc document;
    std::optional<dialogs::CCurveParamsDlg> dialog;
};

// Four empty fields are a valid answer meaning "unknown": OK accepts them and the optional stays
// without a value instead of being filled with zeros.
TEST_F(CurveObjectivesTest, UnknownObjectivesOpenEmptyAndStayUnknown) {
    Open();
    for (int id :
         {res::kCurveAqlEdit, res::kCurveLqlEdit, res::kCurveAlphaEdit, res::kCurveBetaEdit}) {
        EXPECT_EQ(Text(id), QString()) << id;
    }
    ASSERT_TRUE(ClickOk(*dialog));
    EXPECT_FALSE(document.Objectives.has_value());
}

TEST_F(CurveObjectivesTest, TypedObjectivesAreWrittenAndShownOnTheNextOpening) {
    Open();
    FillObjectives(QStringLiteral("0.65"), QStringLiteral("2.5"), QStringLiteral("5"),
                   QStringLiteral("10"));
    ASSERT_TRUE(ClickOk(*dialog));
    ASSERT_TRUE(document.Objectives.has_value());
    // Exact comparison: the typed text must convert to the same double as the literal.
    EXPECT_EQ(document.Objectives->Aql, 0.65);
    EXPECT_EQ(document.Objectives->Lql, 2.5);
    EXPECT_EQ(document.Objectives->Alpha, 5.0);
    EXPECT_EQ(document.Objectives->Beta, 10.0);
    // A new dialog reads the objectives back from the document. They appear without padding, 5.0
    // as "5", unlike the range fields with their fixed decimals.
    Open();
    EXPECT_EQ(Text(res::kCurveAqlEdit), QStringLiteral("0.65"));
    EXPECT_EQ(Text(res::kCurveLqlEdit), QStringLiteral("2.5"));
    EXPECT_EQ(Text(res::kCurveAlphaEdit), QStringLiteral("5"));
    EXPECT_EQ(Text(res::kCurveBetaEdit), QStringLiteral("10"));
    // Emptied, they are unknown again.
    FillObjectives({}, {}, {}, {});
    ASSERT_TRUE(ClickOk(*dialog));
    EXPECT_FALSE(document.Objectives.has_value());
}

// The checks run in the order AQL, LQL, alpha, beta, and the first that fails gives the message.
// One filled field makes all four required: with AQL 1 and the rest empty, AQL passes and the
// empty LQL is refused. The last row types the letter O in "1O", which is refused as a character
// before any range is considered.
TEST_F(CurveObjectivesTest, RefusalsUseTheQualityCriteriaMessagesAndKeepTheDialogOpen) {
    const struct {
        const char* aql;
        const char* lql;
        const char* alpha;
        const char* beta;
        const char* message;
    } cases[] = {
        {"", "5", "5", "10", "AQL should be between 0.0001 and 99.9999"},
        {"1", "", "", "", "LQL should be as: AQL < LQL <= 99.9999"},
        {"5", "1", "5", "10", "LQL should be as: AQL < LQL <= 99.9999"},
        {"1", "5", "", "10", "alpha should be between 0.0001 and 99.9999"},
        {"1", "5", "5", "100", "beta should be between 0.0001 and 99.9999"},
        {"1", "5", "5", "1O", "le paramètre 'beta' contient des caractères invalides."},
    };
    // One dialog serves all the cases, which works only because a refusal leaves it open for the
    // next entries.
    Open();
    for (const auto& c : cases) {
        FillObjectives(QString::fromUtf8(c.aql), QString::fromUtf8(c.lql),
                       QString::fromUtf8(c.alpha), QString::fromUtf8(c.beta));
        EXPECT_FALSE(ClickOk(*dialog)) << c.message;
        EXPECT_EQ(Message(), QString::fromUtf8(c.message));
        // The objectives are stored together or not at all: in the beta rows AQL, LQL and alpha
        // are good, yet none is kept.
        EXPECT_FALSE(document.Objectives.has_value());
    }
    // The range before them passed and is written, as each check passes in turn.
    Type(*dialog, res::kCurveMaximumEdit, QStringLiteral("12"));
    // LQL must be strictly above AQL, so 1 and 1 is refused, while the maximum of 12 has already
    // been written.
    FillObjectives(QStringLiteral("1"), QStringLiteral("1"), {}, {});
    EXPECT_FALSE(ClickOk(*dialog));
    EXPECT_EQ(document.Range.Maximum, 12.0);
    // A range refusal comes first.
    Type(*dialog, res::kCurveMaximumEdit, QStringLiteral("200"));
    // The objectives are still the refused 1 and 1, so the message about the maximum shows which
    // check runs first.
    EXPECT_FALSE(ClickOk(*dialog));
    EXPECT_EQ(Message(), QStringLiteral("max value should be between min and 99.999"));
}

// Keeps only the document; each test builds its own dialog, because the step count is a
// constructor argument.
class AllStepsTest : public ::testing::Test {
  protected:
    QRadioButton* AllSteps(QDialog& dialog) {
        return Control<QRadioButton>(dialog, res::kAllStepsAcceptanceButton);
    }
    doc::CPlot9Doc document;
};

// The dialog gets the step count beside the document. The plans with one step have the button
// disabled, those with 2 and 5 steps have it enabled, and in no case is it checked on opening.
TEST_F(AllStepsTest, OfferedForPlansWithSteps) {
    const struct {
        doc::PlanKind kind;
        int steps;
        bool offered;
    } cases[] = {{doc::PlanKind::Single, 1, false},
                 {doc::PlanKind::Progressive, 1, false},
                 {doc::PlanKind::Double, 2, true},
                 {doc::PlanKind::GroupMultiple, 5, true}};
    for (const auto& c : cases) {
        document.PlanKind = c.kind;
        dialogs::CCurveTypeDlg dialog(c.steps, document);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        EXPECT_EQ(AllSteps(dialog)->isEnabled(), c.offered) << doc::StoredValue(c.kind);
        EXPECT_EQ(AllSteps(dialog)->text(), QStringLiteral("Acceptance curves of all steps"));
        EXPECT_FALSE(AllSteps(dialog)->isChecked());
    }
}

// The rejection curve is clicked first to enable the step list, so the later check proves that
// choosing all steps disables it again. The choice is returned as the acceptance curve at step 1
// with a separate flag for all steps.
TEST_F(AllStepsTest, TheChoiceReturnsTheAcceptanceCurveOfStepOneAndAllSteps) {
    document.PlanKind = doc::PlanKind::Multiple;
    dialogs::CCurveTypeDlg dialog(3, document);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto* steps = Control<QWidget>(dialog, res::kCurveStepList);
    QTest::mouseClick(Control<QRadioButton>(dialog, res::kRejectionCurveButton), Qt::LeftButton);
    EXPECT_TRUE(steps->isEnabled());
    QTest::mouseClick(AllSteps(dialog), Qt::LeftButton);
    EXPECT_FALSE(steps->isEnabled());
    ASSERT_TRUE(ClickOk(dialog));
    EXPECT_TRUE(dialog.AllSteps());
    EXPECT_EQ(dialog.CurveType(), doc::CurveType::StepAcceptance);
    EXPECT_EQ(dialog.Step(), 1);
}

TEST_F(AllStepsTest, TheTypeOfCurveCommandShowsEveryStepAndASingleChoiceEndsIt) {
    document.InstallPlan(doc::PlanKind::Double, false, false);
    dialogs::DisplayCommandHooks hooks;
    // Captured by reference below, so assigning another id changes what the next run of the
    // command clicks.
    int button = res::kAllStepsAcceptanceButton;
    // Takes the place of the modal loop, which would otherwise wait for a user: it shows the
    // dialog, makes the choice, clicks OK and returns the result to the command.
    hooks.RunModal = [&button](QDialog& dialog) {
        dialog.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        QTest::mouseClick(Control<QRadioButton>(dialog, button), Qt::LeftButton);
        ClickOk(dialog);
        return dialog.result();
    };
    dialogs::OnCurveType(document, nullptr, hooks);
    EXPECT_TRUE(document.AllStepsShown);
    EXPECT_EQ(document.CurveType, doc::CurveType::StepAcceptance);
    EXPECT_EQ(document.YSeries, 11);
    button = res::kAcceptanceCurveButton;
    dialogs::OnCurveType(document, nullptr, hooks);
    // Both choices leave the curve type at StepAcceptance, so this flag is what tells them apart
    // and must be cleared by a single choice.
    EXPECT_FALSE(document.AllStepsShown);
    EXPECT_EQ(document.CurveType, doc::CurveType::StepAcceptance);
}

}  // namespace
