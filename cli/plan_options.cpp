// The plan options of lotwise-cli: registration with the argument parser, the checks of the
// plan and curve parameters dialogs, and the installation of the plan in a document.
#include "cli/plan_options.h"

#include <optional>

#include "cli/cli_support.h"
#include "document/curve_driver.h"
#include "document/field_checks_curves.h"
#include "document/field_checks_plans.h"
#include "engine/number_text.h"
#include "resources/curve_dialog_ids.h"
#include "resources/plan_dialog_ids.h"

namespace cli {

namespace {

// The numbers are what LotFields.LotKind receives. The keys must match the words that --lot admits
// in AddPlanOptions, because the lookup uses at(), which throws for an unknown key.
const std::map<std::string, int> kLotChoices = {{"many", 0}, {"single", 1}};
// Here "yes" is 0 and "no" is 1, the reverse of a boolean, so the value must not be tested as true
// or false.
const std::map<std::string, int> kRemovalChoices = {{"yes", 0}, {"no", 1}};

// The option a plan dialog's control stands for.
std::string OptionOfControl(doc::PlanKind baseKind, int control) {
    // The lot size and group controls are handled first because they mean the same option for all
    // plan kinds. The remaining controls are looked up by base kind.
    switch (control) {
        case res::kIdcLotSize:
            return "--lot-size";
        case res::kIdcFalsePositive:
            return "--fp";
        case res::kIdcFalseNegative:
            return "--fn";
        case res::kIdcGroupSize:
            return "--groups";
        default:
            break;
    }
    // A single plan has just two controls left at this point, so whatever is not the sample size
    // is reported as --rejection.
    if (baseKind == doc::PlanKind::Single) {
        return control == res::kIdcSingleSampleSize ? "--sample-size" : "--rejection";
    }
    if (baseKind == doc::PlanKind::Double) {
        switch (control) {
            case res::kIdcDoubleSampleSize1:
                return "--n1";
            case res::kIdcDoubleAcceptance1:
                return "--ac1";
            case res::kIdcDoubleRejection1:
                return "--re1";
            case res::kIdcDoubleSampleSize2:
                return "--n2";
            default:
                return "--re2";
        }
    }
    if (baseKind == doc::PlanKind::Multiple) {
        // Steps are numbered from 1 in the control functions and in the message, so a refused
        // control of the third step yields "--step (step 3)". A control that belongs to no step is
        // reported as plain --step.
        for (int k = 1; k <= doc::kMaxSteps; ++k) {
            if (control == res::IdcStepSampleSize(k) || control == res::IdcStepAcceptance(k) ||
                control == res::IdcStepRejection(k)) {
                return "--step (step " + std::to_string(k) + ")";
            }
        }
        return "--step";
    }
    // Single, double and multiple plans have returned by now, which leaves the progressive
    // controls, with --rmax as the fallback.
    switch (control) {
        case res::kIdcAcceptanceOrigin:
            return "--ha";
        case res::kIdcRejectionOrigin:
            return "--hr";
        case res::kIdcSlope:
            return "--slope";
        case res::kIdcNMax:
            return "--nmax";
        default:
            return "--rmax";
    }
}

// Anything other than the minimum, maximum and point count maps to --at, so the specific values
// and their count are blamed on the same option.
std::string OptionOfRangeControl(int control) {
    switch (control) {
        case res::kCurveMinimumEdit:
            return "--min";
        case res::kCurveMaximumEdit:
            return "--max";
        case res::kCurvePointCountEdit:
            return "--points";
        default:
            return "--at";
    }
}

// truncationCount is how many truncating types the plan kind has. Zero means that the kind has
// none: --truncation is then not read and lot.Truncation keeps its default.
doc::LotFields LotFieldsOf(const PlanOptions& o, int truncationCount) {
    RequireWholeNumberText("--lot-size", o.LotSize);
    doc::LotFields lot;
    // The parser has already limited Lot and Removal to the maps' keys. PlanOptions filled in some
    // other way must keep to those words, or at() throws.
    lot.LotKind = kLotChoices.at(o.Lot);
    lot.LotSize = o.LotSize;
    lot.DefectRemoval = kRemovalChoices.at(o.Removal);
    lot.Count = CountKindOf(o.Count);
    if (truncationCount > 0) {
        RequireWholeNumberText("--truncation", o.Truncation);
        const int t = engine::ParseIntPrefix(o.Truncation);
        // Types are numbered from 0, so the count itself is already out of range: with 3 types, 0
        // to 2 pass and 3 is refused with "between 0 and 2".
        if (t < 0 || t >= truncationCount) {
            RefuseOption("--truncation", "should be between 0 and " +
                                             std::to_string(truncationCount - 1) +
                                             " (the truncating types of the plan, in order)");
        }
        lot.Truncation = t;
    }
    return lot;
}

doc::GroupFields GroupFieldsOf(const PlanOptions& o) {
    doc::GroupFields group;
    // An empty --groups means classical inspection, and the default fields are returned without
    // looking at the rates.
    if (o.Groups.empty()) {
        return group;
    }
    RequireWholeNumberText("--groups", o.Groups);
    // The rates may have decimals, so they need only start like a number, while the group size
    // must be a whole number.
    RequireNumberStartText("--fp", o.Fp);
    RequireNumberStartText("--fn", o.Fn);
    group.GroupSize = o.Groups;
    group.FalsePositive = o.Fp;
    group.FalseNegative = o.Fn;
    return group;
}

// Every plan kind's check list ends here. A failed check names its dialog control, which is
// translated into the option typed by the user, and RefuseOption does not return, so a refused
// plan is never installed.
void CheckPassed(const doc::FieldCheckResult& result, doc::PlanKind baseKind) {
    if (!result.Ok) {
        RefuseOption(OptionOfControl(baseKind, result.Control), result.Message);
    }
}

doc::MultiplePlanFields MultipleFieldsOf(const PlanOptions& o) {
    doc::MultiplePlanFields fields;
    const int count = static_cast<int>(o.Steps.size());
    fields.StepCount = std::to_string(count);
    // Returning early also protects the loop below, which writes fields.Steps[k - 1] and must not
    // go beyond kMaxSteps. StepCount is already filled in, so the check list has the number it
    // needs to refuse.
    if (count < 2 || count > doc::kMaxSteps) {
        return fields;  // the check list refuses the number of steps first
    }
    for (int k = 1; k <= count; ++k) {
        const std::vector<std::string> items = SplitList(o.Steps[k - 1]);
        const bool last = k == count;
        const std::string option = "--step (step " + std::to_string(k) + ")";
        // Only the last step may leave out its acceptance number, since that follows from the
        // rejection number. Any other step with two items is ambiguous and is refused.
        if (!(items.size() == 3 || (last && items.size() == 2))) {
            RefuseOption(option, last ? "give N,RE or N,AC,RE" : "give N,AC,RE");
        }
        for (std::size_t i = 0; i < items.size(); ++i) {
            // Only the acceptance number of the first step is given this looser check; the same
            // position in later steps must be a whole number.
            if (k == 1 && i == 1 && items.size() == 3) {
                RequireNumberStartText(option, items[i]);  // free text in the dialog (may be -1)
            } else {
                RequireWholeNumberText(option, items[i]);
            }
        }
        doc::StepFields& step = fields.Steps[k - 1];
        step.SampleSize = items[0];
        // Taking the last item works for both forms: "80,9" and "80,8,9" each give a rejection
        // number of 9.
        step.RejectionNumber = items.back();
        if (items.size() == 3) {
            step.AcceptanceNumber = items[1];
        }
        // A typed acceptance number on the last step must agree with the derived one, as no count
        // may stay undecided there: "80,8,9" passes and "80,7,9" is refused.
        if (last && items.size() == 3 &&
            engine::ParseIntPrefix(items[1]) != engine::ParseIntPrefix(items[2]) - 1) {
            RefuseOption(option, "the last step's acceptance number is its rejection number - 1");
        }
    }
    return fields;
}

// Empty text is the sign of an absent option, which is why these four have no default in
// PlanOptions. A single one is enough, so --points alone already asks for a range.
bool RangeGiven(const PlanOptions& o) {
    return !o.Min.empty() || !o.Max.empty() || !o.Points.empty() || !o.At.empty();
}

// The curve parameters dialog's fields for --min/--max/--points/--at, their texts checked; an
// absent --min reads as the installed minimum. The maximum stays empty when --max is absent:
// it is then the fitted one.
doc::CurveRangeFields RangeFieldsOf(const PlanOptions& o, const doc::CurveRange& installed) {
    doc::CurveRangeFields fields;
    fields.Minimum = o.Min.empty() ? engine::FormatFixed(installed.Minimum, 4) : o.Min;
    fields.Maximum = o.Max;
    // The default is filled in here instead of at registration, so that RangeGiven can still tell
    // an absent --points from a typed one.
    fields.PointCount = o.Points.empty() ? std::string("100") : o.Points;
    RequireNumberStartText("--min", fields.Minimum);
    // An absent maximum is left unchecked because its text is still empty; the callers put one in
    // before running the dialog's checks.
    if (!o.Max.empty()) {
        RequireNumberStartText("--max", fields.Maximum);
    }
    RequireWholeNumberText("--points", fields.PointCount);
    fields.SpecificLines = SplitList(o.At);
    for (const std::string& v : fields.SpecificLines) {
        RequireNumberStartText("--at", v);
    }
    // The count comes from the list itself, so the two cannot disagree: "1,2.5,4" gives three
    // lines and the count "3".
    fields.SpecificCount = std::to_string(fields.SpecificLines.size());
    fields.Count = CountKindOf(o.Count);
    return fields;
}

// The trial maxima and the fitted one must be written by this same function, so that the checks
// made before the fit see exactly the text that is checked after it.
std::string FittedMaximumText(double maximum) {
    return engine::FormatFixed(maximum, 4);
}

[[noreturn]] void RefuseRange(const PlanOptions& o, const doc::FieldCheckResult& result) {
    std::string option = OptionOfRangeControl(result.Control);
    // The user cannot correct a maximum that was never typed, so the refusal is put on the option
    // that conflicts with it. With --max present, its own name is kept.
    if (result.Control == res::kCurveMaximumEdit && o.Max.empty()) {
        option = "--min";  // the fitted maximum stands; the minimum went past it
    }
    RefuseOption(option, result.Message);
}

// Without --max the maximum is the fitted one, a whole percent from 1 to 99. When the checks
// refuse the options alike whatever that maximum, they are refused before any computation.
void RefuseRangeForEveryFit(const PlanOptions& o, doc::CurveRangeFields fields) {
    std::optional<doc::FieldCheckResult> common;
    for (int maximum = 1; maximum <= static_cast<int>(doc::CPlot9Doc::kUnfittedMaximum);
         ++maximum) {
        fields.Maximum = FittedMaximumText(maximum);
        // The checks write accepted values into the range they are given, so the trials use a
        // throwaway one and leave the document's range alone.
        doc::CurveRange scratch;
        const doc::FieldCheckResult result = doc::CheckCurveRangeFields(fields, scratch);
        // One accepted maximum, or two refusals that differ in message or control, means that the
        // outcome depends on the fit, so the decision is left to the check after it. Only a
        // refusal shared by all trials gets past the loop.
        if (result.Ok ||
            (common && (result.Message != common->Message || result.Control != common->Control))) {
            return;
        }
        common = result;
    }
    // common has a value here because the loop runs at least once, which relies on
    // kUnfittedMaximum being 1 or more.
    RefuseRange(o, *common);
}

// The requested range alone is computed: the fit (when --max is absent) reads only the points
// of the OC curve it needs, and the installed range's curves are never computed.
void InstallOverRange(const PlanOptions& o, doc::PlanKind baseKind, bool groupPool, bool advanced,
                      doc::CPlot9Doc& document) {
    // This has to come before RangeFieldsOf, which reads document.Range for the minimum when --min
    // is absent and would otherwise pick up the range from before the installation.
    document.PrepareInstall(baseKind, groupPool, advanced);
    doc::CurveRangeFields fields = RangeFieldsOf(o, document.Range);
    if (o.Max.empty()) {
        // The cheap trial checks stand ahead of the scan, so options that no maximum could rescue
        // fail without any curve point being computed.
        RefuseRangeForEveryFit(o, fields);
        doc::FitAbscissaRangeByScan(document, doc::CurveMonitor());
        // The scan leaves its result in document.Range.Maximum. It goes back into the fields as
        // text because the dialog's checks take the values as typed.
        fields.Maximum = FittedMaximumText(document.Range.Maximum);
    }
    // A passing check stores the requested range in the document, so the steps below work from
    // document.Range and no longer from the option texts.
    const doc::FieldCheckResult result = doc::CheckCurveRangeFields(fields, document.Range);
    if (!result.Ok) {
        RefuseRange(o, result);
    }
    document.PlotInstalledPlan();
    // PointCount counts intervals, and a grid has one point more than it has intervals: 100
    // intervals give a length of 101.
    document.SeriesLength = document.Range.PointCount + 1;
    doc::ComputeCurves(document);
}

}  // namespace

void ApplyRange(const PlanOptions& o, doc::CPlot9Doc& document) {
    // Without a range option the document keeps its range and its curves, and nothing is
    // recomputed.
    if (!RangeGiven(o)) {
        return;
    }
    doc::CurveRangeFields fields = RangeFieldsOf(o, document.Range);
    // RangeFieldsOf takes the count kind from --count, but here the document already exists and
    // its own kind decides how its lot qualities are checked, so that value is replaced.
    fields.Count = document.CountKind;
    if (o.Max.empty()) {
        // Unlike BuildPlanDocument's path, no fit is made here: the maximum that the document
        // already holds is used as text.
        fields.Maximum = FittedMaximumText(document.Range.Maximum);  // the document's own
    }
    const doc::FieldCheckResult result = doc::CheckCurveRangeFields(fields, document.Range);
    if (!result.Ok) {
        std::string option = OptionOfRangeControl(result.Control);
        if (result.Control == res::kCurveMaximumEdit && o.Max.empty()) {
            option = "--min";  // the document's maximum stands; the minimum went past it
        }
        RefuseOption(option, result.Message);
    }
    // The length must follow the new PointCount before the curves are computed again, or it would
    // still describe the old grid.
    document.SeriesLength = document.Range.PointCount + 1;
    doc::ComputeCurves(document);
}

// The parser keeps references to the members of o and fills them while parsing, so o must stay
// alive and at the same address until then. Defaults shown in the help are captured now, so they
// must be set beforehand.
void AddPlanOptions(CLI::App& command, PlanOptions& o, doc::PlanKind baseKind, bool withFormat,
                    bool withRange) {
    // BuildPlanDocument chooses its checks by this value, so it must match the kind whose options
    // are registered here.
    o.BaseKind = baseKind;
    const char* sizes = "(items, or groups for a groups/pools plan)";
    switch (baseKind) {
        case doc::PlanKind::Single:
            command.add_option("--sample-size", o.SampleSize, std::string("sample size ") + sizes)
                ->required();
            command
                .add_option("--rejection", o.Rejection,
                            "rejection number; the acceptance number is one less")
                ->required();
            break;
        case doc::PlanKind::Double:
            command.add_option("--n1", o.N1, std::string("first sample size ") + sizes)->required();
            command
                .add_option("--ac1", o.Ac1, "acceptance number after the first sample (-1: none)")
                ->required();
            command.add_option("--re1", o.Re1, "rejection number after the first sample")
                ->required();
            command.add_option("--n2", o.N2, std::string("second sample size ") + sizes)
                ->required();
            command
                .add_option("--re2", o.Re2,
                            "rejection number after the second sample; the acceptance number is "
                            "one less")
                ->required();
            break;
        case doc::PlanKind::Multiple:
            // A vector option would otherwise go on taking the arguments that follow it. With
            // extra arguments off, each --step takes one N,AC,RE text, and repeating it appends in
            // the order typed, which is the order of the steps.
            command
                .add_option("--step", o.Steps,
                            "one step N,AC,RE (sample size, acceptance and rejection numbers, "
                            "counted over all samples so far); repeat for 2 to 9 steps; the last "
                            "step may be N,RE")
                ->required()
                ->allow_extra_args(false);
            break;
        // All remaining kinds get the progressive options, matching the default branch of
        // BuildPlanDocument.
        default:
            command.add_option("--ha", o.Ha, "origin of the acceptance line (negative)")
                ->required();
            command.add_option("--hr", o.Hr, "origin of the rejection line (positive)")->required();
            command.add_option("--slope", o.Slope, "slope of both lines, between 0 and 1")
                ->required();
            command.add_option("--nmax", o.NMax, "truncation: most items inspected")->required();
            command.add_option("--rmax", o.RMax, "truncation: count that rejects the lot")
                ->required();
            break;
    }
    command.add_option("--lot", o.Lot, "many: a stream of lots (binomial); single: one lot")
        ->check(CLI::IsMember({"many", "single"}))
        ->capture_default_str();
    command.add_option("--lot-size", o.LotSize, "lot size N")->capture_default_str();
    AddCountOption(command, o.Count,
                   "items: non-conforming items (binomial, hypergeometric for a single lot; lot "
                   "qualities in percent); nonconformities: nonconformities per unit (Poisson; "
                   "lot qualities in nonconformities per 100 units, up to 1000)");
    // The types listed in each help text must agree with the count BuildPlanDocument passes to
    // LotFieldsOf: 3 for a single plan, 5 for double and multiple. A progressive plan has no
    // --truncation.
    if (baseKind == doc::PlanKind::Single) {
        command
            .add_option("--truncation", o.Truncation,
                        "0 none, 1 complete, 2 if reject (curtailed inspection)")
            ->capture_default_str();
    } else if (baseKind == doc::PlanKind::Double) {
        command
            .add_option("--truncation", o.Truncation,
                        "0 none, 1 complete, 2 if reject, 3 complete for the 2nd sample only, 4 "
                        "if reject for the 2nd sample only")
            ->capture_default_str();
    } else if (baseKind == doc::PlanKind::Multiple) {
        command
            .add_option("--truncation", o.Truncation,
                        "0 none, 1 complete at first step, 2 incomplete at first step, 3 "
                        "complete at further steps, 4 incomplete at further steps")
            ->capture_default_str();
    }
    command.add_option("--removal", o.Removal, "yes: defects found in rejected lots are removed")
        ->check(CLI::IsMember({"yes", "no"}))
        ->capture_default_str();
    // The returned pointer is needed for the two rates, which the parser accepts only together
    // with --groups, so this option is registered first.
    CLI::Option* groups = command.add_option(
        "--groups", o.Groups, "inspect by groups (pools) of G items tested together");
    command.add_option("--fp", o.Fp, "false positive rate of the group test, percent")
        ->needs(groups);
    command.add_option("--fn", o.Fn, "false negative rate of the group test, percent")
        ->needs(groups);
    // No defaults are captured for these four; their texts stay empty unless typed, and RangeGiven
    // depends on that.
    if (withRange) {
        command.add_option("--min", o.Min,
                           "smallest lot quality of the curves, percent, or nonconformities per "
                           "100 units (default 0)");
        command.add_option("--max", o.Max,
                           "largest lot quality, percent (default: fitted to where the OC curve "
                           "falls below 0.2 %)");
        command.add_option("--points", o.Points, "grid intervals, 1 to 350 (default 100)");
        command.add_option("--at", o.At,
                           "up to 10 further lot qualities, percent, comma-separated");
    }
    if (withFormat) {
        command
            .add_option("--format", o.Format,
                        "table: six significant digits, lot qualities and the mean quality after "
                        "control in percent, Pa as a probability; csv, json: full "
                        "precision, lot qualities, probabilities and the mean quality after "
                        "control as fractions (0.025 for 2.5 %), counts in items (groups for a "
                        "groups/pools plan), the echoed range as fractions too; res: the curve "
                        "result text")
            ->check(CLI::IsMember({"table", "csv", "json", "res"}))
            ->capture_default_str();
    }
    command.add_option("--output", o.Output, "write to this file instead of standard output");
}

// The default shown in the help is whatever target holds at the time of the call, so the caller
// sets it first.
void AddCountOption(CLI::App& command, std::string& target, const std::string& help) {
    command.add_option("--count", target, help)
        ->check(CLI::IsMember({"items", "nonconformities"}))
        ->capture_default_str();
}

// Any text other than "nonconformities" counts as items, including an empty one; AddCountOption is
// what keeps other words out.
engine::CountKind CountKindOf(const std::string& count) {
    return count == "nonconformities" ? engine::CountKind::Nonconformities
                                      : engine::CountKind::Items;
}

void BuildPlanDocument(const PlanOptions& o, doc::CPlot9Doc& document) {
    const bool groupPool = !o.Groups.empty();
    // The count kind is set before the plan is checked and installed, since the group rule just
    // below and the range computation both go by the document's value.
    document.CountKind = CountKindOf(o.Count);
    if (groupPool && document.CountKind == engine::CountKind::Nonconformities) {
        RefuseOption("--count", "groups/pools count non-conforming items, not nonconformities");
    }
    // The comparison is with the default texts in PlanOptions, so a default changed there must be
    // changed here too. Typing a default explicitly, such as --truncation 0, does not make the
    // plan advanced.
    const bool advanced =
        o.Lot != "many" || o.LotSize != "1000000" || o.Truncation != "0" || o.Removal != "no";
    switch (o.BaseKind) {
        case doc::PlanKind::Single: {
            doc::SinglePlanFields fields;
            // Lot options are read first, so for a single plan a bad --lot-size is reported before
            // a bad --sample-size.
            fields.Lot = LotFieldsOf(o, 3);
            RequireWholeNumberText("--sample-size", o.SampleSize);
            RequireWholeNumberText("--rejection", o.Rejection);
            fields.SampleSize = o.SampleSize;
            fields.RejectionNumber = o.Rejection;
            fields.Group = GroupFieldsOf(o);
            // The check list fills document.SinglePlan from the texts, and CheckPassed ends the
            // command if it refused them, so the installation at the end runs only on accepted
            // values.
            CheckPassed(doc::CheckSinglePlanFields(fields, groupPool, document.SinglePlan),
                        o.BaseKind);
            break;
        }
        case doc::PlanKind::Double: {
            doc::DoublePlanFields fields;
            fields.Lot = LotFieldsOf(o, 5);
            RequireWholeNumberText("--n1", o.N1);
            // The first acceptance number may be -1, meaning no acceptance after the first sample,
            // so it cannot go through the whole-number check used for its neighbours.
            RequireNumberStartText("--ac1", o.Ac1);
            RequireWholeNumberText("--re1", o.Re1);
            RequireWholeNumberText("--n2", o.N2);
            RequireWholeNumberText("--re2", o.Re2);
            fields.SampleSize1 = o.N1;
            fields.AcceptanceNumber1 = o.Ac1;
            fields.RejectionNumber1 = o.Re1;
            fields.SampleSize2 = o.N2;
            fields.RejectionNumber2 = o.Re2;
            fields.Group = GroupFieldsOf(o);
            CheckPassed(doc::CheckDoublePlanFields(fields, groupPool, document.DoublePlan),
                        o.BaseKind);
            break;
        }
        case doc::PlanKind::Multiple: {
            // MultipleFieldsOf returns a complete new structure, so the lot and group parts are
            // filled in after it; its step errors are therefore reported before lot errors.
            doc::MultiplePlanFields fields = MultipleFieldsOf(o);
            fields.Lot = LotFieldsOf(o, 5);
            fields.Group = GroupFieldsOf(o);
            CheckPassed(doc::CheckMultiplePlanFields(fields, groupPool, document.MultiplePlan),
                        o.BaseKind);
            break;
        }
        default: {
            doc::ProgressivePlanFields fields;
            // Zero truncating types makes LotFieldsOf ignore --truncation, as --nmax and --rmax
            // limit the inspection of a progressive plan.
            fields.Lot = LotFieldsOf(o, 0);
            // The origins and the slope may carry a sign or decimals and need only start like a
            // number, whereas the two truncation limits must be whole.
            RequireNumberStartText("--ha", o.Ha);
            RequireNumberStartText("--hr", o.Hr);
            RequireNumberStartText("--slope", o.Slope);
            RequireWholeNumberText("--nmax", o.NMax);
            RequireWholeNumberText("--rmax", o.RMax);
            fields.AcceptanceOrigin = o.Ha;
            fields.RejectionOrigin = o.Hr;
            fields.Slope = o.Slope;
            fields.NMax = o.NMax;
            fields.RMax = o.RMax;
            fields.Group = GroupFieldsOf(o);
            CheckPassed(
                doc::CheckProgressivePlanFields(fields, groupPool, document.ProgressivePlan),
                o.BaseKind);
            break;
        }
    }
    document.CurveResultPath.clear();  // the tool leaves no result file behind
    // Both branches install the plan just checked. The first is taken even for --at alone, and
    // avoids computing curves over a range that would be replaced at once.
    if (RangeGiven(o)) {
        InstallOverRange(o, o.BaseKind, groupPool, advanced, document);
    } else {
        document.InstallPlan(o.BaseKind, groupPool, advanced);
    }
}

}  // namespace cli
