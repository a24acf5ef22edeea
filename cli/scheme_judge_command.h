// "scheme judge" and "scheme record add" of lotwise-cli: a lot record, read from CSV or from a
// document, judged lot by lot under a scheme of the standard tables and printed with the next
// lot's severity and plan; a lot appended to a document's record through the same checks.
#pragma once

#include <CLI/CLI.hpp>
#include <string>

#include "cli/cli_support.h"
#include "cli/scheme_rule_options.h"
#include "cli/standard_commands.h"

namespace cli {

// The cell and the switching rules' settings, as typed (the standard command's options; the
// level defaults to the contracts' usual general level II).
struct SchemeCellOptions : StandardOptions {
    SchemeCellOptions() { Level = "II"; }
};

struct SchemeJudgeOptions {
    SchemeCellOptions Cell;
    std::string Document;  // a document whose record is judged
    std::string Record;    // or a CSV record
    std::string Format = "table";
    std::string Output;
};

struct RecordAddOptions {
    SchemeCellOptions Cell;
    std::string Document;
    std::string Counts;
    std::string Label;
    std::string Date;
    bool Restart = false;
    bool Continue = false;
};

// Adds "judge" and "record add" under the "scheme" command, which is created when no other
// part of the tool has added it; the scheme command's own required options are then required
// only when it runs without a subcommand. Their actions go first in the list, as main runs the
// first parsed command it finds and "scheme" is parsed with them.
void AddSchemeJudgeCommands(CLI::App& app, SchemeJudgeOptions& judge, RecordAddOptions& add,
                            CommandList& commands);

}  // namespace cli
