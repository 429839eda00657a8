/*
 * Checks how BuildConfig::runTimeBackendFrom() picks a backend address and key from command-line
 * arguments and an environment. Both are passed in as values, so the process's own environment
 * plays no part. A table of cases states the inputs and the expected pair, where an absent address
 * means that no backend may be returned.
 */
#include "config/build_config.h"

#include <QProcessEnvironment>

#include <gtest/gtest.h>

namespace {

// A null string leaves its variable out altogether, while an empty one that is not null would
// still set it, so a test can tell "not set" from "set to nothing".
QProcessEnvironment runTimeBackendEnvironment(const QString &url, const QString &key)
{
    QProcessEnvironment environment;
    if (!url.isNull()) {
        environment.insert(QStringLiteral("VELLUMAR_SUPABASE_URL"), url);
    }
    if (!key.isNull()) {
        environment.insert(QStringLiteral("VELLUMAR_SUPABASE_PUBLISHABLE_KEY"), key);
    }
    return environment;
}

} // namespace

// The backend named at start: options first, the environment second, and only a whole
// pair of a usable address and a key.
TEST(RunTimeBackend, TakesTheOptionsThenTheEnvironmentAndOnlyAUsablePair)
{
    const QString app = QStringLiteral("vellumar");
    struct Case
    {
        const char *what;
        QStringList arguments;
        QProcessEnvironment environment;
        // Does two jobs: whether it holds a value says whether a backend is expected, and the
        // value is the expected address. When it is empty, key is not compared.
        std::optional<QString> url;
        QString key;
    };
    // The first row also shows that a trailing slash is dropped from the address. In the rows that
    // expect nothing the environment is empty, so a rejected option cannot be hidden by a
    // fallback.
    const QList<Case> cases = {
        {"options", {app, "--supabase-url=http://127.0.0.1:54400/", "--supabase-publishable-key=k1"}, {}, "http://127.0.0.1:54400", "k1"},
        {"environment", {app}, runTimeBackendEnvironment("https://b.example", "k2"), "https://b.example", "k2"},
        {"options win", {app, "--supabase-url=http://127.0.0.1:1", "--supabase-publishable-key=k3"},
            runTimeBackendEnvironment("https://b.example", "k2"), "http://127.0.0.1:1", "k3"},
        {"nothing given", {app}, {}, std::nullopt, {}},
        {"no key", {app, "--supabase-url=http://127.0.0.1:1"}, {}, std::nullopt, {}},
        {"not a web address", {app, "--supabase-url=file:///tmp/x", "--supabase-publishable-key=k"}, {}, std::nullopt, {}},
        {"no host", {app, "--supabase-url=http://", "--supabase-publishable-key=k"}, {}, std::nullopt, {}},
        {"credentials in the address", {app, "--supabase-url=http://u:p@127.0.0.1:1", "--supabase-publishable-key=k"}, {},
            std::nullopt, {}},
        // A value after a lone option is a link to open, never the address.
        {"separate value", {app, "--supabase-url", "http://127.0.0.1:1", "--supabase-publishable-key=k"}, {}, std::nullopt, {}},
    };
    // The arguments carry no options here, so address, key and notice all come from the
    // environment. The spaces around the notice must be trimmed.
    QProcessEnvironment noticed = runTimeBackendEnvironment("http://127.0.0.1:2", "k");
    noticed.insert(QStringLiteral("VELLUMAR_BACKEND_NOTICE"), QStringLiteral(" The local backend started empty. "));
    EXPECT_EQ(BuildConfig::runTimeBackendFrom({app}, noticed)->notice, QStringLiteral("The local backend started empty."));
    for (const Case &c : cases) {
        const auto backend = BuildConfig::runTimeBackendFrom(c.arguments, c.environment);
        // Stops at the first case where presence differs, so the reads of *c.url below happen only
        // when it holds a value.
        ASSERT_EQ(backend.has_value(), c.url.has_value()) << c.what;
        if (backend) {
            EXPECT_EQ(backend->url, *c.url) << c.what;
            EXPECT_EQ(backend->publishableKey, c.key) << c.what;
        }
    }
}
