/*
 * Picks the search mode from a translation's table entry, the id overload only looking the entry
 * up first.
 */
#include "features/bible/application/bible_search/bible_search_mode.h"

#include "constants/bible_translations.h"

BibleSearchMode bibleSearchModeFor(const QString &translationId, const std::function<bool(const QString &)> &isDownloaded)
{
    return bibleSearchModeFor(translationById(translationId), isDownloaded);
}

BibleSearchMode bibleSearchModeFor(const BibleTranslation *entry, const std::function<bool(const QString &)> &isDownloaded)
{
    if (!entry) {
        return BibleSearchMode::local;
    }
    // Tested before the download state, so an online translation never asks for a pack. Below, an
    // empty `isDownloaded` counts as not downloaded.
    if (entry->onlineBibleId) {
        return BibleSearchMode::online;
    }
    if (entry->downloadable && !(isDownloaded && isDownloaded(entry->id))) {
        return BibleSearchMode::needsDownload;
    }
    return BibleSearchMode::local;
}
