// The realised risks of a multiple plan of equal steps: the distribution of the cumulative count
// is carried from step to step over the undecided band only (a discrete convolution with the
// binomial distribution of one step), and the evaluation stops as soon as it cannot win.
#include "search/multiple_plan_risks.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace search {

void StepDecisionMasses(const engine::ProbabilityTable& table, const double* mass, int lo, int hi,
                        int ac, int re, double& accepted, double& rejected) {
    double a = 0.0;
    double r = 0.0;
    for (int d = lo; d <= hi; ++d) {
        const double sd = mass[d - lo];
        if (ac - d >= 0) {
            a += sd * table.C(ac - d);
        }
        r += sd * (1.0 - table.C(re - d - 1));
    }
    accepted = a;
    rejected = r;
}

void PropagateUndecided(const engine::ProbabilityTable& table, const double* mass, int lo, int hi,
                        int from, int to, double* out) {
    if (to < from) {
        return;
    }
    std::fill(out, out + (to - from + 1), 0.0);
    for (int d = lo; d <= hi; ++d) {
        const double sd = mass[d - lo];
        for (int e = std::max(from, d); e <= to; ++e) {
            out[e - from] += sd * table.P(e - d);
        }
    }
}

namespace {

void EnsureSize(std::vector<double>& v, int size) {
    if (size > 0 && v.size() < static_cast<std::size_t>(size)) {
        v.resize(static_cast<std::size_t>(size));
    }
}

}  // namespace

MultiplePlanRisksResult MultiplePlanRisks(int n, std::span<const int> ac, std::span<const int> re,
                                          double p1, double p2, double alpha, double beta,
                                          double best, MultiplePlanWorkspace& work) {
    MultiplePlanRisksResult result;
    const int k = static_cast<int>(std::min(ac.size(), re.size()));
    if (k == 0) {
        return result;
    }
    int widest = 0;
    for (int j = 0; j < k; ++j) {
        widest = std::max(widest, re[j] - ac[j] - 1);
    }
    EnsureSize(work.Undecided, widest);
    EnsureSize(work.NextUndecided, widest);

    double acceptedAtQuality[2] = {0.0, 0.0};
    for (int quality = 0; quality < 2; ++quality) {
        const double q = quality == 0 ? p1 : p2;
        // Pr at p1 and Pa at p2 only grow from step to step: once past the bound, the plan
        // cannot have a criterion at or below it.
        auto pruned = [&](double pa, double pr) {
            return quality == 0 ? (pr - alpha) / alpha > best : (pa - beta) / beta > best;
        };
        engine::BinomialTable(n, q, re[0], work.Table);
        double pa = ac[0] >= 0 ? work.Table.C(ac[0]) : 0.0;
        double pr = 1.0 - work.Table.C(re[0] - 1);
        if (pruned(pa, pr)) {
            result.PrunedAt = 1;
            return result;
        }
        int lo = ac[0] + 1;
        int hi = re[0] - 1;
        double* mass = work.Undecided.data();
        double* next = work.NextUndecided.data();
        for (int d = lo; d <= hi; ++d) {
            mass[d - lo] = work.Table.P(d);
        }
        for (int j = 1; j < k; ++j) {
            engine::BinomialTable(n, q, re[j] - ac[j - 1], work.Table);
            double accepted = 0.0;
            double rejected = 0.0;
            StepDecisionMasses(work.Table, mass, lo, hi, ac[j], re[j], accepted, rejected);
            if (j + 1 < k) {
                PropagateUndecided(work.Table, mass, lo, hi, ac[j] + 1, re[j] - 1, next);
                std::swap(mass, next);
                lo = ac[j] + 1;
                hi = re[j] - 1;
            }
            pa += accepted;
            pr += rejected;
            if (pruned(pa, pr)) {
                result.PrunedAt = j + 1;
                return result;
            }
        }
        acceptedAtQuality[quality] = pa;
    }
    result.ProducerRisk = 1.0 - acceptedAtQuality[0];
    result.ConsumerRisk = acceptedAtQuality[1];
    result.Criterion = std::fabs(beta - result.ConsumerRisk) / beta +
                       std::fabs(alpha - result.ProducerRisk) / alpha;
    return result;
}

}  // namespace search
