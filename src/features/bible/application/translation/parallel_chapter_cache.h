#pragma once

#include "models/bible_models.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <QString>

#include <optional>

// The second translation's chapters a reader has asked for, by "tid|book|chapter". A
// chapter that loaded is kept for as long as the cache lives; one its translation lacks
// loads as an empty map. A load that failed (offline, a time-out) is remembered apart:
// it is not asked again on every build, only once the reader moves to another chapter
// or the device comes online, and never more than `kMaxAttempts` times.
class ParallelChapterCache
{
public:
    static constexpr int kMaxAttempts = 4;

    enum class Status { unknown, loading, loaded, failed };

    static QString key(const QString &translationId, const QString &bookId, int chapter);

    Status status(const QString &key) const;
    // The verses by number once loaded; none while loading, failed or never asked.
    const QMap<int, BibleVerseData> *verses(const QString &key) const;
    // Whether a load of `key` should start now; if so the key counts as loading.
    bool beginLoad(const QString &key);
    void landed(const QString &key, const QList<BibleVerseData> &verses);
    void failed(const QString &key);
    bool anyLoading() const { return !m_loading.isEmpty(); }
    // Failed chapters may be asked again. Answers whether there was any.
    bool releaseFailed();

private:
    QHash<QString, QMap<int, BibleVerseData>> m_loaded;
    QSet<QString> m_loading;
    QSet<QString> m_failed;
    QSet<QString> m_released;
    QHash<QString, int> m_attempts;
};
