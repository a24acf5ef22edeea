// Judging a lot record under a scheme, lot after lot, through the switching rules' state
// machine: a lot's severity comes from the lots before it, its plan is that severity's plan, and
// its counts are compared cumulatively with the plan's acceptance and rejection numbers. The
// first entry that cannot stand (a count after the lot was decided, a negative count, a count
// above the sample size, a lot left undecided while another follows, a lot under discontinued
// inspection, a restart of a scheme still running) stops the judgement with a message naming
// the lot and the sample.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "standards/judging_scheme.h"
#include "standards/lot_record.h"
#include "standards/switching_rules.h"

namespace standards {

enum class LotVerdict {
    Accepted,
    AcceptedNormalReinstated,  // the reduced plan's gap
    NotAccepted,
    TakeSample,  // undecided so far: NextSample is to be taken
    Restarted,   // the restart entry: tightened inspection from the next lot
    Refused,
};

struct JudgedLot {
    int Entry = 0;                 // 1-based position in the record
    SwitchingState Before;         // the rules' state the lot was inspected in
    std::optional<Severity> Plan;  // the plan's severity, none for a restart or a refusal
    LotVerdict Verdict = LotVerdict::Accepted;
    int DecidedAt = 0;   // the sample (1-based) that decided the lot
    int NextSample = 0;  // with TakeSample
    std::string Refusal;
};

struct RecordJudgement {
    // Every entry judged, up to and including the first refused one.
    std::vector<JudgedLot> Lots;
    bool Refused = false;
    // The state before the next lot: after the last decided lot, or before the one still
    // waiting for a sample.
    SwitchingState State;
    // The entry still waiting for a sample (the last one), if any.
    std::optional<int> Pending;
    // The lot that discontinued inspection, while the state is discontinued.
    std::optional<int> DiscontinuedBy;

    const std::string& Refusal() const;
};

// Judges the whole record from the start of the scheme.
RecordJudgement JudgeRecord(const JudgingScheme& scheme, const LotRecord& record);

// Judges one more entry after `judged` (the record's judgement so far, not refused), as entry
// judged.Lots.size() + 1, followed by another entry or not. Updates judged in place: the lot is
// appended and the state moved on, or the lot is appended refused.
void JudgeNextEntry(const JudgingScheme& scheme, const LotEntry& entry, bool followed,
                    RecordJudgement& judged);

// The outcome as the record shows it: "accepted", "accepted, normal inspection reinstated", "not
// accepted", "take sample 2", "restart under tightened inspection", or the refusal.
std::string VerdictText(const JudgedLot& lot);

// The severity column: "normal", "tightened", "reduced"; empty for a restart or refusal.
std::string SeverityText(const JudgedLot& lot);

// Where the rules stand in words: "tightened inspection; 2 accepted in a row; 3 not accepted
// since tightened inspection began".
std::string StateText(const SwitchingState& state, const SwitchingRules& rules);

// What comes next, as a sentence: "Next lot 12: tightened inspection, single plan n 80, Ac 1,
// Re 2", "Lot 7: take sample 2 under normal inspection, double plan n 32+32, Ac 0,3, Re 3,4", or
// "Inspection discontinued (lot 9): restart under tightened inspection after corrective action".
std::string NextLotText(const JudgingScheme& scheme, const RecordJudgement& judged);

}  // namespace standards
