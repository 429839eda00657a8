/*
 * Fills in the onboarding section's hooks for AdminSwitchedSectionOf: it resolves the switch and
 * the funnel family, from the given dependencies or else from AppStores, and makes the switch row
 * and the card on request.
 */
#include "features/admin/presentation/widgets/admin_onboarding_section.h"

#include "shared/providers/app_stores.h"

namespace {

AdminIncludeMyRuns &includeMyRunsOf(const AdminOnboardingSectionDeps &deps)
{
    return deps.view.includeMyRuns ? *deps.view.includeMyRuns : AppStores::instance().adminIncludeMyRuns();
}

AdminOnboardingFunnelFamily &funnelsOf(const AdminOnboardingSectionDeps &deps)
{
    return deps.funnels ? *deps.funnels : AppStores::instance().adminOnboardingFunnels();
}

} // namespace

AdminIncludeMyRunsToggle::AdminIncludeMyRunsToggle(AdminIncludeMyRuns &state, QWidget *parent)
    : AdminSwitchRow(QStringLiteral("Include my test runs"), state, parent)
{ }

AdminOnboardingSection::AdminOnboardingSection(
    const OnboardingFunnel &snapshotFunnel, qint64 hours, AdminOnboardingSectionDeps deps, QWidget *parent)
    : AdminSwitchedSectionOf(QStringLiteral("Onboarding funnel"), QStringLiteral("Funnel unavailable: "), snapshotFunnel, hours,
        includeMyRunsOf(deps), funnelsOf(deps), deps.view.ticker, parent)
    , m_view(deps.view)
{
    // makeSwitch() dereferences this pointer unchecked, so the resolved switch is stored before
    // start(). Calling start() here, not in the base constructor, matters because virtual calls
    // made there would not reach the overrides below.
    m_view.includeMyRuns = &includeMyRunsOf(deps);
    start();
}

QWidget *AdminOnboardingSection::makeSwitch(QWidget *parent)
{
    return new AdminIncludeMyRunsToggle(*m_view.includeMyRuns, parent);
}

QWidget *AdminOnboardingSection::makeCard(const OnboardingFunnel &funnel, const QString &windowLabel)
{
    return new AdminOnboardingCard(funnel, windowLabel, m_view, this);
}
