#pragma once

#include "features/hymns/domain/hymn_filters.h"
#include "models/hymns/hymnal_entries.h"
#include "shared/state/hymn_card_rules.h"

#include <QList>
#include <QString>

#include <chrono>
#include <optional>

// The rules of the hymns home (what it shows, what a change of its search field does, how
// its list pages) and of the hymnal catalogue's cards and download-all button.

// The hymns home explores (shows the band instead of the list) while the search field is
// unfocused, no search waits, nothing is searched and no tradition, kind or topic is chosen.
bool hymnsScreenExplores(bool searchFocused, bool searchPending, const HymnFilterState &filter);

// The search text waits this long after the last edit before it is applied.
inline constexpr std::chrono::milliseconds kHymnsSearchDelay{500};
// The hymns home's list: 25 rows, 25 more 350 ms after a scroll within 200 px of the end.
inline constexpr ScrollPagingRule kHymnsScreenPaging = kHymnListPaging;

// What an edit of the search field does, given the text applied now.
struct HymnSearchChange
{
    enum class Step {
        // The text (trimmed, lower-cased) is the one applied: a waiting search is dropped
        // and its spinner ends; nothing else changes.
        keepApplied,
        // Emptied: applied at once, without the spinner.
        applyNow,
        // New text: the spinner shows and the text applies after the delay.
        debounce,
    };

    Step step = Step::keepApplied;
    // Trimmed and lower-cased.
    QString text;

    bool operator==(const HymnSearchChange &) const = default;
};
HymnSearchChange hymnSearchChange(const QString &fieldText, const QString &appliedQuery);

// The hymnal card's size: below 1024 "512 B"; to 1048575 one-decimal "KB" ("1.5 KB",
// "1024.0 KB"); from 1048576 one-decimal "MB".
QString formatHymnalSize(qint64 bytes);

// "tradition · year · N hymns": the parts that exist (a hymnal without a tradition or a
// year leaves them out), joined by " · ".
QString hymnalCardMetaLine(const HymnalCatalogEntry &entry);

// What the hymnal card offers at its foot.
enum class HymnalCardAction {
    // An install or a removal runs: the ring.
    progress,
    // The "Installed" badge with "Remove from device".
    installed,
    // "Download" (disabled without a download action).
    download,
};
HymnalCardAction hymnalCardAction(bool installing, bool removing, bool installed);

// The ring's value: the fraction when above 0, else none (it turns without a value).
std::optional<double> hymnalRingValue(double fraction);

// What the catalogue's download-all button walks: every catalogue hymnal not installed or
// installed at a lower version, in catalogue order, with their sizes (none when unknown; the
// button sums the known ones).
struct HymnalDownloadAllInputs
{
    QList<HymnalCatalogEntry> pending;
    QList<std::optional<qint64>> sizes;

    int count() const { return int(pending.size()); }
};
HymnalDownloadAllInputs hymnalDownloadAllInputs(const QList<HymnalCatalogEntry> &catalog, const QList<HymnalManifestEntry> &installed);
