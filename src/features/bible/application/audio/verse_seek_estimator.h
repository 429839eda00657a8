#pragma once

#include "features/bible/application/audio/bible_verse_timing.h"
#include "models/bible_models.h"
#include "utils/task.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// How long a narrator takes over a text, in the units of one letter, and how a chapter
// recording is framed: a lead-in before the first verse, a tail after the last.
struct ReadingPace
{
    double digitWeight = 3.0;
    double stopWeight = 12.0;
    double commaWeight = 8.0;
    qint64 maxLeadInMs = 2800;
    qint64 maxTailMs = 3100;
    // Each verse is taken to begin this much earlier than computed, so that a seek lands
    // before the first word rather than inside it.
    qint64 startAdvanceMs = 500;

    // Any Unicode letter counts 1, an ASCII digit `digitWeight`, each of . ? ! `stopWeight`
    // and each of , ; : — – `commaWeight`; everything else nothing.
    double spokenLength(const QString &text) const;
};

// For one chapter: the verses in reading order and, for each, the share of the chapter's
// spoken length that comes before it.
class VerseShares
{
public:
    using HeadingLines = std::function<QStringList(int verse)>;

    // Headings ending in "." are read aloud and count before their verse. Null when the
    // chapter has nothing to speak.
    static std::optional<VerseShares> of(
        const QList<BibleVerseData> &verses, const HeadingLines &headingLines, const ReadingPace &pace = ReadingPace());

    // The estimated timing of a recording of `durationMs`; null below 1 ms.
    std::optional<BibleVerseTiming> timing(qint64 durationMs, const ReadingPace &pace = ReadingPace()) const;

    const std::vector<int> &verses() const { return m_verses; }
    const std::vector<double> &shares() const { return m_shares; }

private:
    std::vector<int> m_verses;
    std::vector<double> m_shares;
};

// The estimated timing of the one chapter asked for last: its shares are read once, and
// the timing is rebuilt only when the recording's duration changes.
class VerseSeekEstimator
{
public:
    using EstimateTest = std::function<bool(const QString &translationId)>;
    using VerseSource = std::function<Task<QList<BibleVerseData>>(QString bookId, int chapter, QString translationId)>;
    using HeadingSource = std::function<QStringList(const QString &bookId, int chapter, const QString &translationId, int verse)>;

    struct Deps
    {
        EstimateTest mayEstimate; // required
        VerseSource verses; // required
        HeadingSource headings; // default: BibleHeadingService::instance().linesFor
        ReadingPace pace;
    };

    explicit VerseSeekEstimator(Deps deps);
    ~VerseSeekEstimator();

    // "<translation>:<book>:<chapter>", the key of a chapter here and in the audio cursor.
    static QString keyOf(const QString &translationId, const QString &bookId, int chapter);

    // The shares of a chapter, read once while it stays the cached chapter (a chapter that
    // gave none is not read again then). A read overtaken by a newer chapter answers its
    // caller but is not kept.
    Task<std::optional<VerseShares>> sharesFor(QString translationId, QString bookId, int chapter);

    // The timing of the cached chapter for that duration; null for another key or a
    // chapter without shares. The pointer lives until the next call.
    const BibleVerseTiming *timing(const std::optional<QString> &key, qint64 durationMs);

private:
    struct State;
    static Task<std::optional<VerseShares>> readShares(
        std::shared_ptr<State> state, QString key, QString translationId, QString bookId, int chapter);

    std::shared_ptr<State> m_state;
};
