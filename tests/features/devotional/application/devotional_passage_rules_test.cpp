// The passage step's rules: which verses a step shows, how a verse is cut into studiable
// words against its alignment, the gesture keys, the narration follow and its estimated
// jumps, the listen button's states and where "Open in Bible" leads.

#include "features/bible/application/audio/narration_fixture.h"
#include "features/devotional/application/devotional_passage_focus.h"
#include "features/devotional/application/devotional_passage_rules.h"
#include "services/audio/hymn_audio_playback_store.h"

#include <gtest/gtest.h>

namespace {

QList<BibleVerseData> chapterOf(int verses)
{
    QList<BibleVerseData> list;
    for (int v = 1; v <= verses; ++v) {
        list.append(BibleVerseData{v, QStringLiteral("verse %1").arg(v)});
    }
    return list;
}

QList<int> numbers(const QList<BibleVerseData> &verses)
{
    QList<int> out;
    for (const BibleVerseData &verse : verses) {
        out.append(verse.number);
    }
    return out;
}

QList<int> range(int first, int last)
{
    QList<int> out;
    for (int v = first; v <= last; ++v) {
        out.append(v);
    }
    return out;
}

// The studiable spans as "text key|occurrence strong".
QStringList studiable(const QList<DevotionalVerseSpan> &spans)
{
    QStringList out;
    for (const DevotionalVerseSpan &span : spans) {
        if (span.studiable) {
            out << span.text + ' ' + span.key + '|' + QString::number(span.occurrence) + ' ' + span.strong;
        }
    }
    return out;
}

QString joined(const QList<DevotionalVerseSpan> &spans)
{
    QString text;
    for (const DevotionalVerseSpan &span : spans) {
        text += span.text;
    }
    return text;
}

} // namespace

TEST(DevotionalPassageFocusTest, RangesOfAStep)
{
    struct Case
    {
        const char *name;
        std::optional<int> start;
        std::optional<int> end;
        int chapterVerses;
        QList<int> shown;
    };
    const Case cases[] = {
        {"5", 5, std::nullopt, 30, {5}},
        {"5-7", 5, 7, 30, {5, 6, 7}},
        // The read card gives "7-x" as start and end 7.
        {"7-x", 7, 7, 30, {7}},
        {"40-45 in 30 verses", 40, 45, 30, range(1, 30)},
        {"none", std::nullopt, std::nullopt, 30, range(1, 30)},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(numbers(focusVerses(chapterOf(c.chapterVerses), c.start, c.end)), c.shown) << c.name;
    }
}

TEST(DevotionalVerseSpansTest, OccurrencesFallbackAndStopList)
{
    const VerseAlignmentMap alignment{
        {"in|0", "G1722"}, {"the|0", "G3588"}, {"the|1", "G9001"}, {"beginning|0", "G746"}, {"word|0", "G3056"}, {"love|0", "G26"}};
    const QList<DevotionalVerseSpan> spans = devotionalVerseSpans(QStringLiteral("In the beginning was the Word"), &alignment);
    // The article and "in" are stop-listed, "was" has no number; the second "the" looks up
    // the|1 and "Word" word|0.
    EXPECT_EQ(studiable(spans), QStringList({"beginning beginning|0 G746", "the the|1 G9001", "Word word|0 G3056"}));
    EXPECT_EQ(joined(spans), QStringLiteral("In the beginning was the Word"));

    // A key missing with its own occurrence falls back to "|0"; punctuation is kept in the
    // word as written, and the dash is neither counted nor studiable.
    const QList<DevotionalVerseSpan> love = devotionalVerseSpans(QStringLiteral("Love, — and love"), &alignment);
    EXPECT_EQ(studiable(love), QStringList({"Love, love|0 G26", "love love|1 G26"}));
}

TEST(DevotionalVerseSpansTest, SeparatorsAndPlainVerses)
{
    const VerseAlignmentMap alignment{{"word|0", "G3056"}};
    const QList<DevotionalVerseSpan> spans = devotionalVerseSpans(QStringLiteral("the Word was"), &alignment);
    ASSERT_EQ(spans.size(), 3);
    EXPECT_EQ(spans[0], DevotionalVerseSpan{QStringLiteral("the ")});
    EXPECT_EQ(spans[1].text, QStringLiteral("Word"));
    // The space after a studiable word is a plain span of its own: no underline under it.
    EXPECT_EQ(spans[2], DevotionalVerseSpan{QStringLiteral(" was")});

    const VerseAlignmentMap empty;
    for (const VerseAlignmentMap *none : {static_cast<const VerseAlignmentMap *>(nullptr), &empty}) {
        const QList<DevotionalVerseSpan> plain = devotionalVerseSpans(QStringLiteral("For God so loved"), none);
        ASSERT_EQ(plain.size(), 1);
        EXPECT_FALSE(plain[0].studiable);
        EXPECT_EQ(plain[0].text, QStringLiteral("For God so loved"));
    }
}

TEST(DevotionalVerseSpansTest, KeysOfTokens)
{
    const struct
    {
        const char *token;
        QString key;
    } cases[] = {
        {"Love,", "love"},
        {"“LORD’s”", "lords"},
        {"—", ""},
        {"Élan", "élan"},
        {"3:16", "316"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(devotionalVerseSpanKey(QString::fromUtf8(c.token)), c.key) << c.token;
    }
}

TEST(DevotionalVerseSpansTest, RecognizerKeysByMode)
{
    EXPECT_EQ(devotionalRecognizerKey(true, 16, QStringLiteral("world"), 0), QStringLiteral("tap|16|world|0"));
    EXPECT_EQ(devotionalRecognizerKey(false, 16, QStringLiteral("world"), 1), QStringLiteral("hold|16|world|1"));
}

TEST(DevotionalVerseFollowTest, PausesForSixSecondsAfterAUserScroll)
{
    DevotionalVerseFollow follow;
    qint64 now = 1'000'000;
    EXPECT_TRUE(follow.take(3, true, now));
    // The same verse again, a verse of another list, and no verse are not followed.
    EXPECT_FALSE(follow.take(3, true, now));
    EXPECT_FALSE(follow.take(4, false, now));
    EXPECT_FALSE(follow.take(std::nullopt, true, now));

    follow.noteUserScroll(now);
    now += 5'999;
    EXPECT_FALSE(follow.take(4, true, now));
    EXPECT_EQ(follow.lastFollowed(), 3);
    now += 1;
    EXPECT_TRUE(follow.take(4, true, now));
    EXPECT_EQ(follow.lastFollowed(), 4);
}

TEST(DevotionalVerseFollowTest, EstimatedOffsetOfAnUnbuiltRow)
{
    // Verse 51 of 100 in a range of 10,000 px with a 900 px viewport: half way less 30 %.
    EXPECT_EQ(devotionalEstimatedFollowOffset(50, 100, 0, 10000, 900, 0), 4730.0);
    // Clamped to the extents.
    EXPECT_EQ(devotionalEstimatedFollowOffset(0, 100, 0, 10000, 900, 500), 0.0);
    EXPECT_EQ(devotionalEstimatedFollowOffset(99, 100, 0, 1000, 0, 0), 990.0);
    // Under 8 px away: no jump.
    EXPECT_EQ(devotionalEstimatedFollowOffset(50, 100, 0, 10000, 900, 4725), std::nullopt);
    EXPECT_EQ(devotionalEstimatedFollowOffset(50, 100, 0, 10000, 900, 4722), 4730.0);
}

TEST(DevotionalPassageProgressTest, FullWhenItFitsAndOnlyPastTheThreshold)
{
    EXPECT_EQ(devotionalPassageProgress(0, 0), 1.0);
    EXPECT_EQ(devotionalPassageProgress(50, 200), 0.25);
    EXPECT_EQ(devotionalPassageProgress(300, 200), 1.0);
    EXPECT_EQ(devotionalProgressUpdate(0.0, 0, 0), 1.0);
    EXPECT_EQ(devotionalProgressUpdate(0.5, 1004, 2000), std::nullopt);
    EXPECT_EQ(devotionalProgressUpdate(0.5, 1020, 2000), 0.51);
}

TEST(DevotionalListenStateTest, LoadedOnlyForThisChapterOfThisTranslation)
{
    HymnAudioPlaybackStore audio;
    EXPECT_EQ(devotionalListenState(audio, "kjv", "john", 3), DevotionalListenState::idle);
    EXPECT_EQ(devotionalListenWantId("kjv", "john"), QStringLiteral("bible:kjv:john"));

    // Chapter 2 of the same book with no queue step: another chapter, idle.
    audio.setCurrentTrack(Narration::bibleTrack("kjv", "john", 2, 2));
    EXPECT_EQ(devotionalListenState(audio, "kjv", "john", 3), DevotionalListenState::idle);
    // The queue moved on to chapter 3: loaded, paused until the player plays.
    audio.setQueueIndex(1);
    EXPECT_EQ(devotionalListenState(audio, "kjv", "john", 3), DevotionalListenState::loadedPaused);
    audio.setPlaying(true);
    EXPECT_EQ(devotionalListenState(audio, "kjv", "john", 3), DevotionalListenState::loadedPlaying);
    EXPECT_EQ(devotionalListenState(audio, "web", "john", 3), DevotionalListenState::idle);
}

TEST(DevotionalVerseSheetRulesTest, OpenInBibleLocation)
{
    EXPECT_EQ(devotionalOpenInBibleLocation("john", 3, 16, "&flash=4"),
        QStringLiteral("/bible?book=john&chapter=3&verse=16&drawer=open&flash=4"));
}
