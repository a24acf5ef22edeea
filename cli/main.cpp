// lotwise-cli: the curves, searches, standard plans and document files of Lotwise from the
// command line, over the same engine, searches, tables and document code as the desktop program.
// Exit status 0 on success, 1 when no plan meets the objectives, 2 for refused input (and for
// output that could not be written).
#include <CLI/CLI.hpp>
#include <cstdio>
#include <exception>

#include "cli/characteristics_command.h"
#include "cli/cli_support.h"
#include "cli/compare_command.h"
#include "cli/document_commands.h"
#include "cli/report_command.h"
#include "cli/scheme_command.h"
#include "cli/scheme_judge_command.h"
#include "cli/search_commands.h"
#include "cli/self_check_command.h"
#include "cli/standard_commands.h"
#ifdef LOTWISE_CLI_RENDER
#include "cli/render/render_command.h"
#endif

namespace {

int Run(int argc, char** argv) {
    CLI::App app{
        "Lotwise acceptance sampling by attributes: plan curves, optimal plan searches "
        "and document files. Options use the units of the desktop dialogs: sizes "
        "and counts as whole numbers, quality levels, risks and rates in percent. "
        "Tables print percent; csv and json print lot qualities and probabilities as "
        "fractions, with key names that say so where a unit could be mistaken.",
        "lotwise-cli"};
    app.set_version_flag("--version", std::string("lotwise-cli 0.1.0"));
    app.require_subcommand(1);
    app.fallthrough(false);

    cli::CommandList commands;
    cli::DocumentOptions documentOptions;
    cli::SearchOptions searchOptions;
    cli::AddDocumentCommands(app, documentOptions, commands);
    cli::CompareOptions compareOptions;
    cli::AddCompareCommand(*app.get_subcommand("curves"), compareOptions, commands);
    cli::AddSearchCommands(app, searchOptions, commands);
    cli::CharacteristicsOptions characteristicsOptions;
    cli::AddCharacteristicsCommand(app, characteristicsOptions, commands);
    cli::StandardOptions standardShown;
    cli::StandardOptions standardInstalled;
    cli::AddStandardCommands(app, standardShown, standardInstalled, commands);
    cli::ReportOptions reportOptions;
    cli::AddReportCommand(app, reportOptions, commands);
    cli::SelfCheckOptions selfCheckOptions;
    cli::AddSelfCheckCommand(app, selfCheckOptions, commands);
    cli::SchemeOptions schemeOptions;
    cli::AddSchemeCommand(app, schemeOptions, commands);
    // After the scheme command: its judge and record subcommands go under it.
    cli::SchemeJudgeOptions schemeJudgeOptions;
    cli::RecordAddOptions recordAddOptions;
    cli::AddSchemeJudgeCommands(app, schemeJudgeOptions, recordAddOptions, commands);
#ifdef LOTWISE_CLI_RENDER
    cli::RenderOptions renderOptions;
    cli::AddRenderCommand(app, renderOptions, commands);
#endif

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        // Left in the buffer, unlike the parser's own printing with a flush, so that a failed
        // write shows at the final flush with its reason.
        std::fputs(e.what(), stdout);
        std::fputc('\n', stdout);
        return cli::kExitSuccess;
    } catch (const CLI::ParseError& e) {
        app.exit(e);
        return cli::kExitBadInput;
    }
    try {
        for (const auto& [command, action] : commands) {
            if (command->parsed()) {
                action();
                return cli::kExitSuccess;
            }
        }
    } catch (const cli::CommandFailure& failure) {
        std::fprintf(stderr, "lotwise-cli: %s\n", failure.what());
        return failure.Status();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "lotwise-cli: %s\n", e.what());
        return cli::kExitBadInput;
    }
    return cli::kExitBadInput;
}

}  // namespace

int main(int argc, char** argv) {
    cli::HoldClosedStandardOutput();
    return cli::FinishStandardOutput(Run(argc, argv));
}
