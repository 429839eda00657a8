/*
 * Turns stored note content into blocks and back, and derives the readable text and the title from
 * it. Reading goes through decode, which builds each block with NoteBlock::fromJson and falls back
 * to one plain-text block when parsing or a field check throws; encode goes the other way through
 * toJson. The projection and the title both start from decoded blocks, so they take legacy plain
 * text as well as JSON documents. The name table serves both directions of the source mapping,
 * which keeps written and read names the same.
 */
#include "services/study/note_document.h"

#include "constants/bible_translations.h"

#include <array>

namespace {

// A new enum value needs a row here and a larger array size; without a row it would be written as
// "bible" by the fallback in noteEmbedSourceName.
const std::array<std::pair<NoteEmbedSource, const char *>, 7> kNoteEmbedSourceNames{{
    {NoteEmbedSource::bible, "bible"},
    {NoteEmbedSource::hymn, "hymn"},
    {NoteEmbedSource::letter, "letter"},
    {NoteEmbedSource::commentary, "commentary"},
    {NoteEmbedSource::lexicon, "lexicon"},
    {NoteEmbedSource::image, "image"},
    {NoteEmbedSource::analysis, "analysis"},
}};

// A field's string, "" when missing or null; any other type fails the block.
QString noteBlockString(const Json &json, std::string_view key)
{
    return JsonRead::optionalString(json, key).value_or(QString());
}

// A field of the given kind, `fallback` when missing or null; any other type fails.
Json noteBlockMember(const Json &json, std::string_view key, bool object, Json fallback)
{
    const Json &member = JsonRead::memberOrNull(json, key);
    if (member.is_null()) {
        return fallback;
    }
    // Null was dealt with above, so only a present value of the wrong kind throws here, with the
    // key named in the error.
    if (object ? !member.is_object() : !member.is_array()) {
        throw JsonDecodeError(QString::fromUtf8(key.data(), qsizetype(key.size())),
            object ? QStringLiteral("expected an object") : QStringLiteral("expected a list"));
    }
    return member;
}

bool isNoteDocumentVersionOne(const Json &v)
{
    // Compared as a double, so 1 and 1.0 both pass, while 2, true and the string "1" do not.
    return v.is_number() && v.get<double>() == 1.0;
}

// One entry per block as the projection joins them; `eligibleOnly` keeps the snapshots
// of Bible embeds in translations that may not go to the AI service out.
QString projectNoteContent(const QString &content, bool eligibleOnly)
{
    QStringList entries;
    for (const NoteBlock &block : NoteDocument::decode(content).blocks) {
        if (!block.isEmbed) {
            const QString text = block.text.trimmed();
            if (!text.isEmpty()) {
                entries.append(text);
            }
            continue;
        }
        QString snapshot = block.snapshot.trimmed();
        // Only the snapshot is withheld; the label still appears. A translationId that is missing
        // or not a string is looked up as an empty id instead of throwing.
        if (eligibleOnly && block.source == NoteEmbedSource::bible) {
            const Json &translation = JsonRead::memberOrNull(block.ref, "translationId");
            const QString id = translation.is_string() ? qs(translation.get<std::string>()) : QString();
            if (!isAiEligibleTranslation(id)) {
                snapshot.clear();
            }
        }
        // Label "John 3:16" with snapshot "For God" gives "John 3:16: For God". Unlike a blank
        // text block, an embed adds an entry whatever it holds.
        entries.append(snapshot.isEmpty() ? block.label : block.label + QStringLiteral(": ") + snapshot);
    }
    return entries.join(QStringLiteral("\n\n")).trimmed();
}

} // namespace

QString noteEmbedSourceName(NoteEmbedSource source)
{
    for (const auto &[value, name] : kNoteEmbedSourceNames) {
        if (value == source) {
            return QString::fromLatin1(name);
        }
    }
    return QStringLiteral("bible");
}

NoteEmbedSource noteEmbedSourceFromName(const QString &name)
{
    for (const auto &[value, wire] : kNoteEmbedSourceNames) {
        if (name == QLatin1String(wire)) {
            return value;
        }
    }
    // The unrecognised name is not kept: such an embed is written back with the source "bible".
    return NoteEmbedSource::bible;
}

NoteBlock NoteBlock::plainText(const QString &text)
{
    NoteBlock block;
    block.text = text;
    return block;
}

NoteBlock NoteBlock::embed(NoteEmbedSource source, Json ref, const QString &label, const QString &snapshot)
{
    NoteBlock block;
    block.isEmbed = true;
    block.source = source;
    // Keeps the rule that `ref` is an object: a list, a number or null is replaced by an empty
    // object.
    block.ref = ref.is_object() ? std::move(ref) : Json::object();
    block.label = label;
    block.snapshot = snapshot;
    return block;
}

NoteBlock NoteBlock::fromJson(const Json &json)
{
    // Every field is checked for its type whatever the block's kind, so that a block
    // that does not hold what it claims leaves the whole content as the user wrote it.
    const QString source = noteBlockString(json, "source");
    Json ref = noteBlockMember(json, "ref", true, Json::object());
    const QString label = noteBlockString(json, "label");
    const QString snapshot = noteBlockString(json, "snapshot");
    const QString text = noteBlockString(json, "text");
    Json ops = noteBlockMember(json, "ops", false, Json::array());
    const Json &type = JsonRead::memberOrNull(json, "type");
    // The type is tested here without noteBlockString, so a number or a list as type makes a text
    // block and does not throw.
    if (type.is_string() && type.get<std::string>() == "embed") {
        // The block keeps only the fields of its kind: an embed drops `text` and `ops`, a text
        // block drops source, ref, label and snapshot.
        return embed(noteEmbedSourceFromName(source), std::move(ref), label, snapshot);
    }
    NoteBlock block = plainText(text);
    block.ops = std::move(ops);
    return block;
}

Json NoteBlock::toJson() const
{
    if (isEmbed) {
        return Json{
            {"type", "embed"}, {"source", ss(noteEmbedSourceName(source))}, {"ref", ref}, {"label", ss(label)}, {"snapshot", ss(snapshot)}};
    }
    Json json{{"type", "text"}, {"text", ss(text)}};
    // Left out when empty, since fromJson reads a missing list as an empty one; a plain block thus
    // survives the round trip unchanged.
    if (!ops.empty()) {
        json["ops"] = ops;
    }
    return json;
}

NoteDocument NoteDocument::decode(const QString &content)
{
    const QString trimmed = content.trimmed();
    // Text that does not open with a brace never reaches the parser. The trimmed copy serves only
    // detection and parsing; the fallback below uses `content` with its outer blanks.
    if (trimmed.startsWith(QLatin1Char('{'))) {
        try {
            const Json json = parseJson(trimmed);
            if (json.is_object() && json.contains("v") && isNoteDocumentVersionOne(json.at("v")) && json.contains("blocks")
                && json.at("blocks").is_array()) {
                NoteDocument document;
                for (const Json &element : json.at("blocks")) {
                    // An element that is not an object is skipped, but an object with a wrongly
                    // typed field throws and gives up the whole document. So [5, {"text":"a"}]
                    // yields one block, while [{"text":"a"}, {"text":5}] turns the entire content
                    // into plain text.
                    if (element.is_object()) {
                        document.blocks.append(NoteBlock::fromJson(element));
                    }
                }
                if (!document.blocks.isEmpty()) {
                    return document;
                }
            }
        } catch (const std::exception &) {
            // Not a document: the content is the note's own text.
        }
    }
    return NoteDocument{{NoteBlock::plainText(content)}};
}

QString NoteDocument::encode() const
{
    Json list = Json::array();
    for (const NoteBlock &block : blocks) {
        list.push_back(block.toJson());
    }
    // A document without blocks becomes {"v":1,"blocks":[]}, which decode takes for plain text and
    // not for an empty document.
    return toJsonString(Json{{"v", 1}, {"blocks", std::move(list)}});
}

bool NoteDocument::isEmpty() const
{
    for (const NoteBlock &block : blocks) {
        // An embed counts as content even with an empty label and snapshot; a text block is judged
        // by `text` alone, whatever its `ops` hold.
        if (block.isEmbed || !block.text.trimmed().isEmpty()) {
            return false;
        }
    }
    return true;
}

QString plainTextProjection(const QString &content)
{
    return projectNoteContent(content, false);
}

QString noteTitleFromContent(const QString &content)
{
    constexpr qsizetype kTitleUnits = 60;
    const QStringList lines = projectNoteContent(content, true).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        const QString title = line.trimmed();
        if (title.isEmpty()) {
            continue;
        }
        if (title.size() <= kTitleUnits) {
            return title;
        }
        qsizetype cut = kTitleUnits;
        // If the 60th unit is the first half of a surrogate pair, only 59 units are kept, so that
        // no lone half is left before the ellipsis.
        if (title.at(cut - 1).isHighSurrogate()) {
            --cut;
        }
        // The ellipsis comes on top of the limit: a cut title has 61 units, or 60 when the cut
        // moved back.
        return title.left(cut) + QChar(0x2026);
    }
    return QStringLiteral("Note");
}
