#pragma once

#include <QString>

#include <functional>

struct BibleTranslation;

// Where a translation is searched: on the device, through the online text service, or
// not at all until its pack is downloaded.
enum class BibleSearchMode { local, online, needsDownload };

// Online for a translation read from the online text service (downloadable or not);
// needsDownload for a downloadable pack that `isDownloaded` does not report; local
// otherwise, also for ids outside the translation table.
BibleSearchMode bibleSearchModeFor(const QString &translationId, const std::function<bool(const QString &)> &isDownloaded);
// The same for a table entry; null is an id outside the table.
BibleSearchMode bibleSearchModeFor(const BibleTranslation *entry, const std::function<bool(const QString &)> &isDownloaded);
