/*
 * Turns a text into a fill-in-the-blank exercise: a sentence with one word taken out, and four
 * options to choose from. The text is first cut to its opening sentence, the sentence is split
 * into runs of letters, and the runs are filtered down to words worth asking for. A generator
 * seeded from the caller's key then picks the blank, the wrong options and the order of the
 * options, so equal input gives an equal exercise. Word pools, stop words and glosses are fixed
 * tables for English and Spanish, built on first use.
 */
#include "features/review/application/sentence_exercise.h"

#include "utils/seeded_random.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace {

// A short first sentence would leave too little to recognise the blank by.
constexpr qsizetype kSentencePiecesMin = 5;
// Compared with a run's length in UTF-16 units, so a letter outside the first plane counts as two.
constexpr qsizetype kCandidateLettersMin = 5;
// With the answer this makes four options. Each pool has 20 words and loses at most one to the
// answer, so there are always enough.
constexpr int kDistractorCount = 3;

// The order matters: the seeded shuffle starts from it, so adding, removing or moving a word
// changes the options of existing exercises. Each word here also has an entry in englishGlosses()
// under its lower-case form.
const QStringList &englishSentencePool()
{
    static const QStringList pool = {
        QStringLiteral("God"),
        QStringLiteral("grace"),
        QStringLiteral("faith"),
        QStringLiteral("sin"),
        QStringLiteral("glory"),
        QStringLiteral("Christ"),
        QStringLiteral("Scripture"),
        QStringLiteral("covenant"),
        QStringLiteral("salvation"),
        QStringLiteral("righteousness"),
        QStringLiteral("mercy"),
        QStringLiteral("holiness"),
        QStringLiteral("gospel"),
        QStringLiteral("repentance"),
        QStringLiteral("wisdom"),
        QStringLiteral("Spirit"),
        QStringLiteral("justice"),
        QStringLiteral("redemption"),
        QStringLiteral("obedience"),
        QStringLiteral("worship"),
    };
    return pool;
}

// Follows the same rules as the English pool, with its glosses in spanishGlosses(). It is no
// word-for-word translation: `justicia` stands for both righteousness and justice, and `verdad`
// has no English counterpart in the other pool.
const QStringList &spanishSentencePool()
{
    static const QStringList pool = {
        QStringLiteral("Dios"),
        QStringLiteral("gracia"),
        QStringLiteral("fe"),
        QStringLiteral("pecado"),
        QStringLiteral("gloria"),
        QStringLiteral("Cristo"),
        QStringLiteral("Escritura"),
        QStringLiteral("pacto"),
        QStringLiteral("salvación"),
        QStringLiteral("justicia"),
        QStringLiteral("misericordia"),
        QStringLiteral("santidad"),
        QStringLiteral("evangelio"),
        QStringLiteral("arrepentimiento"),
        QStringLiteral("sabiduría"),
        QStringLiteral("Espíritu"),
        QStringLiteral("verdad"),
        QStringLiteral("redención"),
        QStringLiteral("obediencia"),
        QStringLiteral("adoración"),
    };
    return pool;
}

// Words that say too little to be a good blank. Entries must be lower case, because the lookup
// lowers the sentence's word first. A change here shifts the candidate list and with it the blank
// that a given seed picks.
const QSet<QString> &englishStopWords()
{
    static const QSet<QString> words = {
        QStringLiteral("which"),
        QStringLiteral("their"),
        QStringLiteral("there"),
        QStringLiteral("these"),
        QStringLiteral("those"),
        QStringLiteral("shall"),
        QStringLiteral("unto"),
        QStringLiteral("from"),
        QStringLiteral("with"),
        QStringLiteral("that"),
        QStringLiteral("this"),
        QStringLiteral("have"),
        QStringLiteral("hath"),
        QStringLiteral("will"),
        QStringLiteral("they"),
        QStringLiteral("them"),
        QStringLiteral("then"),
        QStringLiteral("than"),
        QStringLiteral("what"),
        QStringLiteral("when"),
        QStringLiteral("were"),
        QStringLiteral("because"),
        QStringLiteral("about"),
        QStringLiteral("after"),
        QStringLiteral("before"),
        QStringLiteral("being"),
        QStringLiteral("doth"),
        QStringLiteral("whose"),
        QStringLiteral("while"),
        QStringLiteral("every"),
        QStringLiteral("thing"),
        QStringLiteral("things"),
    };
    return words;
}

const QSet<QString> &spanishStopWords()
{
    static const QSet<QString> words = {
        QStringLiteral("para"),
        QStringLiteral("como"),
        QStringLiteral("pero"),
        QStringLiteral("porque"),
        QStringLiteral("cuando"),
        QStringLiteral("donde"),
        QStringLiteral("desde"),
        QStringLiteral("hasta"),
        QStringLiteral("entre"),
        QStringLiteral("sobre"),
        QStringLiteral("todo"),
        QStringLiteral("todos"),
        QStringLiteral("toda"),
        QStringLiteral("todas"),
        QStringLiteral("este"),
        QStringLiteral("esta"),
        QStringLiteral("estos"),
        QStringLiteral("estas"),
        QStringLiteral("aquel"),
        QStringLiteral("aquella"),
        QStringLiteral("cual"),
        QStringLiteral("cuales"),
        QStringLiteral("tiene"),
        QStringLiteral("tienen"),
        QStringLiteral("hemos"),
        QStringLiteral("están"),
        QStringLiteral("sido"),
        QStringLiteral("siendo"),
        QStringLiteral("también"),
        QStringLiteral("mismo"),
        QStringLiteral("misma"),
        QStringLiteral("hacia"),
        QStringLiteral("según"),
        QStringLiteral("nuestro"),
        QStringLiteral("nuestra"),
        QStringLiteral("nuestros"),
        QStringLiteral("nuestras"),
        QStringLiteral("ellos"),
        QStringLiteral("ellas"),
        QStringLiteral("nosotros"),
        QStringLiteral("puede"),
        QStringLiteral("pueden"),
        QStringLiteral("debe"),
        QStringLiteral("deben"),
        QStringLiteral("cosa"),
        QStringLiteral("cosas"),
        QStringLiteral("otros"),
        QStringLiteral("otras"),
        QStringLiteral("algún"),
        QStringLiteral("alguna"),
        QStringLiteral("ningún"),
        QStringLiteral("ninguna"),
        QStringLiteral("tanto"),
        QStringLiteral("tanta"),
        QStringLiteral("mientras"),
        QStringLiteral("aunque"),
        QStringLiteral("luego"),
        QStringLiteral("ahora"),
        QStringLiteral("solo"),
        QStringLiteral("sólo"),
        QStringLiteral("cada"),
        QStringLiteral("quien"),
        QStringLiteral("quienes"),
    };
    return words;
}

// Keyed by the lower-case word, as glossForWord() lowers its argument before the lookup. A key
// with a capital letter would never be found.
const QHash<QString, QString> &englishGlosses()
{
    static const QHash<QString, QString> glosses = {
        {QStringLiteral("god"), QStringLiteral("a Spirit, infinite, eternal, and unchangeable in his being")},
        {QStringLiteral("grace"), QStringLiteral("God's free, unmerited favor toward undeserving sinners")},
        {QStringLiteral("faith"), QStringLiteral("receiving and resting on Christ alone, as he is offered in the gospel")},
        {QStringLiteral("sin"), QStringLiteral("any want of conformity unto, or transgression of, the law of God")},
        {QStringLiteral("glory"), QStringLiteral("the manifest weight and beauty of God's perfections")},
        {QStringLiteral("christ"), QStringLiteral("the eternal Son of God become man — our prophet, priest, and king")},
        {QStringLiteral("scripture"), QStringLiteral("the Word of God written, the only rule of faith and obedience")},
        {QStringLiteral("covenant"), QStringLiteral("God's solemn bond, binding himself to his people in promise")},
        {QStringLiteral("salvation"), QStringLiteral("deliverance from sin and misery into life with God through Christ")},
        {QStringLiteral("righteousness"),
            QStringLiteral("conformity to the law of God — perfectly Christ's, counted the believer's by imputation")},
        {QStringLiteral("mercy"), QStringLiteral("God's compassion sparing sinners the judgment they deserve")},
        {QStringLiteral("holiness"), QStringLiteral("purity set apart from all sin — perfect in God, consecration to him in us")},
        {QStringLiteral("gospel"), QStringLiteral("the good news that Christ saves sinners through his death and resurrection")},
        {QStringLiteral("repentance"), QStringLiteral("grief for and hatred of sin, turning from it unto God")},
        {QStringLiteral("wisdom"), QStringLiteral("choosing the best ends and the fittest means to them — perfect in God, derived in us")},
        {QStringLiteral("spirit"), QStringLiteral("the Holy Spirit, who applies the redemption purchased by Christ")},
        {QStringLiteral("justice"), QStringLiteral("God rendering to every deed its exact due, in perfect rectitude")},
        {QStringLiteral("redemption"), QStringLiteral("purchase out of bondage to sin at the price of Christ's blood")},
        {QStringLiteral("obedience"), QStringLiteral("willing conformity to God's revealed will")},
        {QStringLiteral("worship"), QStringLiteral("the honor, praise, and adoration due to God alone")},
    };
    return glosses;
}

// Keys are lower case and keep their accents, so `salvacion` without the accent finds nothing. The
// entry for `justicia` explains both senses of the word.
const QHash<QString, QString> &spanishGlosses()
{
    static const QHash<QString, QString> glosses = {
        {QStringLiteral("dios"), QStringLiteral("un Espíritu, infinito, eterno e inmutable en su ser")},
        {QStringLiteral("gracia"), QStringLiteral("el favor libre e inmerecido de Dios hacia pecadores indignos")},
        {QStringLiteral("fe"), QStringLiteral("recibir a Cristo y descansar solo en Él, tal como se ofrece en el evangelio")},
        {QStringLiteral("pecado"), QStringLiteral("toda falta de conformidad con la ley de Dios, o transgresión de ella")},
        {QStringLiteral("gloria"), QStringLiteral("el peso y la hermosura manifiestos de las perfecciones de Dios")},
        {QStringLiteral("cristo"), QStringLiteral("el Hijo eterno de Dios hecho hombre: nuestro profeta, sacerdote y rey")},
        {QStringLiteral("escritura"), QStringLiteral("la Palabra de Dios escrita, única regla de fe y obediencia")},
        {QStringLiteral("pacto"), QStringLiteral("el vínculo solemne por el que Dios se compromete con su pueblo en promesa")},
        {QStringLiteral("salvación"), QStringLiteral("la liberación del pecado y la miseria a la vida con Dios por medio de Cristo")},
        {QStringLiteral("justicia"),
            QStringLiteral("conformidad con la ley de Dios: perfecta en Cristo e imputada al creyente; en Dios, dar a cada obra lo que le "
                           "corresponde")},
        {QStringLiteral("misericordia"), QStringLiteral("la compasión de Dios que libra a los pecadores del juicio que merecen")},
        {QStringLiteral("santidad"), QStringLiteral("pureza apartada de todo pecado: perfecta en Dios, consagración a Él en nosotros")},
        {QStringLiteral("evangelio"), QStringLiteral("las buenas nuevas de que Cristo salva a los pecadores por su muerte y resurrección")},
        {QStringLiteral("arrepentimiento"), QStringLiteral("dolor y aborrecimiento del pecado, volviéndose de él a Dios")},
        {QStringLiteral("sabiduría"),
            QStringLiteral("escoger los mejores fines y los medios más aptos para ellos: perfecta en Dios, derivada en nosotros")},
        {QStringLiteral("espíritu"), QStringLiteral("el Espíritu Santo, que aplica la redención comprada por Cristo")},
        {QStringLiteral("verdad"), QStringLiteral("lo que es conforme a la realidad tal como Dios la conoce y revela")},
        {QStringLiteral("redención"), QStringLiteral("el rescate de la esclavitud del pecado al precio de la sangre de Cristo")},
        {QStringLiteral("obediencia"), QStringLiteral("conformidad voluntaria a la voluntad revelada de Dios")},
        {QStringLiteral("adoración"), QStringLiteral("el honor, la alabanza y la reverencia debidos a Dios solamente")},
    };
    return glosses;
}

// Besides the two ASCII breaks this covers the Unicode line and paragraph separators.
// isQuizBlank() accepts these characters as well, so a full stop right before a break still ends a
// sentence.
bool isQuizLineBreak(char32_t c)
{
    return c == U'\n' || c == U'\r' || c == 0x2028 || c == 0x2029;
}

bool isQuizBlank(char32_t c)
{
    return QChar::isSpace(c);
}

// The shortest prefix ending in ".", "!" or "?" before white space or the end, without
// crossing a line break; kept only when it has enough words, else the whole text.
QString quizSentenceOf(const QString &text)
{
    const QString trimmed = text.trimmed();
    const qsizetype length = trimmed.size();
    for (qsizetype at = 0; at < length; ++at) {
        const QChar c = trimmed.at(at);
        // A break before any sentence end stops the search, and the whole trimmed text is used,
        // not just its first line. A heading line without a full stop is therefore never taken for
        // the sentence.
        if (isQuizLineBreak(c.unicode())) {
            break;
        }
        // The mark has to be followed by white space or the end, so the point in "3.5" does not
        // count. An abbreviation followed by a space does.
        if ((c == QLatin1Char('.') || c == QLatin1Char('!') || c == QLatin1Char('?'))
            && (at + 1 == length || isQuizBlank(trimmed.at(at + 1).unicode()))) {
            const QString sentence = trimmed.left(at + 1);
            // Pieces between runs of white space; the prefix starts with none, as the text is trimmed.
            qsizetype pieces = 1;
            // Counts each step from white space to something else. "Grace saves us." has two such
            // steps, so three pieces.
            for (qsizetype i = 1; i < sentence.size(); ++i) {
                if (!isQuizBlank(sentence.at(i).unicode()) && isQuizBlank(sentence.at(i - 1).unicode())) {
                    ++pieces;
                }
            }
            // The first sentence end decides. With "Grace saves us. It is free to all." the first
            // sentence has three pieces, fewer than five, so the whole text is returned and no
            // longer prefix is tried.
            return pieces >= kSentencePiecesMin ? sentence : trimmed;
        }
    }
    return trimmed;
}

// A stretch of text given as a position and a length in UTF-16 units, so it can be passed to
// QString::mid() as it is.
struct QuizLetterRun
{
    qsizetype start;
    qsizetype length;
};

// The runs of letters (any script, letters outside the first plane included); digits,
// apostrophes, hyphens and combining marks end a run.
QList<QuizLetterRun> quizLetterRuns(const QString &text)
{
    QList<QuizLetterRun> runs;
    // -1 means that no run is open.
    qsizetype start = -1;
    const qsizetype length = text.size();
    for (qsizetype at = 0; at < length;) {
        char32_t c = text.at(at).unicode();
        qsizetype width = 1;
        // A surrogate pair is joined into one code point before the letter test, as neither half
        // is a letter by itself. A lone half stays as it is and ends the run.
        if (QChar::isHighSurrogate(c) && at + 1 < length && text.at(at + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text.at(at), text.at(at + 1));
            width = 2;
        }
        if (QChar::isLetter(c)) {
            if (start < 0) {
                start = at;
            }
        } else if (start >= 0) {
            runs.append(QuizLetterRun{start, at - start});
            start = -1;
        }
        at += width;
    }
    // A run that reaches the end of the text has no character after it to close it, so it is added
    // here.
    if (start >= 0) {
        runs.append(QuizLetterRun{start, length - start});
    }
    return runs;
}

} // namespace

// A 32-bit FNV-1a hash over the UTF-8 bytes, the same on every platform and in every run, which
// qHash does not promise. Exercises depend on these values, so a change here would redraw all of
// them.
int quizSeedOf(const QString &text)
{
    std::uint32_t hash = 2166136261U;
    for (const char byte : text.toUtf8()) {
        // Without the cast, a byte of 0x80 or more would be sign-extended where char is signed and
        // would change the upper bits. The product wraps modulo 2^32, as the hash intends.
        hash = (hash ^ std::uint8_t(byte)) * 16777619U;
    }
    // Clears the top bit so that the result fits an int and is never negative: 0x80000001 becomes
    // 1.
    return int(hash & 0x7FFFFFFFU);
}

// Every language other than Spanish gets the English pool. buildSentenceExercise() chooses its
// stop words by the same test, so the two stay in step.
const QStringList &sentenceDistractorPoolFor(StudyLanguage language)
{
    return language == StudyLanguage::es ? spanishSentencePool() : englishSentencePool();
}

// Looks up the word without regard to case, so "Grace" and "grace" give the same gloss. Only the
// listed form is found: "graces" gives none.
std::optional<QString> glossForWord(const QString &word, bool spanish)
{
    const QHash<QString, QString> &table = spanish ? spanishGlosses() : englishGlosses();
    const auto found = table.constFind(word.toLower());
    if (found == table.cend()) {
        return std::nullopt;
    }
    return *found;
}

// Gives nothing only when the sentence has no letter at all; otherwise a blank is always found.
// `before`, `answer` and `after` joined together are exactly the sentence, punctuation and spacing
// included.
std::optional<SentenceExercise> buildSentenceExercise(
    const QString &text, const QString &seedKey, StudyLanguage language, const QString &heading)
{
    const QString sentence = quizSentenceOf(text);
    // A combining mark is no letter, so it splits a word: a word that decomposes is never
    // the blank whole.
    const QList<QuizLetterRun> runs = quizLetterRuns(sentence);
    if (runs.isEmpty()) {
        return std::nullopt;
    }
    // Whole words in lower case. A heading with "Grace" rules out "grace" as the blank, but not
    // "graces".
    QSet<QString> headingWords;
    for (const QuizLetterRun &run : quizLetterRuns(heading)) {
        headingWords.insert(heading.mid(run.start, run.length).toLower());
    }
    const auto notInHeading = [&](const QuizLetterRun &run) { return !headingWords.contains(sentence.mid(run.start, run.length).toLower()); };
    const QSet<QString> &stopWords = language == StudyLanguage::es ? spanishStopWords() : englishStopWords();
    // For "Christ saves sinners by grace." under the heading "Grace", the candidates are Christ,
    // saves and sinners: "by" is too short and "grace" is in the heading.
    QList<QuizLetterRun> candidates;
    for (const QuizLetterRun &run : runs) {
        if (run.length >= kCandidateLettersMin && !stopWords.contains(sentence.mid(run.start, run.length).toLower()) && notInHeading(run)) {
            candidates.append(run);
        }
    }
    // Short and common words rather than one the heading shows; the heading's only when
    // the sentence has nothing else.
    if (candidates.isEmpty()) {
        std::copy_if(runs.cbegin(), runs.cend(), std::back_inserter(candidates), notInHeading);
    }
    // `runs` is not empty at this point, so the draw below always has at least one candidate to
    // choose from.
    if (candidates.isEmpty()) {
        candidates = runs;
    }

    // One generator for every draw, in a fixed order: the answer, the distractors, the options.
    SeededRandom random{std::uint64_t(quizSeedOf(seedKey))};
    const QuizLetterRun chosen = candidates.at(qsizetype(random.nextBelow(std::uint64_t(candidates.size()))));
    const QString answer = sentence.mid(chosen.start, chosen.length);

    QStringList distractors;
    // Compared in lower case, because the sentence may write "Grace" where the pool has "grace".
    // Otherwise the same word could appear twice among the options.
    const QString answerLower = answer.toLower();
    for (const QString &word : sentenceDistractorPoolFor(language)) {
        if (word.toLower() != answerLower) {
            distractors.append(word);
        }
    }
    // The whole remaining pool is shuffled and the first three words are taken below, which gives
    // distinct words without checking for repeats.
    seededShuffle(distractors, random);

    SentenceExercise exercise;
    // If "sinners" at position 13 is chosen in the example above, `before` is "Christ saves " and
    // `after` is " by grace.".
    exercise.before = sentence.left(chosen.start);
    exercise.after = sentence.mid(chosen.start + chosen.length);
    exercise.answer = answer;
    exercise.options.append(answer);
    exercise.options.append(distractors.mid(0, kDistractorCount));
    // The answer went in first, so without this shuffle it would always be the first option. Its
    // position is not recorded; it can be found by comparing with `answer`.
    seededShuffle(exercise.options, random);
    return exercise;
}
