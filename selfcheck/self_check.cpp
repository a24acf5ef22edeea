// Running the reference cases and writing their table. A number is compared within its
// relative tolerance (an absolute floor below kRelativeRange); a text or whole number exactly.
#include "selfcheck/self_check.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/number_text.h"
#include "selfcheck/case_evaluation.h"

namespace selfcheck {

namespace {

// Significant digits of an obtained number: enough to tell any two doubles apart.
constexpr int kShownDigits = 17;
constexpr const char* kPassText = "PASS";
constexpr const char* kFailText = "FAIL";

// The result starts as failed, and each early return leaves it so, with the reason in the obtained
// column.
CaseResult Compare(const ReferenceCase& c, const Evaluation& e) {
    CaseResult r{c, {}, false};
    if (!e.Problem.empty()) {
        r.Obtained = e.Problem;
        return r;
    }
    const auto found = e.Values.find(c.Quantity);
    if (found == e.Values.end()) {
        r.Obtained = "no such quantity";
        return r;
    }
    const ObtainedValue& v = found->second;
    if (!v.IsNumber) {
        r.Obtained = v.Text;
        // A text needs both the exact tolerance and identical characters, so "050" does not match
        // "50", and a numeric tolerance on a text fails.
        r.Passed = c.Tolerance == kExactTolerance && v.Text == c.Expected;
        return r;
    }
    r.Obtained = engine::FormatGeneral(v.Number, kShownDigits);
    double expected = 0.0;
    double tolerance = 0.0;
    // An expected value or tolerance that does not parse fails the case instead of being compared
    // as zero.
    r.Passed = engine::ParseDouble(c.Expected, expected) &&
               engine::ParseDouble(c.Tolerance, tolerance) &&
               WithinTolerance(v.Number, expected, tolerance);
    return r;
}

// Pads on the right and never cuts: a text longer than the width is returned whole.
std::string Padded(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

}  // namespace

// An expected 0.25 with tolerance 1e-9 allows a difference of 2.5e-10. An expected 1e-15 is below
// the range, so the given tolerance is ignored and 1e-24 is allowed; an expected zero is handled
// the same way.
bool WithinTolerance(double obtained, double expected, double relativeTolerance) {
    const double allowed = std::fabs(expected) > kRelativeRange
                               ? relativeTolerance * std::fabs(expected)
                               : kAbsoluteFloor;
    // Written so that a NaN obtained fails.
    return std::fabs(obtained - expected) <= allowed;
}

SelfCheckResult RunSelfCheck(const std::vector<ReferenceCase>& cases,
                             const SelfCheckProgress& progress) {
    SelfCheckResult result;
    std::map<std::string, Evaluation> evaluated;
    const int total = static_cast<int>(cases.size());
    for (const ReferenceCase& c : cases) {
        // Evaluations are kept under the exact text of the computation, so cases asking for Pa and
        // ASN0 of one plan evaluate it once. Two spellings of the same plan are evaluated
        // separately.
        auto at = evaluated.find(c.Computation);
        if (at == evaluated.end()) {
            at = evaluated.emplace(c.Computation, EvaluateComputation(c.Computation)).first;
        }
        result.Cases.push_back(Compare(c, at->second));
        // Adds to exactly one of the two counters, so their sum equals the number of cases in the
        // result, even after an early stop.
        ++(result.Cases.back().Passed ? result.Passed : result.Failed);
        if (progress && !progress(static_cast<int>(result.Cases.size()), total)) {
            break;
        }
    }
    return result;
}

SelfCheckResult RunShippedSelfCheck(const SelfCheckProgress& progress) {
    return RunSelfCheck(ParseReferences(ShippedReferences()), progress);
}

std::string SummaryLine(const SelfCheckResult& result) {
    return std::to_string(result.Passed) + " passed, " + std::to_string(result.Failed) + " failed";
}

std::string FormatSelfCheckTable(const SelfCheckResult& result) {
    // The starting widths are the lengths of the headings "case", "expected" and "obtained", so a
    // column is never narrower than its heading.
    std::size_t caseWidth = 4;
    std::size_t expectedWidth = 8;
    std::size_t obtainedWidth = 8;
    std::vector<std::string> names;
    for (const CaseResult& r : result.Cases) {
        names.push_back(r.Case.Name + ": " + r.Case.Quantity);
        caseWidth = std::max(caseWidth, names.back().size());
        expectedWidth = std::max(expectedWidth, r.Case.Expected.size());
        obtainedWidth = std::max(obtainedWidth, r.Obtained.size());
    }
    // The length of the heading "tolerance". This column is not widened to its contents, so a
    // longer tolerance text would push its result to the right.
    const std::size_t toleranceWidth = 9;
    std::string text = Padded("case", caseWidth) + "  " + Padded("expected", expectedWidth) + "  " +
                       Padded("obtained", obtainedWidth) + "  " +
                       Padded("tolerance", toleranceWidth) + "  result\n";
    // names was filled in the order of the cases, so one index serves both.
    for (std::size_t i = 0; i < result.Cases.size(); ++i) {
        const CaseResult& r = result.Cases[i];
        text += Padded(names[i], caseWidth) + "  " + Padded(r.Case.Expected, expectedWidth) + "  " +
                Padded(r.Obtained, obtainedWidth) + "  " +
                Padded(r.Case.Tolerance, toleranceWidth) + "  " +
                (r.Passed ? kPassText : kFailText) + "\n";
    }
    return text + SummaryLine(result) + "\n";
}

}  // namespace selfcheck
