// The commentary converter on a few entries shaped like a SWORD module's: OSIS and ThML
// markup, a linked range, an entry with no text, and the book spellings modules use.

#include "commentary_assets.h"
#include "commentary_generator.h"
#include "commentary_text.h"

#include "services/downloads/gunzip.h"
#include "utils/json.h"

#include <gtest/gtest.h>

namespace {

// Runs a handful of module entries through the converter and checks what comes out: plain text,
// the compact index, the catalogue row, the verse rows and the gzip bytes. The fixture spec and
// module feed CommentaryAssets::build, and its result is the input of the index, catalogue and row
// writers, so one build is compared in several forms. The last test drives prepareCommentaries
// through callbacks in place of the installed modules and the console. Expected strings are exact,
// so a change in key order or spacing shows up as a failure.
CommentarySpec fixtureCommentarySpec(bool chunked = false)
{
    CommentarySpec spec;
    spec.id = QStringLiteral("fixture");
    spec.moduleName = QStringLiteral("Fixture");
    spec.author = QStringLiteral("A. Writer");
    spec.category = QStringLiteral("Puritans");
    spec.period = QStringLiteral("1700");
    spec.source = QStringLiteral("A Commentary");
    spec.chunkedByTestament = chunked;
    return spec;
}

// Seven entries, of which six carry text. They name books in several ways: "Psalm" and "Ps" must
// end up as one book, and "Song of Solomon" must be found as well as the short "Gen" and "Matt".
CommentaryModule fixtureCommentaryModule()
{
    CommentaryModule module;
    module.entries = {
        // Out of canonical order, as a module of another versification could give it.
        {QStringLiteral("Matt"), 5, 3, 3, QStringLiteral("Blessed are the poor in spirit.")},
        {QStringLiteral("Gen"), 1, 1, 1,
            QStringLiteral("<div type=\"x-milestone\" subType=\"x-preverse\" sID=\"pv1\"/><title type=\"x-s2\">Chapter 1</title> "
                           "<div sID=\"gen1\" type=\"x-p\"/>The <hi type=\"bold\">creation</hi> of the world; see <reference "
                           "osisRef=\"John.1.1\">John 1:1</reference> &amp; <reference>Heb 11:3</reference>.<div eID=\"gen1\" "
                           "type=\"x-p\"/> <table> <row><cell>The first day.</cell><cell>(1-5)</cell></row> </table>")},
        // Linked by the module across verses 2 to 5: written once, under verse 2.
        {QStringLiteral("Gen"), 1, 2, 5,
            QStringLiteral("<div sID=\"gen2\" type=\"x-p\"/>Light   and\n darkness.<div eID=\"gen2\" type=\"x-p\"/>")},
        // Markup and no text.
        {QStringLiteral("Gen"), 1, 6, 6, QStringLiteral("<div eID=\"gen3\" type=\"x-p\"/> <chapter eID=\"Gen.1\"/>")},
        {QStringLiteral("Song of Solomon"), 2, 1, 1, QStringLiteral("I am the rose of Sharon.")},
        // ThML.
        {QStringLiteral("Psalm"), 23, 1, 1,
            QStringLiteral("<p>The Lord is my <i>shepherd</i>.</p><p>See <scripRef passage=\"John 10:11\">John 10:11</scripRef>.<br/>"
                           "I shall not want&#8212;ever.</p>")},
        {QStringLiteral("Ps"), 23, 1, 1, QStringLiteral("A second passage on the verse.")},
    };
    return module;
}

TEST(CommentaryAssets, PlainTextOfOsisAndThml)
{
    // Each pair fixes one rule. Block ends and breaks become one newline, even when two breaks
    // follow each other. Entities are decoded, so "&#x41;&#66;" gives "AB", but an unknown one
    // stays as written. A "<" that opens no tag, as in "a <3", is kept. An escaped "&lt;/ol&gt;"
    // is dropped like a real tag, while an escaped "3 &lt; 4" survives. Closing tags alone leave
    // an empty text.
    const struct
    {
        const char *markup;
        const char *text;
    } cases[] = {
        {"<title>Psalm 23</title><div type=\"x-p\">One <hi type=\"italic\">two</hi></div>three", "Psalm 23\nOne two\nthree"},
        {"a <div type=\"x-milestone\" subType=\"x-preverse\" sID=\"pv1\"/>b", "a b"},
        {"<list><item>(1) a person</item><item>(2) an event</item></list>", "(1) a person\n(2) an event"},
        {"<lg><l>The Lord</l><l>is my shepherd</l></lg>", "The Lord\nis my shepherd"},
        {"x &lt; y &gt; z &quot;q&quot; &#x41;&#66; &unknown; & alone", "x < y > z \"q\" AB &unknown; & alone"},
        {"a lone < sign", "a lone < sign"},
        {"if a <3 or b< 4", "if a <3 or b< 4"},
        {"till Re20:4-6.&lt;/ol&gt;The end, 3 &lt; 4", "till Re20:4-6.\nThe end, 3 < 4"},
        {"<!-- a comment -->text<br/>  <br/>more", "text\nmore"},
        {"</hi></div> <div eID=\"x\" type=\"x-p\"/>", ""},
    };
    // The markup is printed with a failure, as the loop gives no other sign of which case broke.
    for (const auto &c : cases) {
        EXPECT_EQ(CommentaryText::plain(QString::fromUtf8(c.markup)), QString::fromUtf8(c.text)) << c.markup;
    }
}

TEST(CommentaryAssets, CompactIndexCatalogueAndVerseRows)
{
    const BuiltCommentary built
        = CommentaryAssets::build(fixtureCommentarySpec(), QStringLiteral("https://example.org/source"), fixtureCommentaryModule());
    // Genesis 1:6 has markup only. It is counted here and appears in none of the outputs below.
    EXPECT_EQ(built.emptyEntries, 1);

    const QByteArray index = CommentaryAssets::compactIndexJson(built);
    // Compared as bytes, so the order of the keys counts too. Matthew comes last although the
    // module gave it first, the link over Genesis 1:2 to 5 is filed under verse 2 alone, and the
    // two Psalms entries share one list in the order they were given.
    EXPECT_EQ(QString::fromUtf8(index),
        QString::fromUtf8(
            R"j({"meta":{"id":"fixture","category":"Puritans","author":"A. Writer","source":"A Commentary","period":"1700"},)j"
            R"j("entries":{"Genesis":{"1":{"1":[{"t":"Chapter 1\nThe creation of the world; see John 1:1 & Heb 11:3.\nThe first day. (1-5)","w":"A Commentary"}],)j"
            R"j("2":[{"t":"Light and darkness.","w":"A Commentary"}]}},)j"
            R"j("Psalms":{"23":{"1":[{"t":"The Lord is my shepherd.\nSee John 10:11.\nI shall not want—ever.","w":"A Commentary"},)j"
            R"j({"t":"A second passage on the verse.","w":"A Commentary"}]}},)j"
            R"j("Song of Songs":{"2":{"1":[{"t":"I am the rose of Sharon.","w":"A Commentary"}]}},)j"
            R"j("Matthew":{"5":{"3":[{"t":"Blessed are the poor in spirit.","w":"A Commentary"}]}}}})j"));

    // The chunks split the same entries by testament.
    const Json oldTestament = parseJsonObject(CommentaryAssets::compactIndexJson(built, QStringLiteral("OT")));
    // Each chunk repeats the full meta block, so it can be read on its own.
    const Json newTestament = parseJsonObject(CommentaryAssets::compactIndexJson(built, QStringLiteral("NT")));
    EXPECT_EQ(oldTestament["meta"], parseJsonObject(index)["meta"]);
    // Genesis, Psalms and Song of Songs; Matthew is left for the other chunk, so no book is lost
    // or doubled.
    EXPECT_EQ(oldTestament["entries"].size(), 3u);
    EXPECT_EQ(newTestament["entries"], Json({{"Matthew", parseJsonObject(index)["entries"]["Matthew"]}}));
    EXPECT_EQ(CommentaryAssets::chunkManifestJson({QStringLiteral("http://h/ot.json.gz"), QStringLiteral("http://h/nt.json.gz")}),
        QByteArray(R"j({"chunks":[{"url":"http://h/ot.json.gz"},{"url":"http://h/nt.json.gz"}]})j"));

    // The description and the portrait are written as null and not left out, and the size is the
    // number handed in, not one measured here.
    EXPECT_EQ(CommentaryAssets::catalogRow(built, QStringLiteral("http://h/fixture/index.compact.json.gz"), 1234),
        Json::parse(R"j({"id":"fixture","author":"A. Writer","category":"Puritans","period":"1700","source":"A Commentary",)j"
                    R"j("source_url":"https://example.org/source","description":null,"portrait_url":null,)j"
                    R"j("data_url":"http://h/fixture/index.compact.json.gz","file_size_bytes":1234,"version":1})j"));

    // Each row is folded into one short string so that a mismatch is easy to read. Only the first
    // 12 characters of the text are kept, the newline included: "Chapter 1", the newline and "Th".
    QStringList rows;
    for (const Json &row : CommentaryAssets::verseIndexRows(built)) {
        EXPECT_EQ(row["commentary_id"], "fixture");
        EXPECT_EQ(row["work"], "A Commentary");
        rows << QStringLiteral("%1 %2:%3 #%4 %5")
                    .arg(qs(row["book_id"].get<std::string>()))
                    .arg(row["chapter"].get<int>())
                    .arg(row["verse"].get<int>())
                    .arg(row["segment_index"].get<int>())
                    .arg(qs(row["text"].get<std::string>()).left(12));
    }
    // The segment index starts again at 0 for each verse and rises only where a verse has several
    // entries, as in Psalms 23:1. Rows carry book ids, so the book shown as "Song of Songs" in the
    // index is "song-of-solomon" here.
    EXPECT_EQ(rows,
        QStringList({QStringLiteral("genesis 1:1 #0 Chapter 1\nTh"), QStringLiteral("genesis 1:2 #0 Light and da"),
            QStringLiteral("psalms 23:1 #0 The Lord is "), QStringLiteral("psalms 23:1 #1 A second pas"),
            QStringLiteral("song-of-solomon 2:1 #0 I am the ros"), QStringLiteral("matthew 5:3 #0 Blessed are ")}));
}

TEST(CommentaryAssets, UnknownBooksStopTheConversion)
{
    // An unresolved book throws and is not dropped, as a skipped book would leave a gap in the
    // commentary that nobody notices.
    CommentaryModule module;
    module.entries = {{QStringLiteral("Tobit"), 1, 1, 1, QStringLiteral("text")}};
    EXPECT_THROW(CommentaryAssets::build(fixtureCommentarySpec(), QString(), module), std::runtime_error);
    // The book is known here, so it is chapter 0 that is refused: an introduction has no place
    // among chapters and verses.
    module.entries = {{QStringLiteral("Gen"), 0, 1, 1, QStringLiteral("an opening")}};
    EXPECT_THROW(CommentaryAssets::build(fixtureCommentarySpec(), QString(), module), std::runtime_error);
    // Other spellings lead to the same ids: an older title of the Song, and a numbered book
    // written without a space.
    EXPECT_EQ(CommentaryAssets::resolveBook(QStringLiteral("Canticles"))->id, QStringLiteral("song-of-solomon"));
    EXPECT_EQ(CommentaryAssets::resolveBook(QStringLiteral("1John"))->id, QStringLiteral("1-john"));
}

TEST(CommentaryAssets, GzipIsDeterministicAndDecodes)
{
    // 500 copies of a 15-byte text, 7500 bytes in all.
    const QByteArray text = QByteArray("{\"entries\":{}} ").repeated(500);
    const QByteArray once = CommentaryAssets::gzip(text);
    // Equal input must give equal bytes, so that a repeated run leaves its files unchanged; a time
    // stamp in the header would break this.
    EXPECT_EQ(once, CommentaryAssets::gzip(text));
    EXPECT_EQ(gunzip(once), text);
    // Header: magic, deflate, no flags (no file name), modification time 0.
    EXPECT_EQ(once.left(8), QByteArray("\x1f\x8b\x08\x00\x00\x00\x00\x00", 8));
}

TEST(CommentaryAssets, MissingModulesAreSkippedAndAnEmptyOneStopsTheRun)
{
    // Declared before the callback that captures it by reference, and it must live as long as the
    // inputs are used.
    QStringList printed;
    CommentaryInputs inputs;
    inputs.storageUrl = QStringLiteral("http://127.0.0.1:1/storage/v1/object/public");
    inputs.print = [&printed](const QString &line) { printed << line; };
    // Only mhcc counts as installed, so the run passes over the other two and still has to fail on
    // the one it reads.
    inputs.installed = [](const CommentarySpec &spec) { return spec.id == QLatin1String("mhcc"); };
    // What the declared driver of the Matthew Henry module reads: markup, never text.
    inputs.read = [](const CommentarySpec &) {
        CommentaryModule module;
        module.entries = {{QStringLiteral("Gen"), 1, 1, 1, QStringLiteral("<div eID=\"gen1\" type=\"x-p\"/>")}};
        return module;
    };
    // Written as try and catch because the message is checked as well as the type. Reaching
    // ADD_FAILURE means that nothing was thrown.
    try {
        prepareCommentaries(inputs);
        ADD_FAILURE() << "an empty commentary was prepared";
    } catch (const std::runtime_error &error) {
        EXPECT_TRUE(QString::fromUtf8(error.what()).startsWith(QStringLiteral("commentary mhcc: the module MHCC gave no text")))
            << error.what();
    }
    // Two lines, as many as there are modules reported as not installed.
    EXPECT_EQ(printed.size(), 2) << ss(printed.join(QLatin1Char('\n')));

    // With no module at all the run does not throw, unlike with an empty one: the result has no
    // commentaries, and skipped names each one with the package to install. The read callback from
    // above stays set.
    inputs.installed = [](const CommentarySpec &) { return false; };
    const PreparedCommentaries none = prepareCommentaries(inputs);
    EXPECT_TRUE(none.commentaries.isEmpty());
    EXPECT_EQ(none.skipped,
        QStringList({QStringLiteral("commentary mhcc: sword-comm-mhcc not installed"),
            QStringLiteral("commentary tdavid: sword-comm-tdavid not installed"),
            QStringLiteral("commentary scofield: sword-comm-scofield not installed")}));
}

} // namespace
