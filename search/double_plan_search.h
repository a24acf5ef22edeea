// Optimal double sampling plans: those meeting alpha at p1 and beta at p2 with the least mean
// sample number at a third quality level p0, and the double layout of the search result file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace search {

inline constexpr const char* kSearchResultFileName = "ob.res";
inline constexpr const char* kSearchTraceFileName = "sortie.txt";

// Objectives no double plan can serve (a risk of 0 or 100 % or more, alpha + beta of 100 % or
// more, levels out of order, or levels so close that the sample sizes pass 32 bits).
inline constexpr const char* kNoDoublePlanMessage = "No double plan exists for the case proposed";
// The search settled but no whole plan survived the refinement on the exact risks.
inline constexpr const char* kNoOptimalPlansMessage =
    "There is no optimals plans for these objectives.";
// The continuous optimisation did not settle within its 20 passes.
inline constexpr const char* kDoubleNotSettledMessage =
    "The search for optimal plans did not settle for these objectives.";

// How a double plan search ended.
enum class DoubleSearchOutcome {
    Found,           // at least one plan
    NoPlanServes,    // objectives no double plan can serve: kNoDoublePlanMessage
    NotSettled,      // the optimisation did not settle: kDoubleNotSettledMessage
    NoPlanSurvived,  // it settled, but no whole plan survived the refinement:
                     // kNoOptimalPlansMessage
};

struct DoublePlanCandidate {
    std::int32_t SampleSize1 = 0;
    std::int32_t SampleSize2 = 0;
    std::int32_t AcceptanceNumber1 = 0;
    std::int32_t RejectionNumber1 = 0;
    std::int32_t RejectionNumber2 = 0;
    double Asn = 0.0;
};

// One plan found, in full precision: real sample sizes, whole acceptance and rejection numbers.
struct DoublePlanRecord {
    double n1 = 0.0;
    double n2 = 0.0;
    double c1 = 0.0;
    double r1 = 0.0;
    double r2 = 0.0;
    double Asn = 0.0;
};

struct DoubleSearchResult {
    // 0 the optimisation settled, 1 it did not settle within 20 passes (also for objectives no
    // plan can serve, with Message kNoDoublePlanMessage).
    int Status = 0;
    // The plans as the search result file carries them (real numbers with six significant
    // digits, so that 59.9999996 reads as 60), at most 8.
    std::vector<DoublePlanCandidate> Plans;
    std::string FileText;  // the exact text of "ob.res" in the double layout
    bool Found = false;    // at least one plan
    DoubleSearchOutcome Outcome = DoubleSearchOutcome::NotSettled;
    std::string Message;                    // when nothing was found: the message of the outcome
    std::vector<DoublePlanRecord> Records;  // the plans of Plans, unrounded
    std::string TraceFileText;              // the text of "sortie.txt": always empty
};

// The objectives as fractions (0.05 for 5 %); p0Fraction the quality level at which the mean
// sample number is least.
DoubleSearchResult FindOptimalDoublePlans(double p1Fraction, double p2Fraction,
                                          double alphaFraction, double betaFraction,
                                          double p0Fraction);

// Result codes of ReadDoubleSearchResults.
inline constexpr int kDoubleReadPlans = 0;
inline constexpr int kDoubleReadNotSettled = 1;
inline constexpr int kDoubleReadNoPlan = 2;
inline constexpr int kDoubleReadUnreadable = 3;  // missing or malformed text

// Reads search result text in the double layout: 0 plans read (plans filled), 1 the search did
// not settle, 2 it settled but no plan qualified, 3 the text cannot be read. plans is changed
// only on 0.
int ReadDoubleSearchResults(const std::string& text, std::vector<DoublePlanCandidate>& plans);

}  // namespace search
