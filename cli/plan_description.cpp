// Titles and JSON echoes of the installed plan for lotwise-cli's outputs.
#include "cli/plan_description.h"

#include "document/plan_texts.h"
#include "engine/number_text.h"

namespace cli {

namespace {

using json = nlohmann::ordered_json;

// Any kind other than kSingleLot reads as "many". The two words are those that --lot accepts, so
// an echoed value can be typed back.
const char* LotName(int lotKind) {
    return lotKind == engine::kSingleLot ? "single" : "many";
}
const char* RemovalName(int removal) {
    return removal == doc::kRemoveDefects ? "yes" : "no";
}

// The JSON type keeps keys in the order they are inserted, so the place where a record builder
// calls this fixes where the three lot keys appear in the output.
void AddLot(json& j, int lotKind, int lotSize, int removal) {
    j["lot"] = LotName(lotKind);
    j["lot_size"] = lotSize;
    j["removal"] = RemovalName(removal);
}

// The rates are written unscaled, in percent, unlike the range's lot qualities. The block is added
// for classical plans too, and PlanJson takes it out again for those.
void AddGroup(json& j, int g, double fp, double fn) {
    j["group_size"] = g;
    j["fp"] = fp;
    j["fn"] = fn;
}

// As the curve driver scales the range for the engine, so that the echoed minimum is the first
// point's lot quality to the last bit.
double PercentToFraction(double percent) {
    // Multiplying by 0.01 and dividing by 100 can round differently in the last bit, so the form
    // of this expression matters as much as its value.
    return percent * 0.01;
}

}  // namespace

// The return value is the group size, while the two rates come back through fp and fn, which are
// overwritten whatever they held before.
int GroupBlockOf(const doc::CPlot9Doc& d, double& fp, double& fn) {
    const doc::PlanRecordSettings settings = d.InstalledPlanSettings();
    fp = settings.FalsePositive;
    fn = settings.FalseNegative;
    return settings.GroupSize;
}

std::string PlanKindName(doc::PlanKind planKind) {
    // Reducing to the base kind first lets a group plan share the name of its classical
    // counterpart. Callers that must tell them apart need doc::IsGroupKind as well, as PlanJson
    // does with "inspection".
    switch (doc::BaseKind(planKind)) {
        case doc::PlanKind::Single:
            return "single";
        case doc::PlanKind::Double:
            return "double";
        case doc::PlanKind::Multiple:
            return "multiple";
        case doc::PlanKind::Progressive:
            return "progressive";
        default:
            return "none";
    }
}

json SinglePlanJson(const doc::SinglePlanParams& p) {
    json j;
    AddLot(j, p.LotKind, p.LotSize, p.DefectRemoval);
    j["truncation"] = p.Truncation;
    j["sample_size"] = p.SampleSize;
    // A single plan leaves no undecided counts, so the record holds only the rejection number and
    // the acceptance number follows from it: a rejection number of 3 gives an acceptance number of
    // 2.
    j["acceptance_number"] = p.RejectionNumber - 1;
    j["rejection_number"] = p.RejectionNumber;
    AddGroup(j, p.GroupSize, p.FalsePositive, p.FalseNegative);
    return j;
}

json DoublePlanJson(const doc::DoublePlanParams& p) {
    json j;
    AddLot(j, p.LotKind, p.LotSize, p.DefectRemoval);
    j["truncation"] = p.Truncation;
    j["sample_size_1"] = p.SampleSize1;
    // The first sample has its own stored acceptance number because counts strictly between it and
    // the rejection number lead to the second sample. With 1 and 4, counts of 2 and 3 are
    // undecided.
    j["acceptance_number_1"] = p.AcceptanceNumber1;
    j["rejection_number_1"] = p.RejectionNumber1;
    j["sample_size_2"] = p.SampleSize2;
    // The second sample has to decide, so its acceptance number is derived rather than stored: a
    // rejection number of 5 gives 4.
    j["acceptance_number_2"] = p.RejectionNumber2 - 1;
    j["rejection_number_2"] = p.RejectionNumber2;
    AddGroup(j, p.GroupSize, p.FalsePositive, p.FalseNegative);
    return j;
}

json MultiplePlanJson(const doc::MultiplePlanParams& p, int stepCount) {
    json j;
    AddLot(j, p.LotKind, p.LotSize, p.DefectRemoval);
    j["truncation"] = p.Truncation;
    // This echoes the record's own field, whereas the length of "steps" below follows the
    // stepCount argument. PlanJson passes the document's InstalledStepCount() for it.
    j["step_count"] = p.StepCount;
    json steps = json::array();
    // The second condition ends the reading at kMaxSteps when a caller passes a larger count. A
    // count of zero still yields an empty array, since steps starts as one.
    for (int k = 0; k < stepCount && k < doc::kMaxSteps; ++k) {
        steps.push_back({{"sample_size", p.Steps[k].SampleSize},
                         {"acceptance_number", p.Steps[k].AcceptanceNumber},
                         {"rejection_number", p.Steps[k].RejectionNumber}});
    }
    j["steps"] = steps;
    AddGroup(j, p.GroupSize, p.FalsePositive, p.FalseNegative);
    return j;
}

json ProgressivePlanJson(const doc::ProgressivePlanParams& p) {
    json j;
    AddLot(j, p.LotKind, p.LotSize, p.DefectRemoval);
    // The keys are short like the options --ha and --hr. There is no "truncation" key here because
    // nmax and rmax are themselves the limits that end the inspection.
    j["ha"] = p.AcceptanceOrigin;
    j["hr"] = p.RejectionOrigin;
    j["slope"] = p.Slope;
    j["nmax"] = p.NMax;
    j["rmax"] = p.RMax;
    AddGroup(j, p.GroupSize, p.FalsePositive, p.FalseNegative);
    return j;
}

json StepsJson(const std::vector<engine::PlanStep>& steps) {
    // Starting from an explicit array makes an empty vector come out as [], where a
    // default-constructed value would be null.
    json j = json::array();
    for (const engine::PlanStep& s : steps) {
        // The JSON library turns a braced list whose elements are all pairs starting with a string
        // into an object, so each step becomes one object with three keys.
        j.push_back({{"sample_size", s.SampleSize},
                     {"acceptance_number", s.AcceptanceNumber},
                     {"rejection_number", s.RejectionNumber}});
    }
    return j;
}

// For the stem "min" the result is "min_fraction" for items and "min_per_unit" for
// nonconformities, so a reader can tell the unit from the key alone.
std::string QualityKey(const std::string& stem, engine::CountKind count) {
    return stem + (count == engine::CountKind::Nonconformities ? "_per_unit" : "_fraction");
}

const char* CountKindName(engine::CountKind count) {
    return count == engine::CountKind::Nonconformities ? "nonconformities" : "items";
}

json RangeJson(const doc::CurveRange& range, engine::CountKind count) {
    // The specific values are kept as fractions already.
    json at = json::array();
    // Only the usable part of SpecificValues is echoed; the loop goes by UsableSpecificCount()
    // instead of the array's size. With none, "at" stays an empty array.
    for (int i = 0; i < range.UsableSpecificCount(); ++i) {
        at.push_back(range.SpecificValues[i]);
    }
    // One factor serves both count kinds: a maximum of 8 percent becomes 0.08, and 250
    // nonconformities per 100 units become 2.5 per unit. "points" is the number of intervals, one
    // less than the number of grid points.
    return {{QualityKey("min", count), PercentToFraction(range.Minimum)},
            {QualityKey("max", count), PercentToFraction(range.Maximum)},
            {"points", range.PointCount},
            {QualityKey("at", count), at}};
}

json PlanJson(const doc::CPlot9Doc& d) {
    json j;
    switch (doc::BaseKind(d.PlanKind)) {
        case doc::PlanKind::Single:
            j = SinglePlanJson(d.SinglePlan);
            break;
        case doc::PlanKind::Double:
            j = DoublePlanJson(d.DoublePlan);
            break;
        case doc::PlanKind::Multiple:
            j = MultiplePlanJson(d.MultiplePlan, d.InstalledStepCount());
            break;
        case doc::PlanKind::Progressive:
            j = ProgressivePlanJson(d.ProgressivePlan);
            break;
        default:
            break;
    }
    // The record builders write the group block unconditionally, so for classical inspection it is
    // removed here to keep the echo to parameters that applied.
    if (!doc::IsGroupKind(d.PlanKind)) {
        j.erase("group_size");
        j.erase("fp");
        j.erase("fn");
    }
    // These keys follow the plan's own because of the insertion order. "kind" is the same for a
    // group plan and its classical counterpart; "inspection" and the stored "plan_kind" number
    // separate them.
    j["kind"] = PlanKindName(d.PlanKind);
    j["inspection"] = doc::IsGroupKind(d.PlanKind) ? "groups" : "classical";
    j["plan_kind"] = doc::StoredValue(d.PlanKind);
    j["count"] = CountKindName(d.CountKind);
    j["range"] = RangeJson(d.Range, d.CountKind);
    return j;
}

std::string PlanTitle(const doc::CPlot9Doc& d) {
    std::string title = doc::PlanHeading(d.PlanKind) + " ";
    switch (doc::BaseKind(d.PlanKind)) {
        case doc::PlanKind::Single: {
            const doc::SinglePlanParams& p = d.SinglePlan;
            title += "n = " + std::to_string(p.SampleSize) +
                     ", Ac = " + std::to_string(p.RejectionNumber - 1) +
                     ", Re = " + std::to_string(p.RejectionNumber) + "; " +
                     doc::LotSummary(p.LotKind, p.LotSize, p.DefectRemoval) + ", truncation " +
                     std::to_string(p.Truncation);
            break;
        }
        case doc::PlanKind::Double: {
            const doc::DoublePlanParams& p = d.DoublePlan;
            title += "n1 = " + std::to_string(p.SampleSize1) +
                     ", Ac1 = " + std::to_string(p.AcceptanceNumber1) +
                     ", Re1 = " + std::to_string(p.RejectionNumber1) +
                     ", n2 = " + std::to_string(p.SampleSize2) +
                     ", Ac2 = " + std::to_string(p.RejectionNumber2 - 1) +
                     ", Re2 = " + std::to_string(p.RejectionNumber2) + "; " +
                     doc::LotSummary(p.LotKind, p.LotSize, p.DefectRemoval) + ", truncation " +
                     std::to_string(p.Truncation);
            break;
        }
        case doc::PlanKind::Multiple: {
            const doc::MultiplePlanParams& p = d.MultiplePlan;
            // Each step is printed as sample size, acceptance and rejection number, with a comma
            // only from the second step on: two steps may read "20/0/3, 40/3/4", and the legend
            // "(n/Ac/Re)" comes after the list.
            for (int k = 0; k < d.InstalledStepCount(); ++k) {
                title += (k > 0 ? ", " : "") + std::to_string(p.Steps[k].SampleSize) + "/" +
                         std::to_string(p.Steps[k].AcceptanceNumber) + "/" +
                         std::to_string(p.Steps[k].RejectionNumber);
            }
            title += " (n/Ac/Re); " + doc::LotSummary(p.LotKind, p.LotSize, p.DefectRemoval) +
                     ", truncation " + std::to_string(p.Truncation);
            break;
        }
        case doc::PlanKind::Progressive: {
            const doc::ProgressivePlanParams& p = d.ProgressivePlan;
            // The two origins and the slope are real numbers and go through FormatFixed, while
            // NMAX and RMAX are whole and use std::to_string. They also stand in for the
            // truncation text of the other kinds.
            title += "hA = " + engine::FormatFixed(p.AcceptanceOrigin) +
                     ", hR = " + engine::FormatFixed(p.RejectionOrigin) +
                     ", s = " + engine::FormatFixed(p.Slope) +
                     ", NMAX = " + std::to_string(p.NMax) + ", RMAX = " + std::to_string(p.RMax) +
                     "; " + doc::LotSummary(p.LotKind, p.LotSize, p.DefectRemoval);
            break;
        }
        default:
            break;
    }
    // The unit is named only for nonconformities; a title without this part is about
    // non-conforming items.
    if (d.CountKind == engine::CountKind::Nonconformities) {
        title += "; nonconformities per 100 units";
    }
    if (doc::IsGroupKind(d.PlanKind)) {
        double fp = 0.0;
        double fn = 0.0;
        // The rates are already percentages, so they are printed with a percent sign and no
        // scaling. Both variables are filled by this call before the title uses them.
        const int g = GroupBlockOf(d, fp, fn);
        title += "; groups of " + std::to_string(g) + ", false positives " +
                 engine::FormatRateGeneral(fp) + " %, false negatives " +
                 engine::FormatRateGeneral(fn) + " %";
    }
    return title;
}

}  // namespace cli
