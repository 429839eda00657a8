// The built-in Bible assets as the build generates them: every file decodes with the
// project's strict readers, the texts read as printed, and the sidecars carry the marks
// the reader lays verses out with.

#include "constants/bible_books.h"
#include "models/bible_models.h"
#include "services/assets/asset_source.h"
#include "services/bible/paragraph_sidecar.h"
#include "services/word_study/word_study_service.h"
#include "utils/json.h"

#include "test_support.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

// Loads the generated Bible files through the project's decoders and checks them from the outside
// in: indexes and numbering, then verse text, then the layout marks that point into that text,
// then the manifest. Paths go through one shared file source, made on first use, and decoded
// translations stay cached for the whole run, so the tests share them read-only and may run in any
// order. Most tests pass over a translation whose index is absent. Word positions in the sidecars
// mean something only when a psalm's title is split off before counting, so the tests that use
// them do both steps in that order.
FileAssetSource &bibleAssets()
{
    static FileAssetSource source({TestSupport::generatedAssetRoot()});
    return source;
}

// Throws on a missing file instead of using a fatal assertion, which GoogleTest allows only in
// functions that return void. The exception fails the running test and names the path, and callers
// can use the result directly in an expression.
Json readBibleAsset(const QString &path)
{
    const auto bytes = bibleAssets().read(path);
    if (!bytes) {
        throw std::runtime_error("missing generated asset " + path.toStdString());
    }
    return parseJsonObject(*bytes);
}

QString translationPath(const QString &id, const QString &file)
{
    return QStringLiteral("assets/bible/translations/") + id + QLatin1Char('/') + file;
}

// The index stands for the whole translation. If it is there but a book file is missing, the tests
// don't skip: load() throws.
bool isGenerated(const QString &id)
{
    return bibleAssets().exists(translationPath(id, QStringLiteral("index.json")));
}

// One decoded translation. The index gives the order of the books, while the map finds them by id
// and is sorted by that id, so code that needs canon order has to go through the index.
struct Translation
{
    BibleIndex index;
    std::map<QString, BibleBookData> books;

    // Looks chapters and verses up by their printed number, not by position, so a gap gives null
    // and not a neighbouring verse. The pointer leads into this object and stays good as long as
    // it does, which for cached translations is the whole run.
    const BibleVerseData *verse(const QString &book, int chapter, int number) const
    {
        const auto it = books.find(book);
        if (it == books.end()) {
            return nullptr;
        }
        for (const BibleChapterData &c : it->second.chapters) {
            if (c.number == chapter) {
                for (const BibleVerseData &v : c.verses) {
                    if (v.number == number) {
                        return &v;
                    }
                }
            }
        }
        return nullptr;
    }

    // Visits verses in the order of the index. at() throws for a book the index names but the map
    // lacks; load() fills the map from that same index, so the two agree.
    template<typename F>
    void forEachVerse(F f) const
    {
        for (const BibleBookMeta &meta : index.books) {
            for (const BibleChapterData &chapter : books.at(meta.id).chapters) {
                for (const BibleVerseData &verse : chapter.verses) {
                    f(meta.id, chapter.number, verse);
                }
            }
        }
    }

    int chapterCount() const
    {
        int count = 0;
        for (const auto &[id, book] : books) {
            count += int(book.chapters.size());
        }
        return count;
    }

    // Counts entries, not texts: an omitted verse that keeps its number with an empty text is
    // included. That is why an edition with omitted verses can still reach the common total.
    int verseCount() const
    {
        int count = 0;
        forEachVerse([&](const QString &, int, const BibleVerseData &) { ++count; });
        return count;
    }
};

// Decodes a translation's index and every book with the strict decoders; each
// translation is read once per test run.
const Translation &load(const QString &id)
{
    // Each translation has its own heap object, so references handed out earlier stay valid when
    // others are loaded.
    static std::map<QString, std::unique_ptr<Translation>> cache;
    auto &slot = cache[id];
    if (!slot) {
        // Built to one side and moved into the slot only when complete. If a file is missing or
        // fails to decode, the exception leaves the slot empty, and the next call tries again
        // instead of finding half a translation.
        auto translation = std::make_unique<Translation>();
        translation->index = BibleIndex::fromJson(readBibleAsset(translationPath(id, QStringLiteral("index.json"))));
        for (const BibleBookMeta &meta : translation->index.books) {
            const Json json = readBibleAsset(translationPath(id, QStringLiteral("books/") + meta.id + QStringLiteral(".json")));
            translation->books.emplace(meta.id, BibleBookData::fromJson(json));
        }
        slot = std::move(translation);
    }
    return *slot;
}

#define REQUIRE_GENERATED(id)                                                                                                              \
    if (!isGenerated(QStringLiteral(id))) {                                                                                                \
        GTEST_SKIP() << id << " was not bibleAssets (its shared data is absent)";                                                          \
    }

// The reader's word rule: runs of word characters joined by inner "’" or "ʼ".
QStringList wordsOf(const QString &text)
{
    // The two gaps in the Latin range leave out the multiplication sign U+00D7 and the division
    // sign U+00F7. The straight apostrophe is a word character here; the curly one is not, and is
    // dealt with by the pattern below.
    static const QString wordClass
        = QStringLiteral("[A-Za-z0-9\\x{00C0}-\\x{00D6}\\x{00D8}-\\x{00F6}\\x{00F8}-\\x{00FF}'\\x{0300}-\\x{036F}"
                         "\\x{200C}\\x{200D}\\x{0370}-\\x{03FF}\\x{1F00}-\\x{1FFF}\\x{0590}-\\x{05FF}"
                         "\\x{0700}-\\x{074F}\\x{2C80}-\\x{2CFF}]");
    // A curly apostrophe joins only when word characters stand on both sides. "doesn’t go" gives
    // two words, and a closing quotation mark at the end of a word is left out. The sidecar's word
    // positions depend on this rule, so a change here moves them.
    static const QRegularExpression word(wordClass + QStringLiteral("+(?:[\\x{2019}\\x{02BC}]") + wordClass + QStringLiteral("+)*"));
    QStringList words;
    auto it = word.globalMatch(text);
    while (it.hasNext()) {
        words << it.next().captured();
    }
    return words;
}

// The translations held to the KJV's chapter and verse counts. The Vulgate and Geneva have totals
// of their own, 35809 and 31090, and are tested apart.
const QStringList kCommonNumbered = {QStringLiteral("kjv"), QStringLiteral("web"), QStringLiteral("bsb")};

} // namespace

TEST(GeneratedBibleAssets, EveryIndexAndBookDecodesStrictly)
{
    // These two must exist, so a build that generated nothing fails here; the loop below merely
    // passes over absent translations.
    ASSERT_TRUE(isGenerated(QStringLiteral("kjv")));
    ASSERT_TRUE(isGenerated(QStringLiteral("web")));
    EXPECT_FALSE(isGenerated(QStringLiteral("rv"))) << "rv has no source; nothing may be generated for it";

    for (const QString id : {"kjv", "web", "bsb", "vulgate", "geneva"}) {
        if (!isGenerated(id)) {
            continue;
        }
        SCOPED_TRACE(ss(id));
        const Translation &translation = load(id);
        EXPECT_EQ(translation.index.id, id);
        // Duplicates have to be caught in the index itself: the map of books keeps the first entry
        // for an id and drops a second without a word.
        QSet<QString> ids;
        for (const BibleBookMeta &meta : translation.index.books) {
            // The id becomes part of a file name, books/ID.json, so it must be a single plain path
            // segment.
            EXPECT_TRUE(AssetSource::isSafeSegment(meta.id)) << ss(meta.id);
            EXPECT_FALSE(ids.contains(meta.id)) << ss(meta.id);
            ids.insert(meta.id);
            const BibleBookData &book = translation.books.at(meta.id);
            EXPECT_EQ(book.id, meta.id);
            EXPECT_EQ(meta.chapterCount, book.chapters.size()) << ss(meta.id);
            int expectedChapter = 0;
            for (const BibleChapterData &chapter : book.chapters) {
                // Numbers must run 1, 2, 3 with no gap. In a chapter list of 1, 2, 4 the third
                // entry fails, as 3 is expected there, and so do the ones after it.
                EXPECT_EQ(chapter.number, ++expectedChapter) << ss(meta.id);
                int expectedVerse = 0;
                for (const BibleVerseData &verse : chapter.verses) {
                    EXPECT_EQ(verse.number, ++expectedVerse) << ss(meta.id) << " " << chapter.number;
                    // A verse without text is an omitted verse and says why.
                    if (verse.text.isEmpty()) {
                        EXPECT_TRUE(verse.note && !verse.note->isEmpty()) << ss(meta.id) << " " << chapter.number << ":" << verse.number;
                    }
                }
            }
        }
    }
}

TEST(GeneratedBibleAssets, CommonNumberingWithTheCanonTable)
{
    const Translation &kjv = load(QStringLiteral("kjv"));
    EXPECT_EQ(kjv.index.books.size(), 66);
    EXPECT_EQ(kjv.chapterCount(), 1189);
    EXPECT_EQ(kjv.verseCount(), 31102);

    // The KJV goes through the loop as well. Its verse counts are then compared with themselves,
    // but its book names, order and testaments are still checked against the table.
    for (const QString &id : kCommonNumbered) {
        if (!isGenerated(id)) {
            continue;
        }
        SCOPED_TRACE(ss(id));
        const Translation &translation = load(id);
        // Fatal, because the loop below uses one index for both lists.
        ASSERT_EQ(translation.index.books.size(), bibleBookTable().size());
        for (qsizetype i = 0; i < translation.index.books.size(); ++i) {
            const BibleBookMeta &meta = translation.index.books[i];
            const BibleBookEntry &entry = bibleBookTable()[i];
            EXPECT_EQ(meta.id, entry.id);
            EXPECT_EQ(meta.name, entry.englishName);
            EXPECT_EQ(meta.abbreviation, entry.abbreviation);
            EXPECT_EQ(meta.testament, entry.testament);
            EXPECT_EQ(meta.order, entry.order);
            // Every verse number of the common English numbering is present.
            const auto &chapters = translation.books.at(meta.id).chapters;
            const auto &common = kjv.books.at(meta.id).chapters;
            ASSERT_EQ(chapters.size(), common.size()) << ss(meta.id);
            for (qsizetype c = 0; c < chapters.size(); ++c) {
                // Comparing counts is enough: the strict test above has each chapter numbered from
                // 1 without gaps, so equal counts mean the same verse numbers.
                EXPECT_EQ(chapters[c].verses.size(), common[c].verses.size()) << ss(meta.id) << " " << (c + 1);
            }
        }
        EXPECT_EQ(translation.chapterCount(), 1189);
        EXPECT_EQ(translation.verseCount(), 31102);
    }
    // Position 21 is the twenty-second book, and 65 the last.
    EXPECT_EQ(load(QStringLiteral("kjv")).index.books[21].name, QStringLiteral("Song of Solomon"));
    EXPECT_EQ(load(QStringLiteral("web")).index.books[65].name, QStringLiteral("Revelation"));
}

TEST(GeneratedBibleAssets, KjvReadsAsPrinted)
{
    struct Case
    {
        const char *book;
        int chapter;
        int verse;
        const char *text;
    };
    const Case cases[] = {
        {"genesis", 1, 1, "In the beginning God created the heaven and the earth."},
        {"john", 3, 16,
            "For God so loved the world, that he gave his only begotten Son, that whosoever believeth in him should not "
            "perish, but have everlasting life."},
        {"psalms", 23, 1, "[A Psalm of David.] The LORD is my shepherd; I shall not want."},
        {"revelation", 22, 21, "The grace of our Lord Jesus Christ be with you all. Amen."},
        // A paragraph mark and a footnote taken out, words kept apart.
        {"genesis", 1, 14,
            "And God said, Let there be lights in the firmament of the heaven to divide the day from the night; and let "
            "them be for signs, and for seasons, and for days, and years:"},
        // The Hebrew letters of Psalm 119 are headings, not verse text.
        {"psalms", 119, 9, "Wherewithal shall a young man cleanse his way? by taking heed thereto according to thy word."},
        // The module's one stray character marker before a divine name.
        {"exodus", 6, 3,
            "And I appeared unto Abraham, unto Isaac, and unto Jacob, by the name of God Almighty, but by my name JEHOVAH "
            "was I not known to them."},
    };
    const Translation &kjv = load(QStringLiteral("kjv"));
    for (const Case &c : cases) {
        const BibleVerseData *verse = kjv.verse(QString::fromLatin1(c.book), c.chapter, c.verse);
        // Stops the test before the pointer is used; a verse that can't be found would otherwise
        // crash the run.
        ASSERT_NE(verse, nullptr) << c.book << " " << c.chapter << ":" << c.verse;
        EXPECT_EQ(verse->text, QString::fromUtf8(c.text));
        // A note on a verse that has text would mean that a footnote was kept where it should have
        // been taken out.
        EXPECT_FALSE(verse->note.has_value());
    }

    // The superscription reads back as the reader splits it.
    const auto split = WordStudyService::splitSuperscription(kjv.verse(QStringLiteral("psalms"), 23, 1)->text);
    EXPECT_EQ(split.superscription, QStringLiteral("A Psalm of David."));
    EXPECT_EQ(split.text, QStringLiteral("The LORD is my shepherd; I shall not want."));
}

TEST(GeneratedBibleAssets, OnlyPsalmTitlesOpenWithBrackets)
{
    for (const QString &id : kCommonNumbered) {
        if (!isGenerated(id)) {
            continue;
        }
        SCOPED_TRACE(ss(id));
        int titled = 0;
        load(id).forEachVerse([&](const QString &book, int chapter, const BibleVerseData &verse) {
            const auto split = WordStudyService::splitSuperscription(verse.text);
            // Most verses have no title and leave here; what follows sees only those that open
            // with one.
            if (!split.superscription) {
                return;
            }
            EXPECT_EQ(book, QStringLiteral("psalms")) << chapter << ":" << verse.number;
            EXPECT_EQ(verse.number, 1) << ss(book) << " " << chapter;
            ++titled;
        });
        // The 116 titled psalms of the Hebrew psalter; the acrostic letters of Psalm 119
        // are headings, not superscriptions.
        EXPECT_EQ(titled, 116);
        const Translation &translation = load(id);
        // Psalm 119 has 22 stanzas of 8 verses. The steps 1, 9, 17 and so on to 169 reach the
        // first verse of each, where a stanza's letter would stand if it had slipped into the
        // text.
        for (int verse = 1; verse <= 169; verse += 8) {
            const QString text = translation.verse(QStringLiteral("psalms"), 119, verse)->text;
            EXPECT_FALSE(text.startsWith(QLatin1Char('['))) << verse << " " << ss(text);
            EXPECT_FALSE(text.contains(QStringLiteral("ALEPH")) || text.contains(QStringLiteral("BETH"))) << ss(text);
        }
    }
}

TEST(GeneratedBibleAssets, OmittedVersesKeepTheirNumberWithTheFootnote)
{
    struct Case
    {
        const char *translation;
        const char *book;
        int chapter;
        int verse;
        const char *noteStart;
    };
    const Case cases[] = {
        {"web", "luke", 17, 36, "Some Greek manuscripts add:"},
        {"web", "acts", 8, 37, "TR adds Philip said,"},
        {"web", "acts", 15, 34, "Some manuscripts add:"},
        {"web", "acts", 24, 7, "TR adds"},
        {"bsb", "matthew", 17, 21, "BYZ and TR include 21 But this kind"},
        {"bsb", "john", 5, 4, "NE, BYZ, and TR include"},
        {"bsb", "acts", 24, 7, "TR includes"},
        {"bsb", "romans", 16, 24, "SBL, BYZ, and TR include 24"},
    };
    for (const Case &c : cases) {
        if (!isGenerated(QString::fromLatin1(c.translation))) {
            continue;
        }
        const BibleVerseData *verse = load(QString::fromLatin1(c.translation)).verse(QString::fromLatin1(c.book), c.chapter, c.verse);
        ASSERT_NE(verse, nullptr) << c.translation << " " << c.book << " " << c.chapter << ":" << c.verse;
        // The entry must be found and yet be empty. Dropping it would break the unbroken
        // numbering, and later verses could no longer be matched by number across translations.
        EXPECT_TRUE(verse->text.isEmpty()) << c.translation << " " << c.book << " " << c.chapter << ":" << c.verse;
        ASSERT_TRUE(verse->note.has_value());
        EXPECT_TRUE(verse->note->startsWith(QString::fromUtf8(c.noteStart))) << ss(*verse->note);
    }

    // The WEB keeps the later manuscripts' verses it prints, with their notes left out.
    const BibleVerseData *kept = load(QStringLiteral("web")).verse(QStringLiteral("matthew"), 17, 21);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->text, QString::fromUtf8("But this kind doesn’t go out except by prayer and fasting.”"));
    EXPECT_FALSE(kept->note.has_value());

    if (isGenerated(QStringLiteral("bsb"))) {
        int omitted = 0;
        // The total catches a verse that lost its text by mistake, which the listed cases alone
        // would not show.
        load(QStringLiteral("bsb")).forEachVerse([&](const QString &, int, const BibleVerseData &verse) {
            omitted += verse.text.isEmpty() ? 1 : 0;
        });
        EXPECT_EQ(omitted, 16);
    }
}

TEST(GeneratedBibleAssets, VerseTextHasNoMarkupResidueOrBrokenSpacing)
{
    // Finds a blank left in front of a closing mark when the words or tags between them were taken
    // out.
    static const QRegularExpression blankBeforePunctuation(QStringLiteral(" [,.;:!?)]"));
    static const QRegularExpression doubleBlank(QStringLiteral("\\s\\s"));
    // Words glued where markup or a footnote was taken out ("knewEve", "conceived,and").
    static const QRegularExpression glued(QStringLiteral("[a-z][A-Z][a-z]|[a-z][,;][A-Za-z]"));
    for (const QString &id : kCommonNumbered) {
        if (!isGenerated(id)) {
            continue;
        }
        SCOPED_TRACE(ss(id));
        int problems = 0;
        load(id).forEachVerse([&](const QString &book, int chapter, const BibleVerseData &verse) {
            const QString &t = verse.text;
            // "strong:" can also be ordinary English before a colon, so in general it counts as
            // residue only with the H or G of a word number behind it. The WEB is held to the
            // stricter form without a letter. U+00B6 is the paragraph mark, which belongs in the
            // sidecar and not in the text.
            const bool bad = t.contains(QLatin1Char('<')) || t.contains(QLatin1Char('>')) || t.contains(QLatin1Char('\\'))
                || t.contains(QLatin1String("strong:H")) || t.contains(QLatin1String("strong:G")) || t.contains(QLatin1String("lemma"))
                || t.contains(QChar(0x00B6)) || t != t.trimmed() || doubleBlank.match(t).hasMatch()
                || blankBeforePunctuation.match(t).hasMatch() || glued.match(t).hasMatch()
                || (id == QLatin1String("web") && t.contains(QLatin1String("strong:")));
            // The counter rises only for a bad verse, as the right side isn't evaluated otherwise.
            // With 40 bad verses the first five are printed, and the check after the loop reports
            // the full 40.
            if (bad && ++problems <= 5) {
                ADD_FAILURE() << ss(book) << " " << chapter << ":" << verse.number << " " << ss(t);
            }
        });
        EXPECT_EQ(problems, 0);
    }
}

TEST(GeneratedBibleAssets, ParagraphSidecarsDecodeAndMarkPoetry)
{
    for (const QString &id : {QStringLiteral("kjv"), QStringLiteral("web"), QStringLiteral("bsb"), QStringLiteral("vulgate")}) {
        if (!isGenerated(id)) {
            continue;
        }
        SCOPED_TRACE(ss(id));
        const auto sidecar = ParagraphSidecar::tryParse(readBibleAsset(translationPath(id, QStringLiteral("paragraphs.json"))));
        // Fatal, because the loops below read through the parsed value.
        ASSERT_TRUE(sidecar.has_value());
        const Translation &translation = load(id);

        // Every line start and small-caps run points at a word of its verse, counted as the
        // reader counts words once a psalm's superscription is split off.
        for (auto book = sidecar->lines.constBegin(); book != sidecar->lines.constEnd(); ++book) {
            for (auto chapter = book->constBegin(); chapter != book->constEnd(); ++chapter) {
                for (auto verse = chapter->constBegin(); verse != chapter->constEnd(); ++verse) {
                    const BibleVerseData *data = translation.verse(book.key(), chapter.key(), verse.key());
                    // A mark on a verse that the translation doesn't have fails here, before its
                    // text is read.
                    ASSERT_NE(data, nullptr);
                    // The title comes off first. In the KJV's Psalm 23:1 "A Psalm of David." has
                    // four words, and leaving it in would shift each position in the verse by
                    // four.
                    const int words = int(wordsOf(WordStudyService::splitSuperscription(data->text).text).size());
                    for (const PoeticLine &line : *verse) {
                        // Positions count from 0, so the last word of a verse with nine words is
                        // 8. A verse without text has no words and therefore can't carry a line
                        // start.
                        EXPECT_LT(line.wordIndex, words) << ss(book.key()) << " " << chapter.key() << ":" << verse.key();
                        EXPECT_GE(line.level, 0);
                    }
                }
            }
        }
        // In the Vulgate's numbering this psalm is 22 and its title is verse 1, so the poem starts
        // at verse 2. The checks below use the common numbering, so the loop moves on.
        if (id == QLatin1String("vulgate")) {
            EXPECT_TRUE(sidecar->poetry.value(QStringLiteral("psalms")).value(22).contains(2));
            continue;
        }
        for (int verse = 1; verse <= 6; ++verse) {
            EXPECT_TRUE(sidecar->poetry.value(QStringLiteral("psalms")).value(23).contains(verse)) << verse;
        }
        // value() gives an empty default for a missing book or chapter, so this would also pass
        // with no data at all; the next check makes sure that Genesis has paragraphs.
        EXPECT_FALSE(sidecar->poetry.value(QStringLiteral("genesis")).value(1).contains(1));
        EXPECT_FALSE(sidecar->books.value(QStringLiteral("genesis")).isEmpty());
    }

    // The WEB's lines break where its line markup does, counted in words, and a chapter's
    // opening starts its first paragraph and line.
    const auto web = ParagraphSidecar::tryParse(readBibleAsset(translationPath(QStringLiteral("web"), QStringLiteral("paragraphs.json"))));
    ASSERT_TRUE(web.has_value());
    // Each pair is the indent level, then the first word. "Yahweh is my shepherd;" fills words 0
    // to 3, so the second line starts at word 4, one level in.
    EXPECT_EQ(web->lines.value(QStringLiteral("psalms")).value(23).value(1), (QList<PoeticLine>{{0, 0}, {1, 4}}));
    // "Why do the nations rage," has five words, 0 to 4, which puts the start of the next line at
    // word 5.
    EXPECT_EQ(web->lines.value(QStringLiteral("psalms")).value(2).value(1), (QList<PoeticLine>{{0, 0}, {1, 5}}));
    EXPECT_TRUE(web->complete) << "the reader lays out lines only of a sidecar marked complete";
    EXPECT_TRUE(web->books.value(QStringLiteral("genesis")).value(2).contains(1));
    EXPECT_TRUE(web->books.value(QStringLiteral("genesis")).value(1).contains(3));
    // A verse inside a running paragraph must not be marked, or the reader would break the text at
    // each verse.
    EXPECT_FALSE(web->books.value(QStringLiteral("genesis")).value(1).contains(2));

    // The KJV's paragraphs are its pilcrows; its divine name stays upper case with the
    // initial at full size.
    const auto kjv = ParagraphSidecar::tryParse(readBibleAsset(translationPath(QStringLiteral("kjv"), QStringLiteral("paragraphs.json"))));
    ASSERT_TRUE(kjv.has_value());
    EXPECT_TRUE(kjv->complete);
    EXPECT_TRUE(kjv->books.value(QStringLiteral("genesis")).value(1).contains(14));
    EXPECT_FALSE(kjv->books.value(QStringLiteral("genesis")).value(1).contains(2));
    const QList<SmallCapsRun> runs = kjv->smallCaps.value(QStringLiteral("psalms")).value(23).value(1);
    ASSERT_EQ(runs.size(), 1);
    // Without the title the verse begins "The LORD", so LORD is word 1. Characters 1 up to but not
    // including 4 are "ORD"; the L before them keeps its full size.
    EXPECT_EQ(runs[0], (SmallCapsRun{1, 1, 4}));
    const Translation &translation = load(QStringLiteral("kjv"));
    int checked = 0;
    for (auto book = kjv->smallCaps.constBegin(); book != kjv->smallCaps.constEnd(); ++book) {
        for (auto chapter = book->constBegin(); chapter != book->constEnd(); ++chapter) {
            for (auto verse = chapter->constBegin(); verse != chapter->constEnd(); ++verse) {
                const BibleVerseData *data = translation.verse(book.key(), chapter.key(), verse.key());
                ASSERT_NE(data, nullptr);
                // Must split and count exactly as the line check above does, or the run would be
                // compared with the wrong word.
                const QStringList words = wordsOf(WordStudyService::splitSuperscription(data->text).text);
                for (const SmallCapsRun &run : *verse) {
                    ASSERT_LT(run.word, words.size());
                    // The end is exclusive, so the length is end less start: 4 - 1 = 3 letters for
                    // LORD.
                    const QString caps = words[run.word].mid(run.start, run.end - run.start);
                    // An empty piece equals its own upper case, so the comparison after this one
                    // would accept a run that lies past the end of its word.
                    EXPECT_FALSE(caps.isEmpty());
                    EXPECT_EQ(caps, caps.toUpper()) << ss(words[run.word]);
                    EXPECT_EQ(run.start, 1);
                    ++checked;
                }
            }
        }
    }
    // With no runs at all the loops above would check nothing and still pass; this floor rules
    // that out.
    EXPECT_GT(checked, 6000);
}

TEST(GeneratedBibleAssets, CanonFileListsTheSixtySixBooks)
{
    const Json canon = readBibleAsset(QStringLiteral("assets/bible/bible-index.json"));
    const Json &books = canon.at("books");
    // Fatal, because the loop reads the book table at the same positions.
    ASSERT_EQ(books.size(), 66u);
    int chapters = 0;
    for (size_t i = 0; i < books.size(); ++i) {
        EXPECT_EQ(JsonRead::requiredString(books[i], "id"), bibleBookTable()[qsizetype(i)].id);
        EXPECT_EQ(JsonRead::requiredString(books[i], "name"), bibleBookTable()[qsizetype(i)].englishName);
        // Added up and compared with 1189, the chapter total that the KJV's decoded books have to
        // reach as well.
        chapters += int(JsonRead::requiredInt(books[i], "chapterCount"));
    }
    EXPECT_EQ(chapters, 1189);
}

TEST(GeneratedBibleAssets, OwnNumberingEditions)
{
    if (isGenerated(QStringLiteral("vulgate"))) {
        const Translation &vulgate = load(QStringLiteral("vulgate"));
        // The 66 common books and the seven named below make 73.
        EXPECT_EQ(vulgate.index.books.size(), 73);
        EXPECT_EQ(vulgate.verseCount(), 35809);
        for (const QString id : {"tobit", "judith", "wisdom", "sirach", "baruch", "1-maccabees", "2-maccabees"}) {
            EXPECT_EQ(vulgate.books.count(id), 1u) << ss(id);
        }
        EXPECT_EQ(vulgate.books.at(QStringLiteral("psalms")).chapters.size(), 150);
        // Esther and Daniel are longer here than in the common numbering, which has 10 and 12
        // chapters, because the Latin edition counts their additions as chapters.
        EXPECT_EQ(vulgate.books.at(QStringLiteral("esther")).chapters.size(), 16);
        EXPECT_EQ(vulgate.books.at(QStringLiteral("daniel")).chapters.size(), 14);
        EXPECT_EQ(vulgate.index.books[0].name, QStringLiteral("Genesis"));
        // Greek/Latin psalm numbering, the title counted as verse 1.
        EXPECT_TRUE(vulgate.verse(QStringLiteral("psalms"), 22, 1)->text.startsWith(QStringLiteral("Psalmus David.")));
    }
    if (isGenerated(QStringLiteral("geneva"))) {
        const Translation &geneva = load(QStringLiteral("geneva"));
        EXPECT_EQ(geneva.index.books.size(), 66);
        EXPECT_EQ(geneva.chapterCount(), 1189);
        // Twelve fewer than the 31102 of the common numbering, though books and chapters are the
        // same in number. The edition therefore can't be matched verse by verse with the KJV.
        EXPECT_EQ(geneva.verseCount(), 31090);
        // Index 12 is chapter 13. Its 13 verses are one fewer than in the KJV, where the closing
        // blessing is verse 14.
        EXPECT_EQ(geneva.books.at(QStringLiteral("2-corinthians")).chapters[12].verses.size(), 13);
        // A verse the KJV doesn't have: its chapter 12 ends at 17, and these words open chapter 13
        // there.
        EXPECT_EQ(geneva.verse(QStringLiteral("revelation"), 12, 18)->text, QStringLiteral("And I stood on the sea sand."));
    }
}

TEST(GeneratedBibleAssets, ManifestMatchesTheFilesAndEachSourceHasALicence)
{
    const Json manifest = readBibleAsset(QStringLiteral("assets/bible/generated-manifest.json"));
    const Json &files = manifest.at("files");
    // The two translations that must be present bring 66 book files each, 132 in all, before
    // indexes and sidecars are counted.
    ASSERT_GT(files.size(), 130u);
    for (const Json &file : files) {
        // Read from the folder itself: the manifest also lists the translation packs,
        // which lie beside the built-in assets, not among them.
        const QString path = JsonRead::requiredString(file, "path");
        QFile handle(TestSupport::generatedAssetRoot() + QLatin1Char('/') + path);
        ASSERT_TRUE(handle.open(QIODevice::ReadOnly)) << ss(path);
        const QByteArray bytes = handle.readAll();
        // The size is compared apart from the digest, so a file that was cut short can be told
        // from one whose contents changed.
        EXPECT_EQ(bytes.size(), JsonRead::requiredInt(file, "bytes")) << ss(path);
        // toHex() writes lower-case digits and the comparison is exact, so the manifest has to use
        // lower case too.
        EXPECT_EQ(QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()),
            JsonRead::requiredString(file, "sha256"))
            << ss(path);
    }
    QStringList sources;
    for (const Json &source : manifest.at("sources")) {
        const QString id = JsonRead::requiredString(source, "translation");
        sources << id;
        EXPECT_FALSE(source.at("inputs").empty()) << ss(id);
        // Looked for in the source tree, not among the generated files. The name is the
        // translation's id, so a new source needs a text file with that same id.
        QFile licence(TestSupport::sourceRoot() + QStringLiteral("/assets/licenses/") + id + QStringLiteral(".txt"));
        EXPECT_TRUE(licence.exists()) << ss(id);
    }
    // The loop above accepts an empty list of sources, so the two required ones are asked for by
    // name.
    EXPECT_TRUE(sources.contains(QStringLiteral("kjv")));
    EXPECT_TRUE(sources.contains(QStringLiteral("web")));
    EXPECT_FALSE(sources.contains(QStringLiteral("rv")));
}
