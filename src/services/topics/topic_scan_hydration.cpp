/*
 * Turns scan matches into sorted catalogue summaries. Both public methods take the same path:
 * idsOf splits the matches into an id list and a map of attestations, fetchByIds reads the
 * catalogue rows in chunks, and summariesOf joins rows and attestations again by id. An exception
 * while reading or converting ends the whole list, not just the row or chunk it came from.
 */
#include "services/topics/topic_scan_hydration.h"

#include "services/backend/postgrest_query.h"
#include "utils/log.h"

#include <QHash>

namespace {

// Chunks are read one after another: with 250 ids the loop runs at 0, 100 and 200, and mid() cuts
// the last chunk to 50. The time limit applies to each query, so these three may take up to 45 s
// together.
Task<QList<Json>> fetchByIds(BackendReader backend, QString table, QString columns, QStringList ids)
{
    QList<Json> rows;
    for (qsizetype from = 0; from < ids.size(); from += TopicScanHydration::kChunkSize) {
        PostgrestQuery query(table);
        query.select(columns).in(QStringLiteral("id"), ids.mid(from, TopicScanHydration::kChunkSize));
        auto reading = backend.select(std::move(query), TopicScanHydration::kReadLimit);
        rows.append(co_await reading);
    }
    co_return rows;
}

// The ids in match order and each match's attestation name by id (the last match of an id wins).
QStringList idsOf(const QList<TopicScanContentMatch> &matches, QHash<QString, Json> &attestations)
{
    QStringList ids;
    for (const TopicScanContentMatch &match : matches) {
        ids.append(match.id);
        // A match without an attestation stores JSON null, which also replaces a name stored
        // earlier for the same id.
        attestations.insert(match.id, match.attestation ? Json(ss(topicScanAttestationName(*match.attestation))) : Json());
    }
    return ids;
}

template<typename Summary>
QList<Summary> summariesOf(const QList<Json> &rows, const QHash<QString, Json> &attestations)
{
    QList<Summary> summaries;
    for (const Json &row : rows) {
        Json copy = row;
        const Json &id = JsonRead::memberOrNull(row, "id");
        // Whatever the row held under this key is overwritten. An id that is not in the map yields
        // a default Json, which is null, so the summary gets no attestation.
        copy["attestation_kind"] = id.is_string() ? attestations.value(qs(id.get_ref<const std::string &>())) : Json();
        summaries.append(Summary::fromJson(copy));
    }
    return summaries;
}

} // namespace

TopicScanHydration::TopicScanHydration(TopicDataDeps deps)
    : m_backend{deps.client, deps.scheduler}
{ }

Task<QList<TopicHymnSummary>> TopicScanHydration::hymns(QList<TopicScanContentMatch> matches) const
{
    if (matches.isEmpty() || !m_backend.isConfigured()) {
        co_return QList<TopicHymnSummary>();
    }
    QHash<QString, Json> attestations;
    const QStringList ids = idsOf(matches, attestations);
    try {
        auto reading = fetchByIds(m_backend, QStringLiteral("hymn_catalog"), kHymnCatalogColumns, ids);
        const QList<Json> rows = co_await reading;
        QList<TopicHymnSummary> hymns = summariesOf<TopicHymnSummary>(rows, attestations);
        // The queries ask for no order and the chunks are simply appended, so the titles have to
        // be sorted over the whole list.
        sortTopicHymns(hymns);
        co_return hymns;
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("TopicScanHydration: hymns failed: ") + QString::fromUtf8(error.what()));
        co_return QList<TopicHymnSummary>();
    }
}

Task<QList<TopicLetterSummary>> TopicScanHydration::letters(QList<TopicScanContentMatch> matches) const
{
    if (matches.isEmpty() || !m_backend.isConfigured()) {
        co_return QList<TopicLetterSummary>();
    }
    QHash<QString, Json> attestations;
    const QStringList ids = idsOf(matches, attestations);
    try {
        auto reading = fetchByIds(m_backend, QStringLiteral("letters_catalog"), kLetterCatalogColumns, ids);
        const QList<Json> rows = co_await reading;
        QList<TopicLetterSummary> letters = summariesOf<TopicLetterSummary>(rows, attestations);
        // Sorted after all chunks are joined, so the year order also holds across chunk borders.
        sortTopicLetters(letters);
        co_return letters;
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("TopicScanHydration: letters failed: ") + QString::fromUtf8(error.what()));
        co_return QList<TopicLetterSummary>();
    }
}
