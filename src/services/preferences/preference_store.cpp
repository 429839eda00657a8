#include "services/preferences/preference_store.h"

#include "utils/log.h"

#include <QPointer>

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

namespace {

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

PreferenceStore &PreferenceStore::instance()
{
    if (!g_preferenceStore) {
        // Whatever is read here is not what is on disk, and whatever is written is lost:
        // a device id would change every run.
        debugPrint(QStringLiteral("[PreferenceStore] used before start-up installed the store (programming error); nothing is kept"));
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
    const PreferenceValue value = readableForm(written);
    const auto it = m_values.find(key);
    if (it != m_values.end() && it->second == value) {
        return;
    }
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
        m_values[key] = value;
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
    if (m_values.erase(key) > 0) {
        Q_EMIT changed(key);
    }
}

bool MemoryPreferenceStore::contains(const QString &key) const
{
    return m_values.count(key) > 0;
}

QStringList MemoryPreferenceStore::keys() const
{
    QStringList result;
    for (const auto &entry : m_values) {
        result.append(entry.first);
    }
    return result;
}

void MemoryPreferenceStore::clear()
{
    const QStringList removed = keys();
    m_values.clear();
    for (const QString &key : removed) {
        Q_EMIT changed(key);
    }
}
