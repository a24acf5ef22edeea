// The plan options of "curves" and "document new": one plan kind per subcommand, the lot
// settings, the group/pool block and the curve range, all kept as typed so that they go
// through the plan dialogs' own check lists.
#pragma once

#include <CLI/CLI.hpp>
#include <string>
#include <vector>

#include "document/plot9_doc.h"

namespace cli {

// One subcommand per classical plan kind, in this order, and what it describes.
inline constexpr doc::PlanKind kPlanKinds[] = {doc::PlanKind::Single, doc::PlanKind::Double,
                                               doc::PlanKind::Multiple, doc::PlanKind::Progressive};
inline constexpr const char* kPlanKindNames[] = {"single", "double", "multiple", "progressive"};
inline constexpr const char* kPlanKindHelp[] = {
    "a single plan: one sample, accepted up to the acceptance number",
    "a double plan: a second sample when the first is undecided",
    "a multiple plan of 2 to 9 samples, decided on cumulative counts",
    "a progressive plan: item by item between an acceptance and a rejection line"};

struct PlanOptions {
    doc::PlanKind BaseKind = doc::PlanKind::None;  // Single .. Progressive
    // single
    std::string SampleSize;
    std::string Rejection;
    // double
    std::string N1, Ac1, Re1, N2, Re2;
    // multiple
    std::vector<std::string> Steps;
    // progressive
    std::string Ha, Hr, Slope, NMax, RMax;
    // common
    std::string Lot = "many";
    std::string LotSize = "1000000";
    std::string Truncation = "0";
    std::string Removal = "no";
    std::string Groups;           // empty: classical inspection
    std::string Count = "items";  // or "nonconformities"
    std::string Fp = "0";
    std::string Fn = "0";
    std::string Min, Max, Points;
    std::string At;
    std::string Format = "table";
    std::string Output;
};

// Adds the options of one plan kind, and the common ones, to a subcommand. withFormat adds
// --format (curves), withRange the curve range --min/--max/--points/--at; --output is always
// there.
void AddPlanOptions(CLI::App& command, PlanOptions& options, doc::PlanKind baseKind,
                    bool withFormat, bool withRange = true);

// Applies --min/--max/--points/--at (when any is given) to a document's range through the
// curve parameters dialog's checks, the maximum defaulting to the document's own, and
// recomputes; a refused value ends the command naming its option.
void ApplyRange(const PlanOptions& options, doc::CPlot9Doc& document);

// The count kind --count names.
engine::CountKind CountKindOf(const std::string& count);
// --count items|nonconformities (default items) into target, with its help text.
void AddCountOption(CLI::App& command, std::string& target, const std::string& help);

// Checks every option with the plan dialog's check list, and --min/--max/--points/--at with the
// curve parameters dialog's, before anything is computed; installs the plan in the document as
// confirming the dialog does (range reset and fitted) and, when a range is given, computes that
// range alone. No result file is written.
void BuildPlanDocument(const PlanOptions& options, doc::CPlot9Doc& document);

}  // namespace cli
