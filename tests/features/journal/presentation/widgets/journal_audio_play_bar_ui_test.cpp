// The journal recording's play bar over the scriptable player: idle times from the entry,
// a failing link, loading once, and two bars of one entry showing one playback.

#include "features/journal/presentation/widgets/journal_audio_play_bar.h"

#include "services/audio/hymn_audio_playback_store.h"
#include "services/audio/hymn_track.h"
#include "shared/widgets/snack_host.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <QAbstractButton>
#include <QSlider>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Builds a recorded-audio entry with a fixed id, so every bar made from it stands for the same
// recording. A null duration means the entry has no known length, and a null object path means
// there is nothing to ask a link for.
JournalEntry playBarEntry(std::optional<qint64> durationMs, std::optional<QString> objectPath = QStringLiteral("user-1/journal-1.m4a"))
{
    JournalEntry entry;
    entry.id = QStringLiteral("journal-1");
    entry.kind = JournalEntryKind::recordAudio;
    entry.title = QStringLiteral("John 3 narration");
    entry.sourceUrl = std::move(objectPath);
    entry.durationMs = durationMs;
    return entry;
}

// Links are answered by a promise the test settles, so loading can be seen in between.
struct PlayBarLinks
{
    int asked = 0;
    QString lastPath;
    // Empty until the first request, so a test may settle it only after a bar has asked for a
    // link.
    std::optional<Promise<QUrl>> pending;
};

// The path is taken by value because the coroutine keeps using its own copy after the caller has
// gone on. The count and the path are written before the wait, so a test can read them while the
// link is still unanswered.
Task<QUrl> playBarSign(PlayBarLinks *links, QString path)
{
    ++links->asked;
    links->lastPath = path;
    // Each request gets a fresh promise, since a promise can be settled only once.
    links->pending.emplace();
    SharedFuture<QUrl> future = links->pending->future();
    co_return co_await future;
}

JournalAudioPlayBar::LinkSigner playBarSigner(PlayBarLinks &links)
{
    // The lambda holds a reference, so the PlayBarLinks must outlive each bar that was given this
    // signer.
    return [&links](QString path) { return playBarSign(&links, std::move(path)); };
}

} // namespace

TEST(JournalAudioPlayBarTest, IdleShowsTheEntrysLengthUntilThePlayerKnowsOne)
{
    HymnAudioPlaybackStore audio;
    PlayBarLinks links;
    JournalAudioPlayBar bar(playBarEntry(48 * 60'000 + 30'000), &audio, nullptr, playBarSigner(links));
    // 48 * 60'000 + 30'000 is 2,910,000 ms, which reads as 48:30. The slider takes the same figure
    // as its maximum but stays disabled, because this entry is not in the player.
    EXPECT_EQ(bar.values().label, QStringLiteral("0:00 / 48:30"));
    EXPECT_FALSE(bar.slider()->isEnabled());
    EXPECT_EQ(bar.slider()->maximum(), 48 * 60'000 + 30'000);

    JournalAudioPlayBar unknown(playBarEntry(std::nullopt), &audio, nullptr, playBarSigner(links));
    EXPECT_EQ(unknown.values().label, QStringLiteral("0:00 / 0:00"));
    // With no length at all the slider still gets a range of 0 to 1 rather than an empty one.
    EXPECT_EQ(unknown.slider()->maximum(), 1);

    HymnTrack track;
    // The bar recognises its own playback by the track id, so the id is taken from the bar itself.
    track.id = unknown._trackId();
    track.kind = QStringLiteral("journal");
    audio.setCurrentTrack(track);
    audio.setDuration(3'725'000ms);
    audio.setPosition(65'000ms);
    // The player's length now fills in for the one the entry lacks: 3,725 s is 1 h 2 min 5 s,
    // hence 1:02:05, and 65 s gives 1:05.
    EXPECT_EQ(unknown.values().label, QStringLiteral("1:05 / 1:02:05"));
    EXPECT_TRUE(unknown.slider()->isEnabled());
    EXPECT_EQ(unknown.slider()->value(), 65'000);

    // The user's slider moves seek in whole milliseconds.
    unknown.slider()->setValue(120'000);
    EXPECT_EQ(audio.position(), 120'000ms);

    // Another sound takes the player: back to idle.
    HymnTrack other;
    other.id = QStringLiteral("hymn:1");
    audio.setCurrentTrack(other);
    EXPECT_EQ(unknown.values().label, QStringLiteral("0:00 / 0:00"));
    EXPECT_FALSE(unknown.slider()->isEnabled());
}

TEST(JournalAudioPlayBarTest, ATapLoadsOnceAndAFailingLinkShowsTheMessage)
{
    HymnAudioPlaybackStore audio;
    PlayBarLinks links;
    QWidget window;
    // The window is the bar's parent and so deletes it. It is also where the failure message is
    // looked up below.
    auto *bar = new JournalAudioPlayBar(playBarEntry(10'000), &audio, &window, playBarSigner(links));
    window.resize(420, 200);
    window.show();

    bar->_onPlayPause();
    // The promise is still unsettled here, so the bar stays in its loading state until the test
    // answers.
    EXPECT_TRUE(bar->isLoading());
    bar->_onPlayPause();
    EXPECT_EQ(links.asked, 1) << "a second tap while loading does nothing";
    EXPECT_EQ(links.lastPath, QStringLiteral("user-1/journal-1.m4a"));

    links.pending->setException(std::make_exception_ptr(std::runtime_error("storage said no")));
    // The failure reaches the bar through a suspended coroutine, so the end of loading is waited
    // for and not expected at once.
    ASSERT_TRUE(TestSupport::waitFor([&] { return !bar->isLoading(); }));
    // A failed link must leave the player untouched, and the label falls back to the entry's
    // 10,000 ms.
    EXPECT_FALSE(audio.currentTrack());
    EXPECT_EQ(SnackHost::of(&window).currentText(), JournalAudioPlayBar::kLoadFailed);
    EXPECT_EQ(bar->values().label, QStringLiteral("0:00 / 0:10"));

    // Without an object path nothing is asked.
    JournalAudioPlayBar bare(playBarEntry(10'000, std::nullopt), &audio, nullptr, playBarSigner(links));
    bare._onPlayPause();
    EXPECT_FALSE(bare.isLoading());
    // The count is still the one from the first bar, which shows that the bar without a path never
    // called the signer.
    EXPECT_EQ(links.asked, 1);
}

TEST(JournalAudioPlayBarTest, TwoBarsOfOneEntryShowOnePlayback)
{
    HymnAudioPlaybackStore audio;
    PlayBarLinks links;
    JournalAudioPlayBar summary(playBarEntry(60'000), &audio, nullptr, playBarSigner(links));
    // Both bars get the same entry and the same store. Neither knows of the other, so whatever
    // they agree on has to come from the store.
    JournalAudioPlayBar transcript(playBarEntry(60'000), &audio, nullptr, playBarSigner(links));

    summary._onPlayPause();
    links.pending->setValue(QUrl(QStringLiteral("http://127.0.0.1/signed/journal-1.m4a")));
    ASSERT_TRUE(TestSupport::waitFor([&] { return !summary.isLoading(); }));
    ASSERT_TRUE(audio.currentTrack());
    const HymnTrack &track = *audio.currentTrack();
    // The id is the entry's id behind a "journal:" prefix, which keeps it apart from ids such as
    // "hymn:1".
    EXPECT_EQ(track.id, QStringLiteral("journal:journal-1"));
    EXPECT_EQ(track.kind, QStringLiteral("journal"));
    EXPECT_EQ(track.title, QStringLiteral("John 3 narration"));
    EXPECT_TRUE(audio.isPlaying());
    // This bar was never tapped and takes its playing state from the store alone.
    EXPECT_TRUE(transcript.values().playing);

    audio.setPosition(12'000ms);
    EXPECT_EQ(transcript.values().label, QStringLiteral("0:12 / 1:00"));
    EXPECT_EQ(transcript.slider()->value(), 12'000);

    // Pausing in one bar pauses the other: no second link is asked for.
    transcript._onPlayPause();
    EXPECT_FALSE(audio.isPlaying());
    EXPECT_FALSE(summary.values().playing);
    EXPECT_EQ(links.asked, 1);
}
