/*
 * Stored JSON passes from the preference store into a cache here: load() reads each base key under
 * the current user's key, and value() answers from that cache alone. setValue() goes the other
 * way, store first and cache second. The static readers share one rule: a row that is there but
 * cannot be read is handed to keepDamagedValue() before the caller gets nothing or a shortened
 * list.
 */
#include "services/preferences/per_user_json_store.h"

#include "services/preferences/kept_aside_values.h"
#include "services/preferences/preference_store.h"
#include "services/session/user_session.h"
#include "utils/errors.h"
#include "utils/json_array_decode.h"
#include "utils/json_tape.h"
#include "utils/log.h"

bool PerUserJsonStore::keepDamagedValue(PreferenceStore &prefs, const QString &key, const QString &tag, const QString &problem)
{
    return KeptAsideValues::keep(prefs, key, tag, problem).has_value();
}

std::optional<QString> PerUserJsonStore::readStoredText(PreferenceStore &prefs, const QString &key, const QString &tag)
{
    const std::optional<PreferenceValue> stored = prefs.value(key);
    if (!stored) {
        if (prefs.contains(key)) {
            keepDamagedValue(prefs, key, tag, QStringLiteral("the stored row reads as no value"));
        }
        return std::nullopt;
    }
    const QString *text = std::get_if<QString>(&*stored);
    if (!text) {
        keepDamagedValue(prefs, key, tag, QStringLiteral("the stored row is not text"));
        return std::nullopt;
    }
    if (text->isEmpty()) {
        return std::nullopt;
    }
    return *text;
}

std::optional<Json> PerUserJsonStore::readStoredJson(PreferenceStore &prefs, const QString &key, const QString &tag)
{
    const std::optional<QString> text = readStoredText(prefs, key, tag);
    if (!text) {
        return std::nullopt;
    }
    try {
        return parseJson(*text);
    } catch (const std::exception &error) {
        // The whole text is kept before the shortened list is handed out, since the caller may
        // write that list back under the same key. A text like [1,2,[3 answers the list 1, 2.
        keepDamagedValue(prefs, key, tag, errorMessage(error));
        if (std::optional<Json> whole = wholeJsonArrayElements(text->toUtf8())) {
            return whole;
        }
        return std::nullopt;
    }
}

std::unique_ptr<JsonTape> PerUserJsonStore::readStoredTape(PreferenceStore &prefs, const QString &key, const QString &tag)
{
    const std::optional<PreferenceValue> stored = prefs.valueAsUtf8(key);
    QByteArray utf8;
    // A store that does not override valueAsUtf8() answers a QString, so both string forms are
    // accepted.
    if (const Utf8Text *bytes = stored ? std::get_if<Utf8Text>(&*stored) : nullptr) {
        utf8 = bytes->bytes;
    } else if (const QString *text = stored ? std::get_if<QString>(&*stored) : nullptr) {
        utf8 = text->toUtf8();
    } else {
        // Absent, or a row that holds no text: the text read says which, and keeps it aside.
        readStoredText(prefs, key, tag);
        return nullptr;
    }
    if (utf8.isEmpty()) {
        return nullptr;
    }
    try {
        return JsonTape::parse(utf8);
    } catch (const std::exception &error) {
        keepDamagedValue(prefs, key, tag, errorMessage(error));
        if (const std::optional<Json> whole = wholeJsonArrayElements(utf8)) {
            // The rescued elements come as a Json tree, so they are written out and parsed again
            // to give a tape. Only a damaged value pays for this.
            return JsonTape::parse(toJsonBytes(*whole));
        }
        return nullptr;
    }
}

PerUserJsonStore::PerUserJsonStore(QString tag, QStringList baseKeys, Reads reads, PreferenceStore *prefs, QObject *parent)
    : QObject(parent)
    , m_tag(std::move(tag))
    , m_baseKeys(std::move(baseKeys))
    , m_reads(reads)
    , m_prefs(prefs)
{ }

PreferenceStore &PerUserJsonStore::prefs() const
{
    return m_prefs ? *m_prefs : PreferenceStore::instance();
}

Task<> PerUserJsonStore::initialize()
{
    if (m_loaded && m_reads == Reads::once) {
        co_return;
    }
    load();
}

Task<> PerUserJsonStore::reload()
{
    // Without this reset, initialize() would return at once for Reads::once and read nothing.
    m_loaded = false;
    auto loading = initialize();
    co_await loading;
}

void PerUserJsonStore::load()
{
    // The values are gathered apart, so a read that throws leaves the old ones in place, and a
    // base key that now has no value drops out.
    QHash<QString, Json> values;
    for (const QString &baseKey : m_baseKeys) {
        if (std::optional<Json> value = readStoredJson(prefs(), UserSession::key(baseKey), m_tag)) {
            values.insert(baseKey, std::move(*value));
        }
    }
    m_values = std::move(values);
    m_loaded = true;
    Q_EMIT changed();
}

Json PerUserJsonStore::value(const QString &baseKey) const
{
    return m_values.value(baseKey, Json());
}

void PerUserJsonStore::setValue(const QString &baseKey, Json value)
{
    // The comparison is with the cache, not the stored row. An absent key counts as null, so
    // setting null there writes nothing.
    if (m_values.value(baseKey, Json()) == value) {
        return;
    }
    // If this write throws, the cache keeps the old value and changed() is not emitted.
    prefs().setString(UserSession::key(baseKey), toJsonString(value));
    m_values.insert(baseKey, std::move(value));
    Q_EMIT changed();
}
