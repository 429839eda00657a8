#pragma once

#include "constants/study_language.h"
#include "utils/task.h"

#include <QObject>
#include <QString>

class PreferenceStore;

// The language the Paths hub (trivia, study paths, their quizzes) is studied in. It belongs
// to the device, not to the signed-in user, so a change of user keeps it and nothing
// reloads it. English until loaded.
class PathsSettings : public QObject
{
    Q_OBJECT

public:
    // The language's code, device-wide: "es" is Spanish, anything else English.
    static inline const QString kLanguageKey = QStringLiteral("paths_language");

    static PathsSettings &instance();
    // Left out, `prefs` is the app's store, looked up at each use.
    explicit PathsSettings(PreferenceStore *prefs = nullptr, QObject *parent = nullptr);

    StudyLanguage language() const { return m_language; }
    // Whether the stored language was read or one was set.
    bool isLoaded() const { return m_loaded; }

    // Reads the stored language once; later calls return at once. Notifies only when it
    // is not the one held.
    Task<> load();
    // Holds and stores the language and counts as loaded; notifies only when it changed.
    Task<> setLanguage(StudyLanguage language);

Q_SIGNALS:
    void changed();

private:
    PreferenceStore &prefs() const;

    PreferenceStore *m_prefs;
    StudyLanguage m_language = StudyLanguage::en;
    bool m_loaded = false;
};

// The Paths language alone, for views that only follow the language: it notifies when the
// language itself changes, not when the settings merely finish loading.
class PathsLanguageProvider : public QObject
{
    Q_OBJECT

public:
    explicit PathsLanguageProvider(PathsSettings &settings, QObject *parent = nullptr);

    StudyLanguage language() const { return m_language; }

Q_SIGNALS:
    void changed();

private:
    StudyLanguage m_language;
};
