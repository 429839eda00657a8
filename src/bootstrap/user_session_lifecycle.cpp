/*
 * Moves the per-user stores to another namespace when the signed-in user changes. Each auth event
 * becomes a user id in enqueue, which chains a handleAfter coroutine onto m_tail, so that one
 * listener handles its events in turn. handle pauses pushes, sets the namespace, then migrates,
 * reloads and repushes widgets in that order, and resumes pushes before sync starts. The functions
 * at the end keep one current listener per process.
 */
#include "bootstrap/user_session_lifecycle.h"

#include "services/backend/supabase_client.h"
#include "services/session/user_session.h"
#include "utils/errors.h"
#include "utils/log.h"

#include <memory>

namespace {

SharedFuture<void> completedFuture()
{
    Promise<void> done;
    done.setValue();
    return done.future();
}

void startEach(const QList<std::function<void()>> &starts)
{
    for (const auto &start : starts) {
        if (start) {
            runGuarded(start, QStringLiteral("lifecycle sync start"));
        }
    }
}

} // namespace

UserSessionLifecycle::UserSessionLifecycle(UserSessionLifecycleActions actions, QObject *parent)
    : QObject(parent)
    , m_actions(std::move(actions))
    , m_tail(completedFuture())
{ }

// Ends the subscription without waiting for queued handlings. Their coroutines still use
// m_actions, so the object has to outlive them; idle() tells when they are done.
UserSessionLifecycle::~UserSessionLifecycle()
{
    detach();
}

QString UserSessionLifecycle::namespaceFor(const std::optional<QString> &userId)
{
    return userId && !userId->isEmpty() ? QStringLiteral("user_") + *userId : UserSession::kSignedOutNamespace;
}

void UserSessionLifecycle::attach(SupabaseClient &client)
{
    detach();
    m_subscription
        = connect(&client, &SupabaseClient::authStateChanged, this, [this](AuthChangeEvent, const std::optional<AuthSession> &session) {
              runGuarded([this, session] { enqueue(session ? std::optional<QString>(session->user.id) : std::nullopt); },
                  QStringLiteral("lifecycle"));
          });
    // Subscribing comes first, so that no change slips in between reading the current id and
    // listening. If both report the same user, the second handling finds the namespace already set
    // and stops early.
    const QString current = client.currentUserId();
    enqueue(current.isEmpty() ? std::nullopt : std::optional<QString>(current));
}

void UserSessionLifecycle::detach()
{
    if (m_subscription) {
        disconnect(m_subscription);
        m_subscription = {};
    }
}

void UserSessionLifecycle::enqueue(std::optional<QString> userId)
{
    m_tail = share(handleAfter(m_tail, std::move(userId)));
}

// Takes both arguments by value, since the coroutine may still run after enqueue has returned.
// With events A, B and C, C awaits B's future and B awaits A's; A awaits the completed future set
// by the constructor.
Task<> UserSessionLifecycle::handleAfter(SharedFuture<void> previous, std::optional<QString> userId)
{
    try {
        co_await previous;
    } catch (...) {
        // Each handling logs its own failure; the queue goes on regardless.
    }
    try {
        auto handling = handle(std::move(userId));
        co_await handling;
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[lifecycle] user change failed: ") + errorMessage(error));
    }
}

Task<> UserSessionLifecycle::handle(std::optional<QString> userId)
{
    const bool signedIn = userId && !userId->isEmpty();
    if (signedIn && m_actions.downloadMissing) {
        runGuarded(m_actions.downloadMissing, QStringLiteral("lifecycle downloads"));
    }
    // A token refresh for user "abc" gives "user_abc" again and ends here, after starting the
    // downloads but before pushes pause or a store reloads.
    const QString target = namespaceFor(userId);
    if (target == UserSession::currentNamespace()) {
        co_return;
    }
    if (m_actions.pausePushes) {
        m_actions.pausePushes();
    }
    // Pushes resume whatever happens below, before the pull that sends the merged state.
    struct Resume
    {
        std::function<void()> resume;
        ~Resume()
        {
            if (resume) {
                runGuarded(resume, QStringLiteral("lifecycle resume"));
            }
        }
    };
    // Held by pointer so that reset() below can resume pushes before the sync starts; if an
    // exception leaves the coroutine first, unwinding runs the same destructor.
    auto resume = std::make_unique<Resume>();
    resume->resume = m_actions.resumePushes;

    UserSession::setFromSupabaseUserId(signedIn ? userId : std::nullopt);
    const QString ns = UserSession::currentNamespace();
    if (signedIn && m_actions.migrate) {
        std::exception_ptr failure;
        try {
            auto migrating = m_actions.migrate(ns);
            co_await migrating;
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure) {
            // The stores still read the new namespace: what was not moved stays under "user_1".
            debugPrint(QStringLiteral("[lifecycle] namespace migration failed for %1: %2").arg(ns, errorMessage(failure)));
        }
    }

    if (m_actions.reloadStudy) {
        std::exception_ptr failure;
        try {
            auto reloading = m_actions.reloadStudy();
            co_await reloading;
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure) {
            debugPrint(QStringLiteral("[lifecycle] namespace reload failed for %1: %2").arg(ns, errorMessage(failure)));
            // Runs only after a failed reload, when study data of the earlier user could otherwise
            // stay in place under the new namespace.
            if (m_actions.clearStudy) {
                runGuarded(m_actions.clearStudy, QStringLiteral("lifecycle clear"));
            }
        }
    }

    // One store's failure does not stop the next; a step without a function throws
    // std::bad_function_call and is logged alike. The loop holds a reference into m_actions across
    // co_await, so the list must not change meanwhile.
    for (const UserSessionLifecycleActions::NamedStep &step : m_actions.reloads) {
        std::exception_ptr failure;
        try {
            auto reloading = step.run();
            co_await reloading;
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure) {
            debugPrint(QStringLiteral("[lifecycle] store reload failed for %1: %2").arg(ns, errorMessage(failure)));
        }
    }

    if (m_actions.repushWidgets) {
        std::exception_ptr failure;
        try {
            auto pushing = m_actions.repushWidgets();
            co_await pushing;
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure) {
            debugPrint(QStringLiteral("[lifecycle] widget repush failed for %1: %2").arg(ns, errorMessage(failure)));
        }
    }

    resume.reset();
    // Signing out reloads the stores too, but starts no sync.
    if (signedIn) {
        startEach(m_actions.syncStarts);
    }
}

namespace {

std::unique_ptr<UserSessionLifecycle> &processLifecycle()
{
    static std::unique_ptr<UserSessionLifecycle> lifecycle;
    return lifecycle;
}

} // namespace

void attachUserSessionLifecycle(UserSessionLifecycleActions actions, SupabaseClient &client)
{
    auto &lifecycle = processLifecycle();
    if (lifecycle) {
        lifecycle->detach();
        // A handling still queued on the old listener finishes on its own; the object
        // stays until the process ends so that its coroutines never outlive it.
        lifecycle.release()->setParent(nullptr);
    }
    lifecycle = std::make_unique<UserSessionLifecycle>(std::move(actions));
    lifecycle->attach(client);
}

// Null until the first attachUserSessionLifecycle. A pointer kept across a later call stays valid,
// but that object no longer hears auth changes.
UserSessionLifecycle *currentUserSessionLifecycle()
{
    return processLifecycle().get();
}
