// The outputs of the "search" commands as a table, JSON or CSV: every plan a search proposes
// with its exact risks (alpha = 1 - Pa(AQL), beta = Pa(LQL), in percent, the unit of every risk
// the tool reads and writes) and whether it meets both objectives, the exact optimum first.
#pragma once

#include <string>
#include <vector>

#include "document/field_checks.h"
#include "engine/characteristic_points.h"
#include "search/exact_truncation.h"
#include "search/normalised_truncation.h"
#include "search/plan_proposals.h"
#include "search/plan_risks.h"
#include "search/progressive_truncation.h"
#include "search/search_lot.h"

namespace cli {

// The output formats of the search commands.
inline constexpr const char* kTableFormat = "table";
inline constexpr const char* kJsonFormat = "json";
inline constexpr const char* kCsvFormat = "csv";

// The objectives the JSON echoes, in percent, as the user typed them rather than through the
// fractions the searches work with (0.9, not 0.9000000000000001). A groups/pools search echoes
// the group-level levels it computed, with its risks as typed.
struct ObjectivesEcho {
    double Aql = 0.0;
    double Lql = 0.0;
    double Alpha = 0.0;
    double Beta = 0.0;
    double OptQl = 0.0;  // the double search's quality of the mean numbers inspected
    engine::CountKind Count = engine::CountKind::Items;  // per 100 units for nonconformities
    search::SearchLot Lot;  // the lot the search designs for (JSON "lot")
};

// A groups/pools search: its group-level levels, which the plans' risks are measured at.
struct GroupLevels {
    bool Groups = false;
    double Nqa = 0.0;
    double Nql = 0.0;
    int GroupSize = 0;
};

// Whether each proposal can be installed, by its plan dialog's checks: the exact optimum's and
// the method's (one per plan, in order). A plan that cannot is shown as no plan, with the reason
// (JSON: "installable" false and "no_plan"). A missing entry counts as installable.
struct ProposalChecks {
    doc::FieldCheckResult Exact;
    std::vector<doc::FieldCheckResult> Method;
};

std::string SingleSearchOutput(const search::SingleProposals& proposals,
                               double normalApproxSampleSize, const std::string& format,
                               const ObjectivesEcho& echo, const ProposalChecks& checks,
                               const GroupLevels& group = {});
std::string DoubleSearchOutput(const search::DoubleProposals& proposals, const std::string& format,
                               const ObjectivesEcho& echo, const ProposalChecks& checks,
                               const GroupLevels& group = {});
std::string MultipleSearchOutput(const search::MultipleProposals& proposals,
                                 const std::string& format, const ObjectivesEcho& echo,
                                 const ProposalChecks& checks, const GroupLevels& group = {});

// The progressive search: the lines of the sequential test (and their texts as a plan dialog
// shows them, the lines the truncations are assessed with), the method's optimal truncation,
// the normalised truncation (or why there is none) and the exact optimal truncation.
using search::kItemTruncationMessage;

struct ProgressiveProposals {
    search::RiskObjectives Objectives;
    ObjectivesEcho Echo;
    search::ProgressiveTruncation Optimal;
    std::string LineTexts[3];  // acceptance origin, rejection origin, slope
    engine::ProgressiveLines Lines;
    search::PlanRisks OptimalRisks;
    doc::FieldCheckResult OptimalCheck;  // a truncation found that the dialog would refuse
    bool NormalisedComputed = false;     // and installable
    search::NormalisedTruncation Normalised;
    std::string NormalisedMessage;  // when not computed
    search::PlanRisks NormalisedRisks;
    search::ExactTruncation Exact;
    doc::FieldCheckResult ExactCheck;
};
std::string ProgressiveSearchOutput(const ProgressiveProposals& proposals,
                                    const std::string& format);

}  // namespace cli
