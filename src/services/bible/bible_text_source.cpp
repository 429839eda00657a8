/*
 * Answers reads of Bible text in two layers. BibleTextSource builds verses, ranges, passages and
 * verse counts out of two virtual primitives, getBibleIndex and getChapterVerses, so a source that
 * supplies just the pure virtual methods still answers them all. BibleJsonTextSource overrides
 * those derived reads as well and hands each call to the BibleJsonService it refers to, keeping no
 * state of its own. Index-based reads need the translation's index loaded first.
 */
#include "services/bible/bible_text_source.h"

#include "services/bible/bible_json_service.h"
#include "utils/errors.h"

namespace {

int passageIdNumber(const QString &part)
{
    bool ok = false;
    // toInt also fails on empty text and on values outside int, so "3-" as a verse part ends in
    // FormatError rather than a verse 0.
    const int number = part.toInt(&ok);
    if (!ok) {
        throw FormatError(QStringLiteral("Invalid passage ID part: ") + part);
    }
    return number;
}

} // namespace

BibleTextSource &BibleTextSource::app()
{
    // The adapter is built on the first call and lives for the rest of the process, so the
    // returned reference can be kept.
    static BibleJsonTextSource source(BibleJsonService::instance());
    return source;
}

// Holds a reference and does not own the service, which must outlive this object.
BibleJsonTextSource::BibleJsonTextSource(BibleJsonService &service)
    : m_service(service)
{ }

// The id is taken by value, so the task does not depend on the caller's string staying alive.
Task<> BibleJsonTextSource::loadBibleData(QString translationId)
{
    return m_service.loadBibleData(std::move(translationId));
}

QList<std::shared_ptr<const BibleIndex>> BibleJsonTextSource::loadedIndexes() const
{
    return m_service.loadedIndexes();
}

bool BibleJsonTextSource::isBibleLoaded(const QString &translationId) const
{
    return m_service.isBibleLoaded(translationId);
}

const BibleIndex &BibleJsonTextSource::getBibleIndex(const QString &translationId) const
{
    return m_service.getBibleIndex(translationId);
}

bool BibleJsonTextSource::translationHasBook(const QString &bookId, const QString &translationId) const
{
    return m_service.translationHasBook(bookId, translationId);
}

Task<QList<BibleVerseData>> BibleJsonTextSource::getChapterVerses(QString bookId, int chapter, QString translationId)
{
    return m_service.getChapterVerses(std::move(bookId), chapter, std::move(translationId));
}

std::optional<QList<BibleVerseData>> BibleJsonTextSource::getChapterVersesSync(
    const QString &bookId, int chapter, const QString &translationId) const
{
    return m_service.getChapterVersesSync(bookId, chapter, translationId);
}

std::optional<BibleBookMeta> BibleTextSource::getBookMeta(const QString &bookId, const QString &translationId) const
{
    // The reference comes from getBibleIndex, whose StateError passes through to the caller;
    // nullopt therefore means the index is loaded but lacks the book.
    for (const BibleBookMeta &book : getBibleIndex(translationId).books) {
        if (book.id == bookId) {
            return book;
        }
    }
    return std::nullopt;
}

Task<QString> BibleTextSource::getVerse(QString bookId, int chapter, int verse, QString translationId)
{
    auto reading = getChapterVerses(bookId, chapter, translationId);
    const QList<BibleVerseData> verses = co_await reading;
    // The first verse with the number wins. A verse with empty text and a missing verse both give
    // an empty string, so callers can't tell them apart.
    for (const BibleVerseData &data : verses) {
        if (data.number == verse) {
            co_return QString(data.text);
        }
    }
    co_return QString();
}

Task<QString> BibleTextSource::getVerseRange(QString bookId, int chapter, int firstVerse, int lastVerse, QString translationId)
{
    auto reading = getChapterVerses(bookId, chapter, translationId);
    const QList<BibleVerseData> verses = co_await reading;
    QStringList pieces;
    for (const BibleVerseData &data : verses) {
        // Both ends are inclusive, and verse numbers the chapter lacks are passed over. Asking for
        // 16 to 18 where 17 is blank gives "16 ... 18 ..."; a first verse above the last gives an
        // empty string.
        if (data.number >= firstVerse && data.number <= lastVerse && !data.text.trimmed().isEmpty()) {
            pieces.append(QString::number(data.number) + QLatin1Char(' ') + data.text);
        }
    }
    co_return pieces.join(QLatin1Char(' '));
}

Task<QString> BibleTextSource::getPassageById(QString passageId, QString translationId)
{
    // "JHN_3_16-18" splits into "JHN", "3" and "16-18", giving verses 16 to 18 of chapter 3. The
    // book id itself must hold no underscore, as that would shift the chapter and verse parts.
    // Parts after the third are ignored.
    const QStringList parts = passageId.split(QLatin1Char('_'));
    if (parts.size() < 3) {
        throw ArgumentError(QStringLiteral("Invalid passage ID: ") + passageId);
    }
    const int chapter = passageIdNumber(parts.at(1));
    if (parts.at(2).contains(QLatin1Char('-'))) {
        const QStringList range = parts.at(2).split(QLatin1Char('-'));
        auto reading = getVerseRange(parts.at(0), chapter, passageIdNumber(range.at(0)), passageIdNumber(range.at(1)), translationId);
        co_return co_await reading;
    }
    auto reading = getVerse(parts.at(0), chapter, passageIdNumber(parts.at(2)), translationId);
    co_return co_await reading;
}

Task<QList<int>> BibleTextSource::getChapterVerseCounts(QString bookId, QString translationId)
{
    // A copy of the metadata rather than a reference into the index, so the chapter count stays
    // valid across the awaits below. An unknown book gives an empty list.
    const std::optional<BibleBookMeta> meta = getBookMeta(bookId, translationId);
    QList<int> counts;
    for (int chapter = 1; meta && chapter <= meta->chapterCount; ++chapter) {
        // Chapters are awaited one after another, which keeps the counts in chapter order: entry 0
        // belongs to chapter 1. A chapter that comes back without verses still adds a 0, so later
        // entries keep their positions.
        auto reading = getChapterVerses(bookId, chapter, translationId);
        const QList<BibleVerseData> verses = co_await reading;
        counts.append(int(verses.size()));
    }
    co_return counts;
}

// Goes straight to the service, so the chapter-by-chapter walk of the base class is not run for
// this source. The same holds for the overrides below.
Task<QList<int>> BibleJsonTextSource::getChapterVerseCounts(QString bookId, QString translationId)
{
    return m_service.getChapterVerseCounts(std::move(bookId), std::move(translationId));
}

std::optional<BibleBookMeta> BibleJsonTextSource::getBookMeta(const QString &bookId, const QString &translationId) const
{
    return m_service.getBookMeta(bookId, translationId);
}

Task<QString> BibleJsonTextSource::getVerse(QString bookId, int chapter, int verse, QString translationId)
{
    return m_service.getVerse(std::move(bookId), chapter, verse, std::move(translationId));
}

Task<QString> BibleJsonTextSource::getVerseRange(QString bookId, int chapter, int firstVerse, int lastVerse, QString translationId)
{
    return m_service.getVerseRange(std::move(bookId), chapter, firstVerse, lastVerse, std::move(translationId));
}

Task<QString> BibleJsonTextSource::getPassageById(QString passageId, QString translationId)
{
    return m_service.getPassageById(std::move(passageId), std::move(translationId));
}
