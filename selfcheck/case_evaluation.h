// The computations of the self-check's reference cases, each run through the program's own
// engine, searches or table lookups. A computation is a line of tokens:
//   step many|single N n ac re [n ac re ...] @ x
//   groups g FN FP N n ac re [...] @ x             many lots, FN and FP fractions
//   progressive many|single hA hR s N NMAX RMAX @ x
//   exact-single AQL LQL alpha beta                percent
//   exact-double AQL LQL alpha beta                percent
//   exact-group-single AQL LQL alpha beta g FP FN  percent; the plan counts groups
//   exact-truncation hA hR s AQL LQL alpha beta    the lines, then percent
//   code-letter lot_size level
//   standard severity letter AQL type
#pragma once

#include <map>
#include <string>

namespace selfcheck {

// One value a computation gives: a number, or a text (a plan, a code letter) for the cases
// compared exactly.
struct ObtainedValue {
    bool IsNumber = false;
    double Number = 0.0;
    std::string Text;
};

struct Evaluation {
    std::string Problem;  // why the computation could not run; empty when it ran
    std::map<std::string, ObtainedValue> Values;  // by quantity name (Pa, ASN0, n, plan...)
};

Evaluation EvaluateComputation(const std::string& computation);

}  // namespace selfcheck
