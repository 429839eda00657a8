#pragma once

#include "features/lexicon/data/lexeme_tagged_book.h"
#include "features/living_scene/application/scene_keywords.h"
#include "models/trivia_question.h"
#include "utils/task.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class LexiconFinderIndex;

// One question of a scan, as plain values for the worker: the verses it cites and the
// content words of its answer and of its text.
struct KeywordScanRow
{
    QString id;
    int chapter = 0;
    int firstVerse = 0;
    int lastVerse = 0;
    QStringList answerWords;
    QStringList questionWords;
};

// A book's scan: its verses (shared, never changed) and one row per question.
struct KeywordScanJob
{
    LexemeBookVerses verses;
    QList<KeywordScanRow> rows;
};

// The word a scan picked for one question.
struct KeywordScanResult
{
    QString id;
    QString strongs;
    int verse = 0;

    friend bool operator==(const KeywordScanResult &, const KeywordScanResult &) = default;
};

// The original-language word of a trivia question from a chapter without a keyword table:
// in the verses the question cites, the noun, verb or adjective whose English gloss shares
// a content word with the answer (or, failing that, with the question). Books are read
// through the shared tagged-book reader; each book's scan runs on a worker over plain
// values, and the lexicon's finder index turns the pick into a word.
class KeywordFallback
{
public:
    struct Deps
    {
        // A book's verses; default: the process's tagged-book reader, every word.
        std::function<Task<LexemeBookVerses>(QString bookId, QString corpus)> readBook;
        // Default: the process's finder index.
        std::function<Task<std::shared_ptr<const LexiconFinderIndex>>()> loadFinder;
    };

    static KeywordFallback &instance();
    KeywordFallback();
    explicit KeywordFallback(Deps deps);

    // The keyword of every question that cites verses, by question id. Books are scanned
    // one after another in the order they first appear; an unreadable book, or a Strong's
    // number the finder does not know, leaves its questions out. Without a question that
    // cites verses the finder is not loaded.
    Task<QHash<QString, KeywordMatch>> resolveAll(QList<TriviaQuestion> questions);

    // How many times `resolveAll` loaded the finder index.
    int finderLoads() const { return m_finderLoads; }

    // Runs on a worker: per row, the best-scoring tagged word of the cited verses (first
    // to last, inclusive). A noun scores 2, a verb or adjective 1, plus 4 when its gloss
    // shares a content word with the answer, else 1 with the question (else it is not a
    // candidate); the first strictly better one wins.
    static QList<KeywordScanResult> scanBook(const KeywordScanJob &job);

    // 2 for a noun, 1 for a verb or adjective, else 0, from a Hebrew ("HC/Vqw3ms") or
    // Greek ("V-AAI-3S") morphology code.
    static int partOfSpeech(const QString &code);
    // The lower-cased words of three letters or more, split at anything but a to z,
    // without stop words, stemmed, each once in first-seen order.
    static QStringList contentWords(const QString &text);
    static QString stemWord(const QString &word);
    // The 85 words `contentWords` leaves out.
    static const QSet<QString> &stopWords();
    // "TAGNT" for the 27 New Testament book ids, else "TAHOT".
    static QString corpusFor(const QString &bookId);

private:
    Deps m_deps;
    int m_finderLoads = 0;
};
