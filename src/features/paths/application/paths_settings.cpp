/*
 * Keeps the study language in memory on top of a stored preference code and passes its changes on.
 * load() fills it from the preference once, setLanguage() replaces it and writes it back, and
 * PathsLanguageProvider holds a copy of its own to tell a real change from a mere signal.
 */
#include "features/paths/application/paths_settings.h"

#include "services/preferences/preference_store.h"

PathsSettings &PathsSettings::instance()
{
    static PathsSettings settings;
    return settings;
}

PathsSettings::PathsSettings(PreferenceStore *prefs, QObject *parent)
    : QObject(parent)
    , m_prefs(prefs)
{ }

PreferenceStore &PathsSettings::prefs() const
{
    return m_prefs ? *m_prefs : PreferenceStore::instance();
}

Task<> PathsSettings::load()
{
    if (m_loaded) {
        co_return;
    }
    // A value of another kind, or none, reads as English.
    const StudyLanguage stored = StudyLanguage::fromCode(prefs().getString(kLanguageKey).value_or(QString()));
    m_loaded = true;
    if (stored != m_language) {
        m_language = stored;
        Q_EMIT changed();
    }
}

Task<> PathsSettings::setLanguage(StudyLanguage language)
{
    // Marked as loaded first, so a load() that comes later returns at once and cannot put the
    // stored language over this choice.
    m_loaded = true;
    if (language != m_language) {
        m_language = language;
        Q_EMIT changed();
    }
    prefs().setString(kLanguageKey, language.code());
    co_return;
}

PathsLanguageProvider::PathsLanguageProvider(PathsSettings &settings, QObject *parent)
    : QObject(parent)
    , m_language(settings.language())
{
    connect(&settings, &PathsSettings::changed, this, [this, &settings] {
        if (settings.language() != m_language) {
            m_language = settings.language();
            Q_EMIT changed();
        }
    });
}
