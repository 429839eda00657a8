/*
 * Ties the general switched section to the Paths data: it picks the switch and the record family,
 * either from the given deps or from the app's stores, and builds the switch row and the card when
 * the base asks for them.
 */
#include "features/admin/presentation/widgets/admin_paths_section.h"

#include "features/admin/presentation/widgets/admin_devotional_section.h"
#include "shared/providers/app_stores.h"

namespace {

AdminIncludeMyRuns &pathsSwitchOf(const AdminPathsSectionDeps &deps)
{
    return deps.view.includeMyActivity ? *deps.view.includeMyActivity : AppStores::instance().adminIncludeMyPaths();
}

AdminPathsUsageFamily &pathsFamilyOf(const AdminPathsSectionDeps &deps)
{
    return deps.usage ? *deps.usage : AppStores::instance().adminPathsUsage();
}

} // namespace

AdminPathsSection::AdminPathsSection(const PathsUsage &snapshotUsage, qint64 hours, AdminPathsSectionDeps deps, QWidget *parent)
    : AdminSwitchedSectionOf(QStringLiteral("Paths"), QStringLiteral("Paths usage unavailable: "), snapshotUsage, hours,
        pathsSwitchOf(deps), pathsFamilyOf(deps), deps.view.ticker, parent)
    , m_view(deps.view)
{
    // Set before start(), which builds the first view at once through the virtual factories;
    // makeSwitch() dereferences this pointer, so it must not be null by then.
    m_view.includeMyActivity = &pathsSwitchOf(deps);
    start();
}

QWidget *AdminPathsSection::makeSwitch(QWidget *parent)
{
    return new AdminIncludeMyActivityToggle(*m_view.includeMyActivity, parent);
}

QWidget *AdminPathsSection::makeCard(const PathsUsage &usage, const QString &windowLabel)
{
    return new AdminPathsCard(usage, hours(), windowLabel, m_view, this);
}
