// The curve colour: the document's 0x00BBGGRR value (red in the low byte) against QColor, and
// the "Curve color" command, which opens the colour dialog at black, stores the choice, draws
// it at once and saves it with the document.
#include <gtest/gtest.h>

#include <QColor>
#include <optional>
#include <vector>

#include "dialogs/color_value.h"
#include "dialogs/display_commands.h"
#include "document/document_file.h"
#include "document/plot9_doc.h"
#include "resources/command_ids.h"

namespace {

TEST(CurveColorValue, LowByteIsRed) {
    struct Case {
        std::uint32_t value;
        int red, green, blue;
    };
    const Case cases[] = {
        {0x00FF0000u, 0, 0, 255},  // the default curve colour is pure blue
        {0x000000FFu, 255, 0, 0}, {0x0000FF00u, 0, 255, 0},     {0x00123456u, 0x56, 0x34, 0x12},
        {0x00000000u, 0, 0, 0},   {0x00FFFFFFu, 255, 255, 255},
    };
    for (const Case& c : cases) {
        const QColor color = dialogs::ColorFromColorValue(c.value);
        EXPECT_EQ(color, QColor(c.red, c.green, c.blue)) << std::hex << c.value;
        EXPECT_EQ(dialogs::ColorValueFromColor(color), c.value);
    }
    // The high byte carries nothing; alpha and other colour specs are dropped.
    EXPECT_EQ(dialogs::ColorFromColorValue(0xFF0000FFu), QColor(255, 0, 0));
    EXPECT_EQ(dialogs::ColorValueFromColor(QColor(1, 2, 3, 4)), 0x00030201u);
    EXPECT_EQ(dialogs::ColorValueFromColor(QColor::fromHsv(120, 255, 255)), 0x0000FF00u);
}

class Redraws : public doc::DocumentViewLink {
  public:
    explicit Redraws(const doc::CPlot9Doc& d) : m_d(d) {}
    void RedrawChart() override { colors.push_back(m_d.CurveColor); }
    std::vector<std::uint32_t> colors;

  private:
    const doc::CPlot9Doc& m_d;
};

TEST(CurveColorCommand, TheChosenColourIsDrawnAndSaved) {
    doc::CPlot9Doc document;
    document.InstallPlan(doc::PlanKind::Single, false, false);
    Redraws view(document);
    document.ViewLink = &view;
    dialogs::DisplayCommandHooks hooks;
    std::optional<QColor> initial;
    hooks.ChooseColor = [&](const QColor& start, QWidget*) {
        initial = start;
        return std::optional<QColor>(QColor(255, 0, 0));
    };
    ASSERT_TRUE(dialogs::RunDisplayCommand(res::kCurveColor, document, nullptr, hooks));
    ASSERT_TRUE(initial.has_value());
    EXPECT_EQ(*initial, QColor(Qt::black));  // opened at black, not at the current colour
    EXPECT_EQ(document.CurveColor, 0x000000FFu);
    EXPECT_EQ(view.colors, std::vector<std::uint32_t>({0x000000FFu}));

    // Stored in the file as the value, little-endian, after the plan kind.
    const std::vector<std::uint8_t> bytes = doc::EncodeDocument(document);
    ASSERT_GE(bytes.size(), 8u);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 4, bytes.begin() + 8),
              std::vector<std::uint8_t>({0xFF, 0x00, 0x00, 0x00}));
    doc::CPlot9Doc reloaded;
    ASSERT_TRUE(doc::LoadDocumentBytes(bytes, reloaded).Ok);
    EXPECT_EQ(dialogs::ColorFromColorValue(reloaded.CurveColor), QColor(255, 0, 0));
    document.ViewLink = nullptr;
}

TEST(CurveColorCommand, ACancelledChoiceKeepsTheColour) {
    doc::CPlot9Doc document;
    Redraws view(document);
    document.ViewLink = &view;
    dialogs::DisplayCommandHooks hooks;
    hooks.ChooseColor = [](const QColor&, QWidget*) { return std::optional<QColor>(); };
    ASSERT_TRUE(dialogs::RunDisplayCommand(res::kCurveColor, document, nullptr, hooks));
    EXPECT_EQ(document.CurveColor, doc::kDefaultCurveColor);
    EXPECT_TRUE(view.colors.empty());
    document.ViewLink = nullptr;
}

}  // namespace
