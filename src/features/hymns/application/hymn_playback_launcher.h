#pragma once

#include "models/hymns/hymn.h"
#include "services/audio/hymn_track.h"
#include "services/backend/bounded_select.h"
#include "utils/task.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

class DownloadedHymnsStore;
class HymnAudioPlaybackStore;
class HymnDataService;
class RecentHymnsStore;

struct HymnLaunchDeps
{
    // Each left out is the app's own.
    BackendReader backend;
    DownloadedHymnsStore *downloads = nullptr;
    RecentHymnsStore *recent = nullptr;
    HymnDataService *library = nullptr;
};

// Starts a hymn in the app-wide player from its downloaded recordings, else from the
// catalogue's.
class HymnPlaybackLauncher
{
public:
    static constexpr std::chrono::seconds kCatalogueLimit{8};

    // True when it started; false when the hymn has no recording. The instrument is the
    // preferred one when the hymn has it, else its first. The hymn is recorded as opened.
    static Task<bool> play(Hymn hymn, HymnAudioPlaybackStore *store, QStringList traditions,
        std::optional<QString> preferredInstrument = std::nullopt, HymnLaunchDeps deps = {});
    // The same for a hymn of the installed library; false when the library lacks it.
    static Task<bool> playById(
        QString hymnId, std::optional<QString> preferredInstrument, HymnAudioPlaybackStore *store, HymnLaunchDeps deps = {});

    // The downloaded files that are still on disk, as file URIs by label.
    static Task<HymnInstruments> downloadedInstruments(QString hymnId, HymnLaunchDeps deps = {});
    // The catalogue row's recordings in label order; empty without a backend or on any error.
    static Task<HymnInstruments> catalogueInstruments(QString hymnId, HymnLaunchDeps deps = {});
    // The launcher's track: the hymn's author and "Meter " + meter as its second line, its
    // picture as artwork.
    static HymnTrack trackFor(
        const Hymn &hymn, const HymnInstruments &instruments, const QString &instrument, const QStringList &traditions);
};
