#pragma once

#include "features/paths/domain/trivia_index.h"
#include "features/paths/domain/trivia_play_request.h"
#include "models/trivia_question.h"

#include <QList>
#include <QString>
#include <QStringList>

// How trivia rounds are dealt. Every function seeds its own generator with the seed it is
// given, so the same seed and inputs deal the same round on every run and machine.

// One sampled chapter.
struct TriviaChapterRef
{
    QString book;
    int chapter = 0;

    bool operator==(const TriviaChapterRef &) const = default;
};

// At most one question from each chapter list, in list order, until `count` are dealt:
// easy, medium and hard deal only that difficulty (a chapter without it gives nothing),
// any deals any, and ramp aims at easy, medium, hard by min(2, dealt × 3 ÷ count), falling
// back to the nearest difficulty the chapter has. May deal fewer than `count`.
QList<TriviaQuestion> dealTriviaRound(const QList<QList<TriviaQuestion>> &chapters, TriviaLevel level, int count, qint64 seed);

// A chapter's questions ordered easy to hard (questions of one difficulty keep their order).
QList<TriviaQuestion> chapterTriviaRound(const QList<TriviaQuestion> &questions);

// Every (book, chapter) of the index for the books in the given order, shuffled, the first
// `n` of them.
QList<TriviaChapterRef> sampleTriviaChapters(const TriviaIndex &index, const QStringList &bookIds, int n, qint64 seed);

// The books of a scope out of the canon's ids in order: the Testaments split at "matthew"
// (all books Old when it is missing); the Gospels are Matthew, Mark, Luke and John; chapter
// and missed rounds have none.
QStringList triviaScopeBooks(TriviaScopeKind scope, const QStringList &canonBookIds);

// The questions a chapter round plays under the stored settings: a strict level keeps its
// difficulty (all questions when none has it), any shuffles, and a count of 1 or more keeps
// that many from the front (0 keeps all).
QList<TriviaQuestion> applyTriviaRoundSettings(const QList<TriviaQuestion> &questions, int count, TriviaLevel level, qint64 seed);
