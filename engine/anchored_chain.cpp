// The packed pass of the anchored and chained runs of a count table.
#include "engine/anchored_chain.h"

#include "engine/vector_clones.h"

namespace engine::anchored_chain_detail {

LOTWISE_VECTOR_CLONES void ScaleRun(double* out, int cells, double before, double distance,
                                    double rest) {
    for (int i = 0; i < cells; ++i) {
        out[i] = before * out[i] * (1.0 + (distance + static_cast<double>(i)) * rest);
    }
}

}  // namespace engine::anchored_chain_detail
