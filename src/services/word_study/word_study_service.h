#pragma once

#include "services/word_study/lexicon_sources.h"
#include "services/word_study/usfm_source.h"
#include "services/word_study/word_study_models.h"
#include "utils/async.h"
#include "utils/recent_values.h"
#include "utils/task.h"
#include "utils/value_stream.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class AssetPackChanges;
class AssetSource;
class BibleJsonService;
class LatinLexiconService;
class LexiconService;
class TaggedTextService;

struct WordStudyServiceDeps
{
    // Source files (through the asset-pack reader, which also lists them) and the Strong's
    // aggregates (built-in only). Default: AssetSource::instance().
    const AssetSource *assets = nullptr;
    // The translation indexes that name a source's books. Default: BibleJsonService::instance().
    BibleJsonService *text = nullptr;
    // Default: TaggedTextService::instance().
    TaggedTextService *taggedText = nullptr;
    // Default: LexiconService::instance().
    LexiconService *lexicon = nullptr;
    // The entries and statistics of Vulgate words. Default: LatinLexiconService::instance().
    LatinLexiconService *latin = nullptr;
    // Default: AssetPackChanges::instance().
    AssetPackChanges *packChanges = nullptr;
};

// The two steps of a word lookup, each awaitable by any number of views. `fast` holds the
// number, the lexicon entry and the alignment (what the sheet needs to open); `full` adds
// totals, renderings, testament counts and, when they had to be read, the occurrences.
// `full` fails when `fast` fails.
struct WordLookup
{
    SharedFuture<WordStudyResult> fast;
    SharedFuture<WordStudyResult> full;
};

// The engine behind a selected word: which Hebrew or Greek word (Strong's number) stands
// behind it, its lexicon entry, the words of its verse that belong to it, and where else
// it occurs.
//
// Words of English translations are matched against a word-study source ("kjv", "bsb" or
// "web", chosen by resolveWordStudySource): an English edition in USFM whose words carry
// Strong's numbers (see usfm_source.h). Greek and Hebrew editions take their numbers from
// the tagged text; Vulgate words go to the Latin lexicon.
//
// Source files are listed once per process and read and parsed on a worker; their text is
// dropped once parsed. A parsed file stays while anything holds it (the Strong's index,
// a scan in progress, a verse handed out), and the books of the last kKeptParsedBooks
// verse reads stay besides, so that a reader going from book to book holds a few books,
// not every one it passed. The results of scans over every book (occurrence lists, the
// Strong's index, the aggregates) live for the process; the one reset is that an
// asset-pack change forgets the sources found without files. Failures of file reads pass
// to the caller and are not cached, so the next call tries again. All calls run on the UI
// loop.
class WordStudyService : public QObject
{
    Q_OBJECT

public:
    using SuperscriptionSplit = UsfmSource::SuperscriptionSplit;
    // Book id -> asset path of a source, and the book ids in sorted path order.
    struct SourceBookMap
    {
        QHash<QString, QString> pathByBook;
        QStringList books;
    };

    static inline const QString kSourcesPrefix = QStringLiteral("assets/bible/sources/");
    // The books of the verses read last that stay parsed: those of the reading window, two
    // where it spans the seam between books.
    static constexpr int kKeptParsedBooks = 2;
    // The translation ids read as the Latin Vulgate.
    static const QStringList &vulgateTranslationIds();

    static WordStudyService &instance();
    WordStudyService();
    explicit WordStudyService(WordStudyServiceDeps deps);
    ~WordStudyService() override;

    // ---- Text helpers (pure; see usfm_source.h) ----

    static QString normalizeWord(QStringView word) { return UsfmSource::normalizeWord(word); }
    static QString cleanDisplayText(const QString &text) { return UsfmSource::cleanDisplayText(text); }
    static QString cleanUsfmVerseText(const QString &text) { return cleanDisplayText(text); }
    static SuperscriptionSplit splitSuperscription(const QString &text) { return UsfmSource::splitSuperscription(text); }

    // ---- Sources ----

    // The files of a source by book ("kjv" -> "john" -> "assets/bible/sources/kjv/73-JHNeng-kjv2006.usfm").
    // Cached, also when empty; a later path in sorted order wins for its book. The
    // manifest is read once for all sources, however many callers ask at once.
    Task<SourceBookMap> loadSourceBookAssetMap(QString sourceId);
    // The verses of one file, parsed again only once nothing holds them any more; one read
    // and parse runs per path at a time.
    Task<ParsedUsfmFile> loadParsedUsfm(QString assetPath);
    // One verse of a source, or null when the source lacks the book or the verse; its book
    // becomes one of the kKeptParsedBooks kept. Fails when the book's file cannot be read.
    Task<ParsedUsfmVersePtr> loadVerseFromSource(QString bookId, int chapter, QString sourceId, int verse);
    // The paths of the books kept by the last verse reads, newest first.
    QStringList keptParsedBooks() const { return m_keptBooks.keys(); }

    // ---- Lookup and alignment ----

    // Looks up the selected word of a verse. `occurrenceIndex` counts the earlier words of
    // the verse with the same normalised form. With a preferred lexicon order (the
    // reader's), the lexicon entry follows it. The fast step is not cached; every call runs
    // it again over the caches underneath.
    WordLookup lookupWord(QString bookId, int chapter, QString word, int occurrenceIndex, QString translationId, int verse,
        QStringList preferredLexiconSourceIds = {});

    // Word key ("<normalised>|<occurrence>") -> Strong's number for the words of one verse
    // that have one: from the tagged text for Greek and Hebrew editions, else from the
    // word-study source's verse (empty for a missing verse and for Spanish translations).
    // Not cached here: the reader keeps the maps of its window's chapters.
    Task<VerseAlignmentMap> alignVerseTokens(QString bookId, int chapter, QString translationId, int verse);

    // ---- Occurrences and statistics ----

    // The result with all its occurrences, sorted in canon order (by Strong's number when
    // it has one, else by word); its total, renderings and testament counts are kept when
    // set, else built from the list. An empty word or no occurrence: the result unchanged.
    Task<WordStudyResult> ensureFullOccurrences(WordStudyResult result);
    // At most `limit` occurrences in canon order, read book by book until enough are found
    // (not cached); the head of the full list once that is cached.
    Task<QList<WordStudyOccurrence>> loadFirstOccurrences(WordStudyResult result, int limit);
    // Verse counts per book id for a Strong's number, each value the counts so far: one
    // value from the Strong's index when it is built, else one after each book with
    // verses, book by book in canon order. Cancelling stops it before the next book. No
    // value without a number, or when the number occurs nowhere.
    ValueStream<QHash<QString, int>> streamOccurrenceCountsByBook(WordStudyResult result);

    // From the Strong's aggregates of the translation's word-study source: the number's
    // most frequent renderings (empty without aggregates) and its total ("t", 0 without).
    Task<QList<WordRenderingStat>> renderingsForStrong(QString strongNumber, QString translationId);
    Task<int> renderingTotalForStrong(QString strongNumber, QString translationId);
    // "<book>:<chapter>:<verse>" of every verse where the number is rendered `rendering`
    // (compared lower-cased).
    Task<QSet<QString>> versesForRendering(QString rendering, QString strongNumber, QString translationId);

    // The full step of lookupWord: from the aggregates when the number has them (no verse
    // is read), else from all occurrences; Vulgate results go to the Latin full step.
    Task<WordStudyResult> enrichWithOccurrences(WordStudyResult result);

    // ---- Vulgate ----

    // The most chapters a book scan reads.
    static constexpr int kVulgateScanChapterLimit = 200;

    // The Latin full step: the lemma's statistics (from the result's entry) as totals,
    // testament and book counts, and the verses of its refs read from the Vulgate text in
    // ref order. Without statistics the result comes back unchanged.
    Task<WordStudyResult> enrichLatinOccurrences(WordStudyResult result);
    // Every verse of one Vulgate book holding a word whose normalizeLatin form is in
    // `forms`, in chapter and verse order, each with the given renderings. Reads chapter
    // after chapter until one is empty or cannot be read (at most kVulgateScanChapterLimit).
    Task<QList<WordStudyOccurrence>> scanVulgateBook(QString bookId, QSet<QString> forms, QStringList renderings);

    // ---- Rules, for views and tests ----

    struct AlignedToken
    {
        WordAlignmentOutcome outcome = WordAlignmentOutcome::noSource;
        // Index into the verse's tokens; -1 for none.
        qsizetype index = -1;
    };
    // Chooses the source word for a selected word: the occurrenceIndex-th token of the
    // same form (clamped to the first and last), else the first stem match with a number
    // (else the first stem match).
    static AlignedToken selectAlignedToken(const QString &normalizedWord, int occurrenceIndex, const QList<UsfmWordToken> &tokens);
    // Different words where the shorter has at least 4 characters, the longer is at most
    // 3 longer and begins with the shorter ("love"/"loved"; not "god"/"gods").
    static bool stemMatch(const QString &a, const QString &b);
    // "Greek" (G...), "Hebrew" (H...), "Original" (anything else), "Literal" (none).
    static QString languageLabelForStrong(const std::optional<QString> &strongNumber);
    // The verse's tokens that belong to the chosen one (all with its number, or that token
    // alone), or none.
    static std::optional<WordStudyVerseAlignment> buildVerseAlignment(
        qsizetype chosen, const QString &sourceId, const QList<UsfmWordToken> &tokens);
    // The eight most frequent renderings of a list (keyed lower-cased).
    static QList<WordRenderingStat> buildRenderingStats(const QList<WordStudyOccurrence> &occurrences);
    static QMap<QString, int> buildTestamentCounts(const QList<WordStudyOccurrence> &occurrences);

private:
    struct BookMeta
    {
        QString name;
        QString testament;
        int order = 0;
    };
    using BookMetaMap = QHash<QString, BookMeta>;
    struct StrongIndexEntry
    {
        qsizetype book = 0; // into StrongIndex::books
        const ParsedUsfmVerse *verse = nullptr;
    };
    struct StrongIndex
    {
        QStringList books;
        QList<ParsedUsfmFile> files; // keeps the verses alive
        QHash<QString, QList<StrongIndexEntry>> entries;
    };
    using StrongIndexPtr = std::shared_ptr<const StrongIndex>;
    struct StrongAggregates
    {
        int total = 0;
        std::optional<int> verses;
        int ot = 0;
        int nt = 0;
        QList<WordRenderingStat> renderings;
    };
    using AggregatesPtr = std::shared_ptr<const QHash<QString, StrongAggregates>>;
    // A verse test: by number or by normalised word.
    struct Matcher
    {
        bool byStrong = false;
        QString value;
        bool matches(const UsfmWordToken &token) const { return (byStrong ? token.strong : token.normalized) == value; }
    };

    Task<WordStudyResult> lookupFast(
        QString bookId, int chapter, QString word, int occurrenceIndex, QString translationId, int verse, QStringList preferred);
    Task<WordStudyResult> lookupFull(SharedFuture<WordStudyResult> fast);

    Task<ParsedUsfmFile> readAndParse(QString assetPath);
    Task<BookMetaMap> loadBookMetaMap(QString sourceId);
    Task<QStringList> bookIdsInCanonOrder(QString sourceId);
    bool lessInCanon(const WordStudyOccurrence &a, const WordStudyOccurrence &b) const;
    std::optional<WordStudyOccurrence> occurrenceOf(
        const QString &bookId, const BookMeta &meta, const ParsedUsfmVerse &verse, const Matcher &matcher) const;
    Task<QList<WordStudyOccurrence>> loadAllOccurrences(QString sourceId, Matcher matcher);
    Task<QList<WordStudyOccurrence>> loadOccurrencesByStrong(QString sourceId, QString strongNumber);
    Task<QList<WordStudyOccurrence>> loadOccurrencesByLiteral(QString normalizedWord, QString sourceId);
    Task<StrongIndexPtr> ensureStrongIndexBuilt(QString sourceId);
    Task<StrongIndexPtr> buildStrongIndex(QString sourceId);
    Task<AggregatesPtr> ensureStrongAggregatesLoaded(QString sourceId);
    Task<AggregatesPtr> loadStrongAggregatesAsset(QString sourceId);
    Task<> produceCountsByBook(StreamSink<QHash<QString, int>> sink, QString sourceId, QString strongNumber);
    void forgetEmptySources();
    LatinLexiconService &latin() const;
    // The Vulgate's book names and testaments; empty when its index cannot be read.
    Task<BookMetaMap> vulgateBookMeta();

    WordStudyServiceDeps m_deps;
    std::shared_ptr<bool> m_alive;

    // The files under the sources prefix, listed from the generated manifest once for
    // every source (the manifest is large; only these paths are kept of it).
    SharedFuture<QStringList> sourceFiles();
    std::optional<SharedFuture<QStringList>> m_sourceFiles;
    QHash<QString, SourceBookMap> m_bookMaps;
    // Every file parsed, by path, found again while anything still holds it.
    QHash<QString, std::weak_ptr<const QList<ParsedUsfmVerse>>> m_parsed;
    QHash<QString, SharedFuture<ParsedUsfmFile>> m_parsing;
    // Path -> file of the books the last verse reads were in.
    RecentValues<QString, ParsedUsfmFile> m_keptBooks{kKeptParsedBooks};

    QHash<QString, BookMetaMap> m_bookMeta;
    // Sources in the order their metadata was first stored: the first that knows a book
    // gives its order.
    QStringList m_bookMetaOrder;
    // "<source>:<number>" and "<source>:<normalised word>" -> sorted list.
    QHash<QString, QList<WordStudyOccurrence>> m_occurrencesByStrong;
    QHash<QString, QList<WordStudyOccurrence>> m_occurrencesByWord;
    QHash<QString, StrongIndexPtr> m_strongIndexes;
    QHash<QString, SharedFuture<StrongIndexPtr>> m_strongIndexBuilds;
    QHash<QString, AggregatesPtr> m_aggregates;
    QHash<QString, SharedFuture<AggregatesPtr>> m_aggregateLoads;
    QSet<QString> m_failedAggregates;
};
