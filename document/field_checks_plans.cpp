// The check lists of the single, double, multiple and progressive plan dialogs, in each
// dialog's order and with each dialog's own texts (the same limit reads differently from one
// dialog to the next).
#include "document/field_checks_plans.h"

#include <cstdint>
#include <cstdio>

#include "document/step_count_range.h"
#include "resources/plan_dialog_ids.h"

namespace doc {

namespace {

// The texts of one dialog's group/pool block.
struct GroupTexts {
    // The two names go into the messages of the text check. The pointers are not owned, so the
    // texts must outlive the check; the callers pass string literals.
    const char* FalsePositiveName;
    const char* FalseNegativeName;
    const char* SumMessage;
    const char* RangeMessage;
};

// Reads and checks the group block; on success g, fp and fn hold the values to store.
FieldCheckResult CheckGroupFields(const GroupFields& fields, const GroupTexts& texts, int& g,
                                  double& fp, double& fn) {
    // Read without a text check: a field without a number gives 0 and is refused as a group of no
    // items.
    g = ReadWholeNumber(fields.GroupSize);
    // A group of no items maps every lot quality onto the false-positive rate and the
    // back-mapping to item quality divides by the size: refused where the size is read.
    if (g < 1) {
        return FieldCheckResult::Failed(kGroupSizeNullMessage, res::kIdcGroupSize);
    }
    std::string message;
    // The outputs are filled as the fields are read, so after a failure some of them may already
    // hold new values. They are meaningful only when the result is Ok.
    const std::string_view fpText = ReadFieldText(fields.FalsePositive);
    if (!ValidateNumberText(fpText, message, texts.FalsePositiveName)) {
        return FieldCheckResult::Failed(message, res::kIdcFalsePositive);
    }
    fp = ReadRealNumber(fpText);
    const std::string_view fnText = ReadFieldText(fields.FalseNegative);
    if (!ValidateNumberText(fnText, message, texts.FalseNegativeName)) {
        return FieldCheckResult::Failed(message, res::kIdcFalseNegative);
    }
    fn = ReadRealNumber(fnText);
    // The rates are still percentages here: 60 and 40 are refused, 60 and 39.9 pass. A negative
    // rate can slip through the sum, as with -5 and 10, and is caught by the next check.
    if (!(fp + fn < 100.0)) {
        return FieldCheckResult::Failed(texts.SumMessage, res::kIdcFalsePositive);
    }
    // With the sum below 100 and neither rate negative, each rate is below 100 as well, so no
    // upper bound is tested.
    if (!(fn >= 0.0 && fp >= 0.0)) {
        return FieldCheckResult::Failed(texts.RangeMessage,
                                        fn < 0.0 ? res::kIdcFalseNegative : res::kIdcFalsePositive);
    }
    return FieldCheckResult::Passed();
}

// Reads and checks the group block and, when it passes, stores it in the plan record.
template <class Plan>
FieldCheckResult CheckAndStoreGroupFields(const GroupFields& fields, const GroupTexts& texts,
                                          Plan& plan) {
    // Locals shield the plan: none of its three group values changes unless the whole block
    // passes.
    int g = 0;
    double fp = 0.0;
    double fn = 0.0;
    FieldCheckResult result = CheckGroupFields(fields, texts, g, fp, fn);
    if (result.Ok) {
        // Works for any plan record with these three members. The rates are stored as percentages,
        // whereas the groups/pools search stores fractions.
        plan.GroupSize = g;
        plan.FalseNegative = fn;
        plan.FalsePositive = fp;
    }
    return result;
}

// The highest acceptance or rejection number of nonconformities.
constexpr int kMaxNonconformityNumber = kMaxLotSize;

bool CountsNonconformities(const LotFields& lot) {
    return lot.Count == engine::CountKind::Nonconformities;
}

// Keeps only the low 8 bits, so an index of -1 would become 255. The uses for a step count test
// the range first; the list selections are stored as they come.
std::uint8_t Selection(int index) {
    return static_cast<std::uint8_t>(index);
}

// The format must take a string, a whole number and a string, in that order. A text longer than
// 159 characters is cut to fit the buffer.
std::string Printf(const char* format, const char* a, int k, const char* b) {
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, format, a, k, b);
    return buffer;
}

}  // namespace

// Each value goes into the plan as soon as it is read, before its own range test, so a refused
// value stays there. A caller that wants the old plan back after a failure must pass a copy;
// CheckDoublePlanFields works the other way and stores at the end.
FieldCheckResult CheckSinglePlanFields(const SinglePlanFields& fields, bool groupPool,
                                       SinglePlanParams& plan) {
    plan.LotKind = Selection(fields.Lot.LotKind);
    // Conversion stops at the first character that is not part of the number, so 1,000 typed with
    // its comma reads as 1. A number too large for 32 bits saturates and then fails the upper
    // bound.
    plan.LotSize = ReadWholeNumber(fields.Lot.LotSize);
    if (plan.LotSize < 1 || plan.LotSize > kMaxLotSize) {
        return FieldCheckResult::Failed("sample size should be between  1 and 9,999,999",
                                        res::kIdcLotSize);
    }
    plan.Truncation = Selection(fields.Lot.Truncation);
    plan.DefectRemoval = Selection(fields.Lot.DefectRemoval);
    plan.SampleSize = ReadWholeNumber(fields.SampleSize);
    // Relies on the lot size just checked, so the order of the two tests matters.
    if (plan.SampleSize < 1 || plan.SampleSize > plan.LotSize) {
        return FieldCheckResult::Failed("sample size should be between 1 and lot size",
                                        res::kIdcSingleSampleSize);
    }
    plan.RejectionNumber = ReadWholeNumber(fields.RejectionNumber);
    // One unit can carry several nonconformities, so the sample size is no bound for them. With a
    // sample of 10, the highest rejection number is 10 for items but 9,999,999 for
    // nonconformities.
    if (CountsNonconformities(fields.Lot)) {
        if (plan.RejectionNumber < 1 || plan.RejectionNumber > kMaxNonconformityNumber) {
            return FieldCheckResult::Failed(
                "rejection value should be between 1 and 9,999,999 nonconformities",
                res::kIdcSingleRejection);
        }
    } else if (plan.RejectionNumber < 1 || plan.RejectionNumber > plan.SampleSize) {
        return FieldCheckResult::Failed("rejection value should be between 1 and sample size",
                                        res::kIdcSingleRejection);
    }
    // The block is read only when group testing is in use; otherwise the plan keeps the group
    // values it had.
    if (groupPool) {
        FieldCheckResult result = CheckAndStoreGroupFields(
            fields.Group,
            {"false positive", "false negative",
             "sum of false poistive and false negative should not exceed 100",
             kFalseRatesRangeMessage},
            plan);
        if (!result.Ok) {
            return result;
        }
    }
    return FieldCheckResult::Passed();
}

// Works on locals and writes the plan only after the last field check, so a failed call changes
// nothing in it.
FieldCheckResult CheckDoublePlanFields(const DoublePlanFields& fields, bool groupPool,
                                       DoublePlanParams& plan) {
    const int n = ReadWholeNumber(fields.Lot.LotSize);
    if (n < 1 || n > kMaxLotSize) {
        return FieldCheckResult::Failed("sample size should be between 1 and 9,999,999",
                                        res::kIdcLotSize);
    }
    const int n1 = ReadWholeNumber(fields.SampleSize1);
    if (n1 < 1 || n1 > n) {
        return FieldCheckResult::Failed("size of sample 1 should be between 1 and lot size",
                                        res::kIdcDoubleSampleSize1);
    }
    std::string message;
    const std::string_view a1Text = ReadFieldText(fields.AcceptanceNumber1);
    if (!ValidateNumberText(a1Text, message, "acceptation")) {
        return FieldCheckResult::Failed(message, res::kIdcDoubleAcceptance1);
    }
    const int a1 = ReadWholeNumber(a1Text);  // 1.5 passes the text check and reads as 1
    const bool nonconformities = CountsNonconformities(fields.Lot);
    // The value -1 is let through; no count can be that low, so such a first sample cannot lead to
    // acceptance. For items the number is bounded by the units of the first sample.
    if (a1 < -1 || a1 > (nonconformities ? kMaxNonconformityNumber : n1)) {
        return FieldCheckResult::Failed(
            nonconformities ? "acceptation value should be between -1 and 9,999,999 "
                              "nonconformities"
                            : "acceptation value shoulb be between 0 and sample size",
            res::kIdcDoubleAcceptance1);
    }
    const int r1 = ReadWholeNumber(fields.RejectionNumber1);
    if (r1 < a1 || r1 > (nonconformities ? kMaxNonconformityNumber : n1)) {
        return FieldCheckResult::Failed(
            nonconformities ? "rejection value should be between acceptation value and "
                              "9,999,999 nonconformities"
                            : "rejection value should be between acceptation value and sample "
                              "size",
            res::kIdcDoubleRejection1);
    }
    const int n2 = ReadWholeNumber(fields.SampleSize2);
    if (n2 < 1 || n2 > n) {
        return FieldCheckResult::Failed("size of sample 2 should be between 1 and lot size",
                                        res::kIdcDoubleSampleSize2);
    }
    const int r2 = ReadWholeNumber(fields.RejectionNumber2);
    // n1 + n2 <= 2 * kMaxLotSize: no overflow
    if (r2 < r1 || r2 > (nonconformities ? kMaxNonconformityNumber : n1 + n2)) {
        return FieldCheckResult::Failed(
            nonconformities ? "rejection value of sample 2 should be between rejection value at "
                              "step 1 and 9,999,999 nonconformities"
                            : "rejection value of sample 2 should be between rejection value at "
                              "step 1 and sample size",
            res::kIdcDoubleRejection2);
    }
    // This has to stay the last check that can fail: it stores the group values itself, and the
    // assignments after it complete the record.
    if (groupPool) {
        FieldCheckResult result =
            CheckAndStoreGroupFields(fields.Group,
                                     {"false positive", "false négative",
                                      "sum of false positive + alse negative should not exceed 100",
                                      kFalseRatesRangeMessage},
                                     plan);
        if (!result.Ok) {
            return result;
        }
    }
    plan.LotSize = n;
    plan.LotKind = Selection(fields.Lot.LotKind);
    plan.Truncation = Selection(fields.Lot.Truncation);
    plan.DefectRemoval = Selection(fields.Lot.DefectRemoval);
    plan.SampleSize1 = n1;
    plan.AcceptanceNumber1 = a1;
    plan.RejectionNumber1 = r1;
    plan.SampleSize2 = n2;
    plan.RejectionNumber2 = r2;
    return FieldCheckResult::Passed();
}

// Stores as it reads, like CheckSinglePlanFields, and here the loop depends on it: each step is
// compared with the values already stored for the step before. After a failure the plan can hold a
// mix of new and old steps.
FieldCheckResult CheckMultiplePlanFields(const MultiplePlanFields& fields, bool groupPool,
                                         MultiplePlanParams& plan) {
    plan.LotKind = Selection(fields.Lot.LotKind);
    plan.LotSize = ReadWholeNumber(fields.Lot.LotSize);
    if (plan.LotSize < 1 || plan.LotSize > kMaxLotSize) {
        return FieldCheckResult::Failed("size should be between  1 and 9,999,999",
                                        res::kIdcLotSize);
    }
    plan.Truncation = Selection(fields.Lot.Truncation);
    plan.DefectRemoval = Selection(fields.Lot.DefectRemoval);
    const std::string_view countText = ReadFieldText(fields.StepCount);
    // Only a truly empty field gets this message. A field of blanks reads as 0 and goes on to the
    // range test.
    if (countText.empty()) {
        return FieldCheckResult::Failed("number of steps must be specified", res::kIdcStepCount);
    }
    const int count = ReadWholeNumber(countText);
    // The dialog's one-character field cannot hold more than 9; a count beyond the nine steps
    // of the record is refused with the same message rather than stored.
    if (!StepCountInRange(count)) {
        // A count below the minimum is stored although it is refused, while a negative or too
        // large one leaves the stored count alone.
        if (count >= 0 && count < kMinSteps) {
            plan.StepCount = Selection(count);
        }
        return FieldCheckResult::Failed(kStepCountRangeMessage, res::kIdcStepCount);
    }
    // From here on the count is within range, which is what keeps the indexing of the steps inside
    // the loop, and of the last step after it, valid.
    plan.StepCount = Selection(count);
    std::string message;
    // The text check covers only the acceptance number of step 1. The other numbers of the steps
    // are simply converted, and a text without a number gives 0.
    if (!ValidateNumberText(ReadFieldText(fields.Steps[0].AcceptanceNumber), message,
                            "acceptation 1")) {
        return FieldCheckResult::Failed(message, res::IdcStepAcceptance(1));
    }
    long long total = 0;  // the running sum of the sample sizes, at most 9 * kMaxLotSize
    const bool nonconformities = CountsNonconformities(fields.Lot);
    for (int k = 1; k <= count; ++k) {
        // Steps are numbered from 1 in the messages and control ids but from 0 in the arrays,
        // hence k - 1 for this step and k - 2 for the previous one.
        const StepFields& step = fields.Steps[k - 1];
        engine::PlanStep& stored = plan.Steps[k - 1];
        const int n = ReadWholeNumber(step.SampleSize);
        if (n < 1 || n > plan.LotSize) {
            return FieldCheckResult::Failed(
                Printf("%s %d %s", "sample size", k, "should be between 1 and lot size"),
                res::IdcStepSampleSize(k));
        }
        stored.SampleSize = n;
        total += n;
        // Nonconformities: the counts are bounded by their own ceiling, not by the units.
        const long long ceiling = nonconformities ? kMaxNonconformityNumber : total;
        const int a = ReadWholeNumber(step.AcceptanceNumber);
        if (k == 1) {
            if (a < -1 || a > ceiling) {
                return FieldCheckResult::Failed(
                    nonconformities
                        ? "acceptation value 1 should be between -1 and 9,999,999 nonconformities"
                        : "acceptation value 1 should be between 1 and size of sample 1",
                    res::IdcStepAcceptance(1));
            }
        } else if (k < count) {
            // Acceptance numbers may stay equal from one step to the next but not fall: after 2 at
            // step 1, step 2 needs at least 2.
            if (a < plan.Steps[k - 2].AcceptanceNumber || a > ceiling) {
                char buffer[200];
                if (nonconformities) {
                    std::snprintf(buffer, sizeof buffer, "%s %d %s %d %s", "acceptation value", k,
                                  "should be between acceptation value", k - 1,
                                  "and 9,999,999 nonconformities");
                } else {
                    std::snprintf(buffer, sizeof buffer, "%s %d %s %d %s %d", "acceptation value",
                                  k, "should be between acceptation value ", k - 1,
                                  "and the sum of sample sizes of samples from 1 to", k);
                }
                return FieldCheckResult::Failed(buffer, res::IdcStepAcceptance(k));
            }
        }
        stored.AcceptanceNumber = a;
        const int r = ReadWholeNumber(step.RejectionNumber);
        // Three rules: the number stays within the ceiling, it does not fall below that of the
        // previous step, and before the last step it leaves at least one count undecided. With an
        // acceptance number of 1 the rejection number must be 3 or more, so that a count of 2
        // leads to the next sample. The last step is exempt, since it has to decide.
        const bool rejectionOk = r <= ceiling &&
                                 (k == 1 || r >= plan.Steps[k - 2].RejectionNumber) &&
                                 (k == count || static_cast<long long>(r) >= a + 2LL);
        if (!rejectionOk) {
            char buffer[300];
            if (nonconformities) {
                std::snprintf(buffer, sizeof buffer, "%s %d %s %d %s", "rejection value", k,
                              "should be between (acceptation value", k,
                              ")+1 and 9,999,999 nonconformities and should be greater than "
                              "rejection value at previous step");
            } else {
                std::snprintf(buffer, sizeof buffer, "%s %d %s %d %s %d. %s", "rejection value", k,
                              "should be between (acceptation value", k,
                              ")+1 the sum of sample sizes from sample 1 to", k,
                              "and should be greater than rejection value at previous step");
            }
            return FieldCheckResult::Failed(buffer, res::IdcStepRejection(k));
        }
        stored.RejectionNumber = r;
    }
    // Closes the gap at the last step so that every count leads to a decision: a rejection number
    // of 5 gives an acceptance number of 4. This overwrites the typed acceptance number.
    plan.Steps[count - 1].AcceptanceNumber = plan.Steps[count - 1].RejectionNumber - 1;
    // By now the lot and all the steps are already stored, so a refusal here holds back only the
    // group values.
    if (groupPool) {
        FieldCheckResult result =
            CheckAndStoreGroupFields(fields.Group,
                                     {"false positive", "false negative",
                                      "sum of false positives + false negatives should be < 100",
                                      "false rates must be between 0 and 100"},
                                     plan);
        if (!result.Ok) {
            return result;
        }
    }
    return FieldCheckResult::Passed();
}

// Follows the step count field without reporting errors; the range test proper belongs to
// CheckMultiplePlanFields. An empty field reads as 0, and that 0 is stored.
StepCountChange ApplyStepCountText(std::string_view typed, MultiplePlanParams& plan) {
    const int count = ReadWholeNumber(typed);
    // A typed 1 is not stored: the plan keeps its count and the caller gets 2 in its place.
    if (count == 1) {
        return {true, 2};
    }
    // Typing gives one digit; a larger count can only come from a record, whose 8-bit field
    // holds it as it is.
    if (count >= 0 && count <= 255) {
        plan.StepCount = Selection(count);
    }
    return {false, count};
}

// Checks only that the three texts are numbers; the ranges are left to the caller. The outputs are
// written one by one, so a failure at the slope leaves the two origins already set.
FieldCheckResult ReadProgressiveLines(const std::string& acceptanceOrigin,
                                      const std::string& rejectionOrigin, const std::string& slope,
                                      double& a, double& r, double& s) {
    std::string message;
    const std::string_view aText = ReadFieldText(acceptanceOrigin);
    if (!ValidateNumberText(aText, message, "origine of acceptation line")) {
        return FieldCheckResult::Failed(message, res::kIdcAcceptanceOrigin);
    }
    a = ReadRealNumber(aText);
    const std::string_view rText = ReadFieldText(rejectionOrigin);
    if (!ValidateNumberText(rText, message, "origine of rejection line")) {
        return FieldCheckResult::Failed(message, res::kIdcRejectionOrigin);
    }
    r = ReadRealNumber(rText);
    const std::string_view sText = ReadFieldText(slope);
    if (!ValidateNumberText(sText, message, "slope")) {
        return FieldCheckResult::Failed(message, res::kIdcSlope);
    }
    s = ReadRealNumber(sText);
    return FieldCheckResult::Passed();
}

// The plan is written only after every check has passed. The three numbers of the lines are read
// through ReadProgressiveLines, and their ranges are tested here.
FieldCheckResult CheckProgressivePlanFields(const ProgressivePlanFields& fields, bool groupPool,
                                            ProgressivePlanParams& plan) {
    // Every field is read before any range check, so a badly typed line comes first.
    const int n = ReadWholeNumber(fields.Lot.LotSize);
    double a = 0.0;
    double r = 0.0;
    double s = 0.0;
    FieldCheckResult lines = ReadProgressiveLines(fields.AcceptanceOrigin, fields.RejectionOrigin,
                                                  fields.Slope, a, r, s);
    if (!lines.Ok) {
        return lines;
    }
    // Both limits are converted without a text check, so letters give 0. For RMAX that fails the
    // lower bound of 1.
    const int nmax = ReadWholeNumber(fields.NMax);
    const int rmax = ReadWholeNumber(fields.RMax);
    if (n < 1 || n > kMaxLotSize) {
        return FieldCheckResult::Failed("lot size should be between 1 et 9999999",
                                        res::kIdcLotSize);
    }
    // The acceptance origin must be negative and the rejection origin positive. Both lines share
    // one slope, so the distance between them is the same at every sample size and never below
    // 0.002. With origins -1 and 1.5 and a slope of 0.1, the lines stand at 1 and 3.5 after 20
    // units.
    if (!(a >= -999.999 && a <= -0.001)) {
        return FieldCheckResult::Failed(
            "origine of acceptation line should be between  -999.999 and -0.001",
            res::kIdcAcceptanceOrigin);
    }
    if (!(r >= 0.001 && r <= 999.999)) {
        return FieldCheckResult::Failed(
            "origine of rejection line should be between 0.001 et "
            "999.999",
            res::kIdcRejectionOrigin);
    }
    // A slope of 0 is excluded, so a field that reads as 0 is refused here.
    if (!(s >= 0.000001 && s <= 0.999999)) {
        return FieldCheckResult::Failed("slope should be between 0.000001 and 0.999999",
                                        res::kIdcSlope);
    }
    // A 0 passes this test, but for items the comparison with RMAX below still refuses it, because
    // RMAX is at least 1. For nonconformities it is accepted.
    if (nmax < 0 || nmax > 100000) {
        return FieldCheckResult::Failed("NMAX shopul be between 0 and 100000", res::kIdcNMax);
    }
    if (rmax < 1 || rmax > 100000) {
        return FieldCheckResult::Failed("RMAX shoul be between  1 and 100000", res::kIdcRMax);
    }
    // A unit may carry several nonconformities: RMAX may exceed NMAX.
    if (nmax < rmax && !CountsNonconformities(fields.Lot)) {
        return FieldCheckResult::Failed("NMAX should be greater than RMAX", res::kIdcNMax);
    }
    // Kept after all the other checks, because a passing block is stored at once and nothing after
    // it may fail.
    if (groupPool) {
        FieldCheckResult result = CheckAndStoreGroupFields(
            fields.Group,
            {"false positive", "false negative",
             "sum of false positive + false negative should not exceed 100",
             kFalseRatesRangeMessage},
            plan);
        if (!result.Ok) {
            return result;
        }
    }
    plan.LotKind = Selection(fields.Lot.LotKind);
    plan.LotSize = n;
    plan.DefectRemoval = Selection(fields.Lot.DefectRemoval);
    plan.AcceptanceOrigin = a;
    plan.RejectionOrigin = r;
    plan.NMax = nmax;
    plan.RMax = rmax;
    plan.Slope = s;
    return FieldCheckResult::Passed();
}

}  // namespace doc
