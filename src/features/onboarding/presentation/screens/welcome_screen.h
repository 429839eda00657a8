#pragma once

#include "routes/screen_factory.h"

#include <QPointer>

class OnboardingStore;
class QPushButton;

// Stands in for the onboarding subsystem's welcome carousel: the placeholder of its route
// and the one step that matters to the shell, "Continue", which completes the intro (the
// router's redirect then opens the reader).
class WelcomeScreen : public PlaceholderScreen
{
    Q_OBJECT

public:
    WelcomeScreen(const RouteMatch &match, OnboardingStore &onboarding, QWidget *parent = nullptr);

    QPushButton *continueButton() const { return m_continue; }

private:
    QPointer<OnboardingStore> m_onboarding;
    QPushButton *m_continue;
};

// Registers the onboarding screens that exist so far.
void registerOnboardingScreens(ScreenFactory &screens, OnboardingStore &onboarding);
