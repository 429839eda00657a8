/*
 * Checks and downloads are counted first, then wait at their gate if one is set, and only then
 * read the answer or error. A test can so see that a call has begun, change its outcome while it
 * is held, and let it go by fulfilling the gate's promise. Nothing is fetched or written: stage()
 * returns a fixed path with the manifest it was given.
 */
#pragma once

// A stand-in for the update service and installer: answers what the test sets, holds
// checks and downloads at gates, and records installs.

#include "services/desktop_update/desktop_update_backend.h"
#include "utils/async.h"

#include <QList>

#include <optional>

namespace {

DesktopUpdateManifest build(qint64 number, const QString &version = QStringLiteral("2.4.0"))
{
    return DesktopUpdateManifest{number, version, QStringLiteral("https://h/v.AppImage"), std::nullopt, QString(64, 'e')};
}

// With nullopt the check carries no manifest, which is what FakeUpdateBackend answers until a test
// sets another.
DesktopUpdateCheck offers(std::optional<DesktopUpdateManifest> manifest)
{
    return DesktopUpdateCheck{true, std::move(manifest)};
}

class FakeUpdateBackend final : public DesktopUpdateBackend
{
public:
    bool configured = true;
    DesktopUpdateApply mode = DesktopUpdateApply::silent;
    DesktopUpdateCheck answer = offers(std::nullopt);
    int checks = 0;
    int cleanups = 0;
    // When set, checks wait for it.
    std::optional<Promise<void>> checkGate;

    int stages = 0;
    // The callback of the latest stage() call, kept so that a test can report progress while the
    // download is held; the next call replaces it.
    DesktopUpdateProgress progress;
    std::optional<Promise<void>> stageGate;
    std::optional<QString> stageError;

    QList<bool> applied; // the relaunch flag of every apply
    std::optional<QString> applyMessage;

    bool isConfigured() const override { return configured; }
    DesktopUpdateApply resolveApplyMode() override { return mode; }
    void cleanupStaging() override { ++cleanups; }

    Task<DesktopUpdateCheck> checkForUpdate() override
    {
        ++checks;
        if (checkGate) {
            // The shared future lives in the coroutine's own frame, so the wait does not read
            // checkGate again.
            const SharedFuture<void> gate = checkGate->future();
            co_await gate;
        }
        co_return DesktopUpdateCheck(answer);
    }

    Task<StagedDesktopUpdate> stage(DesktopUpdateManifest manifest, DesktopUpdateProgress onProgress) override
    {
        ++stages;
        progress = std::move(onProgress);
        if (stageGate) {
            const SharedFuture<void> gate = stageGate->future();
            co_await gate;
        }
        if (stageError) {
            throw DesktopUpdateException(*stageError);
        }
        co_return StagedDesktopUpdate{manifest, QStringLiteral("/apps/Vellumar.AppImage.update")};
    }

    Task<std::optional<QString>> apply(StagedDesktopUpdate, bool relaunch) override
    {
        // Recorded even when applyMessage is set.
        applied.append(relaunch);
        co_return std::optional<QString>(applyMessage);
    }
};

} // namespace
