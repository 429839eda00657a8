#pragma once

#include "services/asset_packs/asset_pack.h"

#include <QList>
#include <QString>

#include <functional>

class AssetPackStore;

// How much of the downloadable reference data is on this device, as the library's
// shelves, its lexicon and illustrations pages and the lexicon's browse card say it. Both
// statuses are made again from the store on every build and never kept.

// The four packs Greek and Hebrew word study needs, always in this order.
const QList<AssetPack> &lexiconPacks();
// The artwork pack ("plates"), optional.
AssetPack illustrationsPack();

struct LexiconOfflineStatus
{
    // The store has read the installed and built-in state at least once.
    bool loaded = false;
    // Lexicon packs installed or built in.
    int onDevice = 0;
    // Lexicon packs neither installed nor built in, in pack order.
    QList<AssetPack> missingPacks;
    // The store downloads a pack that is not optional.
    bool downloading = false;
    // Of the pack being downloaded, 0..1.
    double progress = 0;
    // A missing pack's last download failed.
    bool failed = false;

    static LexiconOfflineStatus of(const AssetPackStore &store);

    // "—", the percentage, "Offline", "2 of 4" or "Online".
    QString value() const;
    QString subtitle() const;
    qint64 missingBytes() const;
    // `missingBytes` as the library prints a download's size ("108 MB").
    QString missingSize() const;
    bool allOffline() const { return loaded && missingPacks.isEmpty(); }
};

struct IllustrationsOfflineStatus
{
    bool loaded = false;
    // Installed or built in.
    bool ready = false;
    // The store downloads the artwork pack itself.
    bool downloading = false;
    double progress = 0;
    // Not ready, and the last download failed.
    bool failed = false;
    // Not ready, and the last download found nothing published.
    bool unpublished = false;

    static IllustrationsOfflineStatus of(const AssetPackStore &store);

    QString value() const;
};

// A download's progress as a whole percentage: times 100, clamped to 0..100, rounded.
int offlinePercent(double progress);

// One status line of the shelves summary.
struct LibrarySummaryStatus
{
    QString value;
    QString subtitle;
    std::function<void()> onOpen = {};
};

// The lexicon tile: the status's own value and subtitle.
LibrarySummaryStatus lexiconSummaryStatus(const LexiconOfflineStatus &status, std::function<void()> onOpen);
// The illustrations chip, whose subtitle speaks of the artwork.
LibrarySummaryStatus illustrationsSummaryStatus(const IllustrationsOfflineStatus &status, std::function<void()> onOpen);
