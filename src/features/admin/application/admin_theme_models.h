#pragma once

#include "features/admin/application/admin_usage_card_model.h"
#include "utils/json.h"

#include <QList>
#include <QPair>
#include <QString>

#include <optional>

struct BibleThemePalette;

// The "themes" record of the snapshot's metrics: which colour theme each install uses,
// which themes readers switched to and from which screen. Every figure counts devices (a
// theme is a setting of the install). Numbers are lenient; a list key that is there and
// not a list fails the whole snapshot.

// A theme with the devices that had it at their latest report (an element of "inUse").
struct ThemeInUse
{
    QString theme;
    qint64 devices = 0;
    // Of those, devices that chose the theme rather than having it by default.
    qint64 chosen = 0;

    // None for anything but an object whose "theme" is a text (the empty text included).
    static std::optional<ThemeInUse> fromJson(const Json &value);
};

// Switches to a theme ("picks", keyed by "theme") or in a screen ("sources", by "source").
struct ThemeSwitches
{
    QString key;
    qint64 taps = 0;
    qint64 devices = 0;

    static std::optional<ThemeSwitches> fromJson(const Json &value, const char *keyField);
};

struct ThemeUsage
{
    // Devices that reported a theme in the window.
    qint64 devices = 0;
    // Of those, devices whose theme was chosen at some time.
    qint64 chosen = 0;
    // Devices that switched theme in the window, and the picker taps that did.
    qint64 pickers = 0;
    qint64 taps = 0;
    QList<ThemeInUse> inUse;
    QList<ThemeSwitches> picks;
    QList<ThemeSwitches> sources;

    // None for anything but an object.
    static std::optional<ThemeUsage> fromJson(const Json &value);

    bool isEmpty() const { return devices == 0 && picks.isEmpty(); }
    // `chosen` as a whole percent of `devices`; none when no device reported.
    std::optional<qint64> chosenPercent() const;
    // The devices of the whole in-use list by family, most devices first, ties in the order
    // their family first appears.
    QList<QPair<QString, qint64>> families() const;
};

// The first built-in palette whose id, with every "-" written "_", is `key`; null for none.
// The palette lives as long as the process.
const BibleThemePalette *themeForKey(const QString &key);
// The palette's name, or the key itself when no palette matches.
QString themeLabel(const QString &key);
// "Stained glass", "Gradient", "Dark" or "Light" by the key's palette; "Other" for none.
QString themeFamily(const QString &key);

// "40 devices · 12 chose their theme (30%) · 5 switched in the window (9 taps)", or the
// empty-state line.
QString themeUsageSummary(const ThemeUsage &usage);
// "Light 30 · Dark 10"; empty for fewer than two families.
QString themeFamiliesLine(const ThemeUsage &usage);
// "50% · 3 default": the entry's share of `totalDevices` and its devices on the default.
QString themeInUseDetail(const ThemeInUse &entry, qint64 totalDevices);
// "+ 1 more theme", "+ 2 more themes"; empty below 1.
QString themeMoreLine(qint64 hidden);
// "Setup" for "onboarding", "Settings" for "settings", any other screen as it arrives.
QString themeSourceLabel(const QString &key);

// How many in-use and switched-to themes the card lists.
inline constexpr int kThemeRowLimit = 12;

// The "Color themes" card; each in-use and switched-to row carries its palette for the dot.
AdminUsageCardModel themeUsageCard(const ThemeUsage &usage, const QString &windowLabel);
