#pragma once

#include "services/backend/backend_config.h"
#include "services/desktop_update/desktop_update_models.h"
#include "utils/task.h"

#include <functional>
#include <optional>

// Called after every chunk with the bytes so far and the expected total, when known.
using DesktopUpdateProgress = std::function<void(qint64 received, std::optional<qint64> total)>;

// Finds, downloads, verifies and installs newer builds of the running AppImage. All
// HTTP goes through BinaryDownloadClient; nothing here needs a signed-in user.
class DesktopUpdateService
{
public:
    static inline const QString kManifestPath = QStringLiteral("/storage/v1/object/public/desktop-builds/desktop-latest-linux.json");

    static DesktopUpdateService &instance();
    DesktopUpdateService();
    explicit DesktopUpdateService(BackendConfig config);

    bool isSupported() const { return m_config.isConfigured(); }

    // Never throws: an unconfigured backend or any failure gives the no-check answer.
    // Only a manifest with a build above the running one and a valid digest is offered.
    Task<DesktopUpdateCheck> checkForUpdate();

    // Downloads beside the image through "<staged>.part", verifies and renames it.
    // Throws DesktopUpdateException only.
    Task<StagedDesktopUpdate> stage(DesktopUpdateManifest manifest, DesktopUpdateProgress progress);

    // Throws DesktopUpdateException when the size or the digest differs. A manifest
    // without a digest never passes: nothing unchecked is made executable.
    static void verifyDownload(const QString &file, const DesktopUpdateManifest &manifest);

    // Starts the swap and ends the process; answers the message to show when the install
    // could not start, or nullopt (at once when an install is already under way).
    Task<std::optional<QString>> apply(StagedDesktopUpdate staged, bool relaunch);

    bool applying() const { return m_applying; }

private:
    Task<> downloadInto(const DesktopUpdateManifest &manifest, const QString &file, DesktopUpdateProgress progress);

    BackendConfig m_config;
    bool m_applying = false;
};
