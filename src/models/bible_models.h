#pragma once

#include "utils/json.h"

#include <QList>
#include <QString>

#include <optional>

// The immutable records in which Scripture travels through the system. Each decodes
// strictly: a missing required key or a value of the wrong JSON type throws
// JsonDecodeError and nothing of the object is returned; optional keys that are missing
// or null take their documented defaults.

// A verse or a verse range inside one chapter. `book` is the display name from the
// translation's index ("John"), not the book id.
struct BibleReference
{
    QString book;
    int chapter = 0;
    int verseStart = 0;
    // None for a single verse, else the last verse of the range.
    std::optional<int> verseEnd;

    static BibleReference fromJson(const Json &json);
    // Always writes "verseEnd", as null for a single verse.
    Json toJson() const;

    bool operator==(const BibleReference &) const = default;
};

// One verse of a stored passage. Its id is the passage id, "-" and the verse number
// ("john_3_16-18-17"); its reference covers that verse alone.
struct BibleVerse
{
    QString id;
    BibleReference reference;
    QString text;

    static BibleVerse fromJson(const Json &json);
    Json toJson() const;

    bool operator==(const BibleVerse &) const = default;
};

// A passage kept in the study data, under a passage id such as "john_3_16-18".
struct BiblePassage
{
    QString id;
    BibleReference reference;
    QString text;
    QList<BibleVerse> verses;
    // "kjv" when the stored object carries none; always written.
    QString translationId = QStringLiteral("kjv");

    static BiblePassage fromJson(const Json &json);
    Json toJson() const;

    bool operator==(const BiblePassage &) const = default;
};

// One book of a translation's index.
struct BibleBookMeta
{
    QString id;
    QString name = {};
    QString abbreviation = {};
    QString testament = QStringLiteral("OT");
    int order = 0;
    int chapterCount = 0;

    static BibleBookMeta fromJson(const Json &json);

    bool operator==(const BibleBookMeta &) const = default;
};

// A translation's book list, in the order of its index file. The index file's
// "translation" key must be present although it is not kept.
struct BibleIndex
{
    QString id;
    QList<BibleBookMeta> books;

    static BibleIndex fromJson(const Json &json);

    // The New Testament part of this index under another translation id, for texts that
    // cover only the New Testament and borrow another translation's book list.
    BibleIndex forTestament(const QString &newId) const;

    bool operator==(const BibleIndex &) const = default;
};

struct BibleVerseData
{
    int number = 0;
    QString text;
    // A note the book file carries beside the verse (for example why it is empty).
    std::optional<QString> note = {};

    static BibleVerseData fromJson(const Json &json);

    bool operator==(const BibleVerseData &) const = default;
};

struct BibleChapterData
{
    int number = 0;
    QList<BibleVerseData> verses;

    static BibleChapterData fromJson(const Json &json);

    bool operator==(const BibleChapterData &) const = default;
};

// One loaded book file. "name" and "translation" must be present although they are not
// kept; a chapter or verse that fails to decode fails the whole book.
struct BibleBookData
{
    QString id;
    QList<BibleChapterData> chapters;

    static BibleBookData fromJson(const Json &json);

    bool operator==(const BibleBookData &) const = default;
};

// The built-in fallback book list: names made from the ids ("Song Of Solomon"),
// chapter counts 0, testament by position.
const QList<BibleBookMeta> &kCanonicalBooks();
