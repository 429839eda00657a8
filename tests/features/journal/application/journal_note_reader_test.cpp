// The note reader's lines: headings, bullets and paragraphs from delta operations, plain
// text blocks, embeds in their place, and content that is no note document.

#include "features/journal/application/journal_note_reader.h"

#include <gtest/gtest.h>

namespace {

// Flattens items into one line of text so that a whole result can be compared at once. Span texts
// are joined without a mark between them, so span borders and styles are lost; styles need their
// own checks.
QString describe(const QList<NoteReaderItem> &items)
{
    QStringList out;
    for (const NoteReaderItem &item : items) {
        if (item.block) {
            out.append(QStringLiteral("embed:") + item.block->label);
            // An item with a block is shown by its label alone; its kind and spans are not looked
            // at.
            continue;
        }
        const char *kind = item.kind == NoteReaderLineKind::heading ? "H" : item.kind == NoteReaderLineKind::bullet ? "B" : "P";
        QString text;
        for (const NoteReaderSpan &span : item.spans) {
            text += span.text;
        }
        out.append(QString::fromLatin1(kind) + QLatin1Char(':') + text);
    }
    return out.join(QStringLiteral(" | "));
}

// Makes one insert operation. Without attributes the key is left out altogether instead of being
// written as null.
Json op(const std::string &text, Json attributes = nullptr)
{
    Json o = {{"insert", text}};
    if (!attributes.is_null()) {
        o["attributes"] = std::move(attributes);
    }
    return o;
}

} // namespace

TEST(JournalNoteReader, LineRulesOfDeltaOperations)
{
    const Json bold = {{"bold", true}};
    struct Row
    {
        const char *name;
        Json ops;
        QString lines;
    };
    // A line takes its list attribute from the operation holding its newline, which is why "Point"
    // is a bullet although its own text is bold, and why "Tail", with the attribute on its text
    // and no newline, is a paragraph. A heading needs all its non-blank spans bold and at most 80
    // characters. Blank spans do not spoil a heading, but their spaces stay in the text, as in
    // "Title  ".
    const Row rows[] = {
        {"a bold short line is a heading", Json::array({op("Grace", bold), op("\nBody text\n")}), "H:Grace | P:Body text"},
        {"one plain word makes a paragraph", Json::array({op("Grace ", bold), op("abounds\n")}), "P:Grace abounds"},
        {"81 characters is no heading", Json::array({op(std::string(81, 'a'), bold), op("\n")}),
            QStringLiteral("P:") + QString(81, QLatin1Char('a'))},
        {"80 characters is", Json::array({op(std::string(80, 'a'), bold), op("\n")}), QStringLiteral("H:") + QString(80, QLatin1Char('a'))},
        {"the list attribute wins over bold",
            Json::array({op("Point", bold), op("\n", {{"list", "bullet"}}), op("Two"), op("\n", {{"list", "ordered"}})}),
            "B:Point | B:Two"},
        {"blank lines give nothing", Json::array({op("One\n\n   \nTwo\n")}), "P:One | P:Two"},
        {"a blank span counts as bold", Json::array({op("Title", bold), op("  "), op("\n")}), "H:Title  "},
        {"the last line closes without attributes", Json::array({op("Tail", {{"list", "bullet"}})}), "P:Tail"},
        {"operations without text are passed over", Json::array({Json{{"insert", {{"image", "x"}}}}, 7, op("Text\n")}), "P:Text"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(describe(_fromOps(row.ops)), row.lines);
    }
    // Only a real boolean switches a style on: the string "yes" leaves underline off.
    const QList<NoteReaderItem> styled = _fromOps(Json::array({op("a", {{"italic", true}, {"underline", "yes"}}), op("\n")}));
    ASSERT_EQ(styled.size(), 1);
    EXPECT_TRUE(styled[0].spans[0].italic);
    EXPECT_FALSE(styled[0].spans[0].underline);
}

TEST(JournalNoteReader, BlocksInOrderAndContentThatIsNoDocument)
{
    NoteBlock first = NoteBlock::plainText(QString());
    // The block starts with empty text and is given its operations directly, so its line must come
    // from them.
    first.ops = Json::array({op("Before\n")});
    const NoteBlock embed = NoteBlock::embed(NoteEmbedSource::bible, Json{{"ref", "John 3:16"}}, "John 3:16", "For God so loved");
    // Plain text is split at newlines, each line is trimmed and blank ones are dropped, leaving
    // "one" and "three".
    const NoteBlock plain = NoteBlock::plainText(QStringLiteral(" one \n\n  \nthree"));
    const QString content = NoteDocument{{first, embed, plain}}.encode();
    EXPECT_EQ(describe(buildNoteReaderItems(content)), QStringLiteral("P:Before | embed:John 3:16 | P:one | P:three"));

    // Content that is not an encoded document is kept as text, in one item with one unstyled span.
    const QList<NoteReaderItem> legacy = buildNoteReaderItems(QStringLiteral("just text"));
    ASSERT_EQ(legacy.size(), 1);
    EXPECT_EQ(legacy[0].spans, (QList<NoteReaderSpan>{{QStringLiteral("just text")}}));
    // Absent content and content of only whitespace both give an empty list, not an empty
    // paragraph.
    EXPECT_TRUE(buildNoteReaderItems(std::nullopt).isEmpty());
    EXPECT_TRUE(buildNoteReaderItems(QStringLiteral("  \n ")).isEmpty());
}
