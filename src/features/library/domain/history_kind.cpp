/*
 * Maps a kind to its route name and back; the way back compares against historyKindName itself, so
 * a renamed segment needs changing in one place.
 */
#include "features/library/domain/history_kind.h"

QString historyKindName(HistoryKind kind)
{
    switch (kind) {
    case HistoryKind::hymn:
        return QStringLiteral("hymn");
    case HistoryKind::creed:
        return QStringLiteral("creed");
    case HistoryKind::person:
        break;
    }
    return QStringLiteral("person");
}

HistoryKind historyKindFromSegment(const QString &segment)
{
    // The match is exact and case-sensitive: "Creed" falls through to person.
    for (HistoryKind kind : {HistoryKind::person, HistoryKind::creed, HistoryKind::hymn}) {
        if (historyKindName(kind) == segment) {
            return kind;
        }
    }
    return HistoryKind::person;
}
