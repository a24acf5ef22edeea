// The dialogs' field reading and check lists: the number-text check with its two French
// messages, the 29-character reading, and each dialog's limits and texts in its own order.
#include "document/field_checks.h"

#include <gtest/gtest.h>

#include "document/field_checks_curves.h"
#include "document/field_checks_objectives.h"
#include "document/field_checks_plans.h"

namespace {

// The cases show that the first character is not held to the digits-and-dot rule: "x5" passes and
// is later read as 0, while "1e3" and "5 " fail. A dot in first place still counts, so "..5" has
// two.
TEST(ValidateNumberText, AcceptsAndRejectsAsTheDialogsDo) {
    struct Case {
        const char* text;
        const char* message;  // nullptr when the text passes
    };
    const char* invalid = "le paramètre 'false positive' contient des caractères invalides.";
    const char* points = "le paramètre 'false positive' contient plusieurs caractères '.'";
    const Case cases[] = {
        {"12.5", nullptr}, {".5", nullptr},      {"-3", nullptr},   {"+4", nullptr},
        {"7.", nullptr},   {"", nullptr},        {"x5", nullptr},   {"1,5", invalid},
        {"1e3", invalid},  {"5 ", invalid},      {"1.2.3", points}, {"..5", points},
        {"0.1.2", points}, {"1.2,3.4", invalid},  // both faults: the invalid character wins
    };
    for (const Case& c : cases) {
        // A marker that shows whether the check wrote to the line: a passing text must leave it as
        // it was, and a failing one must replace it with the message.
        std::string line = "earlier";
        const bool ok = doc::ValidateNumberText(c.text, line, "false positive");
        // The return value and the message must agree, so a case needs only the message and
        // nullptr stands for success.
        EXPECT_EQ(ok, c.message == nullptr) << c.text;
        EXPECT_EQ(line, c.message ? c.message : "earlier") << c.text;
    }
}

TEST(FieldReading, CutsAt29CharactersAndConvertsLikeTheCLibrary) {
    // 35 digits: only the first 29 are read, and atoi saturates.
    const std::string longText = "12345678901234567890123456789012345";
    EXPECT_EQ(doc::ReadFieldText(longText).size(), 29u);
    // 29 characters read 1e-27; one more zero pushes the 1 to the 30th character, which is cut.
    EXPECT_EQ(doc::ReadRealNumber("0.000000000000000000000000001"), 1e-27);
    EXPECT_EQ(doc::ReadRealNumber("0.0000000000000000000000000001"), 0.0);
    EXPECT_DOUBLE_EQ(doc::ReadRealNumber("1.00000000000000000000000000099"), 1.0);
    // Leading blanks are skipped and reading stops at the first character that is not a digit, as
    // with atoi. "1.5" therefore gives 1, and texts without a leading number give 0, which the
    // dialogs' checks with a lower limit of 1 then refuse.
    EXPECT_EQ(doc::ReadWholeNumber("  42abc"), 42);
    EXPECT_EQ(doc::ReadWholeNumber("x5"), 0);
    EXPECT_EQ(doc::ReadWholeNumber(""), 0);
    EXPECT_EQ(doc::ReadWholeNumber("1.5"), 1);
    EXPECT_DOUBLE_EQ(doc::ReadRealNumber("-2.5"), -2.5);
    // Eleven digits exceed a 32-bit int. The result has to stay at the largest int, because a
    // wrapped value could fall inside a valid range.
    EXPECT_EQ(doc::ReadWholeNumber("99999999999"), 2147483647);
}

doc::SinglePlanFields Single(const char* lotSize, const char* n, const char* r) {
    doc::SinglePlanFields f;
    f.Lot.LotSize = lotSize;
    f.SampleSize = n;
    f.RejectionNumber = r;
    // Group size, false positive rate and false negative rate, in that order. With zero rates
    // these texts pass, so a test replaces them only when the group block is its subject.
    f.Group = {"50", "0", "0"};
    return f;
}

TEST(SinglePlanChecks, LimitsMessagesAndWritesAsItGoes) {
    struct Case {
        const char *lotSize, *n, *r;
        const char* message;
    };
    // Each limit depends on the field before it: the lot size bounds the sample size, which bounds
    // the rejection number, and the limits themselves pass. Lot size and sample size failures both
    // speak of the "sample size", so the upper limit in the text tells which check answered.
    // Messages are compared exactly, including the double space in "between  1".
    const Case cases[] = {
        {"0", "10", "1", "sample size should be between  1 and 9,999,999"},
        {"10000000", "10", "1", "sample size should be between  1 and 9,999,999"},
        {"9999999", "9999999", "9999999", ""},
        {"100", "0", "1", "sample size should be between 1 and lot size"},
        {"100", "101", "1", "sample size should be between 1 and lot size"},
        {"100", "50", "0", "rejection value should be between 1 and sample size"},
        {"100", "50", "51", "rejection value should be between 1 and sample size"},
        {"100", "50", "50", ""},
    };
    for (const Case& c : cases) {
        doc::SinglePlanParams plan;
        // false selects the classical plan, for which the group texts are not looked at.
        const auto result = doc::CheckSinglePlanFields(Single(c.lotSize, c.n, c.r), false, plan);
        EXPECT_EQ(result.Message, c.message) << c.lotSize << " " << c.n << " " << c.r;
        EXPECT_EQ(result.Ok, std::string(c.message).empty());
    }
    // A failed rejection value leaves the lot size and sample size already written.
    doc::SinglePlanParams plan;
    // The rejection number of 0 fails last, after the two earlier fields have passed. The double
    // and progressive checks behave differently and leave the whole plan unwritten on failure.
    doc::CheckSinglePlanFields(Single("500", "60", "0"), false, plan);
    EXPECT_EQ(plan.LotSize, 500);
    EXPECT_EQ(plan.SampleSize, 60);
}

TEST(SinglePlanChecks, GroupBlockOrderAndTexts) {
    struct Case {
        const char *fp, *fn;
        const char* message;
        // The dialog control the message belongs to: 1117 is the false positive field, 1118 the
        // false negative field, and 0 means that nothing failed. A wrong sum is reported at the
        // false positive field.
        int control;
    };
    // The texts are checked for characters before the rates are compared. A sum of exactly 100 is
    // refused, although the message says "should not exceed 100".
    const Case cases[] = {
        {"60", "40", "sum of false poistive and false negative should not exceed 100", 1117},
        {"-1", "5", "false positive and false negative should be between 0 and 100", 1117},
        {"5,5", "1", "le paramètre 'false positive' contient des caractères invalides.", 1117},
        {"5", "1..", "le paramètre 'false negative' contient plusieurs caractères '.'", 1118},
        {"2", "5", "", 0},
    };
    for (const Case& c : cases) {
        doc::SinglePlanParams plan;
        doc::SinglePlanFields f = Single("1000", "50", "2");
        f.Group = {"20", c.fp, c.fn};
        const auto result = doc::CheckSinglePlanFields(f, true, plan);
        EXPECT_EQ(result.Message, c.message) << c.fp << " " << c.fn;
        EXPECT_EQ(result.Control, c.control);
        if (result.Ok) {
            EXPECT_EQ(plan.GroupSize, 20);
            // The plan keeps the rates in percent as typed, so "2" is stored as 2.0 and not as
            // 0.02.
            EXPECT_DOUBLE_EQ(plan.FalsePositive, 2.0);
            EXPECT_DOUBLE_EQ(plan.FalseNegative, 5.0);
        } else {
            EXPECT_EQ(plan.GroupSize, 50);  // the group fields are written only at the end
        }
    }
    // A classical plan leaves the group fields alone whatever the group edits hold.
    doc::SinglePlanParams plan;
    doc::SinglePlanFields f = Single("1000", "50", "2");
    // "junk" would fail the character check and 99 is an extreme rate; neither matters, because
    // with false the group block is skipped.
    f.Group = {"7", "junk", "99"};
    EXPECT_TRUE(doc::CheckSinglePlanFields(f, false, plan).Ok);
    EXPECT_EQ(plan.GroupSize, 50);
}

// The fixed samples of 50 and 100 give the limits in the cases: the second rejection number is
// compared with their sum of 150.
doc::DoublePlanFields Double(const char* a1, const char* r1, const char* r2) {
    doc::DoublePlanFields f;
    f.Lot.LotSize = "1000";
    f.SampleSize1 = "50";
    f.AcceptanceNumber1 = a1;
    f.RejectionNumber1 = r1;
    f.SampleSize2 = "100";
    f.RejectionNumber2 = r2;
    return f;
}

// A group of no items would map every lot quality onto the false-positive rate and divide by
// zero on the way back: every plan dialog refuses it where it reads the size, before the rates.
TEST(GroupBlockChecks, GroupSizeZeroIsRefusedBeforeTheRates) {
    const doc::GroupFields zero = {"0", "5,5", "1"};  // the bad rate text is never reached
    const char* refused = "The size of group can't be null";
    doc::SinglePlanParams single;
    doc::SinglePlanFields s = Single("1000", "50", "2");
    s.Group = zero;
    auto result = doc::CheckSinglePlanFields(s, true, single);
    EXPECT_EQ(result.Message, refused);
    // The group size field, unlike the rates' 1117 and 1118, so the failure is reported at the
    // size itself.
    EXPECT_EQ(result.Control, 1125);
    EXPECT_EQ(single.GroupSize, 50);
    EXPECT_EQ(single.SampleSize, 50);  // the steps before it are written as usual

    doc::DoublePlanParams dbl;
    doc::DoublePlanFields d;
    d.Lot.LotSize = "1000";
    d.SampleSize1 = "50";
    d.AcceptanceNumber1 = "1";
    d.RejectionNumber1 = "3";
    d.SampleSize2 = "100";
    d.RejectionNumber2 = "4";
    d.Group = zero;
    EXPECT_EQ(doc::CheckDoublePlanFields(d, true, dbl).Message, refused);
    // 100 is the value of a newly constructed plan and 50 the one in the form, so 100 shows that
    // even the fields that had already passed were not stored.
    EXPECT_EQ(dbl.SampleSize1, 100);  // nothing written

    doc::MultiplePlanParams multiple;
    doc::MultiplePlanFields m;
    m.Lot.LotSize = "1000";
    m.StepCount = "2";
    // Both steps must be valid, or the check would stop in the step list and never reach the group
    // block. With samples of 20 the totals are 20 and 40, well above the rejection numbers 3 and
    // 4.
    m.Steps[0] = {"20", "1", "3"};
    m.Steps[1] = {"20", "2", "4"};
    m.Group = zero;
    EXPECT_EQ(doc::CheckMultiplePlanFields(m, true, multiple).Message, refused);
    EXPECT_EQ(multiple.Steps[1].AcceptanceNumber, 3);  // the loop passed: r(2) - 1 stays

    doc::ProgressivePlanParams progressive;
    doc::ProgressivePlanFields p;
    p.Lot.LotSize = "1000";
    p.AcceptanceOrigin = "-1";
    p.RejectionOrigin = "1";
    p.Slope = "0.5";
    p.NMax = "100";
    p.RMax = "10";
    p.Group = zero;
    EXPECT_EQ(doc::CheckProgressivePlanFields(p, true, progressive).Message, refused);
    // The constructed value, where the form says 100: the progressive check stores its fields only
    // when all of them have passed.
    EXPECT_EQ(progressive.NMax, 100000);

    // One item per group is the classical plan again and passes.
    s.Group = {"1", "0", "0"};
    // The form and plan of the first block are used again. The failed call left sample values in
    // the plan, and a new check must pass regardless, as it reads everything from the form.
    EXPECT_TRUE(doc::CheckSinglePlanFields(s, true, single).Ok);
    EXPECT_EQ(single.GroupSize, 1);
}

// atoi of a long run of digits overflows; the reading saturates and the range check refuses
// the value with its usual message.
TEST(FieldReading, OverlongWholeNumbersAreRefusedByTheirRangeCheck) {
    doc::SinglePlanParams plan;
    // The sample size is read as 2147483647, which is above the lot size of 1000, so the ordinary
    // limit catches it and no overflow message is needed.
    EXPECT_EQ(doc::CheckSinglePlanFields(Single("1000", "99999999999", "1"), false, plan).Message,
              "sample size should be between 1 and lot size");
    EXPECT_EQ(plan.SampleSize, 2147483647);  // written before its check, as the dialog does
    EXPECT_EQ(doc::CheckSinglePlanFields(Single("99999999999", "1", "1"), false, plan).Message,
              "sample size should be between  1 and 9,999,999");
    // Twenty digits exceed even a 64-bit integer, so this covers a reading that goes through a
    // wider type first.
    EXPECT_EQ(doc::CheckSinglePlanFields(Single("1000", "10", "99999999999999999999"), false, plan)
                  .Message,
              "rejection value should be between 1 and sample size");
}

TEST(DoublePlanChecks, LimitsAndNothingWrittenOnFailure) {
    struct Case {
        const char *a1, *r1, *r2;
        const char* message;
    };
    // An acceptance number of -1 passes and -2 does not, although the message gives 0 as the lower
    // limit. The second rejection number may reach 150, the sum of both samples, but may not fall
    // below the first: 2 after 3 is refused.
    const Case cases[] = {
        {"-1", "3", "4", ""},
        {"-2", "3", "4", "acceptation value shoulb be between 0 and sample size"},
        {"2", "2", "4", ""},  // equal acceptance and rejection values pass
        {"2", "1", "4", "rejection value should be between acceptation value and sample size"},
        {"1", "3", "150", ""},
        {"1", "3", "2",
         "rejection value of sample 2 should be between rejection value at step 1 and sample "
         "size"},
        {"1.5", "3", "4", ""},  // taken as its whole part
        {"1,5", "3", "4", "le paramètre 'acceptation' contient des caractères invalides."},
    };
    for (const Case& c : cases) {
        doc::DoublePlanParams plan;
        const auto result = doc::CheckDoublePlanFields(Double(c.a1, c.r1, c.r2), false, plan);
        EXPECT_EQ(result.Message, c.message) << c.a1 << " " << c.r1 << " " << c.r2;
        // Shows both outcomes with one field: 50 from the form when everything passed, and the
        // constructed 100 when anything failed.
        EXPECT_EQ(plan.SampleSize1, result.Ok ? 50 : 100);
    }
    doc::DoublePlanParams plan;
    doc::DoublePlanFields f = Double("1.5", "3", "4");
    // The first acceptance text "1.5" passes as 1, so the check gets as far as the rates. This
    // dialog has its own spelling of the parameter name and its own text for the sum, which is why
    // the messages differ from those of the single plan.
    f.Group = {"10", "1", "1x"};
    EXPECT_EQ(doc::CheckDoublePlanFields(f, true, plan).Message,
              "le paramètre 'false négative' contient des caractères invalides.");
    f.Group = {"10", "50", "50"};
    EXPECT_EQ(doc::CheckDoublePlanFields(f, true, plan).Message,
              "sum of false positive + alse negative should not exceed 100");
    // The group rates still add up to 100, so getting the lot message proves that the lot size is
    // checked before the group block.
    f.Lot.LotSize = "0";
    EXPECT_EQ(doc::CheckDoublePlanFields(f, true, plan).Message,
              "sample size should be between 1 and 9,999,999");
}

doc::MultiplePlanFields Multiple(const char* count, std::vector<doc::StepFields> steps) {
    doc::MultiplePlanFields f;
    f.Lot.LotSize = "1000";
    f.StepCount = count;
    // Copies the given rows into the form's fixed array without a bound check, so a case must not
    // list more rows than the form has. Rows not given keep their constructed texts.
    for (std::size_t i = 0; i < steps.size(); ++i) {
        f.Steps[i] = steps[i];
    }
    return f;
}

TEST(MultiplePlanChecks, StepMessagesAndDerivedLastAcceptance) {
    struct Case {
        const char* count;
        std::vector<doc::StepFields> steps;
        const char* message;
    };
    // The samples of 20 add up to 20, 40 and 60, and a rejection number is held to the running
    // total: 61 at step 3 fails. It must also exceed the previous one, so 3 after 3 fails although
    // it equals the acceptance number 2 plus 1. An acceptance number may not fall below the one
    // before, so 0 after 1 fails. An empty count has its own message, apart from a count out of
    // range.
    const Case cases[] = {
        {"", {}, "number of steps must be specified"},
        {"0", {}, "number of steps should be between 2 and 9"},
        {"12", {}, "number of steps should be between 2 and 9"},
        {"3", {{"20", "-1", "3"}, {"20", "1", "4"}, {"20", "99", "5"}}, ""},
        {"3",
         {{"20", "-2", "3"}, {"20", "1", "4"}, {"20", "4", "5"}},
         "acceptation value 1 should be between 1 and size of sample 1"},
        {"3",
         {{"20", "1", "3"}, {"0", "1", "4"}, {"20", "4", "5"}},
         "sample size 2 should be between 1 and lot size"},
        {"3",
         {{"20", "1", "3"}, {"20", "0", "4"}, {"20", "4", "5"}},
         "acceptation value 2 should be between acceptation value  1 and the sum of sample "
         "sizes of samples from 1 to 2"},
        {"3",
         {{"20", "1", "3"}, {"20", "2", "3"}, {"20", "4", "5"}},
         "rejection value 2 should be between (acceptation value 2 )+1 the sum of sample sizes "
         "from sample 1 to 2. and should be greater than rejection value at previous step"},
        {"3",
         {{"20", "1", "3"}, {"20", "2", "4"}, {"20", "4", "61"}},
         "rejection value 3 should be between (acceptation value 3 )+1 the sum of sample sizes "
         "from sample 1 to 3. and should be greater than rejection value at previous step"},
        {"3",
         {{"20", "1,0", "3"}, {"20", "2", "4"}, {"20", "4", "5"}},
         "le paramètre 'acceptation 1' contient des caractères invalides."},
    };
    for (const Case& c : cases) {
        doc::MultiplePlanParams plan;
        const auto result = doc::CheckMultiplePlanFields(Multiple(c.count, c.steps), false, plan);
        EXPECT_EQ(result.Message, c.message) << c.count;
        if (result.Ok) {
            EXPECT_EQ(plan.StepCount, 3);
            // The passing case types 99 as its last acceptance number, far above any limit. It is
            // replaced by 5 - 1 = 4, so the last step leaves no undecided result.
            EXPECT_EQ(plan.Steps[2].AcceptanceNumber, 4);  // r(3) - 1, whatever was typed
            EXPECT_EQ(plan.Steps[0].AcceptanceNumber, -1);
        }
    }
    doc::MultiplePlanParams plan;
    // One form serves the three checks below. Each change repairs the fault before it, so the next
    // message comes from a later stage: first the lot size, then the sum of the rates, then their
    // sign.
    auto f = Multiple("2", {{"20", "1", "3"}, {"20", "2", "4"}});
    f.Lot.LotSize = "10000000";
    EXPECT_EQ(doc::CheckMultiplePlanFields(f, false, plan).Message,
              "size should be between  1 and 9,999,999");
    f.Lot.LotSize = "100";
    f.Group = {"5", "60", "40"};
    EXPECT_EQ(doc::CheckMultiplePlanFields(f, true, plan).Message,
              "sum of false positives + false negatives should be < 100");
    f.Group = {"5", "-1", "4"};
    EXPECT_EQ(doc::CheckMultiplePlanFields(f, true, plan).Message,
              "false rates must be between 0 and 100");
}

TEST(MultiplePlanChecks, StepsChangedHandlerStoresEveryCount) {
    struct Case {
        const char* text;
        bool rewrite;
        int count;
        int stored;
    };
    // Only 1 is rewritten. 0 is stored as it stands, which is how a multiple plan can end up with
    // no steps while installed, a state the loader tests expect to load.
    const Case cases[] = {
        {"1", true, 2, 3},  // shown as 2; the rewrite runs the handler again
        {"2", false, 2, 2}, {"9", false, 9, 9},
        {"0", false, 0, 0}, {"", false, 0, 0},  // an emptied field counts 0 and stores it
    };
    for (const Case& c : cases) {
        doc::MultiplePlanParams plan;  // StepCount 3
        // The handler runs on each change of the text, before any check of the whole dialog, so it
        // must cope with texts that are only half typed.
        const doc::StepCountChange change = doc::ApplyStepCountText(c.text, plan);
        EXPECT_EQ(change.RewriteAsTwo, c.rewrite) << c.text;
        EXPECT_EQ(change.Count, c.count) << c.text;
        EXPECT_EQ(plan.StepCount, c.stored) << c.text;
    }
}

doc::ProgressivePlanFields Progressive(const char* a, const char* r, const char* s,
                                       const char* nmax, const char* rmax) {
    doc::ProgressivePlanFields f;
    f.Lot.LotSize = "1000000";
    f.AcceptanceOrigin = a;
    f.RejectionOrigin = r;
    f.Slope = s;
    f.NMax = nmax;
    f.RMax = rmax;
    return f;
}

TEST(ProgressivePlanChecks, LimitsInTheDialogsOrder) {
    struct Case {
        const char *a, *r, *s, *nmax, *rmax;
        const char* message;
    };
    // The first two cases hold the limits of every field, which all pass. NMAX 0 with RMAX 1 is
    // within both ranges and fails only the comparison between them, while 5 with 5 passes
    // although the message says "greater".
    const Case cases[] = {
        {"-0.001", "0.001", "0.000001", "1", "1", ""},
        {"-999.999", "999.999", "0.999999", "100000", "100000", ""},
        {"0", "1", "0.5", "10", "5",
         "origine of acceptation line should be between  -999.999 and -0.001"},
        {"-1000", "1", "0.5", "10", "5",
         "origine of acceptation line should be between  -999.999 and -0.001"},
        {"-1", "1000", "0.5", "10", "5",
         "origine of rejection line should be between 0.001 et 999.999"},
        {"-1", "1", "1", "10", "5", "slope should be between 0.000001 and 0.999999"},
        {"-1", "1", "0", "10", "5", "slope should be between 0.000001 and 0.999999"},
        {"-1", "1", "0.5", "100001", "5", "NMAX shopul be between 0 and 100000"},
        {"-1", "1", "0.5", "10", "0", "RMAX shoul be between  1 and 100000"},
        {"-1", "1", "0.5", "0", "1", "NMAX should be greater than RMAX"},
        {"-1", "1", "0.5", "5", "5", ""},
    };
    for (const Case& c : cases) {
        doc::ProgressivePlanParams plan;
        const auto result = doc::CheckProgressivePlanFields(
            Progressive(c.a, c.r, c.s, c.nmax, c.rmax), false, plan);
        EXPECT_EQ(result.Message, c.message) << c.a << " " << c.r << " " << c.s;
        // A new plan has a slope of 0.5. The first two cases show the typed slope being stored,
        // and the cases with slopes of 1 and 0 show that a refused one is not.
        EXPECT_EQ(plan.Slope, result.Ok ? doc::ReadRealNumber(c.s) : 0.5);  // written at the end
    }
    // The text of every line is checked before any range: a bad slope comes before a bad lot.
    doc::ProgressivePlanParams plan;
    // Two faults at once: the comma in the slope and a lot size of 0. Only the slope may be
    // reported.
    auto f = Progressive("-1", "1", "0,5", "10", "5");
    f.Lot.LotSize = "0";
    EXPECT_EQ(doc::CheckProgressivePlanFields(f, false, plan).Message,
              "le paramètre 'slope' contient des caractères invalides.");
}

TEST(QualityCriteriaChecks, LimitsAndOptQl) {
    struct Case {
        const char *aql, *lql, *alpha, *beta, *optql;
        const char* message;
    };
    // AQL and LQL may not be equal, so 1 with 1 fails, whereas optQL may equal LQL: 5 passes and
    // 5.1 does not. Alpha and beta have to stay strictly between 0 and 100.
    const Case cases[] = {
        {"0", "5", "5", "10", "1", "AQL should be between 0.0001 and 99.9999"},
        {"0.0001", "5", "5", "10", "1", ""},
        {"1", "1", "5", "10", "1", "LQL should be as: AQL < LQL <= 99.9999"},
        {"1", "5", "100", "10", "1", "alpha should be between 0.0001 and 99.9999"},
        {"1", "5", "5", "0", "1", "beta should be between 0.0001 and 99.9999"},
        {"1", "5", "5", "10", "5", ""},
        {"1", "5", "5", "10", "5.1", "optQL should be between AQL and LQL"},
        {"1", "5x", "5", "10", "1", "le paramètre 'LQL' contient des caractères invalides."},
    };
    for (const Case& c : cases) {
        // The argument true below tells the check that the dialog has an optQL field. It must be
        // on here, or the 5.1 case would pass.
        doc::QualityCriteria criteria;
        const auto result = doc::CheckQualityCriteriaFields(
            {c.aql, c.lql, c.alpha, c.beta, c.optql}, true, criteria);
        EXPECT_EQ(result.Message, c.message) << c.aql << " " << c.lql;
    }
    doc::QualityCriteria criteria;
    // 42 lies outside the AQL to LQL range of 1 to 5, so it could not have come from a successful
    // check. With false, not even the characters of "junk" are looked at.
    criteria.OptQl = 42.0;
    EXPECT_TRUE(doc::CheckQualityCriteriaFields({"1", "5", "5", "10", "junk"}, false, criteria).Ok);
    EXPECT_EQ(criteria.OptQl, 42.0);  // untouched without the optQL field
    // These criteria stay in percent, unlike those of the group search, which are stored as
    // fractions.
    EXPECT_EQ(criteria.Lql, 5.0);
}

TEST(GroupSearchChecks, LimitsAndGroupSizeTest) {
    struct Case {
        const char *aql, *lql, *fp, *fn, *g, *steps;
        const char* message;
        const char* sizeMessage;  // the test of OK, when the fields pass
    };
    const char* tooHigh =
        "The size of groups is too high for the objectives. Use the button 'Find group size' "
        "for an optimal size.";
    // Two step counts differ from the message, which says 3 to 9: 2 passes and 1 fails. The sum of
    // the rates is tested before their range, and in such a way that a NaN fails it: "nan" gets
    // the sum message, while "-inf" passes the sum and is caught as negative. With false rates of
    // 0, PA is the chance that a group holds at least one defective item: 1 - 0.99^50 is about
    // 0.395, and 1 - 0.95^100 about 0.994.
    const Case cases[] = {
        {"0", "10", "0", "0", "13", "3", "AQL must exceed 0.0001", ""},
        {"5", "5", "0", "0", "13", "3", "AQL can not be greater than LQL", ""},
        {"5", "100", "0", "0", "13", "3", "LQL can not exceed 99.9999", ""},
        {"5", "10", "60", "40", "13", "3",
         "sum of false positive and false negative should not exceed 100", ""},
        {"5", "10", "0", "0", "13", "1", "number of steps should be between 3 et 9", ""},
        {"5", "10", "0", "0", "13", "2", "", ""},
        {"5", "10", "0", "0", "0", "3", "", "The size of group can't be null"},
        // Below one item, as the plan dialogs refuse it; once only 0 was refused.
        {"5", "10", "0", "0", "-5", "3", "", "The size of group can't be null"},
        // Negative rates, which the plan dialogs refuse, are refused with their message.
        {"5", "10", "-5", "-1", "13", "3",
         "false positive and false negative should be between 0 and 100", ""},
        {"5", "10", "0", "-1", "13", "3",
         "false positive and false negative should be between 0 and 100", ""},
        {"5", "10", "-inf", "0", "13", "3",
         "false positive and false negative should be between 0 and 100", ""},
        {"5", "10", "100", "0", "13", "3",
         "sum of false positive and false negative should not exceed 100", ""},
        {"5", "10", "nan", "0", "13", "3",
         "sum of false positive and false negative should not exceed 100", ""},
        {"1", "5", "0", "0", "50", "3", "", ""},         // PA about 0.395, PL about 0.923
        {"1", "5", "0", "0", "100", "3", "", ""},        // PA about 0.634, PL about 0.994
        {"5", "10", "0", "0", "100", "3", "", tooHigh},  // PA about 0.994 > 0.985
    };
    for (const Case& c : cases) {
        engine::GroupSearchCriteria criteria;
        const auto result = doc::CheckGroupSearchFields(
            {c.aql, c.lql, "5", "5", c.fp, c.fn, c.g, c.steps}, criteria);
        EXPECT_EQ(result.Message, c.message) << c.aql << " " << c.lql << " " << c.g;
        // The size test takes the criteria filled in by the field check, so it makes sense only
        // after that check has passed.
        if (result.Ok) {
            EXPECT_EQ(doc::CheckGroupSizeForObjectives(criteria).Message, c.sizeMessage) << c.g;
        }
    }
    engine::GroupSearchCriteria refused;
    EXPECT_EQ(
        doc::CheckGroupSearchFields({"5", "10", "5", "5", "0", "-1", "13", "3"}, refused).Control,
        1118);  // the false negative field
    // The beta of 0 passes the field check, because the risks are tested apart by
    // CheckGroupSearchRisks. Alpha is at its lower limit of 0.0001 and passes, so the message must
    // name beta.
    engine::GroupSearchCriteria criteria;
    ASSERT_TRUE(
        doc::CheckGroupSearchFields({"1", "5", "0.0001", "0", "0", "0", "13", "3"}, criteria).Ok);
    // Typed as 1 %, stored as the fraction 0.01.
    EXPECT_DOUBLE_EQ(criteria.Aql, 0.01);
    EXPECT_TRUE(doc::CheckGroupSearchRisks(criteria).Message ==
                "beta should be between 0.0001 and 99.9999");
}

TEST(CurveRangeChecks, RangePointsAndSpecificValues) {
    struct Case {
        const char *min, *max, *points, *count;
        std::vector<std::string> lines;
        const char* message;
    };
    // A maximum of 100 is accepted but 100.5 is not, and the minimum must lie below the maximum,
    // so 5 with 5 fails. Specific values are typed one per line: having fewer lines than the count
    // is an error, but an empty line counts as a value of 0.
    const Case cases[] = {
        {"0", "100", "100", "0", {}, ""},
        {"0", "100.5", "100", "0", {}, "max value should be between min and 99.999"},
        {"5", "5", "100", "0", {}, "max value should be between min and 99.999"},
        {"-1", "5", "100", "0", {}, "minimum value should be between 0 and 99.999"},
        {"0", "20", "350", "0", {}, ""},
        {"0", "20", "351", "0", {}, "number of points should be between 1 and 350"},
        {"0", "20", "100", "11", {}, "number of specific points should be between 0 and 10"},
        {"0", "20", "100", "3", {"2.5", "7"}, "more specific values are expected"},
        {"0", "20", "100", "1", {"45"}, "specific value 45.00 should be between min and max"},
        {"0",
         "20",
         "100",
         "2",
         {"2", "3,1"},
         "le paramètre 'specific value 2' contient des caractères invalides."},
        {"0", "20", "100", "3", {"2.500", "7.000", ""}, ""},  // an empty last line reads as 0
    };
    for (const Case& c : cases) {
        doc::CurveRange range;
        // One value from before, so that the count afterwards shows whether the check got as far
        // as discarding the old list: 0 if it did, 1 if it stopped earlier.
        range.SetSpecificValues({0.5});
        const auto result =
            doc::CheckCurveRangeFields({c.min, c.max, c.points, c.count, c.lines}, range);
        EXPECT_EQ(result.Message, c.message) << c.min << " " << c.max << " " << c.points;
        const std::string m = c.message;
        // rfind with position 0 tests whether the message starts with the text. These three
        // openings belong to failures met while the specific values are read; messages about the
        // range, the number of points or the count itself come earlier.
        if (m.rfind("more", 0) == 0 || m.rfind("specific value", 0) == 0 ||
            m.rfind("le param", 0) == 0) {
            EXPECT_EQ(range.SpecificCount, 0);  // discarded before they were read
        } else if (!result.Ok) {
            EXPECT_EQ(range.SpecificCount, 1);  // a failure before them keeps them
        }
    }
    doc::CurveRange range;
    ASSERT_TRUE(doc::CheckCurveRangeFields({"0", "100", "100", "2", {"2.5", "7"}}, range).Ok);
    // A typed 100 is stored as 99.999, since the quality has to stay below 100 %. The loader
    // refuses a Range.Maximum of 100.0.
    EXPECT_DOUBLE_EQ(range.Maximum, 99.999);
    // ASSERT, because the next two lines index the list and need both values to exist. They are
    // typed in percent and stored as fractions: 2.5 becomes 0.025.
    ASSERT_EQ(range.SpecificCount, 2);
    EXPECT_DOUBLE_EQ(range.SpecificValues[0], 0.025);
    EXPECT_DOUBLE_EQ(range.SpecificValues[1], 0.07);
    // The carriage returns are dropped, and the line break at the end yields an empty third entry.
    // This is where the empty last line in the cases above comes from.
    EXPECT_EQ(doc::SplitFieldLines("2.500\r\n7.000\r\n"),
              (std::vector<std::string>{"2.500", "7.000", ""}));
}

TEST(MaxOrdinateCheck, PositiveOnly) {
    double v = 0.0;
    // "0" fails because the limit is strict, and the empty text fails the same way because it
    // reads as 0.
    EXPECT_EQ(doc::CheckMaxOrdinateField("0", v).Message, "maximum value must be >0");
    EXPECT_EQ(doc::CheckMaxOrdinateField("-1", v).Message, "maximum value must be >0");
    EXPECT_EQ(doc::CheckMaxOrdinateField("", v).Message, "maximum value must be >0");
    EXPECT_TRUE(doc::CheckMaxOrdinateField("1e", v).Message.find("invalides") != std::string::npos);
    // The value is written to v in percentless form, exactly as typed, and v is what the caller
    // goes on with.
    EXPECT_TRUE(doc::CheckMaxOrdinateField("250.5", v).Ok);
    EXPECT_DOUBLE_EQ(v, 250.5);
}

}  // namespace
