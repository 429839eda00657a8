/*
 * Preference values are turned into stored rows and back here, for the base PreferenceStore and
 * for the in-memory store. The base class's typed getters and row defaults all go through the
 * virtual value() and setValue(). MemoryPreferenceStore splits its data over two maps, and a key
 * is in one of them at most: m_values when its row reads as a value, m_unreadable when it does
 * not. Its writers emit changed() only after the maps are up to date.
 */
#include "services/preferences/preference_store.h"

#include "utils/json.h"
#include "utils/log.h"

#include <QPointer>

#include <algorithm>

// The variant's index doubles as the type number, so PreferenceType must list its kinds in the
// variant's order: a qint64 has index 2, which is Int. Utf8Text has index 5, which no enumerator
// matches, and is answered as String first. These numbers are stored with the rows, so a changed
// order would make existing rows read as another kind.
PreferenceType preferenceTypeOf(const PreferenceValue &value)
{
    if (std::holds_alternative<Utf8Text>(value)) {
        return PreferenceType::String;
    }
    return static_cast<PreferenceType>(value.index());
}

PreferenceValue readableForm(const PreferenceValue &value)
{
    if (const Utf8Text *text = std::get_if<Utf8Text>(&value)) {
        return PreferenceValue(QString::fromUtf8(text->bytes));
    }
    return value;
}

// A string list answers none too, although its row is stored as JSON text.
std::optional<QByteArray> utf8BytesOf(const PreferenceValue &value)
{
    if (const Utf8Text *bytes = std::get_if<Utf8Text>(&value)) {
        return bytes->bytes;
    }
    if (const QString *text = std::get_if<QString>(&value)) {
        return text->toUtf8();
    }
    return std::nullopt;
}

StoredRow storedRowOf(const PreferenceValue &value)
{
    StoredRow row;
    row.type = int(preferenceTypeOf(value));
    std::visit(
        [&row](const auto &held) {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<T, QString>) {
                row.bytes = held.toUtf8();
            } else if constexpr (std::is_same_v<T, Utf8Text>) {
                row.bytes = held.bytes;
            } else if constexpr (std::is_same_v<T, QStringList>) {
                row.bytes = toJsonString(jsonStringList(held)).toUtf8();
            } else if constexpr (std::is_same_v<T, bool>) {
                row.bytes = held ? QByteArrayLiteral("1") : QByteArrayLiteral("0");
            } else if constexpr (std::is_same_v<T, qint64>) {
                // The number -42 becomes the bytes "-42".
                row.bytes = QByteArray::number(held);
            } else {
                // Seventeen significant digits are enough for a double to read back as the same
                // number: 0.1 is written as 0.10000000000000001. This last branch takes whatever
                // kind the tests above leave, so a new kind in the variant needs its own branch.
                row.bytes = QByteArray::number(held, 'g', 17);
            }
        },
        value);
    return row;
}

std::optional<PreferenceValue> valueOfStoredRow(const StoredRow &row)
{
    bool ok = false;
    // The switch is on the plain int because a damaged row can carry a number that is no
    // PreferenceType.
    switch (row.type) {
    case int(PreferenceType::String):
        return PreferenceValue(QString::fromUtf8(row.bytes));
    case int(PreferenceType::StringList): {
        try {
            const Json list = parseJson(row.bytes);
            if (!list.is_array()) {
                return std::nullopt;
            }
            QStringList items;
            for (const Json &item : list) {
                // One element that is not text rejects the whole list: ["a",1] reads as none, not
                // as a list of "a".
                if (!item.is_string()) {
                    return std::nullopt;
                }
                items.append(qs(item.get<std::string>()));
            }
            return PreferenceValue(items);
        } catch (const std::exception &) {
            return std::nullopt;
        }
    }
    case int(PreferenceType::Int): {
        const qint64 number = row.bytes.trimmed().toLongLong(&ok);
        return ok ? std::optional<PreferenceValue>(number) : std::nullopt;
    }
    case int(PreferenceType::Bool): {
        const qint64 number = row.bytes.trimmed().toLongLong(&ok);
        // Any number other than 0 reads as true, so "2" does as well, while "true" is not a number
        // and reads as none.
        return ok ? std::optional<PreferenceValue>(number != 0) : std::nullopt;
    }
    case int(PreferenceType::Double): {
        const double number = row.bytes.trimmed().toDouble(&ok);
        return ok ? std::optional<PreferenceValue>(number) : std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

namespace {

// Answers the held value only when its kind is exactly T, without converting: an Int 1 asked for
// as a bool is none. Utf8Text does not match QString either, so getString() relies on value()
// answering text as a QString.
template<typename T>
std::optional<T> typed(const std::optional<PreferenceValue> &value)
{
    if (!value) {
        return std::nullopt;
    }
    if (const T *held = std::get_if<T>(&*value)) {
        return *held;
    }
    return std::nullopt;
}

// Not owned: setInstance() only swaps the pointer, so the installed store must outlive its use
// through instance().
PreferenceStore *g_preferenceStore = nullptr;

} // namespace

std::optional<QString> PreferenceStore::getString(const QString &key) const
{
    return typed<QString>(value(key));
}

std::optional<QStringList> PreferenceStore::getStringList(const QString &key) const
{
    return typed<QStringList>(value(key));
}

std::optional<qint64> PreferenceStore::getInt(const QString &key) const
{
    return typed<qint64>(value(key));
}

std::optional<bool> PreferenceStore::getBool(const QString &key) const
{
    return typed<bool>(value(key));
}

std::optional<double> PreferenceStore::getDouble(const QString &key) const
{
    return typed<double>(value(key));
}

std::optional<StoredRow> PreferenceStore::storedRow(const QString &key) const
{
    const std::optional<PreferenceValue> stored = value(key);
    if (!stored) {
        return std::nullopt;
    }
    return storedRowOf(*stored);
}

bool PreferenceStore::copyStoredRow(const QString &from, const QString &to)
{
    const std::optional<PreferenceValue> stored = value(from);
    if (!stored) {
        return false;
    }
    setValue(to, *stored);
    return true;
}

PreferenceStore &PreferenceStore::instance()
{
    if (!g_preferenceStore) {
        // Whatever is read here is not what is on disk, and whatever is written is lost:
        // a device id would change every run.
        debugPrint(QStringLiteral("[PreferenceStore] used before start-up installed the store (programming error); nothing is kept"));
        // Made once and shared by later calls, so values written to it can be read back during the
        // run, but they are not carried over to a store installed afterwards.
        static MemoryPreferenceStore fallback;
        return fallback;
    }
    return *g_preferenceStore;
}

bool PreferenceStore::hasInstance()
{
    return g_preferenceStore != nullptr;
}

void PreferenceStore::setInstance(PreferenceStore *store)
{
    g_preferenceStore = store;
}

std::optional<PreferenceValue> MemoryPreferenceStore::value(const QString &key) const
{
    const auto it = m_values.find(key);
    if (it == m_values.end()) {
        return std::nullopt;
    }
    return it->second;
}

void MemoryPreferenceStore::setValue(const QString &key, const PreferenceValue &written)
{
    // Converted before comparing, because a Utf8Text and a QString never compare equal in the
    // variant, even with the same text. Kinds count as well: writing the Int 1 over the Bool true
    // is a change.
    const PreferenceValue value = readableForm(written);
    const auto it = m_values.find(key);
    if (it != m_values.end() && it->second == value) {
        return;
    }
    // The key may have held an unreadable row; left there, it would still be what storedRow()
    // answers.
    m_unreadable.erase(key);
    m_values[key] = value;
    Q_EMIT changed(key);
}

void MemoryPreferenceStore::setValues(const PreferenceWrites &values)
{
    QStringList altered;
    for (const auto &[key, written] : values) {
        const PreferenceValue value = readableForm(written);
        const auto it = m_values.find(key);
        if (it != m_values.end() && it->second == value) {
            continue;
        }
        m_unreadable.erase(key);
        m_values[key] = value;
        // A key given twice is stored twice and its last value stays, but it is announced once.
        if (!altered.contains(key)) {
            altered.append(key);
        }
    }
    for (const QString &key : altered) {
        Q_EMIT changed(key);
    }
}

void MemoryPreferenceStore::remove(const QString &key)
{
    const bool removed = m_values.erase(key) > 0;
    // The erase stands before the || so that it runs even when the key was already found in
    // m_values.
    if (m_unreadable.erase(key) > 0 || removed) {
        Q_EMIT changed(key);
    }
}

bool MemoryPreferenceStore::contains(const QString &key) const
{
    return m_values.count(key) > 0 || m_unreadable.count(key) > 0;
}

std::optional<StoredRow> MemoryPreferenceStore::storedRow(const QString &key) const
{
    const auto unreadable = m_unreadable.find(key);
    if (unreadable != m_unreadable.end()) {
        return unreadable->second;
    }
    return PreferenceStore::storedRow(key);
}

bool MemoryPreferenceStore::copyStoredRow(const QString &from, const QString &to)
{
    const std::optional<StoredRow> row = storedRow(from);
    if (!row) {
        return false;
    }
    setStoredRow(to, *row);
    return true;
}

// A row that can be read is stored as its value, so its bytes may come back in another form: an
// Int row of " 7 " is answered by storedRow() as "7".
void MemoryPreferenceStore::setStoredRow(const QString &key, const StoredRow &row)
{
    if (const std::optional<PreferenceValue> readable = valueOfStoredRow(row)) {
        setValue(key, *readable);
        return;
    }
    const auto held = m_unreadable.find(key);
    if (held != m_unreadable.end() && held->second == row) {
        return;
    }
    m_values.erase(key);
    m_unreadable[key] = row;
    Q_EMIT changed(key);
}

QStringList MemoryPreferenceStore::keys() const
{
    QStringList result;
    for (const auto &entry : m_values) {
        result.append(entry.first);
    }
    for (const auto &entry : m_unreadable) {
        result.append(entry.first);
    }
    // Each map is in order by itself, but the two appended lists are not.
    std::sort(result.begin(), result.end());
    return result;
}

void MemoryPreferenceStore::clear()
{
    // The keys are listed before the maps are emptied, since the signals below still need them.
    const QStringList removed = keys();
    m_values.clear();
    m_unreadable.clear();
    for (const QString &key : removed) {
        Q_EMIT changed(key);
    }
}
