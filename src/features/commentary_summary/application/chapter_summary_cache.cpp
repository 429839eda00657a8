/*
 * Keeps chapter summaries and comparisons in two in-memory hashes backed by the preference store.
 * A lookup tries the hash, then decodes the stored JSON and puts a usable record into the hash; a
 * put fills the hash before it writes. summaryInSession reads the hash alone, so stored summaries
 * have to be brought in by summary or warm before it can see them.
 */
#include "features/commentary_summary/application/chapter_summary_cache.h"

#include "services/ai/analysis_output_store.h"
#include "services/preferences/preference_store.h"
#include "utils/log.h"

#include <algorithm>

namespace {

const QString kChapterCacheTag = QStringLiteral("[ChapterSummaryCache]");

// The stored record when it decodes as a usable one; none otherwise, strict fields of
// the wrong kind included.
template<typename T>
std::optional<T> storedChapterRecord(PreferenceStore &prefs, const QString &key)
{
    const std::optional<Json> stored = AnalysisOutputStore::read(prefs, key, kChapterCacheTag);
    if (!stored) {
        return std::nullopt;
    }
    try {
        T record = T::fromJson(*stored);
        if (record.isUsable()) {
            return record;
        }
    } catch (const JsonDecodeError &) {
        // A record that does not decode counts as a miss and does not reach the caller as an
        // exception; other kinds of exception still pass through.
        debugPrint(kChapterCacheTag + QStringLiteral(" a stored record does not decode"));
    }
    return std::nullopt;
}

} // namespace

ChapterSummaryCache &ChapterSummaryCache::instance()
{
    static ChapterSummaryCache cache;
    return cache;
}

ChapterSummaryCache::ChapterSummaryCache() = default;

ChapterSummaryCache::ChapterSummaryCache(ChapterSummaryCacheDeps deps)
    : m_deps(deps)
{ }

PreferenceStore &ChapterSummaryCache::prefs() const
{
    return m_deps.prefs ? *m_deps.prefs : PreferenceStore::instance();
}

QString ChapterSummaryCache::summaryKey(const QString &commentatorId, const QString &bookId, int chapter)
{
    return commentatorId + QLatin1Char(':') + bookId + QLatin1Char(':') + QString::number(chapter);
}

QString ChapterSummaryCache::compareKey(const QString &bookId, int chapter, const QStringList &ids)
{
    QString key = bookId + QLatin1Char(':') + QString::number(chapter) + QLatin1Char(':');
    if (ids.isEmpty()) {
        return key;
    }
    // The lead stays apart and the others are sorted, so the order of choosing does not matter but
    // a change of lead does: book b, chapter 3 with ids x, z, a or x, a, z gives "b:3:x:a,z",
    // while z, x, a gives "b:3:z:a,x".
    QStringList others = ids.mid(1);
    // QString's ordering is that of UTF-16 code units, whatever the locale.
    std::sort(others.begin(), others.end());
    return key + ids.first() + QLatin1Char(':') + others.join(QLatin1Char(','));
}

Task<std::optional<ChapterSummary>> ChapterSummaryCache::summary(QString key)
{
    if (const auto held = m_summaries.constFind(key); held != m_summaries.cend()) {
        co_return *held;
    }
    std::optional<ChapterSummary> stored = storedChapterRecord<ChapterSummary>(prefs(), kSummaryPrefix + key);
    // Only hits are remembered: after a miss the next call asks the store again.
    if (stored) {
        m_summaries.insert(key, *stored);
    }
    co_return stored;
}

Task<> ChapterSummaryCache::putSummary(QString key, ChapterSummary summary)
{
    m_summaries.insert(key, summary);
    AnalysisOutputStore::write(prefs(), kSummaryPrefix + key, summary.toJson(), kChapterCacheTag);
    co_return;
}

Task<std::optional<ChapterCompare>> ChapterSummaryCache::compare(QString key)
{
    if (const auto held = m_compares.constFind(key); held != m_compares.cend()) {
        co_return *held;
    }
    std::optional<ChapterCompare> stored = storedChapterRecord<ChapterCompare>(prefs(), kComparePrefix + key);
    if (stored) {
        m_compares.insert(key, *stored);
    }
    co_return stored;
}

Task<> ChapterSummaryCache::putCompare(QString key, ChapterCompare compare, Json reply)
{
    m_compares.insert(key, compare);
    // Unlike putSummary, which writes the record's own toJson, this stores the reply itself, and
    // compare later decodes it with ChapterCompare::fromJson.
    AnalysisOutputStore::write(prefs(), kComparePrefix + key, reply, kChapterCacheTag);
    co_return;
}

std::optional<ChapterSummary> ChapterSummaryCache::summaryInSession(const QString &key) const
{
    if (const auto held = m_summaries.constFind(key); held != m_summaries.cend()) {
        return *held;
    }
    return std::nullopt;
}

Task<> ChapterSummaryCache::warm(QStringList keys)
{
    // The list is a by-value parameter and so lives in the coroutine, which keeps this loop valid
    // across each co_await. A key without a usable stored record stays absent from memory.
    for (const QString &key : keys) {
        if (m_summaries.contains(key)) {
            continue;
        }
        auto loading = summary(key);
        co_await loading;
    }
}
