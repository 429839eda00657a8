#pragma once

#include "models/trivia_question.h"
#include "services/bible_canon.h"
#include "utils/json.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

struct SyncedRow;
struct TriviaIndex;

// One chapter's trivia result. The empty result (all zeros, nothing missed) stands for a
// chapter never played.
struct TriviaChapterResult
{
    // Best score (right answers) of a finished round of the chapter.
    qint64 best = 0;
    // Questions of the last finished round.
    qint64 total = 0;
    // Finished rounds; the chapter is done from 1 on.
    qint64 runs = 0;
    // Epoch milliseconds of the last finished round; 0 when never.
    qint64 completedAtMs = 0;
    // Questions of the chapter last answered wrong, most recent first, no repeats.
    QStringList missed;
    // Epoch milliseconds of the last change.
    qint64 updatedAtMs = 0;

    // Missing, null or non-numbers read as 0; missed items that are not text are dropped.
    static TriviaChapterResult fromJson(const Json &json);
    // {"best", "total", "runs", "completedAtMs", "missed", "updatedAtMs"}.
    Json toJson() const;
    TriviaChapterResult copyWith(std::optional<qint64> best = std::nullopt, std::optional<qint64> total = std::nullopt,
        std::optional<qint64> runs = std::nullopt, std::optional<qint64> completedAtMs = std::nullopt,
        std::optional<QStringList> missed = std::nullopt, std::optional<qint64> updatedAtMs = std::nullopt) const;

    bool isDone() const { return runs >= 1; }
    bool operator==(const TriviaChapterResult &) const = default;
};

// The running answer statistics of one user.
struct TriviaStats
{
    qint64 answered = 0;
    qint64 correct = 0;
    // Medium and hard questions answered right in a row, and the longest such runs.
    qint64 mediumRun = 0;
    qint64 hardRun = 0;
    qint64 bestMediumRun = 0;
    qint64 bestHardRun = 0;
    qint64 updatedAtMs = 0;

    // Missing, null or non-numbers read as 0.
    static TriviaStats fromJson(const Json &json);
    // {"answered", "correct", "mediumRun", "hardRun", "bestMediumRun", "bestHardRun", "updatedAtMs"}.
    Json toJson() const;
    TriviaStats copyWith(std::optional<qint64> answered = std::nullopt, std::optional<qint64> correct = std::nullopt,
        std::optional<qint64> mediumRun = std::nullopt, std::optional<qint64> hardRun = std::nullopt,
        std::optional<qint64> bestMediumRun = std::nullopt, std::optional<qint64> bestHardRun = std::nullopt,
        std::optional<qint64> updatedAtMs = std::nullopt) const;

    bool operator==(const TriviaStats &) const = default;
};

// Chapter results by chapter key, in key order.
using TriviaChapterMap = QMap<QString, TriviaChapterResult>;

// "genesis.3": the book id, "." and the chapter number.
QString triviaChapterKey(const QString &bookId, int chapter);

// One more answer: `answered` and, when right, `correct` go up; a medium (hard) answer
// extends or ends the medium (hard) run and raises its best; an easy one touches no run.
// `updatedAtMs` stays.
TriviaStats applyTriviaAnswer(const TriviaStats &stats, TriviaDifficulty difficulty, bool right);

// The missed ids of every chapter, the most recently changed chapter's first.
QStringList triviaMissedIds(const TriviaChapterMap &chapters);
// Chapters done, only those of `bookId` ("john." and not "1-john.") when one is given.
int triviaCompletedCount(const TriviaChapterMap &chapters, const std::optional<QString> &bookId = std::nullopt);

struct TriviaRowsMerge
{
    bool changed = false;
    TriviaChapterMap chapters;
    TriviaStats stats;
};

// Pulled rows ("stats" and "ch:" + chapter key) merged into the local progress: the later
// `updatedAtMs` wins (equal keeps local), while best, total, runs and the best runs never
// go down. A merged chapter replaces the local one only when its time, runs or best
// differ. Tombstones and other ids are ignored.
TriviaRowsMerge mergeTriviaRows(const TriviaChapterMap &chapters, const TriviaStats &stats, const QList<SyncedRow> &rows);

// The first of the book's trivia chapters (ascending) not yet done; none when all are.
std::optional<int> triviaBookCurrentChapter(const QString &bookId, const TriviaIndex &index, const TriviaChapterMap &chapters);
// The first book, in the given order, with a chapter not yet done, and that chapter; none
// when every trivia chapter of every book is done.
std::optional<std::pair<CanonBook, int>> triviaNextChapter(
    const QList<CanonBook> &books, const TriviaIndex &index, const TriviaChapterMap &chapters);
