#pragma once

#include "features/journal/application/journal_store.h"

#include <QCoroTask>
#include <QString>

#include <chrono>
#include <optional>

class LocationNavigator;
class Scheduler;

// Stand-in: the journal's video flow (the entry made from a link, its ingest summarising
// the sermon, its page) comes with the journal. Until then a video entry is made in the
// stored shape, and its "ingest" marks it failed after a short while, since nothing
// summarises sermons in this build.
namespace JournalYoutubeEntry {

inline const QString kFailureText = QStringLiteral("Sermon summaries come with the Journal.");
// Long enough for a caller to start watching the entry before it changes.
inline constexpr std::chrono::milliseconds kIngestDelay{2000};

} // namespace JournalYoutubeEntry

// Makes and stores a processing video entry for `url` (kind "youtube", the title or
// "YouTube sermon", subtitle "YouTube"), starts its ingest, and answers the entry; with
// `openDetail` and a navigator it goes to "/journal/" + the id.
QCoro::Task<JournalEntry> startJournalYoutubeEntry(JournalStore &journal, QString url, std::optional<QString> title,
    bool openDetail = false, LocationNavigator *navigator = nullptr, Scheduler *scheduler = nullptr);
