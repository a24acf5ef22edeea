// The double layout of the search result text: a header with status and count, one line per
// plan, or the line of the continuous solution when there is none.
#pragma once

#include <string>
#include <vector>

#include "search/double_plan_search.h"

namespace search {

// The continuous solution the search stopped at, as it stands (the line truncates it).
struct ContinuousSolution {
    double N1 = 0.0;  // first sample size of the current point
    double N2 = 0.0;  // of the last design evaluated, as are c1, r1, r2
    double c1 = 0.0;
    double r1 = 0.0;
    double r2 = 0.0;
    double Asn = 1.0;  // the ASN of the last pass's first evaluation
};

// "status count", then the records, or the continuous line when there are none. Real numbers
// as printf %g writes them.
std::string DoubleSearchResultText(int status, const std::vector<DoublePlanRecord>& records,
                                   const ContinuousSolution& continuous);

// The candidate a reader of the text receives: the six-significant-digit values, truncated.
DoublePlanCandidate CandidateAsRead(const DoublePlanRecord& record);

}  // namespace search
