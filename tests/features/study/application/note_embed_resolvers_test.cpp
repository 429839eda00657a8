// The embed resolvers and their text rules: snapshots clamped at a word, markup stripped,
// Strong's numbers normalised, Bible labels named by the loaded indexes, and the blocks of
// lexicon entries (the generated lexicon), commentary entries, letters and hymns.

#include "features/study/application/note_embed_resolvers.h"

#include "generated_kjv_text.h"
#include "models/commentary_entry.h"
#include "models/hymns/hymn.h"
#include "models/letters/letter.h"
#include "services/asset_packs/asset_packs.h"
#include "services/assets/asset_source.h"
#include "services/word_study/lexicon_service.h"
#include "test_support.h"
#include "utils/errors.h"

#include <gtest/gtest.h>

namespace {

// Text whose book indexes a test sets by translation id; the rest is never read.
class IndexedEmbedText final : public BibleTextSource
{
public:
    // Presence in this map is what counts as loaded, so a test loads a translation by inserting it
    // and unloads all with clear().
    QHash<QString, BibleIndex> indexes;

    // Does nothing, so asking for a translation does not make it loaded and the fallback names can
    // be tested.
    Task<> loadBibleData(QString) override { co_return; }
    bool isBibleLoaded(const QString &id) const override { return indexes.contains(id); }
    const BibleIndex &getBibleIndex(const QString &id) const override
    {
        if (!indexes.contains(id)) {
            throw StateError(QStringLiteral("Bible index not loaded for ") + id);
        }
        // Returns the entry inside the map, not a copy; value() would make a temporary and leave
        // the reference dangling. It holds until the map is next changed.
        return indexes.find(id).value();
    }
    bool translationHasBook(const QString &, const QString &) const override { return false; }
    Task<QList<BibleVerseData>> getChapterVerses(QString, int, QString) override { co_return QList<BibleVerseData>(); }
    std::optional<QList<BibleVerseData>> getChapterVersesSync(const QString &, int, const QString &) const override { return std::nullopt; }
};

// Keeps the books in the order given and sets only their id and name, all that a label needs.
BibleIndex embedIndexOf(std::initializer_list<std::pair<const char *, const char *>> books)
{
    BibleIndex index;
    for (const auto &[id, name] : books) {
        BibleBookMeta meta;
        meta.id = QString::fromLatin1(id);
        meta.name = QString::fromUtf8(name);
        index.books.append(meta);
    }
    return index;
}

// `length` characters: "a" everywhere but a space at `space` (none when negative).
QString clampText(int length, int space)
{
    QString text(length, QLatin1Char('a'));
    if (space >= 0) {
        // Replaces a character instead of inserting one, so the length stays as asked. `space`
        // must be below `length`.
        text[space] = QLatin1Char(' ');
    }
    return text;
}

} // namespace

TEST(NoteEmbedResolversTest, TextRulesClampStripAndNormalise)
{
    const QString ellipsis(QChar(0x2026));
    // With a blank at 590, close to the limit of 600, the cut moves back to it and drops the
    // blank, so no word is split: 590 letters and the ellipsis.
    EXPECT_EQ(clampSnapshot(clampText(700, 590), 600), clampText(590, -1) + ellipsis);
    // A blank at 560 or 500 is too far back to cut at. The text is cut at 600 even inside a word,
    // which loses less than going back would.
    EXPECT_EQ(clampSnapshot(clampText(700, 560), 600), clampText(600, 560) + ellipsis);
    EXPECT_EQ(clampSnapshot(clampText(700, 500), 600), clampText(600, 500) + ellipsis);
    EXPECT_EQ(clampSnapshot(clampText(700, -1), 600), clampText(600, -1) + ellipsis);
    // Trimming comes before measuring: 604 characters with the outer blanks, exactly 600 without,
    // so nothing is cut and no ellipsis is added.
    EXPECT_EQ(clampSnapshot(QStringLiteral("  ") + clampText(600, 590) + QStringLiteral("  "), 600), clampText(600, 590));

    // Each tag leaves a blank, which keeps words on both sides of it apart, and the ends are
    // trimmed. Entities are not decoded: "&nbsp;" stays as typed.
    EXPECT_EQ(stripHtml(QStringLiteral("<p>Love,&nbsp;<b>charity</b></p>")), QStringLiteral("Love,&nbsp; charity"));

    // The result is G or H and at least four digits: 26 is padded to 0026, and 00430 loses its
    // extra zero. A blank after the letter and lower case are accepted; five significant digits, a
    // missing letter or another letter give nothing.
    const std::pair<const char *, std::optional<QString>> strongs[] = {
        {"g26", QStringLiteral("G0026")},
        {"H 00430", QStringLiteral("H0430")},
        {" G2316 ", QStringLiteral("G2316")},
        {"G12345", std::nullopt},
        {"26", std::nullopt},
        {"X26", std::nullopt},
    };
    for (const auto &[typed, expected] : strongs) {
        EXPECT_EQ(normalizeStrong(QString::fromLatin1(typed)), expected) << typed;
    }
}

TEST(NoteEmbedResolversTest, BibleLabelsAreNamedByTheFirstLoadedIndex)
{
    IndexedEmbedText texts;
    // The KJV's name for 1 John carries "(KJV)" inside it, so a label shows whether the name came
    // from this index or was made from the id.
    texts.indexes.insert(QStringLiteral("kjv"), embedIndexOf({{"romans", "Romans"}, {"1-john", "1 John (KJV)"}}));
    // The translation id goes in upper case at the end, and the last verse is left out when it
    // equals the first.
    EXPECT_EQ(bibleRefDisplay(texts, QStringLiteral("romans"), 8, 28, 30, QStringLiteral("kjv")), QStringLiteral("Romans 8:28-30 (KJV)"));
    EXPECT_EQ(bibleRefDisplay(texts, QStringLiteral("romans"), 8, 28, 28, QStringLiteral("kjv")), QStringLiteral("Romans 8:28 (KJV)"));
    // Not loaded: the KJV's name.
    EXPECT_EQ(bibleRefDisplay(texts, QStringLiteral("1-john"), 4, 8, 8, QStringLiteral("web")), QStringLiteral("1 John (KJV) 4:8 (WEB)"));
    // Loaded without the book: the title-cased id, whatever the KJV says.
    texts.indexes.insert(QStringLiteral("web"), embedIndexOf({{"romans", "Romans"}}));
    EXPECT_EQ(bibleRefDisplay(texts, QStringLiteral("1-john"), 4, 8, 8, QStringLiteral("web")), QStringLiteral("1 John 4:8 (WEB)"));
    // With no index to ask, the name is made from the id: hyphens become blanks and every word
    // gets a capital, "Of" included.
    texts.indexes.clear();
    EXPECT_EQ(bibleRefDisplay(texts, QStringLiteral("song-of-solomon"), 2, 1, 1, QStringLiteral("kjv")),
        QStringLiteral("Song Of Solomon 2:1 (KJV)"));
}

TEST(NoteEmbedResolversTest, BibleEmbedsQuoteTheVerseOrTheNumberedRange)
{
    TestSupport::GeneratedKjvText kjv;
    if (!kjv.available()) {
        GTEST_SKIP() << "the KJV was not generated";
    }
    TestSupport::runTask(kjv.text.loadBibleData(QStringLiteral("kjv")));
    const std::optional<NoteBlock> verse
        = TestSupport::runTask(resolveBibleEmbed(&kjv.text, QStringLiteral("john"), 3, 16, 16, QStringLiteral("kjv")));
    ASSERT_TRUE(verse);
    EXPECT_EQ(verse->source, NoteEmbedSource::bible);
    EXPECT_EQ(verse->label, QStringLiteral("John 3:16 (KJV)"));
    EXPECT_TRUE(verse->snapshot.startsWith(QStringLiteral("For God so loved the world"))) << verse->snapshot.toStdString();
    // The end verse is written even for a single verse, so a reader of the block need not handle a
    // missing key.
    EXPECT_EQ(verse->ref, (Json{{"bookId", "john"}, {"chapter", 3}, {"verseStart", 16}, {"verseEnd", 16}, {"translationId", "kjv"}}));

    const std::optional<NoteBlock> range
        = TestSupport::runTask(resolveBibleEmbed(&kjv.text, QStringLiteral("romans"), 8, 28, 30, QStringLiteral("kjv")));
    ASSERT_TRUE(range);
    EXPECT_TRUE(range->snapshot.startsWith(QStringLiteral("28 And we know"))) << range->snapshot.toStdString();
    // The blanks on both sides make this the verse number inside the running text, which shows
    // that the range reaches its last verse.
    EXPECT_TRUE(range->snapshot.contains(QStringLiteral(" 30 "))) << range->snapshot.toStdString();

    // A verse beyond the chapter and an unknown book both give no block instead of an error.
    EXPECT_FALSE(TestSupport::runTask(resolveBibleEmbed(&kjv.text, QStringLiteral("john"), 3, 99, 99, QStringLiteral("kjv"))));
    EXPECT_FALSE(TestSupport::runTask(resolveBibleEmbed(&kjv.text, QStringLiteral("nobook"), 1, 1, 1, QStringLiteral("kjv"))));
}

TEST(NoteEmbedResolversTest, LexiconEmbedsComeFromTheGeneratedLexicon)
{
    FileAssetSource assets({TestSupport::generatedAssetRoot()});
    if (!assets.exists(QStringLiteral("assets/lexicons/greek-primary.json"))) {
        GTEST_SKIP() << "the lexicons were not generated";
    }
    AssetPackChanges changes;
    // The service holds pointers to the asset source and the change notifier, so both are declared
    // before it.
    LexiconService lexicons(LexiconServiceDeps{&assets, nullptr, nullptr, nullptr, &changes});
    const std::optional<NoteBlock> love = TestSupport::runTask(resolveLexiconEmbed(&lexicons, QStringLiteral("g26")));
    ASSERT_TRUE(love);
    EXPECT_EQ(love->source, NoteEmbedSource::lexicon);
    // The expected values are read from the same lexicon, so the test checks how the block is put
    // together and does not depend on most of the entry's wording. The normalised number is used
    // here, the typed "g26" above.
    const std::optional<LexiconEntryRecord> entry = TestSupport::runTask(lexicons.lookupByStrong(QStringLiteral("G0026")));
    ASSERT_TRUE(entry && entry->lemma);
    // The transliteration goes in brackets after the lemma, and the brackets are left out when
    // there is none.
    const QString head
        = entry->transliteration ? *entry->lemma + QStringLiteral(" [") + *entry->transliteration + QLatin1Char(']') : *entry->lemma;
    EXPECT_EQ(love->label, head + QStringLiteral(" (G0026)"));
    EXPECT_EQ(love->ref["strong"], "G0026");
    EXPECT_EQ(love->ref["sourceId"], ss(entry->sourceId));
    EXPECT_EQ(love->ref["lemma"], ss(*entry->lemma));
    // The definition is preferred, then the gloss, then an empty text. Markup is stripped before
    // clamping, so tags do not use up the 600 characters and none is cut in half.
    EXPECT_EQ(love->snapshot, clampSnapshot(stripHtml(entry->definition.value_or(entry->gloss.value_or(QString()))), 600));
    EXPECT_TRUE(love->snapshot.startsWith(QStringLiteral("love"))) << love->snapshot.toStdString();

    // Both are refused by normalizeStrong, the first for its five digits and the second for its
    // missing letter, and come back as no block.
    EXPECT_FALSE(TestSupport::runTask(resolveLexiconEmbed(&lexicons, QStringLiteral("G12345"))));
    EXPECT_FALSE(TestSupport::runTask(resolveLexiconEmbed(&lexicons, QStringLiteral("26"))));
}

TEST(NoteEmbedResolversTest, CommentaryLetterAndHymnBlocksNameTheirWorkAndAuthor)
{
    CommentaryEntry entry;
    entry.id = QStringLiteral("henry-John-3-16-1");
    entry.author = QStringLiteral("Matthew Henry");
    // The blanks are there to show that the work is trimmed before it goes into the label's
    // parentheses.
    entry.work = QStringLiteral(" Commentary ");
    entry.text = QStringLiteral("God so loved the world.");
    entry.book = QStringLiteral("John");
    entry.chapter = 3;
    entry.verse = 16;
    const NoteBlock comment = resolveCommentaryEmbed(entry, QStringLiteral("John"));
    EXPECT_EQ(comment.label, QStringLiteral("Matthew Henry (Commentary) on John 3:16"));
    // The work appears in the label only; the reference does not carry it.
    EXPECT_EQ(
        comment.ref, (Json{{"id", "henry-John-3-16-1"}, {"author", "Matthew Henry"}, {"book", "John"}, {"chapter", 3}, {"verse", 16}}));
    // Without a work the parentheses go too, instead of standing empty.
    entry.work.reset();
    EXPECT_EQ(resolveCommentaryEmbed(entry, QStringLiteral("John")).label, QStringLiteral("Matthew Henry on John 3:16"));

    Hymn hymn;
    hymn.id = QStringLiteral("amazing-grace");
    hymn.title = QStringLiteral("Amazing Grace");
    hymn.lyrics = QStringLiteral("Amazing grace! how sweet the sound");
    const NoteBlock untitled = resolveHymnEmbed(hymn);
    EXPECT_EQ(untitled.label, QStringLiteral("Amazing Grace"));
    // A missing author leaves no key at all, neither null nor empty, and no dash in the label.
    EXPECT_EQ(untitled.ref, (Json{{"id", "amazing-grace"}, {"title", "Amazing Grace"}}));
    EXPECT_EQ(untitled.snapshot, QStringLiteral("Amazing grace! how sweet the sound"));
    // The author is trimmed for the label and for the reference alike.
    hymn.author = QStringLiteral(" John Newton ");
    EXPECT_EQ(resolveHymnEmbed(hymn).label, QStringLiteral("Amazing Grace \u2014 John Newton"));
    EXPECT_EQ(resolveHymnEmbed(hymn).ref["author"], "John Newton");
}
