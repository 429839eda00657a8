/*
 * Finds the dictionary entries for a printed word in two stages: a per-language index asset tells
 * which candidate key exists, and the backend is asked for rows only when one does. Indexes and
 * results are cached by the service, and callers that need an index still being read share that
 * one read. Failed reads are not cached, so a later call can try again, whereas a key found to
 * have no entries is remembered. Reads may outlast the service, so readIndex() and lookup() check
 * a shared alive flag before storing what they fetched.
 */
#include "services/word_study/dictionary_service.h"

#include "services/backend/postgrest_query.h"
#include "services/word_study/asset_index_read.h"
#include "services/word_study/dictionary_keys.h"
#include "utils/errors.h"

namespace {

// alias_of is requested although toEntry() does not copy it: lookup() needs it to tell alias rows
// from entries.
const QString kEntryColumns = QStringLiteral("id,headword,pos,syllables,pronunciation,body,alias_of,source");

std::optional<QString> optionalText(const Json &row, const char *key)
{
    const Json &value = JsonRead::memberOrNull(row, key);
    // Null and values of another type count as absent instead of raising an error.
    if (!value.is_string()) {
        return std::nullopt;
    }
    return qs(value.get_ref<const std::string &>());
}

DictionaryEntry toEntry(const Json &row)
{
    DictionaryEntry entry;
    entry.id = JsonRead::textOrEmpty(row, "id");
    entry.headword = JsonRead::textOrEmpty(row, "headword");
    entry.pos = optionalText(row, "pos");
    entry.syllables = optionalText(row, "syllables");
    entry.pronunciation = optionalText(row, "pronunciation");
    entry.body = JsonRead::textOrEmpty(row, "body");
    entry.source = JsonRead::textOrEmpty(row, "source");
    return entry;
}

// The language prefix keeps a spelling found in both languages apart, as in "en:once" and
// "es:once".
QString resultKey(const QString &language, const QString &key)
{
    return language + QLatin1Char(':') + key;
}

} // namespace

bool DictionaryResult::viaForm() const
{
    // Both sides are normalized, so case and outer punctuation make no difference: "Loveth" under
    // the headword "love" is a form, "Faith," under "faith" is not. The empty test must come
    // first, as front() needs an element.
    return !entries.isEmpty() && DictionaryKeys::normalize(word) != DictionaryKeys::normalize(entries.front().headword);
}

DictionaryService &DictionaryService::instance()
{
    static DictionaryService service;
    return service;
}

DictionaryService::DictionaryService()
    : DictionaryService(DictionaryServiceDeps())
{ }

DictionaryService::DictionaryService(DictionaryServiceDeps deps)
    : m_assets(deps.assets)
    , m_backend{deps.client, deps.scheduler}
    , m_alive(std::make_shared<bool>(true))
{ }

// Suspended coroutines hold their own copy of the pointer, so the flag stays readable after the
// service is gone.
DictionaryService::~DictionaryService()
{
    *m_alive = false;
}

QString DictionaryService::indexAssetPath(const QString &language)
{
    return QStringLiteral("assets/dictionary/") + language + QStringLiteral(".json");
}

bool DictionaryService::isSupportedLanguage(const QString &language)
{
    // The comparison is exact, so "EN" is not supported.
    return language == QLatin1String("en") || language == QLatin1String("es");
}

// Passed to readAssetIndex(), which runs it on a worker, so it must not touch the service's state.
SortedTextSet DictionaryService::decodeIndex(const QByteArray &json)
{
    const Json root = parseJsonObject(json);
    QStringList keys;
    const Json &words = JsonRead::memberOrNull(root, "words");
    // An index without words is valid and empty; it is cached and matches nothing.
    if (words.is_null()) {
        return SortedTextSet();
    }
    if (!words.is_array()) {
        throw FormatError(QStringLiteral("Dictionary index: \"words\" is not a list"));
    }
    keys.reserve(qsizetype(words.size()));
    for (const Json &word : words) {
        // One bad key fails the whole index rather than being skipped.
        if (!word.is_string()) {
            throw FormatError(QStringLiteral("Dictionary index: a key is not text"));
        }
        keys.append(qs(word.get_ref<const std::string &>()));
    }
    return SortedTextSet(std::move(keys));
}

Task<DictionaryService::Index> DictionaryService::loadIndex(QString language)
{
    const auto loaded = m_indexes.constFind(language);
    if (loaded != m_indexes.constEnd()) {
        co_return Index(loaded.value());
    }
    auto loading = m_indexLoads.constFind(language);
    if (loading == m_indexLoads.constEnd()) {
        const SharedFuture<Index> load = share(readIndex(language));
        // A load that is already finished has also run its m_indexLoads.remove(). Inserting it now
        // would leave it there for good, and after a failure each later call would get the same
        // null index.
        if (load.isReady()) {
            co_return co_await load;
        }
        loading = m_indexLoads.insert(language, load);
    }
    // Copied out of the map before waiting, because readIndex() removes the map entry when it
    // finishes and the iterator would dangle.
    const SharedFuture<Index> load = loading.value();
    co_return co_await load;
}

Task<DictionaryService::Index> DictionaryService::readIndex(QString language)
{
    // Copied before the wait: afterwards the service, and m_alive with it, may no longer exist.
    const std::shared_ptr<bool> alive = m_alive;
    auto reading = readAssetIndex(indexAssetPath(language), m_assets, &DictionaryService::decodeIndex);
    Index index = co_await reading;
    if (*alive) {
        // A null index is not stored, but the pending load is removed either way, so the next call
        // reads the asset again.
        if (index) {
            m_indexes.insert(language, index);
        }
        m_indexLoads.remove(language);
    }
    co_return index;
}

Task<std::optional<QString>> DictionaryService::keyFor(QString language, QString word)
{
    if (!isSupportedLanguage(language)) {
        co_return std::nullopt;
    }
    const QStringList candidates = DictionaryKeys::candidates(language, word);
    // Phrases and empty words stop here, before an index is loaded for them.
    if (candidates.isEmpty()) {
        co_return std::nullopt;
    }
    auto loading = loadIndex(language);
    const Index index = co_await loading;
    if (!index) {
        co_return std::nullopt;
    }
    // For "loveth" the candidates are loveth, lov and love; an index holding just love skips the
    // first two.
    for (const QString &candidate : candidates) {
        if (index->contains(candidate)) {
            co_return candidate;
        }
    }
    co_return std::nullopt;
}

Task<bool> DictionaryService::hasEntry(QString language, QString word)
{
    auto finding = keyFor(std::move(language), std::move(word));
    co_return (co_await finding).has_value();
}

Task<std::optional<QList<Json>>> DictionaryService::fetchRows(QString language, QString key)
{
    // lookup() treats nullopt as no answer and does not cache it, unlike an empty list, which
    // means that no row matched.
    if (!m_backend.isConfigured()) {
        co_return std::nullopt;
    }
    PostgrestQuery query(kTable);
    query.select(kEntryColumns)
        .eq(QStringLiteral("lang"), ss(language))
        .eq(QStringLiteral("lookup_key"), ss(key))
        .order(QStringLiteral("id"))
        .limit(kRowLimit);
    auto reading = m_backend.trySelect(std::move(query), kReadLimit);
    co_return co_await reading;
}

Task<std::optional<QList<Json>>> DictionaryService::fetchByIds(QStringList ids)
{
    // Needs no configuration test of its own, since lookup() comes here only after fetchRows() has
    // returned rows. The rows arrive by id, not in the order of the list.
    PostgrestQuery query(kTable);
    query.select(kEntryColumns).in(QStringLiteral("id"), ids).order(QStringLiteral("id"));
    auto reading = m_backend.trySelect(std::move(query), kReadLimit);
    co_return co_await reading;
}

Task<std::optional<DictionaryResult>> DictionaryService::lookup(QString language, QString word)
{
    auto finding = keyFor(language, word);
    const std::optional<QString> key = co_await finding;
    if (!key) {
        co_return std::nullopt;
    }
    // Keyed by the matched key, not the printed word, so "loveth" and "loved" can share "en:love";
    // the printed word is added to each result on return.
    const QString cacheKey = resultKey(language, *key);
    const auto cached = m_results.constFind(cacheKey);
    if (cached != m_results.constEnd()) {
        // A cached nullopt records that the key has no entries and saves another request.
        if (!cached.value()) {
            co_return std::nullopt;
        }
        co_return DictionaryResult{word, *cached.value()};
    }
    const std::shared_ptr<bool> alive = m_alive;
    auto fetching = fetchRows(language, *key);
    const std::optional<QList<Json>> rows = co_await fetching;
    if (!rows) {
        co_return std::nullopt;
    }
    QList<DictionaryEntry> entries;
    QStringList aliases;
    for (const Json &row : *rows) {
        // A row with alias_of counts as an alias even if it has a body; a row with neither is
        // dropped.
        const QString aliasOf = JsonRead::textOrEmpty(row, "alias_of");
        if (!aliasOf.isEmpty()) {
            aliases.append(aliasOf);
        } else if (!JsonRead::textOrEmpty(row, "body").isEmpty()) {
            entries.append(toEntry(row));
        }
    }
    // Aliases are followed only when the key has no entry of its own, and for one step: an
    // alias_of in a target row is not read.
    if (entries.isEmpty() && !aliases.isEmpty()) {
        auto following = fetchByIds(aliases);
        const std::optional<QList<Json>> targets = co_await following;
        if (!targets) {
            co_return std::nullopt;
        }
        for (const Json &row : *targets) {
            if (row.is_object()) {
                entries.append(toEntry(row));
            }
        }
    }
    std::optional<QList<DictionaryEntry>> stored;
    if (!entries.isEmpty()) {
        stored = entries;
    }
    // Only the cache write depends on the service; the result is built from locals and returned
    // either way.
    if (*alive) {
        m_results.insert(cacheKey, stored);
    }
    if (!stored) {
        co_return std::nullopt;
    }
    co_return DictionaryResult{word, entries};
}
