#pragma once

#include "features/admin/application/admin_onboarding_provider.h"
#include "features/admin/presentation/widgets/admin_onboarding_card.h"
#include "features/admin/presentation/widgets/admin_switched_section.h"

#include <QWidget>

#include <optional>

class AdminOnboardingFunnelFamily;

// The muted caption "Include my test runs" and a small switch bound to the process's
// switch: it shows each new value and writes the one turned to.
class AdminIncludeMyRunsToggle : public AdminSwitchRow
{
    Q_OBJECT

public:
    explicit AdminIncludeMyRunsToggle(AdminIncludeMyRuns &state, QWidget *parent = nullptr);
};

struct AdminOnboardingSectionDeps
{
    AdminOnboardingViewDeps view = {};
    // The app's family (AppStores) when left out.
    AdminOnboardingFunnelFamily *funnels = nullptr;
};

// The usage tab's onboarding block. With "Include my test runs" on it shows the
// snapshot's funnel and asks for nothing; off, it holds the family's member for the
// window without the admin's runs: its funnel (faded to 0.55 while it reloads), else
// "Funnel unavailable: …" after a failure, else a small spinner, the last two in a frame
// that keeps the switch.
class AdminOnboardingSection : public AdminSwitchedSectionOf<AdminOnboardingFunnelFamily, OnboardingFunnel>
{
    Q_OBJECT

public:
    AdminOnboardingSection(
        const OnboardingFunnel &snapshotFunnel, qint64 hours, AdminOnboardingSectionDeps deps = {}, QWidget *parent = nullptr);

    AdminOnboardingCard *card() const { return static_cast<AdminOnboardingCard *>(shownCard()); }

protected:
    QWidget *makeSwitch(QWidget *parent) override;
    QWidget *makeCard(const OnboardingFunnel &funnel, const QString &windowLabel) override;

private:
    AdminOnboardingViewDeps m_view;
};
