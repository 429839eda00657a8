#pragma once

#include <QWidget>

class LivingSceneSettings;
class PathsLanguageRow;
class PathsSettings;
class QuizSfx;
class SettingsSwitchRow;
class TriviaSettings;
template<typename T>
class TriviaChoiceChips;
enum class TriviaLevel;

// The stores the trivia settings show.
struct TriviaSettingsStores
{
    TriviaSettings *trivia = nullptr;
    QuizSfx *sfx = nullptr;
    LivingSceneSettings *scene = nullptr;
    PathsSettings *paths = nullptr;
};

// The body of the Bible trivia settings sheet: the difficulty and the questions per chapter
// of chapter rounds as chip groups, a note, the paths language, the quiz sounds and the
// motion of the scene backgrounds. Loads the three stores it shows once and rebuilds
// whenever one of them notifies.
class TriviaSettingsControls : public QWidget
{
    Q_OBJECT

public:
    // Each store left out is the app's instance.
    explicit TriviaSettingsControls(QWidget *parent = nullptr, TriviaSettingsStores stores = TriviaSettingsStores());

    TriviaChoiceChips<TriviaLevel> *levelChips() const { return m_levels; }
    TriviaChoiceChips<int> *countChips() const { return m_counts; }
    PathsLanguageRow *languageRow() const { return m_language; }
    SettingsSwitchRow *soundRow() const { return m_sound; }
    SettingsSwitchRow *motionRow() const { return m_motion; }
    int rebuilds() const { return m_rebuilds; }

private:
    void rebuild();
    // A section: the label above the chips and a thin rule under it.
    QWidget *_row(const QString &label, QWidget *chips);

    TriviaSettings &m_trivia;
    QuizSfx &m_sfx;
    LivingSceneSettings &m_scene;
    PathsSettings &m_paths;
    QWidget *m_body = nullptr;
    TriviaChoiceChips<TriviaLevel> *m_levels = nullptr;
    TriviaChoiceChips<int> *m_counts = nullptr;
    PathsLanguageRow *m_language = nullptr;
    SettingsSwitchRow *m_sound = nullptr;
    SettingsSwitchRow *m_motion = nullptr;
    int m_rebuilds = 0;
};
