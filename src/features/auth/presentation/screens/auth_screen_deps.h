#pragma once

#include <functional>

class AppRouter;
class AuthStore;
class OnboardingStore;
class OnboardingTelemetry;
class QWidget;
class Scheduler;

// What the account pages work with; each left out is the app's own, looked up when used.
struct AuthScreenDeps
{
    AuthStore *auth = nullptr;
    OnboardingStore *onboarding = nullptr;
    OnboardingTelemetry *telemetry = nullptr;
    // Where the pages navigate; the router showing the page when left out.
    AppRouter *router = nullptr;
    // Whether the page can go back, and going back; the showing router's when left out.
    std::function<bool()> canPop = {};
    std::function<void()> pop = {};
    // Times the verify form's countdown.
    Scheduler *scheduler = nullptr;

    AuthStore &authStore() const;
    OnboardingStore &onboardingStore() const;
    OnboardingTelemetry &onboardingTelemetry() const;
    Scheduler &countdownScheduler() const;
    // Null when no router shows `page`.
    AppRouter *routerFor(const QWidget *page) const;
    bool canPopFrom(const QWidget *page) const;
    void popFrom(const QWidget *page) const;
    // Goes back from `page`, or to the Bible when there is nothing to go back to.
    void closeOrBackFrom(const QWidget *page) const;
};
