// The lot qualities of a curve's regular grid, in the exact arithmetic of the curve routines, so
// that a caller evaluating the grid a few qualities at a time (to report progress or stop between
// them) gets records bit for bit equal to one call over the whole grid.
#pragma once

namespace engine {

// Grid point j = 1..G of ComputeStepPlanCurves (and of ComputeGroupPlanCurves at group level):
// xmin + (xmax - xmin)(j - 1)/(G - 1), fractions; a grid of one point is its minimum.
inline double StepPlanGridQuality(double xmin, double xmax, int G, int j) {
    return G > 1 ? xmin + (xmax - xmin) * (j - 1) / (G - 1) : xmin;
}

// Grid point j = 1..G of ComputeProgressivePlanCurves, whose range is given in percent.
inline double ProgressiveGridQuality(double minPercent, double maxPercent, int G, int j) {
    const double xmin = minPercent / 100.0;
    const double xmax = maxPercent / 100.0;
    return G > 1 ? xmin + static_cast<double>(j - 1) * (xmax - xmin) / static_cast<double>(G - 1)
                 : xmin;
}

}  // namespace engine
