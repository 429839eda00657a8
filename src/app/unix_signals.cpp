/*
 * Carries termination signals from signal context into the Qt event loop through a socket pair:
 * the handler writes the signal number at one end, and a notifier on the other reads it, reports
 * it and quits. The pair is file-level because a plain signal handler is given no object pointer.
 */
#include "app/unix_signals.h"

#include "utils/log.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int g_signalPipe[2] = {-1, -1};

void onSignal(int signalNumber)
{
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    // write(2) is async-signal-safe; the event loop reads the byte.
    [[maybe_unused]] const ssize_t ignored = ::write(g_signalPipe[1], &byte, 1);
}

} // namespace

UnixSignalWatcher::UnixSignalWatcher(QObject *parent)
    : QObject(parent)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalPipe) != 0) {
        debugPrint(QStringLiteral("[signals] socketpair failed; termination signals keep their default action"));
        return;
    }
    m_notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] {
        unsigned char byte = 0;
        if (::read(g_signalPipe[0], &byte, 1) == 1) {
            debugPrint(QStringLiteral("[lifecycle] signal %1, quitting").arg(int(byte)));
            Q_EMIT terminationRequested(int(byte));
            QCoreApplication::quit();
        }
    });
    // Handlers go in last, once both ends and the reader exist; when socketpair fails, the return
    // above leaves them out.
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signalNumber : {SIGTERM, SIGINT, SIGHUP}) {
        ::sigaction(signalNumber, &action, nullptr);
    }
}

UnixSignalWatcher::~UnixSignalWatcher()
{
    // From here on these signals end the process the default way, since the notifier that reads
    // the bytes goes with this object.
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    for (int signalNumber : {SIGTERM, SIGINT, SIGHUP}) {
        ::sigaction(signalNumber, &action, nullptr);
    }
}
