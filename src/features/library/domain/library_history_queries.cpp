/*
 * Labels and derived lists are worked out on demand from the loaded history, and neither the
 * entries nor the history change. An entry's texts come from its own fields, caption relying on
 * authorShort for a hymn. The lists go by year: inEra and eraOfYear ask the era whether it holds
 * it, while contemporaries measures the distance between two anchors. Lists come back as copies,
 * but eraOfYear points into the shared list of eras.
 */
#include "features/library/domain/library_history_queries.h"

#include <QRegularExpression>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The marks a URI component keeps besides ASCII letters and digits; "-", ".", "_" and "~"
// are kept by QUrl already.
const QByteArray kRouteKeptMarks = QByteArrayLiteral("!*'()");

} // namespace

QString HistoryEntry::route() const
{
    // Encoding keeps the id to a single path component: "a b/c" becomes "a%20b%2Fc", so its slash
    // can't split the route.
    return QStringLiteral("/library/history/") + historyKindName(kind) + QLatin1Char('/')
        + QString::fromLatin1(QUrl::toPercentEncoding(id, kRouteKeptMarks));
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
        // Empty parts are left out before the join, so a creed with only a tradition shows no
        // stray dot; "confession" and "Reformed" give "Confession · Reformed".
        if (!docKind.isEmpty()) {
            parts.append(docKind.left(1).toUpper() + docKind.mid(1));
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

QString HistoryEntry::initials() const
{
    if (!abbreviation.isEmpty()) {
        return abbreviation;
    }
    // Words of ASCII letters with apostrophes and full stops inside; any other letter ends
    // a word, and lower-case particles ("of", "de") do not count.
    static const QRegularExpression word(QStringLiteral("[A-Za-z][A-Za-z\u2019.']*"));
    // Only the first and last of these are used: "John of Damascus" collects J and D and gives
    // "JD".
    QList<QChar> firsts;
    for (auto it = word.globalMatch(name); it.hasNext();) {
        const QChar first = it.next().captured(0).at(0);
        if (first.isUpper()) {
            firsts.append(first);
        }
    }
    if (firsts.isEmpty()) {
        return {};
    }
    if (firsts.size() == 1) {
        return QString(firsts.first());
    }
    return QString(firsts.first()) + firsts.last();
}

QString HistoryEvent::yearLabel() const
{
    // Widened to 64 bits before the sign is turned, since negating the smallest int would
    // overflow. -430 gives "430 BC", and year 0 prints as "0".
    const QString plain = year < 0 ? QString::number(-qint64(year)) + QStringLiteral(" BC") : QString::number(year);
    return circa ? QStringLiteral("c. ") + plain : plain;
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
    // Pairs of distance and index into people, appended in file order. The stable sort compares
    // distances alone, so ties keep that order, and only the entries within the limit are copied.
    QList<std::pair<int, qsizetype>> near;
    for (qsizetype i = 0; i < people.size(); ++i) {
        const HistoryEntry &person = people.at(i);
        if (!person.isPerson || person.id == entry.id) {
            continue;
        }
        const int distance = std::abs(person.anchor - entry.anchor);
        // The bound is inclusive: for an anchor of 1500, 1455 and 1545 are in and 1546 is out.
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

const HistoryEra *eraOfYear(int year)
{
    // The loop variable must stay a reference, because its address is returned and has to outlive
    // the loop.
    for (const HistoryEra &era : historyEras()) {
        if (era.holds(year)) {
            return &era;
        }
    }
    return nullptr;
}

QList<HistoryEvent> keyEvents(const HistoryEntry &entry, int count)
{
    const qsizetype n = entry.events.size();
    if (count >= n) {
        return entry.events;
    }
    QList<HistoryEvent> events;
    events.reserve(count);
    // The early return leaves n above count, so the step is more than 1 and no index repeats.
    // Count must be at least 2, as count - 1 is the divisor. Eight events and a count of 4 give 0,
    // 2.33, 4.67 and 7, hence indices 0, 2, 5 and 7.
    for (int i = 0; i < count; ++i) {
        // std::round rounds halves away from zero.
        const auto index = qsizetype(std::round(double(i) * double(n - 1) / double(count - 1)));
        events.append(entry.events.at(std::clamp<qsizetype>(index, 0, n - 1)));
    }
    return events;
}

QString shelvesOf(const HistoryEntry &entry)
{
    QStringList shelves;
    if (entry.commentary) {
        shelves.append(QStringLiteral("Commentary"));
    }
    if (entry.letters) {
        shelves.append(QStringLiteral("Letters"));
    }
    return shelves.join(QStringLiteral(" \u00b7 "));
}

QString timelineRoute(const HistoryEra &era)
{
    return QStringLiteral("/library/timeline?era=") + era.id;
}
