// The "search" commands: objectives checked as the quality criteria and group search dialogs
// check them, the feasibility test of the normal approximation, then the searches; results in
// a table or in JSON, risks in percent.
#include "cli/search_commands.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "cli/cli_support.h"
#include "cli/plan_options.h"
#include "cli/search_output.h"
#include "cli/search_proposals.h"
#include "document/field_checks.h"
#include "document/field_checks_objectives.h"
#include "document/field_checks_plans.h"
#include "document/proposed_plan_check.h"
#include "document/step_count_range.h"
#include "engine/count_law.h"
#include "engine/group_testing.h"
#include "engine/number_text.h"
#include "resources/search_dialog_ids.h"
#include "search/double_plan_search.h"
#include "search/exact_truncation.h"
#include "search/group_plan_search.h"
#include "search/multiple_plan_search.h"
#include "search/normalised_truncation.h"
#include "search/plan_proposals.h"
#include "search/plan_risks.h"
#include "search/progressive_truncation.h"
#include "search/proposed_plan_risks.h"
#include "search/search_feasibility.h"
#include "search/single_plan_search.h"

namespace cli {

namespace {

using json = nlohmann::ordered_json;

std::string G(double v) {
    return engine::FormatGeneral(v);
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
    // An empty optQL takes the AQL's text, so the field is filled even for searches that do not
    // ask for it; askOptQl decides whether it is checked.
    doc::QualityCriteriaFields fields{
        o.Aql, o.Lql, o.Alpha, o.Beta, o.OptQl.empty() ? o.Aql : o.OptQl, CountKindOf(o.Count)};
    if (askOptQl) {
        RequireNumberStartText("--optql", fields.OptQl);
    }
    doc::QualityCriteria criteria;
    const doc::FieldCheckResult result =
        doc::CheckQualityCriteriaFields(fields, askOptQl, criteria);
    if (!result.Ok) {
        // The check reports the dialog control at fault, and this table gives the option to name
        // instead. The look-up uses at(), which throws on a control missing here, so a control
        // newly reported by the check needs its entry.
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
    // The group size has no case of its own and falls to the default, as does a control not
    // listed. For the progressive search GroupCriteria afterwards changes that answer to
    // "--groups".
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

// The objectives as typed: the criteria the dialog read hold the percentages of the fields.
ObjectivesEcho TypedEcho(const doc::QualityCriteria& c, const SearchOptions& o) {
    return {c.Aql, c.Lql, c.Alpha, c.Beta, c.OptQl, CountKindOf(o.Count)};
}

// A groups/pools search's group-level levels (fractions), in percent, with the risks as typed.
ObjectivesEcho GroupEcho(const SearchOptions& o, double nqa, double nql) {
    // The levels come in as fractions and leave as percentages, 0.05 as 5, while the risks are
    // read again from the typed text, which is in percent already. The optQL is left unset for the
    // caller.
    return {100.0 * nqa, 100.0 * nql, doc::ReadRealNumber(o.Alpha), doc::ReadRealNumber(o.Beta)};
}

// The groups/pools objectives as the group search dialog reads and checks them, and, unless
// only the group size is sought, its group-size test; the risks are held to the classical
// dialog's limits, which the group dialog does not check.
engine::GroupSearchCriteria GroupCriteria(const SearchOptions& o, int planType,
                                          const std::string& groupSize, bool sizeTest) {
    // Plan types 1 to 3 are the single, double and multiple searches and 4 is the progressive one.
    // The first pair is spelled out to give the list its element type; the others are converted to
    // it.
    for (const auto& [option, text] : {std::pair{"--aql", o.Aql},
                                       {"--lql", o.Lql},
                                       {"--alpha", o.Alpha},
                                       {"--beta", o.Beta},
                                       {"--fp", o.Fp},
                                       {"--fn", o.Fn}}) {
        RequireRealText(option, text);
    }
    RequireWholeNumberText(planType == 4 ? "--groups" : "--group-size", groupSize);
    // The steps are checked for each plan type, even those whose command has no --steps, so the
    // default text in SearchOptions must itself be a whole number.
    RequireWholeNumberText("--steps", o.Steps);
    doc::GroupSearchFields fields{o.Aql, o.Lql, o.Alpha, o.Beta, o.Fp, o.Fn, groupSize, o.Steps};
    engine::GroupSearchCriteria criteria;
    criteria.PlanType = static_cast<std::uint8_t>(planType);
    doc::FieldCheckResult result = doc::CheckGroupSearchFields(fields, criteria);
    // Each further check runs only if the one before passed, because it reads the criteria that
    // the field check filled in. The first failure is therefore the one reported.
    if (result.Ok) {
        result = doc::CheckGroupSearchRisks(criteria);
    }
    // The single, double and multiple searches take any levels a plan can tell apart, as the
    // group search dialog does; the progressive search keeps the full test.
    if (result.Ok && sizeTest) {
        result = planType == 4 ? doc::CheckGroupSizeForObjectives(criteria)
                               : doc::CheckGroupSizeLeavesAPlan(criteria);
    }
    if (!result.Ok) {
        std::string option = GroupOption(result.Control);
        // The progressive command takes its group size through --groups, so a refusal must name
        // that option and not one the user cannot find there.
        if (planType == 4 && option == "--group-size") {
            option = "--groups";
        }
        RefuseOption(option, result.Message);
    }
    return criteria;
}

int StepCountOf(const SearchOptions& o) {
    RequireWholeNumberText("--steps", o.Steps);
    // The text was checked just above, so the prefix read here is the whole number. The range test
    // is the document's own, which keeps the command and the plan dialogs to the same limits.
    const int k = engine::ParseIntPrefix(o.Steps);
    if (!doc::StepCountInRange(k)) {
        RefuseOption("--steps", doc::kStepCountRangeMessage);
    }
    return k;
}

bool Found(search::ExactOutcome outcome) {
    return outcome == search::ExactOutcome::Found;
}

// Each proposal checked as its plan dialog would check it (in the largest lot, with the group
// test of a groups/pools search).
ProposalChecks SingleChecks(const search::SingleProposals& p, const GroupTest& g) {
    ProposalChecks checks;
    // When no exact plan was found, checks.Exact stays as constructed and says nothing about a
    // plan. RequireInstallable is told separately whether to look at it.
    if (Found(p.Exact.Outcome)) {
        // The candidate's second number is one more than the acceptance number: an exact plan
        // accepting on 2 is passed as 3. Leaving out the + 1 would check a stricter plan than the
        // one proposed.
        checks.Exact = CheckCandidate(
            search::SinglePlanCandidate{p.Exact.SampleSize, p.Exact.AcceptanceNumber + 1, 0, 0}, g);
    }
    if (p.Method.Found) {
        for (const search::SinglePlanCandidate& c : p.Method.Candidates) {
            checks.Method.push_back(CheckCandidate(c, g));
        }
    }
    return checks;
}

ProposalChecks DoubleChecks(const search::DoubleProposals& p, const GroupTest& g) {
    ProposalChecks checks;
    if (Found(p.Exact.Outcome)) {
        checks.Exact = CheckCandidate(p.Exact.Plan, g);
    }
    // The checks are pushed in the order of the plans, one for each, so a check and its plan share
    // an index. No plans simply gives no checks.
    for (const search::DoublePlanCandidate& c : p.Method.Plans) {
        checks.Method.push_back(CheckCandidate(c, g));
    }
    return checks;
}

ProposalChecks MultipleChecks(const search::MultipleProposals& p, const GroupTest& g) {
    ProposalChecks checks;
    if (Found(p.Exact.Outcome)) {
        // The exact steps are wrapped in the method's result type so that both proposals go
        // through the same check. Found is set by hand, as this result did not come out of a
        // search.
        search::MultipleSearchResult exact;
        exact.Found = true;
        exact.Steps = p.Exact.Steps;
        checks.Exact = CheckMultiplePlanFound(exact, g);
    }
    if (p.Method.Found) {
        checks.Method.push_back(CheckMultiplePlanFound(p.Method, g));
    }
    return checks;
}

// A search whose proposals (the exact optimum, when found, and the method's plans) include none
// that can be installed ends with status 1: the first one's no-plan message, or `none` when it
// proposed nothing.
void RequireInstallable(const ProposalChecks& checks, bool exactFound, const std::string& none) {
    std::vector<doc::FieldCheckResult> listed;
    // The exact optimum goes first, so when nothing can be installed its refusal is the one shown,
    // ahead of those of the method's plans.
    if (exactFound) {
        listed.push_back(checks.Exact);
    }
    listed.insert(listed.end(), checks.Method.begin(), checks.Method.end());
    for (const doc::FieldCheckResult& check : listed) {
        // One installable plan is enough, be it the exact optimum or a plan of the method. The
        // refused ones stay in checks, which the caller hands to the output along with the
        // proposals.
        if (check.Ok) {
            return;
        }
    }
    // The empty list is tested first because front() needs an element. "None" is the message for a
    // search that proposed nothing; a search with proposals that all fail explains the first
    // failure instead.
    throw CommandFailure(kExitNoResult, listed.empty() ? none : doc::NoPlanMessage(listed.front()));
}

// The no-plan messages of searches that proposed nothing: the method's refusal (its gate's, or
// its own), then why the exact search found none.
std::string NoSinglePlanMessage(const search::SingleProposals& p) {
    return search::NoProposalMessage(p.Method.Message, p.Exact.Outcome);
}

bool Nonconformities(const SearchOptions& o) {
    return CountKindOf(o.Count) == engine::CountKind::Nonconformities;
}

// The plans of a classical search are checked as plans of its count kind.
GroupTest ClassicalTest(const SearchOptions& o) {
    GroupTest test;
    test.Count = CountKindOf(o.Count);
    return test;
}

// The normal-approximation sample size of the Poisson test of nonconformities, the feasibility
// gate's size for items: ((sqrt(L1) z_alpha + sqrt(L2) z_beta) / (L2 - L1))^2.
double PoissonNormalApproxSampleSize(const doc::QualityCriteria& c) {
    // For AQL 1, LQL 5, alpha 5 and beta 10, the levels are 0.01 and 0.05 and the quantiles about
    // 1.645 and 1.282. The root is (0.1 * 1.645 + 0.2236 * 1.282) / 0.04, about 11.28, and the
    // size about 127. The difference of the levels is the divisor, so they must not be equal.
    double za = 0.0;
    double zb = 0.0;
    engine::UpperNormalQuantile(c.Alpha / 100.0, za);
    engine::UpperNormalQuantile(c.Beta / 100.0, zb);
    const engine::SampleCountLaw law(engine::CountKind::Nonconformities);
    const double l1 = c.Aql / 100.0;
    const double l2 = c.Lql / 100.0;
    const double root =
        (std::sqrt(law.Variance(1, l1)) * za + std::sqrt(law.Variance(1, l2)) * zb) / (l2 - l1);
    return root * root;
}

std::string NoDoublePlanMessage(const search::DoubleProposals& p) {
    return search::NoProposalMessage(p.Method.Message, p.Exact.Outcome);
}

std::string NoMultiplePlanMessage(const search::MultipleProposals& p) {
    // The multiple search has its refusal in the gate, not in the method's result as the other two
    // do. When the gate passed, the first part is empty and the exact search's outcome gives the
    // explanation.
    return search::NoProposalMessage(p.Gate.Passed ? "" : p.Gate.Message, p.Exact.Outcome);
}

void RunSingle(const SearchOptions& o) {
    const doc::QualityCriteria c = ClassicalCriteria(o, false);
    // This search is handed the percentages as they are, 1 for 1 %, whereas the double and
    // multiple searches below are handed fractions, 0.01. Copying a call from one to another
    // without its scaling would be wrong by a factor of 100.
    const search::SingleProposals p =
        search::ProposeSinglePlans(c.Aql, c.Lql, c.Alpha, c.Beta, CountKindOf(o.Count));
    const ProposalChecks checks = SingleChecks(p, ClassicalTest(o));
    // Throws before the output is made, so a search without a usable plan prints no table. The
    // same order is kept in RunDouble, RunMultiple and RunGroups.
    RequireInstallable(checks, Found(p.Exact.Outcome), NoSinglePlanMessage(p));
    // The gate's size is the method's, for items; nonconformities show their Poisson test's.
    const double n = Nonconformities(o) ? PoissonNormalApproxSampleSize(c) : p.Gate.SampleSize;
    Print(SingleSearchOutput(p, n, o.Format, TypedEcho(c, o), checks));
}

void RunDouble(const SearchOptions& o) {
    // The optQL is asked for here and in no other classical search, since it is the level at which
    // the method makes the mean number inspected least.
    const doc::QualityCriteria c = ClassicalCriteria(o, true);
    const search::DoubleProposals p =
        search::ProposeDoublePlans(c.Aql * 0.01, c.Lql * 0.01, c.Alpha * 0.01, c.Beta * 0.01,
                                   c.OptQl * 0.01, {}, CountKindOf(o.Count));
    const ProposalChecks checks = DoubleChecks(p, ClassicalTest(o));
    RequireInstallable(checks, Found(p.Exact.Outcome), NoDoublePlanMessage(p));
    Print(DoubleSearchOutput(p, o.Format, TypedEcho(c, o), checks));
}

void RunMultiple(const SearchOptions& o) {
    const doc::QualityCriteria c = ClassicalCriteria(o, false);
    // The steps are checked after the criteria, so with both wrong the message is about the
    // criteria; either way nothing has been searched yet.
    const int k = StepCountOf(o);
    const search::MultipleProposals p = search::ProposeMultiplePlan(
        k, c.Aql / 100.0, c.Lql / 100.0, c.Alpha / 100.0, c.Beta / 100.0, {}, CountKindOf(o.Count));
    const ProposalChecks checks = MultipleChecks(p, ClassicalTest(o));
    RequireInstallable(checks, Found(p.Exact.Outcome), NoMultiplePlanMessage(p));
    Print(MultipleSearchOutput(p, o.Format, TypedEcho(c, o), checks));
}

void RunGroups(const SearchOptions& o, int planType) {
    const engine::GroupSearchCriteria criteria = GroupCriteria(o, planType, o.GroupSize, true);
    // The plan type inside the criteria selects the search. The result has a place for each kind
    // of proposal, and the branches below read the one that matches planType.
    const search::GroupProposals p = search::ProposeGroupPlans(criteria);
    const search::GroupSearchResult& r = p.Method;
    const GroupLevels levels{true, r.Nqa, r.Nql, criteria.GroupSize};
    // What is echoed are the group-level qualities from the search, not the item levels typed: the
    // plans' risks are met on groups, so only these levels belong beside them.
    ObjectivesEcho echo = GroupEcho(o, r.Nqa, r.Nql);
    echo.OptQl = 100.0 * p.Double.AsnQuality;  // a group-level quality, computed
    // The checks get the group test along with each plan, so a proposal is judged as a
    // groups/pools plan and not as one that inspects items singly.
    const GroupTest test = GroupTestOf(criteria);
    if (planType == 1) {
        const ProposalChecks checks = SingleChecks(p.Single, test);
        RequireInstallable(checks, Found(p.Single.Exact.Outcome), NoSinglePlanMessage(p.Single));
        Print(
            SingleSearchOutput(p.Single, p.Single.Gate.SampleSize, o.Format, echo, checks, levels));
    } else if (planType == 2) {
        const ProposalChecks checks = DoubleChecks(p.Double, test);
        RequireInstallable(checks, Found(p.Double.Exact.Outcome), NoDoublePlanMessage(p.Double));
        Print(DoubleSearchOutput(p.Double, o.Format, echo, checks, levels));
    } else {
        const ProposalChecks checks = MultipleChecks(p.Multiple, test);
        RequireInstallable(checks, Found(p.Multiple.Exact.Outcome),
                           NoMultiplePlanMessage(p.Multiple));
        Print(MultipleSearchOutput(p.Multiple, o.Format, echo, checks, levels));
    }
}

void RunGroupSize(const SearchOptions& o) {
    // A copy is altered because the options are const here. The group-size command offers no
    // --alpha or --beta, so without these texts the shared reading of the group fields would have
    // no risks to check.
    SearchOptions withRisks = o;
    withRisks.Alpha = "5";  // the dialog's fields as it opens; the size finder uses no risk
    withRisks.Beta = "5";
    // Type 1 and size "13" are there to get through the field checks. The size test is turned off,
    // as the size is what is being sought, and neither value is passed on to FindGroupSize.
    const engine::GroupSearchCriteria c = GroupCriteria(withRisks, 1, "13", false);
    const int g = search::FindGroupSize(c.Aql, c.Lql, c.FalsePositive, c.FalseNegative);
    // The gap is the difference between the chances that a group tests positive at the LQL and at
    // the AQL. It is left at 0 when no size was found. Note the argument order: the false negative
    // rate comes first here, but second in the call above.
    const double gap =
        g > 0 ? engine::GroupPositiveProbability(c.Lql, g, c.FalseNegative, c.FalsePositive) -
                    engine::GroupPositiveProbability(c.Aql, g, c.FalseNegative, c.FalsePositive)
              : 0.0;
    if (o.Format == kJsonFormat) {
        Print(json{{"group_size", g}, {"gap", gap}}.dump(2) + "\n");
    } else if (o.Format == kCsvFormat) {
        // Seventeen significant digits let a reader of the CSV recover the same double; the table
        // uses the shorter default form.
        Print("group_size,gap\n" + std::to_string(g) + "," + engine::FormatGeneral(gap, 17) + "\n");
    } else {
        Print("Best group size: " + std::to_string(g) + " (nql - nqa = " + G(gap) + ")\n");
    }
}

void RunProgressive(const SearchOptions& o) {
    ProgressiveProposals p;
    GroupTest group;
    // Refused before anything is computed. From here on nonconformities imply that there are no
    // groups, so the Poisson branches below need not consider them.
    if (Nonconformities(o) && !o.Groups.empty()) {
        RefuseOption("--count", "groups/pools count non-conforming items, not nonconformities");
    }
    if (o.Groups.empty()) {
        const doc::QualityCriteria c = ClassicalCriteria(o, false);
        p.Objectives = search::RiskObjectivesFromPercent(c.Aql, c.Lql, c.Alpha, c.Beta);
        p.Echo = TypedEcho(c, o);
        // The conversion from percent is not given the count kind, so it is set afterwards. It
        // must be in place before the lines are computed, as it decides which law and which
        // truncations are used.
        p.Objectives.Count = CountKindOf(o.Count);
        group = ClassicalTest(o);
    } else {
        const engine::GroupSearchCriteria c = GroupCriteria(o, 4, o.Groups, true);
        // The objectives are moved from items to groups here, so the lines, truncations and risks
        // below are all worked out in numbers of groups without further conversion.
        p.Objectives = search::GroupLevelObjectives(c);
        p.Echo = GroupEcho(o, p.Objectives.Aql, p.Objectives.Lql);
        group = GroupTestOf(c);
    }
    const search::RiskObjectives& objectives = p.Objectives;
    const bool poisson = objectives.Count == engine::CountKind::Nonconformities;
    if (poisson) {
        // The method's truncations are those of the lines of items: the lines of nonconformities
        // are the Poisson test's, truncated exactly alone.
        const engine::ProgressiveLines wald = search::SequentialTestLines(objectives);
        // Only the three line parameters are filled in. Found is left as constructed, since no
        // truncation by the method was sought for these lines.
        p.Optimal.hA = wald.AcceptanceOrigin;
        p.Optimal.hR = wald.RejectionOrigin;
        p.Optimal.s = wald.Slope;
    } else {
        p.Optimal = search::OptimalProgressiveTruncation(objectives.Aql, objectives.Lql,
                                                         objectives.Alpha, objectives.Beta);
    }
    const search::ProgressiveTruncation& t = p.Optimal;
    // A truncation found that the progressive plan dialog would refuse is no plan.
    if (t.Found) {
        p.OptimalCheck = CheckTruncation(t.hA, t.hR, t.s, t.NMAX, t.RMAX, group);
    }
    // The truncations are those of the lines as the progressive plan dialog shows them.
    p.LineTexts[0] = engine::FormatFixed(t.hA);
    p.LineTexts[1] = engine::FormatFixed(t.hR);
    p.LineTexts[2] = engine::FormatFixed(t.s);
    // The three start at 0 so that p.Lines holds defined numbers even if reading the texts stops
    // before setting them.
    double a = 0.0;
    double r = 0.0;
    double slope = 0.0;
    // The lines make a round trip through text on purpose: what follows uses the rounded numbers a
    // user would see and type, not the full-precision ones. Using t.hA, t.hR and t.s directly
    // could give truncations that do not belong to the lines shown.
    const doc::FieldCheckResult lines =
        doc::ReadProgressiveLines(p.LineTexts[0], p.LineTexts[1], p.LineTexts[2], a, r, slope);
    p.Lines.AcceptanceOrigin = a;
    p.Lines.RejectionOrigin = r;
    p.Lines.Slope = slope;
    // The risks are those of the rounded lines with the truncation found above, so p.Lines has to
    // be filled before this call.
    p.OptimalRisks = search::AssessOptimalTruncation(t, p.Lines, objectives);
    // Holds the reason when the lines themselves were refused. The two branches for readable lines
    // replace it.
    p.NormalisedMessage = lines.Message;
    if (lines.Ok && poisson) {
        p.NormalisedMessage = kItemTruncationMessage;
        p.Exact = search::FindExactTruncation(p.Lines, objectives);
        // An exact truncation is checked like the optimal one; when none was found, ExactCheck
        // stays as constructed and the outcome tells why.
        if (Found(p.Exact.Outcome)) {
            p.ExactCheck = CheckTruncation(a, r, slope, p.Exact.NMAX, p.Exact.RMAX, group);
        }
    } else if (lines.Ok) {
        p.Normalised = search::ComputeNormalisedTruncation(a, r, slope);
        p.NormalisedMessage = p.Normalised.Message;
        // Computed means two things in turn: the method produced a truncation, and the plan dialog
        // would take it. The second test can withdraw what the first granted, and the message then
        // says why there is no plan.
        p.NormalisedComputed = p.Normalised.Status == search::NormalisedTruncationStatus::Computed;
        if (p.NormalisedComputed) {
            const doc::FieldCheckResult check =
                CheckTruncation(a, r, slope, p.Normalised.NMAX, p.Normalised.RMAX, {});
            p.NormalisedComputed = check.Ok;
            p.NormalisedMessage = check.Ok ? std::string() : doc::NoPlanMessage(check);
        }
        // Called whether or not a truncation was computed; it receives the whole result, status
        // included.
        p.NormalisedRisks = search::AssessNormalisedTruncation(p.Normalised, p.Lines, objectives);
        p.Exact = search::FindExactTruncation(p.Lines, objectives);
        if (Found(p.Exact.Outcome)) {
            p.ExactCheck = CheckTruncation(a, r, slope, p.Exact.NMAX, p.Exact.RMAX, group);
        }
    } else {
        // With unreadable lines there is nothing to truncate, so neither search runs. The outcome
        // is set by hand to keep the output from showing a default as if it were a search result.
        p.Exact.Outcome = search::ExactOutcome::UnusableObjectives;
    }
    // RequireInstallable is not called for this search: the lines are a result in themselves, so a
    // run in which no truncation can be installed still reaches the printing.
    Print(ProgressiveSearchOutput(p, o.Format));
}

void AddObjectives(CLI::App& command, SearchOptions& o) {
    // Both levels are required by each search command. All the commands bind the same
    // SearchOptions, which works because one search is parsed per run.
    command.add_option("--aql", o.Aql, "acceptable quality level, percent")->required();
    command.add_option("--lql", o.Lql, "limiting quality level, percent")->required();
}

void AddCount(CLI::App& command, SearchOptions& o) {
    // Not offered by "groups" or "group-size", which therefore keep the default count kind.
    AddCountOption(command, o.Count,
                   "items, or nonconformities: the AQL and LQL in nonconformities per 100 units "
                   "(up to 1000), every risk from the Poisson law; the method's plans stay those "
                   "it finds for non-conforming items");
}

void AddRisks(CLI::App& command, SearchOptions& o) {
    command.add_option("--alpha", o.Alpha, "producer's risk at the AQL, percent")->required();
    command.add_option("--beta", o.Beta, "consumer's risk at the LQL, percent")->required();
}

void AddFormat(CLI::App& command, SearchOptions& o) {
    command
        .add_option("--format", o.Format,
                    "table, json or csv; every plan with its exact risks alpha = 1 - Pa(AQL) "
                    "and beta = Pa(LQL) in percent and whether it meets both objectives, the "
                    "exact optimum first (json: exact_optimum, null when there is none, and "
                    "exact_optimum_outcome)")
        ->check(CLI::IsMember({kTableFormat, kJsonFormat, kCsvFormat}))
        ->capture_default_str();
}

void AddRates(CLI::App& command, SearchOptions& o) {
    command.add_option("--fp", o.Fp, "false positive rate of the group test, percent")
        ->capture_default_str();
    command.add_option("--fn", o.Fn, "false negative rate of the group test, percent")
        ->capture_default_str();
}

}  // namespace

// The actions stored in the list keep a reference to o and run after parsing, so the options must
// live until then. Only the commands that search get an entry; "search" and "groups" merely demand
// a subcommand.
void AddSearchCommands(CLI::App& app, SearchOptions& o, CommandList& commands) {
    CLI::App* searchCommand =
        app.add_subcommand("search", "find plans that meet quality objectives");
    searchCommand->require_subcommand(1);

    CLI::App* single = searchCommand->add_subcommand(
        "single",
        "optimal single plans: the exact optimum (the smallest sample, then the smallest "
        "acceptance number, whose exact risks meet both objectives) and the search's four "
        "candidates");
    AddObjectives(*single, o);
    AddRisks(*single, o);
    AddCount(*single, o);
    AddFormat(*single, o);
    commands.emplace_back(single, [&o] { RunSingle(o); });

    CLI::App* twoStage = searchCommand->add_subcommand(
        "double",
        "optimal double plans: the exact optimum (n2 = n1 or 2 n1, the least mean number "
        "inspected at the AQL among the plans whose exact risks meet both objectives) and the "
        "search's plans (the least mean number inspected at the optQL level)");
    AddObjectives(*twoStage, o);
    AddRisks(*twoStage, o);
    AddCount(*twoStage, o);
    // Left empty when not given, and ClassicalCriteria then puts the AQL in its place. There is no
    // default text to show, hence the note in the help.
    twoStage->add_option("--optql", o.OptQl,
                         "quality level at which the mean number inspected is least, percent "
                         "(default: the AQL)");
    AddFormat(*twoStage, o);
    commands.emplace_back(twoStage, [&o] { RunDouble(o); });

    CLI::App* multiple = searchCommand->add_subcommand(
        "multiple",
        "optimal multiple plan of equal samples from the sequential test lines, and the exact "
        "optimum among those lines' plans (the least mean number inspected at the AQL whose "
        "exact risks meet both objectives)");
    AddObjectives(*multiple, o);
    AddRisks(*multiple, o);
    AddCount(*multiple, o);
    // The limits in the help are only words; StepCountOf does the refusing.
    multiple->add_option("--steps", o.Steps, "number of steps, 2 to 9")->capture_default_str();
    AddFormat(*multiple, o);
    commands.emplace_back(multiple, [&o] { RunMultiple(o); });

    CLI::App* groups = searchCommand->add_subcommand(
        "groups", "optimal plans inspected by groups (pools) of items tested together");
    groups->require_subcommand(1);
    const char* kinds[] = {"single", "double", "multiple"};
    // The loop number is also the plan type that RunGroups and GroupCriteria expect, so the order
    // of the names above is part of the meaning: 1 single, 2 double, 3 multiple.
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
        // The type is captured by value because the loop variable is gone when the action runs.
        // Captured by reference it would dangle.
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
        "lines of the sequential test, their optimal and normalised truncations, and their exact "
        "optimal truncation (the smallest NMAX, then RMAX, whose exact risks meet both "
        "objectives)");
    AddObjectives(*progressive, o);
    AddRisks(*progressive, o);
    AddCount(*progressive, o);
    CLI::Option* groupsOption =
        progressive->add_option("--groups", o.Groups, "a groups/pools plan of this group size");
    // The rates are declared here and not through AddRates, because each must be tied to --groups:
    // a rate given without it is a parse error, as it would have no effect on a plan of single
    // items.
    progressive->add_option("--fp", o.Fp, "false positive rate of the group test, percent")
        ->needs(groupsOption);
    progressive->add_option("--fn", o.Fn, "false negative rate of the group test, percent")
        ->needs(groupsOption);
    AddFormat(*progressive, o);
    commands.emplace_back(progressive, [&o] { RunProgressive(o); });
}

}  // namespace cli
