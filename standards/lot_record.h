// The record of the lots inspected under a scheme, as the inspector writes it down: each entry a
// lot (optional label and date, the count of non-conforming items of every sample taken, in
// order) or the restart of a discontinued scheme under tightened inspection after corrective
// action. The record holds what was found; what it means is judged by lot_judging.h.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace standards {

// The most entries a record holds: years of daily lots.
inline constexpr std::size_t kMaxRecordLots = 10000;
// A label is a lot number or a short note, not a report.
inline constexpr std::size_t kMaxLotLabelLength = 64;
// The most samples a lot of the tables takes (the multiple plans' seven).
inline constexpr std::size_t kMaxLotSamples = 7;
// A date is written as the calendar day YYYY-MM-DD.
inline constexpr std::size_t kLotDateLength = 10;

enum class EntryKind { Lot, Restart };

struct LotEntry {
    EntryKind Kind = EntryKind::Lot;
    std::string Label;        // may be empty
    std::string Date;         // empty or YYYY-MM-DD
    std::vector<int> Counts;  // non-conforming items found in each sample, in order

    friend bool operator==(const LotEntry&, const LotEntry&) = default;
};

struct LotRecord {
    std::vector<LotEntry> Entries;

    friend bool operator==(const LotRecord&, const LotRecord&) = default;
};

// A lot of the given counts, unlabelled and undated.
LotEntry LotOf(std::vector<int> counts, std::string label = {}, std::string date = {});
// The entry that restarts a discontinued scheme under tightened inspection.
LotEntry RestartEntry(std::string label = {}, std::string date = {});

// Why a label or date cannot be kept (empty when it can): too long, a control character, or a
// date that is not a calendar day written YYYY-MM-DD.
std::string LabelProblem(const std::string& label);
std::string DateProblem(const std::string& date);

}  // namespace standards
