// The devotional's commentary pager, letter and hymn steps as rules: pages kept by
// familiarity, the page that stays, the source label, the book a verse is read under, the
// kicker; a letter's id, text and progress; the hymn's link, meta line, bundle and fold.

#include "features/devotional/application/devotional_commentary_rules.h"
#include "features/devotional/application/devotional_letter_hymn_rules.h"
#include "services/assets/asset_source.h"
#include "services/hymns/hymn_score_loader.h"
#include "test_support.h"

#include <QFile>

#include <gtest/gtest.h>

TEST(DevotionalCommentaryRules, FamiliarityKeepsTwoSixOrAllPages)
{
    // One familiarity, the number of entries a verse has, and the number that should be left.
    struct Row
    {
        ScriptureFamiliarity familiarity;
        int available;
        int kept;
    };
    // The limit is a ceiling, not a quota: a beginner with 12 entries keeps 2, but with 1 entry
    // keeps that 1. The seasoned rows have no ceiling, and zero entries stay zero.
    for (const Row &row : {Row{ScriptureFamiliarity::beginner, 12, 2}, Row{ScriptureFamiliarity::beginner, 1, 1},
             Row{ScriptureFamiliarity::some, 12, 6}, Row{ScriptureFamiliarity::some, 4, 4}, Row{ScriptureFamiliarity::seasoned, 12, 12},
             Row{ScriptureFamiliarity::seasoned, 0, 0}}) {
        EXPECT_EQ(devotionalCommentaryKeptCount(row.familiarity, row.available), row.kept) << row.available;
    }
}

TEST(DevotionalCommentaryRules, ThePageStaysWhileItIsThereAndOneSourceIsNamed)
{
    // From page 5 to a verse of two entries: the first page.
    EXPECT_EQ(devotionalCommentaryPage(5, 2), 0);
    // Pages count from zero, so with two entries 1 is the last valid page. Page 2 is one past the
    // end and returns to the first page; it is not clamped to the last.
    EXPECT_EQ(devotionalCommentaryPage(1, 2), 1);
    EXPECT_EQ(devotionalCommentaryPage(2, 2), 0);
    EXPECT_EQ(devotionalCommentarySourceLabel(1), QStringLiteral("1 source"));
    EXPECT_EQ(devotionalCommentarySourceLabel(2), std::nullopt);
    EXPECT_EQ(devotionalCommentaryKey(QStringLiteral("psalms"), 23, 1), QStringLiteral("psalms|23|1"));
}

TEST(DevotionalCommentaryRules, AnUnknownBookIsReadUnderTheIndexsFirst)
{
    BibleIndex index;
    // The order matters here, since the first book is the fallback.
    index.books = {BibleBookMeta{QStringLiteral("genesis"), QStringLiteral("Genesis")},
        BibleBookMeta{QStringLiteral("psalms"), QStringLiteral("Psalms")}};
    EXPECT_EQ(devotionalCommentaryBook(index, QStringLiteral("psalms"))->name, QStringLiteral("Psalms"));
    // Ids are matched whole: "psalm" is not "psalms", so the fallback answers with Genesis.
    EXPECT_EQ(devotionalCommentaryBook(index, QStringLiteral("psalm"))->name, QStringLiteral("Genesis"));
    // An empty index has no first book to fall back on, so the result must be checked before it is
    // dereferenced.
    EXPECT_EQ(devotionalCommentaryBook(BibleIndex{}, QStringLiteral("psalms")), std::nullopt);
}

TEST(DevotionalCommentaryRules, TheKickerIsTheCategoryAndWorkInUpperCase)
{
    EXPECT_EQ(devotionalCommentaryKicker(CommentaryCategory::puritans, QStringLiteral("Concise Commentary")),
        QStringLiteral("PURITANS · CONCISE COMMENTARY"));
    // With no work title the separator goes too, leaving the category alone. The two-word
    // categories also show that the label is spaced words, not the enumerator's spelling.
    EXPECT_EQ(devotionalCommentaryKicker(CommentaryCategory::earlyFathers, QString()), QStringLiteral("EARLY FATHERS"));
    EXPECT_EQ(devotionalCommentaryKicker(CommentaryCategory::secondTemple, QString()), QStringLiteral("SECOND TEMPLE"));
}

TEST(DevotionalLetterRules, TheLinkNamesTheLetterAndTheTextLeavesTitlesAndBlanksOut)
{
    EXPECT_EQ(devotionalLetterIdFromLink(QStringLiteral("/letters/basil-letter-2")), QStringLiteral("basil-letter-2"));
    EXPECT_EQ(devotionalLetterIdFromLink(QStringLiteral("/letters")), std::nullopt);
    EXPECT_EQ(devotionalLetterIdFromLink(QStringLiteral("")), std::nullopt);
    EXPECT_EQ(devotionalLetterIdFromLink(QStringLiteral("http://[::1")), std::nullopt);

    // Holds every kind of text to be dropped: a section title, a paragraph of spaces and a null
    // string. The two real paragraphs sit in different sections and come out as one flat list in
    // section order, trimmed.
    LetterBody body;
    body.sections
        = {LetterSection{QStringLiteral("1"), QStringLiteral("Greeting"), {QStringLiteral("  Basil to Gregory. "), QStringLiteral("   ")}},
            LetterSection{QStringLiteral("2"), std::nullopt, {QString(), QStringLiteral("I recognised your letter.")}}};
    EXPECT_EQ(
        devotionalLetterParagraphs(body), (QStringList{QStringLiteral("Basil to Gregory."), QStringLiteral("I recognised your letter.")}));

    // A letter that does not scroll shows a full bar.
    EXPECT_EQ(devotionalLetterProgress(0, 0), 1.0);
    // A negative extent is treated like zero, which also keeps the division away from it.
    EXPECT_EQ(devotionalLetterProgress(0, -4), 1.0);
    // Offset over extent, 150 / 600 = 0.25, held between 0 and 1 when the scroll runs past either
    // end.
    EXPECT_EQ(devotionalLetterProgress(150, 600), 0.25);
    EXPECT_EQ(devotionalLetterProgress(700, 600), 1.0);
    EXPECT_EQ(devotionalLetterProgress(-20, 600), 0.0);
}

TEST(DevotionalHymnRules, TheSampleHeaderWithAScoreAndTheDayHymnsLyrics)
{
    EXPECT_EQ(devotionalHymnPlayId(QStringLiteral("/hymns?play=amazing-grace")), QStringLiteral("amazing-grace"));
    // A parameter that is present but empty gives the same answer as one that is absent.
    EXPECT_EQ(devotionalHymnPlayId(QStringLiteral("/hymns?play=")), std::nullopt);
    EXPECT_EQ(devotionalHymnPlayId(QStringLiteral("/hymns")), std::nullopt);

    Hymn day;
    day.id = QStringLiteral("amazing-grace");
    day.title = QStringLiteral("Amazing Grace");
    day.firstLine = QStringLiteral("Amazing grace! how sweet the sound");
    day.author = QStringLiteral("John Newton");
    day.meter = QStringLiteral("C.M.");
    day.lyrics = QStringLiteral("Amazing grace! how sweet the sound\nThat saved a wretch like me!");
    EXPECT_EQ(devotionalHymnMetaLine(day), QStringLiteral("John Newton · C.M."));
    // A copy, because the untouched day hymn is needed again below. With a blank author and no
    // meter nothing is left to join, and the result is nullopt instead of an empty line or a lone
    // separator.
    Hymn bare = day;
    bare.author = QStringLiteral("  ");
    bare.meter.reset();
    EXPECT_EQ(devotionalHymnMetaLine(bare), std::nullopt);

    // The shipped sample, read as the app reads it.
    const FileAssetSource assets({TestSupport::generatedAssetRoot(), TestSupport::sourceRoot()});
    const std::optional<QByteArray> svg = assets.read(kSampleHymnSvgAsset);
    const std::optional<QByteArray> map = assets.read(kSampleHymnMapAsset);
    // The skip returns from the test at this point, so the checks above have still run and both
    // assets hold a value when they are dereferenced below.
    if (!svg || !map) {
        GTEST_SKIP() << "the sample hymn was not generated";
    }
    // Without a day hymn the header can only come from the sample's own files, and there are no
    // lyrics. The title has straight apostrophes and the first line curly ones; both are compared
    // exactly.
    const DevotionalHymnScoreBundle sample = devotionalHymnBundle(std::nullopt, QString::fromUtf8(*svg), QString::fromUtf8(*map));
    ASSERT_TRUE(sample.hasScore());
    EXPECT_EQ(sample.title, QStringLiteral("'Tis Midnight, and on Olive's Brow"));
    EXPECT_EQ(sample.firstLine, QStringLiteral("’Tis midnight, and on Olive’s brow the star is dimmed that lately shone"));
    EXPECT_EQ(sample.metaLine, QStringLiteral("William Bingham Tappan · 1822 · Meter L.M."));
    EXPECT_EQ(sample.lyrics, std::nullopt);
    // The two sources mix: lyrics come from the day hymn while the title stays with the score on
    // show.
    const DevotionalHymnScoreBundle withDay = devotionalHymnBundle(day, QString::fromUtf8(*svg), QString::fromUtf8(*map));
    EXPECT_EQ(withDay.lyrics, day.lyrics);
    EXPECT_EQ(withDay.title, sample.title);

    // An unreadable map: no score, the day hymn's own header.
    const DevotionalHymnScoreBundle broken = devotionalHymnBundle(day, QString::fromUtf8(*svg), QStringLiteral("{not json"));
    // The SVG is still the good one, so a drawing without a readable map does not count as a
    // score.
    EXPECT_FALSE(broken.hasScore());
    EXPECT_EQ(broken.title, QStringLiteral("Amazing Grace"));
    EXPECT_EQ(broken.metaLine, QStringLiteral("John Newton · C.M."));
    // With no hymn and no files the bundle is still returned, just without a title.
    EXPECT_FALSE(devotionalHymnBundle(std::nullopt, std::nullopt, std::nullopt).title);
}

TEST(DevotionalHymnRules, TheHeaderFoldsOnceAtTheFirstPositiveFractionWithAScore)
{
    // The arguments are whether there is a score, whether the header is already folded, and the
    // scroll fraction. Zero does not fold; 0.01 does, unless the second flag is set or the first
    // is not.
    EXPECT_FALSE(devotionalHymnFoldsHeader(true, false, 0.0));
    EXPECT_TRUE(devotionalHymnFoldsHeader(true, false, 0.01));
    EXPECT_FALSE(devotionalHymnFoldsHeader(true, true, 0.5));
    EXPECT_FALSE(devotionalHymnFoldsHeader(false, false, 0.5));
}
