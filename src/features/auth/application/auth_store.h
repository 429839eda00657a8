#pragma once

#include "services/backend/auth_session.h"

#include <QObject>
#include <QString>

#include <QCoroTask>

#include <memory>
#include <optional>

class OfflineGraceService;
class SupabaseClient;

struct AuthStoreDeps
{
    // The app's backend client when left out; none at all without a configured backend.
    SupabaseClient *client = nullptr;
    OfflineGraceService *grace = nullptr;
};

// The signed-in state the shell shows: session, user and the profile's display name.
// Follows the backend client's authentication changes once initialised; every change
// notifies. Without a backend it stays signed out.
class AuthStore : public QObject
{
    Q_OBJECT

public:
    AuthStore();
    explicit AuthStore(AuthStoreDeps deps, QObject *parent = nullptr);
    ~AuthStore() override;

    // Takes the client's current session and user, refreshes the display name when a user
    // is present, and follows later changes. Returns at once; later calls do nothing.
    void initialize();

    const std::optional<AuthSession> &session() const { return m_session; }
    const std::optional<AuthUser> &user() const { return m_user; }
    // None when unknown or empty.
    const std::optional<QString> &displayName() const { return m_displayName; }
    bool isSignedIn() const { return m_session.has_value(); }

    // Reads the signed-in user's "display_name" from "user_profiles", trimmed (empty
    // counts as none); clears it without a user. A failed read keeps the name.
    QCoro::Task<> refreshDisplayName();
    // Ends the session here (a failure of the backend's part is logged), then clears
    // session, user and display name and notifies.
    QCoro::Task<> signOut();

Q_SIGNALS:
    void changed();

private:
    void onAuthChange(int event, const std::optional<AuthSession> &session);
    void setDisplayName(std::optional<QString> name);

    SupabaseClient *m_client;
    OfflineGraceService *m_grace;
    bool m_initialized = false;
    std::optional<AuthSession> m_session;
    std::optional<AuthUser> m_user;
    std::optional<QString> m_displayName;
    // Lets a read that finishes after the store is gone notice it.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
