// The display commands from the menu id to the chart: each dialog driven through its controls,
// the document changed as the command says, and the chart asked to redraw at once with the new
// state; a cancelled dialog changes nothing and draws nothing.
#include "dialogs/display_commands.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

#include "dialogs/curve_params_dlg.h"
#include "dialogs/curve_type_dlg.h"
#include "dialogs/max_ordinate_dlg.h"
#include "dialogs/values_dlg.h"
#include "document/curve_driver.h"
#include "document/document_file.h"
#include "document/plot9_doc.h"
#include "document/values_export.h"
#include "resources/command_ids.h"
#include "resources/curve_dialog_ids.h"

#ifdef LOTWISE_TEST_WITH_VIEW
#include "view/plot9_view.h"
#include "view/recording_surface.h"
#endif

namespace {

// What the chart shows when it is redrawn.
struct Drawn {
    int YSeries;
    doc::CurveType CurveType;
    int CurveStep;
    doc::OrdinateKind OrdinateKind;
    int SeriesLength;
    double MaxOrdinate;
};

// Stands in for the chart. Each RedrawChart call copies the document's display fields at that
// moment, so a test sees both how many redraws were asked for and which state each would have
// drawn: a field written only after the redraw shows here with its old value.
class RecordingView : public doc::DocumentViewLink {
  public:
    explicit RecordingView(const doc::CPlot9Doc& d) : m_d(d) {}
    void RedrawChart() override {
        // Drawn is filled by position, so this order must follow its members. Three of them are
        // int, and swapping those would still compile.
        drawn.push_back({m_d.YSeries, m_d.CurveType, m_d.CurveStep, m_d.OrdinateKind,
                         m_d.SeriesLength, m_d.MaxOrdinate});
    }
    std::vector<Drawn> drawn;

  private:
    const doc::CPlot9Doc& m_d;
};

// Looks a control up by its object name, the resource id written in decimal, and by its class: an
// id that belongs to a control of another class gives null and a recorded failure.
template <typename T>
T* Control(QDialog& dialog, int id) {
    T* control = dialog.findChild<T*>(QString::number(id));
    EXPECT_NE(control, nullptr) << id;
    return control;
}

// Replaces the text through key events, so the input passes through the edit's own key handling,
// which setText would skip. The edit is cleared first because keys are added to the text already
// there; an empty `text` leaves it empty.
void Type(QDialog& dialog, int id, const QString& text) {
    auto* edit = Control<QLineEdit>(dialog, id);
    edit->clear();
    QTest::keyClicks(edit, text);
}

void Click(QDialog& dialog, int id) {
    QTest::mouseClick(Control<QPushButton>(dialog, id), Qt::LeftButton);
}

// Every cell of the computed rows of the slots a plan of `slotCount` values fills is finite.
bool ComputedCellsFinite(const doc::CPlot9Doc& d, int slotCount) {
    const int rows = doc::ValuesRowCount(d);
    for (int k = 0; k < slotCount; ++k) {
        for (int r = 0; r < rows; ++r) {
            if (!std::isfinite(d.Curves[k][r])) {
                return false;
            }
        }
    }
    // A document with no rows never enters the loops, so it has to fail here instead of passing
    // unchecked.
    return rows > 0;
}

// Runs a command without a blocking dialog. The RunModal hook shows the dialog, hands it to
// `drive`, which types and clicks as a user would, and returns the dialog's result to the command;
// the test then compares the document and the redraws recorded by `view`. `drive` must be set
// before Run.
class DisplayCommandsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        document.ViewLink = &view;
        hooks.RunModal = [this](QDialog& dialog) {
            ++modalRuns;
            dialog.show();
            // Keys and clicks are sent only once the window is exposed; the wait also processes
            // the events that showing it needs.
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
            // An empty std::function throws when called. Without a drive the dialog keeps its
            // initial result, 0, which is QDialog::Rejected, so the command sees a cancelled
            // dialog.
            if (drive) {
                drive(dialog);
            }
            return dialog.result();
        };
    }
    // Members are destroyed in reverse order, `view` before `document`, so the link is cleared
    // while both still exist.
    void TearDown() override { document.ViewLink = nullptr; }
    // A true return means that the id belongs to a display command, not that a dialog opened: with
    // no plan installed, kCurveParameters still returns true while modalRuns stays 0. The
    // assertion leaves only this helper, so the test body goes on after a failure.
    void Run(int id) { ASSERT_TRUE(dialogs::RunDisplayCommand(id, document, nullptr, hooks)); }
    // Replaces all five inputs, so that no test depends on what the dialog opened with. Minimum,
    // maximum and specific value are percentages, while the document's abscissas are fractions:
    // "10" comes out as 0.1 in Curves[0].
    void FillRange(QDialog& dialog, const QString& minimum, const QString& maximum,
                   const QString& points, const QString& count, const QString& value) {
        Type(dialog, res::kCurveMinimumEdit, minimum);
        Type(dialog, res::kCurveMaximumEdit, maximum);
        Type(dialog, res::kCurvePointCountEdit, points);
        Type(dialog, res::kCurveSpecificCountEdit, count);
        auto* values = Control<QPlainTextEdit>(dialog, res::kCurveSpecificValuesEdit);
        values->clear();
        QTest::keyClicks(values, value);
    }

    // Must stay declared before `view`, which is built with a reference to it.
    doc::CPlot9Doc document;
    RecordingView view{document};
    dialogs::DisplayCommandHooks hooks;
    std::function<void(QDialog&)> drive;
    int modalRuns = 0;
};

TEST_F(DisplayCommandsTest, OnlyTheFiveDisplayCommandsAreHandled) {
    // The loop below indexes this list up to kDisplayCommandCount, so a command added to the table
    // needs its id added here, at the same position.
    const int ids[] = {res::kCurveParameters, res::kCurveColor, res::kCurveType,
                       res::kMaximumOrdinate, res::kViewExportValues};
    for (int i = 0; i < dialogs::kDisplayCommandCount; ++i) {
        EXPECT_EQ(dialogs::DisplayCommandIds()[i], ids[i]);
        EXPECT_TRUE(dialogs::IsDisplayCommand(ids[i]));
    }
    EXPECT_FALSE(dialogs::IsDisplayCommand(res::kSinglePlan));
    EXPECT_FALSE(dialogs::RunDisplayCommand(res::kSinglePlan, document, nullptr, hooks));
    EXPECT_EQ(modalRuns, 0);
}

TEST_F(DisplayCommandsTest, CurveParametersNeedAnInstalledPlan) {
    Run(res::kCurveParameters);
    EXPECT_EQ(modalRuns, 0);
    EXPECT_TRUE(view.drawn.empty());
}

TEST_F(DisplayCommandsTest, ANewRangeIsRecomputedAndDrawnWithTheCurveKept) {
    document.InstallPlan(doc::PlanKind::Single, false, false);
    // The mean controlled number, slot 2.
    document.SelectCurve(doc::CurveType::ControlledNumber, 1);
    // A limit other than 0, to see that a new range keeps it; a new curve type puts it back to 0,
    // as a later test checks.
    document.MaxOrdinate = 30.0;
    // Drops whatever the set-up drew, so that the single redraw expected below is the command's
    // own.
    view.drawn.clear();
    drive = [this](QDialog& dialog) {
        FillRange(dialog, "0", "10", "50", "1", "5");
        Click(dialog, res::kCurveDialogOk);
    };
    Run(res::kCurveParameters);
    EXPECT_EQ(modalRuns, 1);
    // 50 intervals have 51 ends. The grid therefore fills rows 0 to 50 and the specific value
    // comes right after it in row 51, which makes the 52 rows counted below.
    EXPECT_EQ(document.SeriesLength, 51);
    EXPECT_DOUBLE_EQ(document.Curves[0][50], 0.1);   // the last grid point, 10 %
    EXPECT_DOUBLE_EQ(document.Curves[0][51], 0.05);  // the specific value, 5 %
    EXPECT_EQ(doc::ValuesRowCount(document), 52);
    ASSERT_EQ(view.drawn.size(), 1u);
    EXPECT_EQ(view.drawn[0].SeriesLength, 51);
    EXPECT_EQ(view.drawn[0].YSeries, 2);
    EXPECT_EQ(view.drawn[0].CurveType, doc::CurveType::ControlledNumber);
    EXPECT_EQ(view.drawn[0].OrdinateKind, doc::OrdinateKind::Count);
    EXPECT_DOUBLE_EQ(view.drawn[0].MaxOrdinate, 30.0);
}

TEST_F(DisplayCommandsTest, ACancelledRangeDrawsNothing) {
    document.InstallPlan(doc::PlanKind::Single, false, false);
    view.drawn.clear();
    const double lastAbscissa = document.Curves[0][100];
    // A refused maximum below the minimum writes the minimum first, then Cancel.
    drive = [this](QDialog& dialog) {
        FillRange(dialog, "50", "30", "100", "0", "");
        Click(dialog, res::kCurveDialogOk);
        Click(dialog, res::kCurveDialogCancel);
    };
    Run(res::kCurveParameters);
    EXPECT_TRUE(view.drawn.empty());
    // Cancel does not undo the minimum written by the refused OK, so the document is left with a
    // range that runs backwards while its curves still belong to the old one.
    EXPECT_DOUBLE_EQ(document.Range.Minimum, 50.0);
    EXPECT_LT(document.Range.Maximum, document.Range.Minimum);
    EXPECT_DOUBLE_EQ(document.Curves[0][100], lastAbscissa);  // not recomputed
    EXPECT_EQ(document.SeriesLength, 101);

    // The next computation of such a range (a reload, a later command) stays sound: the grid
    // runs down from 50 % to the maximum, every value finite.
    doc::ComputeCurves(document);
    EXPECT_TRUE(ComputedCellsFinite(document, 14));
    EXPECT_DOUBLE_EQ(document.Curves[0][0], 0.5);
    EXPECT_DOUBLE_EQ(document.Curves[0][100], document.Range.Maximum / 100.0);
    // The backward range also goes through the file format: a fresh document loaded from the
    // encoded bytes must have rows, all of them finite.
    doc::CPlot9Doc reloaded;
    const std::vector<std::uint8_t> bytes = doc::EncodeDocument(document);
    const doc::FileResult loaded = doc::LoadDocumentBytes(bytes, reloaded);
    EXPECT_TRUE(loaded.Ok) << loaded.Message;
    EXPECT_TRUE(ComputedCellsFinite(reloaded, 14));
}

TEST_F(DisplayCommandsTest, AMinimumEqualToTheClampedMaximumComputesSoundly) {
    document.InstallPlan(doc::PlanKind::Double, false, false);
    view.drawn.clear();
    // 99.999 < 100 passes, then the maximum is clamped to 99.999: a range of one lot quality.
    drive = [this](QDialog& dialog) {
        FillRange(dialog, "99.999", "100", "10", "0", "");
        Click(dialog, res::kCurveDialogOk);
    };
    Run(res::kCurveParameters);
    ASSERT_EQ(view.drawn.size(), 1u);
    EXPECT_DOUBLE_EQ(document.Range.Minimum, 99.999);
    EXPECT_DOUBLE_EQ(document.Range.Maximum, 99.999);
    EXPECT_EQ(document.SeriesLength, 11);
    // A double plan is checked over slots 0 to 16; the last one is the rejection curve at step 2.
    // With both ends of the range equal the grid step is 0, so a division by the width of the
    // range would show up here as a value that is not finite.
    EXPECT_TRUE(ComputedCellsFinite(document, 17));
    for (int r = 0; r <= 10; ++r) {
        EXPECT_NEAR(document.Curves[0][r], 0.99999, 1e-12) << r;
        EXPECT_GE(document.Curves[1][r], 0.0);
        EXPECT_LE(document.Curves[1][r], 1.0);
    }
}

TEST_F(DisplayCommandsTest, ANewCurveTypeAndStepAreDrawn) {
    document.InstallPlan(doc::PlanKind::Double, false, false);
    document.MaxOrdinate = 30.0;
    view.drawn.clear();
    drive = [](QDialog& dialog) {
        QTest::mouseClick(Control<QRadioButton>(dialog, res::kRejectionCurveButton),
                          Qt::LeftButton);
        auto* steps = Control<QComboBox>(dialog, res::kCurveStepList);
        EXPECT_EQ(steps->count(), 2);
        // The list counts from 0 and CurveStep from 1, so index 1 selects step 2.
        steps->setCurrentIndex(1);
        Click(dialog, res::kCurveDialogOk);
    };
    Run(res::kCurveType);
    ASSERT_EQ(view.drawn.size(), 1u);
    EXPECT_EQ(view.drawn[0].YSeries, 16);  // rejection at step 2: 3 x 2 + 10
    EXPECT_EQ(view.drawn[0].CurveType, doc::CurveType::StepRejection);
    EXPECT_EQ(view.drawn[0].CurveStep, 2);
    EXPECT_EQ(view.drawn[0].OrdinateKind, doc::OrdinateKind::Probability);
    // The 30 set before the command belonged to the former curve and is not carried over to the
    // new one.
    EXPECT_DOUBLE_EQ(view.drawn[0].MaxOrdinate, 0.0);
}

TEST_F(DisplayCommandsTest, TheStepsOfferedAreThoseComputed) {
    document.InstallPlan(doc::PlanKind::Multiple, false, false);  // three steps
    // A cancelled multiple plan dialog or a search changes the step count without computing.
    for (int stepCount : {9, 0}) {
        SCOPED_TRACE(stepCount);
        // Only the plan's record changes here, the curves do not: with 9 or 0 in the record, the
        // dialog must still offer the 3 steps that have computed curves, or a user could pick a
        // step that was never computed.
        document.MultiplePlan.StepCount = static_cast<std::uint8_t>(stepCount);
        EXPECT_EQ(dialogs::OfferedStepCount(document), 3);
        drive = [](QDialog& dialog) {
            EXPECT_EQ(Control<QComboBox>(dialog, res::kCurveStepList)->count(), 3);
            Click(dialog, res::kCurveDialogCancel);
        };
        view.drawn.clear();
        Run(res::kCurveType);
        EXPECT_TRUE(view.drawn.empty());
    }
    EXPECT_EQ(document.CurveType, doc::CurveType::Acceptance);
    document.InstallPlan(doc::PlanKind::Progressive, true, false);
    EXPECT_EQ(dialogs::OfferedStepCount(document), 1);
}

TEST_F(DisplayCommandsTest, TypeOfCurveIsIgnoredWithoutAPlan) {
    Run(res::kCurveType);
    EXPECT_EQ(modalRuns, 0);
    EXPECT_TRUE(view.drawn.empty());
}

TEST_F(DisplayCommandsTest, AMaximumOrdinateIsApplied) {
    // Available whenever a view is active, plan or not.
    drive = [](QDialog& dialog) {
        Type(dialog, res::kMaxOrdinateEdit, "0");
        Click(dialog, res::kCurveDialogOk);  // refused: the dialog stays
        // An accepted dialog would be hidden, so being visible shows that 0 was refused and that
        // the value can be corrected in the same dialog.
        EXPECT_TRUE(dialog.isVisible());
        Type(dialog, res::kMaxOrdinateEdit, "50");
        Click(dialog, res::kCurveDialogOk);
    };
    Run(res::kMaximumOrdinate);
    EXPECT_DOUBLE_EQ(document.MaxOrdinate, 50.0);
    ASSERT_EQ(view.drawn.size(), 1u);
    EXPECT_DOUBLE_EQ(view.drawn[0].MaxOrdinate, 50.0);

    drive = [](QDialog& dialog) {
        Type(dialog, res::kMaxOrdinateEdit, "70");
        Click(dialog, res::kCurveDialogCancel);
    };
    Run(res::kMaximumOrdinate);
    EXPECT_DOUBLE_EQ(document.MaxOrdinate, 50.0);
    // The list was not cleared between the two runs: the one entry is still the redraw of the
    // accepted 50.
    EXPECT_EQ(view.drawn.size(), 1u);
}

TEST_F(DisplayCommandsTest, TheValuesListExportsThroughItsSaveDialog) {
    document.InstallPlan(doc::PlanKind::Single, false, false);
    view.drawn.clear();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("courbe.txt"));
    // Replaces the file chooser, which would otherwise wait for a user. `path` is captured by
    // reference, which holds because the hook runs inside Run, while this test's locals exist.
    hooks.Values.ChooseExportFile = [&](QWidget*) { return path; };
    hooks.Values.ShowExportError = [](QWidget*, const QString& message) {
        ADD_FAILURE() << message.toStdString();
    };
    drive = [](QDialog& dialog) {
        EXPECT_NE(qobject_cast<dialogs::CValuesDlg*>(&dialog), nullptr);
        Click(dialog, res::kExportValuesButton);
        Click(dialog, res::kCurveDialogOk);
    };
    Run(res::kViewExportValues);
    EXPECT_EQ(modalRuns, 1);
    // Opened in binary so that line ends are compared exactly as written. encodeName turns the
    // path into the file system's own encoding.
    std::ifstream in(QFile::encodeName(path).toStdString(), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(bytes, doc::FormatValuesExport(document));
    EXPECT_TRUE(view.drawn.empty());  // listing changes nothing on the chart
}

#ifdef LOTWISE_TEST_WITH_VIEW
// The number of pixels of a colour (0x00BBGGRR) in a widget's picture.
int PixelsOf(QWidget* widget, std::uint32_t colorValue) {
    const QImage image = widget->grab().toImage();
    // The colour holds red in its low byte while qRgb takes red first, so the bytes are picked
    // from low to high: 0x0000FF00 gives red 0, green 255, blue 0.
    const QRgb wanted =
        qRgb(colorValue & 0xFF, (colorValue >> 8) & 0xFF, (colorValue >> 16) & 0xFF);
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The mask drops the alpha byte, leaving only red, green and blue to compare.
            count += (image.pixel(x, y) & 0xFFFFFF) == (wanted & 0xFFFFFF) ? 1 : 0;
        }
    }
    return count;
}

// The curve's segments in a drawing: the lines drawn with the curve's colour.
std::vector<view::DrawOp> CurveLines(const view::RecordingSurface& surface, std::uint32_t color) {
    std::vector<view::DrawOp> lines;
    for (const view::DrawOp& op : surface.OpsOf(view::DrawOpKind::Line)) {
        // Lines are told apart by pen colour alone, so the counts below hold only while nothing
        // else is drawn with lines of the curve's colour.
        if (op.PenUsed.Color == color) {
            lines.push_back(op);
        }
    }
    return lines;
}

// The same commands with the real view. Each is started through the view's command table and
// checked on a fresh recording of OnDraw. The steps build on each other: the curve chosen first,
// its green colour and each new range stay in force for the steps after.
TEST_F(DisplayCommandsTest, FromTheViewsCommandTableToTheChart) {
    view::CPlot9View chart(document);
    chart.resize(800, 600);
    chart.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
    chart.OnInitialUpdate();
    for (int i = 0; i < dialogs::kDisplayCommandCount; ++i) {
        const int id = dialogs::DisplayCommandIds()[i];
        // `id` is captured by value because it ends with each pass of the loop, while the handler
        // is called long after.
        chart.SetCommandHandler(
            id, [this, id, &chart] { dialogs::RunDisplayCommand(id, document, &chart, hooks); });
        EXPECT_TRUE(chart.HandlesCommand(id));
    }
    document.InstallPlan(doc::PlanKind::Double, false, false);
    // Each call draws the chart again on a new surface. In the checks below that surface lives
    // only to the end of the statement, so a pointer from FindText is compared at once and not
    // kept.
    const auto drawing = [&chart] {
        auto surface = std::make_unique<view::RecordingSurface>();
        chart.OnDraw(*surface);
        return surface;
    };

    // Type of curve: the rejection curve at step 2, with its title.
    drive = [](QDialog& dialog) {
        QTest::mouseClick(Control<QRadioButton>(dialog, res::kRejectionCurveButton),
                          Qt::LeftButton);
        Control<QComboBox>(dialog, res::kCurveStepList)->setCurrentIndex(1);
        Click(dialog, res::kCurveDialogOk);
    };
    ASSERT_TRUE(chart.OnCommand(res::kCurveType));
    EXPECT_NE(drawing()->FindText("Rejection curve 2"), nullptr);
    // The default grid has 101 points, joined by 100 segments; from here on the number of segments
    // equals the number of intervals asked for.
    EXPECT_EQ(CurveLines(*drawing(), document.CurveColor).size(), 100u);

    // Curve colour: green, drawn at once.
    hooks.ChooseColor = [](const QColor&, QWidget*) {
        return std::optional<QColor>(QColor(0, 255, 0));
    };
    ASSERT_TRUE(chart.OnCommand(res::kCurveColor));
    EXPECT_EQ(document.CurveColor, 0x0000FF00u);
    EXPECT_EQ(CurveLines(*drawing(), 0x0000FF00u).size(), 100u);
    // Looks at the widget's own picture, not at a recording, so it shows that the colour reached
    // the screen. The exact count depends on how the lines are rasterised, hence a lower bound.
    EXPECT_GT(PixelsOf(chart.ChartWidget(), 0x0000FF00u), 100);

    // Curve parameters: 50 intervals from 0 to 10 %, the same curve drawn over them.
    drive = [this](QDialog& dialog) {
        FillRange(dialog, "0", "10", "50", "0", "");
        Click(dialog, res::kCurveDialogOk);
    };
    ASSERT_TRUE(chart.OnCommand(res::kCurveParameters));
    EXPECT_EQ(CurveLines(*drawing(), 0x0000FF00u).size(), 50u);
    EXPECT_NE(drawing()->FindText("Rejection curve 2"), nullptr);

    // Maximum ordinate: the probability axis now ends at 50 %.
    EXPECT_NE(drawing()->FindText("  100.0"), nullptr);
    drive = [](QDialog& dialog) {
        Type(dialog, res::kMaxOrdinateEdit, "50");
        Click(dialog, res::kCurveDialogOk);
    };
    ASSERT_TRUE(chart.OnCommand(res::kMaximumOrdinate));
    // Axis labels are padded to seven characters, so the leading spaces are part of the text to
    // find: three before 50.0, two before 100.0.
    EXPECT_NE(drawing()->FindText("   50.0"), nullptr);
    EXPECT_EQ(drawing()->FindText("  100.0"), nullptr);

    // A range of one lot quality (99.999 to a maximum of 100 clamped to 99.999) draws inside
    // the window.
    drive = [this](QDialog& dialog) {
        FillRange(dialog, "99.999", "100", "10", "0", "");
        Click(dialog, res::kCurveDialogOk);
    };
    ASSERT_TRUE(chart.OnCommand(res::kCurveParameters));
    const auto InsideTheWindow = [](const view::RecordingSurface& surface) {
        for (const view::DrawOp& op : surface.OpsOf(view::DrawOpKind::Line)) {
            for (int v : {op.X1, op.Y1, op.X2, op.Y2}) {
                // The window is 800 by 600. The bounds are wide on purpose, leaving room for lines
                // that end a little outside and catching coordinates that run away when the axis
                // has no width.
                if (v < -1000 || v > 2000) {
                    return false;
                }
            }
        }
        return true;
    };
    const auto degenerate = drawing();
    EXPECT_TRUE(InsideTheWindow(*degenerate));
    EXPECT_EQ(CurveLines(*degenerate, 0x0000FF00u).size(), 10u);

    // A refused maximum leaves the minimum above it; once recomputed (a reload does) the
    // chart still draws inside the window.
    drive = [this](QDialog& dialog) {
        // Brings the maximum down from 99.999 to 10 first. If the old maximum stayed in the
        // document after the refusal below, a minimum of 60 would not be above it.
        FillRange(dialog, "0", "10", "10", "0", "");
        Click(dialog, res::kCurveDialogOk);
    };
    ASSERT_TRUE(chart.OnCommand(res::kCurveParameters));
    drive = [this](QDialog& dialog) {
        FillRange(dialog, "60", "30", "10", "0", "");
        Click(dialog, res::kCurveDialogOk);
        Click(dialog, res::kCurveDialogCancel);
    };
    ASSERT_TRUE(chart.OnCommand(res::kCurveParameters));
    ASSERT_GT(document.Range.Minimum, document.Range.Maximum);
    // The cancelled dialog computed nothing, so the backward range reaches the curves only through
    // this call; without it the drawing below would still show the range from 0 to 10 %.
    doc::ComputeCurves(document);
    chart.RedrawChart();
    EXPECT_TRUE(InsideTheWindow(*drawing()));
    EXPECT_EQ(CurveLines(*drawing(), 0x0000FF00u).size(), 10u);
    // The chart is a local and is destroyed before TearDown runs, so the document's link is
    // dropped while the chart still exists.
    document.ViewLink = nullptr;
}
#endif

}  // namespace
