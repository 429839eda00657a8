#pragma once

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

// The process's local time zone for one test; the one before comes back after it.
class ScopedTimeZone
{
public:
    explicit ScopedTimeZone(const char *zone)
    {
        if (const char *was = std::getenv("TZ")) {
            m_was = was;
        }
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedTimeZone()
    {
        if (m_was) {
            setenv("TZ", m_was->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone &) = delete;
    ScopedTimeZone &operator=(const ScopedTimeZone &) = delete;

private:
    std::optional<std::string> m_was;
};
