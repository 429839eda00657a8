// How a document's narration is known in the player, and what the reader follows of it.

#include "features/confessions/application/confession_narration_follow.h"
#include "features/confessions/application/confession_narration_track.h"

#include "services/audio/hymn_audio_playback_store.h"
#include "utils/clock.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// Narration is tied to a document in two steps: the track has to name the document, and the
// player's queue index then picks the section at the same position. The first two tests check the
// pure functions for ids, labels and index limits. The fixture then loads a track into a playback
// store and asks the follow object which section to move to, with a fake clock so that the pause
// after a user's scroll can be measured to the millisecond.
TEST(ConfessionNarrationTrack, TrackIdsNameTheDocumentInEitherWording)
{
    EXPECT_EQ(confessionTrackId("abc"), QStringLiteral("confession:abc"));
    struct Case
    {
        std::optional<QString> trackId;
        QString documentId;
        bool expected;
    };
    // "ab" is a prefix of "abc" and must not match, and the unknown suffix "::other" makes the id
    // no match either.
    const QList<Case> cases{
        {"confession:abc", "abc", true},
        {"confession:abc::modern", "abc", true},
        {"confession:abc", "ab", false},
        {"confession:abc::modern", "ab", false},
        {"confession:abc::other", "abc", false},
        {std::nullopt, "abc", false},
        {"abc", "abc", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(isConfessionTrack(c.trackId, c.documentId), c.expected) << c.trackId.value_or("none").toStdString();

    EXPECT_EQ(confessionDocIdFromTrackId("confession:abc::modern"), QStringLiteral("abc"));
    // An id without the prefix comes back unchanged, while the bare prefix leaves an empty id.
    EXPECT_EQ(confessionDocIdFromTrackId("abc"), QStringLiteral("abc"));
    EXPECT_EQ(confessionDocIdFromTrackId("confession:"), QString());
    EXPECT_TRUE(isModernConfessionTrack("confession:abc::modern"));
    EXPECT_FALSE(isModernConfessionTrack("confession:abc"));
}

TEST(ConfessionNarrationTrack, AuthorLinesSpeedLabelsAndTheNarratedSection)
{
    ConfessionMeta meta;
    meta.tradition = QStringLiteral("Reformed");
    meta.period = QStringLiteral("1640s");
    EXPECT_EQ(confessionNarrationAuthorLine(meta), QStringLiteral("Reformed · 1640s"));
    // A blank part is left out together with its separator, and with both blank or absent there is
    // no line at all.
    meta.period = QStringLiteral("  ");
    EXPECT_EQ(confessionNarrationAuthorLine(meta), QStringLiteral("Reformed"));
    meta.tradition = QStringLiteral(" ");
    meta.period = std::nullopt;
    EXPECT_EQ(confessionNarrationAuthorLine(meta), std::nullopt);

    const QList<std::pair<double, QString>> speeds{{1, "1x"}, {2, "2x"}, {0.75, "0.75x"}, {1.25, "1.25x"}, {1.5, "1.5x"}};
    for (const auto &[speed, label] : speeds)
        EXPECT_EQ(_speedLabel(speed), label);

    // The index is held within 0 to count - 1: 7 of 3 gives 2 and -1 gives 0. A count of 0 also
    // gives 0, which is no valid position, so an empty document has to yield no section, as
    // checked below.
    EXPECT_EQ(confessionNarrationIndex(7, 3), 2);
    EXPECT_EQ(confessionNarrationIndex(-1, 3), 0);
    EXPECT_EQ(confessionNarrationIndex(4, 0), 0);
    ConfessionDocument document;
    EXPECT_EQ(confessionNarratedSection(document, 3), std::nullopt);
}

// One chapter with four sections, matched by the four audio files in load(), so queue index 2
// stands for nc-3.
struct NarrationFollowFixture : ::testing::Test
{
    NarrationFollowFixture()
    {
        document.meta.id = QStringLiteral("nicene-creed");
        ConfessionChapter chapter;
        chapter.number = 1;
        for (const char *id : {"nc-1", "nc-2", "nc-3", "nc-4"}) {
            ConfessionSection section;
            section.id = id;
            section.chapter = 1;
            chapter.sections.append(section);
        }
        document.chapters = {chapter};
    }

    void load(const QString &id, const QString &kind = HymnTrack::kConfession)
    {
        HymnTrack track = HymnTrack::confession(id, "Creed", std::nullopt, std::nullopt, {"a.mp3", "b.mp3", "c.mp3", "d.mp3"});
        // Overwritten after the factory so that a track can have a fitting id and yet another
        // kind.
        track.kind = kind;
        audio.setCurrentTrack(track);
    }

    ConfessionDocument document;
    HymnAudioPlaybackStore audio;
    FakeClock clock;
    ConfessionNarrationFollow follow{audio, clock};
};

TEST_F(NarrationFollowFixture, FollowsTheNextSectionUnlessTheUserDraggedWithinSixSeconds)
{
    load("confession:nicene-creed");
    EXPECT_EQ(follow._followNarratedSection(document), QStringLiteral("nc-1"));
    // Asking again for a section already followed gives nothing, so the reader is not moved twice.
    EXPECT_EQ(follow._followNarratedSection(document), std::nullopt);
    audio.setQueueIndex(1);
    EXPECT_EQ(follow._followNarratedSection(document), QStringLiteral("nc-2"));

    follow._noteUserSectionScroll();
    clock.advance(5999ms);
    audio.setQueueIndex(2);
    EXPECT_EQ(follow._followNarratedSection(document), std::nullopt);
    // The section passed over during the hold is not recorded as followed.
    EXPECT_EQ(follow.lastFollowedSectionId(), QStringLiteral("nc-2"));
    // The hold ends exactly 6000 ms after the scroll. nc-3 is then skipped for good, as the queue
    // has moved on to nc-4.
    clock.advance(1ms);
    audio.setQueueIndex(3);
    EXPECT_EQ(follow._followNarratedSection(document), QStringLiteral("nc-4"));
}

TEST_F(NarrationFollowFixture, AnotherDocumentsNarrationNeverMovesTheReader)
{
    // Near misses: a longer id, a shorter one that is its prefix, and the right id on a track of
    // another kind.
    const QList<std::pair<QString, QString>> others{{"confession:nicene-creed-2", HymnTrack::kConfession},
        {"confession:nicene", HymnTrack::kConfession}, {"confession:nicene-creed", HymnTrack::kLetter}};
    for (const auto &[id, kind] : others) {
        load(id, kind);
        EXPECT_FALSE(_isDocAudioTrack(audio, document)) << id.toStdString();
        EXPECT_EQ(_activeAudioSectionId(audio, document), std::nullopt);
        EXPECT_EQ(follow._followNarratedSection(document), std::nullopt);
        // Starting from 0, a seek that wrongly went through would leave index 2.
        audio.setQueueIndex(0);
        _seekAudioToSection(audio, document, "nc-3");
        EXPECT_EQ(audio.queueIndex(), 0);
    }

    load("confession:nicene-creed::modern");
    EXPECT_TRUE(_isDocAudioTrack(audio, document));
    _seekAudioToSection(audio, document, "nc-9");
    EXPECT_EQ(audio.queueIndex(), 0);
    _seekAudioToSection(audio, document, "nc-3");
    EXPECT_EQ(audio.queueIndex(), 2);
    EXPECT_EQ(_activeAudioSectionId(audio, document), QStringLiteral("nc-3"));

    // A queue index past the sections names no section to follow.
    audio.setQueueIndex(9);
    EXPECT_EQ(_activeAudioSectionId(audio, document), std::nullopt);
}

} // namespace
