#pragma once

#include "utils/task.h"

#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

class MediaBackend;
class PreferenceStore;

// The two answer sounds of every quiz, in this order.
enum class QuizSound { correct, wrong };

// The built-in asset of a sound: "review/correct.wav", "review/wrong.wav".
QString quizSoundAsset(QuizSound sound);

// What QuizSfx needs: where the switch is kept, how the one player is made, and the file
// a sound plays from. Left out, the preferences are the app's (looked up at each use), no
// player can be made (no sound, as under the test runner until the app installs one
// with `installAppPlayer`), and a sound plays from its built-in asset copied to the cache.
struct QuizSfxDeps
{
    PreferenceStore *prefs = nullptr;
    std::function<std::unique_ptr<MediaBackend>()> makePlayer;
    std::function<QUrl(QuizSound)> urlOf;
};

// The quiz answer sounds and the device-wide switch for them ("quiz_sfx_enabled", not per
// user). Enabled until the switch is read. One player, made on first use and kept, plays
// every sound; a new sound stops the last one first, so quick answers never overlap.
// Every failure is swallowed: the quiz goes on silently.
class QuizSfx : public QObject
{
    Q_OBJECT

public:
    static inline const QString kEnabledKey = QStringLiteral("quiz_sfx_enabled");

    static QuizSfx &instance();
    // The player the app's instance makes at its first sound (the app's platform player).
    static void installAppPlayer(std::function<std::unique_ptr<MediaBackend>()> makePlayer);

    QuizSfx();
    explicit QuizSfx(QuizSfxDeps deps, QObject *parent = nullptr);
    ~QuizSfx() override;

    bool enabled() const { return m_enabled; }
    // The switch was read or set.
    bool loaded() const { return m_loaded; }
    // The player was made (a sound was played with the switch on).
    bool hasPlayer() const { return m_player != nullptr; }

    // Reads the switch once (missing, or not a boolean, is on) and notifies; later calls
    // return at once.
    Task<> load();
    // Holds the switch, counts as loaded, notifies, then stores it.
    Task<> setEnabled(bool enabled);
    // After `load`: with the switch on, stops whatever plays and plays `sound`.
    Task<> play(QuizSound sound);

Q_SIGNALS:
    void changed();

private:
    PreferenceStore &prefs() const;
    QUrl urlOf(QuizSound sound) const;

    QuizSfxDeps m_deps;
    std::unique_ptr<MediaBackend> m_player;
    bool m_enabled = true;
    bool m_loaded = false;
};
