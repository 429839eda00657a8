#pragma once

#include "shared/state/app_colors.h"
#include "utils/color.h"

#include <QList>
#include <QString>

// The dashboard screen's choices and what it shows for them, GUI-free.

enum class AdminTab { usage, spend, aiQuality };

QString adminTabLabel(AdminTab tab);
QString adminTabIcon(AdminTab tab);
// The tab bar's order, left to right: AI quality, Usage, Spend.
QList<AdminTab> adminTabBarOrder();
// The windows the picker offers, in hours: 1, 24, 168, 720 and 2160.
QList<int> adminWindowChoices();
inline constexpr int kAdminStartWindowHours = 24;

// What the tab's area shows for the selected tab and the state of the selected window's
// snapshot.
enum class AdminTabContent { aiQuality, loading, usage, spend, error };

struct AdminSnapshotStatus
{
    bool loading = true;
    bool hasValue = false;
    bool hasError = false;
};

// The AI quality tab always (it shows its own states); then loading while holding an
// error → loading (an old error is not shown while it is retried); a value, also while
// it refreshes → the tab; an error → the error panel; else loading.
AdminTabContent adminTabContent(AdminTab tab, AdminSnapshotStatus status);
// The thin strip under the bar: only while a shown snapshot refreshes (loading, holding a
// value and no error).
bool adminShowsRefreshStrip(AdminSnapshotStatus status);

// The five colours the tab bar and the window chips share.
struct AdminWindowChipTones
{
    Color selectedFill;
    Color selectedForeground;
    Color unselectedFill;
    Color unselectedText;
    Color outline;

    // From the current palette: primary and legibleOn(primary), surface and text, border.
    static AdminWindowChipTones resolve();
};
