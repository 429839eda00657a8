// The note codec over the editor's QTextDocument: stored content opens as a document
// and saves back, with inline and line attributes, attributes Qt cannot hold, and note
// embeds kept; stored text never read as markup.

#include "features/study/presentation/widgets/note_text_document.h"

#include "services/study/note_delta.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <gtest/gtest.h>

namespace {

// Input and expected content both go through the real encoder, so the saved checks compare exact
// encoded strings.
QString codecDocOf(std::initializer_list<NoteBlock> blocks)
{
    return NoteDocument{QList<NoteBlock>(blocks)}.encode();
}

// Sets the block's text and its operations separately, so a case can make them disagree. That is
// how the table proves which of the two the editor opens from.
NoteBlock codecTextBlock(const QString &text, Json ops)
{
    NoteBlock block = NoteBlock::plainText(text);
    block.ops = std::move(ops);
    return block;
}

const NoteBlock kCodecEmbed = NoteBlock::embed(NoteEmbedSource::bible,
    Json{{"bookId", "john"}, {"chapter", 3}, {"verseStart", 16}, {"verseEnd", 16}, {"translationId", "kjv"}},
    QStringLiteral("John 3:16 (KJV)"), QStringLiteral("For God so loved the world"));

// Content → editor document → its operations → content.
struct CodecRoundTrip
{
    // Members initialise in the order they are declared, not the order listed here. The operations
    // and the saved content are both read from the document, so it has to stay declared first.
    explicit CodecRoundTrip(const QString &content)
        : document(editorDocumentFromContent(content))
        , ops(noteTextDocumentDelta(*document))
        , saved(contentFromEditorDocument(*document))
    { }

    std::unique_ptr<QTextDocument> document;
    Json ops;
    QString saved;
};

} // namespace

TEST(NoteTextDocumentTest, StoredContentOpensAsADocumentAndSavesBack)
{
    // In the operations an embed is an insert whose value is an object, with the whole encoded
    // embed held as one string under "note_embed".
    const Json embedInsert{{"insert", {{"note_embed", ss(encodeNoteEmbed(kCodecEmbed))}}}};
    // Serves as both stored input and expected output, so an attribute lost, renamed or spread to
    // a neighbouring run fails the comparison. The unformatted spaces between the runs keep each
    // format bounded on both sides.
    const Json formatted = Json::array({
        {{"insert", "Plain "}},
        {{"insert", "bold"}, {"attributes", {{"bold", true}}}},
        {{"insert", " "}},
        {{"insert", "slanted"}, {"attributes", {{"italic", true}}}},
        {{"insert", " "}},
        {{"insert", "site"}, {"attributes", {{"link", "https://example.org/a"}}}},
        {{"insert", " "}},
        {{"insert", "marked"}, {"attributes", {{"background", "#e5e7eb"}, {"size", "large"}}}},
        {{"insert", "\n"}},
    });
    struct Case
    {
        const char *what;
        QString content;
        Json ops;
        // Differs from the content wherever opening normalises it, for example by adding a final
        // newline.
        QString saved;
    };
    // Blank content opens as a single newline but saves as an empty string, not as an encoded
    // empty note. Text without a final newline gains one: "Hello" becomes "Hello\n". An embed
    // alone gets a text block holding just that newline after it. When a block has operations its
    // own text is ignored, so "not this" vanishes, and the stray 5 among them is skipped. An
    // unknown embed such as a video is dropped and the text on either side joins up: "a" and "b\n"
    // come out as one "ab\n" insert.
    const Case cases[] = {
        {"blank content", QStringLiteral("  \n "), Json::array({{{"insert", "\n"}}}), QString()},
        {"legacy text", QStringLiteral("Hello"), Json::array({{{"insert", "Hello\n"}}}),
            codecDocOf({codecTextBlock(QStringLiteral("Hello\n"), Json::array({{{"insert", "Hello\n"}}}))})},
        {"an embed alone", codecDocOf({kCodecEmbed}), Json::array({embedInsert, {{"insert", "\n"}}}),
            codecDocOf({kCodecEmbed, codecTextBlock(QStringLiteral("\n"), Json::array({{{"insert", "\n"}}}))})},
        {"text with ops opens from its ops",
            codecDocOf({codecTextBlock(QStringLiteral("not this"), Json::array({{{"insert", "From ops\n"}}, 5}))}),
            Json::array({{{"insert", "From ops\n"}}}),
            codecDocOf({codecTextBlock(QStringLiteral("From ops\n"), Json::array({{{"insert", "From ops\n"}}}))})},
        {"inline attributes", codecDocOf({codecTextBlock(QString(), formatted)}), formatted,
            codecDocOf({codecTextBlock(QStringLiteral("Plain bold slanted site marked\n"), formatted)})},
        {"an embed of another type",
            codecDocOf({codecTextBlock(QString(), Json::array({{{"insert", "a"}}, {{"insert", {{"video", "x"}}}}, {{"insert", "b\n"}}}))}),
            Json::array({{{"insert", "ab\n"}}}), codecDocOf({codecTextBlock(QStringLiteral("ab\n"), Json::array({{{"insert", "ab\n"}}}))})},
        {"markup typed as text", QStringLiteral("<img src=x> <b>not bold</b>"),
            Json::array({{{"insert", "<img src=x> <b>not bold</b>\n"}}}),
            codecDocOf({codecTextBlock(
                QStringLiteral("<img src=x> <b>not bold</b>\n"), Json::array({{{"insert", "<img src=x> <b>not bold</b>\n"}}}))})},
        {"text around an embed",
            codecDocOf({NoteBlock::plainText(QStringLiteral("Before")), kCodecEmbed, NoteBlock::plainText(QStringLiteral("After\n"))}),
            Json::array({{{"insert", "Before"}}, embedInsert, {{"insert", "After\n"}}}),
            codecDocOf({codecTextBlock(QStringLiteral("Before"), Json::array({{{"insert", "Before"}}})), kCodecEmbed,
                codecTextBlock(QStringLiteral("After\n"), Json::array({{{"insert", "After\n"}}}))})},
    };
    for (const Case &c : cases) {
        const CodecRoundTrip trip(c.content);
        EXPECT_EQ(trip.ops, c.ops) << c.what << ": " << trip.ops.dump();
        EXPECT_EQ(trip.saved, c.saved) << c.what;
        // What was saved opens as the same document again.
        EXPECT_EQ(CodecRoundTrip(trip.saved).saved, trip.saved) << c.what;
    }
    // The embed took one character, with no newline of its own.
    EXPECT_EQ(CodecRoundTrip(codecDocOf({kCodecEmbed})).document->characterCount(), 2);

    // Decoding never fails outright; each unusable part falls back by itself. Text that is not
    // JSON, or JSON that is not an object, gives an empty bible embed. Source names are
    // case-sensitive, so "Hymn" becomes bible while its label "A" survives. A ref that is not an
    // object becomes an empty one, and the label 5, not being a string, becomes empty.
    const std::pair<const char *, NoteBlock> payloads[] = {
        {"x", NoteBlock::embed(NoteEmbedSource::bible, Json::object(), QString(), QString())},
        {"[]", NoteBlock::embed(NoteEmbedSource::bible, Json::object(), QString(), QString())},
        {R"({"source":"Hymn","label":"A"})", NoteBlock::embed(NoteEmbedSource::bible, Json::object(), QStringLiteral("A"), QString())},
        {R"({"source":"hymn","ref":{"id":"h"},"label":"A","snapshot":"s"})",
            NoteBlock::embed(NoteEmbedSource::hymn, Json{{"id", "h"}}, QStringLiteral("A"), QStringLiteral("s"))},
        {R"({"source":"image","ref":"x","label":5})", NoteBlock::embed(NoteEmbedSource::image, Json::object(), QString(), QString())},
    };
    for (const auto &[payload, block] : payloads) {
        EXPECT_EQ(decodeNoteEmbed(QString::fromLatin1(payload)), block) << payload;
    }
}

TEST(NoteTextDocumentTest, LineAttributesLiveOnTheBlocksTheyEnd)
{
    // A line's attributes sit on the "\n" that ends it, not on its text. The last pair is the
    // counterexample: its header is on the text run, so it has to come back on that run and not
    // move to the newline.
    const Json ops = Json::array({
        {{"insert", "Title"}},
        {{"insert", "\n"}, {"attributes", {{"header", 2}}}},
        {{"insert", "one"}},
        {{"insert", "\n"}, {"attributes", {{"list", "bullet"}}}},
        {{"insert", "two"}},
        {{"insert", "\n"}, {"attributes", {{"list", "bullet"}, {"indent", 1}}}},
        {{"insert", "done"}},
        {{"insert", "\n"}, {"attributes", {{"list", "checked"}}}},
        {{"insert", "todo"}},
        {{"insert", "\n"}, {"attributes", {{"list", "unchecked"}}}},
        {{"insert", "first"}},
        {{"insert", "\n"}, {"attributes", {{"list", "ordered"}}}},
        {{"insert", "quoted"}},
        {{"insert", "\n"}, {"attributes", {{"blockquote", true}, {"align", "center"}}}},
        {{"insert", "odd line"}},
        {{"insert", "\n"}, {"attributes", {{"bold", true}, {"code-block", true}}}},
        {{"insert", "header text"}, {"attributes", {{"header", 1}}}},
        {{"insert", "\n"}},
    });
    QTextDocument document;
    fillNoteTextDocument(document, ops);
    // Nine newlines make nine blocks. The final newline closes the ninth line and must not open an
    // empty tenth.
    EXPECT_EQ(document.blockCount(), 9);
    const QTextBlock title = document.begin();
    EXPECT_EQ(title.blockFormat().headingLevel(), 2);
    const QTextBlock one = title.next();
    const QTextBlock two = one.next();
    ASSERT_TRUE(one.textList());
    // The second bullet has indent 1, yet both items belong to the same QTextList, so a deeper
    // indent alone does not start a new list.
    EXPECT_EQ(one.textList(), two.textList());
    EXPECT_EQ(one.textList()->format().style(), QTextListFormat::ListDisc);
    const QTextBlock done = two.next();
    const QTextBlock todo = done.next();
    // The checked state lives in the block's marker, not in the list, which is why a checked and
    // an unchecked line can share one list in the checks below.
    EXPECT_EQ(done.blockFormat().marker(), QTextBlockFormat::MarkerType::Checked);
    EXPECT_EQ(todo.blockFormat().marker(), QTextBlockFormat::MarkerType::Unchecked);
    EXPECT_EQ(done.textList(), todo.textList());
    // The check lines directly follow the bullets but must not be merged into their list.
    EXPECT_NE(done.textList(), one.textList());
    const QTextBlock first = todo.next();
    EXPECT_EQ(first.textList()->format().style(), QTextListFormat::ListDecimal);
    // A quote is held as Qt's block quote level, so the true in the operations reads back here as
    // 1.
    EXPECT_EQ(first.next().blockFormat().intProperty(QTextFormat::BlockQuoteLevel), 1);

    // Exported unchanged: every key on an "\n" stays the line's, even "bold".
    EXPECT_EQ(nlohmann::json(noteTextDocumentDelta(document)), nlohmann::json(ops));
}
