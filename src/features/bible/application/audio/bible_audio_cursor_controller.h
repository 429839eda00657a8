#pragma once

#include "features/bible/application/audio/bible_verse_timing.h"
#include "features/bible/application/audio/verse_seek_estimator.h"
#include "utils/task.h"

#include <QObject>
#include <QSet>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

class HymnAudioPlaybackStore;

// The Bible chapter the player narrates: translation, book and chapter.
struct BibleAudioPassage
{
    QString translationId;
    QString bookId;
    int chapter = 0;

    bool operator==(const BibleAudioPassage &) const = default;
};

struct BibleAudioCursorDeps
{
    using FetchRaw = std::function<Task<std::optional<QString>>(QString translationId, QString bookId, int chapter)>;

    FetchRaw fetchRaw; // default: BibleAudioTimingSource::fetchRaw
    VerseSeekEstimator::EstimateTest mayEstimate; // default: the translation has a licensed recording
    VerseSeekEstimator::VerseSource verses; // default: BibleJsonService::instance().getChapterVerses
    VerseSeekEstimator::HeadingSource headings; // default: the shared heading service
};

// Which chapter the app-wide player narrates and which verse of it is being read: the
// chapter's timing document when it has one, else the estimate from its text. Follows the
// player on every notification; notifies only when the verse changes. A chapter that had
// no document is not asked for again while the controller lives.
class BibleAudioCursorController : public QObject
{
    Q_OBJECT

public:
    explicit BibleAudioCursorController(HymnAudioPlaybackStore &audio, BibleAudioCursorDeps deps = {}, QObject *parent = nullptr);
    ~BibleAudioCursorController() override;

    std::optional<int> activeVerse() const { return m_activeVerse; }
    // The verse is being read in exactly that translation, book and chapter.
    bool isActiveVerse(const QString &bookId, int chapter, const QString &translationId, int verse) const;

    // Where the verse starts in the recording now playing; null for any chapter but the
    // one playing, or when neither its timing nor an estimate knows the verse.
    std::optional<std::chrono::milliseconds> positionForVerse(const QString &bookId, int chapter, const QString &translationId, int verse);
    // The same, loading the chapter's timing first when needed; an estimate answers only
    // for the chapter playing. Null when the chapter's timing file cannot be read.
    Task<std::optional<std::chrono::milliseconds>> timedPositionFor(QString bookId, int chapter, QString translationId, int verse);
    // The verse's clip from the chapter's timing document, never from an estimate. Null
    // when the chapter has none or its timing file cannot be read.
    Task<std::optional<VerseClip>> timedClipFor(QString translationId, QString bookId, int chapter, int verse);

    // The chapter the player narrates, read from its track each time: a "bible" track
    // whose id "bible:<translation>:<book>" has more than two parts; the chapter is the
    // track's first chapter plus the queue index.
    std::optional<BibleAudioPassage> current() const;
    // The chapter key that is followed now ("<translation>:<book>:<chapter>").
    const std::optional<QString> &currentKey() const { return m_currentKey; }
    bool isWithoutTiming(const QString &key) const { return m_withoutTiming.contains(key); }

    // Stops following the player.
    void dispose();

Q_SIGNALS:
    void activeVerseChanged();

private:
    void onPlayback();
    void clear();
    void recompute(const BibleAudioPassage &passage);
    const BibleVerseTiming *timingInUse();
    Task<> load(BibleAudioPassage passage, QString key);
    // Throws what the timing source throws.
    Task<std::optional<BibleVerseTiming>> timingFor(QString translationId, QString bookId, int chapter);
    Task<std::optional<BibleVerseTiming>> usableTimingFor(QString translationId, QString bookId, int chapter);

    HymnAudioPlaybackStore *m_audio;
    BibleAudioCursorDeps m_deps;
    VerseSeekEstimator m_estimator;
    std::optional<QString> m_currentKey;
    std::optional<BibleVerseTiming> m_timing;
    std::optional<QString> m_loadingKey;
    QSet<QString> m_withoutTiming;
    std::optional<int> m_activeVerse;
    QMetaObject::Connection m_connection;
};
