/*
 * Binds the switched-section base to devotional usage: the constructor settles which switch and
 * which usage family to use, the injected one or else the app-wide store's, and hands both to the
 * base. The base gets its switch row and its card through makeSwitch and makeCard, which read the
 * same m_view.
 */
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
    : AdminSwitchedSectionOf(QStringLiteral("Devotional"), QStringLiteral("Devotional usage unavailable: "), snapshotUsage, hours,
        devotionalSwitchOf(deps), devotionalFamilyOf(deps), deps.view.ticker, parent)
    , m_view(deps.view)
{
    // Must come before start(): makeSwitch dereferences this pointer, and the caller's deps may
    // have left it null.
    m_view.includeMyActivity = &devotionalSwitchOf(deps);
    start();
}

QWidget *AdminDevotionalSection::makeSwitch(QWidget *parent)
{
    return new AdminIncludeMyActivityToggle(*m_view.includeMyActivity, parent);
}

QWidget *AdminDevotionalSection::makeCard(const DevotionalUsage &usage, const QString &windowLabel)
{
    return new AdminDevotionalCard(usage, hours(), windowLabel, m_view, this);
}
