#include "features/admin/application/admin_dashboard_state.h"

QString adminTabLabel(AdminTab tab)
{
    switch (tab) {
    case AdminTab::usage:
        return QStringLiteral("Usage");
    case AdminTab::spend:
        return QStringLiteral("Spend");
    case AdminTab::aiQuality:
        return QStringLiteral("AI quality");
    }
    return QString();
}

QString adminTabIcon(AdminTab tab)
{
    switch (tab) {
    case AdminTab::usage:
        return QStringLiteral("people");
    case AdminTab::spend:
        return QStringLiteral("attach_money");
    case AdminTab::aiQuality:
        return QStringLiteral("insights");
    }
    return QString();
}

QList<AdminTab> adminTabBarOrder()
{
    return {AdminTab::aiQuality, AdminTab::usage, AdminTab::spend};
}

QList<int> adminWindowChoices()
{
    return {1, 24, 168, 720, 2160};
}

AdminTabContent adminTabContent(AdminTab tab, AdminSnapshotStatus status)
{
    if (tab == AdminTab::aiQuality) {
        return AdminTabContent::aiQuality;
    }
    if (status.loading && status.hasError) {
        return AdminTabContent::loading;
    }
    if (status.hasValue) {
        return tab == AdminTab::spend ? AdminTabContent::spend : AdminTabContent::usage;
    }
    if (status.hasError) {
        return AdminTabContent::error;
    }
    return AdminTabContent::loading;
}

bool adminShowsRefreshStrip(AdminSnapshotStatus status)
{
    return status.loading && status.hasValue && !status.hasError;
}

AdminWindowChipTones AdminWindowChipTones::resolve()
{
    AdminWindowChipTones tones;
    tones.selectedFill = AppColors::primary();
    tones.selectedForeground = legibleOn(AppColors::primary());
    tones.unselectedFill = AppColors::surface();
    tones.unselectedText = AppColors::text();
    tones.outline = AppColors::border();
    return tones;
}
