// Each entry moves the switching rules' state by its outcome on original inspection: the counts
// go cumulatively against the plan of the state's severity, sample by sample, and the first
// sample whose cumulative count reaches the acceptance or the rejection number decides the lot.
#include "standards/lot_judging.h"

namespace standards {

namespace {

// "lot 3" or "lot 3 (B-17)": the messages name a lot as the inspector labelled it.
std::string LotName(int entry, const LotEntry& lot) {
    std::string name = "lot " + std::to_string(entry);
    if (!lot.Label.empty()) {
        name += " (" + lot.Label + ")";
    }
    return name;
}

// Builds on LotName, so a sample message carries the lot's label too: "lot 3 (B-17), sample 2".
std::string SampleName(int entry, const LotEntry& lot, int sample) {
    return LotName(entry, lot) + ", sample " + std::to_string(sample);
}

// Words only the verdicts that decide a lot. VerdictText answers for the other three itself before
// it falls back to this, and JudgeCounts asks only once a sample has decided.
std::string VerdictWord(LotVerdict verdict) {
    switch (verdict) {
        case LotVerdict::Accepted:
            return "accepted";
        case LotVerdict::AcceptedNormalReinstated:
            return "accepted, normal inspection reinstated";
        case LotVerdict::NotAccepted:
            return "not accepted";
        default:
            return {};
    }
}

// Acceptance in the gap keeps an outcome of its own, so that NextState can tell it from a plain
// acceptance.
LotOutcome OutcomeOf(LotVerdict verdict) {
    switch (verdict) {
        case LotVerdict::AcceptedNormalReinstated:
            return LotOutcome::AcceptedInGap;
        case LotVerdict::NotAccepted:
            return LotOutcome::NotAccepted;
        default:
            return LotOutcome::Accepted;
    }
}

// The counts of a lot against its plan, sample by sample; `lot` gets the verdict. The last
// sample always decides (its numbers differ by one, or the gap accepts), so a count past the
// plan's samples is a count after the decision.
void JudgeCounts(const StandardPlan& plan, Severity severity, const LotEntry& entry, bool followed,
                 JudgedLot& lot) {
    // One step of the plan stands for one sample, and entry.Counts[i] is compared with
    // plan.Steps[i]. For n 32+32, Ac 0,3, Re 3,4, the counts 1 and 2 run like this: 1 lies between
    // 0 and 3, so sample 2 is needed; the total 3 is not above 3, so the lot is accepted at sample
    // 2. The counts 2 and 2 give 4, which reaches the rejection number.
    const int samples = static_cast<int>(plan.Steps.size());
    int cumulative = 0;
    for (std::size_t i = 0; i < entry.Counts.size(); ++i) {
        const int sample = static_cast<int>(i) + 1;
        const int count = entry.Counts[i];
        // This test has to come before plan.Steps[i] is read: since the last sample decides, a
        // count beyond the plan's samples ends here and the index stays within Steps. It also
        // comes before the range checks, so a negative count after the decision is reported as one
        // sample too many.
        if (lot.DecidedAt > 0) {
            lot.Refusal = SampleName(lot.Entry, entry, sample) + ": the lot was " +
                          VerdictWord(lot.Verdict) + " at sample " + std::to_string(lot.DecidedAt) +
                          "; no further sample is taken";
            break;
        }
        const engine::PlanStep& step = plan.Steps[i];
        if (count < 0) {
            lot.Refusal = SampleName(lot.Entry, entry, sample) + ": the count " +
                          std::to_string(count) + " is negative";
            break;
        }
        // A count equal to the sample size stands, since every item may be non-conforming: 32 of
        // 32 is judged, 33 of 32 is refused.
        if (count > step.SampleSize) {
            lot.Refusal = SampleName(lot.Entry, entry, sample) + ": the count " +
                          std::to_string(count) + " is above the sample size " +
                          std::to_string(step.SampleSize);
            break;
        }
        // The numbers of each step apply to the total of all samples so far, not to the single
        // sample.
        cumulative += count;
        if (cumulative <= step.AcceptanceNumber) {
            lot.Verdict = LotVerdict::Accepted;
        } else if (cumulative >= step.RejectionNumber) {
            lot.Verdict = LotVerdict::NotAccepted;
        } else if (sample == samples) {
            // Between the last numbers: the reduced tables' gap (accepted, back to normal).
            lot.Verdict = severity == Severity::Reduced ? LotVerdict::AcceptedNormalReinstated
                                                        : LotVerdict::Accepted;
        } else {
            // Between the two numbers with samples left. Skipping the assignment below leaves
            // DecidedAt at 0, so the next count is judged instead of being refused as one too
            // many.
            continue;
        }
        lot.DecidedAt = sample;
    }
    // The verdict is replaced only after the loop, because the message about a further sample
    // still needs the wording of the decision it came after.
    if (!lot.Refusal.empty()) {
        lot.Verdict = LotVerdict::Refused;
        return;
    }
    // The counts ran out before a decision. An entry without counts never enters the loop and
    // arrives here asking for sample 1.
    if (lot.DecidedAt == 0) {
        const int next = static_cast<int>(entry.Counts.size()) + 1;
        // Only the last entry may stay undecided: the severity of the lot after it depends on this
        // one's outcome, so that lot could not be judged.
        if (followed) {
            lot.Verdict = LotVerdict::Refused;
            lot.Refusal = SampleName(lot.Entry, entry, next) + ": the lot is not decided yet; " +
                          "the count of sample " + std::to_string(next) +
                          " is needed before the next lot";
            return;
        }
        lot.Verdict = LotVerdict::TakeSample;
        lot.NextSample = next;
    }
}

}  // namespace

const std::string& RecordJudgement::Refusal() const {
    // The static empty string gives the returned reference something to refer to when there is no
    // refusal. Otherwise the reference points into Lots and lasts only as long as that element
    // does.
    static const std::string kNone;
    // Judging stops at the first refused entry, so the refusal is found in the last lot.
    return Refused ? Lots.back().Refusal : kNone;
}

void JudgeNextEntry(const JudgingScheme& scheme, const LotEntry& entry, bool followed,
                    RecordJudgement& judged) {
    JudgedLot lot;
    lot.Entry = static_cast<int>(judged.Lots.size()) + 1;
    // Taken before anything below moves the state, so the lot keeps the state it was inspected in.
    lot.Before = judged.State;
    // No severity here means that inspection is discontinued: a restart is then the only entry
    // that can stand, while under any of the three severities a restart is the one that cannot.
    const std::optional<Severity> severity = PlanSeverityOf(judged.State.Inspection);
    if (entry.Kind == EntryKind::Restart) {
        if (severity) {
            lot.Verdict = LotVerdict::Refused;
            lot.Refusal = "entry " + std::to_string(lot.Entry) + ": inspection is " +
                          std::string(SchemeSeverityName(judged.State.Inspection)) +
                          ", not discontinued; there is nothing to restart";
        } else {
            lot.Verdict = LotVerdict::Restarted;
            judged.State = RestartUnderTightened();
            // The number is kept only while inspection is discontinued; left in place, it would
            // name a lot from before the restart.
            judged.DiscontinuedBy.reset();
        }
    } else if (!severity) {
        lot.Verdict = LotVerdict::Refused;
        lot.Refusal = LotName(lot.Entry, entry) + ": inspection was discontinued at lot " +
                      std::to_string(judged.DiscontinuedBy.value_or(0)) +
                      "; restart under tightened inspection after corrective action first";
    } else {
        lot.Plan = severity;
        JudgeCounts(scheme.PlanOf(*severity), *severity, entry, followed, lot);
        if (lot.DecidedAt > 0) {
            judged.State = NextState(judged.State, OutcomeOf(lot.Verdict), scheme.Rules);
            if (judged.State.Inspection == SchemeSeverity::Discontinued) {
                // This is the 1-based position in the record, not the inspector's label;
                // NextLotText and the refusal of a later lot print it.
                judged.DiscontinuedBy = lot.Entry;
            }
        } else if (lot.Verdict == LotVerdict::TakeSample) {
            // The state is left as it was, so NextLotText finds the same plan again for the sample
            // still to be taken.
            judged.Pending = lot.Entry;
        }
    }
    if (lot.Verdict == LotVerdict::Refused) {
        // A severity was set before the counts were judged; taking it back leaves the severity
        // column empty for a refused lot.
        lot.Plan.reset();
        judged.Refused = true;
    }
    // A refused entry is appended as well, because Refusal and NextLotText read its message and
    // number from the back of Lots.
    judged.Lots.push_back(std::move(lot));
}

RecordJudgement JudgeRecord(const JudgingScheme& scheme, const LotRecord& record) {
    RecordJudgement judged;
    judged.State = StartOfScheme();
    judged.Lots.reserve(record.Entries.size());
    // The loop ends after a refused entry, so Lots can be shorter than the record. Only the last
    // entry is passed as not followed, and so only that one may wait for a sample.
    for (std::size_t i = 0; i < record.Entries.size() && !judged.Refused; ++i) {
        JudgeNextEntry(scheme, record.Entries[i], i + 1 < record.Entries.size(), judged);
    }
    return judged;
}

std::string VerdictText(const JudgedLot& lot) {
    switch (lot.Verdict) {
        case LotVerdict::TakeSample:
            return "take sample " + std::to_string(lot.NextSample);
        case LotVerdict::Restarted:
            return "restart under tightened inspection";
        case LotVerdict::Refused:
            return lot.Refusal;
        default:
            return VerdictWord(lot.Verdict);
    }
}

std::string SeverityText(const JudgedLot& lot) {
    return lot.Plan ? std::string(SeverityName(*lot.Plan)) : std::string();
}

std::string StateText(const SwitchingState& state, const SwitchingRules& rules) {
    std::string text = std::string(SchemeSeverityName(state.Inspection)) + " inspection";
    // With held set the run is worded as a lower bound: "; at least 10 lots accepted in a row" for
    // a run of 10, against "; 1 lot accepted in a row" for an exact run of 1.
    const auto inARow = [](int run, bool held) {
        return "; " + std::string(held ? "at least " : "") + std::to_string(run) +
               (run == 1 ? " lot" : " lots") + " accepted in a row";
    };
    switch (state.Inspection) {
        case SchemeSeverity::Normal:
            // Where the rules do not use reduced inspection, a run standing at kAcceptedToReduce
            // is worded as a lower bound, not as an exact length.
            text += inARow(state.AcceptedRun,
                           !rules.ReducedInspection && state.AcceptedRun == kAcceptedToReduce);
            text +=
                state.RejectionInWindow
                    ? "; 1 lot not accepted within the last " + std::to_string(kTighteningWindow)
                    : "; no lot not accepted within the last " + std::to_string(kTighteningWindow);
            break;
        case SchemeSeverity::Tightened:
            text += inARow(state.AcceptedRun, false);
            // Each discontinuation rule shows the counter it goes by; under any other setting
            // neither counter is printed.
            if (rules.Discontinuation == DiscontinuationRule::AfterLots) {
                text += "; " + std::to_string(state.LotsUnderTightened) +
                        " lots under tightened inspection";
            } else if (rules.Discontinuation == DiscontinuationRule::AfterRejections) {
                text += "; " + std::to_string(state.RejectionsUnderTightened) +
                        " not accepted since tightened inspection began";
            }
            break;
        // Reduced and discontinued inspection add no counters, so the text stays at the severity's
        // name and "inspection".
        default:
            break;
    }
    return text;
}

std::string NextLotText(const JudgingScheme& scheme, const RecordJudgement& judged) {
    const int next = static_cast<int>(judged.Lots.size()) + 1;
    // A refusal comes first: the record has to be put right before any next lot or sample can be
    // named.
    if (judged.Refused) {
        return "entry " + std::to_string(judged.Lots.back().Entry) +
               " refused: " + judged.Refusal();
    }
    const std::optional<Severity> severity = PlanSeverityOf(judged.State.Inspection);
    if (!severity) {
        return "Inspection discontinued (lot " + std::to_string(judged.DiscontinuedBy.value_or(0)) +
               "): restart under tightened inspection after corrective action";
    }
    const StandardPlan& plan = scheme.PlanOf(*severity);
    const std::string inspection = std::string(SeverityName(*severity)) + " inspection, " +
                                   std::string(PlanTypeName(plan.Type)) + " plan " +
                                   PlanLimitsText(plan);
    // The waiting entry is the last one judged, which is why its sample number can be read from
    // the back of Lots.
    if (judged.Pending) {
        return "Lot " + std::to_string(*judged.Pending) + ": take sample " +
               std::to_string(judged.Lots.back().NextSample) + " under " + inspection;
    }
    return "Next lot " + std::to_string(next) + ": " + inspection;
}

}  // namespace standards
