/*
 * Pins the fixed content of the feature tours: where each tour lives, which slides it shows, and
 * the sample study, question, verses and paths those slides use. The expected values are written
 * out in tables and compared field by field, so a change to a sample has to be made here too. Most
 * samples are built without input; the answer verses are the exception and are cut from a chapter
 * passed in.
 */
#include "features/onboarding/domain/feature_tour.h"
#include "features/onboarding/domain/feature_tour_samples.h"

#include <gtest/gtest.h>

#include <tuple>

TEST(FeatureTourTest, EveryTourHasItsLabelLocationSlidesAndTints)
{
    struct Row
    {
        FeatureTour tour;
        const char *label;
        const char *location;
        QList<TourSlide> slides;
        QList<QString> tints;
    };
    // Slides and tint keys run in parallel, one key per slide in the same order, so a tour with
    // two slides such as analyze needs two keys.
    const Row rows[] = {
        {FeatureTour::analyze, "Analyze", "/tour/analyze", {TourSlide::iAm, TourSlide::analyze}, {"i_am", "analyze"}},
        {FeatureTour::studies, "Studies", "/tour/studies", {TourSlide::studies}, {"studies"}},
        {FeatureTour::paths, "Paths", "/tour/paths", {TourSlide::paths}, {"paths"}},
        {FeatureTour::library, "Library", "/tour/library", {TourSlide::libraries}, {"libraries"}},
        {FeatureTour::bible, "Bible", "/tour/bible", {TourSlide::demo}, {"demo"}},
        {FeatureTour::topics, "Topics", "/tour/topics", {TourSlide::topics, TourSlide::topicsHistory}, {"topics", "topics_history"}},
        {FeatureTour::journal, "Journal", "/tour/journal", {TourSlide::journal}, {"journal"}},
        {FeatureTour::devotional, "Devotional", "/tour/devotional", {TourSlide::devotional}, {"devotional"}},
        {FeatureTour::widgets, "Widgets", "/tour/widgets", {TourSlide::widgets}, {"widgets"}},
    };
    for (const Row &row : rows) {
        EXPECT_EQ(featureTourLabel(row.tour), QLatin1String(row.label));
        EXPECT_EQ(featureTourLocation(row.tour), QLatin1String(row.location));
        EXPECT_EQ(featureTourSlides(row.tour), row.slides) << row.label;
        EXPECT_EQ(featureTourTintKeys(row.tour), row.tints) << row.label;
        // The name must lead back to the same tour, so two tours cannot share one.
        EXPECT_EQ(FeatureTours::byName(featureTourName(row.tour)), row.tour);
    }
    // An unknown or absent name gives no tour rather than a default one, which leaves the choice
    // to the caller.
    EXPECT_EQ(FeatureTours::byName(QStringLiteral("nowhere")), std::nullopt);
    EXPECT_EQ(FeatureTours::byName(std::nullopt), std::nullopt);
}

TEST(FeatureTourSamplesTest, TheSampleStudyIsRomans828WithItsTopicsAndLinks)
{
    const FeatureTourSampleStudy study = featureTourSampleStudy();
    EXPECT_EQ(study.passage.id, QStringLiteral("tour-romans-8-28"));
    // The empty last field means there is no end verse: the reference is the single verse 28.
    EXPECT_EQ(study.passage.reference, (BibleReference{QStringLiteral("Romans"), 8, 28, std::nullopt}));
    EXPECT_EQ(study.passage.translationId, QStringLiteral("kjv"));
    EXPECT_EQ(study.passage.text,
        QStringLiteral("And we know that all things work together for good to them that love God, to them who "
                       "are the called according to his purpose."));
    EXPECT_EQ(study.noteCount, 2);

    const std::tuple<const char *, const char *, const char *> topics[]
        = {{"providence", "Providence", "#0D47A1"}, {"love", "Love", "#E91E63"}, {"suffering", "Suffering", "#34495E"}};
    // Stops the test on a wrong count, because the loop below indexes the list by position.
    ASSERT_EQ(study.topics.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const auto &[id, name, color] = topics[i];
        EXPECT_EQ(study.topics[i].id, QLatin1String(id));
        EXPECT_EQ(study.topics[i].name, QLatin1String(name));
        EXPECT_EQ(study.topics[i].color, QLatin1String(color));
        EXPECT_FALSE(study.topics[i].isCustom);
        // The times are fixed at 0, so the sample does not depend on when it is made.
        EXPECT_EQ(study.topics[i].createdAt, 0);
        EXPECT_EQ(study.topics[i].updatedAt, 0);
    }

    // Each link starts at the sample passage and names its target by id. The three rows use three
    // different reference types.
    const std::tuple<const char *, const char *, ReferenceType> links[] = {
        {"tour-ref-genesis-50-20", "tour-genesis-50-20", ReferenceType::example},
        {"tour-ref-ephesians-1-11", "tour-ephesians-1-11", ReferenceType::parallel},
        {"tour-ref-2-corinthians-4-17", "tour-2-corinthians-4-17", ReferenceType::support},
    };
    ASSERT_EQ(study.references.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const auto &[id, to, type] = links[i];
        EXPECT_EQ(study.references[i].id, QLatin1String(id));
        EXPECT_EQ(study.references[i].fromPassageId, QStringLiteral("tour-romans-8-28"));
        EXPECT_EQ(study.references[i].toPassageId, QLatin1String(to));
        EXPECT_EQ(study.references[i].type, type);
        EXPECT_EQ(study.references[i].createdAt, 0);
    }
}

TEST(FeatureTourSamplesTest, TheSampleQuestionAsksForTheFourthDay)
{
    const TriviaQuestion question = featureTourSampleQuestion();
    EXPECT_EQ(question.id, QStringLiteral("genesis.1.3"));
    EXPECT_EQ(question.book, QStringLiteral("genesis"));
    EXPECT_EQ(question.chapter, 1);
    EXPECT_EQ(question.question, QStringLiteral("On which day did God make the two great lights?"));
    EXPECT_EQ(question.answer, QStringLiteral("The fourth day"));
    // The wrong answers come without the right one; the options checked further down have all
    // four.
    EXPECT_EQ(question.wrong, (QStringList{"The first day", "The third day", "The fifth day"}));
    EXPECT_EQ(question.verses, (QList<int>{14, 16, 19}));
    EXPECT_EQ(question.difficulty, TriviaDifficulty::medium);
    EXPECT_EQ(question.explanation,
        QStringLiteral("The lights in the firmament are made before \"the evening and the morning were the fourth day\" (v. 19)."));
    // The right answer sits third, where it falls in the order of the days, rather than being
    // added at the end.
    EXPECT_EQ(featureTourSampleOptions(), (QStringList{"The first day", "The third day", "The fourth day", "The fifth day"}));
    EXPECT_EQ(featureTourSampleBookLabel(), QStringLiteral("Genesis"));
}

TEST(FeatureTourSamplesTest, TheAnswerVersesRunFromFourteenToTheQuestionsLastVerse)
{
    QList<BibleVerseData> chapter;
    for (int verse = 1; verse <= 31; ++verse) {
        // Each text carries its verse number, so a slice that is off by one shows up in the text
        // as well as in the number.
        chapter.append(BibleVerseData{verse, QStringLiteral("v%1").arg(verse)});
    }
    // The question names verses 14, 16 and 19, but the result is the unbroken run from 14 to 19,
    // which makes six verses.
    const QList<std::pair<int, QString>> verses = featureTourAnswerVerses(chapter, featureTourSampleQuestion());
    // Must stop here on a wrong size: first() and last() may not be called on an empty list.
    ASSERT_EQ(verses.size(), 6);
    EXPECT_EQ(verses.first(), std::make_pair(14, QStringLiteral("v14")));
    EXPECT_EQ(verses.last(), std::make_pair(19, QStringLiteral("v19")));
    // A chapter that did not load leaves nothing to show.
    EXPECT_TRUE(featureTourAnswerVerses({}, featureTourSampleQuestion()).isEmpty());
}

TEST(FeatureTourSamplesTest, TheSamplePathsAreTheFirstThreeCatechismUnits)
{
    const QList<FeatureTourSamplePath> paths = featureTourSamplePaths();
    ASSERT_EQ(paths.size(), 3);
    struct Row
    {
        const char *title;
        const char *range;
        PathTileState state;
        PathProgress progress;
        bool first, last, previousDone;
    };
    // Five of six correct still counts as completed; the done state does not ask for a perfect
    // score.
    PathProgress done;
    done.completed = true;
    done.correct = 5;
    done.total = 6;
    // An active path is part of the way through: question 2 of 6, not completed.
    PathProgress active;
    active.question = 2;
    active.total = 6;
    // The three rows show one tile state each. Only the middle path has a finished one before it,
    // so previousDone is true there and false for the first, which has no predecessor, and for the
    // third, which follows the active one.
    const Row rows[] = {
        {"Man\u2019s Chief End", "Q. 1\u20133", PathTileState::done, done, true, false, false},
        {"What God Is", "Q. 4\u20136", PathTileState::active, active, false, false, true},
        {"The Decrees and Creation", "Q. 7\u201312", PathTileState::locked, PathProgress{}, false, true, false},
    };
    for (int i = 0; i < 3; ++i) {
        const FeatureTourSamplePath &path = paths[i];
        EXPECT_EQ(path.path.setId, QStringLiteral("westminster-shorter-catechism"));
        // Path indexes count from 1, while the list counts from 0.
        EXPECT_EQ(path.path.index, i + 1);
        // The titles and ranges hold a curly apostrophe and an en dash, so they are read as UTF-8;
        // a Latin-1 conversion would garble them.
        EXPECT_EQ(path.path.title, QString::fromUtf8(rows[i].title));
        EXPECT_EQ(path.path.rangeLabel, QString::fromUtf8(rows[i].range));
        EXPECT_TRUE(path.path.sections.isEmpty());
        EXPECT_EQ(path.state, rows[i].state) << i;
        EXPECT_EQ(path.progress, rows[i].progress) << i;
        EXPECT_EQ(path.isFirst, rows[i].first);
        EXPECT_EQ(path.isLast, rows[i].last);
        EXPECT_EQ(path.previousDone, rows[i].previousDone);
        // The only finished path is the first, so no tile has a finished one after it.
        EXPECT_FALSE(path.nextDone);
    }
}
