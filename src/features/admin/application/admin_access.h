#pragma once

#include "shared/state/admin_status.h"

#include <QObject>
#include <QString>

#include <chrono>
#include <optional>

class AdminBillingService;
class AuthStore;
class Scheduler;

struct AdminAccessDeps
{
    // Required: whose account is asked about.
    AuthStore *auth = nullptr;
    // The app's service when left out.
    const AdminBillingService *service = nullptr;
    // Times the retry of an unknown answer; the system's when left out.
    Scheduler *scheduler = nullptr;
};

// Whether the signed-in account is an admin, as the backend answers "whoami": false while
// signed out (nothing is asked), pending while asked, then the answer, which stands until
// the signed-in user's id changes. An unknown answer (no response, a server error) counts
// as false and is asked again 30 seconds later, for as long as it stays unknown.
class AdminAccess : public AdminStatus
{
    Q_OBJECT

public:
    static constexpr std::chrono::seconds kRetryDelay{30};

    explicit AdminAccess(AdminAccessDeps deps, QObject *parent = nullptr);
    ~AdminAccess() override;

    // None while the answer is being worked out.
    std::optional<bool> value() const override { return m_value; }
    // True only for an account the backend confirmed; pending counts as not true.
    bool isAdmin() const { return m_value == true; }
    // A retry of an unknown answer is waiting.
    bool retryPending() const { return m_retry != 0; }

private:
    void followAuth();
    void rerun();
    void cancelRetry();
    void answered(int generation, std::optional<bool> answer);
    void setValue(std::optional<bool> value);

    AuthStore &m_auth;
    const AdminBillingService &m_service;
    Scheduler &m_scheduler;
    QString m_userId;
    std::optional<bool> m_value;
    int m_generation = 0;
    quint64 m_retry = 0;
};
