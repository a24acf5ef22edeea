// Loading files that may come from anywhere: truncated files, values the document cannot hold
// or index with, and counts beyond what a computation can afford are refused, naming the field;
// every state the program itself can store (leftovers of refused or cancelled entries, records
// of plans not installed) loads and computes without a value that is not a number.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "document/document_file.h"
#include "document/loaded_document_checks.h"
#include "document_test_support.h"

namespace {

using Edit = std::function<void(doc::CPlot9Doc&)>;

// planKind as the file stores it, in range or not.
doc::CPlot9Doc Installed(int planKind) {
    // The rest of the document keeps its constructed values, so a case changes only what it is
    // about. Range.Maximum is in percent, 20.0 meaning 20 %, while Range.SpecificValues holds
    // fractions, 0.02 meaning 2 %. The number is cast without a range check, which lets 9 or -1
    // reach the encoder just as a file could hold them.
    doc::CPlot9Doc d;
    d.PlanKind = static_cast<doc::PlanKind>(planKind);
    d.Range.Maximum = 20.0;
    return d;
}
// Goes through StoredValue so that a named plan kind and its stored number build the same
// document.
doc::CPlot9Doc Installed(doc::PlanKind planKind) {
    return Installed(doc::StoredValue(planKind));
}

// The field is searched for as a substring of the message, so the wording around it may change,
// and "Range.SpecificValues" also matches a message naming "Range.SpecificValues[1]". The bytes go
// through LoadDocumentBytes because the callers cover both missing bytes and complete files with
// values out of range.
void ExpectRefused(const std::vector<std::uint8_t>& bytes, const std::string& field) {
    doc::CPlot9Doc d;
    d.PlanKind = doc::PlanKind::Double;
    // No edit in these tests sets ScrollX, so 77 still marks the target when the refused bytes
    // hold a double plan themselves and PlanKind alone would look unchanged.
    d.ScrollX = 77;
    const doc::FileResult result = doc::LoadDocumentBytes(bytes, d);
    EXPECT_FALSE(result.Ok);
    EXPECT_NE(result.Message.find(field), std::string::npos) << result.Message;
    // A refused file leaves the document as it was.
    EXPECT_EQ(d.PlanKind, doc::PlanKind::Double);
    EXPECT_EQ(d.ScrollX, 77);
}

TEST(DocumentLoader, AFileThatEndsEarlyIsRefusedNamingTheMissingField) {
    doc::CPlot9Doc d = Installed(doc::PlanKind::Single);
    const std::vector<std::uint8_t> full = doc::EncodeDocument(d);
    // Tries each proper prefix, from no bytes at all to one byte short. The full length is left
    // out because that is a complete file.
    for (std::size_t length = 0; length < full.size(); ++length) {
        const std::vector<std::uint8_t> part(full.begin(), full.begin() + length);
        doc::CPlot9Doc target;
        const doc::FileResult result = doc::DecodeDocument(part, target);
        // ASSERT rather than EXPECT, so a decoder that accepts short files stops at the first such
        // length, which is printed, instead of failing hundreds of times.
        ASSERT_FALSE(result.Ok) << length;
        ASSERT_NE(result.Message.find("ends before"), std::string::npos) << result.Message;
    }
    // With no bytes at all the first field of the format is the missing one, so this pins PlanKind
    // to the start of the file.
    ExpectRefused({}, "PlanKind");
    ExpectRefused(std::vector<std::uint8_t>(full.begin(), full.begin() + 40), "SinglePlan.LotSize");
    // Steps are numbered from 1 in messages but from 0 in the array, so Steps[1] here is Steps[0]
    // in code. The next cut lies 100 bytes further on, which fits steps of three 4-byte numbers:
    // eight steps of 12 bytes plus one number lead from the acceptance number of step 1 to the
    // rejection number of step 9.
    ExpectRefused(std::vector<std::uint8_t>(full.begin(), full.begin() + 130),
                  "MultiplePlan.Steps[1].AcceptanceNumber");
    ExpectRefused(std::vector<std::uint8_t>(full.begin(), full.begin() + 230),
                  "MultiplePlan.Steps[9].RejectionNumber");
    // Three of the four bytes of the count are still there: a field that is only partly present
    // counts as missing.
    ExpectRefused(std::vector<std::uint8_t>(full.begin(), full.end() - 1), "Range.SpecificCount");
}

TEST(DocumentLoader, SpecificValuesBeyondTheEndOfTheFileAreRefused) {
    // The count of 3 is itself within its limits, so the refusal has to come from comparing it
    // with the bytes that follow.
    doc::CPlot9Doc d = Installed(doc::PlanKind::Single);
    d.Range.SetSpecificValues({0.01, 0.02, 0.03});
    std::vector<std::uint8_t> bytes = doc::EncodeDocument(d);
    bytes.resize(bytes.size() - 8);  // the count says 3, two values are present
    ExpectRefused(bytes, "Range.SpecificValues");
}

TEST(DocumentLoader, BytesAfterTheSpecificValuesAreIgnored) {
    doc::CPlot9Doc d = Installed(doc::PlanKind::Single);
    d.Range.SetSpecificValues({0.01});
    std::vector<std::uint8_t> bytes = doc::EncodeDocument(d);
    // Eight bytes of 0xFF read as a double give a NaN, so if the loader took more values than the
    // count of 1 allows, the comparison below would fail.
    bytes.insert(bytes.end(), 100, 0xFF);
    doc::CPlot9Doc loaded;
    ASSERT_TRUE(doc::LoadDocumentBytes(bytes, loaded).Ok);
    EXPECT_EQ(loaded.Range.SpecificValues, (std::vector<double>{0.01}));
}

TEST(DocumentLoader, SpecificCountOutsideItsLimitsIsRefused) {
    // The count is the last four bytes of the fixed part.
    for (std::int32_t count : {11, -1, 1 << 30}) {
        // Encoded afresh for each count, so the patch and the padding of one round do not carry
        // over into the next.
        std::vector<std::uint8_t> bytes = doc::EncodeDocument(Installed(doc::PlanKind::Single));
        // Writes the count with its low byte first: 11 becomes 0B 00 00 00 and 1 << 30 becomes 00
        // 00 00 40. The cast to an unsigned type makes the shifts well defined for -1, which
        // becomes FF FF FF FF.
        for (int i = 0; i < 4; ++i) {
            bytes[332 + i] =
                static_cast<std::uint8_t>(static_cast<std::uint32_t>(count) >> (8 * i));
        }
        // Eleven values need 88 bytes, so with 100 added the count of 11 is refused for its limit
        // of ten and not because the file ends too soon. The count of 1 << 30 would ask for 8 GiB
        // of doubles, so it has to be refused before any storage is sized from it.
        bytes.resize(bytes.size() + 100, 0);
        ExpectRefused(bytes, "Range.SpecificCount");
    }
}

// Every ordered comparison with a NaN is false, so a check written as "below the minimum or above
// the maximum" lets it pass. That is why the cases below try it separately from ordinary values
// out of range.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

struct RefusedCase {
    const char* what;
    // A plain number, so that kinds outside the enumeration can be given. 0 is no plan, and 1 to 4
    // are the single, double, multiple and progressive plans. In the cases, 5 to 8 use the same
    // four records in the same order, with the group test added.
    int planKind;
    Edit edit;
    const char* field;
};

// Which checks apply depends on the installed plan. Slot numbers, the interval count, the step
// count and finite values are checked whatever is installed, even in records not in use. Curve
// choice, lot kinds, truncations and number ranges are tried only with the plan that uses them,
// since EveryStateTheProgramCanStoreLoadsAndComputesSoundly expects the same leftovers to load
// elsewhere.
TEST(DocumentLoader, ValuesTheDocumentCannotHoldAreRefusedNamingTheField) {
    const RefusedCase cases[] = {
        {"slot beyond the 38", 1, [](doc::CPlot9Doc& d) { d.XSeries = 38; }, "XSeries"},
        {"negative slot", 1, [](doc::CPlot9Doc& d) { d.YSeries = -1; }, "YSeries"},
        {"slot beyond the 38, no plan", 0, [](doc::CPlot9Doc& d) { d.YSeries = 40; }, "YSeries"},
        {"no grid interval", 1, [](doc::CPlot9Doc& d) { d.Range.PointCount = 0; },
         "Range.PointCount"},
        {"351 intervals", 0, [](doc::CPlot9Doc& d) { d.Range.PointCount = 351; },
         "Range.PointCount"},
        {"plan kind 9", 9, [](doc::CPlot9Doc&) {}, "PlanKind"},
        {"plan kind -1", -1, [](doc::CPlot9Doc&) {}, "PlanKind"},
        {"ten steps, plan not installed", 1,
         [](doc::CPlot9Doc& d) { d.MultiplePlan.StepCount = 10; }, "MultiplePlan.StepCount"},
        {"NaN in a record not installed", 1,
         [](doc::CPlot9Doc& d) { d.ProgressivePlan.Slope = kNaN; }, "ProgressivePlan.Slope"},
        {"infinite rate", 0, [](doc::CPlot9Doc& d) { d.DoublePlan.FalsePositive = kInf; },
         "DoublePlan.FalsePositive"},
        {"NaN specific value", 1, [](doc::CPlot9Doc& d) { d.Range.SetSpecificValues({kNaN}); },
         "Range.SpecificValues[1]"},
        {"specific value of 100 %", 1,
         [](doc::CPlot9Doc& d) {
             // As fractions these are 10 % and 100 %. The first is valid, so the message has to
             // point at the second value, counted from 1.
             d.Range.SetSpecificValues({0.1, 1.0});
         },
         "Range.SpecificValues[2]"},
        {"maximum of 100 %", 1, [](doc::CPlot9Doc& d) { d.Range.Maximum = 100.0; },
         "Range.Maximum"},
        {"negative minimum", 1, [](doc::CPlot9Doc& d) { d.Range.Minimum = -1.0; }, "Range.Minimum"},
        // Fields the view indexes with, once a plan is installed.
        {"no point plotted", 1, [](doc::CPlot9Doc& d) { d.SeriesLength = 0; }, "SeriesLength"},
        {"362 points plotted", 1, [](doc::CPlot9Doc& d) { d.SeriesLength = 362; }, "SeriesLength"},
        {"curve type 0", 1, [](doc::CPlot9Doc& d) { d.CurveType = static_cast<doc::CurveType>(0); },
         "CurveType"},
        {"curve type 8", 1, [](doc::CPlot9Doc& d) { d.CurveType = static_cast<doc::CurveType>(8); },
         "CurveType"},
        {"ordinate kind 4", 1,
         [](doc::CPlot9Doc& d) { d.OrdinateKind = static_cast<doc::OrdinateKind>(4); },
         "OrdinateKind"},
        {"curve step 10", 3, [](doc::CPlot9Doc& d) { d.CurveStep = 10; }, "CurveStep"},
        {"third step of a double plan", 2,
         [](doc::CPlot9Doc& d) {
             // A per-step curve is a valid choice for a double plan, so the refusal must name the
             // step, as such a plan has only two.
             d.CurveType = doc::CurveType::StepRejection;
             d.CurveStep = 3;
         },
         "CurveStep"},
        {"per-step curve of a single plan", 1,
         [](doc::CPlot9Doc& d) {
             // Step 1 would be in range, but a single plan has no per-step curves, so the curve
             // type is named and not the step.
             d.CurveType = doc::CurveType::StepAcceptance;
             d.CurveStep = 1;
         },
         "CurveType"},
        {"per-step curve of a progressive plan", 8,
         [](doc::CPlot9Doc& d) {
             d.CurveType = doc::CurveType::StepIndecision;
             d.CurveStep = 1;
         },
         "CurveType"},
        {"lot kind 2", 1, [](doc::CPlot9Doc& d) { d.SinglePlan.LotKind = 2; },
         "SinglePlan.LotKind"},
        {"single plan truncation 3", 5, [](doc::CPlot9Doc& d) { d.SinglePlan.Truncation = 3; },
         "SinglePlan.Truncation"},
        {"double plan truncation 5", 2, [](doc::CPlot9Doc& d) { d.DoublePlan.Truncation = 5; },
         "DoublePlan.Truncation"},
        {"defect removal 2", 3, [](doc::CPlot9Doc& d) { d.MultiplePlan.DefectRemoval = 2; },
         "MultiplePlan.DefectRemoval"},
        {"progressive lot kind 7", 4, [](doc::CPlot9Doc& d) { d.ProgressivePlan.LotKind = 7; },
         "ProgressivePlan.LotKind"},
        // No number field holds a minus sign.
        {"negative lot size", 1, [](doc::CPlot9Doc& d) { d.SinglePlan.LotSize = -1; },
         "SinglePlan.LotSize"},
        {"negative sample size", 2, [](doc::CPlot9Doc& d) { d.DoublePlan.SampleSize2 = -5; },
         "DoublePlan.SampleSize2"},
        {"negative rejection number", 3,
         [](doc::CPlot9Doc& d) { d.MultiplePlan.Steps[2].RejectionNumber = -1; },
         "MultiplePlan.Steps[3].RejectionNumber"},
        {"acceptance number below -1", 3,
         [](doc::CPlot9Doc& d) { d.MultiplePlan.Steps[0].AcceptanceNumber = -2; },
         "MultiplePlan.Steps[1].AcceptanceNumber"},
        {"negative group size", 7, [](doc::CPlot9Doc& d) { d.MultiplePlan.GroupSize = -1; },
         "MultiplePlan.GroupSize"},
        {"negative NMAX", 4, [](doc::CPlot9Doc& d) { d.ProgressivePlan.NMax = -1; },
         "ProgressivePlan.NMax"},
        // Counts a computation cannot afford: tables are sized from the samples.
        {"sample of ten million", 1, [](doc::CPlot9Doc& d) { d.SinglePlan.SampleSize = 10000000; },
         "SinglePlan.SampleSize"},
        {"sample of two thousand million", 3,
         [](doc::CPlot9Doc& d) { d.MultiplePlan.Steps[1].SampleSize = 2000000000; },
         "MultiplePlan.Steps[2].SampleSize"},
        {"NMAX above 100000", 4, [](doc::CPlot9Doc& d) { d.ProgressivePlan.NMax = 100001; },
         "ProgressivePlan.NMax"},
        {"RMAX of 0", 4, [](doc::CPlot9Doc& d) { d.ProgressivePlan.RMax = 0; },
         "ProgressivePlan.RMax"},
        {"band of undecided counts of a million", 4,
         [](doc::CPlot9Doc& d) { d.ProgressivePlan.RejectionOrigin = 1e6; },
         "ProgressivePlan.RejectionOrigin"},
        {"acceptance line above the origin", 4,
         [](doc::CPlot9Doc& d) { d.ProgressivePlan.AcceptanceOrigin = 0.5; },
         "ProgressivePlan.AcceptanceOrigin"},
        {"slope of 1", 8, [](doc::CPlot9Doc& d) { d.ProgressivePlan.Slope = 1.0; },
         "ProgressivePlan.Slope"},
        // The group test's rates: an inverse mapping needs FP + FN below 100 %.
        {"rates summing to 100 %", 5,
         [](doc::CPlot9Doc& d) {
             // Each rate is valid by itself; only the sum of exactly 100 is refused, so the
             // message names both fields.
             d.SinglePlan.FalsePositive = 60.0;
             d.SinglePlan.FalseNegative = 40.0;
         },
         "SinglePlan.FalsePositive + SinglePlan.FalseNegative"},
        {"negative rate", 6, [](doc::CPlot9Doc& d) { d.DoublePlan.FalseNegative = -1.0; },
         "DoublePlan.FalseNegative"},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new document for each case keeps the edits from adding up, so a refusal comes from
        // this edit alone.
        doc::CPlot9Doc d = Installed(c.planKind);
        c.edit(d);
        ExpectRefused(doc::EncodeDocument(d), c.field);
    }
}

struct LoadsCase {
    const char* what;
    int planKind;
    Edit edit;
};

// The counterpart of the refusals above: values that are odd but storable must load, and the
// curves must then hold finite numbers only. A stricter loader check that breaks a case here would
// lock users out of documents the program itself saved.
TEST(DocumentLoader, EveryStateTheProgramCanStoreLoadsAndComputesSoundly) {
    const LoadsCase cases[] = {
        {"multiple plan installed with its step count cleared", 3,
         [](doc::CPlot9Doc& d) { d.MultiplePlan.StepCount = 0; }},
        {"half-written step list", 7,
         [](doc::CPlot9Doc& d) {
             // Five steps are announced, but step 4 is all zeros and step 5 has a rejection number
             // of 2. Its acceptance number of -1 is the lowest the loader takes; -2 is refused.
             d.MultiplePlan.StepCount = 5;
             d.MultiplePlan.Steps[3] = {0, 0, 0};
             d.MultiplePlan.Steps[4] = {100, -1, 2};
         }},
        {"rejection curve of a step the step count no longer holds", 3,
         [](doc::CPlot9Doc& d) {
             // Step 3 is still accepted with a step count of 2, unlike step 3 of a double plan,
             // because clearing or lowering the count leaves the curve choice behind.
             d.MultiplePlan.StepCount = 2;
             d.SelectCurve(doc::CurveType::StepRejection, 3);
         }},
        {"sample size 0", 1, [](doc::CPlot9Doc& d) { d.SinglePlan.SampleSize = 0; }},
        {"rejection number 0", 1, [](doc::CPlot9Doc& d) { d.SinglePlan.RejectionNumber = 0; }},
        {"rejection number far above the sample", 2,
         [](doc::CPlot9Doc& d) { d.DoublePlan.RejectionNumber2 = 2147483647; }},
        {"group size 0", 5, [](doc::CPlot9Doc& d) { d.SinglePlan.GroupSize = 0; }},
        {"group size 0, progressive", 8,
         [](doc::CPlot9Doc& d) { d.ProgressivePlan.GroupSize = 0; }},
        {"single-lot sample larger than its lot", 1,
         [](doc::CPlot9Doc& d) {
             // LotKind 1 is the single lot. A sample of 500 cannot be drawn from 100 items, yet
             // the state loads and must give finite curves.
             d.SinglePlan.LotKind = 1;
             d.SinglePlan.LotSize = 100;
             d.SinglePlan.SampleSize = 500;
         }},
        {"single lot of 0 items", 2,
         [](doc::CPlot9Doc& d) {
             d.DoublePlan.LotKind = 1;
             d.DoublePlan.LotSize = 0;
         }},
        {"minimum above the maximum", 1,
         [](doc::CPlot9Doc& d) {
             // The range has a negative width here and a width of zero in the next case, so a
             // computation that divides by the width would show up as non-finite cells.
             d.Range.Minimum = 15.0;
             d.Range.Maximum = 10.0;
         }},
        {"minimum equal to the maximum", 4,
         [](doc::CPlot9Doc& d) {
             d.Range.Minimum = 10.0;
             d.Range.Maximum = 10.0;
         }},
        {"records of plans not installed hold leftovers", 1,
         [](doc::CPlot9Doc& d) {
             // Several of these would be refused in an installed plan, such as a negative sample
             // size or a slope of 1 or more. They pass because all are finite and belong to
             // records the single plan does not read.
             d.DoublePlan.LotSize = -7;
             d.DoublePlan.Truncation = 200;
             d.MultiplePlan.LotKind = 9;
             d.MultiplePlan.Steps[0].SampleSize = -100;
             d.ProgressivePlan.Slope = 5.0;
             d.ProgressivePlan.NMax = -3;
             d.SinglePlan.FalsePositive = 99.0;  // a classical plan ignores its group block
             d.SinglePlan.FalseNegative = 99.0;
         }},
        {"no plan installed: the plotting fields are not read", 0,
         [](doc::CPlot9Doc& d) {
             d.CurveType = static_cast<doc::CurveType>(0);
             d.OrdinateKind = static_cast<doc::OrdinateKind>(99);
             d.SeriesLength = -4;
             d.CurveStep = 12;
             d.SinglePlan.SampleSize = 2147483647;
         }},
        {"ten specific values, 350 intervals, nine steps", 7,
         [](doc::CPlot9Doc& d) {
             // The largest plot: 350 intervals have 351 grid points, and ten specific values bring
             // the total to 361, the longest SeriesLength accepted. The ten values are all 0.0, so
             // duplicates and a quality of zero are covered too.
             d.MultiplePlan.StepCount = 9;
             d.Range.PointCount = 350;
             d.Range.SetSpecificValues(std::vector<double>(10, 0.0));
             d.SeriesLength = 361;
         }},
        {"classical plan beside extreme rates of its group block", 4,
         [](doc::CPlot9Doc& d) { d.ProgressivePlan.FalseNegative = 300.0; }},
    };
    for (const LoadsCase& c : cases) {
        SCOPED_TRACE(c.what);
        doc::CPlot9Doc d = Installed(c.planKind);
        c.edit(d);
        doc::CPlot9Doc loaded;
        const doc::FileResult result = doc::LoadDocumentBytes(doc::EncodeDocument(d), loaded);
        // The cells of a refused document would say nothing, so the test stops here with the
        // loader's message.
        ASSERT_TRUE(result.Ok) << result.Message;
        EXPECT_EQ(doc::StoredValue(loaded.PlanKind), c.planKind);
        EXPECT_EQ(doctest_support::NonFiniteCells(loaded), 0);
    }
}

TEST(DocumentLoader, TheLimitsThemselvesLoad) {
    // Checked without computing: the largest sample the dialogs confirm, the band of origins
    // -999.999 and 999.999, NMAX and RMAX of 100000.
    doc::CPlot9Doc d = Installed(doc::PlanKind::Single);
    d.SinglePlan.SampleSize = doc::kMaxLoadedSampleSize;
    // An empty text means that no field was refused.
    EXPECT_EQ(doc::CheckLoadedDocument(d), "");
    // Assigning a new document drops the large sample size, so the checks below concern the
    // progressive limits alone.
    d = Installed(doc::PlanKind::Progressive);
    d.ProgressivePlan.AcceptanceOrigin = -999.999;
    d.ProgressivePlan.RejectionOrigin = 999.999;
    d.ProgressivePlan.Slope = 0.000001;
    d.ProgressivePlan.NMax = 100000;
    d.ProgressivePlan.RMax = 100000;
    EXPECT_EQ(doc::CheckLoadedDocument(d), "");
    d.ProgressivePlan.Slope = 0.999999;
    // An NMAX of 0 with an RMAX of 1 loads, although the progressive plan dialog refuses that pair
    // because NMAX is below RMAX. The loader holds each number to its own range only. The origins
    // are still at their outer limits from above.
    d.ProgressivePlan.NMax = 0;
    d.ProgressivePlan.RMax = 1;
    EXPECT_EQ(doc::CheckLoadedDocument(d), "");
}

}  // namespace
