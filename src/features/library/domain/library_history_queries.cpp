#include "features/library/domain/library_history_queries.h"

#include <QUrl>

#include <algorithm>
#include <cstdlib>

QString HistoryEntry::route() const
{
    return QStringLiteral("/library/history/") + historyKindName(kind) + QLatin1Char('/')
        + QString::fromLatin1(QUrl::toPercentEncoding(id));
}

QString HistoryEntry::authorShort() const
{
    const qsizetype semicolon = author.indexOf(QLatin1Char(';'));
    const qsizetype comma = author.indexOf(QLatin1Char(','));
    qsizetype end = author.size();
    if (semicolon >= 0) {
        end = std::min(end, semicolon);
    }
    if (comma >= 0) {
        end = std::min(end, comma);
    }
    return author.left(end).trimmed();
}

QString HistoryEntry::caption() const
{
    switch (kind) {
    case HistoryKind::hymn:
        return authorShort();
    case HistoryKind::creed: {
        QStringList parts;
        if (!docKind.isEmpty()) {
            parts.append(docKind.left(1).toUpper() + docKind.mid(1).toLower());
        }
        if (!tradition.isEmpty()) {
            parts.append(tradition);
        }
        return parts.join(QStringLiteral(" \u00b7 "));
    }
    case HistoryKind::person:
        break;
    }
    return period;
}

QList<HistoryEntry> LibraryHistory::inEra(HistoryKind kind, const HistoryEra &era) const
{
    QList<HistoryEntry> entries;
    for (const HistoryEntry &entry : shelf(kind)) {
        if (era.holds(entry.anchor)) {
            entries.append(entry);
        }
    }
    std::stable_sort(entries.begin(), entries.end(), [](const HistoryEntry &a, const HistoryEntry &b) { return a.anchor < b.anchor; });
    return entries;
}

QList<HistoryEntry> LibraryHistory::contemporaries(const HistoryEntry &entry, int limit) const
{
    QList<std::pair<int, qsizetype>> near;
    for (qsizetype i = 0; i < people.size(); ++i) {
        const HistoryEntry &person = people.at(i);
        if (person.kind == entry.kind && person.id == entry.id) {
            continue;
        }
        const int distance = std::abs(person.anchor - entry.anchor);
        if (distance <= 45) {
            near.append({distance, i});
        }
    }
    std::stable_sort(near.begin(), near.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<HistoryEntry> list;
    for (qsizetype i = 0; i < near.size() && i < limit; ++i) {
        list.append(people.at(near.at(i).second));
    }
    return list;
}

const HistoryEra &eraOfYear(int year)
{
    const QList<HistoryEra> &eras = historyEras();
    for (const HistoryEra &era : eras) {
        if (era.holds(year)) {
            return era;
        }
    }
    return year > eras.last().to ? eras.last() : eras.first();
}
