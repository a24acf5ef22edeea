// Writing and reading the extension area block by block, and its checks: a file can come from
// anywhere, so every length is held to the bytes there are and every value to what the dialogs
// could have stored.
#include "document/document_extension.h"

#include <algorithm>
#include <type_traits>
#include <variant>

#include "document/byte_fields.h"
#include "document/loaded_document_checks.h"
#include "document/loaded_field_checker.h"
#include "document/lot_record_block.h"
#include "document/plan_origin_block.h"
#include "document/record_rows.h"

namespace doc {

namespace {

// The objectives' bounds: those of the quality criteria dialog (the AQL and LQL of
// nonconformities per 100 units reach 1000).
constexpr double kLowestObjective = 0.0001;
constexpr double kHighestObjective = 99.9999;
constexpr double kHighestNonconformityObjective = 1000.0;

// One row list serves both directions: a ByteReader fills a mutable record, and a NamedWriter
// writes a const one. The order of the calls is the stored layout, so moving a row would make
// existing files load one field into another.
template <typename Io, typename Criteria>
void ObjectivesRows(Io& io, Criteria& q) {
    io.Double("Objectives.Aql", q.Aql);
    io.Double("Objectives.Lql", q.Lql);
    io.Double("Objectives.Alpha", q.Alpha);
    io.Double("Objectives.Beta", q.Beta);
    io.Double("Objectives.OptQl", q.OptQl);
}

// The rows of the record an overlay holds, by the record's type.
template <typename Io, typename Record>
void RecordRows(Io& io, Record& record, const std::string& name) {
    using Plain = std::remove_const_t<Record>;
    // Writing visits a const record, so the const is removed before the types are compared;
    // otherwise no branch would match and every record would fall through to the progressive rows.
    if constexpr (std::is_same_v<Plain, SinglePlanParams>) {
        SinglePlanRows(io, record, name + "SinglePlan");
    } else if constexpr (std::is_same_v<Plain, DoublePlanParams>) {
        DoublePlanRows(io, record, name + "DoublePlan");
    } else if constexpr (std::is_same_v<Plain, MultiplePlanParams>) {
        MultiplePlanRows(io, record, name + "MultiplePlan");
    } else {
        ProgressivePlanRows(io, record, name + "ProgressivePlan");
    }
}

// The record of a base kind, default-valued, and its stored size.
PlanRecord EmptyRecord(PlanKind kind) {
    // The groups/pools kinds share the record of their base kind, so the choice rests on BaseKind.
    // Storable compares against the variant index given here, and ReadOverlay reads into the
    // record given here.
    switch (BaseKind(kind)) {
        case PlanKind::Double:
            return DoublePlanParams{};
        case PlanKind::Multiple:
            return MultiplePlanParams{};
        case PlanKind::Progressive:
            return ProgressivePlanParams{};
        default:
            return SinglePlanParams{};
    }
}
// Must stay in step with EmptyRecord and the row functions: ReadOverlay accepts an overlay only
// when its length is the head plus exactly this size.
std::size_t RecordBytes(PlanKind kind) {
    switch (BaseKind(kind)) {
        case PlanKind::Double:
            return kDoublePlanRowBytes;
        case PlanKind::Multiple:
            return kMultiplePlanRowBytes;
        case PlanKind::Progressive:
            return kProgressivePlanRowBytes;
        default:
            return kSinglePlanRowBytes;
    }
}

// An overlay can be written only when its kind is in range and its record is of the type that kind
// calls for. A double plan kind holding a SinglePlanParams fails on the variant index; written
// out, its body would not match the layout the reader expects for the kind.
bool Storable(const PlanOverlay& o) {
    const int kind = StoredValue(o.Kind);
    return kind >= StoredValue(PlanKind::Single) && kind <= StoredValue(kLastPlanKind) &&
           o.Record.index() == EmptyRecord(o.Kind).index();
}

// Appends tag, length and body. The length counts the body alone, so a one-byte body takes nine
// bytes in the area. ExtensionReader relies on that length to step over a tag it does not know.
void Block(ByteWriter& area, std::int32_t tag, const std::vector<std::uint8_t>& body) {
    area.Int32(tag);
    area.Int32(static_cast<std::int32_t>(body.size()));
    area.Bytes(body);
}

// Spells the tag from its low byte up, the order its characters stand in the file: 0x594C564F
// gives "OVLY". Bytes outside printable ASCII become '?', so a damaged tag still yields a readable
// message.
std::string TagText(std::int32_t tag) {
    std::string text;
    for (int i = 0; i < 4; ++i) {
        const char c = static_cast<char>(static_cast<std::uint32_t>(tag) >> (8 * i));
        text += c >= ' ' && c <= '~' ? c : '?';
    }
    return text;
}

// "Extension block 2 (OVLY)", the way messages name a block.
std::string BlockName(int index, std::int32_t tag) {
    return "Extension block " + std::to_string(index) + " (" + TagText(tag) + ")";
}

// Walks the blocks once, in file order, and puts each decoded value straight into the document, so
// a returned problem leaves what earlier blocks stored. The flags are never reset: one reader
// serves one area. An empty string means success throughout.
class ExtensionReader {
  public:
    explicit ExtensionReader(CPlot9Doc& d) : m_d(d) {}

    std::string Read(std::span<const std::uint8_t> blocks) {
        ByteReader reader(blocks);
        // The index counts from 1 and serves only the messages. The walk must end with no bytes
        // left; a remainder too short for a block header is reported, not ignored.
        for (int index = 1; reader.Left() > 0; ++index) {
            if (reader.Left() < kBlockHeaderBytes) {
                return "Extension block " + std::to_string(index) + ": its tag and length need " +
                       std::to_string(kBlockHeaderBytes) + " bytes, " +
                       std::to_string(reader.Left()) + " are left.";
            }
            std::int32_t tag = 0;
            std::int32_t length = 0;
            reader.Int32("tag", tag);
            reader.Int32("length", length);
            // The length comes from the file, so it is held to the remaining bytes before Take
            // cuts the body. Zero passes here; whether an empty body is acceptable is up to the
            // reader of that tag.
            if (length < 0 || static_cast<std::size_t>(length) > reader.Left()) {
                return BlockName(index, tag) + " has length " + std::to_string(length) + "; " +
                       std::to_string(reader.Left()) + " bytes are left.";
            }
            const std::span<const std::uint8_t> body =
                reader.Take(static_cast<std::size_t>(length));
            if (tag != kOverlayTag && tag != kOverlayOriginTag) {
                m_lastWasOverlay = false;
            }
            if (std::string problem = ReadBlock(index, tag, body); !problem.empty()) {
                return problem;
            }
        }
        // The objectives' bounds follow the count kind, whichever block came first.
        return m_d.Objectives ? CheckStoredObjectives(*m_d.Objectives, "Objectives", m_d.CountKind)
                              : std::string{};
    }

  private:
    std::string ReadBlock(int index, std::int32_t tag, std::span<const std::uint8_t> body) {
        const std::string name = BlockName(index, tag);
        // An overlay's origin belongs to the overlay block just before it, and to no other.
        const bool followsOverlay = m_lastWasOverlay;
        // Cleared for each block and set again only by an overlay, so an origin block uses up its
        // chance: a second origin in a row is refused, as is one with another block in between.
        m_lastWasOverlay = false;
        if (tag == kObjectivesTag) {
            // The optional itself marks that the block was seen, so the document must arrive
            // without objectives; otherwise the first block would be taken for a repeat.
            if (m_d.Objectives) {
                return name + " repeats an earlier block.";
            }
            if (body.size() != kObjectivesBodyBytes) {
                return WrongLength(name, body.size(), kObjectivesBodyBytes);
            }
            QualityCriteria q;
            ByteReader reader(body);
            ObjectivesRows(reader, q);
            // Stored before its bounds are checked: the upper limit of AQL and LQL depends on the
            // count kind, which a later block may still change.
            m_d.Objectives = q;
        } else if (tag == kAllStepsTag) {
            // Besides refusing repeats, the length check is what makes reading body[0] below
            // valid.
            if (std::string problem = FirstOfLength(name, m_sawAllSteps, body, kAllStepsBodyBytes);
                !problem.empty()) {
                return problem;
            }
            return ReadAllSteps(body[0]);
        } else if (tag == kOverlayTag) {
            m_lastWasOverlay = true;
            return ReadOverlay(name, body);
        } else if (tag == kLotRecordTag) {
            // Here the entries already read serve as the mark of an earlier block, as the stored
            // objectives do above.
            if (!m_d.LotRecord.Entries.empty()) {
                return name + " repeats an earlier block.";
            }
            return DecodeLotRecord(body, m_d.LotRecord);
        } else if (tag == kSchemeTag) {
            if (m_d.Scheme) {
                return name + " repeats an earlier block.";
            }
            if (body.size() != kSchemeBodyBytes) {
                return WrongLength(name, body.size(), kSchemeBodyBytes);
            }
            // Decoded into a local, so a refused body leaves the document's scheme unset.
            SchemeRecord scheme;
            if (std::string problem = DecodeSchemeBody(body, scheme); !problem.empty()) {
                return problem;
            }
            m_d.Scheme = scheme;
        } else if (tag == kPlanOriginTag) {
            if (m_sawOrigin) {
                return name + " repeats an earlier block.";
            }
            m_sawOrigin = true;
            PlanOrigin origin;
            if (std::string problem = DecodePlanOrigin(body, origin); !problem.empty()) {
                return problem;
            }
            m_d.Origin = std::move(origin);
        } else if (tag == kOverlayOriginTag) {
            if (!followsOverlay || m_d.Overlays.empty()) {
                return name + " does not follow an overlaid plan (OVLY).";
            }
            if (body.empty() || body.size() > kMaxOverlayOriginBytes) {
                return name + " has length " + std::to_string(body.size()) +
                       "; it must be between 1 and " + std::to_string(kMaxOverlayOriginBytes) + ".";
            }
            // The last overlay is the one the preceding block added: ReadOverlay appends on
            // success, and a refused overlay ends the whole read before this block is reached.
            m_d.Overlays.back().Origin.assign(body.begin(), body.end());
        } else if (tag == kCountKindTag) {
            if (std::string problem =
                    FirstOfLength(name, m_sawCountKind, body, kCountKindBodyBytes);
                !problem.empty()) {
                return problem;
            }
            LoadedFieldChecker c;
            // A stored 0 is accepted and leaves the count kind as it was; the writer emits this
            // block only for 1. Any other byte, such as 2, is reported.
            c.Within("CountKind", body[0], 0, 1);
            if (body[0] == 1) {
                m_d.CountKind = engine::CountKind::Nonconformities;
            }
            return c.Problem();
        }
        return {};  // or a block of a later version: skipped
    }

    // A block that may stand once, of a fixed length: empty when this one may be read.
    static std::string FirstOfLength(const std::string& name, bool& seen,
                                     std::span<const std::uint8_t> body, std::size_t want) {
        // The repeat is tested before the length, so a second block of the wrong size is reported
        // as a repeat. The flag belongs to the caller, one for each tag.
        if (seen) {
            return name + " repeats an earlier block.";
        }
        seen = true;
        return body.size() == want ? std::string() : WrongLength(name, body.size(), want);
    }

    static std::string WrongLength(const std::string& name, std::size_t got, std::size_t want) {
        return name + " has length " + std::to_string(got) + "; it must be " +
               std::to_string(want) + ".";
    }

    std::string ReadAllSteps(std::uint8_t shown) {
        LoadedFieldChecker c;
        c.Within("AllStepsShown", shown, 0, 1);
        if (c.Problem().empty() && shown == 1) {
            // Reads the plan kind and curve type already in the document, so both must be loaded
            // before the extension area is decoded.
            const PlanKind base = BaseKind(m_d.PlanKind);
            if (m_d.CurveType != CurveType::StepAcceptance) {
                c.Fail("AllStepsShown is 1; it needs CurveType 5, not " +
                       std::to_string(StoredValue(m_d.CurveType)) + ".");
            } else if (base != PlanKind::Double && base != PlanKind::Multiple) {
                c.Fail("AllStepsShown is 1; only double and multiple plans have steps to show.");
            }
        }
        m_d.AllStepsShown = shown == 1;
        return c.Problem();
    }

    std::string ReadOverlay(const std::string& name, std::span<const std::uint8_t> body) {
        // The number this overlay would get, from 1. It names the fields in messages
        // ("Overlays[2].") and doubles as the limit check: with kMaxOverlays already stored it is
        // one too many.
        const int number = static_cast<int>(m_d.Overlays.size()) + 1;
        const std::string field = "Overlays[" + std::to_string(number) + "].";
        if (number > kMaxOverlays) {
            return name + ": a chart overlays at most " + std::to_string(kMaxOverlays) + " plans.";
        }
        // The length is checked twice because the record's size depends on the kind: first enough
        // bytes for the head that holds the kind, then below the exact size for that kind.
        if (body.size() < kOverlayHeadBytes) {
            return name + " has length " + std::to_string(body.size()) + "; it needs at least " +
                   std::to_string(kOverlayHeadBytes) + ".";
        }
        ByteReader reader(body);
        std::int32_t kind = 0;
        std::int32_t color = 0;
        reader.Int32(field + "PlanKind", kind);
        reader.Int32(field + "Color", color);
        LoadedFieldChecker c;
        c.Within(field + "PlanKind", kind, StoredValue(PlanKind::Single),
                 StoredValue(kLastPlanKind));
        // Stops before the cast to PlanKind, so the record type and size chosen below rest on a
        // kind in range.
        if (!c.Problem().empty()) {
            return c.Problem();
        }
        PlanOverlay overlay;
        overlay.Kind = static_cast<PlanKind>(kind);
        overlay.Color = static_cast<std::uint32_t>(color);
        // Must precede the visit below: the alternative set here decides which rows are read from
        // the body.
        overlay.Record = EmptyRecord(overlay.Kind);
        const std::size_t want = kOverlayHeadBytes + RecordBytes(overlay.Kind);
        if (body.size() != want) {
            return WrongLength(name, body.size(), want);
        }
        std::visit([&](auto& record) { RecordRows(reader, record, field); }, overlay.Record);
        // The record passes the checks of an installed plan of its kind, as a document holding
        // it would.
        const std::string problem = CheckLoadedDocument(OverlayDocument(overlay, CurveRange{}));
        if (!problem.empty()) {
            return field + problem;
        }
        // Appended only after every check has passed, so overlays keep the file's order and a
        // refused one never enters the document.
        m_d.Overlays.push_back(std::move(overlay));
        return {};
    }

    CPlot9Doc& m_d;
    bool m_sawAllSteps = false;
    bool m_sawOrigin = false;
    bool m_lastWasOverlay = false;  // the block just read was an OVLY: an OVNM may name it
    bool m_sawCountKind = false;
};

}  // namespace

// Returns an empty string when the objectives are acceptable. The count kind raises only the upper
// limit of Aql, Lql and OptQl; Alpha and Beta are percentages of risk and stay at most 99.9999 for
// both kinds.
std::string CheckStoredObjectives(const QualityCriteria& q, const std::string& name,
                                  engine::CountKind count) {
    LoadedFieldChecker c;
    const std::string bounds = "between 0.0001 and 99.9999";
    const bool nonconformities = count == engine::CountKind::Nonconformities;
    const double highestLevel =
        nonconformities ? kHighestNonconformityObjective : kHighestObjective;
    const std::string highestText = nonconformities ? "1000" : "99.9999";
    c.WithinReal(name + ".Aql", q.Aql, kLowestObjective, highestLevel, false,
                 ("between 0.0001 and " + highestText).c_str());
    c.Finite(name + ".Lql", q.Lql);
    // Compared only when nothing failed before, so the message never measures Lql against a
    // refused Aql. The lower bound is strict: Aql 2 with Lql 2 fails. Aql 1 with Lql 150 fails for
    // items, whose limit is 99.9999, but passes for nonconformities.
    if (c.Problem().empty() && !(q.Lql > q.Aql && q.Lql <= highestLevel)) {
        c.Fail(name + ".Lql is " + LoadedFieldChecker::Number(q.Lql) + "; it must be above " +
               name + ".Aql and at most " + highestText + ".");
    }
    c.WithinReal(name + ".Alpha", q.Alpha, kLowestObjective, kHighestObjective, false,
                 bounds.c_str());
    c.WithinReal(name + ".Beta", q.Beta, kLowestObjective, kHighestObjective, false,
                 bounds.c_str());
    // optQL only fills the double search's field (0 until that search asked for it): an optQL
    // a later AQL or LQL left outside them is the dialog's to refuse, not the file's.
    c.WithinReal(name + ".OptQl", q.OptQl, 0.0, highestLevel, false,
                 ("between 0 and " + highestText).c_str());
    return c.Problem();
}

// Writes a block only for what departs from the plain document, so one without any of these extras
// gets no area, not even a header. Conditions here mirror the reader's refusals and must change
// together with them.
std::vector<std::uint8_t> EncodeDocumentExtension(const CPlot9Doc& d) {
    ByteWriter area;
    if (d.Objectives) {
        ByteWriter body;
        NamedWriter named{body};
        ObjectivesRows(named, *d.Objectives);
        Block(area, kObjectivesTag, body.Take());
    }
    // The flag is dropped when another curve type is selected, because ReadAllSteps refuses it
    // there and the saved file would not load.
    if (d.AllStepsShown && d.CurveType == CurveType::StepAcceptance) {
        Block(area, kAllStepsTag, {1});
    }
    int overlays = 0;
    for (const PlanOverlay& o : d.Overlays) {
        // Skips the overlay together with its origin block, which would otherwise attach to the
        // wrong plan or to none. The limit counts overlays written, not those passed over.
        if (!Storable(o) || overlays == kMaxOverlays) {
            continue;
        }
        ++overlays;
        ByteWriter body;
        body.Int32(StoredValue(o.Kind));
        body.Int32(static_cast<std::int32_t>(o.Color));
        // The row templates pass a field name with each value, while ByteWriter takes the value
        // alone; NamedWriter bridges the two.
        NamedWriter named{body};
        std::visit([&named](const auto& record) { RecordRows(named, record, ""); }, o.Record);
        Block(area, kOverlayTag, body.Take());
        // An empty origin gets no block, since the reader refuses a length of 0.
        if (!o.Origin.empty()) {
            // A long origin is cut at a character of its UTF-8 text, never inside one.
            std::size_t length = std::min(o.Origin.size(), kMaxOverlayOriginBytes);
            // Steps back while the first byte cut off is a UTF-8 continuation byte. With a limit
            // of 4, "abc" followed by a three-byte character would be cut after its lead byte; the
            // loop moves to 3 and keeps "abc". A text that fits is left alone, so the index never
            // passes its end.
            while (length < o.Origin.size() && length > 0 &&
                   (static_cast<unsigned char>(o.Origin[length]) & 0xC0) == 0x80) {
                --length;
            }
            Block(area, kOverlayOriginTag,
                  std::vector<std::uint8_t>(o.Origin.begin(), o.Origin.begin() + length));
        }
    }
    if (d.Scheme) {
        Block(area, kSchemeTag, EncodeSchemeBody(*d.Scheme));
    }
    // Only an origin that still describes the installed plan is worth keeping.
    if (const PlanOrigin* origin = CurrentPlanOrigin(d); origin != nullptr) {
        Block(area, kPlanOriginTag, EncodePlanOrigin(*origin));
    }
    if (const std::vector<std::uint8_t> lots = EncodeLotRecord(d.LotRecord); !lots.empty()) {
        Block(area, kLotRecordTag, lots);
    }
    // Items are what a file without this block means, so only nonconformities are written.
    if (d.CountKind == engine::CountKind::Nonconformities) {
        Block(area, kCountKindTag, {1});
    }
    if (area.Size() == 0) {
        return {};
    }
    ByteWriter header;
    header.Int32(kExtensionSignature);
    // Counts the blocks only, not the signature and this length, which is how
    // DecodeDocumentExtension measures it against the bytes left.
    header.Int32(static_cast<std::int32_t>(area.Size()));
    header.Bytes(area.Take());
    return header.Take();
}

// Takes the bytes that follow the document's own fields; offset is where they start in the file
// and serves only the byte position in a message. Returns an empty string both on success and when
// there is no extension area.
std::string DecodeDocumentExtension(std::span<const std::uint8_t> rest, std::size_t offset,
                                    CPlot9Doc& d) {
    ByteReader reader(rest);
    std::int32_t signature = 0;
    reader.Int32("the extension signature", signature);
    // Too few bytes for a signature count as no area, just like a different signature; from here
    // on, a matching signature makes any shortfall an error.
    if (reader.Failed() || signature != kExtensionSignature) {
        return {};  // no extension area: whatever follows is not ours to read
    }
    std::int32_t length = 0;
    reader.Int32("the extension length", length);
    if (reader.Failed()) {
        return "The document file ends before the length of its extension area (byte " +
               std::to_string(offset + reader.Position() + 1) + ").";
    }
    // Refuses a negative length before the cast to an unsigned size below.
    if (length < 0 || length > kMaxExtensionBlockBytes) {
        return "The extension area's length is " + std::to_string(length) +
               "; it must be between 0 and " + std::to_string(kMaxExtensionBlockBytes) + ".";
    }
    if (static_cast<std::size_t>(length) > reader.Left()) {
        return "The document file ends inside its extension area: " + std::to_string(length) +
               " bytes of blocks, " + std::to_string(reader.Left()) + " are left.";
    }
    ExtensionReader blocks(d);
    // The reader sees exactly the announced bytes, so anything after them is neither read nor
    // reported. A length of 0 is valid and yields no blocks.
    return blocks.Read(reader.Take(static_cast<std::size_t>(length)));
}

}  // namespace doc
