#include "features/insights/application/commentator_directory_provider.h"

CommentatorDirectoryProvider &CommentatorDirectoryProvider::instance()
{
    static CommentatorDirectoryProvider *provider = new CommentatorDirectoryProvider;
    return *provider;
}

void CommentatorDirectoryProvider::setValue(std::shared_ptr<const CommentatorDirectory> value)
{
    m_value = std::move(value);
    Q_EMIT changed();
}
