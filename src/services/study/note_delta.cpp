/*
 * Turns stored note content into the editor's flat list of insert operations and back. On the way
 * out each decoded block adds its operations in order; on the way back string inserts are gathered
 * until a note embed or the end closes the run. An embed's payload travels as a JSON string inside
 * its insert, not as a nested object. Nothing is kept between calls.
 */
#include "services/study/note_delta.h"

namespace {

// Only the last operation counts. An empty list or a closing embed answers false, which makes the
// caller add the final newline.
bool noteDeltaEndsWithNewline(const Json &ops)
{
    if (ops.empty()) {
        return false;
    }
    const Json &insert = JsonRead::memberOrNull(ops.back(), "insert");
    return insert.is_string() && insert.get_ref<const std::string &>().ends_with('\n');
}

// A member of the payload as text; "" when missing or of another type.
QString noteEmbedPayloadText(const Json &payload, const char *key)
{
    const Json &value = JsonRead::memberOrNull(payload, key);
    return value.is_string() ? qs(value.get<std::string>()) : QString();
}

} // namespace

QString encodeNoteEmbed(const NoteBlock &block)
{
    return toJsonString(Json{{"source", ss(noteEmbedSourceName(block.source))}, {"ref", block.ref}, {"label", ss(block.label)},
        {"snapshot", ss(block.snapshot)}});
}

NoteBlock decodeNoteEmbed(const QString &payload)
{
    Json json = Json::object();
    try {
        Json parsed = parseJson(payload);
        if (parsed.is_object()) {
            json = std::move(parsed);
        }
    } catch (const std::exception &) {
        // A payload that is no JSON reads as an empty object.
    }
    const Json &ref = JsonRead::memberOrNull(json, "ref");
    return NoteBlock::embed(noteEmbedSourceFromName(noteEmbedPayloadText(json, "source")), ref.is_object() ? ref : Json::object(),
        noteEmbedPayloadText(json, "label"), noteEmbedPayloadText(json, "snapshot"));
}

Json noteDeltaFromContent(const QString &content)
{
    Json ops = Json::array();
    if (!content.trimmed().isEmpty()) {
        for (const NoteBlock &block : NoteDocument::decode(content).blocks) {
            if (block.isEmbed) {
                ops.push_back(Json{{"insert", Json{{kNoteEmbedType, ss(encodeNoteEmbed(block))}}}});
            } else if (!block.ops.empty()) {
                // The operations take precedence over the block's text because they also carry
                // attributes; the text is used only when there are none.
                for (const Json &op : block.ops) {
                    if (op.is_object()) {
                        ops.push_back(op);
                    }
                }
            } else if (!block.text.isEmpty()) {
                ops.push_back(Json{{"insert", ss(block.text)}});
            }
        }
    }
    if (!noteDeltaEndsWithNewline(ops)) {
        ops.push_back(Json{{"insert", "\n"}});
    }
    return ops;
}

QString contentFromNoteDelta(const Json &ops)
{
    NoteDocument document;
    Json run = Json::array();
    std::string buffer;
    // Runs before each embed and once after the loop, which keeps text and embeds in document
    // order. An empty run adds nothing, so two adjacent embeds get no text block between them.
    const auto flushRun = [&] {
        if (run.empty()) {
            return;
        }
        NoteBlock block = NoteBlock::plainText(qs(buffer));
        // The block holds both forms: inserts "ab" and "c" give the text "abc" and two operations.
        block.ops = std::move(run);
        document.blocks.append(std::move(block));
        run = Json::array();
        buffer.clear();
    };
    for (const Json &op : ops) {
        const Json &insert = JsonRead::memberOrNull(op, "insert");
        if (insert.is_string()) {
            buffer += insert.get_ref<const std::string &>();
            run.push_back(op);
        } else if (insert.is_object() && insert.contains(kNoteEmbedType)) {
            flushRun();
            const Json &payload = insert.at(kNoteEmbedType);
            // A payload that is not a string is read as "{}", so the embed keeps its place with
            // empty fields.
            document.blocks.append(decodeNoteEmbed(payload.is_string() ? qs(payload.get<std::string>()) : QStringLiteral("{}")));
        }
        // Any other embed has no place in a note and is dropped.
    }
    flushRun();
    return document.isEmpty() ? QString() : document.encode();
}
