/*
 * Turns the tagged verses of one Bible book into word counts per chapter, verse and lexeme, and
 * shares the result between callers. A request goes from BookTermScan::load to the process-wide
 * BookTermScans, whose scan coroutine picks the corpus, awaits the verse loader and hands the
 * verses to fromVerses. There one TermScanBuilder per lexeme gathers counts until its scan is
 * moved into the finished object. The state kept between calls is m_loads: load stores a future in
 * it, and scan takes the entry out again when no terms were found.
 */
#include "features/lexicon/domain/book_term_scan.h"

#include "constants/bible_books.h"
#include "utils/log.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QUrl>
#include <QVarLengthArray>

#include <algorithm>
#include <vector>

namespace {

// Gathers one lexeme's counts while fromVerses runs. The two pointers survive growth of the
// builder vector, since a moved QMap hands over its nodes. Do not copy a builder and go on adding:
// both copies would write to the same shared nodes.
struct TermScanBuilder
{
    TermScan scan;
    // The entries of the chapter met last: verses come in chapter order, so most adds skip
    // the chapter look-ups. The maps are not shared while building, so the entries stay put.
    int chapter = -1;
    int *chapterCount = nullptr;
    QMap<int, int> *verses = nullptr;

    void add(int inChapter, int verse, int count)
    {
        // The null test lets the first add through even for a chapter equal to the initial -1.
        // operator[] creates a missing entry as 0, so the additions below need no first-time case.
        if (inChapter != chapter || !chapterCount) {
            chapter = inChapter;
            chapterCount = &scan.byChapter[inChapter];
            verses = &scan.byVerse[inChapter];
        }
        *chapterCount += count;
        (*verses)[verse] += count;
    }
};

} // namespace

// Summing byChapter is enough, because add raises byChapter and byVerse by the same count.
int TermScan::total() const
{
    int sum = 0;
    for (int count : byChapter) {
        sum += count;
    }
    return sum;
}

// Terms are numbered by first appearance; m_termIndex maps each id to that number, which is its
// place in builders during the loop and in m_terms afterwards. Tokens without an id still count as
// words, so word totals can exceed the sum of the terms.
BookTermScan BookTermScan::fromVerses(const QString &source, const QList<LexemeVerse> &verses)
{
    BookTermScan result;
    result.m_source = source;
    std::vector<TermScanBuilder> builders;
    // The terms of one verse and their counts, so that each term's maps change once a verse.
    QVarLengthArray<QPair<qsizetype, int>, 32> inVerse;
    for (const LexemeVerse &verse : verses) {
        const int words = int(verse.tokens.size());
        result.m_wordsByChapter[verse.chapter] += words;
        result.m_wordsByVerse[verse.chapter][verse.verse] = words;
        result.m_totalWords += words;
        inVerse.clear();
        for (const LexemeToken &token : verse.tokens) {
            if (token.strong.isEmpty()) {
                continue;
            }
            auto found = result.m_termIndex.constFind(token.strong);
            qsizetype index = 0;
            if (found == result.m_termIndex.constEnd()) {
                index = qsizetype(builders.size());
                result.m_termIndex.insert(token.strong, index);
                TermScanBuilder builder;
                builder.scan.strong = token.strong;
                builder.scan.lemma = token.displayForm();
                builder.scan.gloss = cleanGloss(token.gloss);
                builder.scan.transliteration = cleanTransliteration(token.translit);
                builder.scan.morphology = token.morph;
                builders.push_back(std::move(builder));
            } else {
                index = found.value();
            }
            // New terms A and B in the token order A, B, A leave (0, 2) and (1, 1) here, so two
            // add calls follow instead of three.
            auto counted = std::find_if(
                inVerse.begin(), inVerse.end(), [index](const QPair<qsizetype, int> &entry) { return entry.first == index; });
            if (counted == inVerse.end()) {
                inVerse.append({index, 1});
            } else {
                ++counted->second;
            }
        }
        for (const auto &[index, count] : inVerse) {
            builders[index].add(verse.chapter, verse.verse, count);
        }
    }
    result.m_terms.reserve(qsizetype(builders.size()));
    // Keep the builders' order, or the positions stored in m_termIndex would lead to other terms.
    for (TermScanBuilder &builder : builders) {
        result.m_terms.append(std::move(builder.scan));
    }
    return result;
}

// Any group but 0 gets the Greek corpus, even one that hasCorpus refuses, so ask hasCorpus first
// when the id may lie outside both testaments.
QString BookTermScan::sourceFor(const QString &bookId)
{
    return testamentGroup(divisionForBookId(bookId)) == 0 ? LexemeTaggedBook::kHebrew : LexemeTaggedBook::kGreek;
}

bool BookTermScan::hasCorpus(const QString &bookId)
{
    const int group = testamentGroup(divisionForBookId(bookId));
    return group == 0 || group == 1;
}

bool BookTermScan::isContentMorphology(const QString &code)
{
    const QStringList parts = code.split(QLatin1Char('/'));
    for (const QString &raw : parts) {
        // "HR/Ncfsa" splits into "HR", cut to "R" and passed over, and "Ncfsa", whose N decides.
        // Without the cut, "HNcmsa" would be judged by its H.
        QString part = raw.trimmed();
        // The Hebrew codes carry their language letter before the first morpheme only.
        if (part.size() >= 2 && part.at(0) == QLatin1Char('H') && part.at(1).isUpper()) {
            part.remove(0, 1);
        }
        if (part.isEmpty()) {
            continue;
        }
        if (part.startsWith(QLatin1Char('N')) || part.startsWith(QLatin1Char('V'))
            || (part.startsWith(QLatin1Char('A')) && !part.startsWith(QLatin1String("ADV")))) {
            return true;
        }
    }
    return false;
}

QString BookTermScan::cleanGloss(const QString &gloss)
{
    static const QRegularExpression bracketed(QStringLiteral("\\[[^\\]]*\\]\\s*"));
    // One leading function word followed by white space: as the pattern
    // "^(?:of|the|...)\s+" without case, which only matches a whole first word.
    static const QSet<QString> functionWords{QStringLiteral("of"), QStringLiteral("the"), QStringLiteral("a"), QStringLiteral("an"),
        QStringLiteral("to"), QStringLiteral("in"), QStringLiteral("by"), QStringLiteral("for"), QStringLiteral("with"),
        QStringLiteral("from"), QStringLiteral("he"), QStringLiteral("she"), QStringLiteral("it"), QStringLiteral("they"),
        QStringLiteral("we"), QStringLiteral("you"), QStringLiteral("i"), QStringLiteral("is"), QStringLiteral("are"),
        QStringLiteral("was")};
    QString last;
    bool any = false;
    const QStringList parts = gloss.split(QLatin1Char('/'));
    // The last usable part wins: "in/the beginning/<note>" leaves "the beginning", which the steps
    // below cut to "beginning".
    for (const QString &raw : parts) {
        const QString part = raw.trimmed();
        if (!part.isEmpty() && !part.startsWith(QLatin1Char('<'))) {
            last = part;
            any = true;
        }
    }
    if (!any) {
        return QString();
    }
    if (last.contains(QLatin1Char('['))) {
        last.remove(bracketed);
        last = last.trimmed();
    }
    qsizetype end = 0;
    while (end < last.size() && !last.at(end).isSpace()) {
        ++end;
    }
    // The word must be followed by white space, so a gloss that is just "for" stays whole. A
    // single word goes: "to the house" becomes "the house".
    if (end < last.size() && functionWords.contains(last.left(end).toLower())) {
        qsizetype next = end;
        while (next < last.size() && last.at(next).isSpace()) {
            ++next;
        }
        last.remove(0, next);
    }
    return last;
}

QString BookTermScan::cleanTransliteration(const QString &transliteration)
{
    // split keeps empty parts and so returns at least one, which makes last() valid for an empty
    // string too.
    QString last = transliteration.split(QLatin1Char('/')).last().trimmed();
    last.remove(QLatin1Char('.'));
    return last;
}

SharedFuture<BookTermScan::Ptr> BookTermScan::load(const QString &bookId)
{
    return BookTermScans::instance().load(bookId);
}

Task<BookTermScan::Ptr> BookTermScan::loaded(QString bookId)
{
    const SharedFuture<Ptr> future = load(bookId);
    co_return co_await future;
}

// Null for an id the book lacks. The pointer leads into this scan's own list, so keep the scan's
// Ptr for as long as it is used.
const TermScan *BookTermScan::term(const QString &strong) const
{
    const auto found = m_termIndex.constFind(strong);
    return found == m_termIndex.constEnd() ? nullptr : &m_terms.at(found.value());
}

BookTermScans::BookTermScans(BookTermScan::VerseLoader loader)
    : m_loader(std::move(loader))
{
    if (!m_loader) {
        // The tagged book's instance is looked up when a scan calls the loader, not when this
        // object is built.
        m_loader = [](QString bookId, QString corpus) { return LexemeTaggedBook::instance().book(std::move(bookId), std::move(corpus)); };
    }
}

BookTermScans &BookTermScans::instance()
{
    static BookTermScans scans;
    return scans;
}

SharedFuture<BookTermScan::Ptr> BookTermScans::load(const QString &bookId)
{
    const auto found = m_loads.constFind(bookId);
    if (found != m_loads.constEnd()) {
        return found.value();
    }
    SharedFuture<BookTermScan::Ptr> future = share(scan(this, bookId));
    // A scan that ended at once removed nothing yet: an empty one is not kept either.
    const std::optional<BookTermScan::Ptr> done = settledValue(future);
    // A running scan is stored so that callers arriving meanwhile share it; a finished one is
    // stored only if it yielded a value with terms. Storing an empty one here would pin it, since
    // scan's own removal has already run.
    if (!future.isReady() || (done && !(*done)->isEmpty())) {
        m_loads.insert(bookId, future);
    }
    return future;
}

// Static, with bookId by value: the coroutine frame owns its copy across the suspension. It holds
// self as a plain pointer, so the BookTermScans must outlive its running scans.
Task<BookTermScan::Ptr> BookTermScans::scan(BookTermScans *self, QString bookId)
{
    const QString source = BookTermScan::sourceFor(bookId);
    LexemeBookVerses verses;
    try {
        auto reading = self->m_loader(bookId, source);
        verses = co_await reading;
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[BookTermScan] %1 unreadable: %2").arg(bookId, QString::fromUtf8(error.what())));
    }
    // After a failed read verses is still null, so callers receive an empty scan, never a null
    // Ptr, and the removal below lets a later load try again.
    auto scanned = std::make_shared<const BookTermScan>(BookTermScan::fromVerses(source, verses ? *verses : QList<LexemeVerse>()));
    if (scanned->isEmpty()) {
        self->m_loads.remove(bookId);
    }
    co_return scanned;
}

// The id is percent-encoded so that a space or slash in it cannot break the path: "a b" with
// chapter 2 gives "/insights/a%20b?chapter=2".
QString insightsLocation(const QString &bookId, int chapter)
{
    return QStringLiteral("/insights/") + QString::fromLatin1(QUrl::toPercentEncoding(bookId)) + QStringLiteral("?chapter=")
        + QString::number(chapter);
}
