// Every value of the records of many-lots step plans and progressive plans, heavy ones
// included (nine samples of 100,000, 1,000,000 and 9,999,999 items, the widest progressive
// band), against the exact records of tests/data/exact/heavy_plan_references.py: within 1e-12
// of the exact value relative to it when it is above 1e-12, within 1e-24 below, and every
// probability within [0, 1].
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/curve_record_layout.h"
#include "engine/curve_table.h"
#include "engine/plan_step.h"
#include "engine/progressive_plan_curves.h"
#include "engine/step_plan_curves.h"

namespace {

// The two tolerances meet at an exact value of 1e-12, where the relative bound is 1e-12 * 1e-12 =
// 1e-24. Changing one alone makes the allowed error jump there.
constexpr double kRelativeTolerance = 1e-12;
constexpr double kAbsoluteTolerance = 1e-24;  // below kRelativeTolerance

struct Reference {
    std::string line;
    engine::CurveTable computed;
    std::vector<double> exact;
    std::vector<bool> probability;  // which values are probabilities
};

// Computes each curve while reading, so a returned entry already pairs the engine's record with
// the exact one. A file that can't be opened gives an empty vector, not an error; the count
// asserted in the test catches that.
std::vector<Reference> ReadReferences() {
    std::ifstream in(std::string(LOTWISE_TEST_DATA) + "/exact/heavy_plan_references.txt");
    std::vector<Reference> references;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string kind;
        fields >> kind;
        Reference r;
        // Trace label only: cuts at the first space from position 120 on. In a shorter line find
        // gives npos and substr keeps it whole.
        r.line = line.substr(0, line.find(' ', 120));
        double x = 0.0;
        if (kind == "step") {
            int N = 0;
            int S = 0;
            fields >> N >> S;
            std::vector<engine::PlanStep> steps(static_cast<std::size_t>(S));
            for (engine::PlanStep& step : steps) {
                fields >> step.SampleSize >> step.AcceptanceNumber >> step.RejectionNumber;
            }
            fields >> x;
            const double at[] = {x};
            // A grid of 0 values plus one specific quality leaves a single record, the one at x.
            r.computed =
                engine::ComputeStepPlanCurves(steps, engine::kManyLots, N, 0.0, 0.0, 0, at);
            // Starts with no value flagged, then flags acceptance and everything from the first
            // per-step value on. The rest are numbers or qualities, held to the tolerance but not
            // to [0, 1].
            r.probability.assign(static_cast<std::size_t>(r.computed.ValuesPerRecord), false);
            r.probability[engine::kStepAcceptance] = true;
            for (int k = engine::kStepFirstPerStepValue; k < r.computed.ValuesPerRecord; ++k) {
                r.probability[static_cast<std::size_t>(k)] = true;
            }
        } else if (kind == "progressive") {
            double hA = 0.0, hR = 0.0, s = 0.0;
            int N = 0, NMAX = 0, RMAX = 0;
            fields >> hA >> hR >> s >> N >> NMAX >> RMAX >> x;
            const double at[] = {x};
            // Here the lot size comes before the lot kind, the reverse of the step plan call.
            r.computed = engine::ComputeProgressivePlanCurves(hA, hR, s, N, engine::kManyLots, NMAX,
                                                              RMAX, 0.0, 0.0, 0, at);
            r.probability.assign(engine::kProgressiveValuesPerRecord, false);
            for (int k : {engine::kProgressiveAcceptance, engine::kProgressiveTruncatedAtNMax,
                          engine::kProgressiveRejectedAtRMax}) {
                r.probability[static_cast<std::size_t>(k)] = true;
            }
        } else {
            continue;
        }
        double v = 0.0;
        // What is left on the line after x is the exact record, in the order of the computed one.
        // A missing value shows as a size mismatch in the test.
        while (fields >> v) {
            r.exact.push_back(v);
        }
        references.push_back(std::move(r));
    }
    return references;
}

TEST(HeavyPlanAccuracy, EveryValueWithinItsToleranceOfTheExactRecord) {
    const std::vector<Reference> references = ReadReferences();
    // Without this count an empty list would pass, as the loop would check nothing.
    ASSERT_EQ(references.size(), 24u);
    for (const Reference& r : references) {
        SCOPED_TRACE(r.line);
        ASSERT_EQ(r.computed.RecordCount(), 1);
        ASSERT_EQ(static_cast<int>(r.exact.size()), r.computed.ValuesPerRecord);
        for (int k = 0; k < r.computed.ValuesPerRecord; ++k) {
            const double exact = r.exact[static_cast<std::size_t>(k)];
            const double value = r.computed.At(0, k);
            // An exact 0.5 allows 5e-13; an exact 1e-20, or 0, allows 1e-24.
            const double tolerance = std::fabs(exact) > kRelativeTolerance
                                         ? kRelativeTolerance * std::fabs(exact)
                                         : kAbsoluteTolerance;
            EXPECT_NEAR(value, exact, tolerance) << "value " << k;
            // The tolerance alone would let 1 + 5e-13 pass for an exact 1, so the range is checked
            // apart, with no slack.
            if (r.probability[static_cast<std::size_t>(k)]) {
                EXPECT_GE(value, 0.0) << "value " << k;
                EXPECT_LE(value, 1.0) << "value " << k;
            }
        }
    }
}

}  // namespace
