/*
 * Keeps one shared headings load together with the language it was started for, and drops both
 * when the language provider reports a change.
 */
#include "features/paths/application/trivia_headings_provider.h"

#include "features/paths/application/paths_settings.h"
#include "features/paths/application/trivia_library.h"

TriviaHeadingsProvider::TriviaHeadingsProvider(TriviaLibrary &library, PathsLanguageProvider &language, QObject *parent)
    : QObject(parent)
    , m_library(library)
    , m_language(language)
{
    connect(&m_language, &PathsLanguageProvider::changed, this, [this] {
        // Cleared before the signal, so a listener that calls value() from its slot starts a new
        // load instead of getting the old one.
        m_value.reset();
        m_for.reset();
        Q_EMIT changed();
    });
}

SharedFuture<TriviaHeadings> TriviaHeadingsProvider::value()
{
    const StudyLanguage language = m_language.language();
    if (!m_value || m_for != language) {
        m_for = language;
        m_value = share(m_library.headings(language));
    }
    return *m_value;
}
