/*
 * Plays a single verse out of a chapter recording and stops at its end. play() looks up the
 * verse's time span, then seeks in the loaded chapter or asks the listen store for it; player
 * notifications drive the rest through onAudio(). A clip goes from lookup, through waiting for its
 * start, to reached, when aim() keeps a timer on the verse's end. It ends through finish(), which
 * can pause the player and turn listening off, or through forget(), which leaves both alone. The
 * one current clip is m_clip, and comparing pointers tells whether a newer one has replaced it.
 */
#include "features/bible/application/audio/bible_verse_clip_controller.h"

#include "features/bible/application/audio/bible_listen_store.h"
#include "features/bible/application/audio/verse_clip_audio.h"
#include "utils/async.h"
#include "utils/log.h"

#include <QPointer>

#include <algorithm>

using namespace std::chrono_literals;

struct BibleVerseClipController::Clip
{
    QString translationId;
    QString bookId;
    int chapter = 0;
    int verse = 0;
    // Listening was off before the clip, so the clip's end turns it off again.
    bool ownsListening = false;
    // Empty until the lookup answers; until then player and listening changes do not affect the
    // clip.
    std::optional<VerseClip> span;
    bool ownsPlayback = false;
    int completionsSeen = 0;
    // The player has been seen on the clip's chapter, so leaving it or completing it now concerns
    // the clip.
    bool onChapter = false;
    // Playback has entered the verse; from here the position is checked against the span.
    bool reached = false;
    bool playing = false;

    bool isOn(const std::optional<BibleAudioPassage> &passage) const
    {
        return passage && passage->translationId == translationId && passage->bookId == bookId && passage->chapter == chapter;
    }
    bool isAt(const QString &book, int chapterNumber, const QString &translation) const
    {
        return book == bookId && chapterNumber == chapter && translation == translationId;
    }
};

BibleVerseClipController::BibleVerseClipController(BibleVerseClipDeps deps, QObject *parent)
    : QObject(parent)
    , m_deps(std::move(deps))
{
    Q_ASSERT(m_deps.audio && m_deps.listen && m_deps.lookup);
    if (!m_deps.scheduler) {
        m_deps.scheduler = &Scheduler::system();
    }
    m_audioConnection = connect(m_deps.audio, &VerseClipAudio::changed, this, [this] { onAudio(); });
    m_listenConnection = connect(m_deps.listen, &BibleListenStore::changed, this, [this] { onListen(); });
}

BibleVerseClipController::~BibleVerseClipController()
{
    dispose();
}

void BibleVerseClipController::dispose()
{
    disconnect(m_audioConnection);
    disconnect(m_listenConnection);
    // The timer callbacks capture this object, so none may stay scheduled after it is gone.
    cancelTimers();
}

void BibleVerseClipController::cancelTimers()
{
    if (m_aimTimer) {
        m_deps.scheduler->cancel(*m_aimTimer);
        m_aimTimer.reset();
    }
    if (m_startTimer) {
        m_deps.scheduler->cancel(*m_startTimer);
        m_startTimer.reset();
    }
}

void BibleVerseClipController::set(std::shared_ptr<Clip> clip)
{
    cancelTimers();
    m_clip = std::move(clip);
    Q_EMIT changed();
}

Task<bool> BibleVerseClipController::play(QString bookId, int chapter, bool otherChapter, QString translationId, int verse)
{
    auto clip = std::make_shared<Clip>();
    clip->translationId = translationId;
    clip->bookId = bookId;
    clip->chapter = chapter;
    clip->verse = verse;
    // A clip that replaces another inherits this: the first one turned listening on, so asking the
    // store now would wrongly suggest that the user did.
    clip->ownsListening = m_clip ? m_clip->ownsListening : !m_deps.listen->isListening();
    // Inherited so that a failed lookup still pauses what the previous clip had started.
    clip->ownsPlayback = m_clip ? m_clip->ownsPlayback : false;
    set(clip);

    QPointer<BibleVerseClipController> self(this);
    std::optional<VerseClip> span;
    try {
        auto lookup = m_deps.lookup(translationId, bookId, chapter, verse);
        span = co_await lookup;
    } catch (const std::exception &error) {
        // Ends like a verse without timing: nothing would ever start the clip.
        debugPrint(QStringLiteral("[BibleVerseClipController] clip lookup failed: ") + QString::fromUtf8(error.what()));
        span.reset();
    }
    // A replaced clip answers true, because false is kept for a verse without timing.
    if (!self || m_clip != clip) {
        co_return true;
    }
    if (!span) {
        finish();
        co_return false;
    }
    clip->span = span;
    clip->ownsPlayback = true;
    // Taken before the seek or load, so that only later completions count.
    clip->completionsSeen = m_deps.audio->completions();
    std::weak_ptr<Clip> weak = clip;
    // Gives up on a clip whose verse never starts. The weak pointer keeps the timer from holding
    // on to a replaced clip.
    m_startTimer = m_deps.scheduler->schedule(kStartTimeout, [this, weak] {
        m_startTimer.reset();
        const auto started = weak.lock();
        if (started && started == m_clip && !started->reached) {
            finish();
        }
    });
    if (clip->isOn(m_deps.audio->passage())) {
        clip->onChapter = true;
        m_deps.audio->seek(span->start);
        // The seek can notify at once and end or replace the clip, in which case playback must not
        // be resumed for it.
        if (m_clip == clip) {
            m_deps.audio->resume();
        }
    } else {
        m_deps.listen->listenTo(otherChapter ? std::optional<int>(chapter) : std::nullopt);
    }
    co_return true;
}

void BibleVerseClipController::onAudio()
{
    // This copy keeps the clip alive when finish() or forget() clears the member further down.
    const std::shared_ptr<Clip> clip = m_clip;
    if (!clip || !clip->span) {
        return;
    }
    VerseClipAudio &audio = *m_deps.audio;
    if (audio.completions() != clip->completionsSeen) {
        clip->completionsSeen = audio.completions();
        // A completion seen before the chapter was reached belongs to other audio and does not end
        // the clip.
        if (clip->onChapter) {
            // Recorded before finish() sends its notifications, so that listeners can already
            // match the completion to a clip.
            m_endedAtCompletion = audio.completions();
            finish();
            return;
        }
    }
    const auto passage = audio.passage();
    if (clip->isOn(passage)) {
        clip->onChapter = true;
        const auto position = audio.position();
        const bool playing = audio.playing();
        const VerseClip span = *clip->span;
        if (clip->reached) {
            // For a verse from 10 s to 14 s, a position below 9 s or above 15 s means playback
            // went elsewhere, so it is left running.
            if (position < span.start - 1s || position > span.end + 1s) {
                forget();
                return;
            }
        } else {
            // For a verse from 10 s to 14 s this accepts 9.7 s to 11 s; if it ended at 10.6 s, the
            // upper limit would be 10.6 s. Positions from before the seek are thereby passed over.
            const bool inWindow = position >= span.start - 300ms && position <= std::min(span.start + 1s, span.end);
            if (!playing || !inWindow) {
                return;
            }
            clip->reached = true;
            if (m_startTimer) {
                m_deps.scheduler->cancel(*m_startTimer);
                m_startTimer.reset();
            }
        }
        if (playing != clip->playing) {
            clip->playing = playing;
            Q_EMIT changed();
        }
        // Aimed anew on each notification, so a pause, a seek or a new speed corrects the timer.
        aim();
        return;
    }
    if (clip->onChapter) {
        // The player left the chapter: a clip that turned listening on ends it, otherwise the
        // listener's own playback goes on.
        if (clip->ownsListening) {
            finish();
        } else {
            forget();
        }
    }
}

void BibleVerseClipController::aim()
{
    if (m_aimTimer) {
        m_deps.scheduler->cancel(*m_aimTimer);
        m_aimTimer.reset();
    }
    if (!m_clip || !m_clip->span || !m_deps.audio->playing()) {
        return;
    }
    const auto left = m_clip->span->end - m_deps.audio->livePosition();
    if (left > 20ms) {
        // A speed of zero or less counts as 1, which keeps the division below valid.
        const double speed = m_deps.audio->speed() > 0 ? m_deps.audio->speed() : 1.0;
        // With 3000 ms left at speed 1.5 the timer runs 2000 ms. It then measures again, so
        // playback that lagged gets another, shorter wait.
        const auto delay = std::chrono::milliseconds(static_cast<qint64>(left.count() / speed));
        m_aimTimer = m_deps.scheduler->schedule(delay, [this] {
            m_aimTimer.reset();
            aim();
        });
        return;
    }
    finish();
}

void BibleVerseClipController::finish()
{
    const std::shared_ptr<Clip> clip = m_clip;
    if (!clip) {
        return;
    }
    // Comes first, so the notifications from pausing and from turning listening off find no clip
    // to act on.
    forget();
    if (clip->ownsPlayback) {
        m_deps.audio->pause();
        if (clip->ownsListening) {
            m_deps.listen->setListening(false);
        }
    }
}

void BibleVerseClipController::forget()
{
    if (!m_clip) {
        return;
    }
    cancelTimers();
    m_clip.reset();
    Q_EMIT changed();
}

void BibleVerseClipController::onListen()
{
    // During the lookup listening may rightly still be off, so only a clip with a span is dropped.
    if (m_clip && m_clip->span && !m_deps.listen->isListening()) {
        forget();
    }
}

VerseClipState BibleVerseClipController::stateOf(const QString &bookId, int chapter, const QString &translationId, int verse) const
{
    if (!m_clip || !m_clip->isAt(bookId, chapter, translationId) || m_clip->verse != verse) {
        return VerseClipState::idle;
    }
    if (!m_clip->reached) {
        return VerseClipState::loading;
    }
    // A clip paused inside its verse reports idle although it is still the current one.
    return m_clip->playing ? VerseClipState::playing : VerseClipState::idle;
}

std::optional<std::chrono::milliseconds> BibleVerseClipController::startFor(
    const QString &bookId, int chapter, const QString &translationId) const
{
    // Gives a start only for the clip's own chapter; any other chapter opens without one.
    if (!m_clip || !m_clip->span || !m_clip->isAt(bookId, chapter, translationId)) {
        return std::nullopt;
    }
    return m_clip->span->start;
}
