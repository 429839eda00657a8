#pragma once

#include "services/network/network_errors.h"
#include "utils/json.h"

// An error answer of the backend's REST, procedure, function or storage endpoints
// (status above 399). The message is the backend's own, with credentials redacted.
class BackendHttpError : public VellumarError
{
public:
    BackendHttpError(int status, const QString &message, QString code = QString(), QString details = QString())
        : VellumarError(message)
        , m_status(status)
        , m_code(std::move(code))
        , m_details(std::move(details))
    { }

    int status() const { return m_status; }
    // PostgREST's or the function's error code ("23505", "PGRST116"), when it sent one.
    QString code() const { return m_code; }
    QString details() const { return m_details; }

private:
    int m_status;
    QString m_code;
    QString m_details;
};

// An error of the authentication endpoints. `code` is the backend's error code
// ("email_not_confirmed", "user_already_exists"); status 0 means no HTTP answer.
class AuthError : public VellumarError
{
public:
    AuthError(const QString &message, QString code = QString(), int status = 0)
        : VellumarError(message)
        , m_code(std::move(code))
        , m_status(status)
    { }

    QString code() const { return m_code; }
    int status() const { return m_status; }

private:
    QString m_code;
    int m_status;
};
