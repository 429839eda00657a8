#pragma once

#include <QObject>
#include <QString>

class PreferenceStore;

// The two modes of the "Paths" page: the trivia hub and the catechism path list.
enum class PathsMode { trivia, catechism };

// "trivia" or "catechism".
QString pathsModeName(PathsMode mode);

// The mode the "Paths" page shows: trivia at first; the stored mode is read once, on the
// event loop's next turn after the value is made, and turns it to catechism when the stored
// name is "catechism". A mode set before that read wins over it.
class PathsModeValue : public QObject
{
    Q_OBJECT

public:
    // Device-wide: the mode's name.
    static inline const QString kModeKey = QStringLiteral("study_paths_mode");

    // Left out, `prefs` is the app's store, looked up at the read.
    explicit PathsModeValue(PreferenceStore *prefs = nullptr, QObject *parent = nullptr);

    PathsMode mode() const { return m_mode; }
    // Holds the mode and notifies when it changed; storing it is rememberPathsMode's.
    void setMode(PathsMode mode);

Q_SIGNALS:
    void changed();

private:
    void readStored();

    PreferenceStore *m_prefs;
    PathsMode m_mode = PathsMode::trivia;
    bool m_set = false;
};

// The process's mode value, made (and its read started) on first use.
PathsModeValue &pathsModeProvider();

// Stores the mode's name under "study_paths_mode" (device-wide); left out, `prefs` is the
// app's store.
void rememberPathsMode(PathsMode mode, PreferenceStore *prefs = nullptr);
