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
    : AdminSwitchedSectionOf(snapshotUsage, hours, pathsSwitchOf(deps), pathsFamilyOf(deps), deps.view.ticker, parent)
    , m_view(deps.view)
{
    m_view.includeMyActivity = &pathsSwitchOf(deps);
    start();
}

QString AdminPathsSection::title() const
{
    return QStringLiteral("Paths");
}

QString AdminPathsSection::failurePrefix() const
{
    return QStringLiteral("Paths usage unavailable: ");
}

QWidget *AdminPathsSection::makeSwitch(QWidget *parent)
{
    return new AdminIncludeMyActivityToggle(*m_view.includeMyActivity, parent);
}

QWidget *AdminPathsSection::makeSnapshotCard(const QString &windowLabel)
{
    return new AdminPathsCard(snapshot(), hours(), windowLabel, m_view, this);
}

QWidget *AdminPathsSection::makeFetchedCard(const QString &windowLabel)
{
    return new AdminPathsCard(*fetched(), hours(), windowLabel, m_view, this);
}
