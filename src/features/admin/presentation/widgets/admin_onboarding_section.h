#pragma once

#include "features/admin/application/admin_onboarding_provider.h"
#include "features/admin/presentation/widgets/admin_onboarding_card.h"

#include <QWidget>

#include <memory>
#include <optional>

class AdminOnboardingFunnelFamily;
class CircularProgress;
class QVBoxLayout;
class SettingsSwitch;

// The muted caption "Include my test runs" and a small switch bound to the process's
// switch: it shows each new value and writes the one turned to.
class AdminIncludeMyRunsToggle : public QWidget
{
    Q_OBJECT

public:
    explicit AdminIncludeMyRunsToggle(AdminIncludeMyRuns &state, QWidget *parent = nullptr);

    SettingsSwitch *toggle() const { return m_switch; }

private:
    SettingsSwitch *m_switch;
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
class AdminOnboardingSection : public QWidget
{
    Q_OBJECT

public:
    AdminOnboardingSection(
        const OnboardingFunnel &snapshotFunnel, qint64 hours, AdminOnboardingSectionDeps deps = {}, QWidget *parent = nullptr);
    ~AdminOnboardingSection() override;

    // What is on show; null for the parts not shown.
    AdminOnboardingCard *card() const { return m_card; }
    QWidget *frame() const { return m_frame; }
    CircularProgress *spinner() const { return m_spinner; }
    QLabel *failure() const { return m_failure; }
    // The card's opacity (0.55 while a held funnel reloads).
    double cardOpacity() const;

private:
    void rebuild();
    void clear();
    QWidget *makeFrame(QWidget *child);

    OnboardingFunnel m_snapshotFunnel;
    int m_hours;
    AdminOnboardingViewDeps m_view;
    AdminIncludeMyRuns &m_includeMyRuns;
    AdminOnboardingFunnelFamily &m_funnels;
    std::shared_ptr<AdminAsyncFamily<AdminOnboardingFunnelKey, std::optional<OnboardingFunnel>>::Member> m_member;
    QMetaObject::Connection m_memberConnection;
    QVBoxLayout *m_column;
    QWidget *m_shown = nullptr;
    AdminOnboardingCard *m_card = nullptr;
    QWidget *m_frame = nullptr;
    CircularProgress *m_spinner = nullptr;
    QLabel *m_failure = nullptr;
    TransformEffect *m_fade = nullptr;
    AnimationController *m_fadeController = nullptr;
    // What is on show, so that a change that shows the same thing rebuilds nothing.
    int m_shownState = -1;
    int m_shownRevision = -1;
};
