#include "services/hymns/downloaded_hymns_store.h"

DownloadedHymnsStore &DownloadedHymnsStore::instance()
{
    static DownloadedHymnsStore store;
    return store;
}

DownloadedHymnsStore::DownloadedHymnsStore(PreferenceStore *prefs, QObject *parent)
    : DownloadedRecordsStore(QStringLiteral("DownloadedHymnsStore"),
        // Decoding the whole record here makes a field of the wrong type end the read (and
        // refuse a put), as a bad id does.
        {kKey, [](const Json &record) { return DownloadedHymn::fromJson(record).id; }, false, "size_bytes", "downloaded_at_ms",
            QStringLiteral("hymn_downloads")},
        prefs, parent)
{
    // The sorted typed list is made again on the first read after a change.
    connect(this, &DownloadedRecordsStore::changed, this, [this] { m_all.reset(); });
}

QList<DownloadedHymn> DownloadedHymnsStore::all() const
{
    if (m_all) {
        return *m_all;
    }
    QList<DownloadedHymn> hymns;
    const QList<Json> stored = records();
    hymns.reserve(stored.size());
    for (const Json &record : stored) {
        // Every stored record decoded when it was read or put.
        hymns.append(DownloadedHymn::fromJson(record));
    }
    m_all = hymns;
    return hymns;
}

std::optional<DownloadedHymn> DownloadedHymnsStore::entryFor(const QString &hymnId) const
{
    const std::optional<Json> stored = recordFor(hymnId);
    if (!stored) {
        return std::nullopt;
    }
    return DownloadedHymn::fromJson(*stored);
}

bool DownloadedHymnsStore::hasUpdate(const QString &hymnId, qint64 catalogVersion) const
{
    const std::optional<DownloadedHymn> hymn = entryFor(hymnId);
    return hymn && hymn->version < catalogVersion;
}

QCoro::Task<> DownloadedHymnsStore::put(DownloadedHymn hymn)
{
    auto storing = DownloadedRecordsStore::put(hymn.toJson());
    co_await storing;
}
