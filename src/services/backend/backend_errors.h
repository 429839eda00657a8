#pragma once

#include "services/network/network_errors.h"
#include "utils/errors.h"
#include "utils/json.h"

#include <exception>

// An error answer of the backend's REST, procedure, function or storage endpoints
// (status above 399). The message is the backend's own, with credentials redacted; when
// the answer carried no text, it is the client's "HTTP <status>".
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
    // The error text the answer's body carried (a function's "error" or "message"), empty
    // when it carried none and the message is the client's own.
    QString bodyMessage() const { return m_bodyMessage; }
    // The status line's reason phrase ("Internal Server Error"), empty when none came.
    QString reasonPhrase() const { return m_reasonPhrase; }

    void setAnswerTexts(QString bodyMessage, QString reasonPhrase)
    {
        m_bodyMessage = std::move(bodyMessage);
        m_reasonPhrase = std::move(reasonPhrase);
    }
    // The answer's whole body as text (credentials masked): a function's error fields,
    // which its caller reads for itself.
    QString answerBody() const { return m_answerBody; }
    void setAnswerBody(QString body) { m_answerBody = std::move(body); }

private:
    int m_status;
    QString m_code;
    QString m_details;
    QString m_bodyMessage;
    QString m_reasonPhrase;
    QString m_answerBody;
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

// An operation that needs a session was asked for while nobody is signed in; the message is
// the feature's own sentence ("Sign in to use AI analysis."). Asking again cannot help until
// a session exists, so a view offers no retry for it.
class SignedOutError : public StateError
{
public:
    using StateError::StateError;
};

// True when `error` is a SignedOutError.
inline bool isSignedOutError(const std::exception_ptr &error)
{
    if (!error) {
        return false;
    }
    try {
        std::rethrow_exception(error);
    } catch (const SignedOutError &) {
        return true;
    } catch (...) {
        return false;
    }
}
