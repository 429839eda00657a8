// Audio follow and audio seek: while the player narrates a chapter on screen, the verse
// being read is scrolled to 30 % of the viewport (unless the user just scrolled, or a
// sheet, word study or a selection is busy); a tap on a verse while Bible narration is
// loaded seeks the narration there, in another chapter of the playing book by asking the
// listen store for it and finishing the seek when the player arrives.

#include "features/bible/presentation/screens/bible_screen_state.h"

#include "features/bible/application/audio/bible_audio_cursor_controller.h"
#include "features/bible/application/audio/bible_listen_store.h"
#include "features/bible/application/audio/bible_verse_clip_controller.h"
#include "features/bible/domain/reading_surface/audio_follow_jump.h"
#include "features/bible/presentation/screens/bible_screen_verse_rows.h"
#include "services/audio/hymn_audio_playback_store.h"
#include "shared/widgets/reader_scroll_view.h"
#include "utils/async.h"
#include "utils/curves.h"
#include "utils/scheduler.h"

#include <QPointer>

#include <algorithm>
#include <cmath>

namespace {

// How long following rests after a user scroll: one at clock 10000 ms holds it until 16000 ms.
constexpr qint64 kFollowHoldMs = 6000;
constexpr double kFollowAlignment = AudioFollowJump::kAlignment;
// The longer animation is for a verse whose row is already built; the shorter one finishes the
// approach after one or more jumps.
constexpr int kFirstFollowMs = 480;
constexpr int kLaterFollowMs = 220;

// `state` only tells whether the screen is still there. The cursor and the player are plain
// pointers and must outlive the wait. Without a timed position the narration stays where it is.
Task<> completeAudioSeek(QPointer<BibleScreenState> state, BibleAudioCursorController *cursor, HymnAudioPlaybackStore *audio,
    QString bookId, int chapter, QString translationId, int verse)
{
    auto finding = cursor->timedPositionFor(bookId, chapter, translationId, verse);
    const std::optional<std::chrono::milliseconds> position = co_await finding;
    if (state && state->mounted() && position) {
        audio->seek(*position);
    }
}

} // namespace

qint64 BibleScreenState::nowMsForAudioFollow() const
{
    // Read in microseconds and floored to milliseconds.
    return m_deps.scheduler->clock().nowUs() / 1000;
}

std::optional<int> BibleScreenState::audioLineOf(const QString &bookId, int chapter) const
{
    return lineOf(bookId, chapter);
}

bool BibleScreenState::audioChapterOnScreen(int line) const
{
    return isChapterOnScreen(line);
}

AnchorKey BibleScreenState::audioAnchorFor(int line, int verse)
{
    // A verse whose row carries only the route's target key has no anchor key yet, and
    // following it goes by the estimate.
    const auto key = m_verseAnchorKeys.constFind(qMakePair(line, verse));
    return key != m_verseAnchorKeys.constEnd() ? *key : AnchorKey();
}

// Passes on the translation loaded on screen, not the narrated one, so the isActiveVerse test can
// refuse a narration of another translation.
void BibleScreenState::followAudioVerse()
{
    const auto playing = m_deps.audioCursor->current();
    if (!playing || !m_loadedTranslationId || !m_requestedBookId) {
        return;
    }
    followAudioVerse(playing->bookId, playing->chapter, *m_loadedTranslationId, m_deps.audioCursor->activeVerse());
}

void BibleScreenState::followAudioVerse(const QString &bookId, int chapter, const QString &translationId, std::optional<int> verse)
{
    const std::optional<int> line = audioLineOf(bookId, chapter);
    if (!verse || !m_requestedChapter || !line) {
        return;
    }
    const QPair<int, int> target(*line, *verse);
    // Repeated notifications for one verse stop here, so they do not restart its scroll.
    if (m_audioFollowTarget == target) {
        return;
    }
    if (!m_deps.audioCursor->isActiveVerse(bookId, chapter, translationId, *verse)) {
        return;
    }
    if (!audioChapterOnScreen(*line)) {
        return;
    }
    if (nowMsForAudioFollow() < m_audioFollowHoldUntil || m_sourcesSheetOpen || isWordStudySurfaceOpen() || hasActiveWordSelection()) {
        return;
    }
    // Recorded only after every test has passed. A verse refused because of a hold or an open
    // sheet is therefore tried again on the next call.
    m_audioFollowTarget = target;
    scheduleAfterFrame([this, target] { scrollAudioVerseIntoView(target, 0); });
}

// Runs once per frame until the verse is reached or given up. The conditions are tested again on
// each run, because a newer target or a user scroll between frames must end the old chain.
void BibleScreenState::scrollAudioVerseIntoView(QPair<int, int> target, int attempt)
{
    if (!mounted() || m_audioFollowTarget != target || nowMsForAudioFollow() < m_audioFollowHoldUntil || !m_list) {
        return;
    }
    const AnchorKey key = audioAnchorFor(target.first, target.second);
    dropSavedOffset();
    // The row is built in this list, so its exact offset can be had and one animation ends the
    // chain.
    if (key.isMounted() && key.view() == m_list) {
        if (const std::optional<double> offset = m_list->revealOffset(key, kFollowAlignment)) {
            m_list->animateTo(*offset, attempt == 0 ? kFirstFollowMs : kLaterFollowMs, Curves::easeOutCubic());
        }
        return;
    }
    // The row is not built yet: jump to an estimated offset so the rows there get built, then look
    // for the key again in a later frame. From attempt kMaxJumps on no estimate is passed, and an
    // empty destination ends the chain.
    const std::optional<double> destination = AudioFollowJump::next(attempt,
        attempt < AudioFollowJump::kMaxJumps ? estimatedAudioFollowOffset(target.first, target.second) : std::nullopt,
        m_list->viewportHeight(), m_list->minScrollExtent(), m_list->maxScrollExtent(), m_list->pixels());
    if (!destination) {
        return;
    }
    m_list->jumpTo(*destination);
    scheduleRetryFrame([this, target, attempt] { scrollAudioVerseIntoView(target, attempt + 1); });
}

// Each scroll restarts the full hold from the present moment, and also stops a follow still
// jumping towards its verse.
void BibleScreenState::noteUserVerseScroll()
{
    m_audioFollowHoldUntil = nowMsForAudioFollow() + kFollowHoldMs;
}

// Returns true when the narration was moved or asked to move, and false when the tap had no effect
// on it.
bool BibleScreenState::seekAudioToVerse(const QString &bookId, int chapter, const QString &translationId, int verse)
{
    if (m_sourcesSheetOpen || isWordStudySurfaceOpen() || hasActiveWordSelection()) {
        return false;
    }
    if (!m_deps.audio->isBibleTrack()) {
        return false;
    }
    // A known position means the seek can be done at once, without the listen store.
    if (const auto position = m_deps.audioCursor->positionForVerse(bookId, chapter, translationId, verse)) {
        m_deps.clips->forget();
        m_deps.audio->seek(*position);
        return true;
    }
    const auto playing = m_deps.audioCursor->current();
    // Only another chapter of the playing book and translation goes on. The playing chapter itself
    // gets here when it has no position for the verse, and is refused too.
    if (!playing || playing->translationId != translationId || playing->bookId != bookId || playing->chapter == chapter) {
        return false;
    }
    m_deps.clips->forget();
    jumpAudioToOtherChapter(bookId, chapter, translationId, verse);
    return true;
}

void BibleScreenState::jumpAudioToOtherChapter(const QString &bookId, int chapter, const QString &translationId, int verse)
{
    // Stored before the request, so a player notification sent during that call already finds it.
    m_pendingAudioSeek = PendingAudioSeek{translationId, bookId, chapter, verse};
    m_deps.listen->requestChapter(chapter);
}

void BibleScreenState::applyPendingAudioSeek()
{
    // Acts when the track, its queue item or whether a duration is known changes.
    const auto &track = m_deps.audio->currentTrack();
    // A new track may arrive before its duration. The trigger then changes twice, first with false
    // and later with true, and the second change lets the seek go through.
    const AudioSeekTrigger trigger{track ? track->id : QString(), m_deps.audio->queueIndex(), m_deps.audio->duration().count() > 0};
    if (trigger == m_audioSeekTrigger) {
        return;
    }
    // Updated even when no seek is pending, so a seek stored later waits for the next change of
    // the player.
    m_audioSeekTrigger = trigger;
    if (!m_pendingAudioSeek) {
        return;
    }
    const auto playing = m_deps.audioCursor->current();
    // Nothing is playing any more, so the seek is dropped instead of surprising a later track.
    if (!playing) {
        m_pendingAudioSeek.reset();
        return;
    }
    const PendingAudioSeek pending = *m_pendingAudioSeek;
    // The pending seek is kept here: the player may still be on the old chapter, or on the right
    // one without a duration.
    if (playing->translationId != pending.translationId || playing->bookId != pending.bookId || playing->chapter != pending.chapter
        || m_deps.audio->duration().count() <= 0) {
        return;
    }
    // Dropped before its position is awaited: a notification meanwhile finds none.
    m_pendingAudioSeek.reset();
    fireAndForget(completeAudioSeek(QPointer<BibleScreenState>(this), m_deps.audioCursor, m_deps.audio, pending.bookId, pending.chapter,
                      pending.translationId, pending.verse),
        QStringLiteral("BibleScreen"));
}

// A seek for this very chapter survives. The translation is not compared, only book and chapter.
void BibleScreenState::dropPendingAudioSeekUnlessFor(const QString &bookId, int chapter)
{
    if (m_pendingAudioSeek && (m_pendingAudioSeek->bookId != bookId || m_pendingAudioSeek->chapter != chapter)) {
        m_pendingAudioSeek.reset();
    }
}
