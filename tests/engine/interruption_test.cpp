// Stopping a computation from inside one lot quality: under a raised stop flag the curve
// functions of every plan structure leave at their first check, under a lowered one they give
// the values they give without a scope, bit for bit, and scopes nest.
#include "engine/interruption.h"

#include <gtest/gtest.h>

#include <atomic>

#include "engine/characteristic_points.h"

namespace {

using engine::PlanStructure;
using engine::SamplingPlan;

struct Case {
    const char* what;
    SamplingPlan plan;
};

std::vector<Case> Plans() {
    SamplingPlan manyLots;
    manyLots.Steps = {{50, 1, 4}, {100, 4, 5}};
    SamplingPlan singleLot = manyLots;
    singleLot.LotKind = engine::kSingleLot;
    singleLot.LotSize = 2000;
    SamplingPlan progressive;
    progressive.Structure = PlanStructure::Progressive;
    progressive.Lines = {-1.5, 2.0, 0.05, 200, 5};
    SamplingPlan progressiveSingleLot = progressive;
    progressiveSingleLot.LotKind = engine::kSingleLot;
    progressiveSingleLot.LotSize = 500;
    return {{"double plan, many lots", manyLots},
            {"double plan, single lot", singleLot},
            {"progressive plan, many lots", progressive},
            {"progressive plan, single lot", progressiveSingleLot}};
}

constexpr double kQuality = 0.03;

TEST(Interruption, ARaisedFlagStopsOneLotQualityOfEveryPlanStructure) {
    for (const Case& c : Plans()) {
        SCOPED_TRACE(c.what);
        std::atomic<bool> stop{true};
        const engine::InterruptionScope scope(stop);
        EXPECT_THROW(engine::EvaluatePlanAt(c.plan, kQuality), engine::Interrupted);
    }
}

TEST(Interruption, ALoweredFlagChangesNothing) {
    for (const Case& c : Plans()) {
        SCOPED_TRACE(c.what);
        const engine::PlanValues free = engine::EvaluatePlanAt(c.plan, kQuality);
        std::atomic<bool> stop{false};
        const engine::InterruptionScope scope(stop);
        const engine::PlanValues watched = engine::EvaluatePlanAt(c.plan, kQuality);
        EXPECT_EQ(watched.Acceptance, free.Acceptance);
        EXPECT_EQ(watched.MeanControlledNumber, free.MeanControlledNumber);
        EXPECT_EQ(watched.MeanQualityAfterControl, free.MeanQualityAfterControl);
    }
}

TEST(Interruption, ScopesNestAndLeaveNothingBehind) {
    const SamplingPlan plan = Plans().front().plan;
    std::atomic<bool> outer{true};
    {
        const engine::InterruptionScope outerScope(outer);
        std::atomic<bool> inner{false};
        {
            const engine::InterruptionScope innerScope(inner);
            EXPECT_NO_THROW(engine::EvaluatePlanAt(plan, kQuality));
        }
        EXPECT_THROW(engine::EvaluatePlanAt(plan, kQuality), engine::Interrupted);
    }
    EXPECT_NO_THROW(engine::EvaluatePlanAt(plan, kQuality));
}

// The characteristic points of a caller's flag: all of them while it is down, none once it is
// raised (inside a lot quality the checks above stop it).
TEST(Interruption, CharacteristicPointsStopWithTheirFlag) {
    const SamplingPlan plan = Plans().front().plan;
    const engine::QualityObjectives objectives{0.01, 0.05};
    std::atomic<bool> abandoned{false};
    EXPECT_TRUE(
        engine::ComputePlanCharacteristicsWhileWanted(plan, objectives, abandoned).has_value());
    abandoned = true;
    EXPECT_FALSE(
        engine::ComputePlanCharacteristicsWhileWanted(plan, objectives, abandoned).has_value());
}

}  // namespace
