#pragma once

// The account store over the test's own backend: a client of the emulator on the fake
// clock, the offline grace record in memory, a scripted browser for provider sign-in and
// a fake window to be raised. Shared by the account store's test files.

#include "features/auth/application/auth_store.h"

#include "backend_test_fixture.h"
#include "scripted_browser.h"
#include "services/desktop/desktop_window.h"
#include "services/preferences/preference_store.h"
#include "services/session/offline_grace_service.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

// Records when the store raises the window, and whether the client held a session then.
class AuthTestWindow final : public DesktopWindowHost
{
public:
    explicit AuthTestWindow(const SupabaseClient *client)
        : m_client(client)
    { }

    void setPreventClose(bool) override { }
    void destroyWindow() override { }
    bool isWindowVisible() const override { return true; }
    void showWindow() override { }
    void focusWindow() override
    {
        ++focused;
        signedInWhenFocused = m_client && m_client->isSignedIn();
    }

    int focused = 0;
    bool signedInWhenFocused = false;

private:
    const SupabaseClient *m_client;
};

class AuthStoreFixture : public BackendTest
{
protected:
    static inline const QString kPassword = QStringLiteral("correct horse battery");

    AuthStoreFixture()
        : grace({&prefs, &clock})
    {
        client = makeClient(secrets);
        window = std::make_unique<AuthTestWindow>(client.get());
        DesktopWindow::attach(window.get());
    }

    ~AuthStoreFixture() override { DesktopWindow::detach(window.get()); }

    AuthStoreDeps deps()
    {
        AuthStoreDeps d;
        d.client = client.get();
        d.grace = &grace;
        d.prefs = &prefs;
        d.openBrowser = browser.opener();
        d.loopbackPort = 0;
        d.scheduler = &scheduler;
        return d;
    }

    // A store following the client, made on first use.
    AuthStore &store()
    {
        if (!m_store) {
            m_store = std::make_unique<AuthStore>(deps());
            m_store->initialize();
        }
        return *m_store;
    }

    // Creates a confirmed user with the password and signs the client in as it.
    QString signInAs(const QString &email, const Json &options = Json::object())
    {
        emulator.createUser(email, kPassword, options);
        return TestSupport::runTask(client->signInWithPassword(email, kPassword)).user.id;
    }

    void setProfileName(const QString &id, const Json &name)
    {
        emulator.seed(QStringLiteral("user_profiles"), Json{{"user_id", id.toStdString()}, {"display_name", name}});
    }

    int profileReads() const { return emulator.requestCount(QStringLiteral("GET"), QStringLiteral("/rest/v1/user_profiles")); }

    // Answers the next request to `path` with `status` and `body` instead of the backend.
    void failNext(const QString &method, const QString &path, int status, const Json &body)
    {
        emulator.injectFault(Json{{"match", {{"method", method.toStdString()}, {"path_re", path.toStdString()}}}, {"times", 1},
            {"action", {{"type", "status"}, {"status", status}, {"body", body}}}});
    }

    MemoryPreferenceStore prefs;
    OfflineGraceService grace;
    ScriptedBrowser browser;
    std::unique_ptr<AuthTestWindow> window;

private:
    std::unique_ptr<AuthStore> m_store;
};
