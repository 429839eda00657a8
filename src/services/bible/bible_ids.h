#pragma once

#include <QString>

// Checks for ids that reach file paths or URLs from outside (routes, links, downloaded
// pack indexes). Nothing builds a path from an id that fails them.
namespace BibleIds {

// A book id: "john", "1-samuel", "song-of-solomon", also deuterocanonical ids of packs
// ("tobit", "1-maccabees"): ^[a-z0-9][a-z0-9-]{0,47}$.
bool isValidBookId(const QString &bookId);

// The shape an id outside the translation table must have to be looked up at all:
// ^[a-z0-9][a-z0-9-]{0,31}$.
bool isTranslationIdShape(const QString &translationId);

// The id (already lower-cased) names a translation-table entry.
bool isKnownTranslationId(const QString &translationId);

// A table entry, or an id of the allowed shape (served with the KJV index).
bool isServableTranslationId(const QString &translationId);

// The lower-cased translation id that keys the text and mark caches. Queries that run for
// every verse laid out call it: an id that is lower case already (the usual case) comes
// back as it is, and the last other id is folded once, not on every call.
QString foldedTranslationId(const QString &translationId);

} // namespace BibleIds
