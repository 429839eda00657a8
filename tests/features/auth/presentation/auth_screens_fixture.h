#pragma once

// The account pages over the test's own backend: the account store of the emulator (see
// auth_store_fixture.h), a real intro flag, an onboarding telemetry that only keeps its
// status, and a router that records every navigation. Shared by the pages' test files.

#include "features/auth/auth_store_fixture.h"

#include "features/auth/presentation/screens/auth_screen_deps.h"
#include "services/onboarding/onboarding_store.h"
#include "services/onboarding/onboarding_telemetry.h"
#include "shared/navigation/app_router.h"
#include "shared/state/app_colors.h"
#include "ui_test_support.h"

#include <QStringList>
#include <QWidget>

// A page stack that writes down each navigation as "go /bible", "push …", "replace …" or
// "pop".
class AuthPagesRouter final : public AppRouter
{
public:
    explicit AuthPagesRouter(QStringList stack = {QStringLiteral("/sign-in")})
        : m_stack(std::move(stack))
    { }

    QString location() const override { return m_stack.last(); }
    void go(const QString &location) override
    {
        calls.append(QStringLiteral("go ") + location);
        m_stack = {location};
        Q_EMIT locationChanged();
    }
    void push(const QString &location, const QVariant & = QVariant()) override
    {
        calls.append(QStringLiteral("push ") + location);
        m_stack.append(location);
        Q_EMIT locationChanged();
    }
    void pushReplacement(const QString &location, const QVariant & = QVariant()) override
    {
        calls.append(QStringLiteral("replace ") + location);
        m_stack.last() = location;
        Q_EMIT locationChanged();
    }
    bool canPop() const { return m_stack.size() > 1; }
    void pop()
    {
        calls.append(QStringLiteral("pop"));
        if (canPop()) {
            m_stack.removeLast();
        }
        Q_EMIT locationChanged();
    }
    QStringList stack() const { return m_stack; }
    // Starts the stack again at `stack`, with no navigation written down.
    void setStack(QStringList stack) { m_stack = std::move(stack); }

    QStringList calls;

private:
    QStringList m_stack;
};

class AuthScreensFixture : public AuthStoreFixture
{
protected:
    AuthScreensFixture()
        : onboarding(flagPrefs, [] {})
        , telemetry(OnboardingTelemetryDeps{&flagPrefs, &scheduler, nullptr, nullptr, nullptr, nullptr, false})
    { }

    ~AuthScreensFixture() override { AppColors::resetToInitial(); }

    AuthScreenDeps screenDeps()
    {
        AuthScreenDeps d;
        d.auth = &store();
        d.onboarding = &onboarding;
        d.telemetry = &telemetry;
        d.router = &router;
        d.canPop = [this] { return router.canPop(); };
        d.pop = [this] { router.pop(); };
        d.scheduler = &scheduler;
        return d;
    }

    // Shows a page at a phone's width so that its buttons take taps.
    template<typename Page>
    Page *show(Page *page)
    {
        page->resize(420, 900);
        page->show();
        TestSupport::pumpFrame();
        return page;
    }

    int requests(const QString &path) const { return emulator.requestCount(QStringLiteral("POST"), path); }

    MemoryPreferenceStore flagPrefs;
    OnboardingStore onboarding;
    OnboardingTelemetry telemetry;
    AuthPagesRouter router;
};
