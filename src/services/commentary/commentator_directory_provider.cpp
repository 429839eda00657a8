/*
 * Publishes the current directory to views and replaces it when better data arrives. The first
 * build() assigns the built-in directory and starts awaitLive; if records come, a second build()
 * finds them in lastResult(), assigns the merged directory and ends there. Each build takes a new
 * number, and work that wakes up with an old one stops.
 */
#include "services/commentary/commentator_directory_provider.h"

#include "services/commentary/commentator_directory_live.h"
#include "utils/async.h"

#include <QPointer>

CommentatorDirectoryProvider &CommentatorDirectoryProvider::instance()
{
    // Allocated and not deleted, so no destructor runs while the process shuts down.
    static CommentatorDirectoryProvider *provider = new CommentatorDirectoryProvider;
    return *provider;
}

void CommentatorDirectoryProvider::setValue(std::shared_ptr<const CommentatorDirectory> value)
{
    ++m_build;
    assign(std::move(value));
}

void CommentatorDirectoryProvider::assign(std::shared_ptr<const CommentatorDirectory> value)
{
    m_value = std::move(value);
    Q_EMIT changed();
}

const CommentatorDirectory &CommentatorDirectoryProvider::currentFor(QObject *view, bool &watching, std::function<void()> rebuild)
{
    // The caller keeps the flag, so repeated reads connect once. The returned reference may dangle
    // after the next assignment.
    if (!watching) {
        watching = true;
        connect(this, &CommentatorDirectoryProvider::changed, view, std::move(rebuild));
    }
    return current();
}

void CommentatorDirectoryProvider::start()
{
    if (m_started) {
        return;
    }
    m_started = true;
    fireAndForget(build(), QStringLiteral("CommentatorDirectoryProvider"));
}

Task<> CommentatorDirectoryProvider::build()
{
    const int build = ++m_build;
    QPointer<CommentatorDirectoryProvider> self(this);
    auto loading = CommentatorDirectory::load();
    CommentatorDirectory directory = co_await loading;
    // The pointer is tested first, since m_build may be read only while the provider lives.
    if (!self || build != m_build) {
        co_return;
    }
    const std::optional<QList<Commentator>> live = CommentatorDirectoryLive::lastResult();
    if (live && !live->isEmpty()) {
        assign(std::make_shared<const CommentatorDirectory>(directory.mergedWith(*live)));
        co_return;
    }
    assign(std::make_shared<const CommentatorDirectory>(std::move(directory)));
    fireAndForget(awaitLive(build), QStringLiteral("CommentatorDirectoryProvider: live"));
}

Task<> CommentatorDirectoryProvider::awaitLive(int build)
{
    QPointer<CommentatorDirectoryProvider> self(this);
    auto fetching = CommentatorDirectoryLive::fetch();
    const QList<Commentator> live = co_await fetching;
    // Only records rebuild: an empty answer leaves the built-in directory for the run.
    if (self && build == m_build && !live.isEmpty()) {
        // The parameter hides the method of the same name, hence this->.
        fireAndForget(this->build(), QStringLiteral("CommentatorDirectoryProvider"));
    }
}
