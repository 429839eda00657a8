#include "features/admin/presentation/widgets/admin_devotional_section.h"

#include "shared/providers/app_stores.h"

namespace {

AdminIncludeMyRuns &devotionalSwitchOf(const AdminDevotionalSectionDeps &deps)
{
    return deps.view.includeMyActivity ? *deps.view.includeMyActivity : AppStores::instance().adminIncludeMyDevotions();
}

AdminDevotionalUsageFamily &devotionalFamilyOf(const AdminDevotionalSectionDeps &deps)
{
    return deps.usage ? *deps.usage : AppStores::instance().adminDevotionalUsage();
}

} // namespace

AdminIncludeMyActivityToggle::AdminIncludeMyActivityToggle(AdminIncludeMyRuns &state, QWidget *parent)
    : AdminSwitchRow(QStringLiteral("Include my activity"), state, parent)
{ }

AdminDevotionalSection::AdminDevotionalSection(
    const DevotionalUsage &snapshotUsage, qint64 hours, AdminDevotionalSectionDeps deps, QWidget *parent)
    : AdminSwitchedSectionOf(snapshotUsage, hours, devotionalSwitchOf(deps), devotionalFamilyOf(deps), deps.view.ticker, parent)
    , m_view(deps.view)
{
    m_view.includeMyActivity = &devotionalSwitchOf(deps);
    start();
}

QString AdminDevotionalSection::title() const
{
    return QStringLiteral("Devotional");
}

QString AdminDevotionalSection::failurePrefix() const
{
    return QStringLiteral("Devotional usage unavailable: ");
}

QWidget *AdminDevotionalSection::makeSwitch(QWidget *parent)
{
    return new AdminIncludeMyActivityToggle(*m_view.includeMyActivity, parent);
}

QWidget *AdminDevotionalSection::makeSnapshotCard(const QString &windowLabel)
{
    return new AdminDevotionalCard(snapshot(), hours(), windowLabel, m_view, this);
}

QWidget *AdminDevotionalSection::makeFetchedCard(const QString &windowLabel)
{
    return new AdminDevotionalCard(*fetched(), hours(), windowLabel, m_view, this);
}
