// The transcript tab over the scriptable player and a manual clock: the spoken paragraph
// and line while the recording plays, following until the reader scrolls, "Jump to
// playing", playing from a tapped paragraph, a video entry's rows and untimed transcripts.

#include "features/journal/presentation/widgets/journal_transcript_view.h"

#include "features/journal/application/journal_audio_service.h"
#include "features/journal/presentation/widgets/journal_audio_play_bar.h"
#include "services/audio/hymn_audio_playback_store.h"
#include "services/audio/hymn_track.h"
#include "shared/platform/external_link.h"
#include "shared/widgets/frame_scheduler.h"
#include "shared/widgets/reader_scroll_view.h"
#include "test_support.h"
#include "ui_test_support.h"
#include "utils/ticker.h"

#include <QLabel>
#include <QWheelEvent>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Forty timed lines a minute apart, about four to a paragraph, so the list is many
// viewports long.
QString transcriptViewTimed()
{
    QStringList lines;
    for (int i = 0; i < 40; ++i) {
        lines.append(
            QStringLiteral("[%1:00] Line %2 of the sermon, with words enough to fill a good part of a paragraph here.").arg(i).arg(i + 1));
    }
    return lines.join(QLatin1Char('\n'));
}

// Makes an entry whose length, 40 * 60'000 ms, matches the forty lines. The video link has a space
// at either end, so a link opened from it shows whether the address was trimmed.
JournalEntry transcriptViewEntry(JournalEntryKind kind)
{
    JournalEntry entry;
    entry.id = QStringLiteral("journal-7");
    entry.kind = kind;
    entry.title = QStringLiteral("Sermon");
    entry.timedTranscript = transcriptViewTimed();
    entry.durationMs = 40 * 60'000;
    if (kind == JournalEntryKind::youtube)
        entry.sourceUrl = QStringLiteral(" https://youtu.be/dQw4w9WgXcQ ");
    else
        entry.sourceUrl = QStringLiteral("user-1/journal-7.m4a");
    return entry;
}

// Drives a view with a scripted player and a clock that moves only when a test steps it, so scroll
// animations end at a known point and not after real time.
class JournalTranscriptViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.resize(430, 700);
        window.show();
    }

    JournalTranscriptView *makeView(JournalEntry entry)
    {
        // The view is handed this ticker so that its scrolling follows the test's clock.
        auto *view = new JournalTranscriptView(std::move(entry), {.audio = &audio, .reading = nullptr, .ticker = &ticker}, &window);
        view->setGeometry(window.rect());
        view->show();
        settle();
        return view;
    }

    // Puts the recording in the player without going through the play bar, so no link is needed.
    // The id has to be "journal:" plus the entry's id, or the view would treat it as another
    // sound.
    void loadTrack()
    {
        HymnTrack track;
        track.id = QStringLiteral("journal:journal-7");
        track.kind = QStringLiteral("journal");
        audio.setCurrentTrack(track);
        audio.setDuration(40min);
        audio.setPlaying(true);
    }

    // Lets the frame run and any scroll animation finish.
    void settle()
    {
        // A frame comes before each clock step because layout may start a scroll, and only a
        // scroll that has started can be moved on. Three steps cover 1.5 s, and the last frame
        // applies what the final step changed.
        for (int i = 0; i < 3; ++i) {
            TestSupport::pumpFrame();
            ticker.advanceInFrames(500ms);
        }
        TestSupport::pumpFrame();
    }

    // Gives the scroll offset at which following should rest for a block. If the block has no
    // offset the result is -1, which no real position comes within half a pixel of.
    double revealedAt(JournalTranscriptView &view, int block)
    {
        return view.body()->scrollView()->revealOffset(view._keyFor(block), 0.28).value_or(-1);
    }

    QWidget window;
    HymnAudioPlaybackStore audio;
    ManualTickerProvider ticker;
};

} // namespace

TEST_F(JournalTranscriptViewTest, PlayingHighlightsTheSpokenParagraphAndFollowsIt)
{
    JournalTranscriptView *view = makeView(transcriptViewEntry(JournalEntryKind::recordAudio));
    // Forty lines at about four to a paragraph give some ten blocks, enough for the list to need
    // scrolling.
    ASSERT_GE(view->blocks().size(), 8);
    ASSERT_NE(view->playBar(), nullptr);
    EXPECT_EQ(view->cursor().activeIndex, std::nullopt) << "nothing of this entry plays yet";
    EXPECT_FALSE(view->body()->pill()->isVisible());

    loadTrack();
    // Line 12 is spoken from 11:00.
    audio.setPosition(std::chrono::seconds(11 * 60 + 20));
    const std::optional<int> block = activeTranscriptBlock(view->blocks(), 11 * 60 + 20);
    ASSERT_TRUE(block);
    EXPECT_EQ(view->cursor().activeIndex, block);
    JournalTranscriptRow *row = view->rowAt(*block);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->isActive());
    const JournalTranscriptBlock &paragraph = view->blocks().at(*block);
    const JournalTranscriptSegment spoken = *segmentAt(paragraph, 11 * 60 + 20);
    // The mark is a range of characters within the paragraph, so only the spoken line is marked
    // while the whole row counts as active.
    EXPECT_EQ(row->mark(), (TranscriptMark{spoken.start, spoken.end}));
    EXPECT_TRUE(paragraph.text.mid(spoken.start, spoken.end - spoken.start).startsWith(QStringLiteral("Line 12 ")));

    settle();
    EXPECT_GT(view->body()->scrollView()->pixels(), 0);
    // Compared after settling, since the scroll towards the spoken paragraph is animated.
    EXPECT_NEAR(view->body()->scrollView()->pixels(), revealedAt(*view, *block), 0.5);

    // A position inside the same line changes nothing.
    const quint64 rebuilds = view->rebuilds();
    audio.setPosition(std::chrono::seconds(11 * 60 + 30));
    EXPECT_EQ(view->rebuilds(), rebuilds);

    // Another sound takes the player: the highlight goes on the next tick.
    HymnTrack other;
    other.id = QStringLiteral("hymn:3");
    audio.setCurrentTrack(other);
    EXPECT_EQ(view->cursor().activeIndex, std::nullopt);
    // The row kept from before is asked, which shows that the highlight was taken off it and not
    // merely left out of the cursor.
    EXPECT_FALSE(row->isActive());
}

TEST_F(JournalTranscriptViewTest, ADragStopsFollowingAndThePillBringsItBack)
{
    JournalTranscriptView *view = makeView(transcriptViewEntry(JournalEntryKind::recordAudio));
    loadTrack();
    audio.setPosition(std::chrono::seconds(20 * 60));
    settle();
    const int spoken = *view->cursor().activeIndex;

    ReaderScrollView *list = view->body()->scrollView();
    QWidget *viewport = list->viewport();
    const QPointF from(200, 400);
    TestSupport::sendMouse(viewport, QEvent::MouseButtonPress, from);
    // Six moves of 40 pixels take the pointer from y 400 to y 640. Dragging downwards brings
    // earlier paragraphs into view, away from the spoken one.
    for (int step = 1; step <= 6; ++step)
        TestSupport::sendMouse(viewport, QEvent::MouseMove, from + QPointF(0, 40.0 * step), Qt::LeftButton);
    TestSupport::sendMouse(viewport, QEvent::MouseButtonRelease, from + QPointF(0, 240));
    settle();
    EXPECT_FALSE(view->cursor().following);
    EXPECT_TRUE(view->body()->pill()->isVisible());
    const double dragged = list->pixels();
    // Makes sure the drag really moved the list. Otherwise the next check, that it stays put,
    // would prove nothing.
    EXPECT_GT(std::abs(dragged - revealedAt(*view, spoken)), 50);

    // A later line change does not pull the list back while the reader holds it.
    audio.setPosition(std::chrono::seconds(24 * 60));
    settle();
    EXPECT_NEAR(list->pixels(), dragged, 0.5);

    TestSupport::tapCentre(view->body()->pill());
    settle();
    EXPECT_TRUE(view->cursor().following);
    EXPECT_FALSE(view->body()->pill()->isVisible());
    // The active block is read again here, because the spoken line moved on while following was
    // off.
    EXPECT_NEAR(list->pixels(), revealedAt(*view, *view->cursor().activeIndex), 0.5);
}

TEST_F(JournalTranscriptViewTest, ARowTapSeeksTheRecordingAndResumesFollowing)
{
    JournalTranscriptView *view = makeView(transcriptViewEntry(JournalEntryKind::recordAudio));
    loadTrack();
    audio.setPosition(1s);
    // Reports a scroll by the reader directly, which switches following off without a drag. The
    // tap below then has something to switch back on.
    view->_onScroll(true);
    ASSERT_FALSE(view->cursor().following);

    JournalTranscriptRow *row = view->rowAt(3);
    ASSERT_NE(row, nullptr);
    // The start is read from the block, so the test holds however the lines are grouped into
    // paragraphs.
    const int second = *view->blocks().at(3).startSec;
    ASSERT_TRUE(row->hasActionAt(QPointF(40, 10)));
    row->tap(QPointF(40, 10));
    // The tap starts work that may finish later, so the new position is waited for. The cursor is
    // checked only after the seek has arrived.
    ASSERT_TRUE(TestSupport::waitFor([&] { return audio.position() == std::chrono::seconds(second); }));
    EXPECT_TRUE(view->cursor().following);
    EXPECT_EQ(view->cursor().activeIndex, 3);
}

TEST_F(JournalTranscriptViewTest, AVideoEntrysRowOpensTheVideoAtItsSecond)
{
    QList<QUrl> opened;
    // Stands in for the system's link handling: the first function says that any link can be
    // opened, the second records it and reports success.
    ScopedExternalLinkOpener opener(ExternalLinkOpener{[](const QUrl &) { return true; },
        [&](const QUrl &url) {
            opened.append(url);
            return true;
        }});
    JournalTranscriptView *view = makeView(transcriptViewEntry(JournalEntryKind::youtube));
    EXPECT_EQ(view->playBar(), nullptr);
    // The player holds this very entry's id and is playing, so the missing highlight can come only
    // from the entry being a video.
    loadTrack();
    audio.setPosition(5min);
    EXPECT_EQ(view->cursor().activeIndex, std::nullopt) << "a video has no highlight";

    JournalTranscriptRow *row = view->rowAt(2);
    ASSERT_NE(row, nullptr);
    const int second = *view->blocks().at(2).startSec;
    row->tap(QPointF(40, 10));
    ASSERT_TRUE(TestSupport::waitFor([&] { return !opened.isEmpty(); }));
    // The start second is added to the trimmed address as a query. A paragraph starting at 8:00,
    // for example, gives t=480s.
    EXPECT_EQ(opened.first(), QUrl(QStringLiteral("https://youtu.be/dQw4w9WgXcQ?t=%1s").arg(second)));
}

TEST_F(JournalTranscriptViewTest, UntimedAndEmptyTranscripts)
{
    JournalEntry plain = transcriptViewEntry(JournalEntryKind::uploadAudio);
    // The timed transcript has to be cleared for the plain one to be shown.
    plain.timedTranscript = std::nullopt;
    plain.transcript = QStringLiteral("For God so loved the world. That he gave his only begotten Son.");
    JournalTranscriptView *view = makeView(plain);
    ASSERT_EQ(view->blocks().size(), 1);
    // The label is the paragraph's number and its opening words. The 40 characters kept end on a
    // whole word, and the ellipsis marks the cut.
    EXPECT_EQ(view->anchorLabels(), QStringList{QStringLiteral("¶ 1 · For God so loved the world. That he gave…")});
    JournalTranscriptRow *row = view->rowAt(0);
    ASSERT_NE(row, nullptr);
    // Without a start time there is no second to seek to, so the row offers no action and no
    // position can make it active.
    EXPECT_FALSE(row->hasActionAt(QPointF(40, 10)));
    loadTrack();
    audio.setPosition(10s);
    EXPECT_EQ(view->cursor().activeIndex, std::nullopt);

    JournalEntry empty = plain;
    empty.id = QStringLiteral("journal-8");
    empty.transcript = QStringLiteral("   ");
    JournalTranscriptView *none = makeView(empty);
    // A transcript of spaces alone counts as empty: the message takes the place of the list.
    EXPECT_TRUE(none->emptyLabel()->isVisible());
    EXPECT_EQ(none->emptyLabel()->text(), QStringLiteral("No transcript available."));
    EXPECT_FALSE(none->body()->isVisible());
}
