/*
 * Holds a list of verses with one selected and extends it page by page through the trail's loader.
 * loadMore() marks the store as loading, publishes a shared future and hands the work to
 * fetchPage(), which settles that future whether the page lands, fails or is dropped. step()
 * awaits loadMore() when its target lies past the loaded verses, then checks that the same trail
 * is still open before it selects. The coroutines that touch the store after a wait are static and
 * hold it by QPointer, since it may be destroyed meanwhile.
 */
#include "features/lexicon/application/concordance_trail_store.h"

#include "utils/log.h"

#include <algorithm>

QString ConcordanceTrailVerse::reference() const
{
    return bookName + QLatin1Char(' ') + QString::number(chapter) + QLatin1Char(':') + QString::number(verse);
}

void ConcordanceTrailStore::start(ConcordanceTrail trail, QList<ConcordanceTrailVerse> verses, int index, ConcordanceTrailLoader loader)
{
    ++m_generation;
    m_trail = std::move(trail);
    m_verses = std::move(verses);
    // With 20 verses an index of 25 becomes 19 and -3 becomes 0. The empty list is handled apart
    // because the upper bound would be -1, below the lower one.
    m_index = m_verses.isEmpty() ? 0 : std::clamp(index, 0, int(m_verses.size()) - 1);
    m_loader = std::move(loader);
    m_loading = false;
    m_page.reset();
    m_exhausted = !m_loader || (m_trail->total && m_verses.size() >= *m_trail->total);
    Q_EMIT changed();
}

Task<> ConcordanceTrailStore::loadMore()
{
    if (m_loading) {
        if (m_page) {
            // A copy of the future, because the page resets `m_page` when it lands, before the
            // waiting callers resume.
            const SharedFuture<void> page = *m_page;
            co_await page;
        }
        co_return;
    }
    if (m_exhausted || !m_loader) {
        co_return;
    }
    m_loading = true;
    const Promise<void> landed;
    m_page = landed.future();
    Q_EMIT changed();
    fireAndForget(fetchPage(QPointer<ConcordanceTrailStore>(this), m_generation, landed), QStringLiteral("ConcordanceTrail"));
    // Taken from the promise and not from `m_page`, which the fetch may have reset already.
    const SharedFuture<void> page = landed.future();
    co_await page;
}

Task<> ConcordanceTrailStore::fetchPage(QPointer<ConcordanceTrailStore> self, int generation, Promise<void> landed)
{
    // A listener of the loading notice may already have closed or replaced the trail.
    if (!self || self->m_generation != generation) {
        landed.setValue();
        co_return;
    }
    // A copy, so that a start or clear during the wait doesn't destroy the function whose call is
    // still running.
    const ConcordanceTrailLoader loader = self->m_loader;
    const int offset = int(self->m_verses.size());
    QList<ConcordanceTrailVerse> page;
    try {
        Task<QList<ConcordanceTrailVerse>> request = loader(offset, kPageSize);
        page = co_await request;
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[ConcordanceTrail] page at %1 failed: %2").arg(offset).arg(QString::fromUtf8(error.what())));
        page.clear();
    } catch (...) {
        debugPrint(QStringLiteral("[ConcordanceTrail] page at %1 failed").arg(offset));
        page.clear();
    }
    if (!self || self->m_generation != generation) {
        landed.setValue();
        co_return;
    }
    ConcordanceTrailStore &store = *self;
    // Cleared before the signal, so a listener can ask for the next page at once.
    store.m_loading = false;
    store.m_page.reset();
    QList<ConcordanceTrailVerse> verses = store.m_verses;
    verses.append(page);
    store.m_verses = std::move(verses);
    const std::optional<int> total = store.m_trail ? store.m_trail->total : std::nullopt;
    // A short page ends the trail: 50 verses and then 20 stop there. With no known total, a full
    // page leaves it open, so exactly 100 verses take a third, empty page to finish.
    store.m_exhausted = page.size() < kPageSize || (total && store.m_verses.size() >= *total);
    Q_EMIT store.changed();
    landed.setValue();
}

void ConcordanceTrailStore::prefetchAround(int shownIndex)
{
    // With 50 verses loaded, index 40 is the first to start a page. Repeated calls during a load
    // only wait for the page under way.
    if (!m_exhausted && shownIndex >= int(m_verses.size()) - kPrefetchDistance) {
        fireAndForget(loadMore(), QStringLiteral("ConcordanceTrail"));
    }
}

void ConcordanceTrailStore::select(int index)
{
    if (index < 0 || index >= m_verses.size() || index == m_index) {
        return;
    }
    m_index = index;
    Q_EMIT changed();
}

Task<std::optional<ConcordanceTrailVerse>> ConcordanceTrailStore::step(int offset)
{
    return stepBy(QPointer<ConcordanceTrailStore>(this), offset);
}

Task<std::optional<ConcordanceTrailVerse>> ConcordanceTrailStore::stepBy(QPointer<ConcordanceTrailStore> self, int offset)
{
    const int target = self->m_index + offset;
    if (target < 0) {
        co_return std::nullopt;
    }
    if (target >= self->m_verses.size()) {
        const int generation = self->m_generation;
        Task<> loading = self->loadMore();
        co_await loading;
        // Nothing may land in a trail that was closed or replaced while the page loaded.
        if (!self || self->m_generation != generation) {
            co_return std::nullopt;
        }
    }
    // One step loads one page at most, so a target still past the end gives none and the selection
    // stays.
    if (target >= self->m_verses.size()) {
        co_return std::nullopt;
    }
    self->select(target);
    co_return ConcordanceTrailVerse(self->m_verses.at(self->m_index));
}

std::optional<ConcordanceTrailVerse> ConcordanceTrailStore::currentVerse() const
{
    if (m_index < 0 || m_index >= m_verses.size()) {
        return std::nullopt;
    }
    return m_verses.at(m_index);
}

void ConcordanceTrailStore::clear()
{
    if (!m_trail) {
        return;
    }
    ++m_generation;
    m_trail.reset();
    m_verses.clear();
    m_index = 0;
    m_loader = nullptr;
    m_exhausted = true;
    m_loading = false;
    m_page.reset();
    Q_EMIT changed();
}
