// How the exact double searches, of many lots and of a single lot, rank the plans of their
// families: least ASN at the AQL, then the smaller n1, ac1, re1, ac2, then n2 = n1 before
// n2 = 2 n1 (factor 1 before 2).
#pragma once

#include <limits>
#include <tuple>

namespace search {

struct DoublePlanKey {
    double Asn = std::numeric_limits<double>::infinity();
    int n1 = 0;
    int ac1 = 0;
    int re1 = 0;
    int ac2 = 0;
    int factor = 0;

    auto Tuple() const { return std::tie(Asn, n1, ac1, re1, ac2, factor); }
};

inline bool Better(const DoublePlanKey& a, const DoublePlanKey& b) {
    return a.Tuple() < b.Tuple();
}

}  // namespace search
