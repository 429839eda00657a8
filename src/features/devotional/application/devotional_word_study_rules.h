#pragma once

#include "features/devotional/domain/devotional_profile.h"
#include "services/word_study/word_study_models.h"
#include "utils/task.h"

#include <QList>
#include <QString>

#include <optional>

class BibleTextSource;
class WordStudyService;

// One word of the studied verse as the word-study step lays it out.
struct DevotionalWordToken
{
    // As written in the verse, punctuation included: what the lookup is given.
    QString text;
    // Word study's normal form; empty for a token of punctuation only.
    QString normalized;
    // Earlier tokens of the verse with the same normal form; -1 for an uncounted token.
    int occurrence = -1;
    // The alignment's number for "<normalized>|<occurrence>"; empty without one.
    QString strong;
    bool studiable = false;

    // The key a selection is known by: the token as written, "|", its occurrence.
    QString selectionKey() const { return text + QLatin1Char('|') + QString::number(occurrence); }
    bool operator==(const DevotionalWordToken &) const = default;
};

// What the step loads for its verse: the text cleaned for display and the verse's word
// alignment ("<normalized>|<occurrence>" -> Strong's number, empty without tagging).
struct DevotionalWordStudyData
{
    QString text;
    VerseAlignmentMap alignment;
};

// Whether a word with this number is offered for study: a number, not one of the
// devotional's stop words (compared as the alignment spells it).
bool devotionalIsStudiable(const QString &strong);

// The verse split at runs of white space, each token normalised as word study does (Greek
// and Hebrew through the tagged-text folding), counted and numbered from the alignment.
QList<DevotionalWordToken> devotionalWordTokens(const QString &text, const VerseAlignmentMap &alignment);

// The token the step opens by itself once the verse has loaded: the first studiable one,
// and none when a word is already open, the alignment is empty or nothing is studiable.
std::optional<int> devotionalAutoSelectIndex(const QList<DevotionalWordToken> &tokens, bool wordOpened, bool alignmentEmpty);

// The hint over the word row, which has one only when the verse is aligned.
QString devotionalWordStudyHint(ScriptureFamiliarity familiarity);

// Whether the reader sees how a word is rendered across the canon.
inline bool devotionalShowsRenderings(ScriptureFamiliarity familiarity)
{
    return familiarity != ScriptureFamiliarity::beginner;
}

// The lexeme sheet's line for a word the quick lookup found nothing for.
QString devotionalNoLexiconEntryText(const QString &word, bool spanish);

// The verse's display text and alignment in one translation. A failed text read throws; a
// failed alignment counts as none (plain words).
Task<DevotionalWordStudyData> loadDevotionalWordStudyData(
    BibleTextSource &text, WordStudyService &wordStudy, QString bookId, int chapter, int verse, QString translationId);
