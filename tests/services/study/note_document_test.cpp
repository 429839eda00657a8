/*
 * Checks how note content is decoded into blocks, encoded again, and reduced to plain text and a
 * title. Content is taken as a document only when it is a version 1 object with at least one
 * object among its blocks and fields of the right kinds; otherwise the whole string becomes a
 * single text block. Projection and title work on the encoded string, so their tests build blocks,
 * encode them and pass the result on. The tests share no state and can run in any order.
 */
#include "services/study/note_document.h"

#include <gtest/gtest.h>

namespace {

NoteBlock noteDocText(const QString &text)
{
    return NoteBlock::plainText(text);
}

QString noteDocOf(std::initializer_list<NoteBlock> blocks)
{
    return NoteDocument{QList<NoteBlock>(blocks)}.encode();
}

// A null translation leaves translationId out of the ref altogether, which is a case of its own
// for titles: the snapshot is then not shown there.
NoteBlock noteDocBibleEmbed(const QString &label, const QString &snapshot, const char *translation)
{
    Json ref{{"bookId", "john"}, {"chapter", 3}, {"verseStart", 16}, {"verseEnd", 16}};
    if (translation) {
        ref["translationId"] = translation;
    }
    return NoteBlock::embed(NoteEmbedSource::bible, ref, label, snapshot);
}

} // namespace

// A failure in one field rejects the whole document rather than the one block, and the text is
// then the content exactly as given, with its outer spaces and line breaks. Nothing the user typed
// is lost when it merely looks like JSON.
TEST(NoteDocumentTest, ContentThatIsNoDocumentIsKeptAsTheNotesOwnText)
{
    struct Case
    {
        const char *what;
        QString content;
    };
    // The label is checked even on a text block, which makes no use of it. A block list of only 5
    // and "x" is rejected, while one that also holds an object is accepted, as
    // BlocksDecodeLeniently shows.
    const Case cases[] = {
        {"a leading brace that is not JSON", QStringLiteral("  {not json at all  ")},
        {"a JSON array", QStringLiteral(" [{\"type\":\"text\",\"text\":\"a\"}] ")},
        {"version 2", QStringLiteral("{\"v\":2,\"blocks\":[{\"type\":\"text\",\"text\":\"a\"}]}")},
        {"version 1 with no blocks", QStringLiteral("{\"v\":1,\"blocks\":[]}")},
        {"blocks that are no list", QStringLiteral("{\"v\":1,\"blocks\":{\"type\":\"text\"}}")},
        {"no object among the blocks", QStringLiteral("{\"v\":1,\"blocks\":[5,\"x\"]}")},
        {"a numeric label", QStringLiteral("{\"v\":1,\"blocks\":[{\"type\":\"embed\",\"source\":\"hymn\",\"label\":7}]}")},
        {"a numeric label on a text block", QStringLiteral("{\"v\":1,\"blocks\":[{\"type\":\"text\",\"text\":\"a\",\"label\":7}]}")},
        {"ops that are no list", QStringLiteral("{\"v\":1,\"blocks\":[{\"type\":\"text\",\"text\":\"a\",\"ops\":{}}]}")},
        {"a ref that is no object", QStringLiteral("{\"v\":1,\"blocks\":[{\"type\":\"embed\",\"ref\":[1]}]}")},
        {"plain words with surrounding space", QStringLiteral("  In the beginning  \n")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const NoteDocument document = NoteDocument::decode(c.content);
        ASSERT_EQ(document.blocks.size(), 1);
        EXPECT_FALSE(document.blocks[0].isEmbed);
        EXPECT_EQ(document.blocks[0].text, c.content);
        EXPECT_TRUE(document.blocks[0].ops.empty());
    }
}

// Decoding gives one empty text block, never an empty list, so callers have a block to work with.
// A document with no blocks at all is empty too, but an embed counts as content even when its
// label and snapshot are blank.
TEST(NoteDocumentTest, EmptyContentIsOneEmptyBlockTitledNote)
{
    const NoteDocument document = NoteDocument::decode(QString());
    ASSERT_EQ(document.blocks.size(), 1);
    EXPECT_EQ(document.blocks[0], noteDocText(QString()));
    EXPECT_TRUE(document.isEmpty());
    EXPECT_EQ(plainTextProjection(QString()), QString());
    EXPECT_EQ(noteTitleFromContent(QString()), QStringLiteral("Note"));
    EXPECT_TRUE(NoteDocument().isEmpty());
    EXPECT_FALSE(NoteDocument{{noteDocBibleEmbed(QString(), QString(), nullptr)}}.isEmpty());
}

TEST(NoteDocumentTest, BlocksDecodeLeniently)
{
    // The number is skipped because an object stands beside it, and a block without a type is read
    // as text.
    const NoteDocument skipped = NoteDocument::decode(QStringLiteral("{\"v\":1,\"blocks\":[5,{\"text\":\"a\"}]}"));
    EXPECT_EQ(skipped.blocks, QList<NoteBlock>{noteDocText("a")});

    // An unknown type is read as text too, and its source and label are dropped: the result equals
    // a plain block of "b".
    const NoteDocument image = NoteDocument::decode(
        QStringLiteral("{\"v\":1,\"blocks\":[{\"type\":\"image\",\"text\":\"b\",\"source\":\"image\",\"label\":\"x\"}]}"));
    EXPECT_EQ(image.blocks, QList<NoteBlock>{noteDocText("b")});

    // An unknown, absent or null source falls back to bible. Each fragment brings its own comma,
    // so the empty one still leaves valid JSON. A null snapshot becomes an empty string and an
    // absent ref an empty object.
    for (const char *source : {"\"source\":\"video\",", "", "\"source\":null,"}) {
        SCOPED_TRACE(source);
        const NoteDocument embed = NoteDocument::decode(
            QStringLiteral("{\"v\":1,\"blocks\":[{\"type\":\"embed\",%1\"label\":\"L\",\"snapshot\":null}]}").arg(QLatin1String(source)));
        ASSERT_EQ(embed.blocks.size(), 1);
        EXPECT_TRUE(embed.blocks[0].isEmbed);
        EXPECT_EQ(embed.blocks[0].source, NoteEmbedSource::bible);
        EXPECT_EQ(embed.blocks[0].label, "L");
        EXPECT_EQ(embed.blocks[0].snapshot, QString());
        EXPECT_EQ(embed.blocks[0].ref, Json::object());
    }
    // Covers the sources other than bible, the one decoding falls back to. Each must come back
    // from its own name, or stored embeds would change their source on reload.
    for (NoteEmbedSource source : {NoteEmbedSource::hymn, NoteEmbedSource::letter, NoteEmbedSource::commentary, NoteEmbedSource::lexicon,
             NoteEmbedSource::image, NoteEmbedSource::analysis}) {
        EXPECT_EQ(noteEmbedSourceFromName(noteEmbedSourceName(source)), source);
    }
}

// The exact string is compared, so key order matters as well as content. Keys inside a ref keep
// the order they were entered in ("z" before "a"), ops are written only for the block that has
// them, and an empty snapshot is still written.
TEST(NoteDocumentTest, EncodingIsCompactAndRoundTrips)
{
    NoteBlock rich = noteDocText("bold");
    rich.ops = Json::array({Json{{"insert", "bold"}, {"attributes", Json{{"bold", true}}}}});
    const NoteDocument document{{noteDocText("  a "), rich,
        NoteBlock::embed(NoteEmbedSource::analysis, Json{{"kind", "weight"}, {"v", 1}, {"result", Json{{"z", 1}, {"a", 2}}}}, "Map", "")}};
    const QString encoded = document.encode();
    EXPECT_EQ(encoded,
        QStringLiteral("{\"v\":1,\"blocks\":[{\"type\":\"text\",\"text\":\"  a \"},"
                       "{\"type\":\"text\",\"text\":\"bold\",\"ops\":[{\"insert\":\"bold\",\"attributes\":{\"bold\":true}}]},"
                       "{\"type\":\"embed\",\"source\":\"analysis\",\"ref\":{\"kind\":\"weight\",\"v\":1,\"result\":{\"z\":1,\"a\":2}},"
                       "\"label\":\"Map\",\"snapshot\":\"\"}]}"));
    EXPECT_EQ(NoteDocument::decode(encoded), document);
    // Encoding what was decoded gives the same string, so opening and saving an unchanged document
    // does not alter it.
    EXPECT_EQ(NoteDocument::decode(encoded).encode(), encoded);
    // Legacy text is written again as a document, not as itself.
    EXPECT_EQ(NoteDocument::decode("plain").encode(), QStringLiteral("{\"v\":1,\"blocks\":[{\"type\":\"text\",\"text\":\"plain\"}]}"));
}

// Each block is trimmed, an embed reads "label: snapshot", and blocks are joined by a blank line.
// The blank last block of the example leaves nothing behind at the end.
TEST(NoteDocumentTest, ProjectionJoinsBlocksAndTitlesKeepEligibleSnapshotsOnly)
{
    const QString example = noteDocOf(
        {noteDocText("  First thoughts  "), noteDocBibleEmbed("John 3:16 (KJV)", "For God so loved the world", "kjv"), noteDocText("   ")});
    EXPECT_EQ(plainTextProjection(example), QStringLiteral("First thoughts\n\nJohn 3:16 (KJV): For God so loved the world"));
    EXPECT_EQ(noteTitleFromContent(example), QStringLiteral("First thoughts"));

    // The same embed gives different results: the plain text keeps the ESV snapshot, while the
    // title stops at the label. BSB keeps its snapshot in the title as well.
    const QString esv = noteDocOf({noteDocBibleEmbed("John 3:16 (ESV)", "For God so loved", "ESV")});
    EXPECT_EQ(plainTextProjection(esv), QStringLiteral("John 3:16 (ESV): For God so loved"));
    EXPECT_EQ(noteTitleFromContent(esv), QStringLiteral("John 3:16 (ESV)"));
    const QString bsb = noteDocOf({noteDocBibleEmbed("John 3:16 (BSB)", "For God so loved", "BSB")});
    EXPECT_EQ(noteTitleFromContent(bsb), QStringLiteral("John 3:16 (BSB): For God so loved"));
    EXPECT_EQ(noteTitleFromContent(noteDocOf({noteDocBibleEmbed("John 3:16", "For God", nullptr)})), QStringLiteral("John 3:16"));

    // A blank embed between two texts still takes its place in the join, so "a" and "b" end up
    // four line breaks apart. Alone it projects to nothing, and the title falls back to "Note".
    const NoteBlock empty = noteDocBibleEmbed(QString(), QString(), "kjv");
    EXPECT_EQ(plainTextProjection(noteDocOf({noteDocText("a"), empty, noteDocText("b")})), QStringLiteral("a\n\n\n\nb"));
    EXPECT_EQ(plainTextProjection(noteDocOf({empty})), QString());
    EXPECT_EQ(noteTitleFromContent(noteDocOf({empty})), QStringLiteral("Note"));
    // The title is the first line that is not blank, trimmed, and this holds for plain text that
    // was never a document.
    EXPECT_EQ(noteTitleFromContent(QStringLiteral("\n  \n  Second line  \nthird")), QStringLiteral("Second line"));
}

// The limit applies to the text before the ellipsis: 60 units pass unchanged, while 61 become 60
// plus the ellipsis.
TEST(NoteDocumentTest, LongTitlesAreCutAtSixtyUnits)
{
    const QString sixty(60, QLatin1Char('x'));
    EXPECT_EQ(noteTitleFromContent(sixty), sixty);
    EXPECT_EQ(noteTitleFromContent(sixty + QLatin1Char('y')), sixty + QChar(0x2026));
    // A character outside the basic plane straddling the cut is left out whole.
    const QString face = QString::fromUtf8("\xF0\x9F\x98\x80");
    // The face takes two UTF-16 units, at positions 59 and 60. A cut after 60 units would leave
    // half of it, so the title keeps just the 59 letters before the ellipsis.
    const QString straddling = QString(59, QLatin1Char('x')) + face + QStringLiteral("zz");
    EXPECT_EQ(noteTitleFromContent(straddling), QString(59, QLatin1Char('x')) + QChar(0x2026));
}
