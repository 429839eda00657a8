/*
 * Builds multiple-choice sentences that ask for a word's meaning, for the original word behind an
 * English one, or for the word missing from a verse. Each builder checks its input, collects three
 * wrong answers, shuffles them with the right one and returns none when it can't make a question.
 * The first two share one distractor picker and differ in the text function they give it; the
 * verse builder draws on renderings and then on a fixed word list. One seeded generator serves all
 * shuffles of an exercise, so the order of those calls is part of what a seed produces.
 */
#include "features/lexicon/domain/lexicon_quiz_exercise.h"

#include "utils/seeded_random.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace {

// The words the quiz engine fills English sentences with when a word has too few of its own.
const QStringList &quizFallbackBibleWords()
{
    // The seeded shuffle starts from this order, so rearranging or extending the list changes
    // which fillers a given seed yields.
    static const QStringList words = {QStringLiteral("God"), QStringLiteral("grace"), QStringLiteral("faith"),
        QStringLiteral("sin"), QStringLiteral("glory"), QStringLiteral("Christ"), QStringLiteral("Scripture"),
        QStringLiteral("covenant"), QStringLiteral("salvation"), QStringLiteral("righteousness"), QStringLiteral("mercy"),
        QStringLiteral("holiness"), QStringLiteral("gospel"), QStringLiteral("repentance"), QStringLiteral("wisdom"),
        QStringLiteral("Spirit"), QStringLiteral("justice"), QStringLiteral("redemption"), QStringLiteral("obedience"),
        QStringLiteral("worship")};
    return words;
}

// Function and number words: offered as a verse's blank they give the answer away.
const QSet<QString> &quizExcludedVerseWords()
{
    // Entries must be in lower case, because the lookup lowers the candidate first. Words under
    // four letters need no entry, as the length test has already refused them.
    static const QSet<QString> words = [] {
        static const char *const listed[] = {"after", "also", "before", "from", "have", "hath", "into", "over", "shall",
            "that", "them", "then", "there", "these", "they", "this", "thou", "thee", "thus", "unto", "upon", "were", "what",
            "when", "which", "with", "your", "their", "because", "therefore", "again", "among", "until", "while", "five",
            "seven", "hundred", "thousand", "first", "second", "third", "every", "other", "another", "both", "each", "much",
            "many", "more"};
        QSet<QString> set;
        for (const char *word : listed) {
            set.insert(QString::fromLatin1(word));
        }
        return set;
    }();
    return words;
}

bool isQuizKeyLetter(char16_t c)
{
    // Accepts a to z, the Greek and extended Greek blocks and the Hebrew block. There are no Latin
    // capitals because the text is lowered beforehand.
    return (c >= u'a' && c <= u'z') || (c >= 0x0370 && c <= 0x03FF) || (c >= 0x1F00 && c <= 0x1FFF)
        || (c >= 0x0590 && c <= 0x05FF);
}

bool quizAsciiLetter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

// A neighbour that makes a match part of a longer word ("Lord’s", "loved").
bool joinsQuizWord(QChar c)
{
    // Both the straight and the curly apostrophe count, since verse texts may use either.
    return quizAsciiLetter(c) || c == QLatin1Char('\'') || c == QChar(0x2019);
}

bool sameQuizLanguage(const LexemeChip &a, const LexemeChip &b)
{
    return a.isHebrew() == b.isHebrew();
}

} // namespace

QString foldQuizKey(const QString &text)
{
    // Removes one leading word at most, and only when a blank follows: "to love" becomes "love",
    // while "another" stays whole. The pattern is in lower case, so it must run after the
    // lowering.
    static const QRegularExpression leadingArticle(QStringLiteral("^(?:to|a|an|the)\\s+"));
    QString lower = text.toLower();
    lower.remove(leadingArticle);
    QString key;
    key.reserve(lower.size());
    for (const QChar c : std::as_const(lower)) {
        if (isQuizKeyLetter(c.unicode())) {
            key.append(c);
        }
    }
    return key;
}

QString lexemeQuizStem(const QString &text)
{
    // A rough word family: "righteous" and "righteousness" both give "righ" and so count as the
    // same.
    return text.left(4).toLower();
}

bool plausibleVerseDistractor(const QString &candidate, const QString &answer)
{
    const QString word = candidate.trimmed();
    // Only plain English letters pass, which also rules out renderings of several words or with a
    // hyphen.
    if (word.size() < 4 || !std::all_of(word.cbegin(), word.cend(), quizAsciiLetter)) {
        return false;
    }
    if (quizExcludedVerseWords().contains(word.toLower())) {
        return false;
    }
    return lexemeQuizStem(word) != lexemeQuizStem(answer);
}

QString lexemeQuizLabel(const LexemeChip &chip)
{
    const QString translit = chip.transliteration.trimmed();
    // A transliteration that is missing or merely repeats the lemma would add nothing, so the
    // lemma stands alone.
    if (translit.isEmpty() || translit.compare(chip.lemma, Qt::CaseInsensitive) == 0) {
        return chip.lemma;
    }
    return chip.lemma + QStringLiteral(" · ") + translit;
}

QString lexemeQuizMeaning(const LexemeChip &chip)
{
    // A label with text wins and is used whole; the gloss is consulted and cut only when the label
    // is absent or blank.
    if (chip.label) {
        const QString label = chip.label->trimmed();
        if (!label.isEmpty()) {
            return label;
        }
    }
    static const QRegularExpression cut(QStringLiteral("[,;:(]"));
    const qsizetype end = chip.gloss.indexOf(cut);
    // Keeps what stands before the first separator: "love, affection (noun)" becomes "love". A
    // gloss that opens with a separator becomes empty.
    const QString gloss = (end < 0 ? chip.gloss : chip.gloss.left(end)).trimmed();
    // A gloss that only repeats the word's own spelling, as with many names, explains nothing and
    // would give the answer away beside the label.
    if (gloss.compare(chip.transliteration.trimmed(), Qt::CaseInsensitive) == 0
        || gloss.compare(chip.lemma.trimmed(), Qt::CaseInsensitive) == 0) {
        return {};
    }
    // Also catches an empty gloss, because any_of is false for an empty range.
    if (!std::any_of(gloss.cbegin(), gloss.cend(), quizAsciiLetter)) {
        return {};
    }
    return gloss;
}

QList<LexemeChip> pickLexemeDistractors(const LexemeChip &chip, const std::function<QString(const LexemeChip &)> &key,
    const QList<LexemeChip> &pool, const QList<LexemeChip> &siblings, SeededRandom &random)
{
    // Comparison uses whatever text the caller's function shows to the reader, so the same picker
    // works for meanings and for labels.
    const QString target = foldQuizKey(key(chip));
    QSet<QString> seen{target};
    QList<LexemeChip> picked;
    // Siblings come first and the pool only fills what they leave open. The picked words and the
    // seen keys carry over, so a pool word can't repeat a sibling's text.
    for (const QList<LexemeChip> *source : {&siblings, &pool}) {
        QList<LexemeChip> candidates;
        for (const LexemeChip &other : *source) {
            // An option in the other language would stand out by its script, and the word itself
            // must not be offered as a wrong answer to its own question.
            if (other.strong != chip.strong && sameQuizLanguage(other, chip)) {
                candidates.append(other);
            }
        }
        // Each source is shuffled just before it is used. If the siblings supply all three, the
        // pool's shuffle never happens and the generator is further back when the caller shuffles
        // the options.
        seededShuffle(candidates, random);
        for (const LexemeChip &candidate : std::as_const(candidates)) {
            const QString text = key(candidate).trimmed();
            if (text.isEmpty()) {
                continue;
            }
            const QString folded = foldQuizKey(text);
            // Between words of some length, one inside the other ("beloved", "love") is the
            // same answer to the reader; short keys are only refused when equal.
            if (folded.size() >= 4 && target.size() >= 4) {
                if (folded.contains(target) || target.contains(folded)) {
                    continue;
                }
            } else if (folded == target) {
                continue;
            }
            if (seen.contains(folded)) {
                continue;
            }
            seen.insert(folded);
            picked.append(candidate);
            if (picked.size() == 3) {
                return picked;
            }
        }
    }
    // All or nothing: with only one or two found, the result is still empty, so callers need only
    // test for emptiness.
    return {};
}

std::optional<SentenceExercise> buildLexemeMeaningExercise(
    const LexemeChip &chip, const QList<LexemeChip> &pool, const QList<LexemeChip> &siblings, int seed)
{
    const QString meaning = lexemeQuizMeaning(chip);
    if (meaning.isEmpty()) {
        return std::nullopt;
    }
    // The caller must go on using this same generator after the picking, so that one seed fixes
    // both the choice and the order of the options.
    SeededRandom random{std::uint64_t(seed)};
    const QList<LexemeChip> distractors = pickLexemeDistractors(chip, lexemeQuizMeaning, pool, siblings, random);
    if (distractors.isEmpty()) {
        return std::nullopt;
    }
    SentenceExercise exercise;
    exercise.before = lexemeQuizLabel(chip) + QStringLiteral(" means ");
    exercise.after = QStringLiteral(".");
    exercise.answer = meaning;
    exercise.options.append(meaning);
    for (const LexemeChip &other : distractors) {
        const QString otherMeaning = lexemeQuizMeaning(other);
        exercise.options.append(otherMeaning);
        // Notes are keyed by the option's text, not its position, so the shuffle below can't
        // separate them from their options.
        exercise.glosses.insert(otherMeaning, QStringLiteral("the meaning of ") + lexemeQuizLabel(other));
    }
    seededShuffle(exercise.options, random);
    const QString usage = chip.usageLine.value_or(QString()).trimmed();
    if (!usage.isEmpty()) {
        exercise.glosses.insert(meaning, usage);
    }
    return exercise;
}

std::optional<SentenceExercise> buildLexemeOriginalExercise(const LexemeChip &chip, const QString &englishWord,
    const QList<LexemeChip> &pool, const QList<LexemeChip> &siblings, const QString &reference, int seed)
{
    if (englishWord.trimmed().isEmpty() || reference.trimmed().isEmpty()) {
        return std::nullopt;
    }
    SeededRandom random{std::uint64_t(seed)};
    // Labels are the key here, so the displayed spelling, not the meaning, decides whether two
    // options are too close.
    const QList<LexemeChip> distractors = pickLexemeDistractors(chip, lexemeQuizLabel, pool, siblings, random);
    if (distractors.isEmpty()) {
        return std::nullopt;
    }
    SentenceExercise exercise;
    exercise.before = QStringLiteral("In ") + reference + QStringLiteral(", \"") + englishWord + QStringLiteral("\" translates ");
    exercise.after = QStringLiteral(".");
    exercise.answer = lexemeQuizLabel(chip);
    exercise.options.append(exercise.answer);
    for (const LexemeChip &other : distractors) {
        const QString label = lexemeQuizLabel(other);
        exercise.options.append(label);
        const QString otherMeaning = lexemeQuizMeaning(other);
        // An option without a usable meaning is still offered, just without a note.
        if (!otherMeaning.isEmpty()) {
            exercise.glosses.insert(label, otherMeaning);
        }
    }
    seededShuffle(exercise.options, random);
    const QString meaning = lexemeQuizMeaning(chip);
    if (!meaning.isEmpty()) {
        exercise.glosses.insert(exercise.answer, meaning);
    }
    return exercise;
}

std::optional<SentenceExercise> buildLexemeVerseExercise(
    int occurrence, const LexemeQuizRenderings &renderings, int seed, const QString &verseText, const QString &englishWord)
{
    const QString verse = verseText.trimmed();
    const QString word = englishWord.trimmed();
    if (verse.isEmpty() || word.isEmpty()) {
        return std::nullopt;
    }
    QList<qsizetype> matches;
    // Moves on by one character after each hit, so a rejected match inside a longer word can't
    // hide a later one.
    for (qsizetype at = verse.indexOf(word, 0, Qt::CaseInsensitive); at >= 0;
         at = verse.indexOf(word, at + 1, Qt::CaseInsensitive)) {
        const qsizetype end = at + word.size();
        const bool joinedBefore = at > 0 && joinsQuizWord(verse.at(at - 1));
        const bool joinedAfter = end < verse.size() && joinsQuizWord(verse.at(end));
        // Both sides must be free: "love" is refused inside "loved" and "beloved", but accepted
        // before a comma or at the verse's end.
        if (!joinedBefore && !joinedAfter) {
            matches.append(at);
        }
    }
    if (matches.isEmpty()) {
        return std::nullopt;
    }
    // The occurrence counts from 0 over whole-word matches only and is forced into range: with two
    // matches, 5 picks the second and -1 the first.
    const qsizetype blank = matches.at(std::clamp<qsizetype>(occurrence, 0, matches.size() - 1));
    // Taken from the verse rather than the argument, so the answer keeps the capitals it has in
    // the text.
    const QString answer = verse.mid(blank, word.size());

    SeededRandom random{std::uint64_t(seed)};
    QSet<QString> seenWords{answer.toLower()};
    // Starting with the answer's stem and then adding each accepted one keeps two forms of one
    // word from appearing among the renderings.
    QSet<QString> seenStems{lexemeQuizStem(answer)};
    QStringList distractors;
    QMap<QString, QString> notes;
    // A copy is shuffled because the caller's list is const; each rendering stays paired with its
    // chip.
    LexemeQuizRenderings shuffled = renderings;
    seededShuffle(shuffled, random);
    for (const auto &[rendering, chip] : std::as_const(shuffled)) {
        if (distractors.size() == 3) {
            break;
        }
        const QString text = rendering.trimmed();
        if (!plausibleVerseDistractor(text, answer)) {
            continue;
        }
        const QString stem = lexemeQuizStem(text);
        if (seenStems.contains(stem)) {
            continue;
        }
        seenStems.insert(stem);
        if (!seenWords.contains(text.toLower())) {
            seenWords.insert(text.toLower());
            distractors.append(text);
            // Only renderings get a note, since the fillers below have no chip to name.
            notes.insert(text, QStringLiteral("usually renders ") + lexemeQuizLabel(chip));
        }
    }
    // The twenty fillers are enough for any gap: at most three of them can already be taken, by
    // the answer and two renderings. Short ones such as "God" are allowed because fillers skip the
    // plausibility test.
    if (distractors.size() < 3) {
        QStringList fallback = quizFallbackBibleWords();
        seededShuffle(fallback, random);
        for (const QString &filler : std::as_const(fallback)) {
            if (distractors.size() == 3) {
                break;
            }
            if (!seenWords.contains(filler.toLower())) {
                seenWords.insert(filler.toLower());
                distractors.append(filler);
            }
        }
    }

    SentenceExercise exercise;
    // The text before the blank, the answer and the text after it join up to exactly the trimmed
    // verse.
    exercise.before = verse.left(blank);
    exercise.after = verse.mid(blank + word.size());
    exercise.answer = answer;
    exercise.options = QStringList{answer} + distractors;
    seededShuffle(exercise.options, random);
    exercise.glosses = notes;
    return exercise;
}
