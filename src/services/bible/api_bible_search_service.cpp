/*
 * Sends verse searches and hit counts to a backend function and keeps the answers in two in-memory
 * tables. Both search and count look in their table first, then build a JSON body and pass it to
 * invoke, which turns a caught failure into nullopt. A reply is usable when it has a numeric
 * total; its verses are then checked one by one and the unusable ones dropped. A page is stored
 * under its query key plus offset and the total under the query key alone, which is how count can
 * answer from an earlier whole-Bible search.
 */
#include "services/bible/api_bible_search_service.h"

#include "constants/usfm_codes.h"
#include "utils/json.h"

#include <algorithm>
#include <limits>

namespace {

// A reply's number as an int, truncated; none for anything but a number.
std::optional<int> apiSearchNumber(const Json &value)
{
    if (!value.is_number()) {
        return std::nullopt;
    }
    try {
        const qint64 number = JsonRead::asTruncatedInt(value, "number");
        // Clamped before narrowing, so 3000000000 becomes 2147483647 instead of some unrelated
        // int.
        return int(std::clamp<qint64>(number, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

// The reply's total; none when the reply is no object or its total no number.
std::optional<int> apiSearchTotal(const std::optional<Json> &reply)
{
    if (!reply || !reply->is_object()) {
        return std::nullopt;
    }
    const auto total = reply->find("total");
    return total == reply->end() ? std::nullopt : apiSearchNumber(*total);
}

std::optional<ApiBibleSearchVerse> apiSearchVerse(const Json &element)
{
    if (!element.is_object()) {
        return std::nullopt;
    }
    // The code is upper-cased before the look-up, so "mat" and "MAT" find the same book. The
    // fields are all read first and judged together below: one unusable field drops the whole
    // verse.
    const auto bookId = bookIdForUsfmCode(jsonText(JsonRead::memberOrNull(element, "book")).toUpper());
    const std::optional<int> chapter = apiSearchNumber(JsonRead::memberOrNull(element, "chapter"));
    const std::optional<int> verse = apiSearchNumber(JsonRead::memberOrNull(element, "verse"));
    const Json &text = JsonRead::memberOrNull(element, "text");
    if (!bookId || !chapter || !verse || !text.is_string()) {
        return std::nullopt;
    }
    const QString verseText = qs(text.get<std::string>());
    // Trimming serves the test alone; the verse keeps its surrounding white space.
    if (verseText.trimmed().isEmpty()) {
        return std::nullopt;
    }
    return ApiBibleSearchVerse{*bookId, *chapter, verseText, *verse};
}

} // namespace

ApiBibleSearchService &ApiBibleSearchService::instance()
{
    static ApiBibleSearchService service;
    return service;
}

ApiBibleSearchService::ApiBibleSearchService()
    : ApiBibleSearchService(Deps{})
{ }

ApiBibleSearchService::ApiBibleSearchService(Deps deps)
    : m_deps(std::move(deps))
{
    // Each default is filled in separately, so a caller may replace one dependency and keep the
    // other.
    if (!m_deps.call) {
        m_deps.call = &BackendFunctions::invoke;
    }
    if (!m_deps.isConfigured) {
        m_deps.isConfigured = &BackendFunctions::isConfigured;
    }
}

QString ApiBibleSearchService::queryKey(const QString &bibleId, const std::optional<QString> &range, const QString &query)
{
    // Only the query is folded: "Love" and "love" share an entry, while ids and ranges must match
    // exactly. Without a range the middle part is empty, as in "id||love", so an absent range and
    // an empty one give the same key.
    return bibleId + QLatin1Char('|') + range.value_or(QString()) + QLatin1Char('|') + query.toLower();
}

Task<std::optional<Json>> ApiBibleSearchService::invoke(Json body)
{
    // Asked on each call and not once at construction, so a backend that is configured later is
    // picked up.
    if (!m_deps.isConfigured()) {
        co_return std::nullopt;
    }
    try {
        auto call = m_deps.call(kFunctionName, std::move(body));
        Json reply = co_await call;
        co_return std::optional<Json>(std::move(reply));
    } catch (const std::exception &) {
        // No network, an error status or a malformed reply: the caller shows the page or
        // count as missing and asks again next time.
    }
    co_return std::nullopt;
}

Task<std::optional<ApiBibleSearchPage>> ApiBibleSearchService::search(
    QString bibleId, int offset, QString query, std::optional<QString> range)
{
    const QString key = queryKey(bibleId, range, query);
    const QString pageKey = key + QLatin1Char('|') + QString::number(offset);
    if (const auto cached = m_pages.constFind(pageKey); cached != m_pages.constEnd()) {
        // The caller gets its own copy, which a later eviction from m_pages does not affect.
        co_return ApiBibleSearchPage(*cached);
    }
    Json search = Json::object();
    search["query"] = ss(query);
    search["offset"] = offset;
    search["limit"] = kPageSize;
    if (range) {
        search["range"] = ss(*range);
    }
    Json body = Json::object();
    body["bibleId"] = ss(bibleId);
    body["search"] = std::move(search);
    auto call = invoke(std::move(body));
    const std::optional<Json> reply = co_await call;
    const std::optional<int> total = apiSearchTotal(reply);
    if (!total) {
        co_return std::nullopt;
    }
    ApiBibleSearchPage page;
    page.total = *total;
    // A total was found, so the reply is known to exist and to be an object; this access relies on
    // that.
    const auto verses = reply->find("verses");
    // When "verses" is missing or no array, the page is still stored with its total and an empty
    // list.
    if (verses != reply->end() && verses->is_array()) {
        for (const Json &element : *verses) {
            if (auto verse = apiSearchVerse(element)) {
                page.verses.append(std::move(*verse));
            }
        }
    }
    storePage(pageKey, page);
    // The key leaves out the offset, so each further page of the same query and range overwrites
    // one total. Without a range it is the very key that count builds.
    m_totals.insert(key, *total);
    co_return page;
}

Task<std::optional<int>> ApiBibleSearchService::count(QString bibleId, QString query)
{
    const QString key = queryKey(bibleId, std::nullopt, query);
    if (const auto cached = m_totals.constFind(key); cached != m_totals.constEnd()) {
        co_return int(*cached);
    }
    Json body = Json::object();
    body["bibleId"] = ss(bibleId);
    body["search"] = Json{{"query", ss(query)}, {"countOnly", true}};
    auto call = invoke(std::move(body));
    const std::optional<int> total = apiSearchTotal(co_await call);
    if (total) {
        // A failed count leaves no entry, so the next call sends the request again.
        m_totals.insert(key, *total);
    }
    co_return total;
}

void ApiBibleSearchService::storePage(const QString &key, ApiBibleSearchPage page)
{
    // m_pageOrder holds each key of m_pages exactly once. A page can be stored twice when two
    // equal requests overlap; it then keeps its place in the queue, because a second entry for the
    // key would later evict a page that is still counted.
    if (!m_pages.contains(key)) {
        // Room is made before the new key goes in: with 80 pages stored, the front one is dropped,
        // leaving 79, and the new page brings the count back to 80.
        while (m_pageOrder.size() >= size_t(kPageCapacity)) {
            m_pages.remove(m_pageOrder.front());
            m_pageOrder.pop_front();
        }
        m_pageOrder.push_back(key);
    }
    m_pages.insert(key, std::move(page));
}
