/*
 * Answers Strong's number lookups from lexicons decoded out of built-in JSON and from backend
 * tables, and maps rows of either kind to the same record type. A number is normalised once, its
 * first letter picks the candidate sources, and these are asked one after another until one has an
 * entry (lookupByStrong) or together in stages (lookupSourcesStaged). Both paths ask built-in
 * sources through lookupInSource, which turns to the backend when a lexicon failed to load. Loaded
 * tables, loads in flight and remembered answers live in member hashes used without locks, so
 * calls must stay on one loop. Coroutines copy m_alive before waiting and check it before they
 * touch members again.
 */
#include "services/word_study/lexicon_service.h"

#include "services/asset_packs/asset_packs.h"
#include "services/assets/asset_source.h"
#include "services/backend/postgrest_query.h"
#include "services/backend/supabase_client.h"
#include "services/backend/supabase_service.h"
#include "services/connectivity/connectivity_service.h"
#include "utils/background.h"
#include "utils/scheduler.h"

#include <algorithm>

namespace {

// A usable text: a string with at least one non-blank character, trimmed.
std::optional<QString> firstString(const Json &object, std::initializer_list<const char *> keys)
{
    // Key order is priority: a missing or blank value falls through to the next name, so a blank
    // "gloss" still lets "short_gloss" answer.
    for (const char *key : keys) {
        if (std::optional<QString> text = JsonRead::nonBlankString(JsonRead::memberOrNull(object, key))) {
            return text;
        }
    }
    return std::nullopt;
}

// A row's "metadata": an object as it is, a text holding an object parsed, else empty.
Json readMetadata(const Json &row)
{
    const Json &value = JsonRead::memberOrNull(row, "metadata");
    if (value.is_object()) {
        return value;
    }
    if (value.is_string() && !value.get_ref<const std::string &>().empty()) {
        // Malformed metadata costs the row only its metadata fields: the parse error ends here and
        // the caller gets an empty object, on which the later key lookups simply find nothing.
        try {
            Json parsed = parseJson(QByteArray::fromStdString(value.get_ref<const std::string &>()));
            if (parsed.is_object()) {
                return parsed;
            }
        } catch (const FormatError &) { }
    }
    return Json::object();
}

// The one spelling used for the entry cache, the built-in tables and the backend filter: " g26 "
// becomes "G26". Digits stay as given, so "G26" and "G0026" are different keys.
QString keyOf(const QString &strongNumber)
{
    return strongNumber.trimmed().toUpper();
}

// The row of `source` for `key`, or none when the table has no such row. Touches nothing
// of the service, so it may finish after the service is gone.
Task<std::optional<Json>> fetchOnlineRow(SupabaseClient *client, QString table, QString key)
{
    PostgrestQuery query(table);
    query.select(QStringLiteral("*")).eq(QStringLiteral("strong_number"), ss(key)).limit(1);
    const Json rows = co_await client->select(std::move(query));
    // An empty result or a row of the wrong shape is a definite "no entry". Exceptions from the
    // select are not caught here; fetchOnlineRowLimited turns them into "no answer".
    if (!rows.is_array() || rows.empty() || !rows.front().is_object()) {
        co_return std::nullopt;
    }
    co_return Json(rows.front());
}

} // namespace

QString LexiconAttribution::inlineCredit() const
{
    return work + QStringLiteral(" via ") + provider + QStringLiteral(" (") + licence + QLatin1Char(')');
}

// Exact ids are tested before the two suffix rules at the end. That order matters: "greek-backup"
// and "greek-primary" also end in those suffixes and would otherwise get the Hebrew lexicon's
// credit.
std::optional<LexiconAttribution> lexiconAttributionForSourceId(const QString &sourceId)
{
    const QString ccBy4 = QStringLiteral("https://creativecommons.org/licenses/by/4.0/");
    const QString ccBySa3 = QStringLiteral("https://creativecommons.org/licenses/by-sa/3.0/");
    const QString publicDomain = QStringLiteral("https://creativecommons.org/publicdomain/mark/1.0/");
    const QString stepBible = QStringLiteral("https://github.com/STEPBible/STEPBible-Data");
    if (sourceId == QLatin1String("greek-thayer")) {
        return LexiconAttribution{QStringLiteral("Thayer's Greek Lexicon"), QStringLiteral("Every Promise Bible"),
            QStringLiteral("CC0 1.0"), QStringLiteral("https://creativecommons.org/publicdomain/zero/1.0/"),
            QStringLiteral("https://github.com/everypromisebible")};
    }
    if (sourceId == QLatin1String("greek-lsj")) {
        return LexiconAttribution{QStringLiteral("LSJ (Liddell-Scott-Jones)"), QStringLiteral("STEPBible (TFLSJ)"),
            QStringLiteral("CC BY 4.0"), ccBy4, stepBible};
    }
    if (sourceId == QLatin1String("hebrew-bdb")) {
        return LexiconAttribution{QStringLiteral("BDB (Brown-Driver-Briggs)"), QStringLiteral("Open Scriptures Hebrew Bible Project"),
            QStringLiteral("CC BY 4.0"), ccBy4, QStringLiteral("https://github.com/openscriptures/HebrewLexicon")};
    }
    if (sourceId == QLatin1String("latin-lewisshort")) {
        return LexiconAttribution{QStringLiteral("Lewis & Short"), QStringLiteral("Perseus Digital Library"),
            QStringLiteral("CC BY-SA 3.0"), ccBySa3, QStringLiteral("https://github.com/PerseusDL/lexica")};
    }
    if (sourceId == QLatin1String("latin-whitakers")) {
        return LexiconAttribution{QStringLiteral("Whitaker's Words"), QStringLiteral("William Whitaker"), QStringLiteral("Public Domain"),
            publicDomain, QStringLiteral("https://github.com/mk270/whitakers-words")};
    }
    // The built-in Greek lexicon is Abbott-Smith's (see assets/licenses/abbott-smith.txt),
    // whatever the "-primary" rule below says of the Hebrew one.
    if (sourceId == QLatin1String("greek-primary")) {
        return LexiconAttribution{QStringLiteral("Abbott-Smith, A Manual Greek Lexicon of the New Testament"),
            QStringLiteral("the Abbott-Smith project (Translatable Exegetical Tools)"), QStringLiteral("Public Domain"), publicDomain,
            QStringLiteral("https://github.com/translatable-exegetical-tools/Abbott-Smith")};
    }
    // The built-in Greek Strong's is Ulrik Sandborg-Petersen's public-domain XML edition as
    // bibledit-data ships it (see assets/licenses/strongs.txt); the Hebrew one is Open
    // Scriptures'.
    if (sourceId == QLatin1String("greek-backup")) {
        return LexiconAttribution{QStringLiteral("Strong's"), QStringLiteral("Ulrik Sandborg-Petersen's XML edition"),
            QStringLiteral("Public Domain"), publicDomain, QStringLiteral("https://packages.debian.org/bookworm/bibledit-data")};
    }
    // Of the ids in availableSources only "hebrew-backup" gets this far, because "greek-backup"
    // has returned above.
    if (sourceId.endsWith(QLatin1String("-backup"))) {
        return LexiconAttribution{QStringLiteral("Strong's"), QStringLiteral("OpenScriptures"), QStringLiteral("CC BY-SA 3.0"), ccBySa3,
            QStringLiteral("https://github.com/openscriptures/strongs")};
    }
    // Likewise this serves "hebrew-primary" among the configured sources.
    if (sourceId.endsWith(QLatin1String("-primary"))) {
        return LexiconAttribution{
            QStringLiteral("Tyndale Brief"), QStringLiteral("STEPBible"), QStringLiteral("CC BY 4.0"), ccBy4, stepBible};
    }
    return std::nullopt;
}

LexiconService &LexiconService::instance()
{
    static LexiconService service;
    return service;
}

LexiconService::LexiconService()
    : LexiconService(LexiconServiceDeps())
{ }

LexiconService::LexiconService(LexiconServiceDeps deps)
    : m_deps(deps)
    , m_alive(std::make_shared<bool>(true))
{
    // Passing this as the connection's context object makes Qt drop the connection when the
    // service is destroyed, so the lambda cannot run on a dead service.
    AssetPackChanges *changes = m_deps.packChanges ? m_deps.packChanges : &AssetPackChanges::instance();
    connect(changes, &AssetPackChanges::changed, this, [this] { invalidateOfflineCaches(); });
}

// Coroutines still waiting hold their own reference to the flag, so it outlives the service and
// tells them to leave the members alone.
LexiconService::~LexiconService()
{
    *m_alive = false;
}

const QList<LexiconSourceConfig> &LexiconService::availableSources()
{
    // The ids tie several tables together: they are the keys of lexiconAssetPaths, the names
    // matched in preferredSourceIds and the input of lexiconAttributionForSourceId. Changing one
    // here means changing it there too.
    static const QList<LexiconSourceConfig> sources = {
        {QStringLiteral("greek-primary"), QStringLiteral("Abbott-Smith (Brief)"), QStringLiteral("lexicon_greek_primary"), 2,
            QStringLiteral("G")},
        {QStringLiteral("greek-thayer"), QStringLiteral("Thayer's Greek"), QStringLiteral("lexicon_greek_thayer"), 1, QStringLiteral("G")},
        {QStringLiteral("greek-backup"), QStringLiteral("Strong's Greek"), QStringLiteral("lexicon_greek_backup"), 0, QStringLiteral("G")},
        {QStringLiteral("greek-lsj"), QStringLiteral("LSJ (Liddell-Scott-Jones)"), QStringLiteral("lexicon_greek_lsj"), 3,
            QStringLiteral("G")},
        {QStringLiteral("hebrew-primary"), QStringLiteral("Tyndale Brief Hebrew"), QStringLiteral("lexicon_hebrew_primary"), 2,
            QStringLiteral("H")},
        {QStringLiteral("hebrew-bdb"), QStringLiteral("BDB (Brown-Driver-Briggs)"), QStringLiteral("lexicon_hebrew_bdb"), 1,
            QStringLiteral("H")},
        {QStringLiteral("hebrew-backup"), QStringLiteral("Strong's Hebrew"), QStringLiteral("lexicon_hebrew_backup"), 0,
            QStringLiteral("H")},
    };
    return sources;
}

const QHash<QString, QString> &LexiconService::lexiconAssetPaths()
{
    // Being listed here is what makes a source built-in. "greek-thayer" and "greek-lsj" are left
    // out, so they are asked only at the backend.
    static const QHash<QString, QString> paths = {
        {QStringLiteral("greek-primary"), QStringLiteral("assets/lexicons/greek-primary.json")},
        {QStringLiteral("greek-backup"), QStringLiteral("assets/lexicons/greek-backup.json")},
        {QStringLiteral("hebrew-primary"), QStringLiteral("assets/lexicons/hebrew-primary.json")},
        {QStringLiteral("hebrew-bdb"), QStringLiteral("assets/lexicons/hebrew-bdb.json")},
        {QStringLiteral("hebrew-backup"), QStringLiteral("assets/lexicons/hebrew-backup.json")},
    };
    return paths;
}

// Says that a built-in path is configured, not that the lexicon could be loaded; lookupInSource
// deals with a failed load.
bool LexiconService::isBundled(const QString &sourceId)
{
    return lexiconAssetPaths().contains(sourceId);
}

SupabaseClient *LexiconService::client() const
{
    if (m_deps.client) {
        return m_deps.client;
    }
    // Looked up anew on each call, so a backend that is initialised after this service was built
    // is picked up. Until then the result is null and callers must check it.
    SupabaseService &backend = SupabaseService::instance();
    return backend.isInitialized() ? &backend.client() : nullptr;
}

bool LexiconService::isBackendConfigured() const
{
    SupabaseClient *backend = client();
    return backend && backend->isConfigured();
}

Scheduler &LexiconService::scheduler() const
{
    if (m_deps.scheduler) {
        return *m_deps.scheduler;
    }
    // Falls back from the injected scheduler to the client's, and to the system one when there is
    // no client, so the reference is always valid.
    SupabaseClient *backend = client();
    return backend ? backend->scheduler() : Scheduler::system();
}

QList<LexiconSourceConfig> LexiconService::orderedCandidates(const QStringList &preferredSourceIds, QChar prefix)
{
    QList<LexiconSourceConfig> candidates;
    for (const LexiconSourceConfig &source : availableSources()) {
        if (source.serves(prefix)) {
            candidates.append(source);
        }
    }
    // Sources not in the list all get the position just past its end and so tie with each other.
    // With {"greek-lsj"} preferred, LSJ is at 0 and the other Greek sources are at 1.
    const auto position = [&preferredSourceIds](const LexiconSourceConfig &source) {
        const qsizetype index = preferredSourceIds.indexOf(source.id);
        return index < 0 ? preferredSourceIds.size() : index;
    };
    // Position decides first, rank breaks ties, and the stable sort keeps the table order for
    // equal ranks. For "G" without preferences the result is backup (0), thayer (1), primary (2),
    // lsj (3); with LSJ preferred it is lsj, backup, thayer, primary.
    std::stable_sort(candidates.begin(), candidates.end(), [&](const LexiconSourceConfig &a, const LexiconSourceConfig &b) {
        const qsizetype pa = position(a);
        const qsizetype pb = position(b);
        return pa != pb ? pa < pb : a.rank < b.rank;
    });
    return candidates;
}

// Built-in and backend rows name their fields differently, so each field is read from a list of
// possible names. Fields with no usable text stay absent. It is static and uses no members, so
// coroutines may call it after the service is gone.
LexiconEntryRecord LexiconService::rowToRecord(const LexiconSourceConfig &source, const Json &row, const QString &key)
{
    const Json metadata = readMetadata(row);
    LexiconEntryRecord record;
    record.sourceId = source.id;
    record.sourceLabel = source.name;
    record.strongNumber = firstString(row, {"strong_number", "strong"}).value_or(key);
    record.lemma = firstString(row, {"lemma", "headword"});
    record.gloss = firstString(row, {"gloss", "short_gloss", "short_definition"});
    record.definition = firstString(row, {"definition", "content"});
    record.morphology = firstString(row, {"morphology", "parsing", "grammar"});
    record.transliteration = firstString(metadata, {"translit", "transliteration", "xlit"});
    if (!record.transliteration) {
        record.transliteration = firstString(row, {"short_gloss"});
    }
    record.pronunciation = firstString(metadata, {"pron", "pronunciation"});
    // The row's own column wins, and metadata is consulted only when that column is missing or
    // blank. Etymology below follows the same rule.
    record.usage = firstString(row, {"entry"});
    if (!record.usage) {
        record.usage = firstString(metadata, {"kjv_usage", "kjv_def"});
    }
    record.etymology = firstString(row, {"body"});
    if (!record.etymology) {
        record.etymology = firstString(metadata, {"derivation", "etymology"});
    }
    return record;
}

// Gives the decoded lexicon from memory, from a load already in flight, or by starting one, so
// callers that overlap share a single decode.
Task<LexiconService::LexiconTable> LexiconService::bundledSource(QString sourceId, QString assetPath)
{
    // A stored null is a hit as well: a lexicon that failed to load is not read again until
    // invalidateOfflineCaches removes it.
    const auto stored = m_lexiconData.constFind(sourceId);
    if (stored != m_lexiconData.constEnd()) {
        co_return LexiconTable(stored.value());
    }
    auto loading = m_lexiconLoads.constFind(sourceId);
    if (loading == m_lexiconLoads.constEnd()) {
        // A worker may finish before it is awaited: a load that is done has stored its
        // result already and must not stay behind as in flight.
        const SharedFuture<LexiconTable> load = share(loadBundled(sourceId, assetPath));
        if (load.isReady()) {
            co_return co_await load;
        }
        loading = m_lexiconLoads.insert(sourceId, load);
    }
    // Copied out of the hash before waiting, because loadBundled removes the hash entry when it
    // finishes and the iterator would no longer be valid.
    const SharedFuture<LexiconTable> load = loading.value();
    co_return co_await load;
}

Task<LexiconService::LexiconTable> LexiconService::loadBundled(QString sourceId, QString assetPath)
{
    // The worker's lambda captures these plain values rather than this, so the decoding never
    // reaches into the service from another thread or after its destruction.
    const AssetSource *assets = m_deps.assets;
    const std::shared_ptr<bool> alive = m_alive;
    std::function<LexiconTable()> decode = [assetPath, assets]() -> LexiconTable {
        return std::make_shared<const JsonRowTable>(JsonRowTable::parse(AssetPacks::readBytes(assetPath, assets)));
    };
    LexiconTable table;
    try {
        auto work = runInBackground(std::move(decode));
        table = co_await work;
    } catch (const std::exception &) {
        // Any failure to read or parse becomes a null table, which lookupInSource takes as the
        // signal to ask the backend.
        table = nullptr;
    }
    // Both hashes change without a suspension in between, so no other caller on the loop can find
    // the lexicon in neither and start a second load. If the service is gone, the table is still
    // returned to whoever waits.
    if (*alive) {
        m_lexiconData.insert(sourceId, table);
        m_lexiconLoads.remove(sourceId);
    }
    co_return table;
}

// Members are used only before the wait; afterwards only locals and the static rowToRecord are
// touched, which is why no m_alive check is needed here.
Task<LexiconService::SourceAnswer> LexiconService::fetchOnlineRowLimited(LexiconSourceConfig source, QString key)
{
    SupabaseClient *backend = client();
    // Having no backend counts as answered without an entry, not as a failure, so lookupByStrong
    // may remember a miss made without one.
    if (!backend || !backend->isConfigured()) {
        co_return SourceAnswer{};
    }
    try {
        auto fetch = fetchOnlineRow(backend, source.table, key);
        // Two levels of optional keep two outcomes apart: the outer one is empty when time ran
        // out, the inner one when the read finished but the table has no such row.
        const std::optional<std::optional<Json>> row = co_await withTimeout(scheduler(), kOnlineReadLimit, std::move(fetch));
        if (!row) {
            co_return SourceAnswer{std::nullopt, false};
        }
        if (!*row) {
            co_return SourceAnswer{};
        }
        co_return SourceAnswer{rowToRecord(source, **row, key), true};
    } catch (const std::exception &) {
        // An error is reported as "not answered", which keeps lookupByStrong from caching a miss
        // and puts the source on the staged read's failed list.
        co_return SourceAnswer{std::nullopt, false};
    }
}

Task<LexiconService::SourceAnswer> LexiconService::lookupInSource(LexiconSourceConfig source, QString key)
{
    if (isBundled(source.id)) {
        const std::shared_ptr<bool> alive = m_alive;
        auto loading = bundledSource(source.id, lexiconAssetPaths().value(source.id));
        const LexiconTable table = co_await loading;
        // A loaded lexicon has the last word: if it lacks the number, that is a definite miss and
        // the backend table of the same source is not asked.
        if (table) {
            const std::optional<Json> row = table->row(ss(key));
            if (!row || !row->is_object()) {
                co_return SourceAnswer{};
            }
            co_return SourceAnswer{rowToRecord(source, *row, key), true};
        }
        // Only a failed load gets here. The fallback below uses members, so it must not start once
        // the service is gone.
        if (!*alive) {
            co_return SourceAnswer{std::nullopt, false};
        }
    }
    // Reached by online-only sources and by built-in ones whose lexicon could not be loaded.
    auto fetch = fetchOnlineRowLimited(source, key);
    co_return co_await fetch;
}

Task<std::optional<LexiconEntryRecord>> LexiconService::lookupByStrong(QString strongNumber, QStringList preferredSourceIds)
{
    const QString key = keyOf(strongNumber);
    // Also protects key.at(0) below, which needs at least one character.
    if (key.isEmpty()) {
        co_return std::nullopt;
    }
    // The cache is keyed by number alone, so answers that depend on a caller's own order are
    // neither read from it nor written to it.
    const bool cached = preferredSourceIds.isEmpty();
    if (cached) {
        const auto hit = m_entryCache.constFind(key);
        // The stored value may itself be empty, which is a remembered miss and is returned without
        // asking any source.
        if (hit != m_entryCache.constEnd()) {
            co_return std::optional<LexiconEntryRecord>(hit.value());
        }
    }
    // Split into built-in first, then online-only, keeping the candidate order within each half.
    // For "G26" without preferences, backup, thayer, primary, lsj becomes backup, primary, thayer,
    // lsj, so the network is needed only if the built-in ones have no entry.
    QList<LexiconSourceConfig> order;
    const QList<LexiconSourceConfig> candidates = orderedCandidates(preferredSourceIds, key.at(0));
    for (const LexiconSourceConfig &source : candidates) {
        if (isBundled(source.id)) {
            order.append(source);
        }
    }
    for (const LexiconSourceConfig &source : candidates) {
        if (!isBundled(source.id)) {
            order.append(source);
        }
    }
    const std::shared_ptr<bool> alive = m_alive;
    bool everyAnswered = true;
    std::optional<LexiconEntryRecord> found;
    for (const LexiconSourceConfig &source : order) {
        auto asking = lookupInSource(source, key);
        const SourceAnswer answer = co_await asking;
        // The service went away during the wait: hand back what this source said and leave the
        // cache alone.
        if (!*alive) {
            co_return answer.entry;
        }
        everyAnswered = everyAnswered && answer.answered;
        if (answer.entry) {
            found = answer.entry;
            break;
        }
    }
    // An entry is kept even if an earlier source failed, while a miss needs an answer from each
    // source. An unknown prefix such as "X1" has no candidates, so its miss is stored straight
    // away.
    if (cached && (found || everyAnswered)) {
        m_entryCache.insert(key, found);
    }
    co_return found;
}

ValueStream<LexiconSources> LexiconService::lookupSourcesStaged(QString strongNumber, std::optional<QStringList> preferredSourceIds)
{
    StreamSink<LexiconSources> sink;
    ValueStream<LexiconSources> stream = sink.stream();
    // The producer runs detached with its own copies of the sink, key and order; the caller holds
    // only the stream. An absent preference list is treated as an empty one.
    fireAndForget(produceStaged(sink, keyOf(strongNumber), preferredSourceIds.value_or(QStringList())),
        QStringLiteral("LexiconService.lookupSourcesStaged"));
    return stream;
}

// Sends the stages into the sink. Each way out closes it first, since a reader such as
// lookupAllForStrong loops until the stream ends.
Task<> LexiconService::produceStaged(StreamSink<LexiconSources> sink, QString key, QStringList preferred)
{
    if (key.isEmpty()) {
        sink.add(LexiconSources{});
        sink.close();
        co_return;
    }
    const std::shared_ptr<bool> alive = m_alive;
    const QList<LexiconSourceConfig> candidates = orderedCandidates(preferred, key.at(0));
    QList<LexiconSourceConfig> builtIn;
    QList<LexiconSourceConfig> online;
    for (const LexiconSourceConfig &source : candidates) {
        (isBundled(source.id) ? builtIn : online).append(source);
    }
    // With the list emptied, the read ends after the built-in stage with the state none instead of
    // announcing a pending stage that never comes.
    if (!isBackendConfigured()) {
        online.clear();
    }

    QHash<QString, LexiconEntryRecord> found;
    // Rebuilt from the candidate list for each value, so entries keep the preferred order
    // whichever stage found them: an online source ranked between two built-in ones appears
    // between them in the last value.
    const auto entriesInOrder = [&candidates, &found] {
        QList<LexiconEntryRecord> entries;
        for (const LexiconSourceConfig &source : candidates) {
            const auto entry = found.constFind(source.id);
            if (entry != found.constEnd()) {
                entries.append(entry.value());
            }
        }
        return entries;
    };

    // Started together: the stage lasts as long as its slowest source.
    QList<SharedFuture<SourceAnswer>> asking;
    for (const LexiconSourceConfig &source : builtIn) {
        asking.append(share(lookupInSource(source, key)));
    }
    // Answers are taken in list order and index i pairs each one with its source, so the two lists
    // must stay parallel. A built-in lexicon that failed to load asks the backend in this stage
    // and can delay the first value by up to kOnlineReadLimit.
    for (qsizetype i = 0; i < asking.size(); ++i) {
        const SourceAnswer answer = co_await asking.at(i);
        if (answer.entry) {
            found.insert(builtIn.at(i).id, *answer.entry);
        }
    }
    // Checked after the waits and before m_deps is read below; it also spares the online reads
    // when nobody listens any more.
    if (!*alive || sink.isCancelled()) {
        sink.close();
        co_return;
    }
    if (online.isEmpty()) {
        sink.add(LexiconSources{entriesInOrder(), OnlineLexiconState::none, {}});
        sink.close();
        co_return;
    }
    sink.add(LexiconSources{entriesInOrder(), OnlineLexiconState::pending, {}});
    // The listener may have cancelled on receiving the pending value, so this is checked again
    // before any online read starts.
    if (sink.isCancelled()) {
        sink.close();
        co_return;
    }
    ConnectivityService &connectivity = m_deps.connectivity ? *m_deps.connectivity : ConnectivityService::instance();
    if (connectivity.currentType() == NetworkType::offline) {
        // The built-in entries are sent again unchanged, with the online sources that were not
        // asked listed as unavailable.
        sink.add(LexiconSources{entriesInOrder(), OnlineLexiconState::skippedOffline, online});
        sink.close();
        co_return;
    }
    // The list is reused for the second stage, where index i now refers to online instead of
    // builtIn. The reads run together, so their time limits overlap rather than add up.
    asking.clear();
    for (const LexiconSourceConfig &source : online) {
        asking.append(share(fetchOnlineRowLimited(source, key)));
    }
    QList<LexiconSourceConfig> failed;
    for (qsizetype i = 0; i < asking.size(); ++i) {
        const SourceAnswer answer = co_await asking.at(i);
        // A source that did not answer is listed as failed, while one that answered without a row
        // adds nothing. One failure is enough for the state failed, yet the entries found
        // elsewhere are still sent.
        if (!answer.answered) {
            failed.append(online.at(i));
        } else if (answer.entry) {
            found.insert(online.at(i).id, *answer.entry);
        }
    }
    sink.add(LexiconSources{entriesInOrder(), failed.isEmpty() ? OnlineLexiconState::answered : OnlineLexiconState::failed, failed});
    sink.close();
}

Task<QList<LexiconEntryRecord>> LexiconService::lookupAllForStrong(QString strongNumber)
{
    ValueStream<LexiconSources> stream = lookupSourcesStaged(std::move(strongNumber), std::nullopt);
    QList<LexiconEntryRecord> entries;
    while (true) {
        std::optional<LexiconSources> value = co_await stream.next();
        if (!value) {
            break;
        }
        // Each staged value repeats the entries of the one before, so the list is replaced and not
        // appended to. The result comes only when the stream ends, after any online reads.
        entries = value->entries;
    }
    co_return entries;
}

void LexiconService::invalidateOfflineCaches()
{
    // Null tables are dropped and loaded ones stay in memory. Since erase already returns the next
    // element, each round advances the iterator exactly once.
    for (auto it = m_lexiconData.begin(); it != m_lexiconData.end();) {
        it = it.value() ? std::next(it) : m_lexiconData.erase(it);
    }
    // The same for numbers: remembered misses go, because a newly available lexicon may hold them,
    // and found entries stay.
    for (auto it = m_entryCache.begin(); it != m_entryCache.end();) {
        it = it.value() ? std::next(it) : m_entryCache.erase(it);
    }
}
