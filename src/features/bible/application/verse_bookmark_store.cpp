/*
 * Adds nothing to the base class but a name, one key and a read mode.
 */
#include "features/bible/application/verse_bookmark_store.h"

VerseBookmarkStore::VerseBookmarkStore(PreferenceStore *prefs, QObject *parent)
    : PerUserJsonStore(QStringLiteral("VerseBookmarkStore"), {QStringLiteral("verse_bookmarks_v1")}, Reads::everyCall, prefs, parent)
{ }
