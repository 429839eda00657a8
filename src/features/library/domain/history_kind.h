#pragma once

#include <QMetaType>
#include <QString>

// The shelf of the library's history an entry is read from; the names are the route
// segments of its page ("/library/history/creed/...").
enum class HistoryKind { person, creed, hymn };

QString historyKindName(HistoryKind kind);
// The kind of that name; any other segment is a person.
HistoryKind historyKindFromSegment(const QString &segment);

Q_DECLARE_METATYPE(HistoryKind)
