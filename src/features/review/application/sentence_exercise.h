#pragma once

#include "constants/study_language.h"
#include "features/review/application/quiz_verse_ref.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

// A complete-the-sentence question: one blank between two texts and the options that may
// fill it. Every quiz of the app asks in this form; the quiz view shows it.
struct SentenceExercise
{
    QString before;
    QString after;
    // The right option, spelled as it stood in the text.
    QString answer;
    // Every option in display order, the answer among them.
    QStringList options;
    // Option text -> a short explanation the why panel shows for it; may be empty.
    QMap<QString, QString> glosses;
    // The verses the why sheet shows as evidence; may be empty.
    QList<QuizVerseRef> verses;

    SentenceExercise copyWith(QList<QuizVerseRef> newVerses) const
    {
        SentenceExercise copy = *this;
        copy.verses = std::move(newVerses);
        return copy;
    }

    bool operator==(const SentenceExercise &) const = default;
};

// The exercise cut from any card text: a word of its first full sentence blanked out and
// three words of the language's pool beside it, drawn from a generator seeded by
// `seedKey` (so the same text and key always ask the same). A word of `heading`, the
// question shown above the sentence, is never the blank, since the heading would give it
// away ("What is the chief end of man?" over "Man's ___ end"), unless the sentence has no
// other word. None when the text has no letters.
std::optional<SentenceExercise> buildSentenceExercise(
    const QString &text, const QString &seedKey, StudyLanguage language = StudyLanguage::en, const QString &heading = QString());

// The twenty words distractors are drawn from: Spanish for `es`, English otherwise.
const QStringList &sentenceDistractorPoolFor(StudyLanguage language);

// The built-in explanation of a pool word (any case), from the Spanish table when
// `spanish`, else the English one; none for another word.
std::optional<QString> glossForWord(const QString &word, bool spanish);

// The low 31 bits of the FNV-1a hash of the text's UTF-8: the same number on every run
// and machine (qHash is seeded per process).
int quizSeedOf(const QString &text);
