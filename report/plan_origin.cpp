// The standard tables are walked cell by cell for the plan's lot size (levels in the order
// contracts name them most, general level II first), each cell's plan taken as the standard
// plan dialog installs it; the searches run on the document's objectives. Only a classical plan
// for many lots can come from either.
#include "report/plan_origin.h"

#include <vector>

#include "document/plot9_doc.h"
#include "engine/number_text.h"
#include "search/exact_double_plan.h"
#include "search/exact_single_plan.h"
#include "search/single_plan_search.h"
#include "standards/standard_plans.h"

namespace report {

namespace {

constexpr standards::InspectionLevel kLevels[] = {
    standards::InspectionLevel::II, standards::InspectionLevel::I,  standards::InspectionLevel::III,
    standards::InspectionLevel::S1, standards::InspectionLevel::S2, standards::InspectionLevel::S3,
    standards::InspectionLevel::S4};
constexpr standards::Severity kSeverities[] = {
    standards::Severity::Normal, standards::Severity::Tightened, standards::Severity::Reduced};
constexpr standards::PlanType kTypes[] = {standards::PlanType::Single, standards::PlanType::Double,
                                          standards::PlanType::Multiple};

std::string CellText(const standards::StandardLookup& l, long long lotSize) {
    return "code letter " + std::string(1, l.Plan.CodeLetter) + " (lot size " +
           engine::FormatInteger(lotSize) + ", inspection level " +
           std::string(standards::LevelName(l.Level)) + "), AQL " +
           std::string(standards::AqlText(l.Plan.Aql)) + ", " +
           std::string(standards::SeverityName(l.Plan.Inspection)) + " inspection, " +
           std::string(standards::PlanTypeName(l.Plan.Requested)) + " plan";
}

std::string StandardOrigin(const std::vector<engine::PlanStep>& steps, long long lotSize) {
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
                    const standards::StandardLookup l = standards::LookUpStandardPlan(q);
                    if (!l.Ok || l.Plan.Type != type) {
                        continue;  // a cell sending to another plan type is named there
                    }
                    const standards::InstallablePlan p = standards::PlanToInstall(l);
                    if (p.Ok && p.Steps == steps) {
                        cells.push_back(CellText(l, lotSize));
                    }
                }
            }
        }
    }
    if (cells.empty()) {
        return {};
    }
    std::string text =
        "The standard sampling tables (MIL-STD-105E; ANSI/ASQ Z1.4 and ISO 2859-1 "
        "carry the same plans) give this plan for " +
        cells.front();
    if (cells.size() > 1) {
        const long long others = static_cast<long long>(cells.size()) - 1;
        text += " (and " + engine::FormatInteger(others) +
                (others == 1 ? " other cell of the tables)" : " other cells of the tables)");
    }
    return text + ".";
}

std::string ObjectivesText(const doc::QualityCriteria& o) {
    return "AQL " + engine::FormatGeneral(o.Aql) + " %, LQL " + engine::FormatGeneral(o.Lql) +
           " %, alpha " + engine::FormatGeneral(o.Alpha) + " %, beta " +
           engine::FormatGeneral(o.Beta) + " %";
}

std::string SearchOrigin(const doc::CPlot9Doc& d, const std::vector<engine::PlanStep>& steps) {
    if (!d.Objectives) {
        return {};
    }
    const doc::QualityCriteria& o = *d.Objectives;
    const search::RiskObjectives r =
        search::RiskObjectivesFromPercent(o.Aql, o.Lql, o.Alpha, o.Beta);
    const std::string objectives = ObjectivesText(o);
    if (steps.size() == 1) {
        const search::ExactSinglePlan exact = search::FindExactSinglePlan(r);
        if (exact.Outcome == search::ExactOutcome::Found &&
            exact.SampleSize == steps[0].SampleSize &&
            exact.AcceptanceNumber == steps[0].AcceptanceNumber) {
            return "This is the exact optimal single plan for the document's objectives (" +
                   objectives +
                   "): the smallest sample size, then the smallest acceptance number, whose "
                   "exact risks meet both.";
        }
        const search::SinglePlanSearchResult method =
            search::FindOptimalSinglePlans(o.Aql, o.Lql, o.Alpha, o.Beta);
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

}  // namespace

std::string RecognisedOrigin(const doc::CPlot9Doc& d) {
    const doc::PlanKind base = doc::BaseKind(d.PlanKind);
    const doc::PlanRecordSettings s = d.InstalledPlanSettings();
    if (doc::IsGroupKind(d.PlanKind) || s.LotKind != engine::kManyLots ||
        base == doc::PlanKind::None || base == doc::PlanKind::Progressive) {
        return {};
    }
    const std::vector<engine::PlanStep> steps = d.InstalledPlanSteps();
    std::string text = SearchOrigin(d, steps);
    const std::string standard = StandardOrigin(steps, s.LotSize);
    if (!standard.empty()) {
        text += (text.empty() ? "" : " ") + standard;
    }
    return text;
}

}  // namespace report
