// The "search" commands: objectives checked as the quality criteria and group search dialogs
// check them, the feasibility test of the normal approximation, then the searches; results in
// a table or in JSON, risks in percent.
#include "cli/search_commands.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "cli/cli_support.h"
#include "cli/search_proposals.h"
#include "document/field_checks_objectives.h"
#include "document/field_checks_plans.h"
#include "document/proposed_plan_check.h"
#include "document/step_count_range.h"
#include "engine/group_testing.h"
#include "engine/number_text.h"
#include "resources/search_dialog_ids.h"
#include "search/double_plan_search.h"
#include "search/group_plan_search.h"
#include "search/multiple_plan_search.h"
#include "search/normalised_truncation.h"
#include "search/progressive_truncation.h"
#include "search/search_feasibility.h"
#include "search/single_plan_search.h"

namespace cli {

namespace {

using json = nlohmann::ordered_json;

std::string G(double v) {
    return engine::FormatGeneral(v);
}

std::string Cell(const std::string& text, std::size_t width = 12) {
    return text.size() >= width ? " " + text : std::string(width - text.size(), ' ') + text;
}

void Print(const std::string& text) {
    WriteOutput("", text);
}

// The quality criteria, in percent, as the classical objectives dialog reads and checks them.
doc::QualityCriteria ClassicalCriteria(const SearchOptions& o, bool askOptQl) {
    RequireNumberStartText("--aql", o.Aql);
    RequireNumberStartText("--lql", o.Lql);
    RequireNumberStartText("--alpha", o.Alpha);
    RequireNumberStartText("--beta", o.Beta);
    doc::QualityCriteriaFields fields{o.Aql, o.Lql, o.Alpha, o.Beta,
                                      o.OptQl.empty() ? o.Aql : o.OptQl};
    if (askOptQl) {
        RequireNumberStartText("--optql", fields.OptQl);
    }
    doc::QualityCriteria criteria;
    const doc::FieldCheckResult result =
        doc::CheckQualityCriteriaFields(fields, askOptQl, criteria);
    if (!result.Ok) {
        static const std::map<int, std::string> kOptions = {{res::kIdcCriteriaAql, "--aql"},
                                                            {res::kIdcCriteriaLql, "--lql"},
                                                            {res::kIdcCriteriaAlpha, "--alpha"},
                                                            {res::kIdcCriteriaBeta, "--beta"},
                                                            {res::kIdcCriteriaOptQl, "--optql"}};
        RefuseOption(kOptions.at(result.Control), result.Message);
    }
    return criteria;
}

std::string GroupOption(int control) {
    switch (control) {
        case res::kIdcGroupAql:
            return "--aql";
        case res::kIdcGroupLql:
            return "--lql";
        case res::kIdcGroupAlpha:
            return "--alpha";
        case res::kIdcGroupBeta:
            return "--beta";
        case res::kIdcGroupStepCount:
            return "--steps";
        case res::kIdcGroupFalsePositive:
            return "--fp";
        case res::kIdcGroupFalseNegative:
            return "--fn";
        default:
            return "--group-size";
    }
}

// The groups/pools objectives as the group search dialog reads and checks them, and, unless
// only the group size is sought, its group-size test; the risks are held to the classical
// dialog's limits, which the group dialog does not check.
engine::GroupSearchCriteria GroupCriteria(const SearchOptions& o, int planType,
                                          const std::string& groupSize, bool sizeTest) {
    for (const auto& [option, text] : {std::pair{"--aql", o.Aql},
                                       {"--lql", o.Lql},
                                       {"--alpha", o.Alpha},
                                       {"--beta", o.Beta},
                                       {"--fp", o.Fp},
                                       {"--fn", o.Fn}}) {
        RequireRealText(option, text);
    }
    RequireWholeNumberText(planType == 4 ? "--groups" : "--group-size", groupSize);
    RequireWholeNumberText("--steps", o.Steps);
    doc::GroupSearchFields fields{o.Aql, o.Lql, o.Alpha, o.Beta, o.Fp, o.Fn, groupSize, o.Steps};
    engine::GroupSearchCriteria criteria;
    criteria.PlanType = static_cast<std::uint8_t>(planType);
    doc::FieldCheckResult result = doc::CheckGroupSearchFields(fields, criteria);
    if (result.Ok) {
        result = doc::CheckGroupSearchRisks(criteria);
    }
    if (result.Ok && sizeTest) {
        result = doc::CheckGroupSizeForObjectives(criteria);
    }
    if (!result.Ok) {
        std::string option = GroupOption(result.Control);
        if (planType == 4 && option == "--group-size") {
            option = "--groups";
        }
        RefuseOption(option, result.Message);
    }
    return criteria;
}

// The normal-approximation sample size of objectives that pass the search's feasibility gate;
// refuses the others with the gate's message.
double RequireFeasible(search::GatedSearch kind, double p1Fraction, double p2Fraction,
                       double alphaFraction, double betaFraction) {
    const search::FeasibilityGate gate =
        search::CheckFeasibility(kind, p1Fraction, p2Fraction, alphaFraction, betaFraction);
    if (!gate.Passed) {
        throw CommandFailure(kExitNoResult, gate.Message);
    }
    return gate.SampleSize;
}

// A candidate's JSON object, with whether it can be installed and, when not, why.
json WithCheck(json candidate, const doc::FieldCheckResult& check) {
    candidate["installable"] = check.Ok;
    if (!check.Ok) {
        candidate["no_plan"] = doc::NoPlanMessage(check);
    }
    return candidate;
}

// The table line of a candidate that cannot be installed.
std::string NoPlanLine(const doc::FieldCheckResult& check) {
    return "  " + doc::NoPlanMessage(check) + "\n";
}

json SingleJson(const search::SinglePlanSearchResult& r, double n,
                const std::vector<doc::FieldCheckResult>& checks) {
    json candidates = json::array();
    for (std::size_t i = 0; i < r.Candidates.size(); ++i) {
        const search::SinglePlanCandidate& c = r.Candidates[i];
        candidates.push_back(WithCheck({{"sample_size", c.SampleSize},
                                        {"acceptance_number", c.RejectionNumber - 1},
                                        {"rejection_number", c.RejectionNumber},
                                        {"alpha", c.Alpha},
                                        {"beta", c.Beta}},
                                       checks[i]));
    }
    return {{"feasible", true}, {"normal_approx_sample_size", n}, {"candidates", candidates}};
}

std::string SingleTable(const search::SinglePlanSearchResult& r,
                        const std::vector<doc::FieldCheckResult>& checks) {
    std::string text = "Optimal single plans (risks in percent)\n";
    text += Cell("sample size") + Cell("acceptance") + Cell("rejection") + Cell("alpha") +
            Cell("beta") + "\n";
    for (std::size_t i = 0; i < r.Candidates.size(); ++i) {
        const search::SinglePlanCandidate& c = r.Candidates[i];
        if (!checks[i].Ok) {
            text += NoPlanLine(checks[i]);
            continue;
        }
        text += Cell(std::to_string(c.SampleSize)) + Cell(std::to_string(c.RejectionNumber - 1)) +
                Cell(std::to_string(c.RejectionNumber)) + Cell(G(c.Alpha)) + Cell(G(c.Beta)) + "\n";
    }
    return text;
}

json DoubleJson(const search::DoubleSearchResult& r,
                const std::vector<doc::FieldCheckResult>& checks) {
    json candidates = json::array();
    for (std::size_t i = 0; i < r.Plans.size(); ++i) {
        const search::DoublePlanCandidate& c = r.Plans[i];
        candidates.push_back(WithCheck({{"sample_size_1", c.SampleSize1},
                                        {"sample_size_2", c.SampleSize2},
                                        {"acceptance_number_1", c.AcceptanceNumber1},
                                        {"rejection_number_1", c.RejectionNumber1},
                                        {"rejection_number_2", c.RejectionNumber2},
                                        {"asn", c.Asn}},
                                       checks[i]));
    }
    return {{"status", r.Status}, {"candidates", candidates}};
}

std::string DoubleTable(const search::DoubleSearchResult& r,
                        const std::vector<doc::FieldCheckResult>& checks) {
    std::string text = "Optimal double plans\n";
    text += Cell("n1") + Cell("n2") + Cell("Ac1") + Cell("Re1") + Cell("Re2") + Cell("ASN") + "\n";
    for (std::size_t i = 0; i < r.Plans.size(); ++i) {
        const search::DoublePlanCandidate& c = r.Plans[i];
        if (!checks[i].Ok) {
            text += NoPlanLine(checks[i]);
            continue;
        }
        text += Cell(std::to_string(c.SampleSize1)) + Cell(std::to_string(c.SampleSize2)) +
                Cell(std::to_string(c.AcceptanceNumber1)) +
                Cell(std::to_string(c.RejectionNumber1)) +
                Cell(std::to_string(c.RejectionNumber2)) + Cell(G(c.Asn)) + "\n";
    }
    return text;
}

json MultipleJson(const search::MultipleSearchResult& r) {
    json steps = json::array();
    for (const engine::PlanStep& s : r.Steps) {
        steps.push_back({{"sample_size", s.SampleSize},
                         {"acceptance_number", s.AcceptanceNumber},
                         {"rejection_number", s.RejectionNumber}});
    }
    return {{"found", r.Found},
            {"steps", steps},
            {"alpha", 100.0 * r.ProducerRisk},
            {"beta", 100.0 * r.ConsumerRisk}};
}

std::string MultipleTable(const search::MultipleSearchResult& r) {
    std::string text = "Optimal multiple plan: alpha " + G(100.0 * r.ProducerRisk) + " %, beta " +
                       G(100.0 * r.ConsumerRisk) + " %\n";
    text += Cell("step") + Cell("sample size") + Cell("acceptance") + Cell("rejection") + "\n";
    for (std::size_t k = 0; k < r.Steps.size(); ++k) {
        const engine::PlanStep& s = r.Steps[k];
        text += Cell(std::to_string(k + 1)) + Cell(std::to_string(s.SampleSize)) +
                Cell(std::to_string(s.AcceptanceNumber)) + Cell(std::to_string(s.RejectionNumber)) +
                "\n";
    }
    return text;
}

int StepCountOf(const SearchOptions& o) {
    RequireWholeNumberText("--steps", o.Steps);
    const int k = engine::ParseIntPrefix(o.Steps);
    if (!doc::StepCountInRange(k)) {
        RefuseOption("--steps", doc::kStepCountRangeMessage);
    }
    return k;
}

void RunSingle(const SearchOptions& o) {
    const doc::QualityCriteria c = ClassicalCriteria(o, false);
    const double n = RequireFeasible(search::GatedSearch::Single, c.Aql / 100.0, c.Lql / 100.0,
                                     c.Alpha / 100.0, c.Beta / 100.0);
    const search::SinglePlanSearchResult r =
        search::FindOptimalSinglePlans(c.Aql, c.Lql, c.Alpha, c.Beta);
    if (!r.Found) {
        throw CommandFailure(kExitNoResult, r.Message);
    }
    const auto checks = CheckCandidates(
        std::vector<search::SinglePlanCandidate>(r.Candidates.begin(), r.Candidates.end()), {});
    Print(o.Format == "json" ? SingleJson(r, n, checks).dump(2) + "\n" : SingleTable(r, checks));
}

void RunDouble(const SearchOptions& o) {
    const doc::QualityCriteria c = ClassicalCriteria(o, true);
    RequireFeasible(search::GatedSearch::Double, c.Aql / 100.0, c.Lql / 100.0, c.Alpha / 100.0,
                    c.Beta / 100.0);
    const search::DoubleSearchResult r = search::FindOptimalDoublePlans(
        c.Aql * 0.01, c.Lql * 0.01, c.Alpha * 0.01, c.Beta * 0.01, c.OptQl * 0.01);
    if (!r.Found || r.Plans.empty() || r.Status != 0) {
        throw CommandFailure(kExitNoResult,
                             r.Message.empty() ? search::kNoOptimalPlansMessage : r.Message);
    }
    const auto checks = CheckCandidates(r.Plans, {});
    Print(o.Format == "json" ? DoubleJson(r, checks).dump(2) + "\n" : DoubleTable(r, checks));
}

void RunMultiple(const SearchOptions& o) {
    const doc::QualityCriteria c = ClassicalCriteria(o, false);
    const int k = StepCountOf(o);
    RequireFeasible(search::GatedSearch::Multiple, c.Aql / 100.0, c.Lql / 100.0, c.Alpha / 100.0,
                    c.Beta / 100.0);
    const search::MultipleSearchResult r = search::FindOptimalMultiplePlan(
        k, c.Aql / 100.0, c.Lql / 100.0, c.Alpha / 100.0, c.Beta / 100.0);
    if (!r.Found) {
        throw CommandFailure(kExitNoResult, search::kNoOptimalPlansMessage);
    }
    if (const doc::FieldCheckResult check = CheckMultiplePlanFound(r, {}); !check.Ok) {
        throw CommandFailure(kExitNoResult, doc::NoPlanMessage(check));
    }
    Print(o.Format == "json" ? MultipleJson(r).dump(2) + "\n" : MultipleTable(r));
}

void RunGroups(const SearchOptions& o, int planType) {
    const engine::GroupSearchCriteria criteria = GroupCriteria(o, planType, o.GroupSize, true);
    const search::GroupSearchResult r = search::FindOptimalGroupPlans(criteria);
    if (r.Code == -1) {
        throw CommandFailure(kExitNoResult, r.Message);
    }
    json j;
    std::string text = "Group-level quality levels: nqa " + G(r.Nqa) + ", nql " + G(r.Nql) +
                       " (samples count groups of " + std::to_string(criteria.GroupSize) + ")\n";
    const GroupTest group = GroupTestOf(criteria);
    if (planType == 1) {
        if (!r.Single.Found) {
            throw CommandFailure(kExitNoResult, r.Single.Message);
        }
        const double n =
            search::NormalApproxSampleSize(r.Nqa, r.Nql, criteria.Alpha, criteria.Beta);
        const auto checks =
            CheckCandidates(std::vector<search::SinglePlanCandidate>(r.Single.Candidates.begin(),
                                                                     r.Single.Candidates.end()),
                            group);
        j = SingleJson(r.Single, n, checks);
        text += SingleTable(r.Single, checks);
    } else if (planType == 2) {
        if (!r.Double.Found || r.Double.Plans.empty() || r.Double.Status != 0) {
            throw CommandFailure(kExitNoResult, r.Double.Message.empty()
                                                    ? search::kNoOptimalPlansMessage
                                                    : r.Double.Message);
        }
        const auto checks = CheckCandidates(r.Double.Plans, group);
        j = DoubleJson(r.Double, checks);
        text += DoubleTable(r.Double, checks);
    } else {
        if (!r.Multiple.Found) {
            throw CommandFailure(kExitNoResult, search::kNoOptimalPlansMessage);
        }
        if (const doc::FieldCheckResult check = CheckMultiplePlanFound(r.Multiple, group);
            !check.Ok) {
            throw CommandFailure(kExitNoResult, doc::NoPlanMessage(check));
        }
        j = MultipleJson(r.Multiple);
        text += MultipleTable(r.Multiple);
    }
    j["nqa"] = r.Nqa;
    j["nql"] = r.Nql;
    Print(o.Format == "json" ? j.dump(2) + "\n" : text);
}

void RunGroupSize(const SearchOptions& o) {
    SearchOptions withRisks = o;
    withRisks.Alpha = "5";  // the dialog's fields as it opens; the size finder uses no risk
    withRisks.Beta = "5";
    const engine::GroupSearchCriteria c = GroupCriteria(withRisks, 1, "13", false);
    const int g = search::FindGroupSize(c.Aql, c.Lql, c.FalsePositive, c.FalseNegative);
    const double gap =
        g > 0 ? engine::GroupPositiveProbability(c.Lql, g, c.FalseNegative, c.FalsePositive) -
                    engine::GroupPositiveProbability(c.Aql, g, c.FalseNegative, c.FalsePositive)
              : 0.0;
    if (o.Format == "json") {
        Print(json{{"group_size", g}, {"gap", gap}}.dump(2) + "\n");
    } else {
        Print("Best group size: " + std::to_string(g) + " (nql - nqa = " + G(gap) + ")\n");
    }
}

void RunProgressive(const SearchOptions& o) {
    double p1 = 0.0;
    double p2 = 0.0;
    double alpha = 0.0;
    double beta = 0.0;
    GroupTest group;
    if (o.Groups.empty()) {
        const doc::QualityCriteria c = ClassicalCriteria(o, false);
        p1 = c.Aql / 100.0;
        p2 = c.Lql / 100.0;
        alpha = c.Alpha / 100.0;
        beta = c.Beta / 100.0;
    } else {
        const engine::GroupSearchCriteria c = GroupCriteria(o, 4, o.Groups, true);
        p1 = engine::GroupPositiveProbability(c.Aql, c.GroupSize, c.FalseNegative, c.FalsePositive);
        p2 = engine::GroupPositiveProbability(c.Lql, c.GroupSize, c.FalseNegative, c.FalsePositive);
        alpha = c.Alpha;
        beta = c.Beta;
        group = GroupTestOf(c);
    }
    const search::ProgressiveTruncation t =
        search::OptimalProgressiveTruncation(p1, p2, alpha, beta);
    // A truncation found that the progressive plan dialog would refuse is no plan.
    std::string optimalNoPlan;
    if (t.Found) {
        const doc::FieldCheckResult check = CheckTruncation(t.hA, t.hR, t.s, t.NMAX, t.RMAX, group);
        if (!check.Ok) {
            optimalNoPlan = doc::NoPlanMessage(check);
        }
    }
    const bool optimalOk = t.Found && optimalNoPlan.empty();

    // The normalised truncation reads the lines as the progressive plan dialog shows them.
    const std::string ha = engine::FormatFixed(t.hA);
    const std::string hr = engine::FormatFixed(t.hR);
    const std::string s = engine::FormatFixed(t.s);
    double a = 0.0;
    double r = 0.0;
    double slope = 0.0;
    const doc::FieldCheckResult lines = doc::ReadProgressiveLines(ha, hr, s, a, r, slope);
    search::NormalisedTruncation normalised;
    std::string normalisedMessage = lines.Message;
    bool normalisedOk = false;
    if (lines.Ok) {
        normalised = search::ComputeNormalisedTruncation(a, r, slope);
        normalisedMessage = normalised.Message;
        normalisedOk = normalised.Status == search::NormalisedTruncationStatus::Computed;
        if (normalisedOk) {
            const doc::FieldCheckResult check =
                CheckTruncation(a, r, slope, normalised.NMAX, normalised.RMAX, {});
            normalisedOk = check.Ok;
            normalisedMessage = check.Ok ? std::string() : doc::NoPlanMessage(check);
        }
    }
    if (o.Format == "json") {
        json j;
        j["lines"] = {{"ha", t.hA}, {"hr", t.hR}, {"slope", t.s}};
        j["optimal_truncation"] = {{"found", optimalOk},
                                   {"limit_reached", t.ReachedLimit},
                                   {"nmax", t.NMAX},
                                   {"rmax", t.RMAX},
                                   {"alpha", 100.0 * t.AlphaAchieved},
                                   {"beta", 100.0 * t.BetaAchieved}};
        if (!optimalNoPlan.empty()) {
            j["optimal_truncation"]["nmax"] = nullptr;
            j["optimal_truncation"]["rmax"] = nullptr;
            j["optimal_truncation"]["no_plan"] = optimalNoPlan;
        }
        if (normalisedOk) {
            j["normalised_truncation"] = {{"nmax", normalised.NMAX}, {"rmax", normalised.RMAX}};
        } else {
            j["normalised_truncation"] = {
                {"nmax", nullptr}, {"rmax", nullptr}, {"message", normalisedMessage}};
        }
        Print(j.dump(2) + "\n");
        return;
    }
    std::string text = "Sequential test lines: acceptance origin " + ha + ", rejection origin " +
                       hr + ", slope " + s + "\n";
    if (optimalOk) {
        text += "Optimal truncation: NMAX " + std::to_string(t.NMAX) + ", RMAX " +
                std::to_string(t.RMAX) + " (alpha " + G(100.0 * t.AlphaAchieved) + " %, beta " +
                G(100.0 * t.BetaAchieved) + " %)" +
                (t.ReachedLimit ? ", the item limit of 5000 reached" : "") + "\n";
    } else if (!optimalNoPlan.empty()) {
        text += "Optimal truncation: " + optimalNoPlan + "\n";
    } else {
        text += "Optimal truncation: none found\n";
    }
    if (normalisedOk) {
        text += "Normalised truncation: NMAX " + std::to_string(normalised.NMAX) + ", RMAX " +
                std::to_string(normalised.RMAX) + "\n";
    } else {
        text += "Normalised truncation: " + normalisedMessage + "\n";
    }
    Print(text);
}

void AddObjectives(CLI::App& command, SearchOptions& o) {
    command.add_option("--aql", o.Aql, "acceptable quality level, percent")->required();
    command.add_option("--lql", o.Lql, "limiting quality level, percent")->required();
}

void AddRisks(CLI::App& command, SearchOptions& o) {
    command.add_option("--alpha", o.Alpha, "producer's risk at the AQL, percent")->required();
    command.add_option("--beta", o.Beta, "consumer's risk at the LQL, percent")->required();
}

void AddFormat(CLI::App& command, SearchOptions& o) {
    command.add_option("--format", o.Format, "table or json")
        ->check(CLI::IsMember({"table", "json"}))
        ->capture_default_str();
}

void AddRates(CLI::App& command, SearchOptions& o) {
    command.add_option("--fp", o.Fp, "false positive rate of the group test, percent")
        ->capture_default_str();
    command.add_option("--fn", o.Fn, "false negative rate of the group test, percent")
        ->capture_default_str();
}

}  // namespace

void AddSearchCommands(CLI::App& app, SearchOptions& o, CommandList& commands) {
    CLI::App* searchCommand =
        app.add_subcommand("search", "find plans that meet quality objectives");
    searchCommand->require_subcommand(1);

    CLI::App* single = searchCommand->add_subcommand(
        "single",
        "optimal single plans: the four plans around the smallest sample meeting both risks");
    AddObjectives(*single, o);
    AddRisks(*single, o);
    AddFormat(*single, o);
    commands.emplace_back(single, [&o] { RunSingle(o); });

    CLI::App* twoStage = searchCommand->add_subcommand(
        "double", "optimal double plans: the least mean number inspected at the optQL level");
    AddObjectives(*twoStage, o);
    AddRisks(*twoStage, o);
    twoStage->add_option("--optql", o.OptQl,
                         "quality level at which the mean number inspected is least, percent "
                         "(default: the AQL)");
    AddFormat(*twoStage, o);
    commands.emplace_back(twoStage, [&o] { RunDouble(o); });

    CLI::App* multiple = searchCommand->add_subcommand(
        "multiple", "optimal multiple plan of equal samples from the sequential test lines");
    AddObjectives(*multiple, o);
    AddRisks(*multiple, o);
    multiple->add_option("--steps", o.Steps, "number of steps, 2 to 9")->capture_default_str();
    AddFormat(*multiple, o);
    commands.emplace_back(multiple, [&o] { RunMultiple(o); });

    CLI::App* groups = searchCommand->add_subcommand(
        "groups", "optimal plans inspected by groups (pools) of items tested together");
    groups->require_subcommand(1);
    const char* kinds[] = {"single", "double", "multiple"};
    for (int type = 1; type <= 3; ++type) {
        CLI::App* kind = groups->add_subcommand(
            kinds[type - 1], std::string("optimal groups/pools ") + kinds[type - 1] + " plans");
        AddObjectives(*kind, o);
        AddRisks(*kind, o);
        kind->add_option("--group-size", o.GroupSize, "items per group")->required();
        AddRates(*kind, o);
        if (type == 3) {
            kind->add_option("--steps", o.Steps, "number of steps, 2 to 9")->capture_default_str();
        }
        AddFormat(*kind, o);
        commands.emplace_back(kind, [&o, type] { RunGroups(o, type); });
    }

    CLI::App* groupSize = searchCommand->add_subcommand(
        "group-size", "the group size, 1 to 100, that best separates the AQL from the LQL");
    AddObjectives(*groupSize, o);
    AddRates(*groupSize, o);
    AddFormat(*groupSize, o);
    commands.emplace_back(groupSize, [&o] { RunGroupSize(o); });

    CLI::App* progressive = searchCommand->add_subcommand(
        "progressive",
        "lines of the sequential test, their optimal truncation and their normalised truncation");
    AddObjectives(*progressive, o);
    AddRisks(*progressive, o);
    CLI::Option* groupsOption =
        progressive->add_option("--groups", o.Groups, "a groups/pools plan of this group size");
    progressive->add_option("--fp", o.Fp, "false positive rate of the group test, percent")
        ->needs(groupsOption);
    progressive->add_option("--fn", o.Fn, "false negative rate of the group test, percent")
        ->needs(groupsOption);
    AddFormat(*progressive, o);
    commands.emplace_back(progressive, [&o] { RunProgressive(o); });
}

}  // namespace cli
