// The scheme's characteristic points from its exact figures at single lot qualities: the OC
// falls as the lot quality worsens (each plan's OC falls and the scheme moves towards tightened
// inspection), so a level is passed once and bisection finds it; the AOQ rises then falls, so a
// scan finds the peak's neighbourhood and a golden-section search its top.
#include "standards/scheme_characteristics.h"

#include <cmath>

namespace standards {

namespace {

// Lot qualities of the AOQL scan over 0..kHighestLotQuality.
constexpr int kAoqlScanPoints = 200;
// Golden-section ratio (sqrt(5) - 1) / 2: each step keeps this share of the bracket.
const double kGolden = (std::sqrt(5.0) - 1.0) / 2.0;

class SchemeAt {
  public:
    SchemeAt(const SchemeSteps& steps, int lotSize, const SchemeSettings& settings,
             const engine::KeepComputing& keepComputing)
        : m_steps(steps), m_lotSize(lotSize), m_settings(settings), m_keep(keepComputing) {
        // Only the long-run figures are read: discontinuation stays out of the chain.
        m_settings.Rules.Discontinuation = DiscontinuationRule::Never;
    }

    // The scheme's figures at lot quality x; none once abandoned.
    std::optional<SchemePoint> operator()(double x) {
        if (m_abandoned || (m_keep && !m_keep())) {
            m_abandoned = true;
            return std::nullopt;
        }
        const double at[] = {x};
        const std::optional<SchemeCurves> curves =
            ComputeSchemeCurves(m_steps, m_lotSize, m_settings, 0.0, 0.0, 0, at);
        return curves->Points.front();
    }

  private:
    const SchemeSteps& m_steps;
    int m_lotSize;
    SchemeSettings m_settings;
    const engine::KeepComputing& m_keep;
    bool m_abandoned = false;
};

std::optional<engine::AcceptanceLevelQuality> LevelQuality(SchemeAt& at, double level) {
    engine::AcceptanceLevelQuality q;
    double low = 0.0;
    double high = engine::kHighestLotQuality;
    const std::optional<SchemePoint> first = at(low);
    const std::optional<SchemePoint> last = at(high);
    if (!first || !last) {
        return std::nullopt;
    }
    if (first->Acceptance < level) {
        q.Crossing = engine::LevelCrossing::StartsBelow;
        return q;
    }
    if (last->Acceptance >= level) {
        q.Crossing = engine::LevelCrossing::StaysAbove;
        return q;
    }
    while (high - low > engine::kQualityTolerance) {
        const double middle = 0.5 * (low + high);
        const std::optional<SchemePoint> p = at(middle);
        if (!p) {
            return std::nullopt;
        }
        (p->Acceptance >= level ? low : high) = middle;
    }
    q.Quality = 0.5 * (low + high);
    return q;
}

std::optional<engine::QualityMaximum> Aoql(SchemeAt& at) {
    engine::QualityMaximum best;
    int bestIndex = 0;
    const double step = engine::kHighestLotQuality / kAoqlScanPoints;
    for (int i = 0; i <= kAoqlScanPoints; ++i) {
        const std::optional<SchemePoint> p = at(i * step);
        if (!p) {
            return std::nullopt;
        }
        if (p->QualityAfterControl > best.Value) {
            best = {p->Quality, p->QualityAfterControl};
            bestIndex = i;
        }
    }
    double a = std::max(bestIndex - 1, 0) * step;
    double b = std::min(bestIndex + 1, kAoqlScanPoints) * step;
    while (b - a > engine::kQualityTolerance) {
        const double c = b - kGolden * (b - a);
        const double d = a + kGolden * (b - a);
        const std::optional<SchemePoint> pc = at(c);
        const std::optional<SchemePoint> pd = at(d);
        if (!pc || !pd) {
            return std::nullopt;
        }
        for (const SchemePoint* p : {&*pc, &*pd}) {
            if (p->QualityAfterControl > best.Value) {
                best = {p->Quality, p->QualityAfterControl};
            }
        }
        (pc->QualityAfterControl >= pd->QualityAfterControl ? b : a) =
            pc->QualityAfterControl >= pd->QualityAfterControl ? d : c;
    }
    return best;
}

}  // namespace

std::optional<SchemeCharacteristics> ComputeSchemeCharacteristics(
    const SchemeSteps& steps, int lotSize, const SchemeSettings& settings,
    const engine::QualityObjectives& objectives, const engine::KeepComputing& keepComputing) {
    SchemeAt at(steps, lotSize, settings, keepComputing);
    SchemeCharacteristics c;
    const std::optional<engine::AcceptanceLevelQuality> p95 =
        LevelQuality(at, engine::kHighAcceptance);
    const std::optional<engine::AcceptanceLevelQuality> p50 =
        LevelQuality(at, engine::kIndifferenceAcceptance);
    const std::optional<engine::AcceptanceLevelQuality> p10 =
        LevelQuality(at, engine::kLowAcceptance);
    const std::optional<engine::QualityMaximum> aoql = Aoql(at);
    if (!p95 || !p50 || !p10 || !aoql) {
        return std::nullopt;
    }
    c.P95 = *p95;
    c.P50 = *p50;
    c.P10 = *p10;
    c.Aoql = *aoql;
    for (auto [quality, acceptance] : {std::pair{objectives.Aql, &c.AcceptanceAtAql},
                                       std::pair{objectives.Lql, &c.AcceptanceAtLql}}) {
        if (quality) {
            const std::optional<SchemePoint> p = at(*quality);
            if (!p) {
                return std::nullopt;
            }
            *acceptance = p->Acceptance;
        }
    }
    return c;
}

}  // namespace standards
