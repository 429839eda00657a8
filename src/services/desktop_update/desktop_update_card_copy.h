#pragma once

#include <QString>

#include <optional>

class DesktopUpdateController;

// What the update card shows for the controller's state.
struct DesktopUpdateCardCopy
{
    QString title;
    QString body;
    std::optional<QString> action; // none: no button
    std::optional<double> progress; // 0..1; none: no determinate bar
    bool indeterminate = false;
    bool warning = false;

    // The whole percent of `progress`, rounded down.
    std::optional<int> percent() const;

    static DesktopUpdateCardCopy of(const DesktopUpdateController &controller, const std::optional<QString> &installedVersion);

    bool operator==(const DesktopUpdateCardCopy &) const = default;
};

// The banner's key: "no-update" when nothing is shown (dismissed, idle, or a quiet
// check), else "<phase>-<build>" so that a new phase or build animates in.
QString desktopUpdateBannerKey(const DesktopUpdateController &controller);

// The download page the manual card opens: "https://<web domain>/".
QString desktopUpdateDownloadPage();
