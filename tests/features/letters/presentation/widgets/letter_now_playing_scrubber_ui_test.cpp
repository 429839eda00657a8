/*
 * Drives the scrubber against a real playback store: slider actions must reach the store's
 * position, and the store's duration and position must reach the slider after refresh().
 */
#include "features/letters/presentation/widgets/letter_now_playing_scrubber.h"

#include "services/audio/hymn_audio_playback_store.h"
#include "services/audio/hymn_track.h"

#include <QLabel>
#include <QSlider>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

TEST(LetterScrubberTest, AnUnknownDurationIsOneMillisecondAndALatePositionSitsAtTheEnd)
{
    HymnAudioPlaybackStore audio;
    HymnTrack letter;
    letter.id = QStringLiteral("letter:1");
    letter.kind = QStringLiteral("letter");
    letter.title = QStringLiteral("To the Romans");
    letter.queue = QStringList{QStringLiteral("/audio/letter.mp3")};
    letter.uri = letter.queue.first();
    audio.setCurrentTrack(letter);
    LetterNowPlayingScrubber scrubber(audio);
    EXPECT_EQ(scrubber.slider()->maximum(), 1);
    EXPECT_EQ(scrubber.slider()->value(), 0);
    EXPECT_TRUE(scrubber.positionLabel()->isHidden()) << "no times under the letter's slider";

    // With the maximum at 1, a jump to the end seeks to 1 ms and a jump to the start to 0, so the
    // two ends stay distinct even before a duration is known.
    scrubber.slider()->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(audio.rawPosition(), 1ms);
    scrubber.slider()->triggerAction(QAbstractSlider::SliderToMinimum);
    EXPECT_EQ(audio.rawPosition(), 0ms);

    audio.setDuration(60000ms);
    // This position lies 15 s past the 60 s end, and the slider must stop at 60000.
    audio.setPosition(75000ms);
    scrubber.refresh();
    EXPECT_EQ(scrubber.slider()->maximum(), 60000);
    EXPECT_EQ(scrubber.slider()->value(), 60000);
}
