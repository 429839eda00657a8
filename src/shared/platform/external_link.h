#pragma once

#include "utils/task.h"

#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

// How web addresses leave the app: asking the platform whether it can open one and
// opening it in the user's default browser. Tests replace it, so no browser starts.
struct ExternalLinkOpener
{
    std::function<bool(const QUrl &)> canOpen;
    std::function<bool(const QUrl &)> open;

    // The desktop's: any address with a scheme and a host (or a mailto/tel target) can be
    // handed over; QDesktopServices opens it.
    static ExternalLinkOpener desktop();
};

// Replaces the opener for the process; returns the one it replaced.
ExternalLinkOpener setExternalLinkOpener(ExternalLinkOpener opener);

// Opens `address` outside the app. An address that does not parse, or that the platform
// cannot open, is ignored silently; nothing is reported either way.
Task<> openExternalLink(QString address);
// The same for callers that tell the user when nothing opened: whether the address went
// to the platform and the platform took it.
bool openExternalLinkReporting(const QUrl &url);

// A web page's address from a table, a catalogue or a record: only http and https with
// a host count, read leniently; none for anything else.
std::optional<QUrl> webLinkAddress(const QString &address);
// Opens such an address as openExternalLink does; any other address is ignored.
Task<> openWebLink(QString address);

// Sets the opener for a scope and puts the previous one back after it.
class ScopedExternalLinkOpener
{
public:
    explicit ScopedExternalLinkOpener(ExternalLinkOpener opener);
    ~ScopedExternalLinkOpener();
    ScopedExternalLinkOpener(const ScopedExternalLinkOpener &) = delete;
    ScopedExternalLinkOpener &operator=(const ScopedExternalLinkOpener &) = delete;

private:
    ExternalLinkOpener m_previous;
};
