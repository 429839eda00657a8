/*
 * Generates a complete-the-verse quiz from tagged Bible texts and returns its files as bytes,
 * without writing them to disk. build() first counts in how many King James verses each Strong's
 * number occurs, then has ChapterQuestions make up to five questions for each chapter. Those
 * counts limit which words may be asked for and set the difficulty, and the Strong's numbers carry
 * a finished question over to the other two texts. Shuffles are seeded from book, chapter and
 * verse, so the same input gives the same choices. Question files and the index are parsed again
 * before they are accepted. textOf(), renumberedVerses() and firstHeadings() turn other data into
 * the shapes used here.
 */
#include "trivia_bank.h"

#include "verse_text_builder.h"

#include "constants/bible_books.h"
#include "features/paths/application/trivia_library.h"
#include "models/trivia_question.h"
#include "utils/seeded_random.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <stdexcept>

namespace TriviaBank {

namespace {

const QString kBlank = QStringLiteral("_____");

// Both maps are filled together and have the same keys, so a verse found in one can be looked up
// in the other without a check.
struct ChapterWords
{
    // Verse number → its alignment, for verses whose text is not empty.
    QMap<int, VerseAlignment> verses;
    QMap<int, QString> texts;
};

// A verse with blank text is left out entirely, so it is neither asked about nor a source of
// options, and a wording for it is not found.
ChapterWords alignChapter(const QMap<int, Verse> &chapter)
{
    ChapterWords words;
    for (auto it = chapter.cbegin(); it != chapter.cend(); ++it) {
        if (it->text.trimmed().isEmpty()) {
            continue;
        }
        words.verses.insert(it.key(), alignVerseWords(it->text, it->tags));
        // The text is stored untrimmed because the word offsets of the alignment count from its
        // first character.
        words.texts.insert(it.key(), it->text);
    }
    return words;
}

QString surfaceOf(const QString &text, const AlignedWord &word)
{
    return text.mid(word.start, word.end - word.start);
}

int letterCount(const QString &word)
{
    // Digits, apostrophes and hyphens don't count, so "Lord's" has 5 letters.
    return int(std::count_if(word.cbegin(), word.cend(), [](QChar c) { return c.isLetter(); }));
}

// "lehem" of "Beth-lehem": a piece of a hyphenated word is no word to ask for or offer.
bool partOfCompound(const QString &text, const AlignedWord &word)
{
    // Looks at the characters just outside the word, since the alignment may split a compound into
    // separate words. Three hyphen characters are known; a dash is not one of them and leaves its
    // neighbours usable.
    const auto isHyphen = [](QChar c) { return c == QLatin1Char('-') || c == QChar(0x2010) || c == QChar(0x2011); };
    return (word.start > 0 && isHyphen(text[word.start - 1])) || (word.end < text.size() && isHyphen(text[word.end]));
}

bool startsUpper(const QString &word)
{
    return !word.isEmpty() && word.front().isUpper();
}

// The span of the one run of consecutive words carrying the number; none when no run or
// more than one carries it.
std::optional<std::pair<int, int>> onlyRunOf(const VerseAlignment &alignment, const QString &strong)
{
    // With numbers A A B the run spans the first two words; with A B A there are two runs and the
    // answer is none, because blanking one would leave the other rendering standing in the
    // question. A word with another number, or with none, ends a run.
    std::optional<std::pair<int, int>> run;
    bool inRun = false;
    for (const AlignedWord &word : alignment.words) {
        if (word.strong == strong) {
            if (!inRun) {
                if (run) {
                    return std::nullopt;
                }
                run = std::make_pair(word.start, word.end);
            } else {
                run->second = word.end;
            }
            inRun = true;
        } else {
            inRun = false;
        }
    }
    return run;
}

// The text of the first run of the number in the chapter.
std::optional<QString> firstRunIn(const ChapterWords &chapter, const QString &strong)
{
    for (auto it = chapter.verses.cbegin(); it != chapter.verses.cend(); ++it) {
        const QString &text = chapter.texts[it.key()];
        for (qsizetype i = 0; i < it->words.size(); ++i) {
            if (it->words[i].strong != strong) {
                continue;
            }
            qsizetype last = i;
            // Takes in every following word with the same number, so a number rendered by two
            // words is offered as the whole phrase, along with the spaces between them.
            while (last + 1 < it->words.size() && it->words[last + 1].strong == strong) {
                ++last;
            }
            return text.mid(it->words[i].start, it->words[last].end - it->words[i].start);
        }
    }
    return std::nullopt;
}

// Ignores case, so "Lord" and "lord" count as the same option, and a blank text fails the whole
// set.
bool allDistinct(const QStringList &texts)
{
    QSet<QString> seen;
    for (const QString &text : texts) {
        const QString folded = text.toLower();
        if (text.trimmed().isEmpty() || seen.contains(folded)) {
            return false;
        }
        seen.insert(folded);
    }
    return true;
}

// The question over one wording of the verse: `frame` + reference + opening quote, the
// text with the run blanked, the closing quote. The run and the other wording's options
// come from the same chapter of that wording.
struct Wording
{
    QString question;
    // May be several words, unlike the King James answer, because a whole run is blanked.
    QString answer;
    QStringList wrong;
};

// Carries a finished King James question over to another text by its Strong's numbers. It is all
// or nothing: if the verse, the answer or one of the options can't be found, the result is none
// and the question simply lacks this wording.
std::optional<Wording> wordingIn(const ChapterWords &chapter, int verse, const QString &answerStrong, const QStringList &wrongStrongs,
    const QString &lead, const QString &open, const QString &close)
{
    const auto alignment = chapter.verses.constFind(verse);
    if (alignment == chapter.verses.constEnd()) {
        return std::nullopt;
    }
    const std::optional<std::pair<int, int>> run = onlyRunOf(*alignment, answerStrong);
    if (!run) {
        return std::nullopt;
    }
    const QString &text = chapter.texts[verse];
    Wording wording;
    wording.answer = text.mid(run->first, run->second - run->first);
    for (const QString &strong : wrongStrongs) {
        const std::optional<QString> option = firstRunIn(chapter, strong);
        // One option short would leave this wording with fewer choices than the King James
        // question, so a missing one ends the attempt.
        if (!option) {
            return std::nullopt;
        }
        wording.wrong.append(*option);
    }
    // Options that differ in the King James text may share a word here, because a translation can
    // render two numbers alike; two equal choices would then appear.
    if (!allDistinct(QStringList{wording.answer} + wording.wrong)) {
        return std::nullopt;
    }
    wording.question = lead + open + text.left(run->first) + kBlank + text.mid(run->second) + close;
    return wording;
}

// The number travels with the word so that wordingIn() can find the matching option in the other
// texts.
struct Option
{
    QString text;
    QString strong;
};

// One instance is shared by all chapters of a run and is only added to, so the totals cover the
// whole bank.
struct BankCounts
{
    int questions = 0;
    int oldTestament = 0;
    int newTestament = 0;
    // Places 0, 1 and 2 are easy, medium and hard; build() reads them by these indices, so
    // triviaDifficultyPlace() has to agree with them.
    int difficulty[3] = {0, 0, 0};
    int modern = 0;
    int spanish = 0;
    int chapters = 0;
    int versesRead = 0;
    int versesMismatched = 0;
    int versesWithAnswers = 0;
    QStringList chaptersWithout;
};

// Walks one chapter and makes its questions.
class ChapterQuestions
{
public:
    // The King James chapter is aligned for every object, the other two texts only when the inputs
    // have them. Their optionals stay empty otherwise, which makeQuestion() takes as a sign to
    // skip that wording.
    ChapterQuestions(const Inputs &inputs, const Book &book, int chapter, const QMap<int, Verse> &verses,
        const QHash<QString, int> &verseFrequency, BankCounts &counts)
        : m_inputs(inputs)
        , m_book(book)
        , m_chapter(chapter)
        , m_kjv(alignChapter(verses))
        , m_frequency(verseFrequency)
        , m_counts(counts)
    {
        if (inputs.bsb) {
            // value() answers an empty map for a book or chapter the text lacks, so the alignment
            // is then empty and no wording is found for it.
            m_bsb = alignChapter(inputs.bsb->value(book.id).value(chapter));
        }
        if (inputs.rv1909) {
            QMap<int, Verse> spanish = inputs.rv1909->value(book.id).value(chapter);
            for (auto it = spanish.begin(); it != spanish.end();) {
                // Verses listed as renumbered are removed before aligning, so they get no Spanish
                // question and lend no options. The key must have the same "book:chapter:verse"
                // form that renumberedVerses() builds. erase() already returns the next position,
                // which is why the loop header has no increment.
                it = inputs.rv1909Renumbered.contains(QStringLiteral("%1:%2:%3").arg(book.id).arg(chapter).arg(it.key()))
                    ? spanish.erase(it)
                    : std::next(it);
            }
            m_rv = alignChapter(spanish);
        }
    }

    QList<TriviaQuestion> questions;
    // Each entry has the id of its question; the list can be shorter than `questions`, since not
    // each question finds a Spanish wording.
    QList<TriviaQuestionText> spanish;

    // Works in two passes: it first collects the verses with a usable answer word, then divides
    // them into five stretches and takes at most one question from each. This spreads the
    // questions over the chapter and leaves them in verse order.
    void make()
    {
        // The verses that have at least one answer word, in order.
        QList<std::pair<int, QList<AlignedWord>>> candidates;
        for (auto it = m_kjv.verses.cbegin(); it != m_kjv.verses.cend(); ++it) {
            ++m_counts.versesRead;
            // With tags left unmatched, a word may carry the wrong number, and both the difficulty
            // and the other wordings depend on that number.
            if (it->unmatchedTags > 0) {
                ++m_counts.versesMismatched;
                continue;
            }
            const QString &text = m_kjv.texts[it.key()];
            // Verses of fewer than six words or more than 240 characters are not asked about, but
            // wrongOptions() may still take words from them.
            if (VerseWords::words(text).size() < 6 || text.size() > 240) {
                continue;
            }
            // Counts words and not runs: two neighbouring words with the same number already rule
            // it out as an answer, so the King James blank stands for exactly one word.
            QHash<QString, int> inVerse;
            for (const AlignedWord &word : it->words) {
                if (!word.strong.isEmpty()) {
                    inVerse[word.strong] += 1;
                }
            }
            QList<AlignedWord> answers;
            for (const AlignedWord &word : it->words) {
                // An answer must have a number of its own in the verse, must not be marked as
                // added, and needs at least 4 letters. A number found in exactly maxAnswerVerses
                // verses still passes; one more and it is too common.
                if (word.strong.isEmpty() || word.added || inVerse.value(word.strong) != 1
                    || m_frequency.value(word.strong) > m_inputs.maxAnswerVerses || letterCount(surfaceOf(text, word)) < 4
                    || partOfCompound(text, word)) {
                    continue;
                }
                answers.append(word);
            }
            if (!answers.isEmpty()) {
                candidates.append({it.key(), answers});
            }
        }
        m_counts.versesWithAnswers += int(candidates.size());

        const qsizetype n = candidates.size();
        for (int run = 0; run < 5; ++run) {
            QList<qsizetype> order;
            // Integer division makes the stretches adjoin without overlap, so no verse is asked
            // twice and question ids stay unique. Seven candidates give the ranges 0-1, 1-2, 2-4,
            // 4-5 and 5-7, with the end left out; three candidates leave two stretches empty and
            // give at most three questions.
            for (qsizetype i = run * n / 5; i < (run + 1) * n / 5; ++i) {
                order.append(i);
            }
            // Each stretch has its own seed, so its order does not depend on how many random
            // numbers were drawn before it.
            SeededRandom random(stableHash64(QStringLiteral("%1.%2#%3").arg(m_book.id).arg(m_chapter).arg(run)));
            seededShuffle(order, random);
            // Tries the verses of the stretch in shuffled order until one works; when none does,
            // the stretch gives no question.
            for (const qsizetype i : order) {
                if (makeQuestion(candidates[i].first, candidates[i].second)) {
                    break;
                }
            }
        }
    }

private:
    // Takes the answer words by value because it shuffles them. It tries them one after another
    // and answers false when none of them finds three wrong options; nothing has been added or
    // counted in that case.
    bool makeQuestion(int verse, QList<AlignedWord> answers)
    {
        const QString id = QStringLiteral("%1.%2.%3").arg(m_book.id).arg(m_chapter).arg(verse);
        // Seeded from the verse's own id, so the answer and options chosen for a verse do not
        // depend on which verses were tried before it.
        SeededRandom random(stableHash64(id));
        seededShuffle(answers, random);
        const QString &text = m_kjv.texts[verse];
        // Lower-cased, because wrongOptions() compares its candidates in lower case with the words
        // the reader can see in the verse.
        QSet<QString> verseWords;
        for (const VerseWords::WordSpan &span : VerseWords::words(text)) {
            verseWords.insert(text.mid(span.start, span.end - span.start).toLower());
        }
        for (const AlignedWord &answer : std::as_const(answers)) {
            const QString answerText = surfaceOf(text, answer);
            const QList<Option> wrong = wrongOptions(verse, answer.strong, answerText, verseWords, random);
            if (wrong.size() < 3) {
                continue;
            }
            TriviaQuestion question;
            question.id = id;
            question.book = m_book.id;
            question.chapter = m_chapter;
            const QString reference = QStringLiteral("%1:%2").arg(m_chapter).arg(verse);
            question.question = QStringLiteral("Complete ") + m_book.name + QLatin1Char(' ') + reference + QStringLiteral(": “")
                + text.left(answer.start) + kBlank + text.mid(answer.end) + QStringLiteral("”");
            question.answer = answerText;
            // Kept in the same order as the wrong options, so that an option in another wording
            // stands at the same place as its King James counterpart.
            QStringList wrongStrongs;
            for (const Option &option : wrong) {
                question.wrong.append(option.text);
                wrongStrongs.append(option.strong);
            }
            question.verses = {verse};
            // Rarer words are harder. With easyFrom 50 and hardBelow 10, a word found in 50 verses
            // is easy, one in 49 or 10 is medium and one in 9 is hard. The easy test comes first,
            // so it wins if the two limits overlap.
            const int frequency = m_frequency.value(answer.strong);
            question.difficulty = frequency >= m_inputs.easyFrom ? TriviaDifficulty::easy
                : frequency >= m_inputs.hardBelow                ? TriviaDifficulty::medium
                                                                 : TriviaDifficulty::hard;
            if (m_bsb) {
                const std::optional<Wording> modern = wordingIn(*m_bsb, verse, answer.strong, wrongStrongs,
                    QStringLiteral("Complete ") + m_book.name + QLatin1Char(' ') + reference + QStringLiteral(": "), QStringLiteral("“"),
                    QStringLiteral("”"));
                if (modern) {
                    question.modernQuestion = modern->question;
                    question.modernAnswer = modern->answer;
                    question.modernWrong = modern->wrong;
                    ++m_counts.modern;
                }
            }
            if (m_rv) {
                const QString name = bookNameIn(StudyLanguage::es, m_book.id, m_book.name);
                const std::optional<Wording> es = wordingIn(*m_rv, verse, answer.strong, wrongStrongs,
                    QStringLiteral("Completa ") + name + QLatin1Char(' ') + reference + QStringLiteral(": "), QStringLiteral("«"),
                    QStringLiteral("»"));
                if (es) {
                    // Kept apart from the question and tied to it by id, because the Spanish texts
                    // go into files of their own.
                    spanish.append({id, es->question, es->answer, es->wrong, QString()});
                    ++m_counts.spanish;
                }
            }
            // Counted here, after the options were found, so words tried in vain leave no trace in
            // the totals.
            ++m_counts.questions;
            ++(m_book.newTestament ? m_counts.newTestament : m_counts.oldTestament);
            ++m_counts.difficulty[triviaDifficultyPlace(question.difficulty)];
            questions.append(question);
            return true;
        }
        return false;
    }

    // Collects words from the other verses of the chapter and returns up to three, fewer when the
    // chapter has too little to offer; the caller has to check the size. It draws from the
    // caller's random sequence, so an extra draw in here would change later choices for the same
    // verse.
    QList<Option> wrongOptions(
        int verse, const QString &answerStrong, const QString &answerText, const QSet<QString> &verseWords, SeededRandom &random) const
    {
        QList<Option> near;
        QList<Option> far;
        const int answerLetters = letterCount(answerText);
        for (auto it = m_kjv.verses.cbegin(); it != m_kjv.verses.cend(); ++it) {
            // A verse whose tagging does not match its words offers none of them.
            if (it.key() == verse || it->unmatchedTags > 0) {
                continue;
            }
            const QString &text = m_kjv.texts[it.key()];
            for (const AlignedWord &word : it->words) {
                // A word with the answer's own number is left out because it could be just as
                // right as the answer.
                if (word.strong.isEmpty() || word.strong == answerStrong || word.added || partOfCompound(text, word)) {
                    continue;
                }
                const QString surface = surfaceOf(text, word);
                // A word already visible in the verse would be a poor choice, and a lone capital
                // among lower-case options, or the reverse, would point to the answer. Hence the
                // first letter must match the answer's in case.
                if (verseWords.contains(surface.toLower()) || startsUpper(surface) != startsUpper(answerText)) {
                    continue;
                }
                (std::abs(letterCount(surface) - answerLetters) <= 3 ? near : far).append({surface, word.strong});
            }
        }
        // Words within 3 letters of the answer's length are "near": for an answer of 6 letters,
        // those of 3 to 9. The far pool is used only to fill up when the near one yields fewer
        // than three. A word enters once for each occurrence, so frequent ones are more likely to
        // be drawn.
        seededShuffle(near, random);
        seededShuffle(far, random);
        QList<Option> chosen;
        QSet<QString> strongs;
        QSet<QString> texts;
        for (const QList<Option> *pool : {&near, &far}) {
            for (const Option &option : *pool) {
                if (chosen.size() == 3) {
                    return chosen;
                }
                // Both tests are needed: one number can appear in several forms, and one form can
                // stand for several numbers.
                if (strongs.contains(option.strong) || texts.contains(option.text.toLower())) {
                    continue;
                }
                strongs.insert(option.strong);
                texts.insert(option.text.toLower());
                chosen.append(option);
            }
        }
        return chosen;
    }

    // The inputs, the book, the frequencies and the counts are held by reference and must outlive
    // this object.
    const Inputs &m_inputs;
    const Book &m_book;
    int m_chapter;
    ChapterWords m_kjv;
    std::optional<ChapterWords> m_bsb;
    std::optional<ChapterWords> m_rv;
    const QHash<QString, int> &m_frequency;
    BankCounts &m_counts;
};

// Builds the JSON of one book and parses it again with the library's own reader. A difference
// between what was put in and what comes back, the order of chapters included, stops the run with
// an exception instead of giving a file that reads differently.
QByteArray checkedBookFile(const QString &path, const QString &bookId, const QList<std::pair<int, QList<TriviaQuestion>>> &chapters)
{
    Json json = Json::object();
    // `out` refers to a value inside `json`, so no other key should be added to `json` while it is
    // in use.
    Json &out = json["chapters"] = Json::object();
    for (const auto &[chapter, questions] : chapters) {
        Json list = Json::array();
        for (const TriviaQuestion &question : questions) {
            list.push_back(question.toJson());
        }
        out[ss(QString::number(chapter))] = std::move(list);
    }
    const QByteArray bytes = toJsonBytes(json);
    // The file as the app will read it.
    const TriviaBook back = TriviaLibrary::bookFromJson(bookId, parseJsonObject(bytes));
    if (back.chapters != chapters) {
        throw std::runtime_error("trivia: " + path.toStdString() + " does not read back as written");
    }
    return bytes;
}

// The reader gives the Spanish texts as one table by question id, so the comparison is made on
// that form. It does not cover which chapter a text was listed under.
QByteArray checkedSpanishFile(const QString &path, const QList<std::pair<int, QList<TriviaQuestionText>>> &chapters)
{
    Json json = Json::object();
    Json &out = json["chapters"] = Json::object();
    QHash<QString, TriviaQuestionText> expected;
    for (const auto &[chapter, texts] : chapters) {
        Json list = Json::array();
        for (const TriviaQuestionText &text : texts) {
            list.push_back(text.toJson());
            // Relies on ids being unique within the book; a second text with the same id would
            // replace the first.
            expected.insert(text.id, text);
        }
        out[ss(QString::number(chapter))] = std::move(list);
    }
    const QByteArray bytes = toJsonBytes(json);
    if (TriviaLibrary::spanishFromJson(parseJsonObject(bytes)) != expected) {
        throw std::runtime_error("trivia: " + path.toStdString() + " does not read back as written");
    }
    return bytes;
}

} // namespace

// Reshapes a translation into nested maps by book, chapter and verse and asks `tagsFor` for the
// tags of each verse. If a verse number comes twice in a chapter, the later one replaces the
// earlier.
Text textOf(const GeneratedTranslation &translation, const std::function<QList<TaggedWord>(const QString &, int, int)> &tagsFor)
{
    Text text;
    for (const GeneratedBook &book : translation.books) {
        Chapters &chapters = text[book.id];
        for (const GeneratedChapter &chapter : book.chapters) {
            QMap<int, Verse> &verses = chapters[chapter.number];
            for (const GeneratedVerse &verse : chapter.verses) {
                verses.insert(verse.number, {verse.text, tagsFor(book.id, chapter.number, verse.number)});
            }
        }
    }
    return text;
}

QSet<QString> renumberedVerses(const GeneratedTranslation &translation)
{
    // Depends on the wording of the translation's notes: "rv: GEN 3:5 also holds what" yields
    // "GEN:3:5", and other notes are ignored. If that wording changes where the notes are made,
    // this pattern must follow, or such verses would no longer be kept out of the Spanish
    // questions.
    static const QRegularExpression note(QStringLiteral("^[^:]+: (\\S+) (\\d+):(\\d+) also holds what"));
    QSet<QString> verses;
    for (const QString &line : translation.notes) {
        const auto match = note.match(line);
        if (match.hasMatch()) {
            verses.insert(match.captured(1) + QLatin1Char(':') + match.captured(2) + QLatin1Char(':') + match.captured(3));
        }
    }
    return verses;
}

// Picks for each chapter the first top-level heading in section order. A section is filed under
// the chapter in which it begins, so one running from chapter 3 into 4 gives chapter 4 nothing,
// and a chapter in which none begins has no entry.
QMap<int, Heading> firstHeadings(const BsbCrossReferences::Book &book)
{
    QMap<int, Heading> headings;
    for (const BsbCrossReferences::Section &section : book.sections) {
        const QString title = section.heading.trimmed();
        if (section.level != 1 || section.verses.isEmpty() || title.isEmpty()) {
            continue;
        }
        const auto [chapter, verse] = section.verses.first();
        if (!headings.contains(chapter)) {
            headings.insert(chapter, {verse, title});
        }
    }
    return headings;
}

// Counts frequencies first, since the choice of answers needs the totals of the whole text, and
// then makes the questions book by book. Headings follow, and the counts come last because they
// include the size of all files.
Output build(const Inputs &inputs)
{
    // How many KJV verses each number occurs in.
    QHash<QString, int> verseFrequency;
    for (const Chapters &chapters : inputs.kjv) {
        for (const QMap<int, Verse> &verses : chapters) {
            for (const Verse &verse : verses) {
                // The set makes a number that occurs three times in a verse count once, so the
                // figure is a number of verses, not of occurrences.
                QSet<QString> numbers;
                for (const TaggedWord &tag : verse.tags) {
                    if (!tag.strong.isEmpty()) {
                        numbers.insert(tag.strong);
                    }
                }
                for (const QString &number : numbers) {
                    verseFrequency[number] += 1;
                }
            }
        }
    }

    Output output;
    BankCounts counts;
    Json index = Json::object();
    Json &indexBooks = index["books"] = Json::object();
    for (const Book &book : inputs.books) {
        const Chapters chapters = inputs.kjv.value(book.id);
        QList<std::pair<int, QList<TriviaQuestion>>> bookQuestions;
        QList<std::pair<int, QList<TriviaQuestionText>>> bookSpanish;
        Json bookIndex = Json::object();
        for (auto chapter = chapters.cbegin(); chapter != chapters.cend(); ++chapter) {
            ++counts.chapters;
            ChapterQuestions made(inputs, book, chapter.key(), *chapter, verseFrequency, counts);
            made.make();
            // Such a chapter is listed by name and left out of both the index and the book file,
            // which keeps the chapter check on the index below true.
            if (made.questions.isEmpty()) {
                counts.chaptersWithout.append(QStringLiteral("%1 %2").arg(book.id).arg(chapter.key()));
                continue;
            }
            bookIndex[ss(QString::number(chapter.key()))] = int(made.questions.size());
            bookQuestions.append({chapter.key(), made.questions});
            if (!made.spanish.isEmpty()) {
                bookSpanish.append({chapter.key(), made.spanish});
            }
        }
        // A book without questions gets no file, and so must not appear in the index either.
        if (bookQuestions.isEmpty()) {
            continue;
        }
        indexBooks[ss(book.id)] = std::move(bookIndex);
        const QString path = kFolder + book.id + QStringLiteral(".json");
        output.files.insert(path, checkedBookFile(path, book.id, bookQuestions));
        if (!bookSpanish.isEmpty()) {
            const QString spanishPath = kFolder + QStringLiteral("es/") + book.id + QStringLiteral(".json");
            output.files.insert(spanishPath, checkedSpanishFile(spanishPath, bookSpanish));
        }
    }
    const QByteArray indexBytes = toJsonBytes(index);
    // The chapters read back from the index must equal those walked less those without questions:
    // with 50 walked and 2 empty, 48.
    if (TriviaIndex::fromJson(parseJsonObject(indexBytes)).chapterCount() != int(counts.chapters - counts.chaptersWithout.size())) {
        throw std::runtime_error("trivia: assets/trivia/index.json does not read back as written");
    }
    output.files.insert(kFolder + QStringLiteral("index.json"), indexBytes);

    Json headings = Json::object();
    Json &headingBooks = headings["books"] = Json::object();
    for (const Book &book : inputs.books) {
        // Headings do not depend on the questions: a chapter that got none can still have its
        // heading here.
        const QMap<int, Heading> chapters = inputs.bsbHeadings.value(book.id);
        if (chapters.isEmpty()) {
            continue;
        }
        Json out = Json::object();
        for (auto it = chapters.cbegin(); it != chapters.cend(); ++it) {
            out[ss(QString::number(it.key()))] = Json{{"t", ss(it->title)}, {"v", it->verse}};
        }
        headingBooks[ss(book.id)] = std::move(out);
    }
    output.files.insert(kFolder + QStringLiteral("headings.json"), toJsonBytes(headings));
    // Written with an empty list of books, in the same outer shape as headings.json.
    output.files.insert(kFolder + QStringLiteral("headings_es.json"), toJsonBytes(Json{{"books", Json::object()}}));

    // With no questions at all the share is 0.0, which avoids a division by zero; 800 of 1000
    // gives 0.8.
    const auto share = [&counts](int part) { return counts.questions ? double(part) / counts.questions : 0.0; };
    qint64 bytes = 0;
    // Runs after the last file has been inserted, so the sum covers the index and both heading
    // files too.
    for (const QByteArray &file : std::as_const(output.files)) {
        bytes += file.size();
    }
    output.counts = Json{{"bytes", bytes}, {"chapters", counts.chapters},
        {"chapters_with_questions", counts.chapters - int(counts.chaptersWithout.size())},
        {"chapters_without_questions", jsonStringList(counts.chaptersWithout)}, {"files", int(output.files.size())},
        {"hard", counts.difficulty[2]}, {"hard_below_verses", inputs.hardBelow}, {"easy", counts.difficulty[0]},
        {"easy_from_verses", inputs.easyFrom}, {"max_answer_verses", inputs.maxAnswerVerses}, {"medium", counts.difficulty[1]},
        {"modern", counts.modern}, {"modern_share", share(counts.modern)}, {"new_testament", counts.newTestament},
        {"old_testament", counts.oldTestament}, {"questions", counts.questions}, {"spanish", counts.spanish},
        {"spanish_share", share(counts.spanish)}, {"verses_mismatched", counts.versesMismatched}, {"verses_read", counts.versesRead},
        {"verses_with_answers", counts.versesWithAnswers}};
    // Keys sorted, as every manifest section.
    Json sorted = Json::object();
    // The keys are sorted as plain strings and the values copied over in that order, so a new
    // count can be added above at any place.
    std::vector<std::string> keys;
    for (auto it = output.counts.begin(); it != output.counts.end(); ++it) {
        keys.push_back(it.key());
    }
    std::sort(keys.begin(), keys.end());
    for (const std::string &key : keys) {
        sorted[key] = output.counts[key];
    }
    output.counts = std::move(sorted);
    return output;
}

// Joins the names as a sentence would: one alone, two with "and", three as "A, B and C". The King
// James text comes first in each case, as the questions are made from it.
QString creditLine(bool bsb, bool rv1909)
{
    QStringList texts{QStringLiteral("the King James Version (1769 text)")};
    if (bsb) {
        texts << QStringLiteral("the Berean Standard Bible");
    }
    if (rv1909) {
        texts << QStringLiteral("the Reina-Valera 1909");
    }
    QString list = texts.first();
    if (texts.size() == 2) {
        list = texts[0] + QStringLiteral(" and ") + texts[1];
    } else if (texts.size() == 3) {
        list = texts[0] + QStringLiteral(", ") + texts[1] + QStringLiteral(" and ") + texts[2];
    }
    return QStringLiteral("Credit line: Bible trivia questions generated from %1. Public domain.").arg(list);
}

QByteArray licenceNotice(bool bsb, bool rv1909)
{
    // States facts the code above sets: up to five questions for each chapter, one blanked word
    // and three other options from the same chapter. A change to those numbers in ChapterQuestions
    // needs a change here.
    QString text = QStringLiteral("Bible trivia questions (assets/trivia/)\n"
                                  "\n"
                                  "What it is: a complete-the-verse question bank made at build time by the asset\n"
                                  "generator, since no public-domain trivia bank exists. Each chapter has up to five\n"
                                  "questions that blank one word of a King James verse; the answer is the verse's own\n"
                                  "word and the three other options are words of other verses of the same chapter, so\n"
                                  "every answer stands in the verse it quotes.\n");
    if (bsb) {
        text += QStringLiteral("The same question is also written in the Berean Standard Bible's wording, aligned\n"
                               "through the Strong's numbers both texts carry; the chapter headings of the journeys\n"
                               "are the BSB's section headings.\n");
    }
    if (rv1909) {
        text += QStringLiteral("Its Spanish text is written over the Reina-Valera 1909 the same way, aligned\n"
                               "through the Strong's numbers of that text.\n");
    }
    text += QStringLiteral("\n"
                           "Sources:\n"
                           "- King James Version: the SWORD module engKJV2006eb, Debian package sword-text-kjv\n"
                           "  (display text and Strong's numbers). Public domain.\n");
    // The two flags choose the sources listed here just as they choose the paragraphs above, so a
    // text that was not used is not named.
    if (bsb) {
        text += QStringLiteral("- Berean Standard Bible: the publisher's USFM files (shared/data/bsb/usfm) for the\n"
                               "  text and the section headings, and its Strong's alignment\n"
                               "  (shared/data/bsb/strongs_display). Public domain (CC0 1.0 Universal).\n");
    }
    if (rv1909) {
        text += QStringLiteral("- Reina-Valera 1909: the SWORD module spaRV1909eb (\"Reina Valera 1909\"), Debian\n"
                               "  package sword-text-sparv 2.60-1, with Strong's numbers. Public domain.\n");
    }
    // Ends with creditLine() under the same flags, so the notice and the credit name the same
    // texts.
    text += QStringLiteral("\nLicence: public domain.\n\n") + creditLine(bsb, rv1909) + QLatin1Char('\n');
    return text.toUtf8();
}

} // namespace TriviaBank
