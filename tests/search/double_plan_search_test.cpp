// The optimal double plan search: the textbook case, the double layout of the search result
// text and its reader, the objectives that used to hang or produce nonsense, and a sweep over
// the objectives the dialogs accept.
#include "search/double_plan_search.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "search/double_search_result_text.h"

namespace {

using namespace search;

bool HasNoNumber(const std::string& text) {
    return text.find("nan") != std::string::npos || text.find("inf") != std::string::npos;
}

// Everything a caller relies on, whatever the objectives.
void ExpectSound(const DoubleSearchResult& r, const std::string& what) {
    EXPECT_TRUE(r.Status == 0 || r.Status == 1) << what;
    EXPECT_EQ(r.Found, !r.Plans.empty()) << what;
    EXPECT_EQ(r.Records.size(), r.Plans.size()) << what;
    EXPECT_LE(r.Plans.size(), 8u) << what;
    EXPECT_FALSE(HasNoNumber(r.FileText)) << what << "\n" << r.FileText;
    EXPECT_TRUE(r.TraceFileText.empty()) << what;
    ASSERT_FALSE(r.FileText.empty()) << what;
    EXPECT_EQ(r.FileText.back(), '\n') << what;
    if (!r.Found) {
        EXPECT_FALSE(r.Message.empty()) << what;
    }
    for (const DoublePlanCandidate& plan : r.Plans) {
        EXPECT_GE(plan.SampleSize1, 1) << what;
        EXPECT_GE(plan.SampleSize2, 1) << what;
        EXPECT_LT(plan.AcceptanceNumber1, plan.RejectionNumber1) << what;
        EXPECT_LE(plan.RejectionNumber1, plan.RejectionNumber2) << what;
        EXPECT_TRUE(std::isfinite(plan.Asn)) << what;
    }
    // The text reads back as the in-memory result.
    std::vector<DoublePlanCandidate> read;
    const int code = ReadDoubleSearchResults(r.FileText, read);
    if (r.Found) {
        ASSERT_EQ(code, kDoubleReadPlans) << what;
        ASSERT_EQ(read.size(), r.Plans.size()) << what;
        for (std::size_t i = 0; i < read.size(); ++i) {
            EXPECT_EQ(read[i].SampleSize1, r.Plans[i].SampleSize1) << what;
            EXPECT_EQ(read[i].SampleSize2, r.Plans[i].SampleSize2) << what;
            EXPECT_EQ(read[i].AcceptanceNumber1, r.Plans[i].AcceptanceNumber1) << what;
            EXPECT_EQ(read[i].RejectionNumber1, r.Plans[i].RejectionNumber1) << what;
            EXPECT_EQ(read[i].RejectionNumber2, r.Plans[i].RejectionNumber2) << what;
            EXPECT_EQ(read[i].Asn, r.Plans[i].Asn) << what;
        }
    } else {
        EXPECT_EQ(code, r.Status == 1 ? kDoubleReadNotSettled : kDoubleReadNoPlan) << what;
    }
}

TEST(FindOptimalDoublePlans, TextbookCase) {
    // AQL 1 %, LQL 5 %, alpha 5 %, beta 10 %, optQL 1 %: five of the eight whole plans around
    // the continuous optimum meet both risks exactly.
    const DoubleSearchResult r = FindOptimalDoublePlans(0.01, 0.05, 0.05, 0.10, 0.01);
    EXPECT_EQ(r.FileText,
              "0 5\n"
              "47.3519 159.841 0 3 5 105.974\n"
              "59.052 83.3013 0 4 4 96.0926\n"
              "46.6649 169.841 0 4 5 110.039\n"
              "85.6351 60.2239 1 4 4 97.7034\n"
              "77.2051 151.132 1 4 5 103.37\n");
    ASSERT_TRUE(r.Found);
    EXPECT_EQ(r.Status, 0);
    ASSERT_EQ(r.Plans.size(), 5u);
    // The sizes are real in the text; a reader installs n1 = 59 for 59.052.
    const DoublePlanCandidate& plan = r.Plans[1];
    EXPECT_EQ(plan.SampleSize1, 59);
    EXPECT_EQ(plan.SampleSize2, 83);
    EXPECT_EQ(plan.AcceptanceNumber1, 0);
    EXPECT_EQ(plan.RejectionNumber1, 4);
    EXPECT_EQ(plan.RejectionNumber2, 4);
    EXPECT_EQ(plan.Asn, 96.0926);
    EXPECT_NEAR(r.Records[1].n1, 59.052, 5e-4);
    ExpectSound(r, "textbook");
}

TEST(DoubleSearchResultText, DoubleLayoutByteForByte) {
    // Six significant digits, no field width, whole values without a decimal point; a size of
    // 59.9999996 is written, and therefore read, as 60.
    const std::vector<DoublePlanRecord> records = {
        {59.9999996, 83.30131, 0, 4, 4, 96.09261},
        {1234567.4, 0.5, -1, 1, 2, 1e-5},
    };
    EXPECT_EQ(DoubleSearchResultText(0, records, {}),
              "0 2\n"
              "60 83.3013 0 4 4 96.0926\n"
              "1.23457e+06 0.5 -1 1 2 1e-05\n");
    const DoublePlanCandidate candidate = CandidateAsRead(records[0]);
    EXPECT_EQ(candidate.SampleSize1, 60);
    EXPECT_EQ(candidate.SampleSize2, 83);
    EXPECT_EQ(candidate.Asn, 96.0926);

    // No plan: the continuous solution, truncated toward zero, c1 plus one and the ASN minus one;
    // a truncated -0.4 is written 0, never "-0", and what is no number is written 0.
    EXPECT_EQ(DoubleSearchResultText(0, {}, {59.293, 108.23, 0.222, 3.1892, 4.5984, 94.5551}),
              "0 0\n59 108 1 3 4 93.5551\n");
    EXPECT_EQ(DoubleSearchResultText(1, {}, {4.99, 0.01, -1.05, -0.4, -8.01, 4.99511}),
              "1 0\n4 0 0 0 -8 3.99511\n");
    EXPECT_EQ(DoubleSearchResultText(1, {}, {std::nan(""), 1.0 / 0.0, 0, 0, 0, std::nan("")}),
              "1 0\n0 0 1 0 0 0\n");
}

TEST(ReadDoubleSearchResults, Codes) {
    const std::vector<DoublePlanCandidate> untouched = {{1, 2, 3, 4, 5, 6.0}};
    struct Case {
        const char* text;
        int code;
    } const cases[] = {
        {"1 0\n59 108 1 3 4 93.5551\n", kDoubleReadNotSettled},
        {"0 0\n59 108 1 3 4 93.5551\n", kDoubleReadNoPlan},
        {"", kDoubleReadUnreadable},
        {"0", kDoubleReadUnreadable},
        {"0 2\n59.052 83.3013 0 4 4 96.0926\n", kDoubleReadUnreadable},  // a record missing
        {"0 1\nnan 83 0 4 4 96\n", kDoubleReadUnreadable},               // never made an integer
        {"0 1\n3e10 83 0 4 4 96\n", kDoubleReadUnreadable},              // beyond 32 bits
        {"0 1\n59 83 0 4 4\n", kDoubleReadUnreadable},
        {"x 1\n59 83 0 4 4 96\n", kDoubleReadUnreadable},
    };
    for (const Case& c : cases) {
        std::vector<DoublePlanCandidate> plans = untouched;
        EXPECT_EQ(ReadDoubleSearchResults(c.text, plans), c.code) << c.text;
        ASSERT_EQ(plans.size(), 1u) << c.text;
        EXPECT_EQ(plans[0].SampleSize1, 1) << c.text;
    }
    std::vector<DoublePlanCandidate> plans;
    ASSERT_EQ(ReadDoubleSearchResults(
                  "0 2\n59.052 83.3013 0 4 4 96.0926\n-0.5 159.841 -1 3 5 105.974\n", plans),
              kDoubleReadPlans);
    ASSERT_EQ(plans.size(), 2u);
    EXPECT_EQ(plans[0].SampleSize1, 59);
    EXPECT_EQ(plans[0].SampleSize2, 83);
    EXPECT_EQ(plans[0].RejectionNumber1, 4);
    EXPECT_EQ(plans[0].Asn, 96.0926);
    EXPECT_EQ(plans[1].SampleSize1, 0);  // truncated toward zero
    EXPECT_EQ(plans[1].SampleSize2, 159);
    EXPECT_EQ(plans[1].AcceptanceNumber1, -1);
    EXPECT_EQ(plans[1].RejectionNumber2, 5);
}

TEST(FindOptimalDoublePlans, ObjectivesThatUsedToFail) {
    struct Case {
        double p1, p2, alpha, beta, p0;
        const char* what;
    } const cases[] = {
        // Levels 0.04 % apart: the secant solver oscillated for ever; now it ends not settled.
        {0.039, 0.0394, 0.076, 0.155, 0.0393, "close levels"},
        // A first-sample acceptance value below -2: the fraction pass took the logarithm of a
        // negative number and wrote "nan".
        {0.0021, 0.0343, 0.089, 0.059, 0.0232, "acceptance value below -2"},
        // No inconclusive first sample at either level: the conditional risks divided by 0.
        {0.0027, 0.1247, 0.089, 0.072, 0.1043, "nothing inconclusive"},
    };
    for (const Case& c : cases) {
        const DoubleSearchResult r = FindOptimalDoublePlans(c.p1, c.p2, c.alpha, c.beta, c.p0);
        EXPECT_EQ(r.Status, 1) << c.what;
        EXPECT_FALSE(r.Found) << c.what;
        EXPECT_EQ(r.Outcome, DoubleSearchOutcome::NotSettled) << c.what;
        EXPECT_EQ(r.Message, kDoubleNotSettledMessage) << c.what;
        ExpectSound(r, c.what);
    }
}

TEST(FindOptimalDoublePlans, DropsPlansWithoutItems) {
    // AQL 0.87 %, LQL 8.48 %, alpha 2.2 %, beta 6.2 %, optQL 5.53 %: the candidate c1 1, r1 3,
    // r2 3 refines to n1 78.84, n2 -9.05; it is left out, the two real plans remain.
    const DoubleSearchResult r = FindOptimalDoublePlans(0.0087, 0.0848, 0.022, 0.062, 0.0553);
    EXPECT_EQ(r.FileText,
              "0 2\n"
              "31.6276 103.153 0 3 4 91.5404\n"
              "68.315 3.8042 1 3 4 68.9301\n");
    ExpectSound(r, "negative second sample");
}

TEST(FindOptimalDoublePlans, ObjectivesNoPlanCanServe) {
    struct Case {
        double p1, p2, alpha, beta, p0;
        const char* what;
    } const cases[] = {
        {0.01, 0.05, 0.0, 0.10, 0.01, "alpha 0"},
        {0.01, 0.05, 0.05, 0.0, 0.01, "beta 0"},
        {0.01, 0.05, 1.0, 0.10, 0.01, "alpha 100 %"},
        {0.01, 0.05, 0.05, 1.0, 0.01, "beta 100 %"},
        {0.01, 0.05, 0.6, 0.4, 0.01, "alpha + beta = 100 %"},
        {0.01, 0.05, 0.7, 0.6, 0.01, "alpha + beta above 100 %"},
        {0.05, 0.01, 0.05, 0.10, 0.01, "AQL above LQL"},
        {0.000001, 0.00000101, 0.05, 0.10, 0.000001, "9e10 items, beyond any sample"},
        {0.01, 0.05, std::nan(""), 0.10, 0.01, "alpha no number"},
    };
    for (const Case& c : cases) {
        const DoubleSearchResult r = FindOptimalDoublePlans(c.p1, c.p2, c.alpha, c.beta, c.p0);
        EXPECT_FALSE(r.Found) << c.what;
        EXPECT_EQ(r.Status, 1) << c.what;
        EXPECT_EQ(r.Message, kNoDoublePlanMessage) << c.what;
        EXPECT_EQ(r.FileText, "1 0\n0 0 1 0 0 0\n") << c.what;
        ExpectSound(r, c.what);
    }
}

TEST(FindOptimalDoublePlans, SweepOverTheDialogRanges) {
    // AQL and LQL from 0.0001 % to 99.9999 % (log-uniform), alpha and beta from 0 to 99.9999 %
    // with their corners, optQL between AQL and LQL; a fixed generator keeps it deterministic.
    std::uint64_t state = 20240611;
    auto next = [&state]() {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(state >> 11) / 9007199254740992.0;
    };
    auto level = [&next]() { return std::fmin(std::pow(10.0, -4.0 + 6.0 * next()), 99.9999); };
    auto risk = [&next]() {
        const double u = next();
        if (u < 0.05) {
            return 0.0;
        }
        if (u < 0.10) {
            return 99.9999;
        }
        return std::fmin(100.0 * next() * next(), 99.9999);
    };
    int found = 0;
    for (int i = 0; i < 500; ++i) {
        double aql = level();
        double lql = level();
        if (aql > lql) {
            std::swap(aql, lql);
        }
        const double alpha = risk();
        const double beta = risk();
        const double optql = aql + (lql - aql) * next();
        const DoubleSearchResult r =
            FindOptimalDoublePlans(aql / 100, lql / 100, alpha / 100, beta / 100, optql / 100);
        ExpectSound(r, std::to_string(aql) + " " + std::to_string(lql) + " " +
                           std::to_string(alpha) + " " + std::to_string(beta) + " " +
                           std::to_string(optql));
        found += r.Found ? 1 : 0;
    }
    EXPECT_GT(found, 0);
}

TEST(FindOptimalDoublePlans, SweepOverUsualObjectives) {
    // AQL 0.1 % to 10 %, LQL 1.5 to 10 times the AQL, alpha 1 % to 10 %, beta 5 % to 20 %: most
    // searches settle and refine their whole plans.
    std::uint64_t state = 7;
    auto next = [&state]() {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(state >> 11) / 9007199254740992.0;
    };
    int found = 0;
    const int count = 200;
    for (int i = 0; i < count; ++i) {
        const double aql = std::pow(10.0, -1.0 + 2.0 * next());
        const double lql = aql * (1.5 + 8.5 * next());
        const double alpha = 1.0 + 9.0 * next();
        const double beta = 5.0 + 15.0 * next();
        const double optql = aql + (lql - aql) * next();
        const DoubleSearchResult r =
            FindOptimalDoublePlans(aql / 100, lql / 100, alpha / 100, beta / 100, optql / 100);
        ExpectSound(r, std::to_string(aql) + " " + std::to_string(lql) + " " +
                           std::to_string(alpha) + " " + std::to_string(beta) + " " +
                           std::to_string(optql));
        found += r.Found ? 1 : 0;
    }
    EXPECT_GT(found, count / 2);
}

}  // namespace
