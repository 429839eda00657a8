#pragma once

#include "utils/async.h"
#include "utils/task.h"

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class SupabaseClient;

// What a change of signed-in user does, one action per entry, so that the handler's
// order and failure rules stay apart from the stores it reaches. The boot fills it from
// its stores (userSessionLifecycleActions); tests give stubs.
struct UserSessionLifecycleActions
{
    using Step = std::function<Task<>()>;

    struct NamedStep
    {
        QString name;
        Step run;
    };

    // Started without awaiting whenever a user is signed in (token refreshes too).
    std::function<void()> downloadMissing;
    // Into the new account namespace; awaited.
    std::function<Task<>(QString targetNamespace)> migrate;
    Step reloadStudy;
    std::function<void()> clearStudy;
    // Every other per-user store, reloaded one after another.
    QList<NamedStep> reloads;
    Step repushWidgets;
    // Around the switch: no push hook may send while the stores hold a mix of two users.
    std::function<void()> pausePushes;
    std::function<void()> resumePushes;
    // Started without awaiting, in order, after a switch to a signed-in user.
    QList<std::function<void()>> syncStarts;
};

// Follows the backend client's sign-in changes: each change of user switches the
// preference namespace, migrates into an account's namespace, reloads every per-user
// store in place and restarts sync. Events are handled strictly one after another; a
// failure in one handling is logged and the next event still runs.
class UserSessionLifecycle : public QObject
{
    Q_OBJECT

public:
    explicit UserSessionLifecycle(UserSessionLifecycleActions actions, QObject *parent = nullptr);
    ~UserSessionLifecycle() override;

    // Subscribes to the client's changes (replacing an earlier subscription) and queues
    // one handling of the client's current user, so that a session restored before the
    // subscription still switches the namespace (a no-op when it already matches).
    void attach(SupabaseClient &client);
    void detach();

    // Queues the handling of a user id (none: signed out) after everything queued before.
    void enqueue(std::optional<QString> userId);
    // Completes when everything queued so far has been handled.
    SharedFuture<void> idle() const { return m_tail; }

    // "user_<id>", or "user_1" without an id.
    static QString namespaceFor(const std::optional<QString> &userId);

private:
    Task<> handleAfter(SharedFuture<void> previous, std::optional<QString> userId);
    Task<> handle(std::optional<QString> userId);

    UserSessionLifecycleActions m_actions;
    QMetaObject::Connection m_subscription;
    SharedFuture<void> m_tail;
};

// The process's one lifecycle listener: a later boot attempt replaces the earlier one's
// actions and subscription.
void attachUserSessionLifecycle(UserSessionLifecycleActions actions, SupabaseClient &client);
UserSessionLifecycle *currentUserSessionLifecycle();
