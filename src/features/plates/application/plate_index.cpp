/*
 * Reads the plates index and its captions, groups the plates by chapter in ranked order and
 * answers lookups from memory. ensureLoaded runs load, which reads the index file, decodes it on a
 * worker, groups the rows and only then fetches the captions. Both files go through read, which
 * tries the local assets first and the network second. Failures end as empty tables, and the
 * lookups only ever see what the last load left.
 */
#include "features/plates/application/plate_index.h"

#include "services/asset_packs/asset_pack_downloader.h"
#include "services/asset_packs/asset_packs.h"
#include "services/network/network_errors.h"
#include "utils/background.h"
#include "utils/scheduler.h"

#include <algorithm>
#include <exception>
#include <vector>

namespace {

// Stands in for a missing year, so undated plates sort after those with a lower year.
constexpr int kPlateNoYear = 9999;

} // namespace

QList<Json> decodePlateIndexRows(const QString &text)
{
    const Json root = parseJsonObject(text);
    const Json &plates = JsonRead::memberOrNull(root, "plates");
    QList<Json> rows;
    if (!plates.is_array()) {
        return rows;
    }
    rows.reserve(qsizetype(plates.size()));
    for (const Json &element : plates) {
        if (element.is_object()) {
            rows.append(element);
        }
    }
    return rows;
}

QHash<QString, QString> decodePlateCaptions(const QString &text)
{
    const Json root = parseJsonObject(text);
    QHash<QString, QString> captions;
    for (auto it = root.begin(); it != root.end(); ++it) {
        if (!it.value().is_string()) {
            continue;
        }
        // Trimmed before the check: " Noah " is kept as "Noah", while a value of spaces is
        // dropped.
        const QString caption = qs(it.value().get<std::string>()).trimmed();
        if (!caption.isEmpty()) {
            captions.insert(qs(it.key()), caption);
        }
    }
    return captions;
}

PlateIndex::PlateIndex()
    : PlateIndex(Deps{})
{ }

PlateIndex::PlateIndex(Deps deps)
    : m_deps(deps)
{ }

PlateIndex &PlateIndex::instance()
{
    static PlateIndex index;
    return index;
}

QString PlateIndex::keyOf(const QString &bookId, int chapter)
{
    return bookId + QLatin1Char('|') + QString::number(chapter);
}

// Sorts small rank records instead of the plates, so the plates stay in place while the comparison
// reads their titles by position. With A (unknown maker, 1500), B (known, no year) and C (known,
// 1650) the result is C, B, A: the maker decides first, then 1650 comes before 9999.
QHash<QString, QList<PlateEntry>> PlateIndex::byChapter(const QList<Json> &rows)
{
    // The order's keys are worked out once per plate, not at every comparison.
    struct Ranked
    {
        bool knownMaker;
        int year;
        qsizetype position;
    };
    QHash<QString, QList<PlateEntry>> chapters;
    QHash<QString, std::vector<Ranked>> ranks;
    for (const Json &row : rows) {
        PlateEntry plate = PlateEntry::fromJson(row);
        if (plate.bookId.isEmpty() || plate.chapter < 1) {
            continue;
        }
        const QString key = keyOf(plate.bookId, plate.chapter);
        QList<PlateEntry> &list = chapters[key];
        // Must come before the append: the list's size is then the index the plate is about to
        // get, 0 for the first.
        ranks[key].push_back({plate.hasKnownMaker(), plate.year.value_or(kPlateNoYear), list.size()});
        list.append(std::move(plate));
    }
    for (auto it = chapters.begin(); it != chapters.end(); ++it) {
        std::vector<Ranked> &order = ranks[it.key()];
        QList<PlateEntry> &plates = it.value();
        // Stable, so plates equal on every key keep the file's order.
        std::stable_sort(order.begin(), order.end(), [&plates](const Ranked &a, const Ranked &b) {
            if (a.knownMaker != b.knownMaker) {
                return a.knownMaker;
            }
            if (a.year != b.year) {
                return a.year < b.year;
            }
            return plates.at(a.position).title < plates.at(b.position).title;
        });
        QList<PlateEntry> sorted;
        sorted.reserve(plates.size());
        for (const Ranked &rank : order) {
            // Moving is possible only now that the sort is over, and each position occurs once, so
            // no plate is taken twice.
            sorted.append(std::move(plates[rank.position]));
        }
        it.value() = std::move(sorted);
    }
    return chapters;
}

Task<> PlateIndex::ensureLoaded()
{
    if (m_loaded) {
        co_return;
    }
    try {
        co_await m_run.join([this] { return load(); });
    } catch (...) {
        // The load keeps its own failures; nothing reaches the caller.
    }
}

// Throws when neither source gives a text. The errors are stored and rethrown later because
// co_await is not allowed inside a catch block.
Task<QString> PlateIndex::read(QString path, bool indexFile)
{
    std::exception_ptr localError;
    try {
        auto reading = AssetPacks::loadString(path, m_deps.builtIn);
        co_return co_await reading;
    } catch (...) {
        localError = std::current_exception();
    }
    // With the network given up for this run, the caller gets the error of the local read.
    if (m_remoteFailed) {
        std::rethrow_exception(localError);
    }
    const AssetPackDownloader &downloader = m_deps.downloader ? *m_deps.downloader : AssetPackDownloader::instance();
    Scheduler &scheduler = m_deps.scheduler ? *m_deps.scheduler : Scheduler::system();
    std::optional<QString> text;
    std::exception_ptr fetchError;
    try {
        auto fetching = withTimeout(scheduler, kFetchLimit, downloader.fetchString(path));
        text = co_await fetching;
    } catch (...) {
        fetchError = std::current_exception();
    }
    // A failed fetch and a timeout both leave the text empty, so either one sets the flag. A
    // captions file that cannot be fetched does not, as it says nothing about the index.
    if (!text && indexFile) {
        m_remoteFailed = true;
    }
    if (fetchError) {
        std::rethrow_exception(fetchError);
    }
    // No text and no error means that the time limit ran out.
    if (!text) {
        throw TimeoutError(QStringLiteral("plates/") + path, kFetchLimit);
    }
    co_return QString(*text);
}

Task<> PlateIndex::loadCaptions()
{
    m_captions.clear();
    try {
        auto reading = read(kCaptionsAsset, false);
        QString text = co_await reading;
        // The text moves into the closure, so the worker owns what it decodes and touches no
        // member.
        std::function<QHash<QString, QString>()> work = [text = std::move(text)] { return decodePlateCaptions(text); };
        auto decoding = runInBackground(std::move(work));
        m_captions = co_await decoding;
    } catch (...) {
        // No captions; the plates stay.
        m_captions.clear();
    }
}

Task<> PlateIndex::load()
{
    bool ok = false;
    try {
        auto reading = read(kIndexAsset, true);
        QString text = co_await reading;
        std::function<QList<Json>()> work = [text = std::move(text)] { return decodePlateIndexRows(text); };
        auto decoding = runInBackground(std::move(work));
        const QList<Json> rows = co_await decoding;
        // Grouping can throw on a malformed row; the catch below then leaves the index empty, just
        // as for a failed read.
        m_byChapter = byChapter(rows);
        ok = true;
    } catch (...) {
        m_byChapter.clear();
    }
    // Captions are fetched only once the index has been read, and their failure does not undo it.
    if (ok) {
        auto captions = loadCaptions();
        co_await captions;
    }
    // Set last, so isLoaded turns true only after the attempt at the captions has ended.
    m_loaded = !m_byChapter.isEmpty();
}

QList<PlateEntry> PlateIndex::forChapter(const QString &bookId, int chapter) const
{
    return m_byChapter.value(keyOf(bookId, chapter));
}

QList<PlateEntry> PlateIndex::markersForVerse(const QString &bookId, int chapter, int verse) const
{
    const auto it = m_byChapter.constFind(keyOf(bookId, chapter));
    if (it == m_byChapter.constEnd()) {
        return {};
    }
    for (const PlateEntry &plate : *it) {
        // The list is already ranked, so the first match is the best one. A plate without a verse
        // matches verse 1 and is passed over for verse 5.
        if (plate.verse ? *plate.verse == verse : verse == 1) {
            return {plate};
        }
    }
    return {};
}

std::optional<QString> PlateIndex::captionFor(const PlateEntry &plate) const
{
    const auto it = m_captions.constFind(plate.ref);
    return it == m_captions.constEnd() ? std::nullopt : std::optional<QString>(*it);
}
