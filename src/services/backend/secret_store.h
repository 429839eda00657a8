#pragma once

#include "utils/errors.h"
#include "utils/task.h"

#include <QString>

#include <map>
#include <memory>
#include <optional>

// Where secrets (the persisted auth session) live: never in the preference database.
// Keys are short plain names ("supabase_session"); values are opaque text.
class SecretStore
{
public:
    virtual ~SecretStore() = default;

    // The stored value, or nullopt when none is stored.
    virtual Task<std::optional<QString>> read(QString key) = 0;
    virtual Task<> write(QString key, QString value) = 0;
    // Removing a missing key is not an error.
    virtual Task<> remove(QString key) = 0;
};

// The secret service itself could not be used (no keyring running, access refused,
// no answer in time). Callers with a fallback switch to it.
class SecretStoreUnavailable : public StateError
{
public:
    using StateError::StateError;
};

// Holds secrets in memory only: tests, and runs that must leave nothing behind.
class MemorySecretStore final : public SecretStore
{
public:
    Task<std::optional<QString>> read(QString key) override;
    Task<> write(QString key, QString value) override;
    Task<> remove(QString key) override;

    // Synchronous views for tests.
    std::optional<QString> peek(const QString &key) const;
    int writeCount() const { return m_writes; }

private:
    std::map<QString, QString> m_values;
    int m_writes = 0;
};

// One file per key in a directory only the user may enter (0700), each file readable
// and writable only by the user (0600). For desktops without a keyring service.
class FileSecretStore final : public SecretStore
{
public:
    // Without a directory: "secrets" below the application-data directory.
    explicit FileSecretStore(QString directory = QString());

    Task<std::optional<QString>> read(QString key) override;
    Task<> write(QString key, QString value) override;
    Task<> remove(QString key) override;

    QString pathFor(const QString &key) const;

private:
    QString directory() const;

    QString m_directory;
};

// The desktop keyring through QtKeychain (Secret Service / KWallet). Every failure other
// than a missing entry is a SecretStoreUnavailable, so that a fallback can take over.
class QtKeychainSecretStore final : public SecretStore
{
public:
    explicit QtKeychainSecretStore(QString service = QStringLiteral("Vellumar"));

    Task<std::optional<QString>> read(QString key) override;
    Task<> write(QString key, QString value) override;
    Task<> remove(QString key) override;

private:
    QString m_service;
};

// Uses `primary` while it works and `fallback` when it reports itself unavailable. A
// value written to the primary removes any older copy from the fallback, so a secret
// never stays behind in a file once the keyring holds it.
class FallbackSecretStore final : public SecretStore
{
public:
    FallbackSecretStore(std::unique_ptr<SecretStore> primary, std::unique_ptr<SecretStore> fallback);

    Task<std::optional<QString>> read(QString key) override;
    Task<> write(QString key, QString value) override;
    Task<> remove(QString key) override;

    // The app's store: the keyring, with the 0600 file beside the preferences as fallback.
    static std::unique_ptr<SecretStore> createDefault();

private:
    std::unique_ptr<SecretStore> m_primary;
    std::unique_ptr<SecretStore> m_fallback;
};
