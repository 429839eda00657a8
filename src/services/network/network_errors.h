#pragma once

#include "utils/errors.h"

#include <chrono>

// A request that failed below HTTP: no connection, a reset socket, a TLS failure.
// Retry loops treat it as transient.
class NetworkError : public VellumarError
{
public:
    using VellumarError::VellumarError;
};

// A wait that ran past its limit ("Download stalled" after 60 s without body data).
class TimeoutError : public VellumarError
{
public:
    TimeoutError(const QString &message, std::chrono::milliseconds duration)
        : VellumarError(message)
        , m_duration(duration)
    { }

    std::chrono::milliseconds duration() const { return m_duration; }

private:
    std::chrono::milliseconds m_duration;
};
