// The document file: byte-exact fixtures written from the field table, save and reopen of the
// chart state, and the safe save that never destroys the previous file.
#include "document/document_file.h"

#include <gtest/gtest.h>

#include <bit>
#include <filesystem>
#include <string>

#include "../support/full_disk.h"
#include "document_test_support.h"

namespace {

using doctest_support::ReadBytes;
using doctest_support::ScratchDirectory;

std::string Fixture(const std::string& name) {
    return std::string(LOTWISE_TEST_DATA) + "/document/" + name;
}

TEST(DocumentFile, NewDocumentWithSinglePlanSavesTheFixtureBytes) {
    doc::CPlot9Doc d;
    d.InstallPlan(doc::PlanKind::Single, false, false);
    const std::vector<std::uint8_t> bytes = doc::EncodeDocument(d);
    // The size is written out as a number, so a change to the layout constant cannot pass
    // unnoticed.
    EXPECT_EQ(bytes.size(), 336u);
    EXPECT_EQ(bytes, ReadBytes(Fixture("single_plan_installed.bin")));

    // The values are deliberately out of order: the file and the curve rows keep the order given.
    // Three of them add 3 x 8 bytes, 336 + 24 = 360.
    d.Range.SetSpecificValues({0.025, 0.07, 0.001});
    const std::vector<std::uint8_t> withValues = doc::EncodeDocument(d);
    EXPECT_EQ(withValues.size(), 360u);
    EXPECT_EQ(withValues, ReadBytes(Fixture("single_plan_three_specific_values.bin")));
}

TEST(DocumentFile, SizeIs336PlusEightBytesPerSpecificValue) {
    doc::CPlot9Doc d;
    for (int count = 0; count <= 10; ++count) {
        // The loop runs from no values at all to ten. Parentheses are needed here: braces would
        // make a list holding count and 0.01.
        d.Range.SetSpecificValues(std::vector<double>(count, 0.01));
        EXPECT_EQ(doc::EncodeDocument(d).size(), doc::DocumentFileSize(count));
    }
}

TEST(DocumentFile, ACountAboveTheValuesHeldWritesTheValuesHeld) {
    // Reading values beyond the array would run past it; the file keeps count and values
    // together.
    doc::CPlot9Doc d;
    // The two fields are set directly because SetSpecificValues keeps the count in step with the
    // values. The encoder has to write 2, giving 336 + 16 = 352 bytes.
    d.Range.SpecificValues = {0.01, 0.02};
    d.Range.SpecificCount = 5;
    const std::vector<std::uint8_t> bytes = doc::EncodeDocument(d);
    ASSERT_EQ(bytes.size(), doc::DocumentFileSize(2));
    doc::CPlot9Doc loaded;
    ASSERT_TRUE(doc::DecodeDocument(bytes, loaded).Ok);
    EXPECT_EQ(loaded.Range.SpecificCount, 2);
    EXPECT_EQ(loaded.Range.SpecificValues, d.Range.SpecificValues);
}

TEST(DocumentFile, FixtureLoadsIntoTheInstalledSinglePlan) {
    doc::CPlot9Doc d;
    const doc::FileResult result =
        doc::LoadDocument(Fixture("single_plan_three_specific_values.bin"), d);
    ASSERT_TRUE(result.Ok) << result.Message;
    EXPECT_EQ(d.PlanKind, doc::PlanKind::Single);
    EXPECT_EQ(d.Range.Maximum, 14.0);
    EXPECT_EQ(d.Range.SpecificValues, (std::vector<double>{0.025, 0.07, 0.001}));
    // Recomputed on loading: P(Bin(100, 0.07) <= 4) = 0.16316..., to six digits.
    EXPECT_EQ(d.Curves[0][102], 0.07);
    // Specific values follow the 101 grid rows: 0.025 is in row 101, 0.07 in row 102 and 0.001 in
    // row 103.
    EXPECT_EQ(d.Curves[1][102], 0.163164);
    EXPECT_EQ(d.Curves[0][50], 0.07);  // grid row 50 of 0..14 % is 0.07 as well
    EXPECT_EQ(d.Curves[1][50], d.Curves[1][102]);
}

// EXPECT is used because this helper returns a document; ASSERT compiles only in functions
// returning void. After a failed save or load the tests go on with whatever the reopened document
// holds.
doc::CPlot9Doc SaveAndReopen(const doc::CPlot9Doc& d) {
    ScratchDirectory dir;
    const std::string path = dir.File("plan.lot");
    const doc::FileResult saved = doc::SaveDocument(d, path);
    EXPECT_TRUE(saved.Ok) << saved.Message;
    doc::CPlot9Doc reopened;
    const doc::FileResult loaded = doc::LoadDocument(path, reopened);
    EXPECT_TRUE(loaded.Ok) << loaded.Message;
    return reopened;
}

TEST(DocumentFile, RejectionCurveOfStepTwoOfADoublePlanSurvivesSaveAndReopen) {
    doc::CPlot9Doc d;
    d.InstallPlan(doc::PlanKind::Double, false, true);
    // The curve is chosen after InstallPlan, which makes a selection of its own and would replace
    // an earlier one.
    d.SelectCurve(doc::CurveType::StepRejection, 2);
    // The value differs from the default of 0, so the check at the end can tell that it was not
    // stored.
    d.MaxOrdinate = 0.4;
    d.CurveColor = 0x0000FF00;
    d.ScrollX = 80;
    const doc::CPlot9Doc reopened = SaveAndReopen(d);
    EXPECT_EQ(reopened.PlanKind, doc::PlanKind::Double);
    EXPECT_EQ(reopened.CurveType, doc::CurveType::StepRejection);
    EXPECT_EQ(reopened.CurveStep, 2);
    EXPECT_EQ(reopened.OrdinateKind, doc::OrdinateKind::Probability);
    EXPECT_EQ(reopened.YSeries, 16);
    EXPECT_EQ(reopened.XSeries, 0);
    EXPECT_EQ(reopened.SeriesLength, 101);
    EXPECT_EQ(reopened.CurveColor, 0x0000FF00u);
    EXPECT_EQ(reopened.ScrollX, 80);
    // Recomputed: the same chart.
    EXPECT_EQ(reopened.Curves, d.Curves);
    // Not stored: the automatic ordinate, the caption lines, the search objectives.
    EXPECT_EQ(reopened.MaxOrdinate, 0.0);
    EXPECT_EQ(reopened.AdvancedShown, 0);
}

TEST(DocumentFile, SpecificValuesAndAllNineStepsSurvive) {
    doc::CPlot9Doc d;
    d.InstallPlan(doc::PlanKind::Multiple, false, false);
    d.Range.SetSpecificValues({0.05, 0.001, 0.2, 0.0123456789});
    d.MultiplePlan.StepCount = 4;
    for (int k = 0; k < 9; ++k) {
        // The three values differ in each step, and step 1 gets acceptance number -1, so the sign
        // must survive too. Step 9 is {18, 7, 38} and is stored although StepCount is 4.
        d.MultiplePlan.Steps[k] = {10 + k, k - 1, k + 30};  // steps 5..9 lie beyond StepCount
    }
    d.GroupSearch.Aql = 0.2;
    const doc::CPlot9Doc reopened = SaveAndReopen(d);
    EXPECT_EQ(reopened.Range.SpecificCount, 4);
    EXPECT_EQ(reopened.Range.SpecificValues, d.Range.SpecificValues);
    EXPECT_EQ(reopened.MultiplePlan.StepCount, 4);
    for (int k = 0; k < 9; ++k) {
        EXPECT_EQ(reopened.MultiplePlan.Steps[k].SampleSize, 10 + k);
        EXPECT_EQ(reopened.MultiplePlan.Steps[k].AcceptanceNumber, k - 1);
        EXPECT_EQ(reopened.MultiplePlan.Steps[k].RejectionNumber, k + 30);
    }
    EXPECT_EQ(reopened.GroupSearch.Aql, 0.05);  // objectives are not stored
    EXPECT_EQ(reopened.Curves[0][101], 0.05);
    // The stored value keeps its full precision, as the comparison of SpecificValues shows; only
    // the computed abscissa in row 101 + 3 is rounded.
    EXPECT_EQ(reopened.Curves[0][104], 0.0123457);  // six significant digits
}

TEST(DocumentFile, EveryStoredFieldRoundTrips) {
    // Distinct values in every field, so that a swapped pair (false negative before false
    // positive, maximum before minimum) shows.
    doc::CPlot9Doc d;
    // The fields are set directly and the bytes go through DecodeDocument, so InstallPlan does not
    // replace the chosen selection and range.
    d.PlanKind = doc::PlanKind::GroupDouble;
    d.CurveColor = 0x00123456;
    d.OrdinateKind = doc::OrdinateKind::Count;
    d.CurveType = doc::CurveType::QualityControl;
    d.CurveStep = 1;
    d.ScrollX = 300;
    d.XSeries = 0;
    d.YSeries = 9;
    // 51 rows match the 50 intervals set for the range below.
    d.SeriesLength = 51;
    // The braces fill the record in declaration order. Reordering its fields would shift these
    // values without a compile error wherever the types still fit.
    d.SinglePlan = {1, 5000, 2, 0, 80, 3, 7, 1.25, 2.5};
    d.DoublePlan = {1, 6000, 4, 0, 50, 1, 3, 70, 6, 9, 3.5, 4.5};
    d.MultiplePlan.LotKind = 1;
    d.MultiplePlan.LotSize = 7000;
    d.MultiplePlan.Truncation = 3;
    d.MultiplePlan.DefectRemoval = 0;
    d.MultiplePlan.StepCount = 2;
    d.MultiplePlan.GroupSize = 11;
    d.MultiplePlan.FalsePositive = 5.5;
    d.MultiplePlan.FalseNegative = 6.5;
    d.ProgressivePlan = {1, 8000, 0, -2.5, 3.25, 0.125, 400, 12, 13, 7.5, 8.5};
    d.Range.Maximum = 30.0;
    d.Range.Minimum = 2.0;
    d.Range.PointCount = 50;
    d.Range.SetSpecificValues({0.1});

    doc::CPlot9Doc loaded;
    const std::vector<std::uint8_t> bytes = doc::EncodeDocument(d);
    ASSERT_TRUE(doc::DecodeDocument(bytes, loaded).Ok);
    // A field read into the wrong place changes the second encoding. A field left out of both
    // directions would not, which is why some loaded values are also checked by name.
    EXPECT_EQ(doc::EncodeDocument(loaded), bytes);
    EXPECT_EQ(loaded.SinglePlan.FalsePositive, 1.25);
    EXPECT_EQ(loaded.SinglePlan.FalseNegative, 2.5);
    EXPECT_EQ(loaded.DoublePlan.FalsePositive, 3.5);
    EXPECT_EQ(loaded.MultiplePlan.FalseNegative, 6.5);
    EXPECT_EQ(loaded.ProgressivePlan.Slope, 0.125);
    EXPECT_EQ(loaded.ProgressivePlan.RMax, 12);
    EXPECT_EQ(loaded.Range.Maximum, 30.0);
    EXPECT_EQ(loaded.Range.Minimum, 2.0);
    EXPECT_EQ(loaded.YSeries, 9);
    EXPECT_EQ(loaded.CurveColor, 0x00123456u);
}

// Reads 8 little-endian bytes, the reverse of the encoder, so the test can look at positions
// without the decoder. The caller must make sure that offset + 7 lies inside the file; there is no
// check.
double DoubleAt(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) {
        // The byte is widened before the shift. Left as an int, a shift by 32 or more would be
        // undefined.
        bits |= static_cast<std::uint64_t>(bytes[offset + i]) << (8 * i);
    }
    return std::bit_cast<double>(bits);
}

TEST(DocumentFile, FalseNegativeBeforeFalsePositiveAndMaximumBeforeMinimum) {
    doc::CPlot9Doc d;
    // No plan is installed, yet the single and progressive records are both written, so the
    // offsets below do not depend on the plan kind.
    d.SinglePlan.FalsePositive = 1.0;
    d.SinglePlan.FalseNegative = 2.0;
    d.ProgressivePlan.FalsePositive = 3.0;
    d.ProgressivePlan.FalseNegative = 4.0;
    d.Range.Maximum = 30.0;
    d.Range.Minimum = 5.0;
    const std::vector<std::uint8_t> bytes = doc::EncodeDocument(d);
    // Nine int32 fields (36 bytes), then the single plan: 1 + 4 + 1 + 1 + 4 + 4 + 4 bytes.
    EXPECT_EQ(DoubleAt(bytes, 55), 2.0);
    // The rates are 8 bytes each, so the false positive rate follows at 55 + 8 = 63 and the single
    // plan record ends at 71.
    EXPECT_EQ(DoubleAt(bytes, 63), 1.0);
    // The progressive plan's rates end at byte 312, where the range begins.
    EXPECT_EQ(DoubleAt(bytes, 296), 4.0);
    EXPECT_EQ(DoubleAt(bytes, 304), 3.0);
    EXPECT_EQ(DoubleAt(bytes, 312), 30.0);
    // The minimum ends at byte 328, which leaves 8 bytes of the fixed 336 before the specific
    // values.
    EXPECT_EQ(DoubleAt(bytes, 320), 5.0);
}

TEST(DocumentFile, LoadingKeepsTheViewLinkAndTheResultFilePath) {
    ScratchDirectory dir;
    doc::CPlot9Doc saved;
    saved.InstallPlan(doc::PlanKind::Single, false, false);
    doc::CPlot9Doc d;
    // The path is set on the target before loading. The file does not carry it, and loading writes
    // the result file there once the curves are computed.
    d.CurveResultPath = dir.File("fic.res");
    const std::vector<std::uint8_t> bytes = doc::EncodeDocument(saved);
    ASSERT_TRUE(doc::LoadDocumentBytes(bytes, d).Ok);
    EXPECT_EQ(d.CurveResultPath, dir.File("fic.res"));
    EXPECT_TRUE(std::filesystem::exists(d.CurveResultPath));  // the desktop's side file
}

TEST(DocumentFile, SaveReplacesAnEarlierFileAndLeavesNoTemporaryFile) {
    ScratchDirectory dir;
    const std::string path = dir.File("plan");
    doc::CPlot9Doc d;
    // Two values make the first file 352 bytes and the second save writes 336. Overwriting in
    // place without truncating would leave 16 old bytes at the end.
    d.Range.SetSpecificValues({0.01, 0.02});
    ASSERT_TRUE(doc::SaveDocument(d, path).Ok);
    EXPECT_EQ(ReadBytes(path).size(), 352u);
    d.Range.ClearSpecificValues();
    ASSERT_TRUE(doc::SaveDocument(d, path).Ok);
    EXPECT_EQ(ReadBytes(path), doc::EncodeDocument(d));
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        (void)entry;
        ++files;
    }
    // The directory must hold the document alone; a temporary file left behind would make the
    // count 2.
    EXPECT_EQ(files, 1);
}

TEST(DocumentFile, AFailedSaveKeepsThePreviousFileAndSaysWhy) {
    ScratchDirectory dir;
    const std::string path = dir.File("plan");
    doc::CPlot9Doc d;
    ASSERT_TRUE(doc::SaveDocument(d, path).Ok);
    const std::vector<std::uint8_t> before = ReadBytes(path);
    // A file size limit below the document's 336 bytes fails the write as a full disk does.
    d.PlanKind = doc::PlanKind::Single;
    // The result is declared outside the block, so the limit covers the save alone and is gone
    // when the file is read back. The changed plan kind makes the new bytes differ from the old,
    // so a partial overwrite would show.
    doc::FileResult result;
    {
        const lotwise_test::FileSizeLimit limit(100);
        result = doc::SaveDocument(d, path);
    }
    EXPECT_FALSE(result.Ok);
    // The message gives the target path the user chose, not the name of a temporary file, followed
    // by the system's text for the error.
    EXPECT_EQ(result.Message, "Cannot write " + path + ": File too large.");
    EXPECT_EQ(ReadBytes(path), before);
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 1);
}

TEST(DocumentFile, SavingIntoAMissingDirectoryFails) {
    ScratchDirectory dir;
    // The directory none does not exist, and saving must report that instead of creating it.
    const doc::FileResult result = doc::SaveDocument(doc::CPlot9Doc{}, dir.File("none/plan"));
    EXPECT_FALSE(result.Ok);
    EXPECT_FALSE(result.Message.empty());
}

TEST(DocumentFile, AMissingFileIsReportedAndTheDocumentIsUnchanged) {
    ScratchDirectory dir;
    doc::CPlot9Doc d;
    // Double is not the default, so a load that reset the document before finding the file missing
    // would fail the last check.
    d.PlanKind = doc::PlanKind::Double;
    const doc::FileResult result = doc::LoadDocument(dir.File("absent"), d);
    EXPECT_FALSE(result.Ok);
    EXPECT_NE(result.Message.find("absent"), std::string::npos);
    EXPECT_EQ(d.PlanKind, doc::PlanKind::Double);
}

}  // namespace
