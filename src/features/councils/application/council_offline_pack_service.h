#pragma once

#include "models/council.h"
#include "utils/task.h"

#include <functional>

class Clock;
class ConfessionOfflinePackService;
class LetterDownloadService;

// How much of a council's pack is on the device.
struct CouncilOfflineStatus
{
    // The council's available documents, how many of them are on the device, and the
    // pending ones.
    int available = 0;
    int offline = 0;
    int pending = 0;

    friend bool operator==(const CouncilOfflineStatus &, const CouncilOfflineStatus &) = default;
};

struct CouncilOfflinePackDeps
{
    // Left out, each is the app's own.
    ConfessionOfflinePackService *confessions = nullptr;
    LetterDownloadService *letters = nullptr;
    const Clock *clock = nullptr;
};

// A council's available documents as one pack kept for offline reading. It stores
// nothing itself: a letter goes through the letter collections' downloads, any other
// document through the confessions library. Nothing it does fails toward the caller: a
// document that could not be saved stays not offline, which the next status shows.
class CouncilOfflinePackService
{
public:
    static CouncilOfflinePackService &instance();
    CouncilOfflinePackService();
    explicit CouncilOfflinePackService(CouncilOfflinePackDeps deps);

    // Lookups in memory, cheap enough for every card build.
    CouncilOfflineStatus statusFor(const Council &council) const;
    // Pending or without ids: no. A letter id wins over a document id.
    bool isDocumentOffline(const CouncilDocument &document) const;

    // Saves the missing documents one after another; `onProgress` hears (i + 1) / n after
    // each document, those already on the device included, or 1.0 once when there is none.
    // Letters saved in one run carry one download time. Completes with a fresh status.
    Task<CouncilOfflineStatus> download(Council council, std::function<void(double)> onProgress);
    // Takes the available documents off the device; a built-in confession text stays, and
    // a letter leaves the letter collections' downloads too.
    Task<> remove(Council council);

private:
    Task<> downloadDocument(CouncilDocument document, qint64 nowMs);
    Task<> removeDocument(CouncilDocument document);

    ConfessionOfflinePackService &confessions() const;
    LetterDownloadService &letters() const;

    CouncilOfflinePackDeps m_deps;
};
