/*
 * Holds the process's one commentator directory: the first `start` launches a background read,
 * whose result becomes the value if none is there when it finishes.
 */
#include "features/insights/application/commentator_directory_provider.h"

#include "utils/async.h"

CommentatorDirectoryProvider &CommentatorDirectoryProvider::instance()
{
    // Never deleted, so references stay valid even during static destruction.
    static CommentatorDirectoryProvider *provider = new CommentatorDirectoryProvider;
    return *provider;
}

void CommentatorDirectoryProvider::setValue(std::shared_ptr<const CommentatorDirectory> value)
{
    m_value = std::move(value);
    Q_EMIT changed();
}

void CommentatorDirectoryProvider::start()
{
    if (m_started) {
        return;
    }
    // Set before the read begins, so a second call meanwhile starts nothing.
    m_started = true;
    fireAndForget(loadBuiltIn(), QStringLiteral("CommentatorDirectoryProvider"));
}

QCoro::Task<> CommentatorDirectoryProvider::loadBuiltIn()
{
    auto loading = CommentatorDirectory::load();
    CommentatorDirectory directory = co_await loading;
    if (!m_value) {
        setValue(std::make_shared<const CommentatorDirectory>(std::move(directory)));
    }
}
