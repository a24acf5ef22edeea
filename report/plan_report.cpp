// Gathering the plan report: every number comes from the document's installed plan through the
// functions the chart window and lotwise-cli use (InstalledSamplingPlan, the characteristic
// points, the engine's evaluation at single qualities), written with six significant digits as
// they show them.
#include "report/plan_report.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "document/plan_characteristics.h"
#include "document/plan_texts.h"
#include "document/plot9_doc.h"
#include "engine/number_text.h"
#include "engine/quality_text.h"
#include "report/plan_origin.h"
#include "report/report_method.h"

namespace report {

namespace {

constexpr const char* kDefaultTitle = "Plan report";
// ReadQualitiesText compares with this value but spells 99.999 out in its message, so the two have
// to be changed together.
constexpr double kHighestTableQuality = 99.999;  // percent, the curve range's limit
// Turns a fraction into a percentage, and equally a rate per unit into one per 100 units, which is
// why the OC table can use it for both kinds of count.
constexpr double kPercent = 100.0;

std::string G(double v) {
    return engine::FormatGeneral(v);
}

// Expects a fraction: 0.05 becomes "5 %". Values the document already keeps in percent, such as
// the objectives, must go through G instead.
std::string Percent(double fraction) {
    return G(kPercent * fraction) + " %";
}

Block Heading(std::string text) {
    return {BlockKind::Heading, std::move(text), {}, {}};
}

Block Paragraph(std::string text) {
    return {BlockKind::Paragraph, std::move(text), {}, {}};
}

// Takes both arguments by value and moves them into the block, so callers hand over their finished
// rows without a copy.
Block Table(std::vector<std::string> header, std::vector<std::vector<std::string>> rows) {
    return {BlockKind::Table, {}, std::move(header), std::move(rows)};
}

// The stored value of the base kind is the index into the names, so their order must follow those
// values. The clamp keeps an unexpected value inside the five entries instead of reading past the
// array.
std::string KindWords(doc::PlanKind kind) {
    static const char* const kBase[] = {"no plan", "single plan", "double plan", "multiple plan",
                                        "progressive plan"};
    const int base = doc::StoredValue(doc::BaseKind(kind));
    return std::string(kBase[std::clamp(base, 0, 4)]) +
           (doc::IsGroupKind(kind) ? ", inspection by groups (pools)" : ", classical inspection");
}

// The date, file name and hash are taken from the request as given; nothing is read or hashed
// here. An empty file name stands for an unsaved document, and then the hash is shown as "none"
// whatever the request holds.
void AddHeader(const ReportRequest& r, ReportBlocks& out) {
    out.Blocks.push_back(
        Table({"Report", ""},
              {{"Date", r.Date},
               {"Lotwise version", LotwiseVersion()},
               {"Document file", r.FileName.empty() ? "not saved to a file" : r.FileName},
               {"SHA-256 of the document file", r.FileName.empty() ? "none" : r.FileSha256}}));
}

// The settings come from the document's installed record, while the group figures, lines and steps
// come from the sampling plan built from it. The section is one table of settings followed by one
// table of either lines or steps.
void AddPlan(const doc::CPlot9Doc& d, const engine::SamplingPlan& plan, ReportBlocks& out) {
    out.Blocks.push_back(Heading("Plan"));
    const doc::PlanRecordSettings s = d.InstalledPlanSettings();
    std::vector<std::vector<std::string>> rows = {
        {"Plan", doc::PlanHeading(d.PlanKind) + " " + KindWords(d.PlanKind)},
        {"Lot kind", doc::LotKindText(s.LotKind)},
        {"Lot size", engine::FormatInteger(s.LotSize)},
        {"Defect removal", doc::DefectRemovalText(s.DefectRemoval)}};
    const doc::PlanKind base = doc::BaseKind(d.PlanKind);
    // Single plans have their own wording for the truncation setting, and a progressive plan gets
    // no such row; its limits NMAX and RMAX appear in the table of lines instead.
    if (base == doc::PlanKind::Single) {
        rows.push_back({"Truncation", doc::SingleTruncationText(s.Truncation)});
    } else if (base != doc::PlanKind::Progressive) {
        rows.push_back({"Truncation", doc::StepTruncationText(s.Truncation)});
    }
    if (plan.Groups) {
        rows.push_back({"Group size", engine::FormatInteger(plan.GroupSize)});
        rows.push_back({"False positive rate", Percent(plan.FalsePositive)});
        rows.push_back({"False negative rate", Percent(plan.FalseNegative)});
    }
    out.Blocks.push_back(Table({"Setting", "Value"}, std::move(rows)));
    if (plan.Structure == engine::PlanStructure::Progressive) {
        const engine::ProgressiveLines& l = plan.Lines;
        out.Blocks.push_back(
            Table({"Acceptance origin hA", "Rejection origin hR", "Slope s", "NMAX", "RMAX"},
                  {{engine::FormatFixed(l.AcceptanceOrigin), engine::FormatFixed(l.RejectionOrigin),
                    engine::FormatFixed(l.Slope), engine::FormatInteger(l.NMax),
                    engine::FormatInteger(l.RMax)}}));
        // A progressive plan is described by its lines, so the table of samples below must not
        // follow.
        return;
    }
    std::vector<std::vector<std::string>> steps;
    // Running total of the sample sizes: samples of 50, 50 and 100 show 50, 100 and 200 in the
    // cumulative column.
    long long cumulative = 0;
    for (std::size_t k = 0; k < plan.Steps.size(); ++k) {
        const engine::PlanStep& step = plan.Steps[k];
        cumulative += step.SampleSize;
        // A negative acceptance number is written as "none", since no count of defects can be that
        // low and the plan cannot accept at that sample.
        steps.push_back(
            {engine::FormatInteger(static_cast<long long>(k) + 1),
             engine::FormatInteger(step.SampleSize), engine::FormatInteger(cumulative),
             step.AcceptanceNumber < 0 ? "none (-1)" : engine::FormatInteger(step.AcceptanceNumber),
             engine::FormatInteger(step.RejectionNumber)});
    }
    out.Blocks.push_back(Table({"Sample", plan.Groups ? "Size (groups)" : "Size", "Cumulative",
                                "Acceptance number", "Rejection number"},
                               std::move(steps)));
}

// Chooses one text by precedence: the origin given in the request, then the one the document
// recorded, then what can be recognised from the numbers, and last the statement that it is
// unknown. Recognition repeats searches and table lookups, so it runs only when the first two give
// nothing.
void AddOrigin(const doc::CPlot9Doc& d, const ReportRequest& r, ReportBlocks& out) {
    out.Blocks.push_back(Heading("Origin of the plan"));
    std::string text = r.Origin;
    if (text.empty()) {
        // What the document recorded when the plan was installed comes first; without it, what
        // the plan's numbers show, said to be recognised.
        if (const doc::PlanOrigin* stored = doc::CurrentPlanOrigin(d); stored != nullptr) {
            // The closing remark tells the reader how the origin is known. A text from the request
            // is printed without such a remark.
            text = StoredOrigin(*stored, d.CountKind) + " " + kRecordedOrigin;
        } else if (const std::string recognised = RecognisedOrigin(d); !recognised.empty()) {
            text = recognised + " " + kRecognisedOrigin;
        } else {
            text = kUnknownOrigin;
        }
    }
    out.Blocks.push_back(Paragraph(text));
}

// Value is a fraction and the objective a percentage, so the value is scaled before they are
// compared. With 0.048 against 5 it compares 4.8 with 5 and says "met"; equality also counts as
// met.
std::string RiskSentence(const char* risk, double value, double objectivePercent) {
    const bool met = kPercent * value <= objectivePercent;
    return std::string(risk) + " = " + Percent(value) + (met ? " is at most " : " is above ") +
           G(objectivePercent) + " %: " + (met ? "met." : "not met.");
}

// Shows the required risks beside the plan's exact ones, then repeats the verdict in sentences.
// The count kind matters only for the unit of the two qualities.
void AddObjectives(const doc::CPlot9Doc& d, const engine::PlanCharacteristics& c,
                   engine::CountKind count, ReportBlocks& out) {
    out.Blocks.push_back(Heading("Objectives"));
    // The risks are optional values and are dereferenced below, so both must be present along with
    // the objectives. The heading stays in the report either way, with a paragraph in place of the
    // table.
    if (!d.Objectives || !c.Alpha || !c.Beta) {
        out.Blocks.push_back(Paragraph(
            "No objectives are recorded in the document: enter them through a plan search to "
            "have the plan's risks assessed against them."));
        return;
    }
    const doc::QualityCriteria& o = *d.Objectives;
    // The same comparison as in RiskSentence, on the unrounded risk. Change both together, or the
    // table and the sentence below it could disagree.
    const bool alphaMet = kPercent * *c.Alpha <= o.Alpha;
    const bool betaMet = kPercent * *c.Beta <= o.Beta;
    out.Blocks.push_back(Table({"Objective", "Required", "This plan (exact)", "Met"},
                               {{"AQL", engine::QualityHundredthsText(o.Aql, count), "", ""},
                                {"LQL", engine::QualityHundredthsText(o.Lql, count), "", ""},
                                {"alpha = 1 - Pa(AQL)", "at most " + G(o.Alpha) + " %",
                                 Percent(*c.Alpha), alphaMet ? "met" : "not met"},
                                {"beta = Pa(LQL)", "at most " + G(o.Beta) + " %", Percent(*c.Beta),
                                 betaMet ? "met" : "not met"}}));
    out.Blocks.push_back(
        Paragraph("The producer's risk " + RiskSentence("alpha", *c.Alpha, o.Alpha) +
                  " The consumer's risk " + RiskSentence("beta", *c.Beta, o.Beta) +
                  (alphaMet && betaMet ? " The plan meets both objectives."
                                       : " The plan does not meet both objectives.")));
}

// A mean number inspected, in what the plan inspects: items, units (nonconformities) or groups.
std::string Count(const std::optional<double>& v, const engine::SamplingPlan& plan) {
    // No value means the quantity is not defined for this plan, which is said in words so that it
    // cannot be taken for zero.
    if (!v) {
        return "does not apply";
    }
    std::string text = G(*v);
    // Groups are tested before the count kind, because a plan by groups inspects groups whatever
    // it counts in them.
    text += plan.Groups                                        ? " groups"
            : plan.Count == engine::CountKind::Nonconformities ? " units"
                                                               : " items";
    return text;
}

// Adds four rows for one objective quality, or none when the characteristics hold no values for
// it, so a document without objectives gets a shorter table instead of empty rows.
void AddObjectiveRows(const char* name, const std::optional<engine::ObjectiveValues>& v,
                      const engine::SamplingPlan& plan,
                      std::vector<std::vector<std::string>>& rows) {
    if (!v) {
        return;
    }
    const std::string at = std::string(" at ") + name;
    rows.push_back({name, engine::QualityText(v->Quality, plan.Count)});
    rows.push_back({"Pa" + at, G(v->Acceptance)});
    rows.push_back({"Mean controlled number" + at, Count(v->MeanControlledNumber, plan)});
    rows.push_back({"Mean quality control" + at, Count(v->MeanQualityControl, plan)});
}

void AddCharacteristics(const engine::SamplingPlan& plan, const engine::PlanCharacteristics& c,
                        ReportBlocks& out) {
    out.Blocks.push_back(Heading("Characteristic points"));
    std::vector<std::vector<std::string>> rows = {
        {"p95 (Pa = 0.95)", AcceptanceLevelText(c.P95, engine::kHighAcceptance, plan.Count)},
        {"p50 (Pa = 0.50, indifference)",
         AcceptanceLevelText(c.P50, engine::kIndifferenceAcceptance, plan.Count)},
        {"p10 (Pa = 0.10)", AcceptanceLevelText(c.P10, engine::kLowAcceptance, plan.Count)}};
    AddObjectiveRows("AQL", c.AtAql, plan, rows);
    AddObjectiveRows("LQL", c.AtLql, plan, rows);
    // The AOQL exists only for some plans. Its value and the lot quality where it occurs are two
    // different figures: for groups the first is a share of positive groups, while the second is
    // still written as a lot quality.
    if (c.Aoql) {
        // A groups/pools plan's quality after control is a share of positive groups.
        rows.push_back({"AOQL", plan.Groups ? Percent(c.Aoql->Value) + " of groups positive"
                                            : engine::QualityText(c.Aoql->Value, plan.Count)});
        rows.push_back({"AOQL at lot quality", engine::QualityText(c.Aoql->Quality, plan.Count)});
    } else {
        // The row is kept with the reason instead of being dropped, so the reader sees that the
        // figure was considered.
        rows.push_back({"AOQL",
                        "does not apply: it needs many lots whose rejected lots have "
                        "their defects removed"});
    }
    out.Blocks.push_back(Table({"Point", "Value"}, std::move(rows)));
}

// Adds only a placeholder of kind Chart with its caption; no picture is drawn here.
void AddChart(const doc::CPlot9Doc& d, ReportBlocks& out) {
    out.Blocks.push_back(Heading("Chart"));
    std::string text =
        "The chart as the chart window shows it: the plotted curve with its title and the plan "
        "caption";
    // The overlays are mentioned only when there are some, with singular or plural wording to
    // suit: one gives "1 other plan", two give "2 other plans".
    if (!d.Overlays.empty()) {
        text += ", and " + engine::FormatInteger(static_cast<long long>(d.Overlays.size())) +
                (d.Overlays.size() == 1 ? " other plan" : " other plans") +
                " drawn over it, named in the legend";
    }
    out.Blocks.push_back({BlockKind::Chart, text + ".", {}, {}});
}

// Evaluates the plan at each table quality and writes one row per result. The header and the rows
// are built separately but test the same rectifying flag, so both have four columns without the
// curves of rectifying inspection and six with them.
void AddOcTable(const doc::CPlot9Doc& d, const engine::SamplingPlan& plan, const ReportRequest& r,
                ReportBlocks& out) {
    out.Blocks.push_back(Heading("OC table"));
    const std::vector<double> percents = TableQualities(d, r.QualitiesPercent);
    std::vector<double> fractions;
    // The table and the document work in percent, the engine in fractions: 2.5 is passed as 0.025.
    // The percentages are kept for printing and for finding the objectives, so they do not go
    // through a division and back.
    for (double p : percents) {
        fractions.push_back(p / kPercent);
    }
    const std::vector<engine::PlanValues> values = engine::EvaluatePlan(plan, fractions);
    const bool rectifying = engine::HasRectifyingCurves(plan);
    // A plan of nonconformities heads its qualities in their unit, as the values list does.
    const bool poisson = plan.Count == engine::CountKind::Nonconformities;
    std::vector<std::string> header = {poisson ? "Nonconformities per 100 units" : "p %", "Pa",
                                       plan.Groups ? "ASN (groups)" : "ASN"};
    if (rectifying) {
        header.push_back(plan.Groups ? "AOQ % of groups positive"
                         : poisson   ? "AOQ per 100 units"
                                     : "AOQ %");
        header.push_back(plan.Groups ? "ATI (groups)" : "ATI");
    }
    header.push_back("Level");
    std::vector<std::vector<std::string>> rows;
    // Row i pairs the engine's value i with percentage i, which relies on the results being in the
    // order of the fractions passed in.
    for (std::size_t i = 0; i < values.size(); ++i) {
        const engine::PlanValues& v = values[i];
        std::vector<std::string> row = {G(percents[i]), G(v.Acceptance), G(v.MeanControlledNumber)};
        if (rectifying) {
            // The quality after control comes as a fraction and is scaled to match the header; the
            // mean quality control beside it is a number inspected and stays unscaled.
            row.push_back(G(kPercent * v.MeanQualityAfterControl));
            row.push_back(G(v.MeanQualityControl));
        }
        std::string level;
        // Exact equality is enough here, because TableQualities puts the objectives themselves
        // into the list when no qualities are requested. Requested qualities get a label only if
        // they equal an objective exactly. Should both objectives be equal, the row is labelled
        // AQL.
        if (d.Objectives && percents[i] == d.Objectives->Aql) {
            level = "AQL";
        } else if (d.Objectives && percents[i] == d.Objectives->Lql) {
            level = "LQL";
        }
        row.push_back(level);
        rows.push_back(std::move(row));
    }
    // Both vectors are given up here, so nothing after this line may use them.
    out.Blocks.push_back(Table(std::move(header), std::move(rows)));
    if (!rectifying) {
        out.Blocks.push_back(Paragraph(
            "AOQ and ATI do not apply: they need many lots whose rejected lots have their "
            "defects removed."));
    }
}

// Reports the self-check result handed over in the request; no case is run here. The summary
// appears even when all cases pass.
void AddSelfCheck(const ReportRequest& r, ReportBlocks& out) {
    out.Blocks.push_back(Heading("Self-check"));
    const selfcheck::SelfCheckResult& s = r.SelfCheck;
    out.Blocks.push_back(Paragraph(
        "Self-check of " + r.SelfCheckDate + ": " + selfcheck::SummaryLine(s) + ". " +
        engine::FormatInteger(static_cast<long long>(s.Cases.size())) +
        " reference cases (every plan kind, both lot kinds, groups/pools, truncation types, the "
        "exact optimal plans and the standard table lookups) recomputed on this machine and "
        "compared with their exact values."));
    std::vector<std::vector<std::string>> failed;
    // Only failures are listed one by one, with the tolerance they were judged by, and the table
    // is left out entirely when there are none.
    for (const selfcheck::CaseResult& c : s.Cases) {
        if (!c.Passed) {
            failed.push_back({c.Case.Name + ": " + c.Case.Quantity, c.Case.Expected, c.Obtained,
                              c.Case.Tolerance});
        }
    }
    if (!failed.empty()) {
        out.Blocks.push_back(
            Table({"Failed case", "Expected", "Obtained", "Tolerance"}, std::move(failed)));
    }
}

}  // namespace

std::string LotwiseVersion() {
    return LOTWISE_VERSION;
}

// Parses a comma-separated list into percentages and returns a message on failure, nothing on
// success. The output is cleared first and filled only at the end, so a failed call leaves it
// empty and never half read. Empty text succeeds with an empty list, which TableQualities answers
// with its default qualities.
std::optional<std::string> ReadQualitiesText(const std::string& text,
                                             std::vector<double>& percent) {
    percent.clear();
    std::vector<double> read;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(',', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string item = text.substr(start, end - start);
        // Steps past the comma. After the last item this lies beyond the end of the text and stops
        // the loop. A single comma at the very end is accepted too: "1,2," gives 1 and 2, because
        // no text is left after it.
        start = end + 1;
        // Only spaces are trimmed, so "1, 2.5" is read as 1 and 2.5, while a tab stays in the item
        // given to the number parser.
        while (!item.empty() && item.front() == ' ') {
            item.erase(item.begin());
        }
        while (!item.empty() && item.back() == ' ') {
            item.pop_back();
        }
        double value = 0.0;
        if (!engine::ParseDouble(item, value)) {
            return "'" + item + "' is not a number";
        }
        // Written as a negated range so that a NaN, for which both comparisons are false, is
        // refused as well.
        if (!(value >= 0.0 && value <= kHighestTableQuality)) {
            return "should be between 0 and 99.999 (percent)";
        }
        read.push_back(value);
    }
    // The number of items is checked after all have been read, so a bad item in a long list is
    // reported before its length. The message spells the limit out and has to follow the constant.
    if (read.size() > kMostTableQualities) {
        return "at most 100 lot qualities";
    }
    percent = std::move(read);
    return std::nullopt;
}

// Writes the quality at which the curve crosses the level or, when it never does, on which side it
// stays. Level is used only in those two explanations, for instance "none: Pa stays above 0.10 up
// to" the highest quality searched.
std::string AcceptanceLevelText(const engine::AcceptanceLevelQuality& q, double level,
                                engine::CountKind count) {
    std::string text;
    switch (q.Crossing) {
        case engine::LevelCrossing::Crossed:
            return engine::QualityText(q.Quality, count);
        case engine::LevelCrossing::StaysAbove:
            // The points of nonconformities are sought up to their own highest rate.
            text = "none: Pa stays above " + engine::FormatFixed(level, 2) + " up to ";
            text += engine::QualityText(count == engine::CountKind::Nonconformities
                                            ? engine::kHighestNonconformityRate
                                            : engine::kHighestLotQuality,
                                        count);
            return text;
        // What remains is a curve already below the level at quality 0, so there is no quality to
        // give.
        default:
            text = "none: Pa is below " + engine::FormatFixed(level, 2) + " at ";
            text += engine::QualityText(0.0, count);
            return text;
    }
}

std::string UtcNowText() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    // gmtime_r fills the caller's structure instead of a shared static one, so calls from several
    // threads do not overwrite each other.
    gmtime_r(&now, &utc);
    char text[32];
    // The format yields 20 characters for a four-digit year, so it fits the buffer with its
    // terminating zero.
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M UTC", &utc);
    return text;
}

// Requested qualities replace the defaults altogether: neither the objectives nor the chart's
// range is added to them. By default the table holds both objectives and evenly spaced points over
// the document's curve range.
std::vector<double> TableQualities(const doc::CPlot9Doc& d,
                                   const std::vector<double>& requestedPercent) {
    std::vector<double> q = requestedPercent;
    if (q.empty()) {
        if (d.Objectives) {
            q.push_back(d.Objectives->Aql);
            q.push_back(d.Objectives->Lql);
        }
        const double lo = d.Range.Minimum;
        const double hi = d.Range.Maximum;
        for (int k = 0; k < kDefaultTableQualities; ++k) {
            // Dividing by the number of points less one puts the first point on the minimum and
            // the last on the maximum: eleven points from 0 to 10 would be 1 apart. The product is
            // already a double, so the division does not truncate.
            q.push_back(lo + (hi - lo) * k / (kDefaultTableQualities - 1));
        }
    }
    std::sort(q.begin(), q.end());
    // unique removes only neighbouring equal values, which is why the sort comes first. An
    // objective that falls exactly on a grid point then gives one row instead of two.
    q.erase(std::unique(q.begin(), q.end()), q.end());
    return q;
}

// Assembles the sections in the order they are read; each helper appends its blocks to the same
// list, so the order of the calls is the order of the report. Without an installed plan or its
// characteristics there is no report at all, not a partial one.
std::optional<ReportBlocks> BuildPlanReport(const doc::CPlot9Doc& d, const ReportRequest& r) {
    const std::optional<engine::SamplingPlan> plan = doc::InstalledSamplingPlan(d);
    if (!plan) {
        return std::nullopt;
    }
    // Computed once and shared by the objectives and the characteristic points, so both sections
    // show the same risks. The document's objectives are passed in because the risks and the AQL
    // and LQL values depend on them.
    const std::optional<engine::PlanCharacteristics> c =
        doc::InstalledPlanCharacteristics(d, doc::DocumentObjectives(d));
    if (!c) {
        return std::nullopt;
    }
    ReportBlocks out;
    // The title of the request comes first, then the file name, then the fixed default, so it is
    // not empty.
    out.Title = !r.Title.empty() ? r.Title : !r.FileName.empty() ? r.FileName : kDefaultTitle;
    out.Blocks.push_back({BlockKind::Title, out.Title, {}, {}});
    AddHeader(r, out);
    AddPlan(d, *plan, out);
    AddOrigin(d, r, out);
    AddObjectives(d, *c, plan->Count, out);
    AddCharacteristics(*plan, *c, out);
    AddChart(d, out);
    AddOcTable(d, *plan, r, out);
    out.Blocks.push_back(Heading("How these numbers are computed"));
    // The paragraphs are taken by reference and moved out, as the list is not needed after the
    // loop.
    for (std::string& text : MethodParagraphs(*plan)) {
        out.Blocks.push_back(Paragraph(std::move(text)));
    }
    AddSelfCheck(r, out);
    return out;
}

}  // namespace report
