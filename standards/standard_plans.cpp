// Lookups over the compiled-in tables. A double cell may send to the single plan, a multiple
// cell to the double plan, which may itself send to the single plan; the lookup follows them.
#include "standards/standard_plans.h"

#include "engine/number_text.h"

namespace standards {

namespace {

using tables::CellKind;

// Finds the table plan for a query and turns it into steps that can be installed.
// LookUpStandardPlan checks the lot size, level and AQL in that order, gets the code letter from
// CodeLetterOf and lets PlanOf follow cells that send to another plan type. Its result then feeds
// PlanNotes, which words the remarks, and PlanToInstall, which refuses or adjusts the steps.
// Nothing is kept between calls: the tables are constant and each result is returned by value.
std::size_t Index(int i) {
    return static_cast<std::size_t>(i);
}

// The enum value of the severity serves as the first index, so the order of Severity must match
// the order of the tables.
template <class Cell>
const Cell& CellOf(const tables::CellTable<Cell>& table, Severity severity, int letter, int aql) {
    return table[Index(static_cast<int>(severity))][Index(letter)][Index(aql)];
}

// Every sample gets the same size, while the limits apply to the cumulative count. A size of 8
// with two limits gives two steps of 8, not of 8 and 16.
template <std::size_t N>
std::vector<engine::PlanStep> StepsOf(int sampleSize, const std::array<tables::Limits, N>& limits) {
    std::vector<engine::PlanStep> steps;
    for (const tables::Limits& l : limits) {
        steps.push_back({sampleSize, l.Acceptance, l.Rejection});
    }
    return steps;
}

std::string AllLevels() {
    std::string text;
    for (std::size_t i = 0; i < tables::kLevelCount; ++i) {
        // The separator depends on the position: none before the first name, " and " before the
        // last, a comma before the others.
        text += (i == 0 ? "" : i + 1 == tables::kLevelCount ? " and " : ", ");
        text += tables::kLevelNames[i];
    }
    return text;
}

std::string AllAqls() {
    std::string text;
    for (int i = 0; i < kAqlCount; ++i) {
        text += (i == 0 ? "" : ", ");
        text += AqlText(i);
    }
    return text;
}

}  // namespace

std::optional<char> CodeLetterOf(long long lotSize, InspectionLevel level) {
    if (lotSize < kSmallestLot) {
        return std::nullopt;
    }
    for (const tables::CodeLetterRow& row : tables::kCodeLetterRows) {
        // A LotMax of 0 marks the open-ended last range, so it must be tested before the upper
        // bound is compared.
        if (lotSize >= row.LotMin && (row.LotMax == 0 || lotSize <= row.LotMax)) {
            return row.Letters[Index(static_cast<int>(level))];
        }
    }
    return std::nullopt;  // not reached: the ranges follow on from 2 to "and over"
}

StandardPlan PlanOf(Severity severity, char codeLetter, int aql, PlanType type) {
    StandardPlan plan;
    plan.Inspection = severity;
    plan.CodeLetter = codeLetter;
    plan.Aql = aql;
    plan.Requested = type;
    // The letter and column index the tables directly, so the caller must pass ones the tables
    // have.
    const int letter = LetterIndex(codeLetter).value_or(0);
    if (type == PlanType::Multiple) {
        const tables::MultipleCell& cell = CellOf(tables::kMultiplePlans, severity, letter, aql);
        if (cell.Kind == CellKind::OwnPlan) {
            plan.Type = PlanType::Multiple;
            plan.Steps = StepsOf(cell.SampleSize, cell.Steps);
            return plan;
        }
        // Only the local type changes; plan.Requested keeps what was asked for, and PlanNotes
        // compares the two to report the substitution. A cell sending to the double plan goes
        // through the next block, which may send on to the single plan.
        type = cell.Kind == CellKind::UseDouble ? PlanType::Double : PlanType::Single;
    }
    if (type == PlanType::Double) {
        const tables::DoubleCell& cell = CellOf(tables::kDoublePlans, severity, letter, aql);
        if (cell.Kind == CellKind::OwnPlan) {
            plan.Type = PlanType::Double;
            plan.Steps = StepsOf(cell.SampleSize, cell.Steps);
            return plan;
        }
    }
    // Single cells have no kind to follow, so every chain ends here at the latest and the plan
    // always has at least one step.
    const tables::SingleCell& cell = CellOf(tables::kSinglePlans, severity, letter, aql);
    plan.Type = PlanType::Single;
    plan.Steps = {{cell.SampleSize, cell.Step.Acceptance, cell.Step.Rejection}};
    return plan;
}

StandardLookup LookUpStandardPlan(const StandardQuery& query) {
    StandardLookup lookup;
    // The refusals come first because the code below dereferences the code letter, level and AQL
    // column. A lot of 1 would have no code letter.
    if (query.LotSize < kSmallestLot) {
        lookup.Refused = QueryField::LotSize;
        lookup.Message = "lot size should be at least " + std::to_string(kSmallestLot);
        return lookup;
    }
    const std::optional<InspectionLevel> level = ParseLevel(query.Level);
    if (!level) {
        lookup.Refused = QueryField::Level;
        lookup.Message =
            "unknown inspection level '" + query.Level + "': the levels are " + AllLevels();
        return lookup;
    }
    const std::optional<int> aql = FindAql(query.AqlPercent);
    if (!aql) {
        lookup.Refused = QueryField::Aql;
        lookup.Message = "AQL " + engine::FormatGeneral(query.AqlPercent) +
                         " % is not in the tables: the AQLs are " + AllAqls() + " %";
        return lookup;
    }
    lookup.Ok = true;
    lookup.Level = *level;
    lookup.Plan = PlanOf(query.Inspection, *CodeLetterOf(query.LotSize, *level), *aql, query.Type);
    // For AQL columns that count nonconformities the user's pick is overridden; elsewhere it is
    // kept.
    lookup.Count = CountsNonconformities(*aql) ? engine::CountKind::Nonconformities : query.Count;
    // Only the first sample is compared with the lot. A first sample of 13 for a lot of 10 or of
    // 13 sets the flag, for a lot of 14 it does not.
    lookup.InspectEveryItem = lookup.Plan.Steps.front().SampleSize >= query.LotSize;
    return lookup;
}

// An ordinary last step such as 2 and 3 leaves no gap; 2 and 5 leaves counts 3 and 4 between the
// numbers. Steps must not be empty, which holds for plans from PlanOf.
bool AcceptsBetweenNumbers(const StandardPlan& plan) {
    const engine::PlanStep& last = plan.Steps.back();
    return last.RejectionNumber - last.AcceptanceNumber > 1;
}

std::vector<std::string> PlanNotes(const StandardLookup& lookup) {
    std::vector<std::string> notes;
    if (!lookup.Ok) {
        return notes;
    }
    const StandardPlan& plan = lookup.Plan;
    if (plan.Type != plan.Requested) {
        notes.push_back("The tables give no " + std::string(PlanTypeName(plan.Requested)) +
                        " plan here: use the " + std::string(PlanTypeName(plan.Type)) + " plan.");
    }
    for (const engine::PlanStep& step : plan.Steps) {
        // One note covers the whole plan, however many samples have a negative acceptance number.
        if (step.AcceptanceNumber < 0) {
            notes.push_back("#: the lot cannot be accepted at that sample.");
            break;
        }
    }
    if (lookup.InspectEveryItem) {
        notes.push_back("The sample size reaches the lot size: inspect every item of the lot.");
    }
    if (CountsNonconformities(plan.Aql)) {
        notes.push_back(
            "AQLs above 10 count nonconformities per hundred units: the plan is installed as a "
            "plan of nonconformities.");
    }
    // For last numbers 2 and 5 the note says more than 2 but fewer than 5, and gives 4 as the
    // installed acceptance number.
    if (AcceptsBetweenNumbers(plan)) {
        const engine::PlanStep& last = plan.Steps.back();
        notes.push_back("A lot with more than " + std::to_string(last.AcceptanceNumber) +
                        " but fewer than " + std::to_string(last.RejectionNumber) +
                        " nonconforming items is accepted, and normal inspection is then "
                        "reinstated: Lotwise installs the plan with the acceptance number " +
                        std::to_string(last.RejectionNumber - 1) + ".");
    }
    return notes;
}

InstallablePlan PlanToInstall(const StandardLookup& lookup) {
    InstallablePlan installable;
    if (!lookup.Ok) {
        installable.Message = lookup.Message;
        return installable;
    }
    if (lookup.InspectEveryItem) {
        installable.Message =
            "the sample size " + std::to_string(lookup.Plan.Steps.front().SampleSize) +
            " reaches the lot size: every item of the lot is inspected, there is no sampling plan "
            "to install";
        return installable;
    }
    installable.Ok = true;
    installable.Count = lookup.Count;
    installable.Steps = lookup.Plan.Steps;
    // Only the last step is changed, and on a copy, so the lookup keeps the printed numbers. In
    // earlier steps the gap between the numbers means that another sample is taken, so it must
    // stay.
    engine::PlanStep& last = installable.Steps.back();
    installable.NormalReinstated = AcceptsBetweenNumbers(lookup.Plan);
    // Last numbers 2 and 5 become 4 and 5, while 2 and 3 stay as they are. NormalReinstated tells
    // the two cases apart.
    last.AcceptanceNumber = last.RejectionNumber - 1;
    return installable;
}

}  // namespace standards
