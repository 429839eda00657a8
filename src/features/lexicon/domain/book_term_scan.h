#pragma once

#include "features/lexicon/data/lexeme_tagged_book.h"
#include "utils/async.h"
#include "utils/task.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>

#include <functional>
#include <memory>

// One lexeme of one book: where it occurs, and how its first occurrence is written.
struct TermScan
{
    // As the tagged text gives it ("G0026").
    QString strong;
    // Chapter -> occurrences.
    QMap<int, int> byChapter;
    // Chapter -> verse -> occurrences.
    QMap<int, QMap<int, int>> byVerse;
    // The first token's display form, cleaned gloss and transliteration, and its code as tagged.
    QString lemma;
    QString gloss;
    QString transliteration;
    QString morphology;

    int total() const;
    int inChapter(int chapter) const { return byChapter.value(chapter); }

    bool operator==(const TermScan &) const = default;
};

// A book's tagged source-language words counted per chapter, verse and lexeme. Immutable
// once built; the process keeps one per book id.
class BookTermScan
{
public:
    using Ptr = std::shared_ptr<const BookTermScan>;
    // A book's tagged verses for a corpus ("TAGNT", "TAHOT").
    using VerseLoader = std::function<Task<LexemeBookVerses>(QString bookId, QString corpus)>;

    BookTermScan() = default;

    // Counts the verses: every token is a word, a token with a Strong's id also counts for
    // its term, whose first token names it.
    static BookTermScan fromVerses(const QString &source, const QList<LexemeVerse> &verses);

    // "TAHOT" for an Old Testament book, "TAGNT" for every other id.
    static QString sourceFor(const QString &bookId);
    // Whether the book is one of the 66 the tagged texts cover.
    static bool hasCorpus(const QString &bookId);
    // Nouns, verbs and adjectives, Greek ("N-ASM", "V-PAI-3S", "A-NSM"; not "ADV") or Hebrew
    // ("HNcmsa", "HR/Ncfsa": any morpheme counts).
    static bool isContentMorphology(const QString &code);
    // The last "/"-part that is no "<...>" note, without bracketed notes and one leading
    // function word: "the Word/[the] beginning" -> "beginning".
    static QString cleanGloss(const QString &gloss);
    // The last "/"-part without its dots: "ho/lo.gos" -> "logos".
    static QString cleanTransliteration(const QString &transliteration);

    // The process's scan of a book (its id compared exactly): one per book for the run,
    // shared by every caller; a scan without terms is forgotten so that the next call scans
    // again.
    static SharedFuture<Ptr> load(const QString &bookId);
    // `load` as a task, for the services' loader slots.
    static Task<Ptr> loaded(QString bookId);

    // "TAGNT" or "TAHOT".
    const QString &source() const { return m_source; }
    // In order of first occurrence.
    const QList<TermScan> &terms() const { return m_terms; }
    const TermScan *term(const QString &strong) const;
    const QMap<int, int> &wordsByChapter() const { return m_wordsByChapter; }
    const QMap<int, QMap<int, int>> &wordsByVerse() const { return m_wordsByVerse; }

    QList<int> chapters() const { return m_wordsByChapter.keys(); }
    int totalWords() const { return m_totalWords; }
    bool isEmpty() const { return m_terms.isEmpty(); }
    // 0 and the empty list for a chapter the scan does not hold.
    int wordsIn(int chapter) const { return m_wordsByChapter.value(chapter); }
    QList<int> versesIn(int chapter) const { return m_wordsByVerse.value(chapter).keys(); }
    int wordsInVerse(int chapter, int verse) const { return m_wordsByVerse.value(chapter).value(verse); }

private:
    QString m_source;
    QList<TermScan> m_terms;
    QHash<QString, qsizetype> m_termIndex;
    QMap<int, int> m_wordsByChapter;
    QMap<int, QMap<int, int>> m_wordsByVerse;
    int m_totalWords = 0;
};

// The scans of the run, by book id; `BookTermScan::load` asks the process's. Tests make
// their own over a verse loader of their own.
class BookTermScans
{
public:
    // Default: LexemeTaggedBook::instance() with its default edition.
    explicit BookTermScans(BookTermScan::VerseLoader loader = {});

    static BookTermScans &instance();

    SharedFuture<BookTermScan::Ptr> load(const QString &bookId);

private:
    static Task<BookTermScan::Ptr> scan(BookTermScans *self, QString bookId);

    BookTermScan::VerseLoader m_loader;
    QHash<QString, SharedFuture<BookTermScan::Ptr>> m_loads;
};

// "/insights/<book>?chapter=<n>".
QString insightsLocation(const QString &bookId, int chapter);
