// The plan numbers an origin is held to, and the one rule that decides whether an origin still
// describes the installed plan.
#include "document/plan_origin.h"

#include "document/plot9_doc.h"

namespace doc {

namespace {

void AddStep(std::vector<double>& numbers, const engine::PlanStep& step) {
    numbers.push_back(step.SampleSize);
    numbers.push_back(step.AcceptanceNumber);
    numbers.push_back(step.RejectionNumber);
}

// A template because the four plan records are separate types that share these three field names.
template <class Record>
void AddGroupTest(std::vector<double>& numbers, const Record& r) {
    numbers.push_back(r.GroupSize);
    numbers.push_back(r.FalsePositive);
    numbers.push_back(r.FalseNegative);
}

}  // namespace

// The order of the numbers is a contract: CurrentPlanOrigin compares two such lists element by
// element, and EncodePlanOrigin writes them to the block as they stand. With another order or one
// more number, an origin stored earlier would no longer match its unchanged plan. A kind without a
// record, such as None, gives an empty list.
std::vector<double> PlanNumbersOf(const CPlot9Doc& d, PlanKind kind) {
    std::vector<double> numbers;
    const bool groups = IsGroupKind(kind);
    switch (BaseKind(kind)) {
        case PlanKind::Single:
            numbers = {static_cast<double>(d.SinglePlan.SampleSize),
                       static_cast<double>(d.SinglePlan.RejectionNumber)};
            if (groups) {
                AddGroupTest(numbers, d.SinglePlan);
            }
            break;
        case PlanKind::Double: {
            const DoublePlanParams& p = d.DoublePlan;
            numbers = {static_cast<double>(p.SampleSize1), static_cast<double>(p.AcceptanceNumber1),
                       static_cast<double>(p.RejectionNumber1), static_cast<double>(p.SampleSize2),
                       static_cast<double>(p.RejectionNumber2)};
            if (groups) {
                AddGroupTest(numbers, p);
            }
            break;
        }
        case PlanKind::Multiple: {
            const MultiplePlanParams& p = d.MultiplePlan;
            // The count is capped so that the loop stays inside Steps. Three steps give 1 + 3 * 3
            // = 10 numbers, or 13 with the group test.
            const int steps = p.StepCount <= kMaxSteps ? p.StepCount : kMaxSteps;
            numbers.push_back(steps);
            for (int k = 0; k < steps; ++k) {
                AddStep(numbers, p.Steps[static_cast<std::size_t>(k)]);
            }
            if (groups) {
                AddGroupTest(numbers, p);
            }
            break;
        }
        case PlanKind::Progressive: {
            const ProgressivePlanParams& p = d.ProgressivePlan;
            numbers = {p.AcceptanceOrigin, p.RejectionOrigin, p.Slope, static_cast<double>(p.NMax),
                       static_cast<double>(p.RMax)};
            if (groups) {
                AddGroupTest(numbers, p);
            }
            break;
        }
        default:
            break;
    }
    return numbers;
}

PlanOrigin OriginOfRecord(const CPlot9Doc& d, PlanKind kind, OriginSource source) {
    return PlanOrigin{std::move(source), kind, PlanNumbersOf(d, kind)};
}

SearchOrigin SearchOriginOf(const QualityCriteria& objectives, PlanSearch search, int methodRow) {
    SearchOrigin origin{objectives, search, methodRow};
    // The block does not store OptQl, so a value left here would be lost on writing, and the
    // origin read back would not be the one that was set.
    origin.Objectives.OptQl = 0.0;
    return origin;
}

// Ok is not tested here, so the caller has to do that before passing the lookup.
StandardCellOrigin StandardCellOf(int lotSize, const standards::StandardLookup& lookup) {
    StandardCellOrigin cell;
    cell.LotSize = lotSize;
    cell.Level = lookup.Level;
    cell.Aql = lookup.Plan.Aql;
    cell.Inspection = lookup.Plan.Inspection;
    cell.Requested = lookup.Plan.Requested;
    cell.CodeLetter = lookup.Plan.CodeLetter;
    return cell;
}

const PlanOrigin* CurrentPlanOrigin(const CPlot9Doc& d) {
    // The numbers are compared exactly, without a tolerance, so the smallest change to a rate or
    // slope ends the origin. The kind is compared as well, because the number lists do not name
    // it: a single plan switched to groups is another plan even though it uses the same record.
    if (!d.Origin || d.PlanKind == PlanKind::None || d.Origin->Kind != d.PlanKind ||
        d.Origin->Numbers != PlanNumbersOf(d, d.PlanKind)) {
        return nullptr;
    }
    // A cell's code letter is that of its lot size: another lot size is another cell.
    if (const auto* cell = std::get_if<StandardCellOrigin>(&d.Origin->Source);
        cell != nullptr && cell->LotSize != d.InstalledPlanSettings().LotSize) {
        return nullptr;
    }
    // The pointer leads into the document itself: it is valid only until Origin is reset or the
    // document goes away.
    return &*d.Origin;
}

}  // namespace doc
