/*
 * Replaces the open trail as a whole and emits changed once, after every field is set.
 */
#include "features/bible/application/concordance_trail_store.h"

#include <algorithm>

void ConcordanceTrailStore::start(
    int startIndex, ConcordanceTrail trail, QList<ConcordanceTrailVerse> verses, ConcordanceTrailLoader loader)
{
    m_trail = std::move(trail);
    m_verses = std::move(verses);
    // An empty list gives 0, as std::clamp needs low <= high; with 5 verses, 9 becomes 4.
    m_index = m_verses.isEmpty() ? 0 : std::clamp(startIndex, 0, int(m_verses.size()) - 1);
    m_loader = std::move(loader);
    m_exhausted = !m_loader;
    m_active = true;
    Q_EMIT changed();
}
