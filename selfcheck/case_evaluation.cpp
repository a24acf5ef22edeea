// The self-check's computations: the tokens of a case read into a plan, a set of objectives or
// a table query, and every quantity the program gives for it collected by name.
#include "selfcheck/case_evaluation.h"

#include <locale>
#include <sstream>
#include <vector>

#include "engine/curve_record_layout.h"
#include "engine/group_testing.h"
#include "engine/plan_step.h"
#include "engine/progressive_plan_curves.h"
#include "engine/step_plan_curves.h"
#include "search/exact_double_plan.h"
#include "search/exact_group_plan.h"
#include "search/exact_single_plan.h"
#include "search/exact_truncation.h"
#include "standards/standard_plans.h"

namespace selfcheck {

namespace {

// The mark between a plan and the lot quality it is evaluated at.
constexpr const char* kQualityMark = "@";
// The grid the curve routines evaluate besides the specific values: none.
constexpr int kNoGridPoints = 0;
constexpr double kPercent = 100.0;
constexpr std::uint8_t kSinglePlanType = 1;  // GroupSearchCriteria::PlanType of a single plan

// Marks the value as a number, so the self-check compares it within the case's tolerance.
ObtainedValue Number(double v) {
    return {true, v, {}};
}

// Marks the value as text, which passes only on an identical string. Whole numbers such as sample
// sizes go through here so that no tolerance can blur them.
ObtainedValue Text(std::string t) {
    return {false, 0.0, std::move(t)};
}

// Clears ok on an unknown word but never sets it, so a read that failed earlier stays failed. The
// kind returned with a cleared ok is a filler: callers test ok before they use it.
int LotKindOf(const std::string& word, bool& ok) {
    if (word == "many") {
        return engine::kManyLots;
    }
    if (word == "single") {
        return engine::kSingleLot;
    }
    ok = false;
    return engine::kManyLots;
}

// The steps (n ac re ...) up to the quality mark, then the quality.
bool ReadStepsAndQuality(std::istringstream& in, std::vector<engine::PlanStep>& steps, double& x) {
    std::string token;
    // Each pass takes one step. "50 1 2 80 4 5 @ 1.5" gives the steps (50, 1, 2) and (80, 4, 5),
    // stops at the mark and leaves 1.5 for x.
    while (in >> token && token != kQualityMark) {
        engine::PlanStep step;
        // The token had to be taken from the stream to test it for the mark, so the sample size is
        // parsed from the token itself; the other two numbers still come from the stream.
        std::istringstream first(token);
        if (!(first >> step.SampleSize) || !(in >> step.AcceptanceNumber >> step.RejectionNumber)) {
            return false;
        }
        steps.push_back(step);
    }
    // If the tokens ran out before a mark, token does not hold the mark and the line is refused. A
    // plan needs at least one step and no more than the engine's maximum.
    return token == kQualityMark && static_cast<bool>(in >> x) && !steps.empty() &&
           static_cast<int>(steps.size()) <= engine::kMaxPlanSteps;
}

// Reads row 0, the row of the one quality value the callers ask for. The keys are the quantity
// names that the reference cases look up, so a renamed key makes its cases fail with "no such
// quantity".
void CollectStepRecord(const engine::CurveTable& t, Evaluation& e) {
    using namespace engine;
    e.Values["Pa"] = Number(t.At(0, kStepAcceptance));
    // The code itself becomes the suffix: ASN0, ASN1 and so on, up to one below the count.
    for (int code = 0; code < kStepControlledNumberCount; ++code) {
        e.Values["ASN" + std::to_string(code)] = Number(t.At(0, StepControlledNumberValue(code)));
    }
    e.Values["ATI0"] = Number(t.At(0, kStepQualityControl));
    e.Values["ATI1"] = Number(t.At(0, kStepQualityControlFirst));
    e.Values["ATI3"] = Number(t.At(0, kStepQualityControlFurther));
    e.Values["AOQ"] = Number(t.At(0, kStepQualityAfterControl));
    // Steps count from 1 both in the names and in StepOutcomeValue. A plan of two steps gives A1,
    // I1, R1, A2, I2 and R2.
    for (int step = 1; step <= t.StepCount; ++step) {
        const std::string k = std::to_string(step);
        e.Values["A" + k] = Number(t.At(0, StepOutcomeValue(step, StepOutcome::Acceptance)));
        e.Values["I" + k] = Number(t.At(0, StepOutcomeValue(step, StepOutcome::Indecision)));
        e.Values["R" + k] = Number(t.At(0, StepOutcomeValue(step, StepOutcome::Rejection)));
    }
}

void EvaluateStepPlan(std::istringstream& in, Evaluation& e) {
    std::string lot;
    int N = 0;
    bool ok = static_cast<bool>(in >> lot >> N);
    // Runs even after a failed read, which is harmless because ok can only go from true to false.
    const int lotKind = LotKindOf(lot, ok);
    std::vector<engine::PlanStep> steps;
    double x = 0.0;
    // The steps are read only when the lot word and N were good, since both reads advance the same
    // stream.
    if (!ok || !ReadStepsAndQuality(in, steps, x)) {
        e.Problem = "unreadable step plan";
        return;
    }
    const double at[] = {x};
    CollectStepRecord(engine::ComputeStepPlanCurves(steps, lotKind, N, 0.0, 0.0, kNoGridPoints, at),
                      e);
}

// Takes no lot word: the plan is evaluated for many lots. FN comes before FP here and both are
// fractions passed on unchanged, while exact-group-single reads FP first and in percent.
void EvaluateGroupPlan(std::istringstream& in, Evaluation& e) {
    int g = 0;
    int N = 0;
    double FN = 0.0;
    double FP = 0.0;
    std::vector<engine::PlanStep> steps;
    double x = 0.0;
    if (!(in >> g >> FN >> FP >> N) || !ReadStepsAndQuality(in, steps, x)) {
        e.Problem = "unreadable groups/pools plan";
        return;
    }
    double at[] = {x};
    CollectStepRecord(engine::ComputeGroupPlanCurves(g, FN, FP, steps, engine::kManyLots, N, 0.0,
                                                     0.0, kNoGridPoints, at),
                      e);
}

void EvaluateProgressivePlan(std::istringstream& in, Evaluation& e) {
    using namespace engine;
    std::string lot;
    double hA = 0.0, hR = 0.0, s = 0.0, x = 0.0;
    int N = 0, NMAX = 0, RMAX = 0;
    std::string mark;
    // One chain reads the whole line, so a single missing or malformed token makes it unreadable.
    // The mark is read as an ordinary word and then compared, because this plan has a fixed number
    // of tokens and no steps to loop over.
    bool ok = static_cast<bool>(in >> lot >> hA >> hR >> s >> N >> NMAX >> RMAX >> mark >> x) &&
              mark == kQualityMark;
    const int lotKind = LotKindOf(lot, ok);
    if (!ok) {
        e.Problem = "unreadable progressive plan";
        return;
    }
    const double at[] = {x};
    // N comes before the lot kind here, the reverse of ComputeStepPlanCurves. Both are ints, so
    // the compiler would not notice a swap.
    const CurveTable t = ComputeProgressivePlanCurves(hA, hR, s, N, lotKind, NMAX, RMAX, 0.0, 0.0,
                                                      kNoGridPoints, at);
    e.Values["Pa"] = Number(t.At(0, kProgressiveAcceptance));
    e.Values["Ptr"] = Number(t.At(0, kProgressiveTruncatedAtNMax));
    e.Values["Prmax"] = Number(t.At(0, kProgressiveRejectedAtRMax));
    e.Values["ASN"] = Number(t.At(0, kProgressiveControlledNumber));
    e.Values["AOQ"] = Number(t.At(0, kProgressiveQualityAfterControl));
    e.Values["ATI"] = Number(t.At(0, kProgressiveQualityControl));
}

// Takes the four percentages in the order AQL, LQL, alpha, beta and leaves the conversion to
// RiskObjectivesFromPercent. On a failed read, o is left as it was.
bool ReadObjectives(std::istringstream& in, search::RiskObjectives& o) {
    double aql = 0.0, lql = 0.0, alpha = 0.0, beta = 0.0;
    if (!(in >> aql >> lql >> alpha >> beta)) {
        return false;
    }
    o = search::RiskObjectivesFromPercent(aql, lql, alpha, beta);
    return true;
}

// Shared by the item and the group searches; for the latter, n counts groups. The plan's whole
// numbers are stored as text to be matched exactly, the risks as numbers to be matched within a
// tolerance.
void CollectExactSingle(const search::ExactSinglePlan& plan, Evaluation& e) {
    if (plan.Outcome != search::ExactOutcome::Found) {
        e.Problem = "no plan found";
        return;
    }
    e.Values["n"] = Text(std::to_string(plan.SampleSize));
    e.Values["c"] = Text(std::to_string(plan.AcceptanceNumber));
    e.Values["alpha"] = Number(plan.Risks.Alpha);
    e.Values["beta"] = Number(plan.Risks.Beta);
}

void EvaluateExactSingle(std::istringstream& in, Evaluation& e) {
    search::RiskObjectives o;
    if (!ReadObjectives(in, o)) {
        e.Problem = "unreadable objectives";
        return;
    }
    CollectExactSingle(search::FindExactSinglePlan(o), e);
}

// The criteria of the groups/pools search dialog, which shows fractions in percent.
void EvaluateExactGroupSingle(std::istringstream& in, Evaluation& e) {
    double aql = 0.0, lql = 0.0, alpha = 0.0, beta = 0.0, fp = 0.0, fn = 0.0;
    int g = 0;
    // The false positive rate comes before the false negative rate, unlike in the "groups"
    // computation.
    if (!(in >> aql >> lql >> alpha >> beta >> g >> fp >> fn)) {
        e.Problem = "unreadable groups/pools objectives";
        return;
    }
    engine::GroupSearchCriteria c;
    // The criteria hold fractions, so each percentage is divided by 100: an AQL of 2.5 becomes
    // 0.025. The group size is a count and is passed as read.
    c.Aql = aql / kPercent;
    c.Lql = lql / kPercent;
    c.Alpha = alpha / kPercent;
    c.Beta = beta / kPercent;
    c.FalsePositive = fp / kPercent;
    c.FalseNegative = fn / kPercent;
    c.GroupSize = g;
    c.PlanType = kSinglePlanType;
    CollectExactSingle(search::FindExactGroupPlan(c).Single, e);
}

void EvaluateExactTruncation(std::istringstream& in, Evaluation& e) {
    engine::ProgressiveLines lines;
    search::RiskObjectives o;
    // The lines must be read first, as the objectives continue from where they end in the stream.
    // The three line values are plain numbers; only the objectives are percentages.
    if (!(in >> lines.AcceptanceOrigin >> lines.RejectionOrigin >> lines.Slope) ||
        !ReadObjectives(in, o)) {
        e.Problem = "unreadable lines or objectives";
        return;
    }
    const search::ExactTruncation t = search::FindExactTruncation(lines, o);
    if (t.Outcome != search::ExactOutcome::Found) {
        e.Problem = "no truncation found";
        return;
    }
    // Both limits are whole numbers, hence texts compared exactly.
    e.Values["NMAX"] = Text(std::to_string(t.NMAX));
    e.Values["RMAX"] = Text(std::to_string(t.RMAX));
    e.Values["alpha"] = Number(t.Risks.Alpha);
    e.Values["beta"] = Number(t.Risks.Beta);
}

void EvaluateExactDouble(std::istringstream& in, Evaluation& e) {
    search::RiskObjectives o;
    if (!ReadObjectives(in, o)) {
        e.Problem = "unreadable objectives";
        return;
    }
    const search::ExactDoublePlan found = search::FindExactDoublePlan(o);
    if (found.Outcome != search::ExactOutcome::Found) {
        e.Problem = "no plan found";
        return;
    }
    const search::DoublePlanCandidate& p = found.Plan;
    // The plan is one text in the order n1, Ac1, Re1, n2, Re2. With sample sizes 50 and 60, first
    // limits 1 and 4 and a final rejection number of 5 it reads "50 1 4 60 5", and a case must
    // spell its expected value the same way, single spaces included.
    e.Values["plan"] =
        Text(std::to_string(p.SampleSize1) + " " + std::to_string(p.AcceptanceNumber1) + " " +
             std::to_string(p.RejectionNumber1) + " " + std::to_string(p.SampleSize2) + " " +
             std::to_string(p.RejectionNumber2));
    e.Values["ASN"] = Number(p.Asn);
    e.Values["alpha"] = Number(found.Risks.Alpha);
    e.Values["beta"] = Number(found.Risks.Beta);
}

void EvaluateCodeLetter(std::istringstream& in, Evaluation& e) {
    long long lotSize = 0;
    std::string level;
    const bool read = static_cast<bool>(in >> lotSize >> level);
    // The level is parsed before the read is checked; a failed read is still refused below,
    // whatever the parse gave.
    const auto parsed = standards::ParseLevel(level);
    if (!read || !parsed) {
        e.Problem = "unreadable code letter query";
        return;
    }
    // A readable query can still have no letter, which is reported apart from a malformed one.
    const std::optional<char> letter = standards::CodeLetterOf(lotSize, *parsed);
    if (!letter) {
        e.Problem = "no code letter";
        return;
    }
    e.Values["letter"] = Text(std::string(1, *letter));
}

void EvaluateStandardPlan(std::istringstream& in, Evaluation& e) {
    std::string severity, type;
    char letter = 0;
    double aql = 0.0;
    const bool read = static_cast<bool>(in >> severity >> letter >> aql >> type);
    const auto s = standards::ParseSeverity(severity);
    const auto t = standards::ParsePlanType(type);
    const auto column = standards::FindAql(aql);
    // All lookups are tested together before any is dereferenced below, so PlanOf is reached only
    // with a known severity, plan type, AQL column and letter.
    if (!read || !s || !t || !column || !standards::LetterIndex(letter)) {
        e.Problem = "unreadable standard plan query";
        return;
    }
    const standards::StandardPlan plan = standards::PlanOf(*s, letter, *column, *t);
    std::string text;
    // Steps are separated by "; " and their numbers by spaces, as in "50 2 5; 50 6 7". A negative
    // acceptance number is written as the number, not as the "#" that PlanLimitsText shows.
    for (const engine::PlanStep& step : plan.Steps) {
        if (!text.empty()) {
            text += "; ";
        }
        text += std::to_string(step.SampleSize) + " " + std::to_string(step.AcceptanceNumber) +
                " " + std::to_string(step.RejectionNumber);
    }
    e.Values["plan"] = Text(text);
}

}  // namespace

// The first word picks the reader, which goes on from the same stream with the tokens after it. A
// reader either sets Problem or fills Values, so an empty Problem means that the computation ran.
Evaluation EvaluateComputation(const std::string& computation) {
    std::istringstream in(computation);
    in.imbue(std::locale::classic());  // "." whatever the user's locale
    std::string kind;
    in >> kind;
    Evaluation e;
    if (kind == "step") {
        EvaluateStepPlan(in, e);
    } else if (kind == "groups") {
        EvaluateGroupPlan(in, e);
    } else if (kind == "progressive") {
        EvaluateProgressivePlan(in, e);
    } else if (kind == "exact-single") {
        EvaluateExactSingle(in, e);
    } else if (kind == "exact-group-single") {
        EvaluateExactGroupSingle(in, e);
    } else if (kind == "exact-truncation") {
        EvaluateExactTruncation(in, e);
    } else if (kind == "exact-double") {
        EvaluateExactDouble(in, e);
    } else if (kind == "code-letter") {
        EvaluateCodeLetter(in, e);
    } else if (kind == "standard") {
        EvaluateStandardPlan(in, e);
    } else {
        // An empty computation also ends here, because kind stays empty. This is how a reference
        // line without its five fields comes to fail.
        e.Problem = "unknown computation";
    }
    return e;
}

}  // namespace selfcheck
