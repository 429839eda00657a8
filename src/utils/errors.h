#pragma once

#include <QString>

#include <stdexcept>

// The error kinds the system throws. Each carries the sentence callers log or show;
// `what()` returns it in UTF-8 for code that only knows std::exception.
class VellumarError : public std::runtime_error
{
public:
    explicit VellumarError(const QString &message);

    QString message() const { return m_message; }

private:
    QString m_message;
};

// An operation was asked for in a state that cannot serve it ("Bible index not loaded for kjv").
class StateError : public VellumarError
{
public:
    using VellumarError::VellumarError;
};

// A caller passed a value the operation cannot take ("Invalid passage ID: john_3").
class ArgumentError : public VellumarError
{
public:
    using VellumarError::VellumarError;
};

// Input of the wrong shape or type: malformed JSON, a string where a number belongs.
class FormatError : public VellumarError
{
public:
    using VellumarError::VellumarError;
};

// The message of any exception, for logging.
QString errorMessage(const std::exception &error);
QString errorMessage(std::exception_ptr error);
