// The self-check command: the shipped reference cases run by the self-check library, written as
// its table or as JSON (every case with its expected and obtained values as texts, so that no
// digit is lost or added), then the exit status.
#include "cli/self_check_command.h"

#include <nlohmann/json.hpp>

#include "selfcheck/self_check.h"

namespace cli {

namespace {

using json = nlohmann::ordered_json;

std::string Json(const selfcheck::SelfCheckResult& result) {
    json cases = json::array();
    for (const selfcheck::CaseResult& r : result.Cases) {
        cases.push_back({{"case", r.Case.Name},
                         {"quantity", r.Case.Quantity},
                         {"computation", r.Case.Computation},
                         {"expected", r.Case.Expected},
                         {"obtained", r.Obtained},
                         {"tolerance", r.Case.Tolerance},
                         {"result", r.Passed ? "PASS" : "FAIL"}});
    }
    const json out = {{"cases", cases},
                      {"passed", result.Passed},
                      {"failed", result.Failed},
                      {"summary", selfcheck::SummaryLine(result)}};
    return out.dump(2) + "\n";
}

void Run(const SelfCheckOptions& o) {
    const selfcheck::SelfCheckResult result = selfcheck::RunShippedSelfCheck();
    WriteOutput(o.Output,
                o.Format == "json" ? Json(result) : selfcheck::FormatSelfCheckTable(result));
    if (result.Failed > 0) {
        throw CommandFailure(kExitNoResult, "self-check: " + selfcheck::SummaryLine(result));
    }
}

}  // namespace

void AddSelfCheckCommand(CLI::App& app, SelfCheckOptions& o, CommandList& commands) {
    CLI::App* command = app.add_subcommand(
        "self-check",
        "recompute the program's reference cases (every plan kind, both lot kinds, groups/pools, "
        "truncation types, exact optimal plans, standard tables) and compare each with its exact "
        "value; exit status 1 when any fails");
    command->add_option("--format", o.Format, "table or json")
        ->check(CLI::IsMember({"table", "json"}))
        ->capture_default_str();
    command->add_option("--output", o.Output, "the file to write instead of standard output");
    commands.emplace_back(command, [&o] { Run(o); });
}

}  // namespace cli
