// The double layout of the search result text, written with printf %g semantics in the C locale
// and read back with the reader's truncation of the sizes and numbers to whole values.
#include "search/double_search_result_text.h"

#include <cmath>
#include <cstddef>
#include <string_view>
#include <utility>

#include "engine/number_text.h"

namespace search {

namespace {

// Truncation toward zero, with -0 written as 0 and what is not a number written as 0, so that
// the line never carries "nan" or "-0".
double Whole(double x) {
    return std::isfinite(x) ? std::trunc(x) + 0.0 : 0.0;
}

void AppendLine(std::string& text, const double (&values)[6]) {
    for (int i = 0; i < 6; ++i) {
        if (i > 0) {
            text += ' ';
        }
        text += engine::FormatGeneral(values[i], 6);
    }
    text += '\n';
}

// A value read back as a 32-bit field: finite and in range, truncated toward zero.
bool ToField(double value, std::int32_t& field) {
    const double whole = std::trunc(value);
    if (!(whole >= -2147483648.0 && whole <= 2147483647.0)) {
        return false;
    }
    field = static_cast<std::int32_t>(whole);
    return true;
}

class Tokens {
  public:
    explicit Tokens(std::string_view text) : m_text(text) {}

    bool Next(double& value) {
        while (m_pos < m_text.size() && IsSpace(m_text[m_pos])) {
            ++m_pos;
        }
        const std::size_t start = m_pos;
        while (m_pos < m_text.size() && !IsSpace(m_text[m_pos])) {
            ++m_pos;
        }
        return m_pos > start && engine::ParseDouble(m_text.substr(start, m_pos - start), value);
    }

    bool NextInteger(int& value) {
        double real = 0.0;
        if (!Next(real) || real != std::trunc(real) || !(std::fabs(real) <= 2147483647.0)) {
            return false;
        }
        value = static_cast<int>(real);
        return true;
    }

  private:
    static bool IsSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

    std::string_view m_text;
    std::size_t m_pos = 0;
};

}  // namespace

std::string DoubleSearchResultText(int status, const std::vector<DoublePlanRecord>& records,
                                   const ContinuousSolution& continuous) {
    std::string text = engine::FormatInteger(status) + " " +
                       engine::FormatInteger(static_cast<long long>(records.size())) + "\n";
    for (const DoublePlanRecord& r : records) {
        AppendLine(text, {r.n1, r.n2, r.c1, r.r1, r.r2, r.Asn});
    }
    if (records.empty()) {
        const double asn = std::isfinite(continuous.Asn) ? continuous.Asn - 1.0 : 0.0;
        AppendLine(text, {Whole(continuous.N1), Whole(continuous.N2), Whole(continuous.c1) + 1.0,
                          Whole(continuous.r1), Whole(continuous.r2), asn});
    }
    return text;
}

DoublePlanCandidate CandidateAsRead(const DoublePlanRecord& record) {
    DoublePlanCandidate candidate;
    // The search only records values that fit; the fields stay 0 otherwise.
    ToField(engine::RoundToSignificant6(record.n1), candidate.SampleSize1);
    ToField(engine::RoundToSignificant6(record.n2), candidate.SampleSize2);
    ToField(record.c1, candidate.AcceptanceNumber1);
    ToField(record.r1, candidate.RejectionNumber1);
    ToField(record.r2, candidate.RejectionNumber2);
    candidate.Asn = engine::RoundToSignificant6(record.Asn);
    return candidate;
}

int ReadDoubleSearchResults(const std::string& text, std::vector<DoublePlanCandidate>& plans) {
    Tokens tokens(text);
    int status = 0;
    int count = 0;
    if (!tokens.NextInteger(status) || !tokens.NextInteger(count)) {
        return kDoubleReadUnreadable;
    }
    if (status == 1) {
        return kDoubleReadNotSettled;
    }
    if (count <= 0) {
        return kDoubleReadNoPlan;
    }
    // Never more records than the text can hold: six numbers of at least two characters each.
    if (static_cast<std::size_t>(count) > text.size() / 12 + 1) {
        return kDoubleReadUnreadable;
    }
    std::vector<DoublePlanCandidate> read(static_cast<std::size_t>(count));
    for (DoublePlanCandidate& candidate : read) {
        double values[6];
        for (double& value : values) {
            if (!tokens.Next(value)) {
                return kDoubleReadUnreadable;
            }
        }
        if (!ToField(values[0], candidate.SampleSize1) ||
            !ToField(values[1], candidate.SampleSize2) ||
            !ToField(values[2], candidate.AcceptanceNumber1) ||
            !ToField(values[3], candidate.RejectionNumber1) ||
            !ToField(values[4], candidate.RejectionNumber2) || !std::isfinite(values[5])) {
            return kDoubleReadUnreadable;
        }
        candidate.Asn = values[5];
    }
    plans = std::move(read);
    return kDoubleReadPlans;
}

}  // namespace search
