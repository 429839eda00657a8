#pragma once

#include "models/bible_models.h"
#include "utils/task.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class BibleAudioCursorController;
class BibleListenStore;
class BibleVerseClipController;
class HymnAudioPlaybackStore;

struct BibleListenCoordinationDeps
{
    using Resolve = std::function<Task<QStringList>(QString bookId, int chapter, QString translationId, bool advance)>;
    using BookMeta = std::function<std::optional<BibleBookMeta>(QString bookId, QString translationId)>;

    HymnAudioPlaybackStore *audio = nullptr; // required
    BibleListenStore *listen = nullptr; // required
    BibleAudioCursorController *cursor = nullptr; // not read here; kept for the wrapping view's callers
    BibleVerseClipController *clips = nullptr; // none: chapters start at zero and no clip is ever active
    Resolve resolve; // default: BibleListenSources::resolve
    // The book's name and chapter count in the translation; default: the app's text
    // service, none while its index is not loaded.
    BookMeta bookMeta;
    // Runs work once the current frame is done; default: the next turn of the event loop.
    std::function<void(std::function<void()>)> afterFrame;
};

// Keeps the app-wide player on the reader's chapter while listening is on: the chapter
// the listen store asks for, else the one the reader shows. Listening is turned off when
// the coordination starts (so a reader opened while narration plays elsewhere stops it),
// a chapter without audio turns it off, and listening off stops Bible narration.
//
// With a chapter callback the chapter's queue holds the installed chapters that follow it,
// the reader is told (after the frame) each time the queue moves on, and when the queue
// runs out the next chapter's queue starts; the last chapter of a book ends listening
// there. Without a callback only the chapter itself plays. The controls that offer
// listening only change the listen store; playing is done here.
class BibleListenCoordination : public QObject
{
    Q_OBJECT

public:
    explicit BibleListenCoordination(BibleListenCoordinationDeps deps, QObject *parent = nullptr);
    // Stops Bible narration.
    ~BibleListenCoordination() override;

    // A new translation, book or chapter drops the asked-for chapter and syncs after the
    // frame; the callback alone changes nothing.
    void setPlace(const QString &translationId, const QString &bookId, int chapter, std::function<void(int chapter)> onAdvance);

    QString translationId() const { return m_translationId; }
    QString bookId() const { return m_bookId; }
    int chapter() const { return m_chapter; }

private:
    QString wantId() const;
    int wantChapter() const;
    // The store's track chapter plus its queue index while a Bible track is loaded.
    std::optional<int> chapterNowPlaying() const;

    void scheduleSync();
    Task<> sync();
    Task<> startQueue(std::optional<int> chapter = std::nullopt);
    void onPlaybackChanged();
    void requestAdvance(int chapter);

    BibleListenCoordinationDeps m_deps;
    QString m_translationId;
    QString m_bookId;
    int m_chapter = 0;
    std::function<void(int)> m_onAdvance;
    int m_lastCompletions = 0;
    std::optional<int> m_pendingAdvance;
    // A sync is scheduled or running: the store's notifications while a track loads are
    // not taken for the queue moving on.
    bool m_syncing = false;
    bool m_syncRunning = false;
    bool m_syncAgain = false;
    bool m_locationChanged = false;
};
