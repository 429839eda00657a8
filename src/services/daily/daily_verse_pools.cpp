/*
 * Reads the verse lists from JSON assets and keeps them in memory for later calls. A load is
 * answered from the finished lists, else by joining a read already under way, else by starting
 * one, so overlapping callers share a single read. The chapter lookup builds its own index on top
 * of the whole-canon list at first use. The maps have no lock, so calls must not run on several
 * threads at once.
 */
#include "services/daily/daily_verse_pools.h"

#include "services/assets/asset_source.h"
#include "utils/json_decode.h"

using namespace JsonRead;

namespace {

QString keyVerseKey(const QString &bookId, int chapter)
{
    return bookId + QLatin1Char('#') + QString::number(chapter);
}

} // namespace

QString dailyVersePoolName(DailyVersePool pool)
{
    return pool == DailyVersePool::curated ? QStringLiteral("curated") : QStringLiteral("wholeCanon");
}

DailyVerseRef DailyVerseRef::fromJson(const Json &json)
{
    requireObject(json, "entries");
    DailyVerseRef ref;
    ref.bookId = requiredString(json, "bookId");
    ref.chapter = int(requiredInt(json, "chapter"));
    ref.verseStart = int(requiredInt(json, "verseStart"));
    ref.verseEnd = int(requiredInt(json, "verseEnd"));
    ref.citation = requiredString(json, "citation");
    return ref;
}

Json DailyVerseRef::toJson() const
{
    return Json{
        {"bookId", ss(bookId)}, {"chapter", chapter}, {"verseStart", verseStart}, {"verseEnd", verseEnd}, {"citation", ss(citation)}};
}

DailyVersePools &DailyVersePools::instance()
{
    static DailyVersePools pools;
    return pools;
}

DailyVersePools::DailyVersePools()
    : DailyVersePools(Deps{})
{ }

DailyVersePools::DailyVersePools(Deps deps)
    : m_assets(deps.assets ? deps.assets : &AssetSource::instance())
{ }

QString DailyVersePools::assetPathOf(DailyVersePool pool)
{
    return QString::fromLatin1(pool == DailyVersePool::curated ? kCuratedAsset : kWholeCanonAsset);
}

Task<QList<DailyVerseRef>> DailyVersePools::load(DailyVersePool pool)
{
    if (const auto loaded = m_loaded.find(pool); loaded != m_loaded.end()) {
        co_return QList<DailyVerseRef>(loaded->second);
    }
    if (const auto running = m_loading.find(pool); running != m_loading.end()) {
        // The future is copied out of the map because the caller that started the read erases the
        // entry when it finishes, possibly while this one is still suspended.
        const SharedFuture<QList<DailyVerseRef>> joined = running->second;
        co_return co_await joined;
    }
    const SharedFuture<QList<DailyVerseRef>> reading = share(readPool(pool));
    // Only an unfinished read is registered, for callers that arrive while this one waits.
    if (!reading.isReady()) {
        m_loading.insert_or_assign(pool, reading);
    }
    try {
        QList<DailyVerseRef> entries = co_await reading;
        // Nothing suspends between the erase and the insert, so no other caller on the thread can
        // find the pool in neither map and read it again.
        m_loading.erase(pool);
        m_loaded.insert_or_assign(pool, entries);
        co_return entries;
    } catch (...) {
        // If the entry stayed, later callers would keep joining the failed read instead of
        // starting a new one.
        m_loading.erase(pool);
        throw;
    }
}

Task<QList<DailyVerseRef>> DailyVersePools::readPool(DailyVersePool pool)
{
    const QString path = assetPathOf(pool);
    // This stands outside the try block, so a loading error passes on unchanged; only format
    // errors get the asset path put in front.
    const QString text = co_await m_assets->loadString(path);
    QList<DailyVerseRef> entries;
    try {
        const Json json = co_await decodeJsonMap(text);
        if (const Json *list = optionalList(json, "entries")) {
            entries.reserve(qsizetype(list->size()));
            for (const Json &entry : *list) {
                entries.append(DailyVerseRef::fromJson(entry));
            }
        }
    } catch (const FormatError &error) {
        throw FormatError(path + QStringLiteral(": ") + error.message());
    }
    co_return entries;
}

Task<DailyVerseRef> DailyVersePools::keyVerseFor(QString bookId, int chapter)
{
    if (!m_keyVerses) {
        // The explicit this-> is needed because the local variable of the same name already hides
        // the method in its own initializer.
        auto load = this->load(DailyVersePool::wholeCanon);
        const QList<DailyVerseRef> entries = co_await load;
        QHash<QString, DailyVerseRef> index;
        for (const DailyVerseRef &entry : entries) {
            index.insert(keyVerseKey(entry.bookId, entry.chapter), entry);
        }
        // The index is assigned only when complete, so a failed load leaves it unset and the next
        // call tries again. Two callers that both waited build the same index, and the second
        // assignment changes nothing.
        m_keyVerses = std::move(index);
    }
    if (const auto found = m_keyVerses->constFind(keyVerseKey(bookId, chapter)); found != m_keyVerses->constEnd()) {
        co_return *found;
    }
    co_return DailyVerseRef{bookId, chapter, 1, 1, bookId + QLatin1Char(' ') + QString::number(chapter) + QStringLiteral(":1")};
}
