// What "scheme judge" and "scheme record add" print: the judged record as a table with the
// scheme, the state after the last lot and the next lot's plan, or the same in JSON.
#pragma once

#include <string>

#include "standards/lot_judging.h"

namespace cli {

std::string JudgementTable(const standards::JudgingScheme& scheme,
                           const standards::LotRecord& record,
                           const standards::RecordJudgement& judged);

std::string JudgementJson(const standards::JudgingScheme& scheme,
                          const standards::LotRecord& record,
                          const standards::RecordJudgement& judged);

// The entry just added and what comes next: "lot 12: tightened, accepted\nnext lot 13: ...".
std::string LastEntryText(const standards::JudgingScheme& scheme,
                          const standards::LotRecord& record,
                          const standards::RecordJudgement& judged);

}  // namespace cli
