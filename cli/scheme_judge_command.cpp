// The lot record commands: the scheme read from the cell and rules options and refused naming
// the option, the record read from CSV (a bad line named with its field) or from a document,
// judged through the standards' lot judging, and a lot appended only when the whole record
// still judges, the document then written through the safe writer.
#include "cli/scheme_judge_command.h"

#include <cstdlib>

#include "cli/lot_record_output.h"
#include "document/document_file.h"
#include "document/record_scheme.h"
#include "standards/lot_record_csv.h"

namespace cli {

namespace {

// Records are small text files; a larger file is no record.
constexpr std::size_t kMaxRecordFileBytes = 16 * 1024 * 1024;

// The scheme of the cell options, or, when none is given, the one the document keeps.
standards::JudgingScheme SchemeOf(const SchemeCellOptions& o, const std::string& source,
                                  const doc::CPlot9Doc* document) {
    // The kept scheme serves only when --lot-size and --aql are both left out. The level is not
    // tested, because SchemeCellOptions presets it to II and its text cannot show whether it was
    // typed. One of the two given alone skips this branch and ends in the refusal below, so a
    // half-given cell is never completed from the document.
    if (o.LotSize.empty() && o.Aql.empty() && document != nullptr && document->Scheme) {
        const standards::JudgingSchemeLookup kept = doc::JudgingSchemeOf(*document->Scheme);
        if (!kept.Ok) {
            throw CommandFailure(kExitBadInput, source + ": " + kept.Message);
        }
        return kept.Scheme;
    }
    if (o.LotSize.empty() || o.Aql.empty()) {
        throw CommandFailure(kExitBadInput,
                             (source.empty() ? std::string() : source + " holds no scheme: ") +
                                 "give the cell with --lot-size, --level and --aql");
    }
    const standards::StandardQuery query = StandardQueryOf(o);
    // The rules are read before the look-up, so a limit out of its bounds ends the command under
    // its own option name. A refused look-up carries the field at fault, which StandardOptionOf
    // turns into the option to name.
    const standards::SwitchingRules rules = SchemeSettingsOf(o.Rules).Rules;
    const standards::JudgingSchemeLookup lookup = standards::LookUpJudgingScheme(query, rules);
    if (!lookup.Ok) {
        RefuseOption(StandardOptionOf(lookup.Refused), lookup.Message);
    }
    return lookup.Scheme;
}

standards::LotRecord ReadRecordFile(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        throw CommandFailure(kExitBadInput, "--record: cannot open " + path);
    }
    // One byte more than the limit is asked for, so an oversized file shows itself without its
    // length being queried: a file of exactly 16777216 bytes is read whole and accepted, while a
    // longer one fills the buffer to 16777217 and is refused below. The resize then cuts the text
    // to the bytes really read.
    std::string text(kMaxRecordFileBytes + 1, '\0');
    text.resize(std::fread(text.data(), 1, text.size(), file));
    // The error flag has to be taken before fclose, since the stream may not be used afterwards. A
    // short count from fread alone does not tell a read error from the end of the file.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed || text.size() > kMaxRecordFileBytes) {
        throw CommandFailure(
            kExitBadInput,
            "--record: " + path + (failed ? " cannot be read" : " is larger than any lot record"));
    }
    standards::LotRecordText read = standards::ReadLotRecordCsv(text);
    if (!read.Ok) {
        throw CommandFailure(kExitBadInput, path + ": " + read.Message);
    }
    // The move is written out because a member of a local object is not moved implicitly on
    // return; without it the whole record would be copied.
    return std::move(read.Record);
}

doc::CPlot9Doc OpenDocument(const std::string& path) {
    doc::CPlot9Doc document;
    document.CurveResultPath.clear();
    // The record needs no curves: the document is decoded, not computed.
    const doc::FileResult loaded = doc::DecodeDocumentFile(path, document);
    if (!loaded.Ok) {
        throw CommandFailure(kExitBadInput, path + ": " + loaded.Message);
    }
    return document;
}

void RunJudge(const SchemeJudgeOptions& o) {
    // The two sides are equal when both names are empty or both are given, so this one test
    // refuses both cases and leaves exactly one source for the rest of the function.
    if (o.Document.empty() == o.Record.empty()) {
        throw CommandFailure(kExitBadInput, "give a document or --record FILE, one of the two");
    }
    // The document is kept here for the whole run, because SchemeOf receives a pointer into it.
    // With --record it stays empty, the pointer is null, and the scheme must then come from the
    // cell options.
    std::optional<doc::CPlot9Doc> document;
    if (!o.Document.empty()) {
        document = OpenDocument(o.Document);
    }
    const standards::LotRecord record = document ? document->LotRecord : ReadRecordFile(o.Record);
    const standards::JudgingScheme scheme =
        SchemeOf(o.Cell, o.Document, document ? &*document : nullptr);
    // A refusal is thrown before anything is written, so an --output file is not touched by a
    // record that does not judge. The message is headed by whichever source was given.
    const standards::RecordJudgement judged = standards::JudgeRecord(scheme, record);
    if (judged.Refused) {
        throw CommandFailure(kExitBadInput,
                             (o.Record.empty() ? o.Document : o.Record) + ": " + judged.Refusal());
    }
    WriteOutput(o.Output, o.Format == "json" ? JudgementJson(scheme, record, judged)
                                             : JudgementTable(scheme, record, judged));
}

// Turns text such as "0,2" into the counts {0, 2}, one per sample in the order taken. Each item is
// checked as a whole number before atoi, which would otherwise read a wrong text as 0 without a
// word.
std::vector<int> CountsOf(const std::string& text) {
    std::vector<int> counts;
    for (const std::string& item : SplitList(text)) {
        RequireWholeNumberText("--counts", item);
        counts.push_back(std::atoi(item.c_str()));
    }
    // This limits the counts typed in one command; RunAdd tests the total again when they are
    // added to a lot that already has some.
    if (counts.size() > standards::kMaxLotSamples) {
        RefuseOption("--counts", "a lot takes at most " +
                                     std::to_string(standards::kMaxLotSamples) + " samples");
    }
    return counts;
}

// Works on the document in memory and saves it last. Each check throws, so whichever one fails,
// the entry made so far is dropped with the local document and the file keeps its old record.
void RunAdd(const RecordAddOptions& o) {
    doc::CPlot9Doc document = OpenDocument(o.Document);
    const standards::JudgingScheme scheme = SchemeOf(o.Cell, o.Document, &document);
    // A reference, not a copy: the entry added below must land in the document that SaveDocument
    // writes.
    standards::LotRecord& record = document.LotRecord;
    // True when both are given (true == true) and when neither is (false == false). Past this line
    // a restart has no counts text, and a new or continued lot has some.
    if (o.Restart == !o.Counts.empty()) {
        throw CommandFailure(kExitBadInput, "give --counts or --restart, one of the two");
    }
    if (const std::string problem = standards::LabelProblem(o.Label); !problem.empty()) {
        RefuseOption("--label", problem);
    }
    if (const std::string problem = standards::DateProblem(o.Date); !problem.empty()) {
        RefuseOption("--date", problem);
    }
    const std::vector<int> counts = CountsOf(o.Counts);
    if (o.Continue) {
        // Only a lot can take further samples, so an empty record or one that ends with a restart
        // entry is refused. The emptiness test must come first, because back() on an empty list is
        // undefined.
        if (record.Entries.empty() || record.Entries.back().Kind != standards::EntryKind::Lot) {
            RefuseOption("--continue", "the record ends with no lot to continue");
        }
        standards::LotEntry& last = record.Entries.back();
        // The total is what counts: a lot with two samples continued with "1,0" is tested as four.
        // The new counts go after the old ones, as their position gives the sample they belong to,
        // and the lot keeps its label and date.
        if (last.Counts.size() + counts.size() > standards::kMaxLotSamples) {
            RefuseOption("--counts", "a lot takes at most " +
                                         std::to_string(standards::kMaxLotSamples) + " samples");
        }
        last.Counts.insert(last.Counts.end(), counts.begin(), counts.end());
    } else {
        // Equality is refused too, since one entry is about to be added. The test sits in this
        // branch because continuing a lot adds no entry, so the last lot of a full record can
        // still receive samples.
        if (record.Entries.size() >= standards::kMaxRecordLots) {
            throw CommandFailure(kExitBadInput, o.Document + ": the record holds " +
                                                    std::to_string(standards::kMaxRecordLots) +
                                                    " lots, the most it can");
        }
        record.Entries.push_back(o.Restart ? standards::RestartEntry(o.Label, o.Date)
                                           : standards::LotOf(counts, o.Label, o.Date));
    }
    // The whole record judged with the new entry: a refusal leaves the file as it was.
    const standards::RecordJudgement judged = standards::JudgeRecord(scheme, record);
    if (judged.Refused) {
        throw CommandFailure(kExitBadInput, o.Document + ": " + judged.Refusal());
    }
    // The file is written back to the path it was read from. A cell typed for this run serves the
    // judging alone; it is not stored in the document here.
    const doc::FileResult saved = doc::SaveDocument(document, o.Document);
    if (!saved.Ok) {
        throw CommandFailure(kExitBadInput, saved.Message);
    }
    // The new entry's outcome is printed only once the save has succeeded, so a printed result
    // means the lot is in the file. The empty path stands for standard output.
    WriteOutput("", LastEntryText(scheme, record, judged));
}

// None of these options is marked required, because a document's kept scheme can replace them;
// SchemeOf does the refusing when neither source gives a cell. The options write into the given
// struct during parsing, so it must still exist then.
void AddCellOptions(CLI::App& command, SchemeCellOptions& o) {
    command.add_option("--lot-size", o.LotSize, "lot size N, at least 2");
    command.add_option("--level", o.Level, "inspection level: S-1, S-2, S-3, S-4, I, II or III")
        ->capture_default_str();
    command.add_option("--aql", o.Aql,
                       "acceptable quality level of the tables, percent (0.010 to 10)");
    command.add_option("--type", o.Type, "single, double or multiple plans")
        ->check(CLI::IsMember({"single", "double", "multiple"}))
        ->capture_default_str();
    AddSchemeRuleOptions(command, o.Rules);
}

// The scheme's own required options stay required when it runs alone, not under judge.
void RequireOptionsWithoutSubcommand(CLI::App& scheme) {
    std::vector<CLI::Option*> required;
    for (CLI::Option* option : scheme.get_options()) {
        // CLI11 would demand these options even when a subcommand follows, which would make
        // "scheme judge" ask for options it does not use. The mark is therefore taken off and the
        // options remembered for the callback below.
        if (option->get_required()) {
            option->required(false);
            required.push_back(option);
        }
    }
    if (required.empty()) {
        return;
    }
    // The check is made after parsing, when it is known whether a subcommand was given. The list
    // is captured by value because this function has returned by then; the options it points to
    // belong to the command.
    scheme.parse_complete_callback([&scheme, required] {
        // Without a filter, get_subcommands lists the subcommands that were parsed, not the
        // declared ones.
        if (!scheme.get_subcommands().empty()) {
            return;
        }
        for (const CLI::Option* option : required) {
            if (option->count() == 0) {
                // The same error type that CLI11 raises for a missing required option, so the
                // caller's handling of parse errors applies unchanged.
                throw CLI::RequiredError(option->get_name());
            }
        }
    });
}

CLI::App* SchemeCommand(CLI::App& app) {
    // The filter that accepts everything makes CLI11 list the declared subcommands; the plain call
    // would list parsed ones, and nothing is parsed yet. Only a "scheme" already added is found,
    // so this has to run after the code that adds one.
    for (CLI::App* command : app.get_subcommands([](CLI::App*) { return true; })) {
        if (command->get_name() == "scheme") {
            RequireOptionsWithoutSubcommand(*command);
            return command;
        }
    }
    CLI::App* scheme = app.add_subcommand(
        "scheme", "inspection schemes of the standard tables under the switching rules");
    // A command created here has no action of its own, so a subcommand is demanded. A "scheme"
    // found above is not given this rule, as it can also run alone.
    scheme->require_subcommand(1);
    return scheme;
}

}  // namespace

void AddSchemeJudgeCommands(CLI::App& app, SchemeJudgeOptions& judge, RecordAddOptions& add,
                            CommandList& commands) {
    CLI::App* scheme = SchemeCommand(app);
    CLI::App* judgeCommand = scheme->add_subcommand(
        "judge",
        "judge a lot record lot by lot under the scheme's switching rules: each lot's severity, "
        "plan and outcome, and the next lot's severity and plan");
    judgeCommand->add_option("document", judge.Document, "a document whose lot record is judged");
    judgeCommand->add_option(
        "--record", judge.Record,
        "a CSV record: label, date, then one count per sample taken, one lot a line");
    AddCellOptions(*judgeCommand, judge.Cell);
    judgeCommand->add_option("--format", judge.Format, "table or json")
        ->check(CLI::IsMember({"table", "json"}))
        ->capture_default_str();
    judgeCommand->add_option("--output", judge.Output,
                             "write to this file instead of standard output");
    // The action keeps a reference to the options and runs after parsing, so judge and add must
    // outlive the command list's use.
    commands.emplace(commands.begin(), judgeCommand, [&judge] { RunJudge(judge); });

    CLI::App* record = scheme->add_subcommand("record", "the lot record of a document");
    record->require_subcommand(1);
    CLI::App* addCommand = record->add_subcommand(
        "add", "append a lot to a document's record, judged with the lots before it");
    addCommand->add_option("document", add.Document, "the document file")->required();
    addCommand->add_option("--counts", add.Counts,
                           "the non-conforming items found in each sample, comma-separated");
    addCommand->add_option("--label", add.Label, "the lot's label");
    addCommand->add_option("--date", add.Date, "the lot's date, YYYY-MM-DD");
    CLI::Option* restart = addCommand->add_flag(
        "--restart", add.Restart, "restart under tightened inspection after corrective action");
    addCommand
        ->add_flag("--continue", add.Continue,
                   "the counts of the further samples of the last lot, still undecided")
        ->excludes(restart);
    AddCellOptions(*addCommand, add.Cell);
    // Placed at the front as well, so this entry ends up before the one for "judge"; both stay
    // ahead of an entry for "scheme" added earlier.
    commands.emplace(commands.begin(), addCommand, [&add] { RunAdd(add); });
}

}  // namespace cli
