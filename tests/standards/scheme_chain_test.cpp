// The scheme's Markov chain against hand cases (every lot rejected, every lot accepted, one plan
// under every severity), against a slow but plain power iteration, and against the switching
// rules simulated lot by lot with binomial counts drawn for each sample.
#include "standards/scheme_chain.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "standards/inspection_scheme.h"
#include "standards/scheme_curves.h"

namespace {

using standards::DiscontinuationRule;
using standards::LotOutcome;
using standards::SchemeChain;
using standards::Severity;
using standards::SeverityLaws;
using standards::SwitchingRules;

// The severities double as array indices: they pick the plan in SchemeSteps, the row in
// SeverityLaws and the entry in a point's Share and PlanAcceptance. The rows built by Laws must
// therefore stay in the order of the Severity enumerators.
constexpr std::size_t kNormal = static_cast<std::size_t>(Severity::Normal);
constexpr std::size_t kTightened = static_cast<std::size_t>(Severity::Tightened);
constexpr std::size_t kReduced = static_cast<std::size_t>(Severity::Reduced);

// The defaults allow reduced inspection and discontinue on the 5th lot rejected under tightened
// inspection, as the seven lots (2 + 5) of the all-rejected case show.
const SwitchingRules kAfterRejections{};
// The first value allows reduced inspection, the last is the number of lots under tightened
// inspection after which the scheme stops.
const SwitchingRules kAfterLots{true, DiscontinuationRule::AfterLots, 10};
// Without discontinuation the chain has no state that ends it, which the long-run laws and
// IteratedLaw below depend on.
const SwitchingRules kNever{true, DiscontinuationRule::Never, 5};
const SwitchingRules kNeverNoReduced{false, DiscontinuationRule::Never, 5};

// Each row holds the chances of Accepted, AcceptedInGap and NotAccepted and sums to 1. Only the
// reduced row has a gap, as normal and tightened plans reject right above their acceptance number.
// Laws(0.8, 0.6, 0.85, 0.1) gives the reduced row 0.85, 0.1, 0.05. The caller keeps reduced + gap
// at 1 or below.
SeverityLaws Laws(double normal, double tightened, double reduced, double gap) {
    return {{{normal, 0.0, 1.0 - normal},
             {tightened, 0.0, 1.0 - tightened},
             {reduced, gap, 1.0 - reduced - gap}}};
}

// Lot size 1000, level II, AQL 1.0: code letter J; normal 80 (2/3), tightened 80 (1/2),
// reduced 32 (1/3, accepting 2 in the gap).
standards::SchemeSteps CellJ(standards::PlanType type = standards::PlanType::Single) {
    const standards::InspectionScheme scheme =
        standards::LookUpScheme({1000, "II", 1.0, Severity::Normal, type});
    // A fatal ASSERT needs a function returning void, so a refused lookup is recorded as a failure
    // here and the test runs on with whatever steps came back.
    EXPECT_TRUE(scheme.Ok) << scheme.Message;
    return standards::StepsOf(scheme);
}

// Computes a single point: the grid has 0 points and the one listed quality x is all that is left,
// so the front point is the one asked for. The 50 is the number of first lots behind
// DiscontinuedWithin and AcceptedShare, and the lot size 1000 is the one CellJ looks up.
standards::SchemePoint PointAt(const standards::SchemeSteps& steps, double x,
                               const SwitchingRules& rules = kAfterRejections) {
    const double at[] = {x};
    const auto curves = standards::ComputeSchemeCurves(steps, 1000, {rules, 50}, 0.0, 0.0, 0, at);
    return curves->Points.front();
}

// The state counts pin down what the chain has to remember under each rule: 20 states without
// discontinuation, 41 when rejections under tightened inspection are counted, because each of the
// 5 runs then splits by 0 to 4 rejections.
TEST(SchemeChain, StatesAreTheRulesStatesFromTheStart) {
    // Normal: runs 0..9, runs 0..3 with a rejection in the window; tightened: runs 0..4;
    // reduced.
    EXPECT_EQ(SchemeChain(kNever).StateCount(), 10 + 4 + 5 + 1);
    // Tightened runs 0..4 with 0..4 rejections since it began, and discontinued.
    EXPECT_EQ(SchemeChain(kAfterRejections).StateCount(), 10 + 4 + 25 + 1 + 1);
    const SchemeChain chain(kAfterRejections);
    // State 0 has to be the start of the scheme, since IteratedLaw puts its whole starting
    // probability there.
    EXPECT_EQ(chain.State(0), standards::StartOfScheme());
    for (int i = 0; i < chain.StateCount(); ++i) {
        for (const LotOutcome o :
             {LotOutcome::Accepted, LotOutcome::AcceptedInGap, LotOutcome::NotAccepted}) {
            // Going by index through the chain and going by the rules themselves must lead to the
            // same state. Checked for each state and outcome, the discontinued state included,
            // this ties the chain's table to NextState, which the simulation below uses directly.
            EXPECT_EQ(chain.State(chain.Next(i, o)),
                      standards::NextState(chain.State(i), o, kAfterRejections));
        }
    }
}

// Two rejections move the scheme from normal to tightened inspection and five more there
// discontinue it, so 2 + 5 = 7 lots. With probabilities of just 0 and 1 the figures are compared
// for equality, without a tolerance.
TEST(SchemeChain, EveryLotRejectedDiscontinuesAfterExactlySevenLots) {
    const SeverityLaws none = Laws(0.0, 0.0, 0.0, 0.0);
    const SchemeChain chain(kAfterRejections);
    EXPECT_EQ(chain.ExpectedLotsBeforeDiscontinuation(none), 7.0);
    // The horizon is tried on both sides of the step: after 6 lots the scheme cannot have stopped
    // yet, after 7 it must have.
    EXPECT_EQ(chain.FirstLotsFigures(none, 6).DiscontinuedWithin, 0.0);
    EXPECT_EQ(chain.FirstLotsFigures(none, 7).DiscontinuedWithin, 1.0);
    EXPECT_EQ(chain.FirstLotsFigures(none, 50).AcceptedShare, 0.0);
    // By the rule after lots: 2 under normal, then 10 under tightened.
    EXPECT_EQ(SchemeChain(kAfterLots).ExpectedLotsBeforeDiscontinuation(none), 12.0);
    // Without discontinuation every lot ends under tightened inspection.
    const std::vector<double> law = SchemeChain(kNever).LongRunLaw(none);
    const SchemeChain never(kNever);
    for (int i = 0; i < never.StateCount(); ++i) {
        // A rejection sets the run of accepted lots back to 0, so all the probability sits in the
        // tightened state with its other members at their defaults.
        const bool tightenedRun0 =
            never.State(i) == standards::SwitchingState{standards::SchemeSeverity::Tightened};
        EXPECT_EQ(law[static_cast<std::size_t>(i)], tightenedRun0 ? 1.0 : 0.0);
    }
}

TEST(SchemeChain, EveryLotAcceptedEndsUnderReducedOrNormalAndNeverStops) {
    // With no gap and no rejection the chain moves along one path, so the long-run law must be 1
    // in a single state and 0 in the others.
    const SeverityLaws all = Laws(1.0, 1.0, 1.0, 0.0);
    const SchemeChain withReduced(kNever);
    const std::vector<double> law = withReduced.LongRunLaw(all);
    for (int i = 0; i < withReduced.StateCount(); ++i) {
        const bool reduced = withReduced.State(i).Inspection == standards::SchemeSeverity::Reduced;
        EXPECT_EQ(law[static_cast<std::size_t>(i)], reduced ? 1.0 : 0.0);
    }
    const SchemeChain noReduced(kNeverNoReduced);
    const std::vector<double> normal = noReduced.LongRunLaw(all);
    for (int i = 0; i < noReduced.StateCount(); ++i) {
        // Without reduced inspection there is nowhere to go after the qualifying run, so the run
        // is held at kAcceptedToReduce instead of growing. That keeps the chain finite, and it is
        // the one state that collects all the probability.
        const bool held = noReduced.State(i).AcceptedRun == standards::kAcceptedToReduce;
        EXPECT_EQ(normal[static_cast<std::size_t>(i)], held ? 1.0 : 0.0);
    }
    // Discontinuation cannot be reached when no lot is rejected, so the expected number of lots is
    // infinite rather than some large number or an error.
    EXPECT_TRUE(std::isinf(SchemeChain(kAfterRejections).ExpectedLotsBeforeDiscontinuation(all)));
    EXPECT_EQ(SchemeChain(kAfterRejections).FirstLotsFigures(all, 50).AcceptedShare, 1.0);
}

// The law after many lots by plain iteration, for laws that mix quickly.
std::vector<double> IteratedLaw(const SchemeChain& chain, const SeverityLaws& laws, int lots) {
    std::vector<double> law(static_cast<std::size_t>(chain.StateCount()), 0.0);
    // The iteration begins with certainty in state 0, the start of the scheme. For laws that mix,
    // the starting state no longer matters after enough lots.
    law[0] = 1.0;
    for (int t = 0; t < lots; ++t) {
        // The new law must start from zeros for each lot, because several states can lead to the
        // same one and their contributions are added up.
        std::vector<double> next(law.size(), 0.0);
        for (int i = 0; i < chain.StateCount(); ++i) {
            // The severity is dereferenced without a check, so the chain passed in must have no
            // discontinued state, for which there is no plan to inspect by. The callers use rules
            // with DiscontinuationRule::Never.
            const auto s = standards::PlanSeverityOf(chain.State(i).Inspection);
            for (const LotOutcome o :
                 {LotOutcome::Accepted, LotOutcome::AcceptedInGap, LotOutcome::NotAccepted}) {
                // The probability of state i is split over the three outcomes and carried to their
                // next states. As the outcome chances sum to 1, the total stays 1 from lot to lot,
                // apart from rounding.
                next[static_cast<std::size_t>(chain.Next(i, o))] +=
                    law[static_cast<std::size_t>(i)] *
                    standards::OutcomeProbability(laws[static_cast<std::size_t>(*s)], o);
            }
        }
        law.swap(next);
    }
    return law;
}

TEST(SchemeChain, LongRunLawIsTheLimitOfTheLawLotAfterLot) {
    // Acceptance and rejection are both possible under each severity in these laws, so the chain
    // keeps moving between severities instead of settling in one state. The smallest rejection
    // chance is 0.02, under reduced inspection in the second law (1 - 0.9 - 0.08).
    const SeverityLaws mixed[] = {Laws(0.8, 0.6, 0.85, 0.1), Laws(0.95, 0.7, 0.9, 0.08),
                                  Laws(0.5, 0.3, 0.4, 0.2)};
    constexpr int kMixingLots = 20000;
    // Rules that discontinue are left out: with rejections possible, all the probability would
    // drain into the discontinued state in the end and the limit would say nothing about the
    // severities.
    for (const SwitchingRules& rules : {kNever, kNeverNoReduced}) {
        const SchemeChain chain(rules);
        for (const SeverityLaws& laws : mixed) {
            const std::vector<double> exact = chain.LongRunLaw(laws);
            const std::vector<double> iterated = IteratedLaw(chain, laws, kMixingLots);
            for (std::size_t i = 0; i < exact.size(); ++i) {
                // The tolerance is absolute, as some states have a very small probability and both
                // ways of computing it round differently.
                EXPECT_NEAR(exact[i], iterated[i], 1e-12);
            }
        }
    }
}

// The scheme's acceptance is the average of the three plans' acceptances weighted by the shares of
// the severities. With the same plan three times the weights drop out, so the result must be that
// plan's OC however the chain divides the lots.
TEST(SchemeCurves, OnePlanUnderEverySeverityHasThatPlansOc) {
    const standards::SchemeSteps cell = CellJ();
    // The plans taken are those without a gap, 80 with 2/3 and 80 with 1/2; the reduced plan 1/3
    // is not tried in all three places.
    for (const std::size_t s : {kNormal, kTightened}) {
        const standards::SchemeSteps same = {cell[s], cell[s], cell[s]};
        for (const double x : {0.0, 0.004, 0.01, 0.03, 0.08, 1.0}) {
            const standards::SchemePoint point = PointAt(same, x);
            EXPECT_NEAR(point.Acceptance, point.PlanAcceptance[s], 1e-15) << x;
            EXPECT_NEAR(point.Share[kNormal] + point.Share[kTightened] + point.Share[kReduced], 1.0,
                        1e-15);
        }
    }
}

TEST(SchemeCurves, EndsOfTheRange) {
    const standards::SchemeSteps cell = CellJ();
    // With no nonconforming items every lot is accepted and the long run is spent entirely under
    // reduced inspection. No lot is rejected, so the items inspected per lot are just the sample
    // of 32.
    const standards::SchemePoint perfect = PointAt(cell, 0.0);
    EXPECT_EQ(perfect.Share[kReduced], 1.0);
    EXPECT_EQ(perfect.Acceptance, 1.0);
    EXPECT_EQ(perfect.SampleSize, 32.0);  // the reduced sample
    EXPECT_EQ(perfect.QualityControl, 32.0);
    EXPECT_TRUE(std::isinf(perfect.LotsBeforeDiscontinuation));
    // Only the first member is given, which switches reduced inspection off and leaves the other
    // rules at their defaults. The scheme then stays under normal inspection with its sample of
    // 80.
    const standards::SchemePoint noReduced = PointAt(cell, 0.0, {false});
    EXPECT_EQ(noReduced.Share[kNormal], 1.0);
    EXPECT_EQ(noReduced.SampleSize, 80.0);

    // The long-run shares are computed as if the scheme were never discontinued, although the
    // default rules do stop it: the tightened share is 1 while the lots before discontinuation are
    // 7. The two kinds of figures must not be mixed up.
    const standards::SchemePoint hopeless = PointAt(cell, 1.0);
    EXPECT_EQ(hopeless.Share[kTightened], 1.0);
    EXPECT_EQ(hopeless.Acceptance, 0.0);
    EXPECT_EQ(hopeless.QualityControl, 1000.0);  // every rejected lot inspected in full
    // A rejected lot is inspected in full and cleared of its nonconforming items, so nothing
    // nonconforming is left even though every incoming item was.
    EXPECT_EQ(hopeless.QualityAfterControl, 0.0);
    EXPECT_EQ(hopeless.LotsBeforeDiscontinuation, 7.0);
    EXPECT_EQ(hopeless.DiscontinuedWithin, 1.0);
}

TEST(SchemeCurves, AoqlIsTheLargestAoqOfTheRange) {
    const double at[] = {0.02};
    // The grid runs from 0 to 0.05 with 51 points, a step of 0.001, and the listed quality 0.02 is
    // put after it. Hence 52 points, the grid's point 10 at 0.01 and the listed one at the back.
    const auto curves =
        standards::ComputeSchemeCurves(CellJ(), 1000, {}, 0.0, 0.05, 51, std::span(at));
    ASSERT_TRUE(curves);
    ASSERT_EQ(curves->Points.size(), 52u);
    EXPECT_EQ(curves->GridCount, 51);
    double largest = 0.0;
    for (const standards::SchemePoint& point : curves->Points) {
        largest = std::max(largest, point.QualityAfterControl);
    }
    // The AOQL reported is the largest AOQ among the computed points, so equality is expected
    // here. It depends on the grid, unlike the searched AOQL of the scheme's characteristics.
    EXPECT_EQ(curves->Aoql, largest);
    EXPECT_GT(curves->Aoql, 0.0);
    EXPECT_EQ(curves->Points.back().Quality, 0.02);
    // Grid qualities come from arithmetic on the range and may differ from 0.01 in the last bits,
    // while the listed quality above is handed through unchanged and compared for equality.
    EXPECT_DOUBLE_EQ(curves->Points[10].Quality, 0.01);
}

TEST(SchemeCurves, StopsWhenTheMonitorSaysSo) {
    int calls = 0;
    const auto stopped = standards::ComputeSchemeCurves(CellJ(), 1000, {}, 0.0, 0.05, 51, {},
                                                        [&](int done, int total) {
                                                            // The total is the 51 grid points, as no quality is
                                                            // listed in this call.
                                                            EXPECT_EQ(total, 51);
                                                            ++calls;
                                                            // Returning true lets the computation go on. The
                                                            // first call comes with 0 points done and passes,
                                                            // the second is refused, so exactly two calls are
                                                            // expected and no partial curves are returned.
                                                            return done == 0;
                                                        });
    EXPECT_FALSE(stopped);
    EXPECT_EQ(calls, 2);
}

// One lot judged on original inspection under the tables' plan: binomial counts drawn sample
// after sample until the cumulative count decides it.
LotOutcome JudgeLot(const std::vector<engine::PlanStep>& steps, double x, std::mt19937_64& random) {
    // The count runs over all samples drawn so far, because the acceptance and rejection numbers
    // of a later step are cumulative. For 50 with 0/3 then 50 with 3/4, counts of 1 and 2 give 3
    // in all, which is accepted.
    int count = 0;
    for (std::size_t k = 0; k < steps.size(); ++k) {
        // Each sample is drawn as binomial, with no dependence on the lot size. The generator is
        // passed by reference so that successive lots continue the same random sequence.
        count += std::binomial_distribution<int>(steps[k].SampleSize, x)(random);
        const bool last = k + 1 == steps.size();
        if (count <= steps[k].AcceptanceNumber) {
            return LotOutcome::Accepted;
        }
        if (count >= steps[k].RejectionNumber) {
            return LotOutcome::NotAccepted;
        }
        // A count between the two numbers calls for another sample unless this was the last one.
        // After the last it means acceptance in the gap: under 32 with 1/3 a count of 2 ends here,
        // and the switching rules treat it differently from a plain acceptance.
        if (last) {
            return LotOutcome::AcceptedInGap;
        }
    }
    // Reached only when there are no steps, since the last step returns in each of its branches.
    return LotOutcome::NotAccepted;
}

// Result of BatchMeans: the mean of the batch values and the standard error that sets the width of
// the comparisons below.
struct Estimate {
    double mean = 0.0;
    double standardError = 0.0;
};

// The mean of per-lot values and its standard error from batch means, as successive lots of
// the chain are not independent.
Estimate BatchMeans(const std::vector<double>& batches) {
    Estimate e;
    for (const double b : batches) {
        e.mean += b;
    }
    e.mean /= static_cast<double>(batches.size());
    // The sum of squared deviations is divided by n - 1 for the variance of one batch and by n for
    // that of the mean, so at least two batches are needed. For batches 1 and 3 the mean is 2, the
    // squares sum to 2, and the standard error is sqrt(2 / 1 / 2) = 1.
    double squares = 0.0;
    for (const double b : batches) {
        squares += (b - e.mean) * (b - e.mean);
    }
    e.standardError = std::sqrt(squares / static_cast<double>(batches.size() - 1) /
                                static_cast<double>(batches.size()));
    return e;
}

TEST(SchemeCurves, SimulatedLotByLotTheRulesGiveTheChainsFigures) {
    constexpr int kBatches = 200;
    constexpr int kLotsPerBatch = 5000;  // 10^6 lots in all
    // For a normal estimate a deviation beyond 4 standard errors has a chance of about 6 in
    // 100000, so the many comparisons here rarely fail by chance.
    constexpr double kStandardErrors = 4.0;
    // A share seen in none of the lots is known to within one lot.
    constexpr double kOneLot = 1.0 / (kBatches * kLotsPerBatch);
    struct Case {
        standards::PlanType type;
        double x;
        bool discontinuation;  // followed scheme after scheme where it comes soon enough
    };
    // The first case skips discontinuation because it comes too rarely at such a good quality to
    // be followed thousands of times. The references further down give about 29 million lots at
    // 0.005 against 28 at 0.02.
    const Case cases[] = {{standards::PlanType::Single, 0.01, false},
                          {standards::PlanType::Single, 0.025, true},
                          {standards::PlanType::Single, 0.05, true},
                          {standards::PlanType::Double, 0.02, true}};
    for (const Case& c : cases) {
        {
            const double x = c.x;
            const standards::SchemeSteps cell = CellJ(c.type);
            const standards::SchemePoint exact = PointAt(cell, x);
            // Each case starts from the same seed, so its result does not depend on the cases
            // before it. The standard leaves the algorithm of binomial_distribution open, so
            // another standard library may draw other counts from the same seed.
            std::mt19937_64 random(20270103);
            // The state is carried on from batch to batch and not reset, so the batches are pieces
            // of one long run. The few lots until the chain settles are too small a part of 10^6
            // to matter.
            standards::SwitchingState state = standards::StartOfScheme();
            std::vector<double> accepted, tightened, reduced;
            for (int b = 0; b < kBatches; ++b) {
                int a = 0, t = 0, r = 0;
                for (int lot = 0; lot < kLotsPerBatch; ++lot) {
                    // The severity is read before the lot is judged, as it decides which plan the
                    // lot gets; the outcome changes the state for the next lot only.
                    const Severity severity = *standards::PlanSeverityOf(state.Inspection);
                    t += severity == Severity::Tightened;
                    r += severity == Severity::Reduced;
                    const LotOutcome outcome =
                        JudgeLot(cell[static_cast<std::size_t>(severity)], x, random);
                    a += outcome != LotOutcome::NotAccepted;
                    // The simulation must use kNever although the exact point was computed with
                    // kAfterRejections: shares and OC describe the scheme without discontinuation,
                    // and a discontinued state would have no plan to look up at the next lot.
                    state = standards::NextState(state, outcome, kNever);
                }
                accepted.push_back(static_cast<double>(a) / kLotsPerBatch);
                tightened.push_back(static_cast<double>(t) / kLotsPerBatch);
                reduced.push_back(static_cast<double>(r) / kLotsPerBatch);
            }
            const Estimate oc = BatchMeans(accepted);
            const Estimate shareT = BatchMeans(tightened);
            const Estimate shareR = BatchMeans(reduced);
            EXPECT_NEAR(oc.mean, exact.Acceptance, kStandardErrors * oc.standardError) << x;
            EXPECT_NEAR(shareT.mean, exact.Share[kTightened],
                        kStandardErrors * std::max(shareT.standardError, kOneLot))
                << x;
            EXPECT_NEAR(shareR.mean, exact.Share[kReduced],
                        kStandardErrors * std::max(shareR.standardError, kOneLot))
                << x;
            if (!c.discontinuation) {
                continue;
            }

            // Discontinuation from the start under normal inspection, scheme after scheme.
            constexpr int kSchemes = 10000;
            // Must equal the horizon of 50 lots that PointAt passes in the settings, as
            // DiscontinuedWithin is compared with it.
            const int horizon = 50;
            std::vector<double> lots, within;
            for (int k = 0; k < kSchemes; ++k) {
                standards::SwitchingState s = standards::StartOfScheme();
                int judged = 0;
                // Ends only at discontinuation, so a case marked for this part needs a quality at
                // which that comes within a reasonable number of lots.
                while (s.Inspection != standards::SchemeSeverity::Discontinued) {
                    const Severity severity = *standards::PlanSeverityOf(s.Inspection);
                    s = standards::NextState(
                        s, JudgeLot(cell[static_cast<std::size_t>(severity)], x, random),
                        kAfterRejections);
                    // The lot that brings the discontinuation is counted too, matching the 7 lots
                    // expected when every lot is rejected.
                    ++judged;
                }
                lots.push_back(judged);
                within.push_back(judged <= horizon ? 1.0 : 0.0);
            }
            // Each scheme starts afresh and gives one independent value, so here BatchMeans works
            // on batches of a single scheme and yields the ordinary standard error of a mean.
            const Estimate t = BatchMeans(lots);
            const Estimate w = BatchMeans(within);
            EXPECT_NEAR(t.mean, exact.LotsBeforeDiscontinuation, kStandardErrors * t.standardError)
                << x;
            // If all schemes stop within the horizon, each value is 1 and the standard error is 0;
            // the floor of one scheme in 10000 keeps the tolerance above zero.
            EXPECT_NEAR(w.mean, exact.DiscontinuedWithin,
                        kStandardErrors * std::max(w.standardError, 1.0 / kSchemes))
                << x;
        }
    }
}

}  // namespace

namespace {

TEST(SchemeCurves, FiguresOfCellJAgainstTheirExactReferences) {
    struct Reference {
        SwitchingRules rules;
        double x;
        // The figures hang together, which helps when a row is changed. At 0.06 the ATI is 80 *
        // 0.04325 + 1000 * 0.95675 = 960.21, and the AOQ is 0.06 * (1 - 960.2076 / 1000) =
        // 0.0023875.
        double oc, normal, tightened, reduced, sampleSize, aoq, ati;
        double lots, within, acceptedShare;
    };
    // 50-digit references of tests/data/exact/scheme_references.py, which writes the rules
    // afresh and solves the chain as one linear system.
    const SwitchingRules afterLotsNoReduced{false, DiscontinuationRule::AfterLots, 10};
    // The rows at 0.06 share their OC and AOQ, as reduced inspection hardly occurs there, but
    // differ in the lots before discontinuation: 7.54 and 12.31, just above the 7 and 12 of a
    // scheme whose every lot is rejected.
    const Reference references[] = {
        {kAfterRejections, 0.005, 0.998684660971, 0.104859035681, 0.00014514895456, 0.894995815364,
         37.0402008625, 0.00480862896214, 38.274207571, 28823761.5649, 4.06020383746e-6,
         0.99741125013},
        {kAfterRejections, 0.02, 0.584284250835, 0.184849067725, 0.786380890127, 0.0287700421486,
         78.6190379769, 0.0107777378459, 461.113107703, 28.4466583111, 0.881478301161,
         0.361303985686},
        {kAfterRejections, 0.06, 0.0432526412673, 3.34707549445e-7, 0.999999665292,
         9.63963666321e-16, 80.0, 0.00238754579795, 960.207570034, 7.53707897925, 1.0,
         0.0107349822638},
        // Discontinued when the 10th lot under tightened inspection does not return it to
        // normal; no reduced inspection.
        {afterLotsNoReduced, 0.005, 0.992214303986, 0.998617684095, 0.00138231590544, 0.0, 80.0,
         0.00456418579834, 87.1628403326, 92288.5615592, 0.000407290761523, 0.992077026533},
        {afterLotsNoReduced, 0.02, 0.572733022171, 0.19032471788, 0.80967528212, 0.0, 80.0,
         0.0105382876079, 473.085619603, 25.0368706214, 0.94372924481, 0.324700678981},
        {afterLotsNoReduced, 0.06, 0.0432526412673, 3.34707549445e-7, 0.999999665292, 0.0, 80.0,
         0.00238754579795, 960.207570034, 12.3110443465, 1.0, 0.0148647119913},
    };
    // The references' 12 digits; the chain's own rounding stays far below them.
    constexpr double kDigits = 2e-11;
    // The tolerance is relative, so even the reduced share of about 1e-15 is checked to its
    // digits. Where the reference is 0, the reduced share without reduced inspection, the
    // tolerance is 0 as well and the value must be exactly 0.
    auto expectClose = [&](double value, double reference, const char* what, double x) {
        EXPECT_NEAR(value, reference, kDigits * std::abs(reference)) << what << " at " << x;
    };
    const standards::SchemeSteps cell = CellJ();
    for (const Reference& r : references) {
        const standards::SchemePoint p = PointAt(cell, r.x, r.rules);
        expectClose(p.Acceptance, r.oc, "OC", r.x);
        expectClose(p.Share[kNormal], r.normal, "normal share", r.x);
        expectClose(p.Share[kTightened], r.tightened, "tightened share", r.x);
        expectClose(p.Share[kReduced], r.reduced, "reduced share", r.x);
        expectClose(p.SampleSize, r.sampleSize, "mean sample size", r.x);
        expectClose(p.QualityAfterControl, r.aoq, "AOQ", r.x);
        expectClose(p.QualityControl, r.ati, "ATI", r.x);
        expectClose(p.LotsBeforeDiscontinuation, r.lots, "lots before discontinuation", r.x);
        expectClose(p.DiscontinuedWithin, r.within, "discontinued within 50 lots", r.x);
        expectClose(p.AcceptedShare, r.acceptedShare, "first 50 lots accepted", r.x);
    }
}

}  // namespace
