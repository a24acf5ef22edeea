// Objectives that the normal-approximation feasibility test refuses, though exact plans meet
// both risks: the search's method stays refused with the test's message, and the exact optimum
// is offered. Each plan's risks are the exact binomial ones, worked by hand.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli_process.h"

namespace {

using clitest::CliProcess;
using clitest::ToolRun;

class SearchGate : public CliProcess {
  protected:
    nlohmann::json Json(const std::string& args) {
        const ToolRun run = Tool(args + " --format json");
        EXPECT_EQ(run.Status, 0) << args << "\n" << run.Err;
        return run.Status == 0 ? nlohmann::json::parse(run.Out) : nlohmann::json::object();
    }
};

TEST_F(SearchGate, RefusedSingleSearchesOfferTheExactOptimum) {
    struct Case {
        const char* args;
        int n;
        int c;
        double alpha;  // percent
        double beta;
    };
    const Case cases[] = {
        // (3, 1): alpha = P(X >= 2 | 3, 4.92 %), beta = P(X <= 1 | 3, 80.5 %).
        {"search single --aql 4.92 --lql 80.5 --alpha 2.9 --beta 17", 3, 1, 0.702373, 9.92452},
        // The help's example: one item, rejected when it is non-conforming.
        {"search single --aql 1 --lql 90 --alpha 40 --beta 40", 1, 0, 1.0, 10.0},
        {"search groups single --aql 1 --lql 90 --alpha 40 --beta 40 --group-size 1", 1, 0, 1.0,
         10.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const nlohmann::json j = Json(c.args);
        EXPECT_FALSE(j["feasible"].get<bool>());
        EXPECT_EQ(j["message"], "No simple plan exists for the case proposed");
        EXPECT_TRUE(j["candidates"].empty());
        EXPECT_EQ(j["exact_optimum_outcome"], "found");
        const nlohmann::json& e = j["exact_optimum"];
        EXPECT_EQ(e["sample_size"], c.n);
        EXPECT_EQ(e["acceptance_number"], c.c);
        EXPECT_NEAR(e["alpha"].get<double>(), c.alpha, 5e-6);
        EXPECT_NEAR(e["beta"].get<double>(), c.beta, 5e-6);
        EXPECT_TRUE(e["meets_objectives"].get<bool>());
        EXPECT_TRUE(e["installable"].get<bool>());
    }
    const ToolRun table = Tool("search single --aql 4.92 --lql 80.5 --alpha 2.9 --beta 17");
    EXPECT_EQ(table.Status, 0);
    EXPECT_NE(table.Out.find("exact optimum            3           1           2    0.702373"),
              std::string::npos)
        << table.Out;
    EXPECT_NE(table.Out.find("The search's method: No simple plan exists for the case proposed"),
              std::string::npos);
}

TEST_F(SearchGate, RefusedDoubleSearchesOfferTheExactOptimum) {
    // (2, 0, 2; 4, 1): alpha = 1 - (q^2 + 2 p q q^4) at p = 5.1 %, beta the same sum at 69.2 %.
    const nlohmann::json j = Json("search double --aql 5.1 --lql 69.2 --alpha 2.3 --beta 11");
    EXPECT_EQ(j["status"], 1);
    EXPECT_EQ(j["message"], "No double plan exists for the case proposed");
    EXPECT_TRUE(j["candidates"].empty());
    const nlohmann::json& e = j["exact_optimum"];
    const std::vector<int> plan{e["sample_size_1"], e["acceptance_number_1"],
                                e["rejection_number_1"], e["sample_size_2"],
                                e["acceptance_number_2"]};
    EXPECT_EQ(plan, (std::vector<int>{2, 0, 2, 4, 1}));
    EXPECT_NEAR(e["alpha"].get<double>(), 2.08879, 5e-6);
    EXPECT_NEAR(e["beta"].get<double>(), 9.87001, 5e-6);
    EXPECT_TRUE(e["installable"].get<bool>());

    const nlohmann::json g =
        Json("search groups double --aql 1 --lql 90 --alpha 40 --beta 40 --group-size 1");
    EXPECT_EQ(g["message"], "No double plan exists for the case proposed");
    EXPECT_TRUE(g["exact_optimum"]["meets_objectives"].get<bool>());
}

TEST_F(SearchGate, RefusedMultipleSearchesOfferTheExactOptimum) {
    const nlohmann::json j =
        Json("search multiple --steps 3 --aql 5.1 --lql 69.2 --alpha 2.3 --beta 11");
    EXPECT_FALSE(j["found"].get<bool>());
    EXPECT_EQ(j["message"], "No multiple plan exists for the case proposed");
    const nlohmann::json& steps = j["exact_optimum"]["steps"];
    ASSERT_EQ(steps.size(), 3u);
    const int expected[3][3] = {{2, 0, 2}, {2, 0, 2}, {2, 1, 2}};
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(steps[k]["sample_size"], expected[k][0]) << k;
        EXPECT_EQ(steps[k]["acceptance_number"], expected[k][1]) << k;
        EXPECT_EQ(steps[k]["rejection_number"], expected[k][2]) << k;
    }
    // The second and third steps are reached only after (0, 1) twice: as the double plan.
    EXPECT_NEAR(j["exact_optimum"]["alpha"].get<double>(), 2.08879, 5e-6);
    EXPECT_NEAR(j["exact_optimum"]["beta"].get<double>(), 9.87001, 5e-6);

    const nlohmann::json g = Json(
        "search groups multiple --aql 1 --lql 90 --alpha 40 --beta 40 "
        "--group-size 1 --steps 3");
    EXPECT_EQ(g["message"], "No multiple plan exists for the case proposed");
    EXPECT_TRUE(g["exact_optimum"]["meets_objectives"].get<bool>());
}

}  // namespace

namespace {

// Groups of 100 at AQL 5 %, LQL 10 %: group-level levels 0.994 and 0.99997, beyond what the
// searches' methods take, which refuse with the group size message; exact plans exist.
TEST_F(SearchGate, GroupSizesTheMethodsRefuseStillOfferTheExactOptimum) {
    const char* kinds[] = {"single", "double", "multiple --steps 3"};
    for (const char* kind : kinds) {
        SCOPED_TRACE(kind);
        const nlohmann::json j = Json(std::string("search groups ") + kind +
                                      " --aql 5 --lql 10 --alpha 5 --beta 5 --group-size 100");
        EXPECT_EQ(j["message"],
                  "The size of groups is too high for the objectives. Use the button 'Find group "
                  "size' for an optimal size.");
        EXPECT_EQ(j["exact_optimum_outcome"], "found");
        EXPECT_TRUE(j["exact_optimum"]["meets_objectives"].get<bool>());
        EXPECT_TRUE(j["exact_optimum"]["installable"].get<bool>());
    }
    // (505, 504): rejected only when every group tests positive, alpha = nqa^505 and beta =
    // 1 - nql^505.
    const nlohmann::json single =
        Json("search groups single --aql 5 --lql 10 --alpha 5 --beta 5 --group-size 100");
    EXPECT_EQ(single["exact_optimum"]["sample_size"], 505);
    EXPECT_EQ(single["exact_optimum"]["acceptance_number"], 504);
}

}  // namespace
