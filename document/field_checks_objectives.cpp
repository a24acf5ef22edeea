// The check lists of the quality criteria dialog and of the groups/pools search dialog; the
// group-level levels use the group-positive probability of pooled testing.
#include "document/field_checks_objectives.h"

#include "engine/group_testing.h"
#include "resources/curve_dialog_ids.h"
#include "resources/search_dialog_ids.h"

namespace doc {

namespace {

// The AQL and LQL of nonconformities per 100 units reach this.
constexpr double kHighestNonconformityLevel = 1000.0;

// One real field of the quality criteria dialog: the text check, then its value.
bool ReadCriterion(const std::string& typed, const char* name, int control, double& value,
                   FieldCheckResult& result) {
    std::string message;
    const std::string_view text = ReadFieldText(typed);
    if (!ValidateNumberText(text, message, name)) {
        // The result is written only on failure, and the callers return it at once; the value then
        // keeps what it held before.
        result = FieldCheckResult::Failed(message, control);
        return false;
    }
    value = ReadRealNumber(text);
    return true;
}

}  // namespace

// Fields are read and checked one after the other, so the first bad field is the one reported even
// when later ones are bad too. Values wait in locals until the end, which is what keeps the record
// whole on a failure.
FieldCheckResult CheckQualityCriteriaFields(const QualityCriteriaFields& fields, bool askOptQl,
                                            QualityCriteria& criteria) {
    FieldCheckResult result;
    double q1 = 0.0;
    double q2 = 0.0;
    double a = 0.0;
    double b = 0.0;
    double o = 0.0;
    if (!ReadCriterion(fields.Aql, "AQL", res::kIdcCriteriaAql, q1, result)) {
        return result;
    }
    const bool nonconformities = fields.Count == engine::CountKind::Nonconformities;
    const double highestLevel = nonconformities ? kHighestNonconformityLevel : 99.9999;
    // Levels are compared on the typed scale, before any division. Writing the range as a negated
    // condition makes NaN fail as well.
    if (!(q1 >= 0.0001 && q1 <= highestLevel)) {
        return FieldCheckResult::Failed(
            nonconformities ? "AQL should be between 0.0001 and 1000 nonconformities per 100 units"
                            : "AQL should be between 0.0001 and 99.9999",
            res::kIdcCriteriaAql);
    }
    if (!ReadCriterion(fields.Lql, "LQL", res::kIdcCriteriaLql, q2, result)) {
        return result;
    }
    // The comparison with the AQL is strict: with an AQL of 1, an LQL of 1 is refused and 6.5
    // passes. An AQL typed at the highest level passes its own check but leaves no LQL that can
    // follow it.
    if (!(q1 < q2 && q2 <= highestLevel)) {
        return FieldCheckResult::Failed(
            nonconformities ? "LQL should be as: AQL < LQL <= 1000 nonconformities per 100 units"
                            : "LQL should be as: AQL < LQL <= 99.9999",
            res::kIdcCriteriaLql);
    }
    if (!ReadCriterion(fields.Alpha, "alpha", res::kIdcCriteriaAlpha, a, result)) {
        return result;
    }
    if (!(a >= 0.0001 && a <= 99.9999)) {
        return FieldCheckResult::Failed("alpha should be between 0.0001 and 99.9999",
                                        res::kIdcCriteriaAlpha);
    }
    if (!ReadCriterion(fields.Beta, "beta", res::kIdcCriteriaBeta, b, result)) {
        return result;
    }
    if (!(b >= 0.0001 && b <= 99.9999)) {
        return FieldCheckResult::Failed("beta should be between 0.0001 and 99.9999",
                                        res::kIdcCriteriaBeta);
    }
    // When the optQL is not asked for, its field is not even read, so its content cannot cause a
    // failure. Both ends of the range are allowed: it may equal the AQL or the LQL.
    if (askOptQl) {
        if (!ReadCriterion(fields.OptQl, "optQL", res::kIdcCriteriaOptQl, o, result)) {
            return result;
        }
        if (!(o >= q1 && o <= q2)) {
            return FieldCheckResult::Failed("optQL should be between AQL and LQL",
                                            res::kIdcCriteriaOptQl);
        }
    }
    // The values are stored as typed, 5 for 5 %, unlike those of CheckGroupSearchFields, which are
    // fractions.
    criteria.Aql = q1;
    criteria.Lql = q2;
    criteria.Alpha = a;
    criteria.Beta = b;
    if (askOptQl) {
        criteria.OptQl = o;
    }
    return FieldCheckResult::Passed();
}

namespace {

// An empty text counts as blank too, since the search then finds no character. Only spaces and
// tabs are skipped.
bool Blank(std::string_view text) {
    return text.find_first_not_of(" \t") == std::string_view::npos;
}

// The curve parameters dialog's field of each quality criteria field.
int CurveDialogControl(int criteriaControl) {
    // The default stands for beta. The optQL control cannot arrive here, because
    // CheckCurveObjectivesFields has the criteria checked without it.
    switch (criteriaControl) {
        case res::kIdcCriteriaAql:
            return res::kCurveAqlEdit;
        case res::kIdcCriteriaLql:
            return res::kCurveLqlEdit;
        case res::kIdcCriteriaAlpha:
            return res::kCurveAlphaEdit;
        default:
            return res::kCurveBetaEdit;
    }
}

}  // namespace

FieldCheckResult CheckCurveObjectivesFields(const CurveObjectivesFields& fields,
                                            std::optional<QualityCriteria>& objectives) {
    // One filled field is enough to make all four required: the blank ones are then refused by the
    // checks below, since no field accepts 0.
    if (Blank(ReadFieldText(fields.Aql)) && Blank(ReadFieldText(fields.Lql)) &&
        Blank(ReadFieldText(fields.Alpha)) && Blank(ReadFieldText(fields.Beta))) {
        objectives.reset();
        return FieldCheckResult::Passed();
    }
    QualityCriteriaFields criteriaFields{fields.Aql,  fields.Lql, fields.Alpha,
                                         fields.Beta, {},         fields.Count};
    // Starting from the stored record carries its optQL through; the check overwrites the four
    // other values when it passes.
    QualityCriteria criteria = objectives.value_or(QualityCriteria{});
    FieldCheckResult result = CheckQualityCriteriaFields(criteriaFields, false, criteria);
    if (!result.Ok) {
        // The shared check names controls of the quality criteria dialog, which have to be
        // translated before this dialog can use them.
        result.Control = CurveDialogControl(result.Control);
        return result;
    }
    objectives = criteria;
    return result;
}

// All fields are converted first and tested afterwards. Alpha, beta and the group size are stored
// without a range test here: CheckGroupSearchRisks and the group size checks deal with them
// separately, on the stored record.
FieldCheckResult CheckGroupSearchFields(const GroupSearchFields& fields,
                                        engine::GroupSearchCriteria& criteria) {
    // From here on the percentages are fractions, 5 becoming 0.05, and the limits below are
    // fractions too. A field without a number reads as 0.
    const double alpha = ReadRealNumber(fields.Alpha) / 100.0;
    const double beta = ReadRealNumber(fields.Beta) / 100.0;
    const double q1 = ReadRealNumber(fields.Aql) / 100.0;
    const double q2 = ReadRealNumber(fields.Lql) / 100.0;
    const double fp = ReadRealNumber(fields.FalsePositive) / 100.0;
    const double fn = ReadRealNumber(fields.FalseNegative) / 100.0;
    const int g = ReadWholeNumber(fields.GroupSize);
    const int c = ReadWholeNumber(fields.StepCount);
    if (!(q1 >= 0.000001)) {
        return FieldCheckResult::Failed("AQL must exceed 0.0001", res::kIdcGroupAql);
    }
    if (!(q1 < q2)) {
        return FieldCheckResult::Failed("AQL can not be greater than LQL", res::kIdcGroupLql);
    }
    if (!(q2 <= 0.999999)) {
        return FieldCheckResult::Failed("LQL can not exceed 99.9999", res::kIdcGroupLql);
    }
    // The sum comes before the signs, so -5 and 10 pass here and are refused by the next check.
    // Once both checks have passed, each rate lies from 0 to below 1, which is why no separate
    // upper bound is needed.
    if (!(fn + fp < 1.0)) {
        return FieldCheckResult::Failed(
            "sum of false positive and false negative should not exceed 100",
            res::kIdcGroupFalsePositive);
    }
    // A negative rate, which the plan dialogs refuse, would give group-level levels that no
    // test has and plans that no plan dialog then installs.
    if (!(fp >= 0.0 && fn >= 0.0)) {
        // When both rates are negative, the false positive field is the one named.
        return FieldCheckResult::Failed(kFalseRatesRangeMessage, fp >= 0.0
                                                                     ? res::kIdcGroupFalseNegative
                                                                     : res::kIdcGroupFalsePositive);
    }
    if (c < 2 || c > 9) {
        return FieldCheckResult::Failed("number of steps should be between 3 et 9",
                                        res::kIdcGroupStepCount);
    }
    criteria.Alpha = alpha;
    criteria.Beta = beta;
    criteria.Aql = q1;
    criteria.Lql = q2;
    criteria.FalsePositive = fp;
    criteria.FalseNegative = fn;
    criteria.GroupSize = g;
    criteria.StepCount = c;
    return FieldCheckResult::Passed();
}

namespace {

// The group size's test: a size of 0, or levels that fail `apart`.
FieldCheckResult CheckGroupLevels(const engine::GroupSearchCriteria& criteria,
                                  bool (*apart)(double nqa, double nql)) {
    // A group holds at least one item, as the plan dialogs require.
    if (criteria.GroupSize < 1) {
        return FieldCheckResult::Failed(kGroupSizeNullMessage, res::kIdcGroupGroupSize);
    }
    // The probabilities that a group tests positive at the AQL and at the LQL. Size and error
    // rates are the same in both calls, so the two differ only through the item level.
    const double pa = engine::GroupPositiveProbability(
        criteria.Aql, criteria.GroupSize, criteria.FalseNegative, criteria.FalsePositive);
    const double pl = engine::GroupPositiveProbability(
        criteria.Lql, criteria.GroupSize, criteria.FalseNegative, criteria.FalsePositive);
    // The predicate receives the level at the AQL first; its choice is the sole difference between
    // the two public checks below.
    if (apart(pa, pl)) {
        return FieldCheckResult::Passed();
    }
    return FieldCheckResult::Failed(engine::kGroupSizeTooHighMessage, res::kIdcGroupGroupSize);
}

}  // namespace

FieldCheckResult CheckGroupSizeForObjectives(const engine::GroupSearchCriteria& criteria) {
    return CheckGroupLevels(criteria, engine::GroupLevelsSuitMethods);
}

// Keeps the size limit and the message of CheckGroupSizeForObjectives; only the demand on the two
// levels changes.
FieldCheckResult CheckGroupSizeLeavesAPlan(const engine::GroupSearchCriteria& criteria) {
    return CheckGroupLevels(criteria, engine::GroupLevelsApart);
}

// Expects the fractions that CheckGroupSearchFields stores, not typed percentages: a risk of 5 %
// arrives as 0.05.
FieldCheckResult CheckGroupSearchRisks(const engine::GroupSearchCriteria& criteria) {
    // The limits divided as the dialog divides the typed percentages, so that 0.0001 passes.
    const double low = 0.0001 / 100.0;
    const double high = 99.9999 / 100.0;
    if (!(criteria.Alpha >= low && criteria.Alpha <= high)) {
        return FieldCheckResult::Failed("alpha should be between 0.0001 and 99.9999",
                                        res::kIdcGroupAlpha);
    }
    if (!(criteria.Beta >= low && criteria.Beta <= high)) {
        return FieldCheckResult::Failed("beta should be between 0.0001 and 99.9999",
                                        res::kIdcGroupBeta);
    }
    return FieldCheckResult::Passed();
}

}  // namespace doc
