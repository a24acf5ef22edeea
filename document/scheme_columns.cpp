// The scheme's columns in the order every output lists them: the lot quality, each plan's OC,
// the long-run shares, the scheme's own figures, then those of discontinuation.
#include "document/scheme_columns.h"

#include <array>

namespace doc {

namespace {

using standards::SchemePoint;
using standards::Severity;

// One constant table pairs each heading and key with a small function that reads one number from a
// computed SchemePoint, so headings and values cannot fall out of step. Callers walk
// SchemeColumns, take the text from SchemeHeading and call Value on each point. Separately,
// SchemeDescription joins the pieces built by the text helpers into three lines: the cell, the
// plans and the rules.
constexpr std::size_t Index(Severity s) {
    return static_cast<std::size_t>(s);
}

// The lambdas capture nothing, which lets them convert to the plain function pointers SchemeColumn
// holds. Keep the 14 equal to the number of entries: a larger size would still compile and leave a
// last column with null pointers.
const std::array<SchemeColumn, 14> kColumns = {{
    {"p %", "p_fraction", true, [](const SchemePoint& p) { return p.Quality; }},
    {"Pa normal", "pa_normal_fraction", false,
     [](const SchemePoint& p) { return p.PlanAcceptance[Index(Severity::Normal)]; }},
    {"Pa tightened", "pa_tightened_fraction", false,
     [](const SchemePoint& p) { return p.PlanAcceptance[Index(Severity::Tightened)]; }},
    {"Pa reduced", "pa_reduced_fraction", false,
     [](const SchemePoint& p) { return p.PlanAcceptance[Index(Severity::Reduced)]; }},
    {"normal", "share_normal_fraction", false,
     [](const SchemePoint& p) { return p.Share[Index(Severity::Normal)]; }},
    {"tightened", "share_tightened_fraction", false,
     [](const SchemePoint& p) { return p.Share[Index(Severity::Tightened)]; }},
    {"reduced", "share_reduced_fraction", false,
     [](const SchemePoint& p) { return p.Share[Index(Severity::Reduced)]; }},
    {"Pa scheme", "pa_scheme_fraction", false, [](const SchemePoint& p) { return p.Acceptance; }},
    {"ASN", "asn_count", false, [](const SchemePoint& p) { return p.SampleSize; }},
    {"AOQ %", "aoq_fraction", true, [](const SchemePoint& p) { return p.QualityAfterControl; }},
    {"ATI", "ati_count", false, [](const SchemePoint& p) { return p.QualityControl; }},
    {"lots to stop", "lots_before_discontinuation_count", false,
     [](const SchemePoint& p) { return p.LotsBeforeDiscontinuation; }},
    {"stop in %d", "discontinued_within_lots_fraction", false,
     [](const SchemePoint& p) { return p.DiscontinuedWithin; }},
    {"accepted %d", "accepted_within_lots_fraction", false,
     [](const SchemePoint& p) { return p.AcceptedShare; }},
}};

// Indexed by the numeric value of DiscontinuationRule, so the order must follow the enumerators.
constexpr std::array<std::string_view, 3> kRuleKeys = {"never", "after_rejections", "after_lots"};

// A negative count prints as #, so an acceptance number of -1 beside a rejection number of 2 reads
// "#/2" in PlanText.
std::string CountText(int count) {
    return count < 0 ? std::string("#") : std::to_string(count);
}

// Two steps of 20 items with numbers 0/3 and 3/4 give "20 (0/3), 20 (3/4)"; no steps give an empty
// text.
std::string PlanText(const std::vector<engine::PlanStep>& steps) {
    std::string text;
    for (const engine::PlanStep& s : steps) {
        text += text.empty() ? "" : ", ";
        text += std::to_string(s.SampleSize) + " (" + CountText(s.AcceptanceNumber) + "/" +
                std::to_string(s.RejectionNumber) + ")";
    }
    return text;
}

std::string RulesText(const standards::SchemeSettings& settings) {
    const standards::SwitchingRules& rules = settings.Rules;
    std::string text = "Rules: ";
    text += rules.ReducedInspection
                ? "reduced inspection after " + std::to_string(standards::kAcceptedToReduce) +
                      " accepted lots"
                : std::string("no reduced inspection");
    text += "; ";
    const std::string limit = std::to_string(rules.DiscontinuationLimit);
    switch (rules.Discontinuation) {
        case standards::DiscontinuationRule::Never:
            text += "never discontinued";
            break;
        case standards::DiscontinuationRule::AfterRejections:
            text +=
                "discontinued when " + limit + " lots are not accepted under tightened inspection";
            break;
        case standards::DiscontinuationRule::AfterLots:
            text +=
                "discontinued when " + limit + " consecutive lots stay under tightened inspection";
            break;
    }
    return text + "; first " + std::to_string(settings.HorizonLots) + " lots followed";
}

}  // namespace

// The rule is used as an index unchecked, so it must be one of the three enumerators;
// DecodeSchemeBody holds a loaded one to that range.
std::string_view DiscontinuationRuleKey(standards::DiscontinuationRule rule) {
    return kRuleKeys[static_cast<std::size_t>(rule)];
}

// The code letter comes from the first plan, taken as the normal one, and the rest of the cell
// from the record, so both arguments must describe the same cell.
std::vector<std::string> SchemeDescription(const SchemeRecord& record,
                                           const standards::InspectionScheme& scheme) {
    const standards::StandardPlan& normal = scheme.Plans[0].Plan;
    std::string cell = "Scheme of code letter " + std::string(1, normal.CodeLetter) +
                       ": lot size " + std::to_string(record.LotSize) + ", inspection level " +
                       std::string(standards::LevelName(record.Level)) + ", AQL " +
                       std::string(standards::AqlText(record.Aql)) + " %, " +
                       std::string(standards::PlanTypeName(record.Type)) + " plans";
    std::string plans = "Plans:";
    for (const standards::StandardLookup& lookup : scheme.Plans) {
        // "Plans:" is 6 characters long, so the first plan follows a space and each later one a
        // semicolon.
        plans += plans.size() > 6 ? "; " : " ";
        plans += std::string(standards::SeverityName(lookup.Plan.Inspection)) + " " +
                 PlanText(lookup.Plan.Steps);
    }
    return {cell, plans, RulesText(record.Settings)};
}

std::span<const SchemeColumn> SchemeColumns() {
    return kColumns;
}

// With 50 lots "stop in %d" becomes "stop in 50". Replacing the two characters, rather than using
// the heading as a printf format, leaves the bare percent sign of "p %" alone.
std::string SchemeHeading(const SchemeColumn& column, int horizonLots) {
    std::string heading = column.Heading;
    if (const std::size_t at = heading.find("%d"); at != std::string::npos) {
        heading.replace(at, 2, std::to_string(horizonLots));
    }
    return heading;
}

}  // namespace doc
