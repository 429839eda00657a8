#include "features/onboarding/presentation/screens/welcome_screen.h"

#include "features/onboarding/application/onboarding_store.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QPushButton>

WelcomeScreen::WelcomeScreen(const RouteMatch &match, OnboardingStore &onboarding, QWidget *parent)
    : PlaceholderScreen(match, parent)
    , m_onboarding(&onboarding)
    , m_continue(new QPushButton(QStringLiteral("Continue"), actions()))
{
    m_continue->setDefault(true);
    m_continue->setMinimumSize(160, 40);
    m_continue->setCursor(Qt::PointingHandCursor);
    actions()->layout()->addWidget(m_continue);
    connect(m_continue, &QPushButton::clicked, this, [this] {
        runGuarded(
            [this] {
                if (m_onboarding) {
                    m_onboarding->markComplete();
                }
            },
            QStringLiteral("WelcomeScreen"));
    });
}

void registerOnboardingScreens(ScreenFactory &screens, OnboardingStore &onboarding)
{
    QPointer<OnboardingStore> store(&onboarding);
    screens.registerScreen(QStringLiteral("WelcomeScreen"), [store](const RouteMatch &match, Router &) -> QWidget * {
        if (!store) {
            return new PlaceholderScreen(match);
        }
        return new WelcomeScreen(match, *store);
    });
}
