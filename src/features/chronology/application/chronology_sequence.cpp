// The order of every passage in time, and the era openings the reader and the era pages
// read from it.
#include "features/chronology/application/chronology_index.h"

#include <algorithm>

namespace {

struct Canonical
{
    const QHash<QString, int> *position;

    bool operator()(const Pericope &a, const Pericope &b) const
    {
        const int pa = position->value(a.book, 0);
        const int pb = position->value(b.book, 0);
        return std::tuple(pa, a.startChapter, a.startVerse) < std::tuple(pb, b.startChapter, b.startVerse);
    }
};

int countOf(const Pericope &pericope)
{
    return pericope.amStart.value_or(1);
}

int countEndOf(const Pericope &pericope)
{
    return pericope.amEnd.value_or(countOf(pericope));
}

// Whether anchor passage `q` does not come after `p` in years from creation.
bool notAfter(const Pericope &q, const Pericope &p)
{
    if (countOf(q) != countOf(p)) {
        return countOf(q) < countOf(p);
    }
    return countEndOf(q) <= countEndOf(p);
}

// The passages before the record: the first book's in canonical order as anchors, every
// other book's placed after the last anchor it does not precede, behind other books'
// passages already placed there.
QList<Pericope> beforeRecord(QList<Pericope> undated, const Canonical &canonical)
{
    if (undated.isEmpty()) {
        return undated;
    }
    std::stable_sort(undated.begin(), undated.end(), canonical);
    const QString anchorBook = undated.first().book;
    QList<Pericope> result;
    QList<bool> isAnchor;
    for (const Pericope &pericope : undated) {
        if (pericope.book == anchorBook) {
            result.append(pericope);
            isAnchor.append(true);
        }
    }
    for (const Pericope &p : undated) {
        if (p.book == anchorBook) {
            continue;
        }
        qsizetype insertAt = 0;
        for (qsizetype i = 0; i < result.size(); ++i) {
            if (isAnchor[i] && notAfter(result[i], p)) {
                insertAt = i + 1;
            }
        }
        while (insertAt < result.size() && !isAnchor[insertAt]) {
            ++insertAt;
        }
        result.insert(insertAt, p);
        isAnchor.insert(insertAt, false);
    }
    return result;
}

} // namespace

QString ChronologyIndex::key(const Pericope &pericope)
{
    return pericope.book + QLatin1Char('|') + QString::number(pericope.startChapter) + QLatin1Char('|')
        + QString::number(pericope.startVerse);
}

QList<Pericope> ChronologyIndex::sequence() const
{
    if (m_sequence) {
        return *m_sequence;
    }
    QHash<QString, int> position;
    QList<Pericope> undated;
    QList<Pericope> dated;
    for (const QString &book : m_books) {
        position.insert(book, int(position.size()));
        for (const Pericope &pericope : m_byBook[book]) {
            (pericope.isPrehistory() ? undated : dated).append(pericope);
        }
    }
    const Canonical canonical{&position};
    // The larger signed year is the earlier one.
    std::stable_sort(dated.begin(), dated.end(), [&canonical](const Pericope &a, const Pericope &b) {
        const double ya = a.year().value_or(0);
        const double yb = b.year().value_or(0);
        if (ya != yb) {
            return ya > yb;
        }
        return canonical(a, b);
    });
    QList<Pericope> ordered = beforeRecord(std::move(undated), canonical);
    ordered.append(dated);
    // Asked before the load, the order would stay empty for the run; it is kept only once
    // there is an index to order.
    if (m_loaded) {
        m_sequence = ordered;
    }
    return ordered;
}

QSet<QString> ChronologyIndex::eraOpenings() const
{
    const QHash<QString, int> eras = eraOpeningEras();
    QSet<QString> openings;
    for (auto it = eras.cbegin(); it != eras.cend(); ++it) {
        openings.insert(it.key());
    }
    return openings;
}

QHash<QString, int> ChronologyIndex::eraOpeningEras() const
{
    QHash<QString, int> openings;
    QSet<int> seen;
    for (const Pericope &pericope : sequence()) {
        if (!seen.contains(pericope.era)) {
            seen.insert(pericope.era);
            // In sequence order: a second era opening at the same verse keeps the first.
            openings.insert(key(pericope), openings.value(key(pericope), pericope.era));
        }
    }
    return openings;
}

bool ChronologyIndex::opensEra(const Pericope &pericope) const
{
    return eraOpenings().contains(key(pericope));
}

std::optional<Pericope> ChronologyIndex::firstDated() const
{
    for (const Pericope &pericope : sequence()) {
        if (!pericope.isPrehistory()) {
            return pericope;
        }
    }
    return std::nullopt;
}
