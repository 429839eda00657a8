/*
 * Moves a report's load state between loading, answered and failed, emitting changed() last so
 * listeners read the updated fields.
 */
#include "features/admin/application/admin_async_family.h"

int AdminAsyncMemberBase::beginLoad()
{
    ++m_run;
    m_loading = true;
    Q_EMIT changed();
    return m_run;
}

void AdminAsyncMemberBase::finishWithValue()
{
    m_loading = false;
    m_error = nullptr;
    ++m_valueRevision;
    Q_EMIT changed();
}

void AdminAsyncMemberBase::finishWithError(std::exception_ptr error)
{
    m_loading = false;
    m_error = std::move(error);
    Q_EMIT changed();
}
