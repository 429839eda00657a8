/*
 * Puts off opening the real preference store until a call needs it, then passes the call on.
 * store() is the gate: it runs the opener, keeps either the resulting store or the exception, and
 * answers from what it kept. A failed open therefore makes later calls throw the same error until
 * retryOpen() or release() forgets it.
 */
#include "services/preferences/lazy_preference_store.h"

#include "services/lifecycle/start_notices.h"
#include "services/preferences/sqlite_preference_store.h"
#include "utils/clock.h"
#include "utils/errors.h"
#include "utils/log.h"

LazyPreferenceStore::LazyPreferenceStore(Opener opener, QObject *parent)
    : PreferenceStore(parent)
    , m_opener(std::move(opener))
{ }

LazyPreferenceStore::~LazyPreferenceStore() = default;

// The opener keeps its own copy of the path but only a pointer to the clock, so a given clock must
// outlive it; null stands for the system clock.
LazyPreferenceStore::Opener LazyPreferenceStore::sqliteFile(QString path, const Clock *clock)
{
    return [path = std::move(path), clock]() -> std::unique_ptr<PreferenceStore> {
        const Clock &time = clock ? *clock : Clock::system();
        std::optional<SqlitePreferenceStore::SetAside> setAside;
        auto store = SqlitePreferenceStore::openOrStartAfresh(path, time.now().toLocalTime(), &setAside);
        if (setAside) {
            StartNotices::instance().post(freshStartNotice(setAside->keptAs, setAside->wasEmpty));
        }
        return store;
    };
}

QString LazyPreferenceStore::freshStartNotice(const QString &keptAs, bool wasEmpty)
{
    return (wasEmpty ? QStringLiteral("Your saved settings and notes were found empty, so Vellumar started afresh. The empty file was "
                                      "kept as %1; what you saved while signed in comes back as it syncs.")
                     : QStringLiteral("Your saved settings and notes could not be read, so Vellumar started afresh. The damaged file "
                                      "was kept as %1; what you saved while signed in comes back as it syncs."))
        .arg(keptAs);
}

void LazyPreferenceStore::retryOpen()
{
    m_failure = nullptr;
}

// Destroying the store also ends its signal connection; the next call that needs a store runs the
// opener again and connects anew.
void LazyPreferenceStore::release()
{
    m_store.reset();
    m_failure = nullptr;
}

PreferenceStore &LazyPreferenceStore::store() const
{
    if (m_store) {
        return *m_store;
    }
    if (m_failure) {
        std::rethrow_exception(m_failure);
    }
    try {
        m_store = m_opener();
    } catch (...) {
        m_failure = std::current_exception();
        debugPrint(QStringLiteral("[Preferences] not opened: ") + errorMessage(m_failure));
        throw;
    }
    // An opener that returns null without throwing counts as a failure too, since there is no
    // store to refer to.
    if (!m_store) {
        m_failure = std::make_exception_ptr(StateError(QStringLiteral("The preference store could not be opened")));
        std::rethrow_exception(m_failure);
    }
    // Relays the inner store's signal as this object's own, so listeners can connect here before
    // anything is open.
    connect(m_store.get(), &PreferenceStore::changed, const_cast<LazyPreferenceStore *>(this), &PreferenceStore::changed);
    return *m_store;
}

std::optional<PreferenceValue> LazyPreferenceStore::value(const QString &key) const
{
    return store().value(key);
}

std::optional<PreferenceValue> LazyPreferenceStore::valueAsUtf8(const QString &key) const
{
    return store().valueAsUtf8(key);
}

void LazyPreferenceStore::setValue(const QString &key, const PreferenceValue &value)
{
    store().setValue(key, value);
}

void LazyPreferenceStore::setValues(const PreferenceWrites &values)
{
    store().setValues(values);
}

void LazyPreferenceStore::remove(const QString &key)
{
    store().remove(key);
}

bool LazyPreferenceStore::contains(const QString &key) const
{
    return store().contains(key);
}

std::optional<StoredRow> LazyPreferenceStore::storedRow(const QString &key) const
{
    return store().storedRow(key);
}

bool LazyPreferenceStore::copyStoredRow(const QString &from, const QString &to)
{
    return store().copyStoredRow(from, to);
}

QStringList LazyPreferenceStore::keys() const
{
    return store().keys();
}

void LazyPreferenceStore::clear()
{
    store().clear();
}

// Does not go through store(), so closing before first use neither opens the file nor rethrows a
// kept failure. The closed store stays in place; release() is what lets a later call open afresh.
void LazyPreferenceStore::close()
{
    if (m_store) {
        m_store->close();
    }
}
