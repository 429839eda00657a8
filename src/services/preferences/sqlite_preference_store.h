#pragma once

#include "services/preferences/preference_store.h"

#include <QSqlDatabase>

// The preference store on disk: one SQLite database file (WAL journal, file mode 0600),
// every statement with bound parameters. Several instances, in one process or in many,
// may open the same file; SQLite serialises their writes.
class SqlitePreferenceStore final : public PreferenceStore
{
    Q_OBJECT

public:
    // Opens (creating when needed) the database at `path`. Throws StateError when the
    // file cannot be opened or prepared.
    explicit SqlitePreferenceStore(const QString &path, QObject *parent = nullptr);
    ~SqlitePreferenceStore() override;

    std::optional<PreferenceValue> value(const QString &key) const override;
    std::optional<PreferenceValue> valueAsUtf8(const QString &key) const override;
    void setValue(const QString &key, const PreferenceValue &value) override;
    // One transaction; a failed write rolls every value back and throws StateError.
    void setValues(const PreferenceWrites &values) override;
    void remove(const QString &key) override;
    bool contains(const QString &key) const override;
    QStringList keys() const override;
    void clear() override;
    void close() override;

    QString path() const { return m_path; }

    // "<application data>/preferences.sqlite".
    static QString defaultPath();

private:
    QSqlDatabase database() const;
    std::optional<PreferenceValue> read(const QString &key, bool utf8) const;
    // Writes one value when it differs from the stored one; answers whether it did.
    bool writeValue(const QString &key, const PreferenceValue &value);

    QString m_path;
    QString m_connectionName;
};
