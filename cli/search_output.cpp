// The search outputs. Tables show six significant digits ("%g"), CSV the shortest text that
// reads back to the same double, JSON the doubles themselves; risks and levels in percent
// throughout. A proposal its plan dialog would refuse is shown as no plan, with the reason.
#include "cli/search_output.h"

#include <nlohmann/json.hpp>
#include <vector>

#include "cli/plan_description.h"
#include "document/proposed_plan_check.h"
#include "engine/number_text.h"

namespace cli {

namespace {

using json = nlohmann::ordered_json;

// The plan labels of the tables and of the CSV "plan" column.
constexpr const char* kExactLabel = "exact optimum";
constexpr const char* kMethodLabel = "method";
constexpr const char* kExactCsv = "exact_optimum";
constexpr const char* kMethodCsv = "method";
// A search for nonconformities shows the method's plans, found for non-conforming items, so.
constexpr const char* kItemMethodLabel = "method (items)";
constexpr const char* kItemMethodCsv = "method_items";

// Tests the one setting that switches the wording of a search: its result picks the labels of the
// method's rows, the extra line above the tables and the progressive truncation message. The risks
// and plans themselves are taken as given.
bool CountsNonconformities(const search::RiskObjectives& o) {
    return o.Count == engine::CountKind::Nonconformities;
}
// The pointer returned is to a constant that lives as long as the program, so a row may keep it
// without owning a copy. MethodCsv() keeps the same rule, and the two must branch alike for a
// row's table and CSV labels to agree.
const char* MethodLabel(const search::RiskObjectives& o) {
    return CountsNonconformities(o) ? kItemMethodLabel : kMethodLabel;
}
const char* MethodCsv(const search::RiskObjectives& o) {
    return CountsNonconformities(o) ? kItemMethodCsv : kMethodCsv;
}
// The table's line that says what a search for nonconformities computes.
std::string CountLine(const search::RiskObjectives& o) {
    return CountsNonconformities(o)
               ? "Nonconformities per 100 units: every risk from the Poisson law; the method's "
                 "plans are those it finds for non-conforming items\n"
               : std::string();
}

constexpr std::size_t kCellWidth = 12;
// Used by the double table, which has nine numeric columns: 14 + 9 * 9 + 12 = 107 characters a
// line, where cells of 12 throughout would need 134.
constexpr std::size_t kNarrowCellWidth = 9;
constexpr std::size_t kLabelWidth = 14;

std::string G(double v) {
    return engine::FormatGeneral(v);
}

std::string Full(double v) {
    return engine::FormatShortest(v);
}

std::string Int(long long v) {
    return std::to_string(v);
}

// Right-aligns text in width characters. The size test comes first because width - text.size() is
// unsigned and would wrap to a huge count for a longer text. Text that fills the cell gets one
// space before it, so neighbours never run together: "sample size" (11) becomes 12 wide, a text of
// 12 becomes 13 and pushes the rest of its line along.
std::string Cell(const std::string& text, std::size_t width = kCellWidth) {
    return text.size() >= width ? " " + text : std::string(width - text.size(), ' ') + text;
}

// Left-aligns the first column, with at least one space after the text. "exact optimum" has 13
// characters and gets one space, 14 in all; "method (items)" has 14 and also gets one, 15 in all.
std::string Label(const std::string& text) {
    return text.size() >= kLabelWidth ? text + " "
                                      : text + std::string(kLabelWidth - text.size(), ' ');
}

bool Found(search::ExactOutcome outcome) {
    return outcome == search::ExactOutcome::Found;
}

std::string Verdict(const search::PlanRisks& r) {
    return r.MeetsObjectives ? "met" : "not met";
}

// "alpha 4.42525 %, beta 9.92283 %, objectives met".
std::string RisksPhrase(const search::PlanRisks& r) {
    // Risks are held as fractions and multiplied by 100 only when written: an Alpha of 0.0442525
    // reads 4.42525 here. AddRisks(), CsvRisks() and the table rows do the same, so a risk must
    // not be scaled before it gets to any of them.
    return "alpha " + G(100.0 * r.Alpha) + " %, beta " + G(100.0 * r.Beta) + " %, objectives " +
           Verdict(r);
}

std::string NoExactLine(search::ExactOutcome outcome) {
    return std::string("Exact optimum: none (") + search::ExactOutcomeMessage(outcome) + ")\n";
}

void AddRisks(json& j, const search::PlanRisks& r) {
    // Null keeps a risk that was not computed apart from a computed risk of 0. The keys are
    // written in both cases, so a reader can rely on their presence.
    if (r.Computed) {
        j["alpha"] = 100.0 * r.Alpha;
        j["beta"] = 100.0 * r.Beta;
    } else {
        j["alpha"] = nullptr;
        j["beta"] = nullptr;
    }
    // Risks that were not computed count as not meeting the objectives, whatever the flag holds;
    // CsvRisks() gives the same answer.
    j["meets_objectives"] = r.Computed && r.MeetsObjectives;
}

// "installable" and, for a plan its dialog would refuse, "no_plan" with the reason.
void AddCheck(json& j, const doc::FieldCheckResult& check) {
    j["installable"] = check.Ok;
    // The reason is a separate key, present only on refusal. The plan's own numbers are left as
    // the caller wrote them, so a caller that wants them hidden must null them itself.
    if (!check.Ok) {
        j["no_plan"] = doc::NoPlanMessage(check);
    }
}

std::string CsvCheck(const doc::FieldCheckResult& check) {
    // The cell brings its own leading comma, so it is appended straight after CsvRisks(), which
    // ends without one. GroupCsvCells() follows in the same way.
    return check.Ok ? ",true" : ",false";
}

// The table line of a proposal its plan dialog would refuse, in place of its row.
std::string NoPlanRow(const std::string& label, const doc::FieldCheckResult& check) {
    // The label is padded as in an ordinary row, so the message begins where the first number
    // would stand.
    return Label(label) + doc::NoPlanMessage(check) + "\n";
}

doc::FieldCheckResult MethodCheck(const ProposalChecks& checks, std::size_t i) {
    // Checks are matched to the method's plans by position. A plan beyond the end of the list gets
    // a default-constructed result instead of a read past the vector, so the checks must be listed
    // in the order of the plans.
    return i < checks.Method.size() ? checks.Method[i] : doc::FieldCheckResult{};
}

std::string CsvRisks(const search::PlanRisks& r) {
    if (!r.Computed) {
        // Two empty cells and "false" still make three columns, so the cells that follow stay
        // under their headings.
        return ",,false";
    }
    return Full(100.0 * r.Alpha) + "," + Full(100.0 * r.Beta) + "," +
           (r.MeetsObjectives ? "true" : "false");
}

// The qualities in percent, or in nonconformities per 100 units, as "count" says.
json ObjectivesJson(const ObjectivesEcho& o) {
    // Every inner pair starts with a string, which is what makes the JSON library build an object
    // from this list and not an array of arrays. The values are the echoed ones, written without
    // any scaling.
    return {{"aql", o.Aql},
            {"lql", o.Lql},
            {"alpha", o.Alpha},
            {"beta", o.Beta},
            {"count", o.Count == engine::CountKind::Nonconformities ? "nonconformities" : "items"}};
}

// The exact optimum's outcome and plan (null when there is none).
void AddExact(json& j, search::ExactOutcome outcome, json plan) {
    // The outcome is written whether or not a plan exists, so a null "exact_optimum" always stands
    // beside its cause.
    j["exact_optimum_outcome"] = search::ExactOutcomeName(outcome);
    // The plan is taken by value and dropped unless the outcome is Found. Callers may therefore
    // build it from the search result unconditionally, without testing the outcome first. Both
    // arms are made json because a conditional expression needs one common type.
    j["exact_optimum"] = Found(outcome) ? std::move(plan) : json(nullptr);
}

void AddGroupJson(json& j, const GroupLevels& group) {
    // Without groups the two keys are left out, not set to null. The table line, CSV header and
    // CSV cells test the same flag, so the group levels appear in all formats or in none.
    if (group.Groups) {
        j["nqa"] = group.Nqa;
        j["nql"] = group.Nql;
    }
}

std::string GroupTableLine(const GroupLevels& group) {
    if (!group.Groups) {
        return "";
    }
    return "Group-level quality levels: nqa " + G(group.Nqa) + ", nql " + G(group.Nql) +
           " (samples count groups of " + Int(group.GroupSize) +
           "; the risks are those at these levels)\n";
}

std::string GroupCsvHeader(const GroupLevels& group) {
    // Must add as many columns as GroupCsvCells() adds cells. Both depend on group.Groups alone,
    // so every line of a CSV has the width of its header.
    return group.Groups ? ",nqa,nql" : "";
}

std::string GroupCsvCells(const GroupLevels& group) {
    if (!group.Groups) {
        return "";
    }
    std::string cells(",");
    return cells.append(Full(group.Nqa)).append(",").append(Full(group.Nql));
}

// ---- single plans ----

struct SingleRow {
    // Tells the JSON output which rows belong under "candidates", since the exact optimum has its
    // own key there. The CSV and the table print the rows in list order and do not read it.
    bool Exact;
    // Both labels are borrowed pointers to the constants above. The rows are filled by position
    // from a braced list, so changing the order of these fields means changing both push_back
    // calls in SingleRows().
    const char* Label;
    const char* CsvLabel;
    int SampleSize;
    // The rejection number is not stored: a single plan always decides, so it is this number plus
    // one wherever it is printed.
    int AcceptanceNumber;
    search::PlanRisks Risks;
    doc::FieldCheckResult Check;
};

std::vector<SingleRow> SingleRows(const search::SingleProposals& p, const ProposalChecks& checks) {
    std::vector<SingleRow> rows;
    // The exact optimum goes first and only when found, then the method's candidates in their own
    // order. With neither found the list is empty, and the outputs show a header or an empty
    // array.
    if (Found(p.Exact.Outcome)) {
        rows.push_back({true, kExactLabel, kExactCsv, p.Exact.SampleSize, p.Exact.AcceptanceNumber,
                        p.Exact.Risks, checks.Exact});
    }
    if (p.Method.Found) {
        for (std::size_t i = 0; i < p.Method.Candidates.size(); ++i) {
            const search::SinglePlanCandidate& c = p.Method.Candidates[i];
            // A candidate carries its rejection number, while the row holds the acceptance number:
            // a candidate rejecting at 3 is stored as 2, and the outputs add the one back to print
            // 3. The index i picks the risks and the check of the same candidate, so these lists
            // run parallel.
            rows.push_back({false, MethodLabel(p.Objectives), MethodCsv(p.Objectives), c.SampleSize,
                            c.RejectionNumber - 1, p.MethodRisks[i], MethodCheck(checks, i)});
        }
    }
    return rows;
}

json SingleJson(int n, int c, const search::PlanRisks& r, const doc::FieldCheckResult& check) {
    json j{{"sample_size", n}, {"acceptance_number", c}, {"rejection_number", c + 1}};
    AddRisks(j, r);
    AddCheck(j, check);
    return j;
}

// ---- double plans ----

struct DoubleRow {
    bool Exact;
    const char* Label;
    const char* CsvLabel;
    // A copy of the plan, not a reference, because DoubleRows() replaces its Asn before the row is
    // shown.
    search::DoublePlanCandidate Plan;
    search::PlanRisks Risks;
    doc::FieldCheckResult Check;
};

std::vector<DoubleRow> DoubleRows(const search::DoubleProposals& p, const ProposalChecks& checks) {
    std::vector<DoubleRow> rows;
    // When there is an exact optimum it must be the first row: DoubleSearchOutput() takes
    // rows.front() as its plan for the JSON.
    if (Found(p.Exact.Outcome)) {
        // Copied so that the search result keeps the ASN it came with. The JSON needs both values:
        // the replaced one as "asn", the original as "asn_at_aql".
        search::DoublePlanCandidate exact = p.Exact.Plan;
        exact.Asn = p.ExactAsn;  // at the method's quality, as its plans' ASN
        rows.push_back({true, kExactLabel, kExactCsv, exact, p.Exact.Risks, checks.Exact});
    }
    for (std::size_t i = 0; i < p.Method.Plans.size(); ++i) {
        search::DoublePlanCandidate shown = p.Method.Plans[i];
        if (i < p.MethodAsn.size()) {
            shown.Asn = p.MethodAsn[i];  // at its whole sample sizes, as its risks
        }
        rows.push_back({false, MethodLabel(p.Objectives), MethodCsv(p.Objectives), shown,
                        i < p.MethodRisks.size() ? p.MethodRisks[i] : search::PlanRisks{},
                        MethodCheck(checks, i)});
    }
    return rows;
}

json DoubleJson(const search::DoublePlanCandidate& c, const search::PlanRisks& r,
                const doc::FieldCheckResult& check) {
    // The second sample has to settle the lot, so its acceptance number is derived as the
    // rejection number less one: 7 gives 6. The first sample may leave a gap between its two
    // numbers, which is why both of those are stored and written as they are.
    json j{{"sample_size_1", c.SampleSize1},
           {"sample_size_2", c.SampleSize2},
           {"acceptance_number_1", c.AcceptanceNumber1},
           {"rejection_number_1", c.RejectionNumber1},
           {"acceptance_number_2", c.RejectionNumber2 - 1},
           {"rejection_number_2", c.RejectionNumber2},
           {"asn", c.Asn}};
    AddRisks(j, r);
    AddCheck(j, check);
    return j;
}

// ---- multiple plans ----

std::string StepsTable(const std::vector<engine::PlanStep>& steps) {
    std::string text =
        Cell("step") + Cell("sample size") + Cell("acceptance") + Cell("rejection") + "\n";
    for (std::size_t k = 0; k < steps.size(); ++k) {
        const engine::PlanStep& s = steps[k];
        // Steps are numbered from 1 for the reader, as in StepsCsv(), although the vector starts
        // at 0.
        text += Cell(Int(static_cast<long long>(k + 1))) + Cell(Int(s.SampleSize)) +
                Cell(Int(s.AcceptanceNumber)) + Cell(Int(s.RejectionNumber)) + "\n";
    }
    return text;
}

std::string StepsCsv(const char* label, const std::vector<engine::PlanStep>& steps, double asn,
                     const search::PlanRisks& r, const doc::FieldCheckResult& check,
                     const GroupLevels& group) {
    std::string text;
    // One line per step. The label, ASN, risks, check and group levels belong to the whole plan
    // and are repeated on each line, so a plan of three steps gives three lines that differ only
    // in step, sample size and the two numbers. A plan without steps adds no line.
    for (std::size_t k = 0; k < steps.size(); ++k) {
        const engine::PlanStep& s = steps[k];
        text += std::string(label) + "," + Int(static_cast<long long>(k + 1)) + "," +
                Int(s.SampleSize) + "," + Int(s.AcceptanceNumber) + "," + Int(s.RejectionNumber) +
                "," + Full(asn) + "," + CsvRisks(r) + CsvCheck(check) + GroupCsvCells(group) + "\n";
    }
    return text;
}

}  // namespace

std::string SingleSearchOutput(const search::SingleProposals& p, double normalApproxSampleSize,
                               const std::string& format, const ObjectivesEcho& echo,
                               const ProposalChecks& checks, const GroupLevels& group) {
    // Built once for all three formats, so they agree on which plans exist and in what order. Any
    // format other than JSON and CSV falls through to the table. The echoed objectives and the
    // normal approximation's sample size appear in the JSON alone.
    const std::vector<SingleRow> rows = SingleRows(p, checks);
    if (format == kJsonFormat) {
        // Made an array explicitly: a default json is null, so a search without candidates would
        // otherwise write null where readers expect [].
        json candidates = json::array();
        for (const SingleRow& r : rows) {
            if (!r.Exact) {
                candidates.push_back(
                    SingleJson(r.SampleSize, r.AcceptanceNumber, r.Risks, r.Check));
            }
        }
        // The ordered json type keeps keys in the order they are added, so the order of these
        // statements is the order of the output.
        json j{{"feasible", p.Gate.Passed},
               {"normal_approx_sample_size", normalApproxSampleSize},
               {"objectives", ObjectivesJson(echo)}};
        // The plan object is built even when there is no exact optimum; AddExact() then discards
        // it and writes null.
        AddExact(
            j, p.Exact.Outcome,
            SingleJson(p.Exact.SampleSize, p.Exact.AcceptanceNumber, p.Exact.Risks, checks.Exact));
        j["candidates"] = candidates;
        if (!p.Method.Found) {
            j["message"] = p.Method.Message;
        }
        AddGroupJson(j, group);
        return j.dump(2) + "\n";
    }
    if (format == kCsvFormat) {
        std::string text =
            "plan,sample_size,acceptance_number,rejection_number,alpha,beta,meets_objectives,"
            "installable" +
            GroupCsvHeader(group) + "\n";
        for (const SingleRow& r : rows) {
            // The cells must follow the header's order. A refused plan keeps its numbers here, as
            // in the JSON, and is marked by "installable" being false; only the table replaces the
            // row with the reason.
            text += std::string(r.CsvLabel) + "," + Int(r.SampleSize) + "," +
                    Int(r.AcceptanceNumber) + "," + Int(r.AcceptanceNumber + 1) + "," +
                    CsvRisks(r.Risks) + CsvCheck(r.Check) + GroupCsvCells(group) + "\n";
        }
        return text;
    }
    std::string text = GroupTableLine(group) + CountLine(p.Objectives) +
                       "Optimal single plans (risks in percent)\n";
    text += Label("plan") + Cell("sample size") + Cell("acceptance") + Cell("rejection") +
            Cell("alpha") + Cell("beta") + Cell("objectives") + "\n";
    for (const SingleRow& r : rows) {
        if (!r.Check.Ok) {
            text += NoPlanRow(r.Label, r.Check);
            continue;
        }
        text += Label(r.Label) + Cell(Int(r.SampleSize)) + Cell(Int(r.AcceptanceNumber)) +
                Cell(Int(r.AcceptanceNumber + 1)) + Cell(G(100.0 * r.Risks.Alpha)) +
                Cell(G(100.0 * r.Risks.Beta)) + Cell(Verdict(r.Risks)) + "\n";
    }
    // These two lines are independent: a table can hold the method's candidates and still say that
    // no exact optimum exists, or the reverse. If both searches fail, the heading is followed by
    // both reasons.
    if (!Found(p.Exact.Outcome)) {
        text += NoExactLine(p.Exact.Outcome);
    }
    if (!p.Method.Found) {
        text += std::string("The search's method: ") + p.Method.Message + "\n";
    }
    return text;
}

std::string DoubleSearchOutput(const search::DoubleProposals& p, const std::string& format,
                               const ObjectivesEcho& echo, const ProposalChecks& checks,
                               const GroupLevels& group) {
    const std::vector<DoubleRow> rows = DoubleRows(p, checks);
    // A result marked found but without plans is treated as not found, so that the method's
    // message is given in place of silence. The CSV has no column for the message and does not
    // show it.
    const bool methodFound = p.Method.Found && !p.Method.Plans.empty();
    if (format == kJsonFormat) {
        json candidates = json::array();
        for (const DoubleRow& r : rows) {
            if (!r.Exact) {
                candidates.push_back(DoubleJson(r.Plan, r.Risks, r.Check));
            }
        }
        json j{{"status", p.Method.Status},
               {"objectives", ObjectivesJson(echo)},
               {"asn_quality", echo.OptQl}};
        // Stays null unless the optimum was found. The test below also guards rows.front(), which
        // is the exact row only in that case and does not exist when the list is empty.
        json exact;
        if (Found(p.Exact.Outcome)) {
            exact = DoubleJson(rows.front().Plan, p.Exact.Risks, checks.Exact);
            exact["asn_at_aql"] = p.Exact.Plan.Asn;
            exact["second_sample_factor"] = p.Exact.SecondSampleFactor;
        }
        AddExact(j, p.Exact.Outcome, exact);
        j["candidates"] = candidates;
        if (!methodFound) {
            j["message"] = p.Method.Message;
        }
        AddGroupJson(j, group);
        return j.dump(2) + "\n";
    }
    if (format == kCsvFormat) {
        std::string text =
            "plan,sample_size_1,acceptance_number_1,rejection_number_1,sample_size_2,"
            "acceptance_number_2,rejection_number_2,asn,alpha,beta,meets_objectives,installable" +
            GroupCsvHeader(group) + "\n";
        for (const DoubleRow& r : rows) {
            const search::DoublePlanCandidate& c = r.Plan;
            text += std::string(r.CsvLabel) + "," + Int(c.SampleSize1) + "," +
                    Int(c.AcceptanceNumber1) + "," + Int(c.RejectionNumber1) + "," +
                    Int(c.SampleSize2) + "," + Int(c.RejectionNumber2 - 1) + "," +
                    Int(c.RejectionNumber2) + "," + Full(c.Asn) + "," + CsvRisks(r.Risks) +
                    CsvCheck(r.Check) + GroupCsvCells(group) + "\n";
        }
        return text;
    }
    const auto cell = [](const std::string& t) { return Cell(t, kNarrowCellWidth); };
    // The quality is held as a fraction, and the factor of 100 serves both readings: 0.01 is shown
    // as 1 %, or as 1 per 100 units when nonconformities are counted. Either ending also closes
    // the bracket opened in the title.
    std::string text = GroupTableLine(group) + CountLine(p.Objectives) +
                       "Optimal double plans (risks in percent, ASN at " + G(100.0 * p.AsnQuality) +
                       (CountsNonconformities(p.Objectives) ? " per 100 units)\n" : " %)\n");
    // The last column keeps the wide cell because "objectives" has 10 characters and would
    // overflow a cell of 9. The rows below must use the same mix of widths to stay aligned.
    text += Label("plan") + cell("n1") + cell("n2") + cell("Ac1") + cell("Re1") + cell("Ac2") +
            cell("Re2") + cell("ASN") + cell("alpha") + cell("beta") + Cell("objectives") + "\n";
    for (const DoubleRow& r : rows) {
        if (!r.Check.Ok) {
            text += NoPlanRow(r.Label, r.Check);
            continue;
        }
        const search::DoublePlanCandidate& c = r.Plan;
        text += Label(r.Label) + cell(Int(c.SampleSize1)) + cell(Int(c.SampleSize2)) +
                cell(Int(c.AcceptanceNumber1)) + cell(Int(c.RejectionNumber1)) +
                cell(Int(c.RejectionNumber2 - 1)) + cell(Int(c.RejectionNumber2)) + cell(G(c.Asn)) +
                cell(G(100.0 * r.Risks.Alpha)) + cell(G(100.0 * r.Risks.Beta)) +
                Cell(Verdict(r.Risks)) + "\n";
    }
    if (!Found(p.Exact.Outcome)) {
        text += NoExactLine(p.Exact.Outcome);
    }
    if (!methodFound) {
        text += "The search's method: " + p.Method.Message + "\n";
    }
    return text;
}

std::string MultipleSearchOutput(const search::MultipleProposals& p, const std::string& format,
                                 const ObjectivesEcho& echo, const ProposalChecks& checks,
                                 const GroupLevels& group) {
    const bool exactFound = Found(p.Exact.Outcome);
    // The method gives at most one multiple plan, so its check is the first of the list.
    const doc::FieldCheckResult methodCheck = MethodCheck(checks, 0);
    if (format == kJsonFormat) {
        // The method's plan lies at the top level of the object, while the exact one is nested
        // under its own key. The steps are written even when "found" is false, so a reader should
        // test that key first.
        json j{{"found", p.Method.Found},
               {"objectives", ObjectivesJson(echo)},
               {"steps", StepsJson(p.Method.Steps)}};
        AddRisks(j, p.MethodRisks);
        j["asn_at_aql"] = p.Method.Found ? json(p.MethodAsn) : json(nullptr);
        // Only a refusal by the gate has a message. When the gate passed and the search still
        // found nothing, "found" is false with no message, which the table words as "none found".
        if (!p.Gate.Passed) {
            j["message"] = p.Gate.Message;
        }
        // With no method plan there is nothing to install, so "installable" is absent here, not
        // false.
        if (p.Method.Found) {
            AddCheck(j, methodCheck);
        }
        json exact{{"sample_size", p.Exact.SampleSize}, {"steps", StepsJson(p.Exact.Steps)}};
        AddRisks(exact, p.Exact.Risks);
        exact["asn_at_aql"] = p.Exact.Asn;
        AddCheck(exact, checks.Exact);
        AddExact(j, p.Exact.Outcome, exact);
        AddGroupJson(j, group);
        return j.dump(2) + "\n";
    }
    if (format == kCsvFormat) {
        std::string text =
            "plan,step,sample_size,acceptance_number,rejection_number,asn_at_aql,alpha,beta,"
            "meets_objectives,installable" +
            GroupCsvHeader(group) + "\n";
        // The exact plan comes first, as in the other CSV outputs. If neither plan exists, the
        // header is the whole text.
        if (exactFound) {
            text +=
                StepsCsv(kExactCsv, p.Exact.Steps, p.Exact.Asn, p.Exact.Risks, checks.Exact, group);
        }
        if (p.Method.Found) {
            text += StepsCsv(MethodCsv(p.Objectives), p.Method.Steps, p.MethodAsn, p.MethodRisks,
                             methodCheck, group);
        }
        return text;
    }
    std::string text = GroupTableLine(group) + CountLine(p.Objectives);
    // The refused case is tested before the plain found case; in the other order a refused plan
    // would be printed with its steps and the reason lost. The exact optimum below follows the
    // same order.
    if (p.Method.Found && !methodCheck.Ok) {
        text += "Optimal multiple plan: " + doc::NoPlanMessage(methodCheck) + "\n";
    } else if (p.Method.Found) {
        text += "Optimal multiple plan: " + RisksPhrase(p.MethodRisks) + ", ASN " + G(p.MethodAsn) +
                " at AQL\n" + StepsTable(p.Method.Steps);
    } else if (!p.Gate.Passed) {
        text += std::string("Optimal multiple plan: none (") + p.Gate.Message + ")\n";
    } else {
        text += "Optimal multiple plan: none found\n";
    }
    if (exactFound && !checks.Exact.Ok) {
        text += "Exact optimum: " + doc::NoPlanMessage(checks.Exact) + "\n";
    } else if (exactFound) {
        text += "Exact optimum: " + RisksPhrase(p.Exact.Risks) + ", ASN " + G(p.Exact.Asn) +
                " at AQL\n" + StepsTable(p.Exact.Steps);
    } else {
        text += NoExactLine(p.Exact.Outcome);
    }
    return text;
}

std::string ProgressiveSearchOutput(const ProgressiveProposals& p, const std::string& format) {
    const search::ProgressiveTruncation& t = p.Optimal;
    // In the JSON and the table a truncation counts as found only if its dialog accepts it. The
    // CSV tests t.Found instead, so a refused one still has a row there, with its NMAX and RMAX
    // left empty.
    const bool optimalOk = t.Found && p.OptimalCheck.Ok;
    const bool exactFound = Found(p.Exact.Outcome);
    const auto truncationJson = [](int nmax, int rmax, const search::PlanRisks& r,
                                   const doc::FieldCheckResult& check) {
        // A truncation its dialog would refuse has no NMAX and RMAX, as in the CSV and the table.
        json j{{"nmax", check.Ok ? json(nmax) : json(nullptr)},
               {"rmax", check.Ok ? json(rmax) : json(nullptr)}};
        AddRisks(j, r);
        AddCheck(j, check);
        return j;
    };
    if (format == kJsonFormat) {
        json j;
        j["objectives"] = ObjectivesJson(p.Echo);
        // The lines as the progressive plan dialog installs them (six decimals), those every
        // truncation's risks belong to; then the sequential test's own, unrounded.
        j["lines"] = {{"ha", p.Lines.AcceptanceOrigin},
                      {"hr", p.Lines.RejectionOrigin},
                      {"slope", p.Lines.Slope}};
        j["lines_full_precision"] = {{"ha", t.hA}, {"hr", t.hR}, {"slope", t.s}};
        // Built by hand, not with truncationJson, because it has keys of its own: "found" and
        // "limit_reached". Here "found" takes the place of "installable".
        json optimal{{"found", optimalOk},
                     {"limit_reached", t.ReachedLimit},
                     {"nmax", t.NMAX},
                     {"rmax", t.RMAX}};
        if (CountsNonconformities(p.Objectives)) {
            optimal["message"] = kItemTruncationMessage;
        }
        AddRisks(optimal, p.OptimalRisks);
        if (!p.OptimalCheck.Ok) {
            // Assigning to a key that already exists replaces its value and keeps its place, so a
            // refused truncation has the same key order as an accepted one.
            optimal["nmax"] = nullptr;
            optimal["rmax"] = nullptr;
            optimal["no_plan"] = doc::NoPlanMessage(p.OptimalCheck);
        }
        j["optimal_truncation"] = optimal;
        if (p.NormalisedComputed) {
            // The normalised truncation is passed a default-constructed check, here and in the
            // CSV, not one of the proposal's own results.
            j["normalised_truncation"] =
                truncationJson(p.Normalised.NMAX, p.Normalised.RMAX, p.NormalisedRisks, {});
        } else {
            j["normalised_truncation"] = {
                {"nmax", nullptr}, {"rmax", nullptr}, {"message", p.NormalisedMessage}};
        }
        AddExact(j, p.Exact.Outcome,
                 truncationJson(p.Exact.NMAX, p.Exact.RMAX, p.Exact.Risks, p.ExactCheck));
        return j.dump(2) + "\n";
    }
    if (format == kCsvFormat) {
        std::string text = "plan,ha,hr,slope,nmax,rmax,alpha,beta,meets_objectives,installable\n";
        // The three line values are already formatted texts, shared with the table, so both
        // formats show the same digits. Every truncation uses the same lines, hence one prefix for
        // all rows.
        const std::string lines = p.LineTexts[0] + "," + p.LineTexts[1] + "," + p.LineTexts[2];
        // A truncation its dialog would refuse has no NMAX and RMAX, as in the JSON and the table.
        const auto row = [&](const char* label, int nmax, int rmax, const search::PlanRisks& r,
                             const doc::FieldCheckResult& check) {
            // The lone comma stands for two empty cells. With the commas added around it, a
            // refused row reads slope,,,alpha and its later columns stay in place.
            const std::string numbers = check.Ok ? Int(nmax) + "," + Int(rmax) : ",";
            // Appends to the text declared above through the reference capture, so the order of
            // the calls below is the order of the rows: exact, optimal, normalised. The JSON and
            // the table put the exact truncation last.
            text += std::string(label) + "," + lines + "," + numbers + "," + CsvRisks(r) +
                    CsvCheck(check) + "\n";
        };
        if (exactFound) {
            row(kExactCsv, p.Exact.NMAX, p.Exact.RMAX, p.Exact.Risks, p.ExactCheck);
        }
        if (t.Found) {
            row("optimal_truncation", t.NMAX, t.RMAX, p.OptimalRisks, p.OptimalCheck);
        }
        if (p.NormalisedComputed) {
            row("normalised_truncation", p.Normalised.NMAX, p.Normalised.RMAX, p.NormalisedRisks,
                {});
        }
        return text;
    }
    std::string text = CountLine(p.Objectives) + "Sequential test lines: acceptance origin " +
                       p.LineTexts[0] + ", rejection origin " + p.LineTexts[1] + ", slope " +
                       p.LineTexts[2] + "\n";
    // Risks that were not computed add nothing, so the line ends after RMAX and does not show
    // figures that have no meaning.
    const auto phrase = [](const search::PlanRisks& r) {
        return r.Computed ? " (" + RisksPhrase(r) + ")" : std::string();
    };
    if (optimalOk) {
        text += "Optimal truncation: NMAX " + Int(t.NMAX) + ", RMAX " + Int(t.RMAX) +
                phrase(p.OptimalRisks) +
                (t.ReachedLimit ? ", the item limit of 5000 reached" : "") + "\n";
    } else if (t.Found) {
        text += "Optimal truncation: " + doc::NoPlanMessage(p.OptimalCheck) + "\n";
    } else if (CountsNonconformities(p.Objectives)) {
        text += std::string("Optimal truncation: ") + kItemTruncationMessage + "\n";
    } else {
        text += "Optimal truncation: none found\n";
    }
    if (p.NormalisedComputed) {
        text += "Normalised truncation: NMAX " + Int(p.Normalised.NMAX) + ", RMAX " +
                Int(p.Normalised.RMAX) + phrase(p.NormalisedRisks) + "\n";
    } else {
        text += "Normalised truncation: " + p.NormalisedMessage + "\n";
    }
    if (exactFound && !p.ExactCheck.Ok) {
        text += "Exact optimal truncation: " + doc::NoPlanMessage(p.ExactCheck) + "\n";
    } else if (exactFound) {
        text += "Exact optimal truncation: NMAX " + Int(p.Exact.NMAX) + ", RMAX " +
                Int(p.Exact.RMAX) + phrase(p.Exact.Risks) + "\n";
    } else {
        // Written out here because NoExactLine() starts with "Exact optimum", while this table
        // speaks of a truncation; the reason comes from the same message function.
        text += "Exact optimal truncation: none (" +
                std::string(search::ExactOutcomeMessage(p.Exact.Outcome)) + ")\n";
    }
    return text;
}

}  // namespace cli
