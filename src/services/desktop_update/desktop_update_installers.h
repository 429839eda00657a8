#pragma once

#include "services/desktop_update/desktop_update_linux.h"

// The installer of the platform the app was built for. Linux is the only desktop
// target, so every call goes to DesktopUpdateLinux.
struct DesktopUpdateInstallers
{
    static DesktopUpdateApply resolveApplyMode() { return DesktopUpdateLinux::resolveApplyMode(); }
    static QString stagingPath() { return DesktopUpdateLinux::stagingPath(); }
    static void cleanupStaging() { DesktopUpdateLinux::cleanupStaging(); }
    static std::optional<QString> launchSwap(const QString &stagedPath, bool relaunch, const std::optional<QString> &expectedSha256)
    {
        return DesktopUpdateLinux::launchSwap(stagedPath, relaunch, expectedSha256);
    }
    static Task<> exitForSwap() { return DesktopUpdateLinux::exitForSwap(); }
};
