#pragma once

#include "services/confessions/confession_catalog_entry.h"
#include "utils/task.h"

#include <QString>

#include <functional>
#include <optional>

class Clock;
class ConfessionAudioDownloadService;
class ConfessionCatalogService;
class ConfessionLibraryService;
class ConfessionStorageService;

// The two parts of a document a reader can keep on the device.
enum class ConfessionDownloadPart { text, audio };

struct ConfessionOfflinePackDeps
{
    // Left out, each is the app's own.
    ConfessionStorageService *storage = nullptr;
    ConfessionLibraryService *library = nullptr;
    ConfessionCatalogService *catalog = nullptr;
    ConfessionAudioDownloadService *audio = nullptr;
    const Clock *clock = nullptr;
};

// A document's text and narration for offline use behind one small interface. Built-in
// texts are always on the device and are never removed; other texts are installed from
// the catalogue. Narration is downloaded only for a document whose text is on the device
// (installing it first), and removing the text leaves the narration alone. Virtual so that
// a view's test can answer for it.
class ConfessionOfflinePackService
{
public:
    static ConfessionOfflinePackService &instance();
    ConfessionOfflinePackService();
    explicit ConfessionOfflinePackService(ConfessionOfflinePackDeps deps);
    virtual ~ConfessionOfflinePackService();

    // The text was installed from the catalogue.
    virtual bool isTextInstalled(const QString &documentId) const;
    // Built in or installed.
    virtual bool isTextOffline(const QString &documentId) const;

    // Installs the entry's text and drops the cached document, so the next load reads the
    // installed copy. Errors reach the caller.
    virtual Task<> downloadTextOnly(ConfessionCatalogEntry entry);
    // True at once for a text on the device; else installs `entry`, or the catalogue's
    // entry of the id when none is given. False without an entry or on any error.
    virtual Task<bool> ensureTextInstalled(QString documentId, std::optional<ConfessionCatalogEntry> entry = std::nullopt);
    // Makes sure of the text, then downloads the whole narration; `onProgress` hears each
    // share done. True once every file is on the device; false when the text could not be
    // had, a file failed or anything threw.
    virtual Task<bool> downloadAudioOnly(
        QString documentId, std::function<void(double)> onProgress, std::optional<ConfessionCatalogEntry> entry = std::nullopt);
    // Uninstalls an installed text and drops the cached document; a built-in text stays,
    // and so does any narration. Errors reach the caller.
    virtual Task<> removeText(QString documentId);
    // Deletes the narration's files and record. Errors reach the caller.
    virtual Task<> removeAudio(QString documentId);

private:
    ConfessionStorageService &storage() const;
    ConfessionLibraryService &library() const;
    ConfessionCatalogService &catalog() const;
    ConfessionAudioDownloadService &audio() const;

    ConfessionOfflinePackDeps m_deps;
    const Clock &m_clock;
};
