#pragma once

#include "services/preferences/preference_store.h"

#include <exception>
#include <functional>
#include <memory>

class Clock;

// The app's preference store, opened on its first use rather than before start-up: the
// boot's steps are the first to read it, so a database that cannot be opened fails those
// steps (and shows the failure screen) instead of ending the process. Until the open is
// retried, every use rethrows the failure of the last attempt.
class LazyPreferenceStore final : public PreferenceStore
{
    Q_OBJECT

public:
    using Opener = std::function<std::unique_ptr<PreferenceStore>()>;

    explicit LazyPreferenceStore(Opener opener, QObject *parent = nullptr);

    // Opens the SQLite store at `path`: the app's preference store. A file it cannot read
    // (no database, a malformed or an empty one) is moved aside, dated by `clock` (default:
    // Clock::system()), and the start goes on with an empty store, saying so once on screen
    // (StartNotices).
    static Opener sqliteFile(QString path, const Clock *clock = nullptr);

    // The sentence said after a start on a fresh store: the file was damaged, or empty.
    static QString freshStartNotice(const QString &keptAs, bool wasEmpty);
    ~LazyPreferenceStore() override;

    // The next use tries to open the store again after a failed attempt.
    void retryOpen();
    // Lets go of the open store (its file can then be moved); the next use opens it again.
    void release();
    bool isOpen() const { return m_store != nullptr; }

    std::optional<PreferenceValue> value(const QString &key) const override;
    std::optional<PreferenceValue> valueAsUtf8(const QString &key) const override;
    void setValue(const QString &key, const PreferenceValue &value) override;
    void setValues(const PreferenceWrites &values) override;
    void remove(const QString &key) override;
    bool contains(const QString &key) const override;
    std::optional<StoredRow> storedRow(const QString &key) const override;
    bool copyStoredRow(const QString &from, const QString &to) override;
    QStringList keys() const override;
    void clear() override;
    void close() override;

private:
    PreferenceStore &store() const;

    Opener m_opener;
    mutable std::unique_ptr<PreferenceStore> m_store;
    mutable std::exception_ptr m_failure;
};
