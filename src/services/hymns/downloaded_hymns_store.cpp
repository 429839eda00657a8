/*
 * Keeps decoded hymns beside the JSON records of the base store, so lookups need no parsing. The
 * decoder given to the base fills the map, the changed signal prunes it, and the sorted list is
 * rebuilt on the next request after a change.
 */
#include "services/hymns/downloaded_hymns_store.h"

#include <algorithm>
#include <iterator>

DownloadedHymnsStore &DownloadedHymnsStore::instance()
{
    static DownloadedHymnsStore store;
    return store;
}

DownloadedHymnsStore::DownloadedHymnsStore(PreferenceStore *prefs, QObject *parent)
    : DownloadedRecordsStore(QStringLiteral("DownloadedHymnsStore"),
        // Decoding the whole record here makes a field of the wrong type end the read (and
        // refuse a put), as a bad id does; a record that decodes is stored right after.
        {kKey,
            [this](const Json &record) {
                DownloadedHymn hymn = DownloadedHymn::fromJson(record);
                // Copied before the hymn is moved into the map, since the id is both key and
                // return value.
                const QString id = hymn.id;
                m_hymns.insert(id, std::move(hymn));
                return id;
            },
            false, "size_bytes", "downloaded_at_ms", QStringLiteral("hymn_downloads")},
        prefs, parent)
{
    connect(this, &DownloadedRecordsStore::changed, this, [this] {
        for (auto it = m_hymns.begin(); it != m_hymns.end();) {
            // Drops hymns the base no longer holds; erase returns the next valid iterator, so the
            // loop must not advance again.
            it = isDownloaded(it.key()) ? std::next(it) : m_hymns.erase(it);
        }
        m_all.reset();
    });
}

QList<DownloadedHymn> DownloadedHymnsStore::all() const
{
    if (!m_all) {
        QList<DownloadedHymn> hymns(m_hymns.cbegin(), m_hymns.cend());
        std::sort(hymns.begin(), hymns.end(), [](const DownloadedHymn &a, const DownloadedHymn &b) {
            // Newest first, with ties settled by id to keep the order fixed: b at 300, c and a at
            // 100 give b, a, c.
            return a.downloadedAtMs != b.downloadedAtMs ? a.downloadedAtMs > b.downloadedAtMs : a.id < b.id;
        });
        m_all = std::move(hymns);
    }
    return *m_all;
}

std::optional<DownloadedHymn> DownloadedHymnsStore::entryFor(const QString &hymnId) const
{
    const auto it = m_hymns.constFind(hymnId);
    if (it == m_hymns.constEnd()) {
        return std::nullopt;
    }
    return it.value();
}

bool DownloadedHymnsStore::hasUpdate(const QString &hymnId, qint64 catalogVersion) const
{
    const std::optional<DownloadedHymn> hymn = entryFor(hymnId);
    // A hymn that is not downloaded has no update, nor does one at an equal version: 2 against 3
    // is true, 3 against 3 false.
    return hymn && hymn->version < catalogVersion;
}

Task<> DownloadedHymnsStore::put(DownloadedHymn hymn)
{
    auto storing = DownloadedRecordsStore::put(hymn.toJson());
    co_await storing;
}
