// The checks a loaded document passes before it is installed: a file can come from anywhere,
// so every value the document indexes with, allocates from or loops over is bounded here.
#pragma once

#include <cstdint>
#include <string>

#include "document/plot9_doc.h"

namespace doc {

// Largest sample size of a step of a loaded installed plan: the dialogs confirm lots of at most
// 9,999,999 items and no sample larger than its lot. The computation sizes its tables from the
// samples (32 bytes per count), so a larger sample, only ever left by a refused entry, would
// cost more memory and time than a desktop has. Acceptance and rejection numbers need no bound
// beyond their sign: the computation reads them only up to the samples drawn.
inline constexpr std::int32_t kMaxLoadedSampleSize = 9999999;
// The progressive plan dialog confirms NMAX and RMAX up to 100000.
inline constexpr std::int32_t kMaxLoadedTruncation = 100000;

// An empty text when d can be installed, otherwise the reason, naming the field.
std::string CheckLoadedDocument(const CPlot9Doc& d);

}  // namespace doc
