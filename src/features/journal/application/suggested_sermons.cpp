/*
 * Supplies the pool of suggested sermon videos and picks varied handfuls from it. Rows from the
 * cache, the backend and the built-in asset go through one parser, so the same filter applies to
 * each source. The loader tries these sources in turn and reports a failure in one as an absent
 * result, which sends it on to the next. What the backend answers is written back to the
 * preferences after parsing, so the cache holds filtered rows rather than the raw reply.
 */
#include "features/journal/application/suggested_sermons.h"

#include "features/journal/domain/youtube_links.h"
#include "services/assets/asset_source.h"
#include "services/backend/postgrest_query.h"
#include "services/preferences/preference_store.h"
#include "utils/clock.h"
#include "utils/errors.h"
#include "utils/log.h"
#include "utils/seeded_random.h"

#include <QDateTime>

#include <algorithm>
#include <chrono>

using namespace std::chrono_literals;

namespace {

constexpr auto kSuggestedSermonsReadLimit = 6s;
constexpr qint64 kSuggestedSermonsFreshMs = 6LL * 60 * 60 * 1000;
const QString kSuggestedSermonsColumns = QStringLiteral("url, title, speaker, source, passage, kind");

// A missing or null value ends as an empty string, so later checks need only isEmpty. A value of
// another type throws, and the exception leaves the whole parse, not just this row.
QString suggestedSermonField(const Json &row, std::string_view key)
{
    return JsonRead::optionalString(row, key).value_or(QString()).trimmed();
}

} // namespace

QString SuggestedSermon::byline() const
{
    QStringList parts;
    if (!speaker.isEmpty()) {
        parts.append(speaker);
    }
    if (!source.isEmpty()) {
        parts.append(source);
    }
    return parts.join(QStringLiteral(" · "));
}

Json SuggestedSermon::toRow() const
{
    return Json{{"url", ss(url)}, {"title", ss(title)}, {"speaker", ss(speaker)}, {"source", ss(source)}, {"passage", ss(passage)},
        {"kind", ss(kind)}};
}

QList<SuggestedSermon> parseSuggestedSermonRows(const QList<Json> &rows)
{
    QList<SuggestedSermon> sermons;
    for (const Json &row : rows) {
        SuggestedSermon sermon{suggestedSermonField(row, "url"), suggestedSermonField(row, "title"), suggestedSermonField(row, "speaker"),
            suggestedSermonField(row, "source"), suggestedSermonField(row, "passage"), suggestedSermonField(row, "kind")};
        // Only the title and the video id decide here: a row without speaker, source, passage or
        // kind is kept with those fields empty.
        if (sermon.title.isEmpty() || !youtubeVideoId(sermon.url)) {
            continue;
        }
        sermons.append(std::move(sermon));
    }
    return sermons;
}

QList<SuggestedSermon> parseSuggestedSermons(const QByteArray &json)
{
    const Json document = parseJson(json);
    if (!document.is_object()) {
        throw FormatError(QStringLiteral("Suggested sermons are not a JSON object"));
    }
    QList<Json> rows;
    if (const Json *list = JsonRead::optionalList(document, "sermons")) {
        // Elements that are no objects are passed over one by one, unlike in _loadCached, where a
        // single one voids the list.
        for (const Json &row : *list) {
            if (row.is_object()) {
                rows.append(row);
            }
        }
    }
    return parseSuggestedSermonRows(rows);
}

QSet<QString> ingestedVideoIds(const QList<JournalEntry> &entries)
{
    QSet<QString> ids;
    for (const JournalEntry &entry : entries) {
        if (entry.kind != JournalEntryKind::youtube || !entry.sourceUrl) {
            continue;
        }
        // Links are compared by video id, not by text, so two entries for the same id add one
        // element.
        if (std::optional<QString> id = youtubeVideoId(*entry.sourceUrl)) {
            ids.insert(std::move(*id));
        }
    }
    return ids;
}

QList<SuggestedSermon> diverseLeadSermons(const QList<SuggestedSermon> &sermons, SeededRandom &random)
{
    constexpr qsizetype kLeadCount = 10;
    if (sermons.size() <= kLeadCount) {
        QList<SuggestedSermon> all = sermons;
        seededShuffle(all, random);
        return all;
    }
    // Indexes, not copies, until the handful is chosen.
    QList<QList<qsizetype>> groups;
    // Serves for lookup only. The groups themselves stand in order of first appearance, because
    // the iteration order of a QHash is not fixed and a seed would then not give the same handful
    // again.
    QHash<QString, qsizetype> groupOf;
    for (qsizetype i = 0; i < sermons.size(); ++i) {
        const auto found = groupOf.constFind(sermons[i].source);
        if (found == groupOf.constEnd()) {
            // The size is taken before the append below, so it is the index the new group is about
            // to get.
            groupOf.insert(sermons[i].source, groups.size());
            groups.append(QList<qsizetype>{i});
        } else {
            groups[*found].append(i);
        }
    }
    // The order of the shuffles is part of the result: each draws from the same generator, so
    // swapping them changes what a given seed picks.
    for (QList<qsizetype> &group : groups) {
        seededShuffle(group, random);
    }
    seededShuffle(groups, random);
    QList<SuggestedSermon> lead;
    // Pass n takes the nth sermon of each group that still has one. With 9 sermons from A, 2 from
    // B and 1 from C, pass 0 takes three, pass 1 takes one each from A and B, and passes 2 to 6
    // take one from A each: 7, 2 and 1, ten in all.
    for (qsizetype pass = 0; lead.size() < kLeadCount; ++pass) {
        bool took = false;
        for (const QList<qsizetype> &group : groups) {
            if (pass < group.size()) {
                lead.append(sermons[group[pass]]);
                took = true;
                if (lead.size() == kLeadCount) {
                    break;
                }
            }
        }
        // A pass without a take means that the groups are used up; further passes could not fill
        // the list, and the loop would not end.
        if (!took) {
            break;
        }
    }
    return lead;
}

const QHash<QString, QString> &sermonChannelTraditions()
{
    static const QHash<QString, QString> table;
    return table;
}

QString traditionForSermonChannel(const QString &channel, const QHash<QString, QString> &table)
{
    // The name is trimmed but the table's keys are not, and the match is case-sensitive, so a key
    // with outer spaces would never be found.
    return table.value(channel.trimmed(), QStringLiteral("Evangelical"));
}

QString sermonKindLabel(const QString &kind)
{
    static const QHash<QString, QString> labels{{QStringLiteral("sermon"), QStringLiteral("Sermon")},
        {QStringLiteral("lecture"), QStringLiteral("Lecture")}, {QStringLiteral("debate"), QStringLiteral("Debate")},
        {QStringLiteral("qa"), QStringLiteral("Q&A")}, {QStringLiteral("interview"), QStringLiteral("Interview")},
        {QStringLiteral("music"), QStringLiteral("Music")}, {QStringLiteral("documentary"), QStringLiteral("Doc")}};
    return labels.value(kind, QStringLiteral("Video"));
}

SuggestedSermonsLoader::SuggestedSermonsLoader(QString assetPath, SuggestedSermonsDeps deps)
    : m_assetPath(std::move(assetPath))
    , m_deps(std::move(deps))
{ }

PreferenceStore &SuggestedSermonsLoader::prefs() const
{
    return m_deps.prefs ? *m_deps.prefs : PreferenceStore::instance();
}

Task<QList<SuggestedSermon>> SuggestedSermonsLoader::load() const
{
    // Read once and kept across the request, so that a stale pool is still at hand when the
    // backend gives no answer.
    const std::optional<CachedPool> cached = _loadCached();
    if (cached && !cached->stale) {
        co_return cached->sermons;
    }
    auto reading = _loadRemote();
    std::optional<QList<SuggestedSermon>> remote = co_await reading;
    if (remote) {
        _cache(*remote);
        co_return std::move(*remote);
    }
    // A stale pool is returned without a new "fetched_at", so the next load asks the backend
    // again. The same holds for the built-in copy, which is not cached either.
    if (cached) {
        co_return cached->sermons;
    }
    co_return loadBuiltIn();
}

std::optional<SuggestedSermonsLoader::CachedPool> SuggestedSermonsLoader::_loadCached() const
{
    const std::optional<QString> text = prefs().getString(kCacheKey);
    if (!text) {
        return std::nullopt;
    }
    // Covers the parsing of the text and of the rows alike: a damaged cache counts as no cache and
    // leads to a request, not to an error in load.
    try {
        const Json document = parseJson(text->toUtf8());
        if (!document.is_object()) {
            return std::nullopt;
        }
        const std::optional<QString> fetchedText = JsonRead::optionalString(document, "fetched_at");
        // A missing date becomes an invalid QDateTime, so the one check below handles both absent
        // and unreadable dates.
        const QDateTime fetchedAt = fetchedText ? QDateTime::fromString(*fetchedText, Qt::ISODateWithMs) : QDateTime();
        const Json *rows = JsonRead::optionalList(document, "rows");
        if (!fetchedAt.isValid() || !rows) {
            return std::nullopt;
        }
        const QList<Json> rowList(rows->begin(), rows->end());
        // The cache is written whole by _cache: a row that is no object means it was not.
        if (!std::all_of(rowList.begin(), rowList.end(), [](const Json &row) { return row.is_object(); })) {
            return std::nullopt;
        }
        const qint64 age = fetchedAt.msecsTo(m_deps.clock ? m_deps.clock->now() : Clock::system().now());
        // Exactly 6 hours, 21,600,000 ms, is still fresh; one millisecond more is stale. A
        // negative age arises when the clock was set back; without that test the pool would stay
        // fresh until the clock had caught up and 6 more hours had passed.
        return CachedPool{_fromRows(rowList), age < 0 || age > kSuggestedSermonsFreshMs};
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

Task<std::optional<QList<SuggestedSermon>>> SuggestedSermonsLoader::_loadRemote() const
{
    if (!m_deps.backend.isConfigured()) {
        co_return std::nullopt;
    }
    PostgrestQuery query(kTable);
    query.select(kSuggestedSermonsColumns).order(QStringLiteral("sort_order"), false, true);
    auto reading = m_deps.backend.trySelect(query, kSuggestedSermonsReadLimit);
    const std::optional<QList<Json>> rows = co_await reading;
    if (!rows) {
        co_return std::nullopt;
    }
    // An element that is no object costs only itself, while a field of the wrong type makes
    // _fromRows throw and gives up the whole reply, leaving the previous cache in place.
    QList<Json> objects;
    for (const Json &row : *rows) {
        if (row.is_object()) {
            objects.append(row);
        }
    }
    try {
        co_return _fromRows(objects);
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[SuggestedSermonsLoader] bad row: ") + errorMessage(error));
        co_return std::nullopt;
    }
}

void SuggestedSermonsLoader::_cache(const QList<SuggestedSermon> &sermons) const
{
    Json rows = Json::array();
    for (const SuggestedSermon &sermon : sermons) {
        rows.push_back(sermon.toRow());
    }
    // Local time is written without an offset, and _loadCached reads such text as local time
    // again.
    const QDateTime now = (m_deps.clock ? m_deps.clock->now() : Clock::system().now()).toLocalTime();
    const Json document{{"fetched_at", ss(now.toString(Qt::ISODateWithMs))}, {"rows", rows}};
    // The sermons are already in hand when this runs, so a failed write must not keep load from
    // returning them.
    try {
        prefs().setString(kCacheKey, qs(document.dump()));
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[SuggestedSermonsLoader] cache write failed: ") + errorMessage(error));
    }
}

QList<SuggestedSermon> SuggestedSermonsLoader::_fromRows(const QList<Json> &rows)
{
    return parseSuggestedSermonRows(rows);
}

QList<SuggestedSermon> SuggestedSermonsLoader::loadBuiltIn() const
{
    const AssetSource &assets = m_deps.assets ? *m_deps.assets : AssetSource::instance();
    // The last source load turns to: a missing asset and an unreadable one both end in an empty
    // list, so no exception reaches the caller from the parsing.
    const std::optional<QByteArray> bytes = assets.read(m_assetPath);
    if (!bytes) {
        return {};
    }
    try {
        return parseSuggestedSermons(*bytes);
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[SuggestedSermonsLoader] built-in copy unreadable: ") + errorMessage(error));
        return {};
    }
}
