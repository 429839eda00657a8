/*
 * Holds the choice of what a scan covers and answers questions about it: its books grouped by
 * division, its label and the number of catalogue items it takes in. Book lists come from the
 * shared Bible book table, which also sets their order. The constructor that takes lists removes
 * duplicates, and copyWith goes through it again, so methods such as label can rely on list sizes.
 * In the catalogue counts an empty tradition list means no restriction rather than nothing chosen.
 */
#include "features/topics/domain/topic_scan_scope.h"

#include <QSet>

#include <algorithm>

namespace {

QStringList scopeUnique(const QStringList &values)
{
    // The set answers whether a value was met before, the list keeps the order of first meeting:
    // b, a, b gives b, a.
    QStringList unique;
    QSet<QString> seen;
    for (const QString &value : values) {
        if (!seen.contains(value)) {
            seen.insert(value);
            unique.append(value);
        }
    }
    return unique;
}

bool scopeHoldsAll(const QStringList &chosen, const QStringList &wanted)
{
    // Tests for a subset, not equality: extra chosen ids don't matter, and an empty wanted list
    // gives true.
    const QSet<QString> set(chosen.begin(), chosen.end());
    return std::all_of(wanted.begin(), wanted.end(), [&](const QString &id) { return set.contains(id); });
}

QString scopeCorpusPart(const QString &title, const QStringList &traditions)
{
    return traditions.isEmpty() ? title : title + QStringLiteral(" (") + traditions.join(QStringLiteral(", ")) + QLatin1Char(')');
}

int scopeCount(const QHash<QString, int> &counts, const QStringList &traditions)
{
    int total = 0;
    // No traditions named means no filter, so the whole map is summed.
    if (traditions.isEmpty()) {
        for (int count : counts) {
            total += count;
        }
        return total;
    }
    // These traditions come straight from the caller, so repeats are removed first. With a count
    // of 3 for one tradition, naming it twice still gives 3, not 6.
    for (const QString &tradition : scopeUnique(traditions)) {
        total += counts.value(tradition, 0);
    }
    return total;
}

} // namespace

// The switches and tradition lists take their values from the member initialisers in the class, so
// changing those changes this scope but not opening().
TopicScanScope::TopicScanScope()
    : m_bibleBookIds(allBookIds())
{ }

TopicScanScope::TopicScanScope(
    QStringList bibleBookIds, bool lettersEnabled, QStringList letterTraditions, bool hymnsEnabled, QStringList hymnTraditions)
    : m_bibleBookIds(scopeUnique(bibleBookIds))
    , m_lettersEnabled(lettersEnabled)
    , m_letterTraditions(scopeUnique(letterTraditions))
    , m_hymnsEnabled(hymnsEnabled)
    , m_hymnTraditions(scopeUnique(hymnTraditions))
{ }

TopicScanScope TopicScanScope::opening()
{
    return TopicScanScope(allBookIds(), true, {}, true, {});
}

QStringList TopicScanScope::allBookIds()
{
    QStringList ids;
    for (const BibleBookEntry &book : bibleBookTable()) {
        if (book.division != BibleCanonDivision::other) {
            ids.append(book.id);
        }
    }
    return ids;
}

QStringList TopicScanScope::testamentBookIds(bool oldTestament)
{
    QStringList ids;
    for (const BibleBookEntry &book : bibleBookTable()) {
        // Group 0 is the Old Testament and 1 the New; a division in another group matches neither
        // call.
        if (testamentGroup(book.division) == (oldTestament ? 0 : 1)) {
            ids.append(book.id);
        }
    }
    return ids;
}

TopicScanScope TopicScanScope::copyWith(const Changes &changes) const
{
    // An unset field keeps the current value, but a list that is set and empty does replace it:
    // passing an empty book list turns the Bible part off.
    return TopicScanScope(changes.bibleBookIds.value_or(m_bibleBookIds), changes.lettersEnabled.value_or(m_lettersEnabled),
        changes.letterTraditions.value_or(m_letterTraditions), changes.hymnsEnabled.value_or(m_hymnsEnabled),
        changes.hymnTraditions.value_or(m_hymnTraditions));
}

QList<QPair<BibleCanonDivision, QStringList>> TopicScanScope::booksByDivision() const
{
    const QSet<QString> chosen(m_bibleBookIds.begin(), m_bibleBookIds.end());
    QList<QPair<BibleCanonDivision, QStringList>> groups;
    for (const BibleBookEntry &book : bibleBookTable()) {
        if (book.division == BibleCanonDivision::other || !chosen.contains(book.id)) {
            continue;
        }
        // Compares with the last group alone, so the table must list the books of a division next
        // to each other; a division split in two would yield two groups and raise
        // bibleRequestCount.
        if (groups.isEmpty() || groups.last().first != book.division) {
            groups.append({book.division, {}});
        }
        groups.last().second.append(book.id);
    }
    return groups;
}

QString TopicScanScope::label() const
{
    QStringList parts;
    if (bibleEnabled()) {
        // For the testament labels, equal size plus holding every id means the same set, since the
        // chosen ids have no duplicates. The order in which books were picked therefore doesn't
        // matter.
        const QStringList oldTestament = testamentBookIds(true);
        const QStringList newTestament = testamentBookIds(false);
        const qsizetype count = m_bibleBookIds.size();
        if (count == allBookIds().size()) {
            parts.append(QStringLiteral("Whole Bible"));
        } else if (count == oldTestament.size() && scopeHoldsAll(m_bibleBookIds, oldTestament)) {
            parts.append(QStringLiteral("Old Testament"));
        } else if (count == newTestament.size() && scopeHoldsAll(m_bibleBookIds, newTestament)) {
            parts.append(QStringLiteral("New Testament"));
        } else {
            parts.append(QString::number(count) + QStringLiteral(" Bible books"));
        }
    }
    if (m_lettersEnabled) {
        parts.append(scopeCorpusPart(QStringLiteral("Letters"), m_letterTraditions));
    }
    if (m_hymnsEnabled) {
        parts.append(scopeCorpusPart(QStringLiteral("Hymns"), m_hymnTraditions));
    }
    // Joining after collecting keeps the separator between parts only, so a scope of letters alone
    // reads "Letters".
    return parts.join(QStringLiteral(" · "));
}

int TopicScanCatalogInfo::lettersInScope(const QStringList &traditions) const
{
    return scopeCount(letterCounts, traditions);
}

int TopicScanCatalogInfo::hymnsInScope(const QStringList &traditions) const
{
    return scopeCount(hymnCounts, traditions);
}
