#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// The one debug print of the system: one line per call, beginning with its bracketed
// tag ("[boot] step supabase took 12 ms"). Lines go to stderr and to every installed
// sink; tests install a LogCapture to assert exact lines.
void debugPrint(const QString &line);

// Registers a sink for every later line; returns an id for removeLogSink.
int addLogSink(std::function<void(const QString &)> sink);
void removeLogSink(int id);

// Turns the stderr echo off or on (tests that expect noisy failures keep their output clean).
void setLogEcho(bool enabled);

// Collects every line printed while it lives.
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    QStringList lines() const;
    // Lines that begin with the given prefix, e.g. "[SyncService]".
    QStringList linesStartingWith(const QString &prefix) const;
    bool contains(const QString &needle) const;
    void clear();

private:
    struct State;
    std::shared_ptr<State> m_state;
    int m_sinkId;
};
