#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// A verse the quiz can open from an exercise.
//
// Stand-in: the record of the quiz engine, as far as the lexicon quiz fills it.
struct QuizVerseRef
{
    QString bookId;
    int chapter = 0;
    int verseStart = 0;
    int verseEnd = 0;

    bool operator==(const QuizVerseRef &) const = default;
};

// A complete-the-sentence exercise: one blank between two texts, four options.
//
// Stand-in: the quiz engine's exercise record, as far as the lexicon quiz builds it.
struct SentenceExercise
{
    QString before;
    QString after;
    QString answer;
    // The answer and the distractors, shuffled.
    QStringList options;
    // Option text -> a short explanation the quiz shows for it.
    QMap<QString, QString> notes;
    QList<QuizVerseRef> verses;

    SentenceExercise copyWith(QList<QuizVerseRef> newVerses) const
    {
        SentenceExercise copy = *this;
        copy.verses = std::move(newVerses);
        return copy;
    }

    bool operator==(const SentenceExercise &) const = default;
};
