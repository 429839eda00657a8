#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <variant>

// Text handed over already as its UTF-8 bytes. Values of megabytes made as UTF-8 (the JSON
// of a large user's study data) are written without a round trip through UTF-16. It is a
// string like any other: stored, compared and read back as one (a read answers QString).
struct Utf8Text
{
    QByteArray bytes;

    bool operator==(const Utf8Text &other) const { return bytes == other.bytes; }
};

// One stored preference value. The five kinds are kept apart so that a value moved
// from one key to another (namespace migrations) keeps its kind; `Utf8Text` is of the
// string kind.
using PreferenceValue = std::variant<QString, QStringList, qint64, bool, double, Utf8Text>;

enum class PreferenceType { String, StringList, Int, Bool, Double };

// A row as the store holds it, whatever it reads as: the number of its kind (a
// PreferenceType, or any other number a damaged row carries) and its bytes (text as UTF-8,
// a list as its JSON text, numbers in decimal). A value that cannot be read is kept aside
// as its row, so that the copy is the very row that failed, not what it failed to read as.
struct StoredRow
{
    int type = 0;
    QByteArray bytes;

    bool operator==(const StoredRow &) const = default;
};

// The row a value is stored as.
StoredRow storedRowOf(const PreferenceValue &value);
// The value a row reads as: none for a kind this build does not know, or bytes that are
// not of the row's kind (a list that is no JSON list of strings, a number that is not one).
std::optional<PreferenceValue> valueOfStoredRow(const StoredRow &row);

// Several keys written together by `setValues`, in order.
using PreferenceWrites = QList<QPair<QString, PreferenceValue>>;

PreferenceType preferenceTypeOf(const PreferenceValue &value);

// The value as a read answers it: `Utf8Text` becomes the QString it spells, others stay.
PreferenceValue readableForm(const PreferenceValue &value);
// A string value as its UTF-8 bytes, in whichever form the read answered it; none for a
// value of another kind.
std::optional<QByteArray> utf8BytesOf(const PreferenceValue &value);

// The key-value preference store every store persists through. Keys are plain strings
// (per-user keys carry their namespace suffix, see UserSession). A setter has written
// durably when it returns. Reading a key as another kind than it was written answers
// nullopt; so does a row that is there but reads as no value at all (a damaged row), which
// `contains` still reports and `storedRow` still answers. `changed` fires after every set
// or remove that altered the stored value.
class PreferenceStore : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~PreferenceStore() override = default;

    virtual std::optional<PreferenceValue> value(const QString &key) const = 0;
    // The value as `value` answers it, except that a string may answer as its UTF-8 bytes
    // (`Utf8Text`) where the store holds it so: a reader of megabytes of JSON text then
    // never has it go through UTF-16.
    virtual std::optional<PreferenceValue> valueAsUtf8(const QString &key) const { return value(key); }
    virtual void setValue(const QString &key, const PreferenceValue &value) = 0;
    // Writes every value at once: a crash or a failed write leaves all of them or none
    // stored. Values equal to the stored ones are not written again; `changed` fires for
    // each altered key only after all are stored. A store that wraps another hands the
    // whole batch on, so that the wrapped store can keep it whole.
    virtual void setValues(const PreferenceWrites &values) = 0;
    virtual void remove(const QString &key) = 0;
    virtual bool contains(const QString &key) const = 0;
    // The row under `key` as stored, whatever it reads as; none when absent. The default
    // answers the row of `value`, which a store that can hold unreadable rows overrides.
    virtual std::optional<StoredRow> storedRow(const QString &key) const;
    // Stores under `to` a copy of the row under `from` as it is stored, unreadable or not;
    // false (nothing written) when `from` is absent. Emits `changed` for `to`.
    virtual bool copyStoredRow(const QString &from, const QString &to);
    // Every stored key, sorted.
    virtual QStringList keys() const = 0;
    // Removes every key.
    virtual void clear() = 0;
    // Lets go of the storage just before the process ends (a self-update's exit); later
    // reads answer nothing and later writes may fail.
    virtual void close() { }

    std::optional<QString> getString(const QString &key) const;
    std::optional<QStringList> getStringList(const QString &key) const;
    std::optional<qint64> getInt(const QString &key) const;
    std::optional<bool> getBool(const QString &key) const;
    std::optional<double> getDouble(const QString &key) const;

    void setString(const QString &key, const QString &value) { setValue(key, PreferenceValue(value)); }
    void setStringList(const QString &key, const QStringList &value) { setValue(key, PreferenceValue(value)); }
    void setInt(const QString &key, qint64 value) { setValue(key, PreferenceValue(value)); }
    void setBool(const QString &key, bool value) { setValue(key, PreferenceValue(value)); }
    void setDouble(const QString &key, double value) { setValue(key, PreferenceValue(value)); }

    // The process-wide store the application uses; set once at start-up. Reaching it
    // before then is a programming error: it is logged, and an in-memory store that
    // keeps nothing across runs answers.
    static PreferenceStore &instance();
    static void setInstance(PreferenceStore *store);
    static bool hasInstance();

Q_SIGNALS:
    void changed(const QString &key);
};

// The in-memory twin, for tests and for runs that must not touch the disk.
class MemoryPreferenceStore final : public PreferenceStore
{
    Q_OBJECT

public:
    using PreferenceStore::PreferenceStore;

    std::optional<PreferenceValue> value(const QString &key) const override;
    void setValue(const QString &key, const PreferenceValue &value) override;
    void setValues(const PreferenceWrites &values) override;
    void remove(const QString &key) override;
    bool contains(const QString &key) const override;
    std::optional<StoredRow> storedRow(const QString &key) const override;
    bool copyStoredRow(const QString &from, const QString &to) override;
    QStringList keys() const override;
    void clear() override;

    // Stores a row as it is given, as a damaged file would hold it: a row that reads as no
    // value is kept as it is (tests make damaged rows with it).
    void setStoredRow(const QString &key, const StoredRow &row);

private:
    std::map<QString, PreferenceValue> m_values;
    // Rows that read as no value.
    std::map<QString, StoredRow> m_unreadable;
};
