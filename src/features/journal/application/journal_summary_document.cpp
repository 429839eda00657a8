/*
 * Reads the JSON reply of a sermon ingest into a `JournalSummary`, and builds the encoded journal
 * note from such a summary. `fromJson` trims texts and drops blank list items, so
 * `buildJournalContentDoc` can choose its sections by emptiness alone. The builder collects lines
 * in a `_Run`, which becomes one text block. A head run comes first, then the Bible embeds,
 * awaited one by one, then a tail run.
 */
#include "features/journal/application/journal_summary_document.h"

#include "features/study/application/note_embed_resolvers.h"
#include "services/bible/bible_reference_parser.h"

namespace {

// The translation every summary quotes, whatever the reader reads: the one always shipped.
const QString &journalSummaryTranslation()
{
    static const QString kjv = QStringLiteral("kjv");
    return kjv;
}

QString journalSummaryText(const Json &output, std::string_view key)
{
    return JsonRead::optionalString(output, key).value_or(QString()).trimmed();
}

// One text block built line by line: its delta operations and the same text as plain text.
class _Run
{
public:
    struct Flags
    {
        bool bold = false;
        bool bullet = false;
    };

    // The text and its line break are separate operations because in a delta bold belongs to the
    // text, while a list style belongs to the newline ending the line. A bullet "Grace" gives
    // {"insert": "Grace"}, then {"insert": "\n"} with the attribute list = bullet, and adds
    // "Grace\n" to `m_text`. A blank text adds nothing, not even the break.
    void line(const QString &text, Flags flags)
    {
        if (text.trimmed().isEmpty()) {
            return;
        }
        Json insert{{"insert", ss(text)}};
        if (flags.bold) {
            insert["attributes"] = Json{{"bold", true}};
        }
        m_ops.push_back(std::move(insert));
        Json lineBreak{{"insert", "\n"}};
        if (flags.bullet) {
            lineBreak["attributes"] = Json{{"list", "bullet"}};
        }
        m_ops.push_back(std::move(lineBreak));
        m_text += text;
        m_text += QLatin1Char('\n');
    }

    void line(const QString &text) { line(text, Flags{}); }

    // Adds an empty line, which `line` cannot do since it drops blank text. It also makes the run
    // count as filled, so call it only when a line follows.
    void blank()
    {
        m_ops.push_back(Json{{"insert", "\n"}});
        m_text += QLatin1Char('\n');
    }

    // A run without operations gives no block, so an absent section leaves no empty block in the
    // note.
    std::optional<NoteBlock> toBlock() const
    {
        if (m_ops.empty()) {
            return std::nullopt;
        }
        NoteBlock block = NoteBlock::plainText(m_text);
        block.ops = m_ops;
        return block;
    }

private:
    // Grows in step with `m_text`: the inserts joined in order are exactly that text.
    Json m_ops = Json::array();
    QString m_text;
};

} // namespace

JournalSummary JournalSummary::fromJson(const Json &output)
{
    JsonRead::requireObject(output, "output");
    JournalSummary summary;
    summary.title = journalSummaryText(output, "title");
    summary.summary = journalSummaryText(output, "summary");
    summary.keyPoints = _stringList(JsonRead::memberOrNull(output, "key_points"));
    summary.scriptureReferences = _stringList(JsonRead::memberOrNull(output, "scripture_references"));
    summary.themes = _stringList(JsonRead::memberOrNull(output, "themes"));
    summary.application = journalSummaryText(output, "application");
    summary.references = _mapList(JsonRead::memberOrNull(output, "references"));
    summary.citations = _mapList(JsonRead::memberOrNull(output, "citations"));
    summary.words = _mapList(JsonRead::memberOrNull(output, "words"));
    summary.topics = _mapList(JsonRead::memberOrNull(output, "topics"));
    summary.mainText = journalSummaryText(output, "main_text");
    return summary;
}

// For example ["Grace ", null, 5, "  "] gives "Grace" and "5".
QStringList JournalSummary::_stringList(const Json &value)
{
    QStringList texts;
    if (!value.is_array()) {
        return texts;
    }
    for (const Json &item : value) {
        if (item.is_null()) {
            continue;
        }
        const QString text = jsonText(item).trimmed();
        if (!text.isEmpty()) {
            texts.append(text);
        }
    }
    return texts;
}

QList<Json> JournalSummary::_mapList(const Json &value)
{
    QList<Json> objects;
    if (!value.is_array()) {
        return objects;
    }
    for (const Json &item : value) {
        if (item.is_object()) {
            objects.append(item);
        }
    }
    return objects;
}

// The summary is taken by value so that the coroutine owns it across the lookups below. `texts` is
// only a pointer and must outlive the task. The references, citations, words, topics and main text
// do not enter the note, so a summary holding only those gives an empty string.
Task<QString> buildJournalContentDoc(JournalSummary summary, BibleTextSource *texts)
{
    NoteDocument document;

    _Run head;
    head.line(summary.title, {.bold = true});
    if (!summary.summary.isEmpty()) {
        head.line(summary.summary);
        head.blank();
    }
    if (!summary.keyPoints.isEmpty()) {
        head.line(QStringLiteral("Key Points"), {.bold = true});
        for (const QString &point : std::as_const(summary.keyPoints)) {
            head.line(point, {.bullet = true});
        }
    }
    // The heading depends on the list alone, because the head block is finished before the first
    // reference is looked up.
    if (!summary.scriptureReferences.isEmpty()) {
        head.blank();
        head.line(QStringLiteral("Scripture"), {.bold = true});
    }
    if (std::optional<NoteBlock> block = head.toBlock()) {
        document.blocks.append(std::move(*block));
    }

    // One lookup at a time, so the embeds stand in the order of the references.
    for (const QString &reference : std::as_const(summary.scriptureReferences)) {
        // A reference that does not parse, or whose lookup finds nothing, is skipped and the next
        // ones still get their embeds.
        const std::optional<ParsedBibleReference> parsed = BibleReferenceParser::parse(reference);
        if (!parsed) {
            continue;
        }
        auto lookup
            = resolveBibleEmbed(texts, parsed->bookId, parsed->chapter, parsed->verseStart, parsed->verseEnd, journalSummaryTranslation());
        std::optional<NoteBlock> embed = co_await lookup;
        if (embed) {
            document.blocks.append(std::move(*embed));
        }
    }

    // Text after the embeds needs a block of its own. Each blank line is added only together with
    // its section, so without themes and application this run stays empty.
    _Run tail;
    if (!summary.themes.isEmpty()) {
        tail.blank();
        tail.line(QStringLiteral("Themes: ") + summary.themes.join(QStringLiteral(", ")));
    }
    if (!summary.application.isEmpty()) {
        tail.blank();
        tail.line(QStringLiteral("Application"), {.bold = true});
        tail.line(summary.application);
    }
    if (std::optional<NoteBlock> block = tail.toBlock()) {
        document.blocks.append(std::move(*block));
    }

    if (document.blocks.isEmpty()) {
        co_return QString();
    }
    co_return document.encode();
}
