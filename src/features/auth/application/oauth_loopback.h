#pragma once

#include "utils/errors.h"
#include "utils/task.h"

#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>

class Scheduler;

// The port the browser comes back to after a provider sign-in; the backend's list of
// allowed redirect addresses names it, so it is fixed.
inline constexpr quint16 kOAuthLoopbackPort = 8484;
// How long the listener waits for the browser to come back.
inline constexpr std::chrono::milliseconds kOAuthLoopbackWait = std::chrono::seconds(300);
// The most of a request head the listener reads; a connection sending more is dropped.
inline constexpr qsizetype kOAuthLoopbackHeadLimit = 16 * 1024;

// A failure of the loopback listener itself; its message is the sentence to show.
class DesktopOAuthException : public VellumarError
{
public:
    using VellumarError::VellumarError;
};

// Opens the provider's page for the redirect address ("http://127.0.0.1:8484"); answers
// whether the browser could be opened.
using LoopbackLaunch = std::function<bool(const QString &redirectAddress)>;

struct LoopbackOptions
{
    // 0 takes any free port (tests).
    quint16 port = kOAuthLoopbackPort;
    // The app's scheduler when left out.
    Scheduler *scheduler = nullptr;
    std::chrono::milliseconds wait = kOAuthLoopbackWait;
};

// Listens on 127.0.0.1 only, calls `launch`, and answers the URL the browser came back
// with: the first request whose query carries `code` or `error`, once its reply page is
// sent and its connection closed. Other requests get 404 and change nothing. Throws
// DesktopOAuthException when the port cannot be opened (before `launch` runs), when
// `launch` answers false, or when nobody comes back within the wait; an exception of
// `launch` passes through. The listener and every connection are closed before it
// returns or throws.
//
// The captured URL is built from the listener's own address and the request target,
// never from the request's Host header, and never logged: it carries the sign-in code.
Task<QUrl> captureLoopbackRedirect(LoopbackLaunch launch, LoopbackOptions options);
Task<QUrl> captureLoopbackRedirect(LoopbackLaunch launch);

// The page the browser shows once it has come back.
QByteArray oauthLoopbackReplyPage();
