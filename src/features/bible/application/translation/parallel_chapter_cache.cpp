/*
 * Records the load state of each chapter under a string key and loads nothing itself. A caller
 * that gets true from beginLoad has to report back through landed or failed, or the key stays
 * loading. Failed keys wait for releaseFailed before another try.
 */
#include "features/bible/application/translation/parallel_chapter_cache.h"

QString ParallelChapterCache::key(const QString &translationId, const QString &bookId, int chapter)
{
    return translationId + QLatin1Char('|') + bookId + QLatin1Char('|') + QString::number(chapter);
}

ParallelChapterCache::Status ParallelChapterCache::status(const QString &key) const
{
    if (m_loaded.contains(key)) {
        return Status::loaded;
    }
    // During a retry the key is in both m_loading and m_failed, so loading has to be tested first.
    if (m_loading.contains(key)) {
        return Status::loading;
    }
    if (m_failed.contains(key)) {
        return Status::failed;
    }
    return Status::unknown;
}

const QMap<int, BibleVerseData> *ParallelChapterCache::verses(const QString &key) const
{
    const auto found = m_loaded.constFind(key);
    return found == m_loaded.constEnd() ? nullptr : &*found;
}

bool ParallelChapterCache::beginLoad(const QString &key)
{
    if (m_loaded.contains(key) || m_loading.contains(key)) {
        return false;
    }
    if (m_failed.contains(key)) {
        if (!m_released.contains(key) || m_attempts.value(key) >= kMaxAttempts) {
            return false;
        }
        // The release is used up here, so each one allows a single retry.
        m_released.remove(key);
    }
    ++m_attempts[key];
    m_loading.insert(key);
    return true;
}

void ParallelChapterCache::landed(const QString &key, const QList<BibleVerseData> &verses)
{
    QMap<int, BibleVerseData> byNumber;
    for (const BibleVerseData &verse : verses) {
        // When a verse number occurs twice, the later verse replaces the earlier.
        byNumber.insert(verse.number, verse);
    }
    m_loading.remove(key);
    m_failed.remove(key);
    m_released.remove(key);
    m_loaded.insert(key, std::move(byNumber));
}

void ParallelChapterCache::failed(const QString &key)
{
    m_loading.remove(key);
    m_failed.insert(key);
}

bool ParallelChapterCache::releaseFailed()
{
    bool any = false;
    for (const QString &key : std::as_const(m_failed)) {
        // Keys already released are skipped, so a second call straight after the first returns
        // false.
        if (m_attempts.value(key) < kMaxAttempts && !m_released.contains(key)) {
            m_released.insert(key);
            any = true;
        }
    }
    return any;
}
