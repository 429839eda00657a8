// References found in assistant replies and typed queries: the candidate pattern, the
// labels with and without a loaded index, repeats, and the three scopes of a query.

#include "services/bible/verse_reference_detection.h"

#include "constants/bible_books.h"
#include "services/assets/asset_source.h"
#include "services/bible/bible_json_service.h"
#include "test_support.h"
#include "utils/json.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A text service over a built-in-shaped KJV index of the canonical books, loaded or not.
struct DetectionTexts
{
    // The index is placed in the assets in both modes, and loadKjv only decides whether the
    // service has read it. A test of the unloaded state therefore differs in nothing else.
    explicit DetectionTexts(bool loadKjv)
    {
        Json books = Json::array();
        for (const BibleBookMeta &book : kCanonicalBooks()) {
            // The KJV's own spelling of the one canonical name it writes otherwise.
            const QString name = book.id == QStringLiteral("song-of-solomon") ? QStringLiteral("Song of Solomon") : book.name;
            books.push_back(Json{{"id", ss(book.id)}, {"name", ss(name)}});
        }
        // Has to be in place before the load below, which reads the index from this path.
        assets.add(QStringLiteral("assets/bible/translations/kjv/index.json"),
            toJsonBytes(Json{{"id", "kjv"}, {"translation", "kjv"}, {"books", books}}));
        BibleJsonService::Deps deps;
        deps.assets = &assets;
        texts = std::make_unique<BibleJsonService>(deps);
        if (loadKjv) {
            // Runs the load to its end, so the book names are known before the first detection.
            TestSupport::runTask(texts->loadBibleData(QStringLiteral("kjv")));
        }
    }

    // The service is given this member's address, so it is declared first and outlives the
    // service.
    FakeAssetSource assets;
    std::unique_ptr<BibleJsonService> texts;
};

// Empty lists mean that no reference may be found in the text.
struct DetectionCase
{
    const char *text;
    // The matched texts and labels, in order; with and without the index.
    QStringList matched;
    // With the index, a label is rebuilt from the book's full name and a plain hyphen, so "Jn
    // 3:16" becomes "John 3:16". Without it, the matched text itself is the label, abbreviation
    // and long dash included.
    QStringList labelsWithIndex;
    QStringList labelsWithout;
};

} // namespace

// Runs each text against a loaded and an unloaded service and expects the same spans from both,
// with only the labels differing.
TEST(VerseReferenceDetection, FindsReferencesWithTheirPlacesAndLabels)
{
    const DetectionTexts loaded(true);
    const DetectionTexts bare(false);
    // The rows without matches mark the limits of the pattern: no space after the book's number,
    // no verse, a name all in capitals or all in lower case, a word that is no book, and a chapter
    // of four digits.
    const QList<DetectionCase> cases = {
        {"See John 3:16.", {"John 3:16"}, {"John 3:16"}, {"John 3:16"}},
        {"Romans 8:28\u2013"
         "30 and Romans 8:28-30",
            {"Romans 8:28\u2013"
             "30",
                "Romans 8:28-30"},
            {"Romans 8:28-30", "Romans 8:28-30"},
            {"Romans 8:28\u2013"
             "30",
                "Romans 8:28-30"}},
        {"Song of Solomon 2:1 and 1 Cor. 13:4\u2014"
         "7",
            {"Song of Solomon 2:1",
                "1 Cor. 13:4\u2014"
                "7"},
            {"Song of Solomon 2:1", "1 Corinthians 13:4-7"},
            {"Song of Solomon 2:1",
                "1 Cor. 13:4\u2014"
                "7"}},
        {"1Cor 13:4, John 3, JOHN 3:16 and john 3:16", {}, {}, {}},
        {"I John 1:9", {"John 1:9"}, {"John 1:9"}, {"John 1:9"}},
        {"Chapter 3:16 says", {}, {}, {}},
        {"Jn 3:16", {"Jn 3:16"}, {"John 3:16"}, {"Jn 3:16"}},
        {"John 1234:5", {}, {}, {}},
        {"", {}, {}, {}},
    };
    for (const DetectionCase &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        SCOPED_TRACE(c.text);
        const QList<DetectedVerseSpan> spans = detectVerseSpans(text, *loaded.texts);
        const QList<DetectedVerseSpan> bareSpans = detectVerseSpans(text, *bare.texts);
        // Both sizes are asserted before the loop, which indexes the spans and the expected lists
        // with the same i.
        ASSERT_EQ(spans.size(), c.matched.size());
        ASSERT_EQ(bareSpans.size(), c.matched.size());
        for (qsizetype i = 0; i < spans.size(); ++i) {
            // The end is exclusive, so end minus start is the length of the match.
            EXPECT_EQ(text.mid(spans[i].start, spans[i].end - spans[i].start), c.matched[i]);
            EXPECT_EQ(spans[i].verse.label, c.labelsWithIndex[i]);
            EXPECT_EQ(bareSpans[i].verse.label, c.labelsWithout[i]);
            EXPECT_EQ(bareSpans[i].start, spans[i].start);
        }
    }

    const QList<DetectedVerseSpan> john = detectVerseSpans(QStringLiteral("See John 3:16."), *loaded.texts);
    ASSERT_EQ(john.size(), 1);
    // "See " takes offsets 0 to 3, so the match starts at 4; its nine characters end before 13,
    // which leaves out the full stop.
    EXPECT_EQ(john[0].start, 4);
    EXPECT_EQ(john[0].end, 13);
    // A single verse is stored as a range that starts and ends on it, here 16 to 16.
    EXPECT_EQ(john[0].verse, (DetectedVerse{QStringLiteral("John 3:16"), QStringLiteral("john"), 3, 16, 16}));
    const QList<DetectedVerseSpan> song = detectVerseSpans(QStringLiteral("Song of Solomon 2:1"), *loaded.texts);
    ASSERT_EQ(song.size(), 1);
    EXPECT_EQ(song[0].verse.bookId, QStringLiteral("song-of-solomon"));
}

TEST(VerseReferenceDetection, ReferencesDropRepeatsOfBookChapterAndBothVerses)
{
    const DetectionTexts loaded(true);
    // Five references go in and four come out. The first two differ only in their dash and both
    // mean Romans 8:28 to 30, while Romans 8:28 alone and John 3:16-17 differ in an end verse and
    // stay.
    const QList<DetectedVerse> verses = detectVerseReferences(
        QStringLiteral(u"Romans 8:28\u201330 and Romans 8:28-30, then John 3:16, Romans 8:28 and John 3:16-17."), *loaded.texts);
    QStringList labels;
    for (const DetectedVerse &verse : verses) {
        labels.append(verse.label);
    }
    // What remains keeps the order of first appearance.
    EXPECT_EQ(labels, (QStringList{"Romans 8:28-30", "John 3:16", "Romans 8:28", "John 3:16-17"}));
    EXPECT_EQ(verses[0], (DetectedVerse{QStringLiteral("Romans 8:28-30"), QStringLiteral("romans"), 8, 28, 30}));
}

// Unlike the detection in running text, a typed query may be in lower case and may name a chapter
// or a book alone.
TEST(VerseReferenceDetection, QueriesReadAsVerseChapterBookOrNothing)
{
    const DetectionTexts loaded(true);
    using S = AssistantRefScope;
    const struct
    {
        const char *query;
        // The fields are book id, chapter, scope, first verse and last verse. A bare book has
        // zeros for its numbers and a bare chapter has verse 1. Jude has one chapter, so "jude 5"
        // means chapter 1, verse 5, though its scope stays chapter. Numbers too long for an
        // integer give no reference at all.
        std::optional<AssistantQueryRef> expected;
    } cases[] = {
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"john 3:16-18", AssistantQueryRef{"john", 3, S::verse, 16, 18}},
        {"  John 3:16 ", AssistantQueryRef{"john", 3, S::verse, 16, 16}},
        {"john 3", AssistantQueryRef{"john", 3, S::chapter, 1, 1}},
        {"john", AssistantQueryRef{"john", 0, S::book, 0, 0}},
        {"gen", AssistantQueryRef{"genesis", 0, S::book, 0, 0}},
        {"john 3-4", std::nullopt},
        {"jude 5", AssistantQueryRef{"jude", 1, S::chapter, 5, 5}},
        {"john 1234567890123456789012345", std::nullopt},
        {"john 3:1234567890123456789012345", std::nullopt},
        {"grace", std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.query);
        // Compares optionals, so a row expecting nothing fails if any reference is returned.
        EXPECT_EQ(parseQueryReference(QString::fromUtf8(c.query), *loaded.texts), c.expected);
    }
}
