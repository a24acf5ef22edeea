// The plan report on pages, for every plan kind and the plans users file (a standard plan, a
// searched plan with objectives, a single lot, groups/pools, overlaid plans), A4 and Letter:
// every text of the report drawn whole inside the margins, nothing at all drawn in them, the
// chart on a page of its own, "Page k of N" on each; and the PDF with as many pages and the
// report's title.
#include "view/report_pages.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QFile>
#include <QStringList>
#include <filesystem>
#include <string>

#include "document/plan_texts.h"
#include "document/plot9_doc.h"
#include "report/plan_report.h"

namespace {

using doc::CPlot9Doc;
using doc::PlanKind;

// The page scans look at every pixel, so their cost grows with the square of this number; at 60 an
// A4 page is about 496 by 702 pixels.
constexpr int kTestDotsPerInch = 60;

// A report that cannot be built is recorded as a failure without ending the test, since a function
// returning a value cannot use ASSERT; the caller then goes on with empty blocks.
report::ReportBlocks ReportOf(const CPlot9Doc& d, const std::string& title = "Incoming plan") {
    report::ReportRequest r;
    r.Title = title;
    r.Date = "2027-01-03 15:00 UTC";
    r.FileName = "/home/quality/plans/incoming inspection of supplier 4711 lots.lw";
    // As long as a SHA-256 in hexadecimal, and with no space where a line could break.
    r.FileSha256 = std::string(64, 'f');
    r.SelfCheck.Passed = 159;
    r.SelfCheckDate = r.Date;
    r.Origin = "Standard plan: code letter J, inspection level II, AQL 1.0, normal inspection.";
    const auto blocks = report::BuildPlanReport(d, r);
    EXPECT_TRUE(blocks.has_value());
    return blocks.value_or(report::ReportBlocks{});
}

struct Plan {
    // Points at a string literal, so it stays valid when the vector moves its elements.
    const char* what;
    CPlot9Doc document;
};

// Ten documents: four kinds, each classical and as groups/pools, then the searched plan and the
// single lot. Each call builds them afresh.
std::vector<Plan> Plans() {
    std::vector<Plan> plans;
    for (PlanKind base :
         {PlanKind::Single, PlanKind::Double, PlanKind::Multiple, PlanKind::Progressive}) {
        for (bool groups : {false, true}) {
            CPlot9Doc d;
            d.MultiplePlan.StepCount = 9;  // the longest caption
            d.InstallPlan(base, groups, true);
            plans.push_back({groups ? "groups/pools" : "classical", std::move(d)});
        }
    }
    CPlot9Doc searched;  // the exact optimum of AQL 1 %, LQL 5 %, alpha 5 %, beta 10 %
    searched.SinglePlan.SampleSize = 132;
    searched.SinglePlan.RejectionNumber = 4;
    // Levels and risks are in percent here, so 5.0 is a risk of 0.05.
    searched.Objectives = doc::QualityCriteria{1.0, 5.0, 5.0, 10.0, 0.0};
    searched.InstallPlan(PlanKind::Single, false, false);
    plans.push_back({"searched", std::move(searched)});
    CPlot9Doc singleLot;  // the standard double plan J, AQL 1.0, on one lot of 500
    singleLot.DoublePlan = {
        engine::kSingleLot, 500, 0, doc::kNoDefectRemoval, 50, 0, 3, 50, 4, 50, 0.0, 0.0};
    singleLot.InstallPlan(PlanKind::Double, false, true);
    singleLot.Overlays.push_back({});  // a default plan drawn over it, in the legend
    plans.push_back({"single lot with an overlay", std::move(singleLot)});
    return plans;
}

// The content rectangle includes its edge pixels. The comparison is exact, alpha included, so even
// a faint grey or a transparent pixel in the margin counts as drawn.
bool WhiteOutside(const QImage& page, const QRect& content) {
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            if (!content.contains(x, y) && page.pixel(x, y) != qRgb(255, 255, 255)) {
                return false;
            }
        }
    }
    return true;
}

// Complements WhiteOutside, which a blank page would pass.
bool DrawnOn(const QImage& page) {
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            if (page.pixel(x, y) != qRgb(255, 255, 255)) {
                return true;
            }
        }
    }
    return false;
}

// Runs two page sizes over ten plans, the trace naming the case that failed. A failed ASSERT ends
// the whole test, a failed EXPECT lets the remaining pages and plans be checked.
TEST(ReportPages, EveryTextInsideTheMarginsAndTheChartOnItsOwnPage) {
    for (const QPageSize::PageSizeId size : {QPageSize::A4, QPageSize::Letter}) {
        for (const Plan& plan : Plans()) {
            SCOPED_TRACE(std::string(plan.what) + " " + doc::PlanHeading(plan.document.PlanKind) +
                         (size == QPageSize::A4 ? " A4" : " Letter"));
            const report::ReportBlocks report = ReportOf(plan.document);
            std::vector<std::vector<view::ReportText>> texts;
            const std::vector<QImage> pages = view::RenderReportPageImages(
                plan.document, report, size, kTestDotsPerInch, {}, &texts);
            ASSERT_GE(pages.size(), 3u);
            ASSERT_EQ(texts.size(), pages.size());
            // A margin of 10 mm, for example, would be 10 / 25.4 * 60 = 23.6 pixels. The rectangle
            // below takes whole pixels and cuts the fractions off, so 22.6 becomes 22 on each
            // side, which widens the content slightly and never narrows it.
            const double marginPixels = view::kReportMarginMm / 25.4 * kTestDotsPerInch;
            const QSize full = QPageSize(size).sizePixels(kTestDotsPerInch);
            // One pixel of antialiasing allowed at the content's edge.
            const QRect content = QRect(QPoint(0, 0), full)
                                      .adjusted(marginPixels - 1, marginPixels - 1,
                                                -marginPixels + 1, -marginPixels + 1);
            QStringList drawn;
            int chartPages = 0;
            for (std::size_t i = 0; i < pages.size(); ++i) {
                EXPECT_EQ(pages[i].size(), full);
                EXPECT_TRUE(WhiteOutside(pages[i], content)) << "page " << i + 1;
                EXPECT_TRUE(DrawnOn(pages[i])) << "page " << i + 1;
                // The next check reads back(), which is undefined on an empty vector.
                ASSERT_FALSE(texts[i].empty());
                // The page number has to be the last text recorded for its page.
                EXPECT_EQ(texts[i].back().Text,
                          QStringLiteral("Page %1 of %2").arg(i + 1).arg(pages.size()));
                // The chart's own labels must therefore stay out of the recorded texts. A second
                // page holding only its number would raise the count to 2 and fail the test.
                chartPages += texts[i].size() == 1 ? 1 : 0;  // nothing but the chart and number
                for (const view::ReportText& t : texts[i]) {
                    // Checks the recorded boxes as well as the pixels, since text cut off at the
                    // edge of the image leaves no trace in the margin.
                    EXPECT_TRUE(QRectF(content).contains(t.Box))
                        << t.Text.toStdString() << " " << t.Box.left() << "," << t.Box.top() << " "
                        << t.Box.right() << "," << t.Box.bottom() << " in " << content.left() << ","
                        << content.top() << " " << content.right() << "," << content.bottom();
                    drawn << t.Text;
                }
            }
            EXPECT_EQ(chartPages, 1);
            // The match is on the whole string, so a text recorded in pieces or shortened is
            // reported as missing.
            for (const std::string& text : report::ReportTexts(report)) {
                if (!text.empty()) {
                    EXPECT_TRUE(drawn.contains(QString::fromStdString(text))) << text;
                }
            }
        }
    }
}

TEST(ReportPages, PdfHasThePagesAndTheTitle) {
    CPlot9Doc d;
    d.InstallPlan(PlanKind::Double, false, false);
    const report::ReportBlocks report = ReportOf(d, "Receiving inspection, line 3");
    // The process id keeps test runs going on at the same time from writing to the same file.
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("lotwise_report_" + std::to_string(::getpid()) + ".pdf"))
                                 .string();
    const doc::FileResult written =
        view::RenderReportPdf(d, report, QPageSize::Letter, QString::fromStdString(path));
    ASSERT_TRUE(written.Ok) << written.Message;
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    file.close();
    // Removed before the content checks, which work on the bytes already read, so a failure there
    // leaves no file behind.
    std::filesystem::remove(path);
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // Only the number of pages is used, so a coarse 30 dots per inch will do; the comparison
    // relies on the page breaks being the same at every resolution.
    const std::size_t pages = view::RenderReportPageImages(d, report, QPageSize::Letter, 30).size();
    // The character after the name is part of each pattern because the page tree's "/Type /Pages"
    // begins the same way: three pages under one tree node count as 3, not 4.
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") +
                  bytes.count("/Type /Page/") + bytes.count("/Type /Page "),
              static_cast<qsizetype>(pages));
    // The title metadata, as UTF-16 text.
    QByteArray title;
    // High byte first: "R", U+0052, becomes the bytes 00 52.
    for (QChar c : QStringLiteral("Receiving inspection, line 3")) {
        title.append(static_cast<char>(c.unicode() >> 8)).append(static_cast<char>(c.unicode()));
    }
    EXPECT_TRUE(bytes.contains("/Title") &&
                (bytes.contains(title) || bytes.contains("Receiving inspection, line 3")));
}

}  // namespace
