/*
 * Settles which backend address and key the process uses. applyRunTimeBackend reads the command
 * line and environment once into a static slot, and the getters return the slot's backend or else
 * the build's values. It has to run before the getters, which would otherwise answer with the
 * build's values first; the slot has no lock.
 */
#include "config/build_config.h"

#include <QProcessEnvironment>
#include <QUrl>

namespace BuildConfig {

namespace {

// applied is separate from backend so that a first reading that found nothing also counts, and
// later calls do not read again.
struct RunTimeBackendSlot
{
    bool applied = false;
    std::optional<RunTimeBackend> backend;
};

RunTimeBackendSlot &runTimeBackendSlot()
{
    static RunTimeBackendSlot slot;
    return slot;
}

// The first match wins. "--supabase-url=" gives an empty string rather than nullopt, so it still
// overrides the environment and ends in no run-time backend.
std::optional<QString> optionValue(const QStringList &arguments, const QString &name)
{
    // Only the "--name=value" form: a lone value would read as a link to open.
    const QString prefix = QStringLiteral("--") + name + QLatin1Char('=');
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments.at(i).startsWith(prefix)) {
            return arguments.at(i).mid(prefix.size());
        }
    }
    return std::nullopt;
}

// A bare "localhost:8000" is refused, because "localhost" parses as the scheme. An address
// carrying a user name or password is refused too.
bool isBackendAddress(const QString &text)
{
    const QUrl url(text, QUrl::StrictMode);
    return url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) && !url.host().isEmpty()
        && url.userInfo().isEmpty();
}

} // namespace

std::optional<RunTimeBackend> runTimeBackendFrom(const QStringList &arguments, const QProcessEnvironment &environment)
{
    RunTimeBackend backend;
    const std::optional<QString> url = optionValue(arguments, QStringLiteral("supabase-url"));
    const std::optional<QString> key = optionValue(arguments, QStringLiteral("supabase-publishable-key"));
    backend.url = url.value_or(environment.value(QStringLiteral("VELLUMAR_SUPABASE_URL"))).trimmed();
    backend.publishableKey = key.value_or(environment.value(QStringLiteral("VELLUMAR_SUPABASE_PUBLISHABLE_KEY"))).trimmed();
    while (backend.url.endsWith(QLatin1Char('/'))) {
        backend.url.chop(1);
    }
    if (!isBackendAddress(backend.url) || backend.publishableKey.isEmpty()) {
        return std::nullopt;
    }
    backend.notice = environment.value(QStringLiteral("VELLUMAR_BACKEND_NOTICE")).trimmed();
    return backend;
}

bool applyRunTimeBackend(const QStringList &arguments, const QProcessEnvironment &environment)
{
    RunTimeBackendSlot &slot = runTimeBackendSlot();
    if (!slot.applied) {
        slot.applied = true;
        slot.backend = runTimeBackendFrom(arguments, environment);
    }
    return slot.backend.has_value();
}

QString runTimeBackendNotice()
{
    const RunTimeBackendSlot &slot = runTimeBackendSlot();
    return slot.backend ? slot.backend->notice : QString();
}

QString supabaseUrl()
{
    // Address and key both follow slot.backend, so a run-time address is not paired with the
    // build's key.
    const RunTimeBackendSlot &slot = runTimeBackendSlot();
    return slot.backend ? slot.backend->url : QString::fromUtf8(BuildConfigValues::kSupabaseUrl);
}

QString supabasePublishableKey()
{
    const RunTimeBackendSlot &slot = runTimeBackendSlot();
    return slot.backend ? slot.backend->publishableKey : QString::fromUtf8(BuildConfigValues::kSupabasePublishableKey);
}

} // namespace BuildConfig
