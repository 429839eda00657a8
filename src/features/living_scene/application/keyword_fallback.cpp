/*
 * Picks an original-language word for a trivia question by comparing the words of its answer and
 * text with the glosses of the tagged tokens in its verses. `resolveAll` drives the work: it
 * groups the questions by book, loads the finder once, then reads and scans one book at a time and
 * looks each winning Strong's number up in the finder. The scan itself runs in the background on a
 * job that carries its own data. Questions and glosses go through the same `contentWords`, so
 * their stems can be compared directly. A question that finds nothing is simply absent from the
 * result.
 */
#include "features/living_scene/application/keyword_fallback.h"

#include "features/lexicon/data/lexicon_finder_index.h"
#include "services/assets/asset_source.h"
#include "utils/background.h"

#include <QDebug>

#include <algorithm>
#include <array>
#include <exception>
#include <map>
#include <utility>

namespace {

const QSet<QString> &keywordNewTestamentBooks()
{
    // Ids are matched exactly, in this lowercase hyphenated form.
    static const QSet<QString> books{
        QStringLiteral("matthew"),
        QStringLiteral("mark"),
        QStringLiteral("luke"),
        QStringLiteral("john"),
        QStringLiteral("acts"),
        QStringLiteral("romans"),
        QStringLiteral("1-corinthians"),
        QStringLiteral("2-corinthians"),
        QStringLiteral("galatians"),
        QStringLiteral("ephesians"),
        QStringLiteral("philippians"),
        QStringLiteral("colossians"),
        QStringLiteral("1-thessalonians"),
        QStringLiteral("2-thessalonians"),
        QStringLiteral("1-timothy"),
        QStringLiteral("2-timothy"),
        QStringLiteral("titus"),
        QStringLiteral("philemon"),
        QStringLiteral("hebrews"),
        QStringLiteral("james"),
        QStringLiteral("1-peter"),
        QStringLiteral("2-peter"),
        QStringLiteral("1-john"),
        QStringLiteral("2-john"),
        QStringLiteral("3-john"),
        QStringLiteral("jude"),
        QStringLiteral("revelation"),
    };
    return books;
}

bool keywordAnyIn(const QStringList &words, const QSet<QString> &set)
{
    return std::any_of(words.begin(), words.end(), [&set](const QString &word) { return set.contains(word); });
}

// A book's questions in the order they first appeared.
struct KeywordBookGroup
{
    QString bookId;
    QList<const TriviaQuestion *> questions;
};

} // namespace

KeywordFallback &KeywordFallback::instance()
{
    // Built on first use and shared from then on, with both default dependencies.
    static KeywordFallback fallback;
    return fallback;
}

KeywordFallback::KeywordFallback()
    : KeywordFallback(Deps{})
{ }

KeywordFallback::KeywordFallback(Deps deps)
    : m_deps(std::move(deps))
{
    // Each dependency is filled in only when the caller left it empty, so one can be replaced
    // while the other keeps its default.
    if (!m_deps.readBook) {
        m_deps.readBook = [](QString bookId, QString corpus) {
            return LexemeTaggedBook::instance().book(std::move(bookId), std::move(corpus), std::nullopt);
        };
    }
    if (!m_deps.loadFinder) {
        m_deps.loadFinder = [] { return LexiconFinderIndex::load(); };
    }
}

const QSet<QString> &KeywordFallback::stopWords()
{
    static const QSet<QString> words = [] {
        // Words are tested against this list before stemming, which is why inflected forms such as
        // "thing" and "things" both stand here.
        const char *const list[] = {"the", "and", "for", "his", "her", "their", "him", "she", "they", "them", "was", "were", "that", "this",
            "with", "from", "not", "all", "unto", "which", "who", "whom", "its", "into", "out", "upon", "shall", "will", "did", "had",
            "have", "has", "are", "you", "your", "our", "thou", "thee", "thy", "said", "saith", "came", "come", "went", "one", "two",
            "also", "then", "there", "when", "what", "but", "because", "than", "very", "more", "most", "some", "any", "each", "every",
            "own", "made", "make", "obj", "lord", "god", "over", "toward", "before", "after", "again", "against", "among", "between",
            "about", "through", "even", "been", "being", "himself", "themselves", "yourselves", "thing", "things"};
        QSet<QString> set;
        for (const char *word : list) {
            set.insert(QString::fromLatin1(word));
        }
        return set;
    }();
    return words;
}

namespace {

// The stem of `word` as a view into it, and whether "y" follows (the suffix was "ies").
std::pair<QStringView, bool> keywordStem(QStringView word)
{
    static constexpr std::array<QLatin1StringView, 6> suffixes{QLatin1StringView("eth"), QLatin1StringView("ing"), QLatin1StringView("ies"),
        QLatin1StringView("ed"), QLatin1StringView("es"), QLatin1StringView("s")};
    // The first suffix that fits wins and only one is removed, so "ies" and "es" must come before
    // "s". At least three letters have to remain: "cities" gives "cit" plus "y", "dies" skips
    // "ies" and "es" and becomes "die", and "king" stays whole. The view returned points into
    // `word` and must not outlive it.
    for (const QLatin1StringView suffix : suffixes) {
        if (word.endsWith(suffix) && word.size() - suffix.size() >= 3) {
            return {word.first(word.size() - suffix.size()), suffix == QLatin1StringView("ies")};
        }
    }
    return {word, false};
}

// The stop words as views, looked up without making a string of each word.
const QSet<QStringView> &keywordStopViews()
{
    // The views point into the strings of the static set from `stopWords`, which lives as long as
    // the program and is never changed; views of a temporary set would dangle.
    static const QSet<QStringView> views = [] {
        QSet<QStringView> set;
        for (const QString &word : KeywordFallback::stopWords()) {
            set.insert(QStringView(word));
        }
        return set;
    }();
    return views;
}

} // namespace

QString KeywordFallback::stemWord(const QString &word)
{
    const auto [stem, y] = keywordStem(word);
    return y ? stem.toString() + QLatin1Char('y') : stem.toString();
}

// Returns the distinct stems in order of first appearance. Only a to z count as letters, so
// digits, apostrophes and accented letters end a word: "Lord's cities" splits into "lord", "s" and
// "cities", of which the first is a stop word, the second too short, and the third is kept as
// "city".
QStringList KeywordFallback::contentWords(const QString &text)
{
    QStringList words;
    const QSet<QStringView> &stops = keywordStopViews();
    // The lowered text needs a name of its own because every view taken below points into it.
    const QString lower = text.toLower();
    const QStringView all(lower);
    const auto take = [&](qsizetype from, qsizetype to) {
        const QStringView word = all.sliced(from, to - from);
        if (word.size() < 3 || stops.contains(word)) {
            return;
        }
        const auto [stem, y] = keywordStem(word);
        QString stemmed = y ? stem.toString() + QLatin1Char('y') : stem.toString();
        // Questions have a few dozen words: a scan of the list is cheaper than a set.
        if (!words.contains(stemmed)) {
            words.append(std::move(stemmed));
        }
    };
    qsizetype start = -1;
    for (qsizetype i = 0; i < all.size(); ++i) {
        const char16_t c = all[i].unicode();
        const bool letter = c >= u'a' && c <= u'z';
        if (letter && start < 0) {
            start = i;
        } else if (!letter && start >= 0) {
            take(start, i);
            start = -1;
        }
    }
    // A text that ends in a letter has no separator to close its last word, so it is taken here.
    if (start >= 0) {
        take(start, all.size());
    }
    return words;
}

// Weighs a morphology code: 2 for a noun, 1 for a code starting with V or A, 0 for anything else,
// which `scanBook` then passes over.
int KeywordFallback::partOfSpeech(const QString &code)
{
    QStringList segments;
    // A leading H not followed by a hyphen is a prefix to a slash-separated list of segments:
    // "HC/Ncmsa" becomes "C" and "Ncmsa" and weighs 2. Other codes are judged whole by their first
    // letter.
    if (code.startsWith(QLatin1Char('H')) && !code.startsWith(QLatin1StringView("H-"))) {
        segments = code.mid(1).split(QLatin1Char('/'));
    } else {
        segments = {code};
    }
    int result = 0;
    for (const QString &segment : segments) {
        if (segment.isEmpty()) {
            continue;
        }
        const QChar first = segment.front();
        if (first == QLatin1Char('N')) {
            // A noun segment outranks the others wherever it stands, while V or A counts only as
            // long as nothing was found before it.
            result = 2;
        } else if ((first == QLatin1Char('V') || first == QLatin1Char('A')) && result == 0) {
            result = 1;
        }
    }
    return result;
}

QString KeywordFallback::corpusFor(const QString &bookId)
{
    // An id outside the New Testament set, even an unknown one, falls to the Hebrew corpus.
    return keywordNewTestamentBooks().contains(bookId) ? LexemeTaggedBook::kGreek : LexemeTaggedBook::kHebrew;
}

// Chooses at most one token for each row, by the highest sum of part-of-speech weight and gloss
// bonus. It works from the job alone and touches no member, so it can run off the calling thread.
QList<KeywordScanResult> KeywordFallback::scanBook(const KeywordScanJob &job)
{
    QList<KeywordScanResult> results;
    if (!job.verses) {
        return results;
    }
    const QList<LexemeVerse> &verses = *job.verses;
    // Where each chapter's verses begin and end in the book's list.
    std::map<int, std::pair<qsizetype, qsizetype>> chapters;
    for (qsizetype i = 0; i < verses.size(); ++i) {
        // The range runs from a chapter's first verse to its last, so the verses of a chapter have
        // to stand together in the list; otherwise verses of another chapter would fall inside it.
        auto [it, inserted] = chapters.try_emplace(verses[i].chapter, i, i + 1);
        if (!inserted) {
            it->second.second = i + 1;
        }
    }
    // A gloss's content words, worked out once per scan.
    QHash<QString, QStringList> glossWords;
    for (const KeywordScanRow &row : job.rows) {
        const auto chapter = chapters.find(row.chapter);
        if (chapter == chapters.end()) {
            continue;
        }
        const QSet<QString> answerSet(row.answerWords.begin(), row.answerWords.end());
        const QSet<QString> questionSet(row.questionWords.begin(), row.questionWords.end());
        int best = 0;
        std::optional<KeywordScanResult> pick;
        for (qsizetype i = chapter->second.first; i < chapter->second.second; ++i) {
            const LexemeVerse &verse = verses[i];
            if (verse.verse < row.firstVerse || verse.verse > row.lastVerse) {
                continue;
            }
            for (const LexemeToken &token : verse.tokens) {
                // Without a Strong's number the token could not be looked up in the finder
                // afterwards.
                if (token.strong.isEmpty()) {
                    continue;
                }
                const int weight = partOfSpeech(token.morph);
                if (weight == 0) {
                    continue;
                }
                auto words = glossWords.constFind(token.gloss);
                // The iterator is used before the next insertion, which could invalidate it.
                if (words == glossWords.constEnd()) {
                    words = glossWords.insert(token.gloss, contentWords(token.gloss));
                }
                // A match with the answer outweighs any match with the question only: a verb
                // glossed with an answer word scores 1 + 4 = 5, a noun glossed with a question
                // word 2 + 1 = 3. A gloss sharing no word with either is passed over, whatever its
                // part of speech.
                const int bonus = keywordAnyIn(*words, answerSet) ? 4 : keywordAnyIn(*words, questionSet) ? 1 : 0;
                if (bonus == 0) {
                    continue;
                }
                // The strict comparison keeps the earliest token when scores tie.
                if (weight + bonus > best) {
                    best = weight + bonus;
                    pick = KeywordScanResult{row.id, token.strong, verse.verse};
                }
            }
        }
        if (pick) {
            results.append(std::move(*pick));
        }
    }
    return results;
}

// The questions are taken by value so that the list lives in the coroutine across its suspensions;
// the groups hold pointers into it, and it must not be modified while they are in use.
Task<QHash<QString, KeywordMatch>> KeywordFallback::resolveAll(QList<TriviaQuestion> questions)
{
    QHash<QString, KeywordMatch> matches;
    std::vector<KeywordBookGroup> groups;
    QHash<QString, std::size_t> groupOf;
    for (const TriviaQuestion &question : questions) {
        if (question.verses.isEmpty()) {
            continue;
        }
        // Assumes a new group at the end, and an existing one replaces the index. Indexes stay
        // valid when the vector grows, where pointers to its groups would not.
        std::size_t index = groups.size();
        if (const auto it = groupOf.constFind(question.book); it != groupOf.constEnd()) {
            index = *it;
        } else {
            groupOf.insert(question.book, index);
            groups.push_back(KeywordBookGroup{question.book, {}});
        }
        groups[index].questions.append(&question);
    }
    // Returns before the finder is loaded when no question names a verse.
    if (groups.empty()) {
        co_return matches;
    }

    ++m_finderLoads;
    const std::shared_ptr<const LexiconFinderIndex> finder = co_await m_deps.loadFinder();
    if (!finder || finder->isEmpty()) {
        co_return matches;
    }

    for (const KeywordBookGroup &group : groups) {
        // The id comes from the question bank, and the reader builds a path from it.
        if (!AssetSource::isSafeSegment(group.bookId)) {
            qWarning() << "[KeywordFallback] skipping an unsafe book id" << group.bookId;
            continue;
        }
        LexemeBookVerses verses;
        // A failed read costs only this book's questions; matches already gathered stay and the
        // next book is tried.
        try {
            verses = co_await m_deps.readBook(group.bookId, corpusFor(group.bookId));
        } catch (const std::exception &error) {
            qWarning() << "[KeywordFallback] could not read" << group.bookId << error.what();
            continue;
        }
        if (!verses || verses->isEmpty()) {
            continue;
        }
        KeywordScanJob job{verses, {}};
        job.rows.reserve(group.questions.size());
        for (const TriviaQuestion *question : group.questions) {
            // The verses are treated as one span from first to last, so 3 and 7 also cover 4 to 6;
            // grouping has already dropped questions without verses, which makes `front` and
            // `back` valid. Ids and word lists are copied into the row, so the scan needs no
            // pointer to a question.
            job.rows.append(KeywordScanRow{question->id, question->chapter, question->verses.front(), question->verses.back(),
                contentWords(question->answer), contentWords(question->question)});
        }
        QList<KeywordScanResult> rows;
        try {
            // A named function and task, not temporaries in the await: GCC 12 destroys a
            // temporary lambda there twice, and the job's rows with it.
            std::function<QList<KeywordScanResult>()> scan = [job = std::move(job)] { return scanBook(job); };
            auto task = runInBackground(std::move(scan));
            rows = co_await task;
        } catch (const std::exception &error) {
            qWarning() << "[KeywordFallback] scan of" << group.bookId << "failed:" << error.what();
            continue;
        }
        for (const KeywordScanResult &row : rows) {
            const FinderLemma *entry = finder->lemma(row.strongs);
            // A number the finder does not know leaves its question without a match; the scan's
            // second choice is not kept.
            if (!entry) {
                continue;
            }
            OriginalWord word;
            word.lemma = entry->lemma;
            // The alternative transliteration is preferred, with the plain one used when it is
            // empty.
            word.transliteration = entry->altTranslit.isEmpty() ? entry->translit : entry->altTranslit;
            word.gloss = entry->gloss;
            word.strongs = {row.strongs};
            // The language follows the finder entry's id, not the corpus the book was read from.
            word.isHebrew = entry->id.startsWith(QLatin1Char('H'));
            // If two results carry the same question id, the later one replaces the earlier.
            matches.insert(row.id, KeywordMatch{std::move(word), row.verse});
        }
    }
    co_return matches;
}
