#pragma once

#include "features/auth/application/oauth_loopback.h"
#include "features/auth/domain/auth_result.h"
#include "features/auth/domain/oauth_flow.h"
#include "services/backend/auth_session.h"
#include "utils/task.h"

#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class OfflineGraceService;
class PreferenceStore;
class Scheduler;
class SupabaseClient;

struct AuthStoreDeps
{
    // The app's backend client when left out; none at all without a configured backend.
    SupabaseClient *client = nullptr;
    OfflineGraceService *grace = nullptr;
    // Where the device-wide keys this store removes live; the app's store, looked up at
    // each use, when left out.
    PreferenceStore *prefs = nullptr;
    // Opens an address in the system's browser and answers whether it could. The desktop's
    // opener lives above this layer, so the app hands it in at start-up; without one no
    // provider sign-in can start.
    std::function<bool(const QUrl &)> openBrowser = {};
    // The port the browser comes back to; 0 (tests) takes any free one.
    quint16 loopbackPort = kOAuthLoopbackPort;
    // Times deletion, re-authentication and the browser wait; the client's when left out.
    Scheduler *scheduler = nullptr;
};

// Who is signed in to the hosted backend, and every account operation: e-mail sign-up and
// sign-in, emailed codes, password reset, provider sign-in through the system browser,
// the display name, re-authentication and account deletion. Follows the backend client's
// authentication changes once initialised; every change notifies.
//
// Operations answer the sentence to show (an AuthResult or a message), or none, and never
// throw; only signOut may. Without a backend they answer that it is not configured.
class AuthStore : public QObject
{
    Q_OBJECT

public:
    // How long the backend may take to delete an account.
    static constexpr std::chrono::seconds kDeleteAccountLimit{45};
    // How long re-authentication waits for the browser's sign-in to arrive.
    static constexpr std::chrono::seconds kReauthenticateLimit{120};

    AuthStore();
    explicit AuthStore(AuthStoreDeps deps, QObject *parent = nullptr);
    ~AuthStore() override;

    // Takes the client's current session and user, refreshes the display name when a user
    // is present, and follows later changes. Returns at once; later calls do nothing.
    void initialize();
    // Stops following the client's changes (at shutdown).
    void dispose();

    const std::optional<AuthSession> &session() const { return m_session; }
    const std::optional<AuthUser> &user() const { return m_user; }
    // None when unknown or empty.
    const std::optional<QString> &displayName() const { return m_displayName; }
    // True while an e-mail or provider sign-in or a sign-up runs; screens disable their
    // buttons meanwhile. No operation checks it.
    bool busy() const { return m_busy; }
    // A session whose user is not anonymous.
    bool isSignedIn() const;
    // No session, or an anonymous user: a guest who must create an account to go on.
    bool needsAccount() const;

    // Reads the signed-in user's "display_name" from "user_profiles", trimmed (empty
    // counts as none); clears it without a user. A failed read keeps the name.
    Task<> refreshDisplayName();
    // Applies the name trimmed, here only; empty counts as none. Notifies on a change.
    void setDisplayName(const QString &name);

    Task<AuthResult> signUp(QString email, QString password);
    Task<AuthResult> signIn(QString email, QString password);
    // Ends the session here even offline (a failure of the backend's part is logged),
    // then clears session, user and display name and notifies.
    Task<> signOut();

    // ---- Display name ----

    // Writes the trimmed name to the profile row, then to the user's metadata
    // ("display_name" and "full_name"), then applies it here. A failed write skips the
    // other one; the name is applied all the same. Nothing for an empty name or without
    // a signed-in client.
    Task<> saveDisplayName(QString name);
    // The name the sign-in provider gave, from the user's metadata.
    std::optional<QString> providerDisplayName() const;

    // ---- Emailed codes ----

    // Confirms the address with the code (trimmed). Takes the session without notifying:
    // the authentication change that follows does.
    Task<AuthMessage> verifyEmailOtp(QString email, QString code);
    Task<AuthMessage> resendEmailOtp(QString email);

    // ---- Password reset ----

    Task<AuthMessage> sendPasswordReset(QString email);
    // Verifies the code (trimmed), which signs the user in, then sets the new password
    // exactly as typed.
    Task<AuthMessage> resetPassword(QString email, QString code, QString newPassword);

    // ---- Account ----

    bool isNewlyCreatedUser() const;
    // The backend's name of the user's sign-in method ("google", "apple"), or none.
    std::optional<QString> authProvider() const;
    // Asks the backend to delete the account, then signs out here.
    Task<AuthMessage> deleteAccount();
    // Signs the same account in again through its provider before a destructive step.
    Task<AuthMessage> reauthenticate();

    // ---- Provider sign-in ----

    Task<AuthMessage> signInWithGoogle(std::optional<OAuthResumeFlow> flow = std::nullopt);
    Task<AuthMessage> signInWithApple(std::optional<OAuthResumeFlow> flow = std::nullopt);
    // The browser round trip: the provider's page, the return to the loopback listener,
    // the code exchanged for a session, the window raised. Leaves `busy` alone.
    Task<AuthMessage> signInWithOAuthLoopback(QString provider);

Q_SIGNALS:
    void changed();

private:
    // The client, or StateError when the app has no backend.
    SupabaseClient &backend() const;
    PreferenceStore &prefs() const;
    void onAuthChange(int event, const std::optional<AuthSession> &session);
    void applyDisplayName(std::optional<QString> name);
    void setBusy(bool busy);
    Task<AuthMessage> signInWithProvider(QString provider);

    SupabaseClient *m_client;
    OfflineGraceService *m_grace;
    PreferenceStore *m_prefs;
    std::function<bool(const QUrl &)> m_openBrowser;
    quint16 m_loopbackPort;
    Scheduler &m_scheduler;
    bool m_initialized = false;
    QMetaObject::Connection m_subscription;
    std::optional<AuthSession> m_session;
    std::optional<AuthUser> m_user;
    std::optional<QString> m_displayName;
    bool m_busy = false;
    // Lets an operation that finishes after the store is gone notice it.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// Runs `fn` each time `auth` turns from signed out to signed in while `owner` lives: a view
// that told the user to sign in offers its action again.
void onSessionStarted(AuthStore &auth, QObject *owner, std::function<void()> fn);
