// The "standard" command of lotwise-cli (the code letter and plan of the standard sampling
// tables for a lot size, inspection level and AQL) and "document new standard" (a document
// holding that plan, installed as the standard plan dialog installs it, with --compare the other
// plans of its cell overlaid as the dialog's Compare buttons overlay them).
#pragma once

#include <CLI/CLI.hpp>
#include <string>

#include "cli/chart_options.h"
#include "cli/cli_support.h"
#include "cli/scheme_rule_options.h"
#include "document/plot9_doc.h"
#include "standards/inspection_scheme.h"
#include "standards/standard_plans.h"

namespace cli {

struct StandardOptions {
    std::string LotSize;
    std::string Level;
    std::string Aql;
    std::string Severity = "normal";
    std::string Type = "single";
    std::string Count = "items";  // what a plan of an AQL up to 10 counts
    std::string Format = "table";
    std::string Output;
    std::string Compare;  // empty, "types" or "severities": the other plans overlaid
    ChartOptions Chart;   // the curve a new document plots
    bool Scheme = false;  // document new standard --scheme: the cell's scheme kept too
    SchemeRuleOptions Rules;
};

// The query of --lot-size, --level, --aql, --severity and --type, their texts checked.
standards::StandardQuery StandardQueryOf(const StandardOptions& options);
// The option that names a refused field of the query.
std::string StandardOptionOf(standards::QueryField field);
// The lookup of a query; a refused query ends the command naming its option.
standards::StandardLookup LookUpStandardOption(const standards::StandardQuery& query);
// Installs the looked-up plan in the document as the standard plan dialog's OK does, refusing
// (naming the option) a plan that cannot be installed. Returns the lot size stored.
int InstallStandardPlan(const standards::StandardQuery& query,
                        const standards::StandardLookup& lookup, doc::CPlot9Doc& document);
// The scheme of the query's cell, whose normal plan is the one installed; a cell that forms
// none, or a severity other than normal asked for, ends the command naming the option.
standards::InspectionScheme LookUpSchemeOption(const StandardOptions& options,
                                               const standards::StandardQuery& query);

// Adds "standard" to app and "standard" to its "document new" command, which
// AddDocumentCommands must have added before.
void AddStandardCommands(CLI::App& app, StandardOptions& shown, StandardOptions& installed,
                         CommandList& commands);

}  // namespace cli
