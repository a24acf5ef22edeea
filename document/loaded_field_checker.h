// The bounds checks of loaded values, keeping the first failure as a message that names the
// field: "Range.PointCount is 0; it must be between 1 and 350."
#pragma once

#include <cmath>
#include <string>
#include <utility>

#include "engine/number_text.h"

namespace doc {

class LoadedFieldChecker {
  public:
    // A real value as a message writes it: every digit that tells it apart.
    static std::string Number(double v) { return engine::FormatGeneral(v, 17); }

    // Integer field within [low, high].
    void Within(const std::string& field, long long value, long long low, long long high) {
        if (m_problem.empty() && (value < low || value > high)) {
            m_problem = field + " is " + std::to_string(value) + "; it must be between " +
                        std::to_string(low) + " and " + std::to_string(high) + ".";
        }
    }
    void Finite(const std::string& field, double value) {
        if (m_problem.empty() && !std::isfinite(value)) {
            m_problem = field + " is not a finite number.";
        }
    }
    // Real field within [low, high], or within [low, high) when the high end is open.
    void WithinReal(const std::string& field, double value, double low, double high, bool highOpen,
                    const char* text) {
        Finite(field, value);
        if (m_problem.empty() && (value < low || value > high || (highOpen && value == high))) {
            m_problem = field + " is " + Number(value) + "; it must be " + text + ".";
        }
    }
    void Fail(std::string problem) {
        if (m_problem.empty()) {
            m_problem = std::move(problem);
        }
    }
    const std::string& Problem() const { return m_problem; }

  private:
    std::string m_problem;
};

}  // namespace doc
