/*
 * Publishes whether the signed-in account is an admin, asking the service through a coroutine and
 * repeating an unknown answer on a timer. Construction and a change of user id both go through one
 * restart step, which drops a waiting retry and raises a generation number; an answer that carries
 * an older number is discarded.
 */
#include "features/admin/application/admin_access.h"

#include "features/admin/application/admin_billing_service.h"
#include "features/auth/application/auth_store.h"
#include "utils/async.h"
#include "utils/scheduler.h"

#include <QPointer>

namespace {

QString adminAccessUserId(const AuthStore &auth)
{
    return auth.user() ? auth.user()->id : QString();
}

Task<> askAdminAccess(
    QPointer<AdminAccess> self, const AdminBillingService *service, int generation, std::function<void(int, std::optional<bool>)> answered)
{
    auto asking = service->isAdmin();
    const std::optional<bool> answer = co_await asking;
    // The object may be destroyed while the service is being awaited, so it is checked only after
    // the wait.
    if (self) {
        answered(generation, answer);
    }
}

} // namespace

AdminAccess::AdminAccess(AdminAccessDeps deps, QObject *parent)
    : AdminStatus(parent)
    , m_auth(*deps.auth)
    , m_service(deps.service ? *deps.service : AdminBillingService::instance())
    , m_scheduler(deps.scheduler ? *deps.scheduler : Scheduler::system())
    , m_userId(adminAccessUserId(m_auth))
{
    connect(&m_auth, &AuthStore::changed, this, &AdminAccess::followAuth);
    rerun();
}

AdminAccess::~AdminAccess()
{
    cancelRetry();
}

void AdminAccess::followAuth()
{
    const QString userId = adminAccessUserId(m_auth);
    // A signal that leaves the id unchanged keeps the current value and any waiting retry.
    if (userId == m_userId) {
        return;
    }
    m_userId = userId;
    rerun();
}

void AdminAccess::rerun()
{
    cancelRetry();
    // Raised even when nobody is signed in, so an answer still under way for the previous user
    // cannot replace the false set below.
    const int generation = ++m_generation;
    if (m_userId.isEmpty()) {
        setValue(false);
        return;
    }
    setValue(std::nullopt);
    QPointer<AdminAccess> self(this);
    fireAndForget(askAdminAccess(self, &m_service, generation,
                      [self](int run, std::optional<bool> answer) {
                          if (self) {
                              self->answered(run, answer);
                          }
                      }),
        QStringLiteral("AdminAccess"));
}

void AdminAccess::answered(int generation, std::optional<bool> answer)
{
    // An answer for an earlier user (or an earlier ask) is never shown for this one.
    if (generation != m_generation) {
        return;
    }
    if (answer) {
        setValue(*answer);
        return;
    }
    setValue(false);
    QPointer<AdminAccess> self(this);
    m_retry = m_scheduler.schedule(kRetryDelay, [self] {
        if (self) {
            // The timer has fired, so its handle is cleared first and rerun() has nothing to
            // cancel.
            self->m_retry = 0;
            self->rerun();
        }
    });
}

void AdminAccess::cancelRetry()
{
    if (m_retry != 0) {
        m_scheduler.cancel(m_retry);
        m_retry = 0;
    }
}

void AdminAccess::setValue(std::optional<bool> value)
{
    if (value == m_value) {
        return;
    }
    m_value = value;
    Q_EMIT changed();
}
