// The plan texts looked up by stored value: each text as shown, and the text of a value out of
// range (a damaged or newer file), which must never read past a table.
#include "document/plan_texts.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct TextCase {
    const char* What;
    std::string Got;
    std::string Expected;
};

TEST(PlanTexts, LookupsGiveTheShownTextAndNothingOutOfRange) {
    const TextCase cases[] = {
        {"no plan", doc::PlanHeading(static_cast<doc::PlanKind>(0)), "Go in the menu 'Lotwise'"},
        {"classical progressive", doc::PlanHeading(static_cast<doc::PlanKind>(4)),
         "Classical Progressive plan  :"},
        {"groups multiple", doc::PlanHeading(static_cast<doc::PlanKind>(7)),
         "Groups/pools Multiple plan:"},
        {"kind below range", doc::PlanHeading(static_cast<doc::PlanKind>(-1)),
         "Go in the menu 'Lotwise'"},
        {"kind above range", doc::PlanHeading(static_cast<doc::PlanKind>(9)),
         "Go in the menu 'Lotwise'"},
        {"single lot", doc::LotKindText(1), "Single lot"},
        {"lot kind above range", doc::LotKindText(2), ""},
        {"single truncation 2", doc::SingleTruncationText(2), "Incomplete truncating"},
        {"single truncation 3", doc::SingleTruncationText(3), ""},
        {"step truncation 4", doc::StepTruncationText(4), "Incomplete truncating at further step"},
        {"step truncation 5", doc::StepTruncationText(5), ""},
        {"removal 0", doc::DefectRemovalText(0), "remove defects"},
        {"removal -1", doc::DefectRemovalText(-1), ""},
        {"single lot summary", doc::LotSummary(1, 500, 1), "single lot of 500, no defects removal"},
        {"many lots summary", doc::LotSummary(0, 1000000, 0),
         "many lots of 1000000, defects removed"},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(c.Got, c.Expected) << c.What;
    }
}

}  // namespace
