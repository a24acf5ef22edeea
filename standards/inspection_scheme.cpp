// The three plans of a scheme's cell, each refused for the reason its own installation would be,
// with the severity named.
#include "standards/inspection_scheme.h"

namespace standards {

InspectionScheme LookUpScheme(const StandardQuery& cell) {
    InspectionScheme scheme;
    for (int s = 0; s < kSeverityCount; ++s) {
        StandardQuery query = cell;
        query.Inspection = static_cast<Severity>(s);
        StandardLookup& lookup = scheme.Plans[static_cast<std::size_t>(s)];
        lookup = LookUpStandardPlan(query);
        if (!lookup.Ok) {
            scheme.Message = lookup.Message;
            scheme.Refused = lookup.Refused;
            return scheme;
        }
        const InstallablePlan plan = PlanToInstall(lookup);
        if (!plan.Ok) {
            scheme.Message =
                std::string(SeverityName(query.Inspection)) + " inspection: " + plan.Message;
            scheme.Refused = lookup.InspectEveryItem ? QueryField::LotSize : QueryField::Aql;
            return scheme;
        }
        // The switching rules' chain and the lot record count non-conforming items.
        if (plan.Count == engine::CountKind::Nonconformities) {
            scheme.Message = std::string(SeverityName(query.Inspection)) +
                             " inspection: the plan counts nonconformities per hundred units; "
                             "schemes are computed for non-conforming items only";
            scheme.Refused = QueryField::Aql;
            return scheme;
        }
    }
    scheme.Ok = true;
    return scheme;
}

SchemeSteps StepsOf(const InspectionScheme& scheme) {
    SchemeSteps steps;
    for (std::size_t s = 0; s < steps.size(); ++s) {
        steps[s] = scheme.Plans[s].Plan.Steps;
    }
    return steps;
}

}  // namespace standards
