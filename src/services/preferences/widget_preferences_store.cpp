/*
 * Keeps the widget settings in memory and writes changed values through to the preference store.
 * initialize fills the fields from the current user's keys; the setters then compare against those
 * fields, store a differing value and emit changed. Reads through the getters never touch the
 * store, so initialize has to run again before the fields reflect another user.
 */
#include "services/preferences/widget_preferences_store.h"

#include "services/preferences/preference_store.h"
#include "services/session/user_session.h"

namespace {

QString key(const char *base)
{
    // Built on each call rather than cached, so a read or write uses the key UserSession gives at
    // that moment.
    return UserSession::key(QString::fromLatin1(base));
}

} // namespace

QString widgetContentTypeName(WidgetContentType type)
{
    return type == WidgetContentType::catechism ? QStringLiteral("catechism") : QStringLiteral("votd");
}

// The store is held by reference, so one passed in has to outlive this object; null selects the
// shared instance.
WidgetPreferencesStore::WidgetPreferencesStore(PreferenceStore *prefs, QObject *parent)
    : QObject(parent)
    , m_prefs(prefs ? *prefs : PreferenceStore::instance())
{ }

Task<> WidgetPreferencesStore::initialize()
{
    m_enabled = m_prefs.getBool(key("widget_enabled")).value_or(false);
    const QString type = m_prefs.getString(key("widget_content_type")).value_or(QString());
    // Only the exact name selects the catechism: a missing value reads as empty text and, like an
    // unknown name, gives votd.
    m_contentType = type == widgetContentTypeName(WidgetContentType::catechism) ? WidgetContentType::catechism : WidgetContentType::votd;
    m_translationId = m_prefs.getString(key("widget_translation_id")).value_or(QStringLiteral("kjv"));
    m_catechismSourceId = m_prefs.getString(key("widget_catechism_source_id")).value_or(QStringLiteral("westminster-shorter-catechism"));
    m_confessionSourceId = m_prefs.getString(key("widget_confession_source_id")).value_or(QStringLiteral("westminster-confession"));
    m_lordsDayDisplay = m_prefs.getBool(key("widget_lords_day_display")).value_or(true);
    Q_EMIT changed();
    co_return;
}

void WidgetPreferencesStore::setString(const char *name, QString &field, const QString &value)
{
    // An equal value neither writes nor notifies, so a slot on changed that sets the same value
    // again ends here instead of looping.
    if (field == value) {
        return;
    }
    field = value;
    m_prefs.setString(key(name), value);
    Q_EMIT changed();
}

void WidgetPreferencesStore::setBool(const char *name, bool &field, bool value)
{
    if (field == value) {
        return;
    }
    field = value;
    m_prefs.setBool(key(name), value);
    Q_EMIT changed();
}

Task<> WidgetPreferencesStore::setEnabled(bool value)
{
    setBool("widget_enabled", m_enabled, value);
    co_return;
}

Task<> WidgetPreferencesStore::setContentType(WidgetContentType value)
{
    if (m_contentType != value) {
        m_contentType = value;
        m_prefs.setString(key("widget_content_type"), widgetContentTypeName(value));
        Q_EMIT changed();
    }
    co_return;
}

Task<> WidgetPreferencesStore::setTranslationId(QString value)
{
    setString("widget_translation_id", m_translationId, value);
    co_return;
}

Task<> WidgetPreferencesStore::setCatechismSourceId(QString value)
{
    setString("widget_catechism_source_id", m_catechismSourceId, value);
    co_return;
}

Task<> WidgetPreferencesStore::setConfessionSourceId(QString value)
{
    setString("widget_confession_source_id", m_confessionSourceId, value);
    co_return;
}

Task<> WidgetPreferencesStore::setLordsDayDisplay(bool value)
{
    setBool("widget_lords_day_display", m_lordsDayDisplay, value);
    co_return;
}
