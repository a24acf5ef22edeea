// Lot qualities spread over helper threads: each evaluated once, the monitor asked on the calling
// thread only, a stop or a failure ending the work; and the curves of a plan computed so are the
// records of one engine call over its range.
#include "document/quality_spread.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "document/curve_driver.h"
#include "document/plot9_doc.h"
#include "engine/curve_record_layout.h"
#include "engine/progressive_plan_curves.h"
#include "engine/quality_grid.h"

namespace doc {
namespace {

constexpr std::chrono::steady_clock::duration kAtOnce{0};

struct Recorder {
    std::vector<std::atomic<int>> calls;
    std::mutex mutex;
    std::set<std::thread::id> threads;

    explicit Recorder(int count) : calls(static_cast<std::size_t>(count)) {}
    void Evaluate(int i) {
        ++calls[static_cast<std::size_t>(i)];
        std::this_thread::sleep_for(std::chrono::milliseconds(1));  // long enough to be shared
        const std::lock_guard<std::mutex> lock(mutex);
        threads.insert(std::this_thread::get_id());
    }
};

TEST(QualitySpread, EveryQualityOnceAndTheMonitorOnTheCallingThread) {
    constexpr int kCount = 64;
    Recorder recorder(kCount);
    const std::thread::id caller = std::this_thread::get_id();
    std::vector<int> reported;
    const bool completed = EvaluateSpread(
        kCount, [&](int i) { recorder.Evaluate(i); },
        [&](int done) {
            EXPECT_EQ(std::this_thread::get_id(), caller);
            reported.push_back(done);
            return true;
        },
        kAtOnce);
    EXPECT_TRUE(completed);
    for (int i = 0; i < kCount; ++i) {
        EXPECT_EQ(recorder.calls[static_cast<std::size_t>(i)].load(), 1) << "quality " << i;
    }
    ASSERT_FALSE(reported.empty());
    EXPECT_EQ(reported.front(), 0);
    EXPECT_EQ(reported.back(), kCount);
    EXPECT_TRUE(std::is_sorted(reported.begin(), reported.end()));
    if (SpreadHelperCount() > 0) {
        EXPECT_GT(recorder.threads.size(), 1U);
        EXPECT_EQ(recorder.threads.count(caller), 0U) << "the calling thread follows the helpers";
    }
}

TEST(QualitySpread, ShortWorkStaysOnTheCallingThread) {
    constexpr int kCount = 16;
    Recorder recorder(kCount);
    EXPECT_TRUE(EvaluateSpread(
        kCount, [&](int i) { recorder.Evaluate(i); }, [](int) { return true; },
        std::chrono::hours(1)));
    EXPECT_EQ(recorder.threads, std::set<std::thread::id>{std::this_thread::get_id()});
}

TEST(QualitySpread, AStopStartsNoFurtherQuality) {
    constexpr int kCount = 400;
    Recorder recorder(kCount);
    const auto evaluated = [&] {
        int sum = 0;
        for (const std::atomic<int>& c : recorder.calls) {
            sum += c.load();
        }
        return sum;
    };
    int evaluatedAtStop = -1;
    const bool completed = EvaluateSpread(
        kCount, [&](int i) { recorder.Evaluate(i); },
        [&](int done) {
            if (done < 10) {
                return true;
            }
            evaluatedAtStop = evaluated();
            return false;
        },
        kAtOnce);
    EXPECT_FALSE(completed);
    ASSERT_GE(evaluatedAtStop, 10);
    // Only a helper already past its look at the stop may still begin one.
    EXPECT_LE(evaluated(), evaluatedAtStop + static_cast<int>(kMostHelpers));
    EXPECT_LT(evaluated(), kCount / 2);
}

TEST(QualitySpread, AFailureStopsTheOthersAndReachesTheCaller) {
    constexpr int kCount = 200;
    Recorder recorder(kCount);
    const auto evaluate = [&](int i) {
        if (i == 5) {
            throw std::runtime_error("no memory for this quality");
        }
        recorder.Evaluate(i);
    };
    EXPECT_THROW(EvaluateSpread(
                     kCount, evaluate, [](int) { return true; }, kAtOnce),
                 std::runtime_error);
    int evaluated = 0;
    for (const std::atomic<int>& c : recorder.calls) {
        evaluated += c.load();
    }
    EXPECT_LT(evaluated, kCount - 1);
}

TEST(QualitySpread, AMonitorThatThrowsStopsTheHelpersAndReachesTheCaller) {
    constexpr int kCount = 200;
    Recorder recorder(kCount);
    const auto keepGoing = [](int done) {
        if (done >= 3) {
            throw std::runtime_error("the window went away");
        }
        return true;
    };
    EXPECT_THROW(EvaluateSpread(
                     kCount, [&](int i) { recorder.Evaluate(i); }, keepGoing, kAtOnce),
                 std::runtime_error);
}

// Quick qualities go in runs on the calling thread, consecutive and each taken once; slow ones
// one at a time.
TEST(QualitySpread, QuickQualitiesGoInRunsSlowOnesAlone) {
    constexpr int kCount = 101;
    struct Run {
        int first;
        int n;
    };
    for (const bool slow : {false, true}) {
        SCOPED_TRACE(slow ? "slow" : "quick");
        std::vector<Run> runs;
        std::mutex mutex;
        EXPECT_TRUE(EvaluateSpreadInRuns(
            kCount,
            [&](int first, int n) {
                if (slow) {
                    std::this_thread::sleep_for(2 * kRunBudget);
                }
                const std::lock_guard<std::mutex> lock(mutex);
                runs.push_back({first, n});
            },
            [](int) { return true; }, std::chrono::hours(1)));
        std::sort(runs.begin(), runs.end(), [](Run a, Run b) { return a.first < b.first; });
        int next = 0;
        int longest = 0;
        for (const Run& r : runs) {
            EXPECT_EQ(r.first, next);
            next += r.n;
            longest = std::max(longest, r.n);
        }
        EXPECT_EQ(next, kCount);
        EXPECT_LE(longest, slow ? 1 : kLongestRun);
        if (!slow) {
            EXPECT_GT(longest, 1);
        }
    }
}

// A progressive plan long enough to be spread: each quality near 50 % runs to the truncation
// with a band of twice the lines' origin.
CPlot9Doc LongProgressivePlan(double origin) {
    CPlot9Doc d;
    d.PlanKind = PlanKind::Progressive;
    ProgressivePlanParams& p = d.ProgressivePlan;
    p.AcceptanceOrigin = -origin;
    p.RejectionOrigin = origin;
    p.Slope = 0.5;
    p.NMax = 20000;
    p.RMax = 20000;
    p.LotSize = 1000000;
    p.LotKind = engine::kManyLots;
    d.Range.Minimum = 0.0;
    d.Range.Maximum = 99.0;
    d.Range.PointCount = 100;
    return d;
}

// The curves the driver stores are those of one engine call over the range, to the bit.
TEST(QualitySpread, SpreadCurvesAreTheRecordsOfOneEngineCall) {
    CPlot9Doc d = LongProgressivePlan(60.0);
    d.Range.Minimum = 40.0;
    d.Range.Maximum = 60.0;
    ASSERT_EQ(ComputeCurves(d, CurveMonitor()), ComputeOutcome::Computed);
    const ProgressivePlanParams& p = d.ProgressivePlan;
    const engine::CurveTable whole = engine::ComputeProgressivePlanCurves(
        p.AcceptanceOrigin, p.RejectionOrigin, p.Slope, p.LotSize, p.LotKind, p.NMax, p.RMax, 60.0,
        40.0, 101, {});
    ASSERT_EQ(whole.RecordCount(), 101);
    for (int r = 0; r < whole.RecordCount(); ++r) {
        EXPECT_EQ(d.Curves[engine::kProgressiveAcceptance][r],
                  engine::AsWritten(whole).At(r, engine::kProgressiveAcceptance))
            << "record " << r;
    }
}

// The scan that fits the range, spread, stops where the curves computed over the whole range
// say the range ends, and reports its points in order.
TEST(QualitySpread, SpreadScanFitsTheRangeOfTheWholeCurves) {
    CPlot9Doc whole = LongProgressivePlan(300.0);
    ASSERT_EQ(ComputeCurves(whole, CurveMonitor()), ComputeOutcome::Computed);
    whole.FitAbscissaRange();
    CPlot9Doc scanned = LongProgressivePlan(300.0);
    std::vector<int> reported;
    ASSERT_TRUE(FitAbscissaRangeByScan(scanned, [&](const CurveProgress& progress) {
        EXPECT_EQ(progress.Pass, CurvePass::FittingRange);
        reported.push_back(progress.Done);
        return true;
    }));
    EXPECT_EQ(scanned.Range.Maximum, whole.Range.Maximum);
    EXPECT_LT(scanned.Range.Maximum, 99.0);
    EXPECT_TRUE(std::is_sorted(reported.begin(), reported.end()));
}

}  // namespace
}  // namespace doc
