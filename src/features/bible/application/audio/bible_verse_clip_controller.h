#pragma once

#include "features/bible/application/audio/bible_verse_timing.h"
#include "utils/scheduler.h"
#include "utils/task.h"

#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class BibleListenStore;
class VerseClipAudio;
struct BibleAudioPassage;

enum class VerseClipState { idle, loading, playing };

struct BibleVerseClipDeps
{
    using ClipLookup = std::function<Task<std::optional<VerseClip>>(QString translationId, QString bookId, int chapter, int verse)>;

    VerseClipAudio *audio = nullptr; // required
    BibleListenStore *listen = nullptr; // required
    ClipLookup lookup; // required: the audio cursor's timedClipFor
    Scheduler *scheduler = nullptr; // default: the system scheduler
};

// Plays one verse: the chapter's narration from the verse's start, paused at its end.
// When the player is not on the chapter, chapter listening turns on and the listening
// coordinator starts the chapter at the clip's start (startFor). One clip at a time; a new
// one replaces it and inherits whether it took the player and turned listening on.
class BibleVerseClipController : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kStartTimeout{15000};

    explicit BibleVerseClipController(BibleVerseClipDeps deps, QObject *parent = nullptr);
    ~BibleVerseClipController() override;

    // `otherChapter`: the verse's chapter is not the one the reader shows, so listening
    // asks for it. False only when the verse has no clip.
    Task<bool> play(QString bookId, int chapter, bool otherChapter, QString translationId, int verse);
    VerseClipState stateOf(const QString &bookId, int chapter, const QString &translationId, int verse) const;
    // The clip's start, for the chapter it is on once its span is known.
    std::optional<std::chrono::milliseconds> startFor(const QString &bookId, int chapter, const QString &translationId) const;
    // A clip is asked for, loading or playing.
    bool isActive() const { return static_cast<bool>(m_clip); }
    // The player's completion count when a clip last ended with its chapter's end; none
    // while no clip ended so.
    std::optional<int> endedAtCompletion() const { return m_endedAtCompletion; }

    // Ends the clip: pauses the player when the clip took it, and turns listening off when
    // the clip also turned it on. The verse sheets call it when the user stops a verse.
    void finish();
    // Drops the clip and leaves the player as it is (a seek elsewhere).
    void forget();

    void dispose();

Q_SIGNALS:
    void changed();

private:
    struct Clip;

    void set(std::shared_ptr<Clip> clip);
    void cancelTimers();
    void onAudio();
    void onListen();
    void aim();

    BibleVerseClipDeps m_deps;
    std::shared_ptr<Clip> m_clip;
    std::optional<int> m_endedAtCompletion;
    std::optional<Scheduler::TimerId> m_aimTimer;
    std::optional<Scheduler::TimerId> m_startTimer;
    QMetaObject::Connection m_audioConnection;
    QMetaObject::Connection m_listenConnection;
};
