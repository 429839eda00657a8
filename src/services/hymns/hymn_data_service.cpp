/*
 * Builds the hymn lists the app works with and answers questions about them. The installed library
 * merges the hymnal files with the single downloads and is kept until either store reports a
 * change; the catalogue library comes from the backend and falls back to the installed one.
 * Scripture searches first collect hymn ids from an index table, then pick those hymns out of the
 * catalogue library. The hymn of the day is chosen separately, from whatever list it is given.
 */
#include "services/hymns/hymn_data_service.h"

#include "models/hymns/hymn_row.h"
#include "services/backend/postgrest_query.h"
#include "services/daily/daily_content_service.h"
#include "services/daily/daily_rotation.h"
#include "services/hymns/downloaded_hymns_store.h"
#include "services/hymns/hymn_media.h"
#include "services/hymns/hymn_storage_service.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "utils/errors.h"
#include "utils/log.h"

#include <QSet>
#include <QUrl>

#include <algorithm>

namespace {

// Every column the library is to read from a catalogue row must be named here; loadCatalog relies
// on score_svg_url being among them.
const QString kHymnCatalogLibraryColumns = QStringLiteral(
    "id, title, first_line, author, year_written, meter, kind, version, score_svg_url, lyrics, psalm_number, hymnal_short_code, "
    "hymnal_name, hymnal_year, hymnal_tradition, hymn_number, tune_short_code, tune_name, tune_composer, tune_year, audio_url, "
    "audio_url_piano, audio_url_organ");

// A missing member, null, text or a fraction all give nullopt, which the callers treat as an open
// bound.
std::optional<int> hymnScriptureInt(const Json &row, const char *key)
{
    const Json &value = JsonRead::memberOrNull(row, key);
    return value.is_number_integer() ? std::optional<int>(value.get<int>()) : std::nullopt;
}

// Tests one verse against a row's range. Without chapter_start the row covers nothing; without
// chapter_end it is a single chapter; without verse_start it covers its chapters whole, whatever
// verse_end says.
bool hymnScriptureRowCovers(const Json &row, int chapter, int verse)
{
    const std::optional<int> chapterStart = hymnScriptureInt(row, "chapter_start");
    if (!chapterStart) {
        return false;
    }
    const int chapterEnd = hymnScriptureInt(row, "chapter_end").value_or(*chapterStart);
    if (chapter < *chapterStart || chapter > chapterEnd) {
        return false;
    }
    const std::optional<int> verseStart = hymnScriptureInt(row, "verse_start");
    if (!verseStart) {
        return true;
    }
    const int verseEnd = hymnScriptureInt(row, "verse_end").value_or(*verseStart);
    // Within one chapter both verse bounds apply: 3:16 without a verse_end covers verse 16 alone.
    if (*chapterStart == chapterEnd) {
        return verse >= *verseStart && verse <= verseEnd;
    }
    // Over several chapters each verse bound applies only in its own chapter. For 3:16 to 5:2,
    // chapter 3 counts from verse 16, chapter 4 counts whole and chapter 5 counts up to verse 2.
    if (chapter == *chapterStart) {
        return verse >= *verseStart;
    }
    if (chapter == chapterEnd) {
        return verse <= verseEnd;
    }
    return true;
}

QString hymnFileUri(const QString &path)
{
    return QUrl::fromLocalFile(path).toString();
}

} // namespace

HymnDataService &HymnDataService::instance()
{
    static HymnDataService service;
    return service;
}

HymnDataService::HymnDataService()
    : HymnDataService(HymnDataDeps{})
{ }

HymnDataService::HymnDataService(HymnDataDeps deps, QObject *parent)
    : QObject(parent)
    , m_deps(deps)
{
    connect(&storage(), &HymnStorageService::changed, this, &HymnDataService::invalidate);
    connect(&downloads(), &DownloadedHymnsStore::changed, this, &HymnDataService::invalidate);
}

HymnStorageService &HymnDataService::storage() const
{
    return m_deps.storage ? *m_deps.storage : HymnStorageService::instance();
}

DownloadedHymnsStore &HymnDataService::downloads() const
{
    return m_deps.downloads ? *m_deps.downloads : DownloadedHymnsStore::instance();
}

// Dropping the library is not enough while a build is suspended, as that build would store its old
// result afterwards; the raised generation tells load not to keep it. The catalogue library is
// left alone.
void HymnDataService::invalidate()
{
    m_installed.reset();
    ++m_generation;
}

Task<HymnLibrary> HymnDataService::load()
{
    if (m_installed) {
        co_return HymnLibrary(*m_installed);
    }
    // Its first load notifies, which would count as a change of the downloads.
    auto initializing = downloads().initialize();
    co_await initializing;
    // Another caller may have finished building during the wait, so the kept library is checked
    // for again.
    if (m_installed) {
        co_return HymnLibrary(*m_installed);
    }
    // A change while this builds makes its result stale: it is answered, not kept.
    const int generation = m_generation;
    auto building = buildInstalled();
    HymnLibrary library = co_await building;
    if (generation == m_generation) {
        m_installed = library;
    }
    co_return library;
}

// Requests every hymnal first and then awaits them in manifest order, so the rows keep that order
// whichever read finishes first. A hymnal without data is passed over.
Task<HymnLibrary> HymnDataService::buildInstalled()
{
    const QList<HymnalManifestEntry> manifest = storage().manifest();
    std::vector<SharedFuture<HymnalDataPtr>> reads;
    for (const HymnalManifestEntry &entry : manifest) {
        reads.push_back(share(storage().loadInstalledHymnal(entry.id)));
    }
    QList<Json> rows;
    QSet<QString> ids;
    for (SharedFuture<HymnalDataPtr> &read : reads) {
        const HymnalDataPtr data = co_await read;
        if (!data) {
            continue;
        }
        for (const Json &row : hymnRowsOfHymnalFile(*data)) {
            if (const std::optional<QString> id = hymnRowId(row)) {
                ids.insert(*id);
            }
            rows.append(row);
        }
    }
    // Comes after the hymnals, when their ids are complete: a hymn that was downloaded singly and
    // is also in an installed hymnal appears once, with the hymnal's row.
    for (const Json &record : downloads().records()) {
        // Caught for each record, so one malformed download costs only itself and not the whole
        // library.
        try {
            const Json row = downloadedHymnRow(record);
            if (!ids.contains(qs(row["id"].get<std::string>()))) {
                rows.append(row);
            }
        } catch (const std::exception &error) {
            debugPrint(QStringLiteral("[HymnData] downloaded hymn skipped: %1").arg(errorMessage(error)));
        }
    }
    if (rows.isEmpty()) {
        co_return HymnLibrary();
    }
    auto overlaying = applyAudioOverlay(HymnLibrary::fromRows(rows), m_deps.backend);
    co_return co_await overlaying;
}

// Reshapes a download's record into the row form that HymnLibrary::fromRows takes. The downloads
// are given a hymnal id and name of their own, and the first tradition stands for them all.
Json HymnDataService::downloadedHymnRow(const Json &record)
{
    JsonRead::requireObject(record, "downloaded hymn");
    const QStringList traditions = JsonRead::optionalStringList(record, "traditions").value_or(QStringList());
    std::optional<QString> piano;
    std::optional<QString> organ;
    std::optional<QString> first;
    if (const Json *instruments = JsonRead::optionalObject(record, "instruments")) {
        for (const auto &[name, path] : instruments->items()) {
            const QString file = JsonRead::asString(path, name);
            if (!first) {
                first = file;
            }
            if (name == "Piano") {
                piano = file;
            } else if (name == "Organ") {
                organ = file;
            }
        }
    }
    // Without a "Piano" entry the first recording takes its place. A record with only "Organ" thus
    // gives the same file in both audio fields.
    if (!piano) {
        piano = first;
    }
    Json row = Json::object();
    row["id"] = ss(JsonRead::requiredString(record, "id"));
    row["title"] = ss(JsonRead::optionalString(record, "title").value_or(QStringLiteral("(untitled)")));
    for (const char *key : {"first_line", "author", "meter", "lyrics"}) {
        row[key] = jsonOrNull(JsonRead::optionalString(record, key));
    }
    row["kind"] = ss(JsonRead::optionalString(record, "kind").value_or(QStringLiteral("hymn")));
    row["psalm_number"] = jsonOrNull(JsonRead::optionalInt(record, "psalm_number"));
    row["version"] = JsonRead::intOr(record, "version", 1);
    row["score_url"] = jsonOrNull(JsonRead::optionalString(record, "score_svg_path"));
    row["hymnal_short_code"] = ss(kDownloadsHymnalId);
    row["hymnal_name"] = ss(kDownloadsHymnalName);
    row["hymnal_tradition"] = ss(traditions.isEmpty() ? QStringLiteral("unknown") : traditions.first());
    // The record holds plain file paths, while the audio fields hold addresses, hence the file
    // URI.
    row["audio_url_piano"] = piano ? Json(ss(hymnFileUri(*piano))) : Json();
    row["audio_url_organ"] = organ ? Json(ss(hymnFileUri(*organ))) : Json();
    return row;
}

// Only a library read from the backend is kept in m_catalog. The installed library returned as a
// fallback is not, so the next call asks the backend again.
Task<HymnLibrary> HymnDataService::loadCatalog()
{
    if (m_catalog) {
        co_return HymnLibrary(*m_catalog);
    }
    if (!m_deps.backend.isConfigured()) {
        auto loading = load();
        co_return co_await loading;
    }
    PostgrestQuery query(QStringLiteral("hymn_catalog"));
    query.select(kHymnCatalogLibraryColumns).eq(QStringLiteral("status"), "approved");
    auto reading = m_deps.backend.trySelect(query, kReadLimit);
    const std::optional<QList<Json>> rows = co_await reading;
    if (!rows) {
        auto loading = load();
        co_return co_await loading;
    }
    QList<Json> copies;
    copies.reserve(rows->size());
    // Each row is copied because it gains a member: the score address is repeated under score_url,
    // the key that downloadedHymnRow also fills. A row that is not an object is passed on
    // unchanged.
    for (Json row : *rows) {
        if (row.is_object()) {
            row["score_url"] = JsonRead::memberOrNull(row, "score_svg_url");
        }
        copies.append(std::move(row));
    }
    HymnLibrary library = HymnLibrary::fromRows(copies);
    m_catalog = library;
    co_return library;
}

Task<QList<Hymn>> HymnDataService::catalogHymnsIn(QSet<QString> ids)
{
    QList<Hymn> hymns;
    // Answers without loading the catalogue when there is nothing to look up. Otherwise the result
    // follows the library's order, and ids it does not hold are dropped.
    if (ids.isEmpty()) {
        co_return hymns;
    }
    auto loading = loadCatalog();
    const HymnLibrary library = co_await loading;
    for (const Hymn &hymn : library.hymns) {
        if (ids.contains(hymn.id)) {
            hymns.append(hymn);
        }
    }
    co_return hymns;
}

Task<QList<Hymn>> HymnDataService::catalogHymnsForVerse(QString bookId, int chapter, int verse)
{
    std::function<bool(const Json &)> covers = [chapter, verse](const Json &row) { return hymnScriptureRowCovers(row, chapter, verse); };
    // The column list must name every member that the test reads: with verse_start left out, each
    // row would count as covering its chapters whole.
    auto finding = catalogHymnsOfBook(
        std::move(bookId), QStringLiteral("hymn_id, chapter_start, verse_start, chapter_end, verse_end"), std::move(covers));
    co_return co_await finding;
}

Task<QList<Hymn>> HymnDataService::catalogHymnsForChapters(QString bookId, int firstChapter, int lastChapter)
{
    std::function<bool(const Json &)> covers = [firstChapter, lastChapter](const Json &row) {
        const std::optional<int> start = hymnScriptureInt(row, "chapter_start");
        // Two ranges overlap when each starts no later than the other ends. A row for chapters 3
        // to 5 matches a request for 5 to 7, since 3 <= 7 and 5 >= 5; a row for chapter 8 does
        // not.
        return start && *start <= lastChapter && hymnScriptureInt(row, "chapter_end").value_or(*start) >= firstChapter;
    };
    auto finding = catalogHymnsOfBook(std::move(bookId), QStringLiteral("hymn_id, chapter_start, chapter_end"), std::move(covers));
    co_return co_await finding;
}

Task<QList<Hymn>> HymnDataService::catalogHymnsOfBook(QString bookId, QString columns, std::function<bool(const Json &row)> covers)
{
    if (!m_deps.backend.isConfigured()) {
        co_return QList<Hymn>();
    }
    PostgrestQuery query(QStringLiteral("hymn_scripture_index"));
    query.select(columns).eq(QStringLiteral("book_id"), ss(bookId));
    auto reading = m_deps.backend.trySelect(query, kReadLimit);
    const std::optional<QList<Json>> rows = co_await reading;
    if (!rows) {
        co_return QList<Hymn>();
    }
    // A set, because several rows of the index can name the same hymn, which is to be listed once.
    QSet<QString> ids;
    for (const Json &row : *rows) {
        if (row.is_object() && covers(row)) {
            ids.insert(JsonRead::textOrEmpty(row, "hymn_id"));
        }
    }
    auto finding = catalogHymnsIn(ids);
    co_return co_await finding;
}

HymnOfTheDayService &HymnOfTheDayService::instance()
{
    static HymnOfTheDayService service;
    return service;
}

HymnOfTheDayService::HymnOfTheDayService(const Clock *clock)
    : m_clock(clock ? *clock : Clock::system())
{ }

std::optional<Hymn> HymnOfTheDayService::hymnForDay(QList<Hymn> hymns, std::optional<QDateTime> now) const
{
    if (hymns.isEmpty()) {
        return std::nullopt;
    }
    // Sorted by id so that the choice does not depend on the order the caller's list came in; the
    // list is a copy, so the caller's own stays as it was.
    std::sort(hymns.begin(), hymns.end(), [](const Hymn &a, const Hymn &b) { return a.id < b.id; });
    const QDate date = now.value_or(m_clock.now()).toLocalTime().date();
    // The remainder wraps the day number round the list: with 4 hymns, day 10 takes index 2 and
    // day 11 index 3. A list of another length shifts the choice. The date is the local one, so
    // the hymn changes at local midnight.
    return hymns.at(qsizetype(floorMod(DailyContentService::dayOrdinal(date), hymns.size())));
}
