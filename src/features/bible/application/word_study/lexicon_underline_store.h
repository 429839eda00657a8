#pragma once

#include <QObject>

class PreferenceStore;

// Whether the reader underlines words that have lexicon entries. Narration suspends the
// underlines while it is the player's track and brings back what the user had; the
// explanation band shows the first time they are turned on, once per user.
class LexiconUnderlineStore : public QObject
{
    Q_OBJECT

public:
    // Per user (through UserSession::key).
    static inline const QString kHintSeenKey = QStringLiteral("bible_lexicon_underline_hint_seen_v1");

    explicit LexiconUnderlineStore(PreferenceStore &prefs, QObject *parent = nullptr);

    // Reads whether the hint was seen (false when never stored); does not notify. A
    // failing read keeps "seen", so the hint never shows by mistake.
    void initialize();

    bool isPinned() const { return m_pinned; }
    bool isSuspendedByAudio() const { return m_suspendedByAudio; }
    bool isHintSeen() const { return m_hintSeen; }
    bool isHintShowing() const { return m_hintShowing; }

    // Always ends a suspension by narration, even for the current value.
    void setPinned(bool pinned);
    void toggle() { setPinned(!m_pinned); }
    // Whether Bible narration is the player's current track.
    void setAudioActive(bool active);
    void dismissHint();

Q_SIGNALS:
    void changed();

private:
    void markHintSeen();

    PreferenceStore &m_prefs;
    bool m_pinned = false;
    bool m_suspendedByAudio = false;
    bool m_hintSeen = true;
    bool m_hintShowing = false;
};
