#include "services/backend/secret_store.h"

#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using TestSupport::modeOf;
using TestSupport::runTask;

namespace {

// A keyring double: works, or reports itself unavailable like a desktop without one.
class FakeKeyring final : public SecretStore
{
public:
    bool available = true;
    MemorySecretStore values;

    Task<std::optional<QString>> read(QString key) override
    {
        check();
        co_return values.peek(key);
    }
    Task<> write(QString key, QString value) override
    {
        check();
        co_await values.write(key, value);
    }
    Task<> remove(QString key) override
    {
        check();
        co_await values.remove(key);
    }

private:
    void check() const
    {
        if (!available) {
            throw SecretStoreUnavailable(QStringLiteral("no keyring"));
        }
    }
};

} // namespace

TEST(SecretStoreTest, FileStoreKeepsSecretsPrivate)
{
    TestSupport::ScopedAppPaths paths;
    FileSecretStore store;
    EXPECT_EQ(runTask(store.read(QStringLiteral("supabase_session"))), std::nullopt);
    runTask(store.write(QStringLiteral("supabase_session"), QStringLiteral("{\"access_token\":\"t\"}")));
    const QString file = store.pathFor(QStringLiteral("supabase_session"));
    EXPECT_TRUE(file.startsWith(paths.root() + QStringLiteral("/data/")));
    EXPECT_EQ(modeOf(file), mode_t(0600));
    EXPECT_EQ(modeOf(QFileInfo(file).absolutePath()), mode_t(0700));
    EXPECT_EQ(runTask(store.read(QStringLiteral("supabase_session"))), QStringLiteral("{\"access_token\":\"t\"}"));

    // Rewriting replaces the file whole, still private, with no side file left.
    runTask(store.write(QStringLiteral("supabase_session"), QStringLiteral("second")));
    EXPECT_EQ(modeOf(file), mode_t(0600));
    EXPECT_FALSE(QFile::exists(file + QStringLiteral(".tmp")));
    EXPECT_EQ(runTask(store.read(QStringLiteral("supabase_session"))), QStringLiteral("second"));

    runTask(store.remove(QStringLiteral("supabase_session")));
    EXPECT_FALSE(QFile::exists(file));
    runTask(store.remove(QStringLiteral("supabase_session")));

    // Keys name files: nothing may reach outside the directory.
    EXPECT_THROW(runTask(store.write(QStringLiteral("../escape"), QStringLiteral("x"))), ArgumentError);
}

TEST(SecretStoreTest, FallbackUsesTheFileOnlyWithoutAKeyring)
{
    TestSupport::ScopedAppPaths paths;
    auto keyring = std::make_unique<FakeKeyring>();
    FakeKeyring *ring = keyring.get();
    auto file = std::make_unique<FileSecretStore>();
    FileSecretStore *fileStore = file.get();
    FallbackSecretStore store(std::move(keyring), std::move(file));
    const QString key = QStringLiteral("supabase_session");

    // No keyring (CI, a bare session): the private file holds the secret.
    ring->available = false;
    runTask(store.write(key, QStringLiteral("from-file")));
    EXPECT_TRUE(QFile::exists(fileStore->pathFor(key)));
    EXPECT_EQ(runTask(store.read(key)), QStringLiteral("from-file"));

    // With the keyring back, an earlier file copy is still found...
    ring->available = true;
    EXPECT_EQ(runTask(store.read(key)), QStringLiteral("from-file"));
    // ...and the next write goes to the keyring and removes the file copy.
    runTask(store.write(key, QStringLiteral("from-keyring")));
    EXPECT_EQ(ring->values.peek(key), QStringLiteral("from-keyring"));
    EXPECT_FALSE(QFile::exists(fileStore->pathFor(key)));
    EXPECT_EQ(runTask(store.read(key)), QStringLiteral("from-keyring"));

    runTask(store.remove(key));
    EXPECT_EQ(runTask(store.read(key)), std::nullopt);
}
