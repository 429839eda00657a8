// The windows of the rail the reader's headings and the zoomed rail ask for.
#include "features/chronology/application/chronology_index.h"

#include <algorithm>
#include <cmath>

QMap<int, Pericope> ChronologyIndex::pericopeStartsIn(const QString &bookId, int chapter) const
{
    QMap<int, Pericope> starts;
    const auto it = m_byBook.constFind(bookId);
    if (it == m_byBook.constEnd()) {
        return starts;
    }
    for (const Pericope &pericope : *it) {
        if (pericope.startChapter == chapter) {
            // The later of two passages starting at one verse wins.
            starts.insert(pericope.startVerse, pericope);
        }
    }
    return starts;
}

QList<ChronologyRailEntry> ChronologyIndex::pericopesInRailRange(double from, double to) const
{
    QList<ChronologyRailEntry> entries;
    if (!(from < to)) {
        return entries;
    }
    const QHash<QString, QList<std::optional<double>>> &fractions = railFractionsByBook();
    for (const QString &book : m_books) {
        const QList<Pericope> &pericopes = m_byBook[book];
        const QList<std::optional<double>> &places = fractions[book];
        for (qsizetype i = 0; i < pericopes.size(); ++i) {
            const std::optional<double> &place = places[i];
            if (!place || *place < from || *place > to) {
                continue;
            }
            entries.append(ChronologyRailEntry{(*place - from) / (to - from), pericopes[i]});
        }
    }
    std::stable_sort(
        entries.begin(), entries.end(), [](const ChronologyRailEntry &a, const ChronologyRailEntry &b) { return a.at < b.at; });
    const qsizetype n = entries.size();
    if (n <= kMaxRailEntries) {
        return entries;
    }
    // Thinned evenly so that a zoomed-out rail keeps a readable number of marks.
    QList<ChronologyRailEntry> thinned;
    thinned.reserve(kMaxRailEntries);
    for (int i = 0; i < kMaxRailEntries; ++i) {
        thinned.append(entries[qsizetype(std::floor(double(n) / kMaxRailEntries * i))]);
    }
    return thinned;
}
