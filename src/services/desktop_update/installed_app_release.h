#pragma once

#include <QString>

// The installed release as the version label shows it.
struct InstalledAppRelease
{
    QString version;
    QString build;

    // "Version 0.1.0 (111)"; the build part only when it says more than the version.
    QString label() const;
    // "v0.1.0", for the collapsed rail.
    QString shortLabel() const;
    // "Vellumar 0.1.0 (111)", the tooltip.
    QString full() const;

    // This build's version and compiled-in build number.
    static InstalledAppRelease resolve();

private:
    bool hasBuild() const;
    QString buildSuffix() const;
};
