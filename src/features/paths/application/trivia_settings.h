#pragma once

#include "features/paths/domain/trivia_play_request.h"
#include "utils/task.h"

#include <QObject>
#include <QString>

class PreferenceStore;

// How chapter rounds on the journey map are played: the level and the number of questions
// (0: every question of the chapter). Device-wide, so a change of user keeps them.
class TriviaSettings : public QObject
{
    Q_OBJECT

public:
    // The level's name; an unknown name reads as ramp.
    static inline const QString kLevelKey = QStringLiteral("trivia_round_level");
    // 3, 5 or 0; any other number reads as 0.
    static inline const QString kCountKey = QStringLiteral("trivia_round_count");

    static TriviaSettings &instance();
    // Left out, `prefs` is the app's store, looked up at each use.
    explicit TriviaSettings(PreferenceStore *prefs = nullptr, QObject *parent = nullptr);

    TriviaLevel level() const { return m_level; }
    int count() const { return m_count; }
    bool isLoaded() const { return m_loaded; }

    // Reads both keys once and notifies; later calls do nothing.
    Task<> load();
    // Hold the value, count as loaded and notify, then store it.
    Task<> setLevel(TriviaLevel level);
    // A count other than 3, 5 or 0 becomes 0.
    Task<> setCount(int count);

Q_SIGNALS:
    void changed();

private:
    PreferenceStore &prefs() const;

    PreferenceStore *m_prefs;
    TriviaLevel m_level = TriviaLevel::ramp;
    int m_count = 0;
    bool m_loaded = false;
};
