#pragma once

#include "features/paths/presentation/widgets/paths_pickers.h"
#include "utils/task.h"

#include <QWidget>

class PathProgressStore;
class PathsLanguageRow;
class PathsSettings;
class QuizSfx;
class SettingsChoiceRow;
class SettingsSwitchRow;
class WidgetPreferencesStore;

// The stores the paths settings show; each left out is the app's. The pickers read
// `pickers` (their progress store is `progress`).
struct PathsSettingsStores
{
    PathsSettings *paths = nullptr;
    PathProgressStore *progress = nullptr;
    WidgetPreferencesStore *widget = nullptr;
    QuizSfx *sfx = nullptr;
    PathsPickerListDeps pickers;
};

// The body of the paths settings sheet: the catechism walked and the creed or confession
// of the companion questions (each opening its picker), the paths language and the quiz
// sounds. The confession is the home-screen widget's, so both share one choice. Rebuilds
// whenever the settings, the chosen set, the widget's sources or the sounds change.
class PathsSettingsControls : public QWidget
{
    Q_OBJECT

public:
    explicit PathsSettingsControls(QWidget *parent = nullptr, PathsSettingsStores stores = PathsSettingsStores());

    SettingsChoiceRow *catechismRow() const { return m_catechism; }
    SettingsChoiceRow *confessionRow() const { return m_confession; }
    PathsLanguageRow *languageRow() const { return m_language; }
    SettingsSwitchRow *soundRow() const { return m_sound; }
    // The set and document the rows show and the pickers check.
    QString currentSetId() const;
    QString currentDocumentId() const;

    // The rows' flows, for tests that answer the pickers.
    Task<> _pickCatechism(QString currentSetId);
    Task<> _pickConfession(QString currentDocumentId);

private:
    void rebuild();

    PathsSettings &m_paths;
    PathProgressStore &m_progress;
    WidgetPreferencesStore &m_widget;
    QuizSfx &m_sfx;
    PathsPickerListDeps m_pickers;
    QWidget *m_body = nullptr;
    SettingsChoiceRow *m_catechism = nullptr;
    SettingsChoiceRow *m_confession = nullptr;
    PathsLanguageRow *m_language = nullptr;
    SettingsSwitchRow *m_sound = nullptr;
};
