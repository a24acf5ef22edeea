// The exact optimal truncation of a progressive plan: for the given lines, the smallest NMAX,
// then the smallest RMAX (1 <= RMAX <= NMAX <= 100000, as the progressive plan dialog accepts;
// of nonconformities RMAX may pass NMAX),
// whose exact risks alpha' = 1 - Pa(AQL) and beta' = Pa(LQL), the lots undecided at NMAX being
// accepted, meet both objectives; on a single lot of N items NMAX is at most N and the risks are
// those of the lot's own counts (search_lot.h).
#pragma once

#include "engine/characteristic_points.h"
#include "search/exact_search.h"

namespace search {

struct ExactTruncation {
    ExactOutcome Outcome = ExactOutcome::NoPlan;
    int NMAX = 0;
    int RMAX = 0;
    PlanRisks Risks;  // ProgressivePlanRisks of the lines with this NMAX and RMAX
    SearchProgress Work;
};

// lines: the acceptance and rejection origins and the slope the plan is installed with (their
// NMax and RMax are not read), slope strictly between 0 and 1 and the acceptance origin below the
// rejection origin (UnusableObjectives otherwise). At most 100000 items, each a pass over the
// band between the lines: milliseconds.
ExactTruncation FindExactTruncation(const engine::ProgressiveLines& lines,
                                    const RiskObjectives& objectives,
                                    const SearchProgressCallback& progress = {},
                                    const SearchLot& lot = {});

}  // namespace search
