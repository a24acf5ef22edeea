// The texts a plan is shown with: the heading of each plan kind, the lot, truncation and
// defect-removal lines of the chart caption, the items of the plan dialogs' lists and
// lotwise-cli's lot summary. The chart caption, the dialogs and lotwise-cli all take them here.
//
// The texts a user sees are behaviour, kept letter for letter: their spelling mistakes, French
// words and doubled spaces included ("truncating", "plan  :"). Users' procedures, screenshots
// and scripts match them as they are; never correct one.
#pragma once

#include <array>
#include <string>

#include "document/plan_kind.h"

namespace doc {

// The chart window's only line while no plan is installed.
inline constexpr const char* kInvitationLine = "Go in the menu 'Lotwise'";

// The caption heading of each plan kind, indexed by the stored plan kind (0: no plan).
inline constexpr std::array<const char*, 9> kPlanHeadings = {kInvitationLine,
                                                             "Classical Single plan :",
                                                             "Classical Double plan:",
                                                             "Classical Multiple plan:",
                                                             "Classical Progressive plan  :",
                                                             "Groups/pools Single plan :",
                                                             "Groups/pools Double plan:",
                                                             "Groups/pools Multiple plan:",
                                                             "Groups/pools Progressive plan  :"};

// The heading of a plan kind ("Classical Double plan:"); kInvitationLine for no plan or an
// unknown kind.
std::string PlanHeading(PlanKind planKind);

// The lines of the chart caption's advanced block, indexed by the record's stored value.
inline constexpr std::array<const char*, 2> kLotKindLines = {"Batch of lots", "Single lot"};
inline constexpr std::array<const char*, 3> kSingleTruncationLines = {
    "No truncating", "Complete truncating", "Incomplete truncating"};
// Double and multiple plans.
inline constexpr std::array<const char*, 5> kStepTruncationLines = {
    "No truncating", "Complete truncating at first step", "Incomplete truncating at first step",
    "Complete truncating at further step", "Incomplete truncating at further step"};
inline constexpr std::array<const char*, 2> kDefectRemovalLines = {"remove defects",
                                                                   "no defects removal"};

// The caption line of a stored value; an empty text for a value out of range.
std::string LotKindText(int lotKind);
std::string SingleTruncationText(int truncation);
std::string StepTruncationText(int truncation);
std::string DefectRemovalText(int removal);

// The items of the plan dialogs' lists, in the order of the stored values. The multiple plan
// dialog lists kStepTruncationLines, the caption's own lines.
inline constexpr std::array<const char*, 2> kLotKindItems = {"Many lots", "Single lot"};
// What a plan counts, in the order of engine::CountKind.
inline constexpr std::array<const char*, 2> kCountKindItems = {"non-conforming items",
                                                               "nonconformities"};
inline constexpr std::array<const char*, 2> kDefectRemovalItems = {"YES", "NO"};
inline constexpr std::array<const char*, 3> kSingleTruncationItems = {
    "No truncation", "Complete truncation", "Truncation if reject"};
inline constexpr std::array<const char*, 5> kDoubleTruncationItems = {
    "No truncation", "Complete truncation", "Truncation if reject",
    "Complete truncation for 2nd sample only ", "Truncation if reject only for the 2nd sample"};

// lotwise-cli's summary of the lot settings: "single lot of 500, no defects removal".
std::string LotSummary(int lotKind, int lotSize, int removal);

}  // namespace doc
