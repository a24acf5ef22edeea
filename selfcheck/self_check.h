// The self-check: every reference case recomputed by the program and compared with its exact
// value, and the table and summary that both front ends print.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "selfcheck/reference_cases.h"

namespace selfcheck {

// Values whose exact magnitude is below this are held to kAbsoluteFloor instead of a relative
// tolerance (the floor the curve tests use for tiny tails).
inline constexpr double kRelativeRange = 1e-12;
inline constexpr double kAbsoluteFloor = 1e-24;
inline constexpr const char* kExactTolerance = "exact";

struct CaseResult {
    ReferenceCase Case;
    std::string Obtained;  // the program's value as text, or why there is none
    bool Passed = false;
};

struct SelfCheckResult {
    std::vector<CaseResult> Cases;
    int Passed = 0;
    int Failed = 0;
};

// Called after each case with the number done and the total; returns false to stop (the cases
// not run are left out of the result).
using SelfCheckProgress = std::function<bool(int done, int total)>;

// Runs the cases in order; cases of the same computation share one run of it.
SelfCheckResult RunSelfCheck(const std::vector<ReferenceCase>& cases,
                             const SelfCheckProgress& progress = {});

// The shipped cases.
SelfCheckResult RunShippedSelfCheck(const SelfCheckProgress& progress = {});

// Whether obtained is within the case's tolerance of its expected value.
bool WithinTolerance(double obtained, double expected, double relativeTolerance);

// "N passed, M failed".
std::string SummaryLine(const SelfCheckResult& result);

// One line per case: case, expected, obtained, tolerance, PASS or FAIL, under a heading line,
// then the summary line.
std::string FormatSelfCheckTable(const SelfCheckResult& result);

}  // namespace selfcheck
