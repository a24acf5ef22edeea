// The report's PDF: the same report blocks as the Markdown and HTML forms, the chart drawn with
// the characteristic points the chart window shows.
#include "cli/render/report_render.h"

#include <QFile>

#include "cli/cli_support.h"
#include "document/plan_characteristics.h"
#include "document/plot9_doc.h"
#include "view/characteristics_panel.h"
#include "view/chart_characteristics.h"
#include "view/report_pages.h"

namespace cli {

void RenderReportPdf(const ReportOptions& o) {
    CheckReportOptions(o);
    doc::CPlot9Doc document;
    const std::vector<std::uint8_t> bytes = LoadReportDocument(o.File, document);
    const report::ReportBlocks blocks = BuildReport(o, document, bytes);
    const view::CharacteristicsState characteristics = view::ComputeChartCharacteristics(document);
    view::ChartAnnotations annotations{true, nullptr};
    if (characteristics.State == view::CharacteristicsState::Status::Ready) {
        annotations.Characteristics = &characteristics;
    }
    RequireWritten(view::RenderReportPdf(document, blocks,
                                         o.PageSize == "letter" ? QPageSize::Letter : QPageSize::A4,
                                         QFile::decodeName(o.Output.c_str()), annotations));
}

}  // namespace cli
