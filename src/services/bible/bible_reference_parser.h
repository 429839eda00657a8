#pragma once

#include "models/bible_models.h"

#include <QList>
#include <QString>

#include <optional>

class BibleJsonService;

// A reference read from typed text: always a book id, one chapter and a verse range
// (verseEnd equals verseStart for one verse).
struct ParsedBibleReference
{
    QString bookId;
    int chapter = 0;
    int verseStart = 0;
    int verseEnd = 0;

    bool operator==(const ParsedBibleReference &) const = default;
};

// Turns what users and the assistant type ("Jn 3:16", "1 Sam 17", "Jude 3-5") into a
// book id, chapter and verse range. Unparsable text gives nullopt, never an error.
// A whole chapter ("John 3") comes back as its verse 1; callers that need to know
// whether a verse was named look for ":" themselves.
class BibleReferenceParser
{
public:
    static std::optional<ParsedBibleReference> parse(const QString &text);
    static std::optional<QString> bookIdFromName(const QString &name);

    // The same over a given book list, for callers that already hold one.
    static std::optional<ParsedBibleReference> parse(const QString &text, const QList<BibleBookMeta> &books);
    static std::optional<QString> bookIdFromName(const QString &name, const QList<BibleBookMeta> &books);

    // Lower case, letters a-z and digits only: "1 Sam." gives "1sam".
    static QString normalizeName(const QString &name);

    // The books whose names are recognised: those of the first loaded index among kjv,
    // web, asv and bsb, else the canonical list.
    static QList<BibleBookMeta> bookList();
    static QList<BibleBookMeta> bookList(const BibleJsonService &texts);

    static bool isSingleChapterBook(const QString &bookId);
};
