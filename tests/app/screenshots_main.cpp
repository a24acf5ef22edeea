// Screenshots of the desktop program for a single, a double, a nine-step multiple and a
// progressive plan: the main window as shown on screen, and each chart printed to PDF and
// rendered as a page image. Run under a display (scripts/screenshots.sh uses Xvfb).
#include <QApplication>
#include <QDir>
#include <QPrinter>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <cstdio>

#include "app/child_frame.h"
#include "app/help_window.h"
#include "app/main_frame.h"
#include "app/plot9_app.h"
#include "document/plan_overlay.h"
#include "document/plot9_doc.h"
#include "view/characteristics_cache.h"
#include "view/chart_render.h"
#include "view/plot9_view.h"

namespace {

struct Shot {
    const char* Name;
    doc::PlanKind Kind;
    bool Groups;
    bool Advanced;
    // The worked plan n = 89, c = 2 on lots of 10000, rectifying, with objectives AQL 1 %,
    // LQL 5 %, alpha 5 %, beta 10 %, showing this curve.
    bool Objectives = false;
    doc::CurveType Curve = doc::CurveType::Acceptance;
    // Two other plans drawn over it, named by their documents.
    bool Compared = false;
};

void Prepare(doc::CPlot9Doc& d, const Shot& shot) {
    if (shot.Kind == doc::PlanKind::Multiple) {
        d.MultiplePlan.StepCount = 9;
    }
    if (shot.Groups) {
        d.SinglePlan.FalsePositive = 2.5;
    }
    d.Objectives.reset();
    if (shot.Objectives) {
        d.SinglePlan.SampleSize = 89;
        d.SinglePlan.RejectionNumber = 3;
        d.SinglePlan.LotSize = 10000;
        d.SinglePlan.DefectRemoval = doc::kRemoveDefects;
        d.MultiplePlan.DefectRemoval = doc::kRemoveDefects;
        d.Objectives = doc::QualityCriteria{1.0, 5.0, 5.0, 10.0, 0.0};
    }
    d.Overlays.clear();
    if (shot.Compared) {
        doc::CPlot9Doc other;
        other.SinglePlan.SampleSize = 50;
        other.SinglePlan.RejectionNumber = 2;
        other.PlanKind = doc::PlanKind::Single;
        d.Overlays.push_back(doc::OverlayOf(other, 0x000080E0));
        d.Overlays.back().Origin = "supplier.lw";
        other.PlanKind = doc::PlanKind::Double;
        d.Overlays.push_back(doc::OverlayOf(other, 0x00A03080));
        d.Overlays.back().Origin = "tightened, code letter J, AQL 1.0";
    }
    d.InstallPlan(shot.Kind, shot.Groups, shot.Advanced);
    d.SelectCurve(shot.Curve, 1);
}

// The characteristic points come from a worker thread: wait for them (at most ten seconds).
void WaitForCharacteristics(view::CPlot9View& v) {
    for (int i = 0; i < 100 && v.Characteristics().IsComputing(); ++i) {
        QTest::qWait(100);
    }
}

// The chart window alone at the sizes a reader meets: a small tiled window and a usual one.
void SaveChartSizes(const doc::CPlot9Doc& source, const QString& base) {
    const QSize sizes[] = {{400, 300}, {800, 600}};
    for (const QSize& size : sizes) {
        doc::CPlot9Doc d = source;
        d.ViewLink = nullptr;
        view::CPlot9View chart(d);
        chart.resize(size);
        chart.OnInitialUpdate();
        chart.show();
        QTest::qWait(50);
        chart.ChartWidget()->repaint();
        WaitForCharacteristics(chart);
        QTest::qWait(50);
        chart.grab().save(base + QStringLiteral("_%1x%2.png").arg(size.width()).arg(size.height()));
        // The same window with "Fit chart to window": the whole layout scaled to it.
        chart.SetFitToWindow(true);
        QTest::qWait(50);
        chart.grab().save(base +
                          QStringLiteral("_%1x%2_fitted.png").arg(size.width()).arg(size.height()));
    }
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const QString outDir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("shots");
    QDir().mkpath(outDir);
    QDir::setCurrent(outDir);

    app::CPlot9App lotwise;
    if (!lotwise.InitInstance({QStringLiteral("lotwise")})) {
        return 1;
    }
    app::CMainFrame& frame = *lotwise.MainFrame();
    lotwise.Help()->hide();
    // Without a window manager nothing maximises: give the window the screen.
    frame.setGeometry(QApplication::primaryScreen()->availableGeometry());
    QTest::qWait(200);
    frame.grab().save(QDir(outDir).filePath(QStringLiteral("startup.png")));

    const Shot shots[] = {
        {"single", doc::PlanKind::Single, false, true},
        {"double", doc::PlanKind::Double, false, false},
        {"multiple9", doc::PlanKind::Multiple, false, false},
        {"progressive", doc::PlanKind::Progressive, false, false},
        {"single_groups", doc::PlanKind::Single, true, false},
        {"objectives_oc", doc::PlanKind::Single, false, false, true},
        {"objectives_aoq", doc::PlanKind::Single, false, false, true,
         doc::CurveType::QualityAfterControl},
        {"objectives_multiple9_groups", doc::PlanKind::Multiple, true, true, true},
        {"objectives_compared", doc::PlanKind::Single, false, false, true,
         doc::CurveType::Acceptance, true},
    };
    for (const Shot& shot : shots) {
        app::CChildFrame* child = frame.ActiveChild();
        Prepare(child->GetDocument(), shot);
        child->GetView().RedrawChart();
        WaitForCharacteristics(child->GetView());
        QTest::qWait(100);
        const QString base = QDir(outDir).filePath(QString::fromLatin1(shot.Name));
        frame.grab().save(base + QStringLiteral("_screen.png"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(base + QStringLiteral("_print.pdf"));
        printer.setPageMargins(QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter);
        child->GetView().PrintPage(printer);
        // The page as the window prints it: its grid setting and characteristic points.
        const view::ChartAnnotations annotations{
            child->GetView().GridLines(),
            child->GetView().Characteristics().StateFor(child->GetDocument()), true};
        view::RenderPageImage(child->GetDocument(), 100, annotations)
            .save(base + QStringLiteral("_page.png"));
        SaveChartSizes(child->GetDocument(), base);
        std::printf("%s\n", qPrintable(base));
    }
    // In a narrow window the caption comes into view once scrolled to the right end.
    app::CChildFrame* child = frame.ActiveChild();
    frame.resize(560, 700);
    QTest::qWait(100);
    child->GetView().OnHScroll(view::CPlot9View::ScrollCode::PageRight);
    QTest::qWait(100);
    frame.grab().save(QDir(outDir).filePath(QStringLiteral("scrolled_screen.png")));
    lotwise.Help()->OpenContext(17);
    QTest::qWait(100);
    lotwise.Help()->grab().save(QDir(outDir).filePath(QStringLiteral("help.png")));
    return 0;
}
