// The risk and proposal texts: risks in percent with three decimals ("%.3f"), the objectives as
// entered ("%g"), mean numbers inspected with one decimal.
#include "dialogs/proposal_texts.h"

#include "dialogs/plan_search_buttons.h"
#include "engine/number_text.h"

namespace dialogs {

namespace {

// General format leaves out trailing zeros, so an objective of 0.1 reads "10", while
// RiskPercentText would give "10.000" for the same fraction.
std::string ObjectivePercent(double fraction) {
    return engine::FormatGeneral(100.0 * fraction);
}

// One decimal is kept: a mean of 52.34 gives "ASN 52.3 at AQL".
std::string AsnText(double asn) {
    return "ASN " + engine::FormatFixed(asn, 1) + " at AQL";
}

// Takes long long, so int and wider counts go through one helper without narrowing.
std::string Int(long long value) {
    return engine::FormatInteger(value);
}

// Why there is no exact optimum, as the end of a sentence.
std::string NoExactReason(search::ExactOutcome outcome) {
    return search::ExactOutcomeMessage(outcome);
}

// Starts with a space and has no full stop, so it can follow a description directly and the caller
// closes the sentence. The first literal is made a std::string because two character pointers
// cannot be added.
std::string PointToButton() {
    return std::string(" (button ") + kExactOptimumButtonText + ")";
}

// Describes a plan that was found: both callers test Outcome before using it, and a new caller
// should do the same.
std::string ExactMultipleDescription(const search::ExactMultiplePlan& exact) {
    return "n = " + Int(exact.SampleSize) + ", " + AsnText(exact.Asn) + ", " +
           RisksText(exact.Risks);
}

// The truncation counterpart, also used only after Outcome is tested. It gives no ASN.
std::string ExactTruncationDescription(const search::ExactTruncation& exact) {
    return "NMAX " + Int(exact.NMAX) + ", RMAX " + Int(exact.RMAX) + ", " + RisksText(exact.Risks);
}

}  // namespace

// The input is a fraction, not a percentage: 0.04425 gives "4.425". The percent sign is left to
// the caller.
std::string RiskPercentText(double fraction) {
    return engine::FormatFixed(100.0 * fraction, 3);
}

std::string RisksText(const search::PlanRisks& risks) {
    return "alpha " + RiskPercentText(risks.Alpha) + " %, beta " + RiskPercentText(risks.Beta) +
           " %";
}

// The verdict follows the MeetsObjectives flag. The comparisons below do not decide it, they only
// pick which risk to name, so the flag must have been set for these same objectives.
std::string VerdictText(const search::PlanRisks& risks, const search::RiskObjectives& o) {
    if (risks.MeetsObjectives) {
        return "the objectives are met";
    }
    // Compares the unrounded fractions. A beta of 0.100004 against 0.1 counts as missed, although
    // RisksText shows it as "10.000 %".
    const bool alphaMissed = risks.Alpha > o.Alpha;
    const bool betaMissed = risks.Beta > o.Beta;
    std::string missed;
    if (alphaMissed) {
        missed = "alpha above " + ObjectivePercent(o.Alpha) + " %";
    }
    if (betaMissed) {
        // The joining word is needed only when alpha was named first. With risks 0.06 and 0.12
        // against 0.05 and 0.1, the result is "alpha above 5 % and beta above 10 %".
        missed += std::string(alphaMissed ? " and " : "") + "beta above " +
                  ObjectivePercent(o.Beta) + " %";
    }
    // If the flag is false but neither risk exceeds its objective, the sentence ends without a
    // colon or a reason.
    return "the objectives are not met" + (missed.empty() ? std::string() : ": " + missed);
}

// The first sentence quotes risks, so it needs both Found and Computed. The exact optimum's
// sentence follows in either case.
std::string MultipleSearchMessage(const search::MultipleProposals& p) {
    std::string text;
    if (p.Method.Found && p.MethodRisks.Computed) {
        text = "Plan found: " + AsnText(p.MethodAsn) + ", " + RisksText(p.MethodRisks) + ", " +
               VerdictText(p.MethodRisks, p.Objectives) + ".";
    } else {
        text = "The search found no plan.";
    }
    return text + " " + ExactMultipleSentence(p);
}

// Points to the button because the exact plan is not filled yet, and gives no verdict.
// ExactMultipleMessage does the reverse for the plan once filled.
std::string ExactMultipleSentence(const search::MultipleProposals& p) {
    if (p.Exact.Outcome == search::ExactOutcome::Found) {
        return "Exact optimum: " + ExactMultipleDescription(p.Exact) + PointToButton() + ".";
    }
    return "Exact optimum: none, " + NoExactReason(p.Exact.Outcome) + ".";
}

std::string ExactMultipleMessage(const search::ExactMultiplePlan& exact,
                                 const search::RiskObjectives& objectives) {
    if (exact.Outcome != search::ExactOutcome::Found) {
        return "Exact optimum: none, " + NoExactReason(exact.Outcome) + ".";
    }
    return "Exact optimum: " + ExactMultipleDescription(exact) + ", " +
           VerdictText(exact.Risks, objectives) + ".";
}

// Joins up to three sentences in a fixed order: the method's message, its truncation with risks,
// and the exact optimum. The last is always present, so the text is never empty.
std::string TruncationSearchMessage(const std::string& methodMessage,
                                    const search::ProgressiveTruncation& method,
                                    const search::PlanRisks& methodRisks,
                                    const search::ExactTruncation& exact,
                                    const search::RiskObjectives& objectives) {
    // The full stop is added here, so methodMessage must be passed without one.
    std::string text = methodMessage.empty() ? std::string() : methodMessage + ".";
    // Puts a space only between sentences, so the text does not start with a blank when
    // methodMessage is empty.
    const auto add = [&text](const std::string& sentence) {
        text += (text.empty() ? "" : " ") + sentence;
    };
    // Without a truncation or computed risks this sentence is simply left out, and only
    // methodMessage can then tell how the method fared.
    if (method.Found && methodRisks.Computed) {
        add(TruncationRisksMessage(method.NMAX, method.RMAX, methodRisks, objectives));
    }
    if (exact.Outcome == search::ExactOutcome::Found) {
        add("Exact optimum: " + ExactTruncationDescription(exact) + PointToButton() + ".");
    } else {
        add("Exact optimum: none, " + NoExactReason(exact.Outcome) + ".");
    }
    return text;
}

// Ends with its own full stop, so TruncationSearchMessage adds it as a complete sentence.
std::string TruncationRisksMessage(int nmax, int rmax, const search::PlanRisks& risks,
                                   const search::RiskObjectives& objectives) {
    return "NMAX " + Int(nmax) + ", RMAX " + Int(rmax) + ": " + RisksText(risks) + ", " +
           VerdictText(risks, objectives) + ".";
}

std::string ExactTruncationMessage(const search::ExactTruncation& exact,
                                   const search::RiskObjectives& objectives) {
    if (exact.Outcome != search::ExactOutcome::Found) {
        return "Exact optimum: none, " + NoExactReason(exact.Outcome) + ".";
    }
    return "Exact optimum: " + ExactTruncationDescription(exact) + ", " +
           VerdictText(exact.Risks, objectives) + ".";
}

namespace {

// Risks and objectives that give the longest texts: both risks missed, wide numbers.
search::PlanRisks WidestRisks() {
    // Filled by position, so these values depend on the order of the fields in PlanRisks. The
    // fraction 0.99999 prints as "99.999".
    return {true, 0.99999, 0.99999, false};
}

search::RiskObjectives WidestObjectives() {
    return {0.000001, 0.999999, 0.1, 0.1};
}

}  // namespace

// Runs the real MultipleSearchMessage on wide values instead of keeping a sample text, so a change
// of wording carries over to the sizing. Both plans are marked found to bring in their full
// descriptions.
std::string LongestMultipleSearchMessage() {
    search::MultipleProposals p;
    p.Objectives = WidestObjectives();
    p.Method.Found = true;
    p.MethodRisks = WidestRisks();
    p.MethodAsn = 99999999.9;
    p.Exact.Outcome = search::ExactOutcome::Found;
    p.Exact.SampleSize = 9999999;
    p.Exact.Asn = 99999999.9;
    p.Exact.Risks = WidestRisks();
    return MultipleSearchMessage(p);
}

// Supplies a method message, a found truncation and a found exact optimum, so that
// TruncationSearchMessage writes all three sentences.
std::string LongestTruncationSearchMessage() {
    search::ProgressiveTruncation method;
    method.Found = true;
    method.NMAX = search::kLargestTruncation;
    method.RMAX = search::kLargestTruncation;
    search::ExactTruncation exact;
    exact.Outcome = search::ExactOutcome::Found;
    exact.NMAX = search::kLargestTruncation;
    exact.RMAX = search::kLargestTruncation;
    exact.Risks = WidestRisks();
    return TruncationSearchMessage(kTruncationLimitMessage, method, WidestRisks(), exact,
                                   WidestObjectives());
}

}  // namespace dialogs
