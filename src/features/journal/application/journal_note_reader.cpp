/*
 * Turns stored note content into reader lines. buildNoteReaderItems decodes the content and walks
 * its blocks in order: an embed becomes one item, a block with operations goes through _fromOps,
 * and other text is split at line breaks. _fromOps gathers styled runs in a pending line;
 * closeLine decides that line's kind, appends it and empties it for the next one.
 */
#include "features/journal/application/journal_note_reader.h"

#include <algorithm>

namespace {

constexpr int kHeadingLimit = 80;

bool attributeIsTrue(const Json *attributes, const char *name)
{
    if (!attributes) {
        return false;
    }
    const auto it = attributes->find(name);
    return it != attributes->end() && it->is_boolean() && it->get<bool>();
}

bool isBulletList(const Json *attributes)
{
    if (!attributes) {
        return false;
    }
    const auto it = attributes->find("list");
    if (it == attributes->end() || !it->is_string()) {
        return false;
    }
    const std::string &list = it->get_ref<const std::string &>();
    return list == "bullet" || list == "ordered";
}

void closeLine(QList<NoteReaderItem> &items, QList<NoteReaderSpan> &line, const Json *attributes)
{
    QString joined;
    for (const NoteReaderSpan &span : line) {
        joined += span.text;
    }
    joined = joined.trimmed();
    // Both exits empty `line`, so its runs do not leak into the next one. Leaving here also keeps
    // a line without runs away from all_of, which is true for an empty list and would make it a
    // heading.
    if (joined.isEmpty()) {
        line.clear();
        return;
    }
    NoteReaderLineKind kind = NoteReaderLineKind::paragraph;
    if (isBulletList(attributes)) {
        // A list attribute wins over bold text. The limit is measured on the trimmed text, while
        // the item keeps its runs untrimmed: 80 bold characters make a heading, 81 a paragraph.
        kind = NoteReaderLineKind::bullet;
    } else if (joined.size() <= kHeadingLimit
        && std::all_of(line.begin(), line.end(), [](const NoteReaderSpan &span) { return span.bold || span.text.trimmed().isEmpty(); })) {
        kind = NoteReaderLineKind::heading;
    }
    items.append(NoteReaderItem{kind, line, std::nullopt});
    line.clear();
}

} // namespace

QList<NoteReaderItem> _fromOps(const Json &ops)
{
    QList<NoteReaderItem> items;
    QList<NoteReaderSpan> line;
    if (ops.is_array()) {
        for (const Json &op : ops) {
            if (!op.is_object()) {
                continue;
            }
            const auto insert = op.find("insert");
            if (insert == op.end() || !insert->is_string()) {
                continue;
            }
            const auto attrs = op.find("attributes");
            const Json *attributes = attrs != op.end() && attrs->is_object() ? &*attrs : nullptr;
            const QStringList pieces = QString::fromStdString(insert->get<std::string>()).split(QLatin1Char('\n'));
            // A line ends only between two pieces: "A\nB" closes the line holding "A" with this
            // operation's attributes and leaves "B" pending for the next operation.
            for (qsizetype i = 0; i < pieces.size(); ++i) {
                if (!pieces[i].isEmpty()) {
                    line.append(NoteReaderSpan{pieces[i], attributeIsTrue(attributes, "bold"), attributeIsTrue(attributes, "italic"),
                        attributeIsTrue(attributes, "underline")});
                }
                if (i + 1 < pieces.size()) {
                    closeLine(items, line, attributes);
                }
            }
        }
    }
    // Text after the last break has no closing operation, so it is closed without attributes: it
    // can become a heading or a paragraph, but not a bullet.
    closeLine(items, line, nullptr);
    return items;
}

QList<NoteReaderItem> buildNoteReaderItems(const std::optional<QString> &content)
{
    QList<NoteReaderItem> items;
    if (!content || content->trimmed().isEmpty()) {
        return items;
    }
    const NoteDocument document = NoteDocument::decode(*content);
    for (const NoteBlock &block : document.blocks) {
        if (block.isEmbed) {
            items.append(NoteReaderItem{NoteReaderLineKind::paragraph, {}, block});
        } else if (block.ops.is_array() && !block.ops.empty()) {
            items.append(_fromOps(block.ops));
        } else {
            for (const QString &piece : block.text.split(QLatin1Char('\n'))) {
                const QString trimmed = piece.trimmed();
                if (!trimmed.isEmpty()) {
                    items.append(NoteReaderItem{NoteReaderLineKind::paragraph, {NoteReaderSpan{trimmed}}, std::nullopt});
                }
            }
        }
    }
    return items;
}
