#pragma once

#include <QMetaType>
#include <QString>

// What a library history page is about. Stands in for the library hub's own definition
// until that feature lands.
enum class HistoryKind { person, hymn, creed };

QString historyKindName(HistoryKind kind);
// The kind of that name; any other segment is a person.
HistoryKind historyKindFromSegment(const QString &segment);

Q_DECLARE_METATYPE(HistoryKind)
