// A recorded origin is put in words as it was recorded. To recognise one, the standard tables are
// walked cell by cell for the plan's lot size (levels in the order contracts name them most,
// general level II first), each cell's plan taken as the standard plan dialog installs it; the
// searches run on the document's objectives. Only a classical plan for many lots can come from
// either.
#include "report/plan_origin.h"

#include <vector>

#include "document/plot9_doc.h"
#include "document/step_plan_store.h"
#include "engine/number_text.h"
#include "engine/quality_text.h"
#include "search/exact_double_plan.h"
#include "search/exact_single_plan.h"
#include "search/single_plan_search.h"
#include "standards/standard_plans.h"

namespace report {

namespace {

// The order decides what the report says: StandardOrigin walks the levels in this sequence and
// names only the first matching cell, merely counting the rest. With general level II in front, a
// plan that several levels give is described by its level II cell.
constexpr standards::InspectionLevel kLevels[] = {
    standards::InspectionLevel::II, standards::InspectionLevel::I,  standards::InspectionLevel::III,
    standards::InspectionLevel::S1, standards::InspectionLevel::S2, standards::InspectionLevel::S3,
    standards::InspectionLevel::S4};
// Within one level the severities are tried in this order, so a plan that both normal and
// tightened inspection give is named as normal inspection.
constexpr standards::Severity kSeverities[] = {
    standards::Severity::Normal, standards::Severity::Tightened, standards::Severity::Reduced};
// StandardOrigin looks up every one of these types for each level, severity and AQL, 7 x 3 x 3 =
// 63 lookups per AQL column, so a further entry in any of the three lists multiplies the work of
// each report.
constexpr standards::PlanType kTypes[] = {standards::PlanType::Single, standards::PlanType::Double,
                                          standards::PlanType::Multiple};

// Words for one cell, shared by the recognised and the stored origin so that both describe a cell
// alike. The result is a phrase without a full stop, because the callers put it inside a sentence.
std::string CellText(char codeLetter, long long lotSize, standards::InspectionLevel level, int aql,
                     standards::Severity severity, standards::PlanType type) {
    return "code letter " + std::string(1, codeLetter) + " (lot size " +
           engine::FormatInteger(lotSize) + ", inspection level " +
           std::string(standards::LevelName(level)) + "), AQL " +
           std::string(standards::AqlText(aql)) + ", " +
           std::string(standards::SeverityName(severity)) + " inspection, " +
           std::string(standards::PlanTypeName(type)) + " plan";
}
// Takes the code letter, AQL and severity from the looked-up plan, but the lot size from the
// caller. The type is the requested one, which after StandardOrigin's check on the type is also
// the type of the plan found.
std::string CellText(const standards::StandardLookup& l, long long lotSize) {
    return CellText(l.Plan.CodeLetter, lotSize, l.Level, l.Plan.Aql, l.Plan.Inspection,
                    l.Plan.Requested);
}

// A plural noun phrase without an article: both callers write "the" before it, and StandardOrigin
// follows it with "give", so a new wording has to fit both sentences.
constexpr const char* kTablesNamed =
    "standard sampling tables (MIL-STD-105E; ANSI/ASQ Z1.4 and ISO 2859-1 carry the same plans)";

// The cells whose plan installs as these steps counting what the plan counts.
std::string StandardOrigin(const std::vector<engine::PlanStep>& steps, long long lotSize,
                           engine::CountKind count) {
    // Collects every match before writing anything, since the sentence needs the total as well as
    // the first cell.
    std::vector<std::string> cells;
    for (standards::InspectionLevel level : kLevels) {
        for (standards::Severity severity : kSeverities) {
            for (int aql = 0; aql < standards::kAqlCount; ++aql) {
                for (standards::PlanType type : kTypes) {
                    standards::StandardQuery q;
                    q.LotSize = lotSize;
                    q.Level = std::string(standards::LevelName(level));
                    q.AqlPercent = standards::AqlPercent(aql);
                    q.Inspection = severity;
                    q.Type = type;
                    q.Count = count;
                    const standards::StandardLookup l = standards::LookUpStandardPlan(q);
                    // Without the comparison of types, a plan reached by a redirect would be
                    // listed under the type asked for and again under its own, and the count of
                    // other cells would be too high.
                    if (!l.Ok || l.Plan.Type != type) {
                        continue;  // a cell sending to another plan type is named there
                    }
                    const standards::InstallablePlan p = standards::PlanToInstall(l);
                    // The whole step lists are compared, number of steps included, so a match
                    // means the same plan and not just the same first sample. The lookup works on
                    // the plan as it would be installed, because that is the form the document's
                    // steps have.
                    if (p.Ok && p.Steps == steps && p.Count == count) {
                        cells.push_back(CellText(l, lotSize));
                    }
                }
            }
        }
    }
    // An empty text is the sign for no match; RecognisedOrigin tests for it before joining the
    // sentences.
    if (cells.empty()) {
        return {};
    }
    std::string text = "The " + std::string(kTablesNamed) + " give this plan for " + cells.front();
    if (cells.size() > 1) {
        // The named cell is left out of the count: two matches give "(and 1 other cell of the
        // tables)", three give "(and 2 other cells of the tables)".
        const long long others = static_cast<long long>(cells.size()) - 1;
        text += " (and " + engine::FormatInteger(others) +
                (others == 1 ? " other cell of the tables)" : " other cells of the tables)");
    }
    return text + ".";
}

// Alpha and beta are already percentages in the document and are printed without scaling. The two
// qualities go through the count kind, because their unit depends on what the plan counts.
std::string ObjectivesText(const doc::QualityCriteria& o, engine::CountKind count) {
    std::string text = "AQL ";
    text += engine::QualityHundredthsText(o.Aql, count);
    text += ", LQL ";
    text += engine::QualityHundredthsText(o.Lql, count);
    text += ", alpha " + engine::FormatGeneral(o.Alpha) + " %, beta ";
    text += engine::FormatGeneral(o.Beta) + " %";
    return text;
}

// Runs the searches again on the document's objectives and compares their results with the
// installed steps. The case is chosen by the number of steps, not by the plan kind; for three or
// more steps no search is run and the result is empty.
std::string SearchOrigin(const doc::CPlot9Doc& d, const std::vector<engine::PlanStep>& steps) {
    if (!d.Objectives) {
        return {};
    }
    const doc::QualityCriteria& o = *d.Objectives;
    search::RiskObjectives r = search::RiskObjectivesFromPercent(o.Aql, o.Lql, o.Alpha, o.Beta);
    // The exact optima of a plan of nonconformities are those of the Poisson law.
    r.Count = d.CountKind;
    const std::string objectives = ObjectivesText(o, d.CountKind);
    if (steps.size() == 1) {
        // The exact optimum is tried before the method's table, so a plan that is both is reported
        // as the optimum and not as a row.
        const search::ExactSinglePlan exact = search::FindExactSinglePlan(r);
        if (exact.Outcome == search::ExactOutcome::Found &&
            exact.SampleSize == steps[0].SampleSize &&
            exact.AcceptanceNumber == steps[0].AcceptanceNumber) {
            return "This is the exact optimal single plan for the document's objectives (" +
                   objectives +
                   "): the smallest sample size, then the smallest acceptance number, whose "
                   "exact risks meet both.";
        }
        // Unlike the exact searches, this one gets the objectives as the document's percentages
        // and no count kind.
        const search::SinglePlanSearchResult method =
            search::FindOptimalSinglePlans(o.Aql, o.Lql, o.Alpha, o.Beta);
        // Found is part of the loop condition, so an unsuccessful search looks at no candidates.
        // The first matching row is returned, and its index is raised by one for the reader: index
        // 0 is reported as row 1.
        for (std::size_t row = 0; method.Found && row < method.Candidates.size(); ++row) {
            const search::SinglePlanCandidate& c = method.Candidates[row];
            if (c.SampleSize == steps[0].SampleSize &&
                c.RejectionNumber == steps[0].RejectionNumber) {
                return "This plan is row " +
                       engine::FormatInteger(static_cast<long long>(row) + 1) +
                       " of the single plan search's method for the document's objectives (" +
                       objectives + ").";
            }
        }
    }
    if (steps.size() == 2) {
        // The steps must agree with the optimum in both sample sizes, the first acceptance number
        // and both rejection numbers; one difference leaves the origin unrecognised.
        const search::ExactDoublePlan exact = search::FindExactDoublePlan(r);
        const search::DoublePlanCandidate& p = exact.Plan;
        if (exact.Outcome == search::ExactOutcome::Found && p.SampleSize1 == steps[0].SampleSize &&
            p.AcceptanceNumber1 == steps[0].AcceptanceNumber &&
            p.RejectionNumber1 == steps[0].RejectionNumber &&
            p.SampleSize2 == steps[1].SampleSize &&
            p.RejectionNumber2 == steps[1].RejectionNumber) {
            return "This is the exact optimal double plan for the document's objectives (" +
                   objectives +
                   "): of the plans whose exact risks meet both, with a second sample of one or "
                   "two times the first, the one of least mean sample size at the AQL.";
        }
    }
    return {};
}

// The default branch names the one search without a case of its own, so a value added to the
// enumeration would be given that name unless it gets its own case.
const char* SearchName(doc::PlanSearch search) {
    switch (search) {
        case doc::PlanSearch::SinglePlans:
            return "the single plan search";
        case doc::PlanSearch::DoublePlans:
            return "the double plan search";
        case doc::PlanSearch::MultiplePlan:
            return "the multiple plan search";
        case doc::PlanSearch::OptimalTruncation:
            return "the optimal truncation search";
        default:
            return "the normalised truncation of the sequential test's lines";
    }
}

// MethodRow is printed as it is stored, with no one added, in contrast to the row index in
// SearchOrigin. The marker value for the exact optimum has to be tested first, or it would be
// printed as a row number.
std::string SearchRowText(const doc::SearchOrigin& s) {
    if (s.MethodRow == doc::kExactOptimumRow) {
        return "its exact optimum";
    }
    // Only the single and double plan searches are worded as a list with row numbers; for the
    // others the row is not mentioned.
    const bool lists =
        s.Search == doc::PlanSearch::SinglePlans || s.Search == doc::PlanSearch::DoublePlans;
    return lists ? "row " + engine::FormatInteger(s.MethodRow) + " of the plans its method found"
                 : std::string("the plan its method found");
}

}  // namespace

std::string StoredOrigin(const doc::PlanOrigin& origin, engine::CountKind count) {
    if (const auto* cell = std::get_if<doc::StandardCellOrigin>(&origin.Source)) {
        // A cell of one plan type may send to another's plan, which is the one installed.
        const doc::PlanKind asked =
            doc::StepPlanKind(static_cast<std::size_t>(standards::SampleCount(cell->Requested)));
        // Empty when the plan installed is of the type the cell was asked for. If a double plan
        // was asked for and a single plan installed, the sentence adds that the cell sends to the
        // tables' single plan. Any installed base kind other than single is worded as double here.
        const std::string followed =
            asked == doc::BaseKind(origin.Kind)
                ? std::string()
                : " (the cell sends to the tables' " +
                      std::string(standards::PlanTypeName(doc::BaseKind(origin.Kind) ==
                                                                  doc::PlanKind::Single
                                                              ? standards::PlanType::Single
                                                              : standards::PlanType::Double)) +
                      " plan, installed)";
        return "Installed from the " + std::string(kTablesNamed) + ": " +
               CellText(cell->CodeLetter, cell->LotSize, cell->Level, cell->Aql, cell->Inspection,
                        cell->Requested) +
               followed + ".";
    }
    // Reached only when the source is not a standard cell; std::get throws if it does not hold a
    // search origin either.
    const auto& s = std::get<doc::SearchOrigin>(origin.Source);
    return "Proposed by " + std::string(SearchName(s.Search)) +
           (doc::IsGroupKind(origin.Kind) ? " of groups/pools plans" : "") +
           " for the objectives " + ObjectivesText(s.Objectives, count) + ": " + SearchRowText(s) +
           ".";
}

// Leaves early for plans neither source can give, which also spares the searches and the walk
// through the tables. Otherwise both are asked independently, so the text can hold a search
// sentence, a table sentence, both or nothing.
std::string RecognisedOrigin(const doc::CPlot9Doc& d) {
    const doc::PlanKind base = doc::BaseKind(d.PlanKind);
    const doc::PlanRecordSettings s = d.InstalledPlanSettings();
    if (doc::IsGroupKind(d.PlanKind) || s.LotKind != engine::kManyLots ||
        base == doc::PlanKind::None || base == doc::PlanKind::Progressive) {
        return {};
    }
    const std::vector<engine::PlanStep> steps = d.InstalledPlanSteps();
    std::string text = SearchOrigin(d, steps);
    const std::string standard = StandardOrigin(steps, s.LotSize, d.CountKind);
    if (!standard.empty()) {
        // The space goes in only between two sentences, so a table sentence on its own does not
        // start with a blank.
        text += (text.empty() ? "" : " ") + standard;
    }
    return text;
}

}  // namespace report
