#pragma once

#include "utils/json.h"

#include <QHash>
#include <QList>
#include <QString>

// One verse, by book id, chapter and verse. JSON keys equal the field names.
struct VerseRef
{
    QString bookId;
    int chapter = 0;
    int verse = 0;

    static VerseRef fromJson(const Json &json);
    Json toJson() const;

    bool operator==(const VerseRef &) const = default;
};

size_t qHash(const VerseRef &ref, size_t seed = 0);

// Where a verse note shows: the verses it is attached to. Every key is required.
struct VerseNoteAppearance
{
    QString id;
    // The id of the VerseNote.
    QString noteId;
    QList<VerseRef> verses;
    qint64 createdAt = 0;

    static VerseNoteAppearance fromJson(const Json &json);
    // "id", "noteId", "verses", "createdAt", in this order.
    Json toJson() const;

    bool operator==(const VerseNoteAppearance &) const = default;
};
