/*
 * Hands web, mail and phone addresses to the desktop through one process-wide opener that can be
 * swapped. Both opening functions screen the address, ask the opener's canOpen and only then call
 * its open; one swallows a refusal, the other returns it. The web variant first narrows the
 * address to http and https and then takes the general path.
 */
#include "shared/platform/external_link.h"

#include "utils/log.h"

#include <QDesktopServices>

namespace {

ExternalLinkOpener &currentOpener()
{
    // Built on first use, so it does not depend on the order in which static objects of other
    // files are set up.
    static ExternalLinkOpener opener = ExternalLinkOpener::desktop();
    return opener;
}

} // namespace

ExternalLinkOpener ExternalLinkOpener::desktop()
{
    ExternalLinkOpener opener;
    opener.canOpen = [](const QUrl &url) {
        const QString scheme = url.scheme().toLower();
        if (scheme == QLatin1String("mailto") || scheme == QLatin1String("tel")) {
            // These schemes carry their target in the path, not in a host: "tel:123" has the path
            // "123", while a bare "tel:" is refused.
            return !url.path().isEmpty();
        }
        return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
    };
    opener.open = [](const QUrl &url) { return QDesktopServices::openUrl(url); };
    return opener;
}

ExternalLinkOpener setExternalLinkOpener(ExternalLinkOpener opener)
{
    ExternalLinkOpener previous = currentOpener();
    currentOpener() = std::move(opener);
    return previous;
}

Task<> openExternalLink(QString address)
{
    const QUrl url(address.trimmed(), QUrl::TolerantMode);
    if (address.trimmed().isEmpty() || !url.isValid() || url.scheme().isEmpty()) {
        co_return;
    }
    // A copy, so the functions being called stay alive even if the opener is replaced while one of
    // them runs.
    const ExternalLinkOpener opener = currentOpener();
    if (!opener.canOpen || !opener.canOpen(url)) {
        co_return;
    }
    if (opener.open && !opener.open(url)) {
        // User info and query are cut from the logged address, as they can carry credentials or
        // personal data.
        debugPrint(QStringLiteral("[ExternalLink] the desktop could not open ") + url.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery));
    }
    co_return;
}

std::optional<QUrl> webLinkAddress(const QString &address)
{
    const QUrl url(address.trimmed(), QUrl::TolerantMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || url.host().isEmpty()) {
        return std::nullopt;
    }
    return url;
}

Task<> openWebLink(QString address)
{
    if (const std::optional<QUrl> url = webLinkAddress(address)) {
        co_await openExternalLink(url->toString());
    }
}

bool openExternalLinkReporting(const QUrl &url)
{
    if (!url.isValid() || url.scheme().isEmpty()) {
        return false;
    }
    const ExternalLinkOpener opener = currentOpener();
    if (!opener.canOpen || !opener.canOpen(url) || !opener.open) {
        return false;
    }
    if (!opener.open(url)) {
        debugPrint(QStringLiteral("[ExternalLink] the desktop could not open ") + url.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery));
        return false;
    }
    return true;
}

ScopedExternalLinkOpener::ScopedExternalLinkOpener(ExternalLinkOpener opener)
    : m_previous(setExternalLinkOpener(std::move(opener)))
{ }

ScopedExternalLinkOpener::~ScopedExternalLinkOpener()
{
    // Nested scopes must end in reverse order of their start, or an outer opener would be
    // overwritten by a stale one.
    setExternalLinkOpener(std::move(m_previous));
}
