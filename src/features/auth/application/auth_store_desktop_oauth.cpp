#include "features/auth/application/auth_store.h"

#include "features/auth/application/oauth_loopback.h"
#include "services/backend/supabase_client.h"
#include "services/desktop/desktop_window.h"
#include "utils/errors.h"

Task<AuthMessage> AuthStore::signInWithOAuthLoopback(QString provider)
{
    const std::shared_ptr<bool> alive = m_alive;
    try {
        SupabaseClient &client = backend();
        const std::function<bool(const QUrl &)> openBrowser = m_openBrowser;
        // The client keeps the proof key's verifier for the exchange below.
        LoopbackLaunch launch = [&client, provider, openBrowser](const QString &redirectAddress) {
            const QUrl page = client.oauthSignInUrl(provider, redirectAddress);
            return openBrowser && openBrowser(page);
        };
        LoopbackOptions options;
        options.port = m_loopbackPort;
        options.scheduler = &m_scheduler;
        auto capturing = captureLoopbackRedirect(std::move(launch), options);
        const QUrl returned = co_await capturing;
        // A return carrying `error` fails here, with the provider's description.
        auto exchanging = client.exchangeCodeForSession(returned);
        co_await exchanging;
        // No notice: the caller gives one as it ends `busy`, and the sign-in event follows.
        if (*alive) {
            m_session = client.currentSession();
            m_user = client.currentUser();
        }
        focusDesktopWindow();
    } catch (const std::exception &error) {
        co_return errorMessage(error);
    }
    co_return std::nullopt;
}
