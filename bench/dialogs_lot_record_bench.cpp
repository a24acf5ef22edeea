// A lot record of 10,000 lots: the document read from its bytes, the record judged, and the lot
// record dialog built with its table filled and drawn, separately and all together.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QTableWidget>

#include "dialogs/lot_record_dlg.h"
#include "document/document_file.h"
#include "document/record_scheme.h"
#include "document/scheme_install.h"
#include "resources/lot_record_ids.h"

namespace {

constexpr int kLots = 10000;

// Double plans of lot size 500 at AQL 1.0; the counts cycle through lots accepted at the first
// or second sample and lots not accepted, so that every severity and discontinuation with its
// restart occur, each lot labelled and dated.
doc::CPlot9Doc TenThousandLots() {
    standards::StandardQuery cell;
    cell.LotSize = 500;
    cell.AqlPercent = 1.0;
    cell.Type = standards::PlanType::Double;
    doc::CPlot9Doc d;
    d.CurveResultPath.clear();
    d.Scheme = doc::SchemeRecordOf(cell, standards::SchemeSettings{});
    const standards::JudgingScheme scheme = doc::JudgingSchemeOf(*d.Scheme).Scheme;
    const std::vector<std::vector<int>> cycle = {{0}, {0}, {1, 0}, {0}, {2}, {0}, {1, 1},
                                                 {0}, {0}, {0},    {0}, {0}, {0}, {0}};
    standards::RecordJudgement judged;
    judged.State = standards::StartOfScheme();
    for (int i = 0; i < kLots; ++i) {
        standards::LotEntry entry =
            judged.State.Inspection == standards::SchemeSeverity::Discontinued
                ? standards::RestartEntry()
                : standards::LotOf(cycle[static_cast<std::size_t>(i) % cycle.size()]);
        entry.Label = "LOT-" + std::to_string(i + 1);
        entry.Date = "2027-01-04";
        standards::JudgeNextEntry(scheme, entry, false, judged);
        if (judged.Refused) {
            entry = standards::LotOf({0}, entry.Label, entry.Date);  // keep the record sound
            judged.Lots.pop_back();
            judged.Refused = false;
            standards::JudgeNextEntry(scheme, entry, false, judged);
        }
        d.LotRecord.Entries.push_back(std::move(entry));
    }
    return d;
}

const std::vector<std::uint8_t>& DocumentBytes() {
    static const std::vector<std::uint8_t> bytes = doc::EncodeDocument(TenThousandLots());
    return bytes;
}

void BM_DecodeTenThousandLots(benchmark::State& state) {
    for (auto _ : state) {
        doc::CPlot9Doc d;
        benchmark::DoNotOptimize(doc::DecodeDocument(DocumentBytes(), d).Ok);
    }
}
BENCHMARK(BM_DecodeTenThousandLots)->Unit(benchmark::kMillisecond);

void BM_JudgeTenThousandLots(benchmark::State& state) {
    doc::CPlot9Doc d;
    doc::DecodeDocument(DocumentBytes(), d);
    const standards::JudgingScheme scheme = doc::JudgingSchemeOf(*d.Scheme).Scheme;
    for (auto _ : state) {
        benchmark::DoNotOptimize(standards::JudgeRecord(scheme, d.LotRecord).State);
    }
}
BENCHMARK(BM_JudgeTenThousandLots)->Unit(benchmark::kMillisecond);

// Load, judge, fill the table and draw the dialog once: what opening the record costs.
void BM_OpenAndDrawTenThousandLots(benchmark::State& state) {
    for (auto _ : state) {
        doc::CPlot9Doc d;
        doc::DecodeDocument(DocumentBytes(), d);
        const standards::JudgingScheme scheme = doc::JudgingSchemeOf(*d.Scheme).Scheme;
        dialogs::CLotRecordDlg dialog(d, scheme);
        dialog.resize(dialog.sizeHint());
        QImage image(dialog.size(), QImage::Format_ARGB32_Premultiplied);
        dialog.render(&image);
        benchmark::DoNotOptimize(image.constBits());
        if (dialog.Judgement().Refused) {
            state.SkipWithError(dialog.Judgement().Refusal().c_str());
        }
    }
}
BENCHMARK(BM_OpenAndDrawTenThousandLots)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
