#pragma once

#include "features/journal/application/journal_store.h"
#include "features/journal/application/suggested_sermons.h"
#include "shared/navigation/app_router.h"
#include "utils/task.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>

#include <cstdint>
#include <optional>

class Clock;
class JournalIngestService;

// What the journal does with video links outside the ingest: the checks of the link dialog
// and the link bar, the start of a video entry, and the suggested sermons sorted by church
// tradition for the journal's rails.
namespace JournalVideoLinks {

inline const QString kDefaultTitle = QStringLiteral("YouTube sermon");
inline const QString kSubtitle = QStringLiteral("YouTube");
inline const QString kInvalidLink = QStringLiteral("Enter a valid YouTube link.");
inline const QString kOpenFailed = QStringLiteral("Couldn't open the video.");
// Never offered in the journal.
inline const QString kHiddenTradition = QStringLiteral("Orthodox");

} // namespace JournalVideoLinks

// The link dialog's test, on purpose a loose one: lower-cased, the text begins with
// "http://" or "https://" and holds the site host or the short-link host followed by "/"
// anywhere. No video id is required; what the backend makes of the link is the ingest's.
bool _looksLikeYoutube(const QString &text);

// The link bar's shortened link: trimmed, without a leading "http://" or "https://" and
// then a leading "www." (lower case only); the rest unchanged.
QString _displayUrl(const QString &link);

struct JournalVideoEntryDeps
{
    // Stamps the id and times; default: the system clock.
    const Clock *clock = nullptr;
    // Runs the ingest; default: the app's.
    JournalIngestService *ingest = nullptr;
};

// Adds a processing video entry for `url` (kind youtube, the non-empty title or "YouTube
// sermon", subtitle "YouTube", the link as given), pushes "/journal/<id>" when `openDetail`
// and the router is still there, and starts its ingest without waiting, whatever
// `openDetail` and the router. Answers the entry as added.
Task<JournalEntry> startJournalYoutubeEntry(JournalStore &journal, QString url, std::optional<QString> title = std::nullopt,
    bool openDetail = true, QPointer<AppRouter> router = nullptr, JournalVideoEntryDeps deps = {});

// A picked suggested sermon: its video entry, started with the sermon's link and title and
// opened. Nothing when the router has gone (the journal screen closed before the pick).
Task<> handleSuggestedSermon(
    JournalStore &journal, SuggestedSermon sermon, QPointer<AppRouter> router, JournalVideoEntryDeps deps = {});

// The sermons a block offers, in loaded order: none of the Orthodox tradition, and with a
// non-empty `excluded`, none whose video id it holds.
QList<SuggestedSermon> visibleSuggestedSermons(const QList<SuggestedSermon> &sermons, const QSet<QString> &excluded,
    const QHash<QString, QString> &channels = sermonChannelTraditions());

// One tradition's rail: its name and its sermons in loaded order.
struct SermonTraditionGroup
{
    QString tradition;
    QList<SuggestedSermon> sermons;
};

// The sermons by tradition: Reformed, Lutheran, Anglican, Evangelical and Catholic first,
// each only when present, then any other in order of first appearance.
QList<SermonTraditionGroup> sermonTraditionGroups(
    const QList<SuggestedSermon> &sermons, const QHash<QString, QString> &channels = sermonChannelTraditions());

// The seed of a rail's lead sermons: the block's seed exclusive-or a hash of the tradition
// that every run computes alike, so a rebuild keeps the rail and each tradition differs.
std::uint64_t sermonRailSeed(std::uint32_t blockSeed, const QString &tradition);
