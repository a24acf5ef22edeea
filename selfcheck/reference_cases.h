// The reference cases of the self-check: one line per case, "name|computation|quantity|
// expected|tolerance", as tests/data/exact/self_check_references.py writes them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace selfcheck {

struct ReferenceCase {
    std::string Name;         // what is computed, in words
    std::string Computation;  // the plan or lookup, in the tokens case_evaluation.h reads
    std::string Quantity;     // which value of it: Pa, ASN0, n, plan, letter...
    std::string Expected;     // the exact value, as text
    std::string Tolerance;    // a relative tolerance, or "exact" for whole numbers and texts
};

// The cases compiled into the program.
std::string_view ShippedReferences();

// One case per line that is neither empty nor a comment ("#"). A line without its five fields
// gives a case whose computation is empty, which then fails.
std::vector<ReferenceCase> ParseReferences(std::string_view text);

}  // namespace selfcheck
