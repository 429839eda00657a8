#pragma once

#include "features/bible/application/bible_audio_cursor_controller.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <functional>
#include <optional>

class BibleListenStore;
class BibleVerseClipController;
class HymnAudioPlaybackStore;

struct BibleListenCoordinationDeps
{
    using Resolve = std::function<QCoro::Task<QStringList>(QString bookId, int chapter, QString translationId, bool advance)>;

    HymnAudioPlaybackStore *audio = nullptr; // required
    BibleListenStore *listen = nullptr; // required
    BibleAudioCursorController *cursor = nullptr; // required
    BibleVerseClipController *clips = nullptr; // none: chapters start at zero
    Resolve resolve; // default: BibleListenSources::resolve
    // Runs work once the current frame is done; default: the next turn of the event loop.
    std::function<void(std::function<void()>)> afterFrame;
};

// Keeps the app-wide player on the reader's chapter while listening is on: the chapter
// the listen store asks for, else the one the reader shows. A chapter without audio turns
// listening off; listening off stops Bible narration. With a chapter callback the
// narration goes on into the following chapters and the reader is told when it does.
class BibleListenCoordination : public QObject
{
    Q_OBJECT

public:
    explicit BibleListenCoordination(BibleListenCoordinationDeps deps, QObject *parent = nullptr);
    ~BibleListenCoordination() override;

    void setPlace(const QString &translationId, const QString &bookId, int chapter, std::function<void(int chapter)> onChapter);

    QString translationId() const { return m_translationId; }
    QString bookId() const { return m_bookId; }
    int chapter() const { return m_chapter; }

private:
    void sync();
    void watchNarratedChapter();
    std::optional<BibleAudioPassage> wanted() const;
    QCoro::Task<> start(BibleAudioPassage target);

    BibleListenCoordinationDeps m_deps;
    QString m_translationId;
    QString m_bookId;
    int m_chapter = 0;
    std::function<void(int)> m_onChapter;
    std::optional<BibleAudioPassage> m_starting;
    std::optional<BibleAudioPassage> m_lastNarrated;
    // The chapter narration went on to by itself, until the reader shows it.
    std::optional<int> m_advancedTo;
};
