#pragma once

#include "models/hymns/hymn.h"
#include "models/study_records.h"
#include "services/hymns/downloaded_hymn.h"
#include "shared/state/scroll_paging.h"
#include "utils/color.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>

// The rules of the views that show one hymn wherever hymns are listed (the row card, its
// thumbnail, play and download controls and chips), of the downloads sheet and of the
// hymn picker. GUI-free so that they are tested without a window.

// A tradition's wire name as a label: split at "_", each part's first character upper-
// cased (the rest kept), joined by " " ("african_american" → "African American"); an
// empty name stays empty.
QString hymnTraditionLabel(const QString &tradition);

// The colour of a hymn's first tradition; the primary colour for a hymn without one.
Color hymnAccentColor(const QStringList &traditions);

// The card's second line: the author when not empty, the year when known and "Meter "
// with the meter when not empty, joined by " · "; empty when none of them is there.
QString hymnMetaLine(const Hymn &hymn);

// The topic chips of a card: the first three built-in topics of the ids (in order, each
// once, unknown ids skipped) and how many more resolved.
struct HymnTopicChips
{
    QList<Topic> shown;
    int overflow = 0;
};
inline constexpr int kHymnTopicChipLimit = 3;
HymnTopicChips hymnTopicChips(const QStringList &topicIds);

// What the offline control shows.
enum class HymnDownloadMode {
    spinner, // a download or update runs
    update, // downloaded, and the catalogue has a newer version
    downloaded, // downloaded: a tap removes it
    offer, // not downloaded and online: a tap downloads it
    hidden, // not downloaded and offline: nothing
};
struct HymnDownloadFacts
{
    bool running = false;
    bool downloaded = false;
    // Only when a catalogue version was given and it is above the stored one.
    bool hasUpdate = false;
    bool online = true;
};
HymnDownloadMode hymnDownloadMode(const HymnDownloadFacts &facts);

// A size on disk: "0 MB" below one byte; from 0.1 MB on, MB with one decimal below 10 and
// none from 10 ("2.4 MB", "12 MB"); else whole KB ("51 KB").
QString formatHymnBytes(qint64 bytes);
// "1 hymn", "3 hymns".
QString hymnCountText(int count);
// The downloads card's line: "3 hymns · 12 MB · available offline".
QString hymnDownloadsCardLine(int count, qint64 totalBytes);

// A stored kind read back: "hymn", "psalm", "canticle" or "doxology" exactly; anything
// else is a hymn ("Psalm" too).
HymnKind hymnKindFromName(const QString &name);
// The hymn a download plays as: its id, words, kind, psalm number and version; no year.
Hymn hymnFromDownload(const DownloadedHymn &download);

// The picker's search: the query trimmed and lower-cased; empty keeps every hymn in order,
// else the hymns whose lower-cased title, author or first line contains it (not the meter).
QList<Hymn> filterPickerHymns(const QList<Hymn> &hymns, const QString &query);

// The picker waits this long after the last keystroke before it searches.
inline constexpr std::chrono::milliseconds kHymnSearchDebounce{350};
// The one paging of hymn lists (the picker, the hymns home): 25 rows, 25 more 350 ms after
// the list is scrolled within 200 px of its end.
inline constexpr ScrollPagingRule kHymnListPaging{25, 200, std::chrono::milliseconds(350)};
