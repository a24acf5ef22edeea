// The optimal multiple plan search: a window of common sample sizes around a fraction of the
// continuous single plan, the variants of the sequential probability ratio test's lines for
// each, and the multiple layout of the search result text.
#include "search/multiple_plan_search.h"

#include <algorithm>
#include <cmath>

#include "engine/number_text.h"
#include "search/multiple_fixed_point.h"
#include "search/multiple_variant_search.h"

namespace search {

namespace {

bool StrictlyBetweenZeroAndOne(double x) {
    return x > 0.0 && x < 1.0;  // false for NaN too
}

bool UsableObjectives(int k, double p1, double p2, double alpha, double beta) {
    return k >= 2 && k <= kMaxMultipleSteps && StrictlyBetweenZeroAndOne(p1) &&
           StrictlyBetweenZeroAndOne(p2) && p1 < p2 && StrictlyBetweenZeroAndOne(alpha) &&
           StrictlyBetweenZeroAndOne(beta) && alpha + beta < 1.0;
}

std::string MultipleFileText(const MultipleSearchResult& result) {
    std::string text;
    for (std::size_t j = 0; j < result.Steps.size(); ++j) {
        const engine::PlanStep& step = result.Steps[j];
        text += engine::FormatInteger(static_cast<long long>(j) + 1) + " " +
                engine::FormatInteger(step.SampleSize) + " " +
                engine::FormatInteger(step.AcceptanceNumber) + " " +
                engine::FormatInteger(step.RejectionNumber) + "\n";
    }
    text += engine::FormatGeneral(result.ProducerRisk) + " " +
            engine::FormatGeneral(result.ConsumerRisk) + " " +
            engine::FormatGeneral(result.Criterion) + "\n";
    return text;
}

}  // namespace

MultipleSearchResult FindOptimalMultiplePlan(int k, double p1Fraction, double p2Fraction,
                                             double alphaFraction, double betaFraction) {
    MultipleSearchResult result;
    if (k >= 2 && k <= kMaxMultipleSteps) {
        result.Steps.assign(static_cast<std::size_t>(k), engine::PlanStep{});
    }
    auto finish = [&result](MultipleSearchOutcome outcome) {
        result.Outcome = outcome;
        result.FileText = MultipleFileText(result);
        return result;
    };
    if (!UsableObjectives(k, p1Fraction, p2Fraction, alphaFraction, betaFraction)) {
        return finish(MultipleSearchOutcome::UnusableObjectives);
    }
    const double q1 = 1.0 - p1Fraction;
    const double q2 = 1.0 - p2Fraction;
    const double D = std::log(p2Fraction / p1Fraction) + std::log(q1 / q2);
    const double s = std::log(q1 / q2) / D;
    const double h1 = std::log((1.0 - alphaFraction) / betaFraction) / D;
    const double h2 = std::log((1.0 - betaFraction) / alphaFraction) / D;

    const ContinuousSingleResult single =
        ContinuousSinglePlan(p1Fraction, p2Fraction, alphaFraction, betaFraction);
    result.ContinuousSampleSize = single.SampleSize;
    if (!single.Settled) {
        return finish(MultipleSearchOutcome::NotSettled);
    }
    // A k-step plan starts from about 1/k of the single plan's size plus 6 %.
    const double n0 = std::trunc((0.94 / k + 0.06) * single.SampleSize);
    if (!(n0 >= 2.0)) {
        // The half-width exceeds n0 whenever n0 is 0 or 1 (for n0 = 0 it would divide by
        // zero), which leaves the window n0 - u .. n0 + u empty.
        return finish(MultipleSearchOutcome::NoCandidate);
    }
    double u = 1.0 + std::trunc(20.0 / (k * n0 * s));
    if (u > n0) {
        u = n0 - 2.0;
    }
    // Plans of sample size 0 are no plans; sizes beyond what a plan dialog accepts are dropped.
    const double first = std::max(n0 - u, 1.0);
    const double last = std::min(n0 + u, static_cast<double>(kLargestMultipleSampleSize));
    if (first > kLargestMultipleSampleSize) {
        return finish(MultipleSearchOutcome::SampleTooLarge);
    }
    MultipleVariantSearch search(k, p1Fraction, p2Fraction, alphaFraction, betaFraction);
    // Bands wider than the usual 50 counts are kept unless their convolutions would make the
    // search run for more than about a second.
    double work = 0.0;
    for (int n = static_cast<int>(first); n <= static_cast<int>(last); ++n) {
        work += search.ConvolutionWork(n, s, h1, h2);
    }
    search.LimitBands(work > kConvolutionBudget);
    for (int n = static_cast<int>(first); n <= static_cast<int>(last); ++n) {
        search.SearchSampleSize(n, s, h1, h2);
    }
    const MultipleBestPlan& best = search.Best();
    if (!best.Found) {
        return finish(search.DroppedWideBands() ? MultipleSearchOutcome::BandsTooWide
                                                : MultipleSearchOutcome::NoCandidate);
    }
    result.Found = true;
    result.SampleSize = best.SampleSize;
    for (int j = 0; j < k; ++j) {
        result.Steps[static_cast<std::size_t>(j)] =
            engine::PlanStep{best.SampleSize, best.Acceptance[static_cast<std::size_t>(j)],
                             best.Rejection[static_cast<std::size_t>(j)]};
    }
    result.ProducerRisk = best.ProducerRisk;
    result.ConsumerRisk = best.ConsumerRisk;
    result.Criterion = best.Criterion;
    return finish(MultipleSearchOutcome::Found);
}

bool ReadMultipleSearchResults(const std::string& text, int k,
                               std::vector<engine::PlanStep>& steps) {
    if (k < 0) {
        return false;
    }
    std::vector<engine::PlanStep> read;
    std::size_t position = 0;
    for (int j = 0; j < k; ++j) {
        const std::size_t end = text.find('\n', position);
        if (end == std::string::npos) {
            return false;
        }
        const std::string line = text.substr(position, end - position);
        position = end + 1;
        // Four whole numbers separated by blanks: step number, n, acceptance, rejection.
        int values[4] = {0, 0, 0, 0};
        std::size_t at = 0;
        for (int& value : values) {
            while (at < line.size() && line[at] == ' ') {
                ++at;
            }
            const std::size_t stop = std::min(line.find(' ', at), line.size());
            double number = 0.0;
            if (stop == at ||
                !engine::ParseDouble(std::string_view(line).substr(at, stop - at), number) ||
                number != std::trunc(number) || std::fabs(number) > 2147483647.0) {
                return false;
            }
            value = static_cast<int>(number);
            at = stop;
        }
        while (at < line.size() && (line[at] == ' ' || line[at] == '\r')) {
            ++at;
        }
        if (at != line.size()) {
            return false;
        }
        read.push_back(engine::PlanStep{values[1], values[2], values[3]});
    }
    steps = std::move(read);
    return true;
}

}  // namespace search
