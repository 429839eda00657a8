/*
 * Keeps the pinned, suspended and hint flags consistent between user choices and narration. Pinned
 * and suspended are never true together: narration swaps one for the other, and a user choice
 * clears the suspension. Call initialize before the first pinning, since the hint counts as seen
 * until then.
 */
#include "features/bible/application/word_study/lexicon_underline_store.h"

#include "services/preferences/preference_store.h"
#include "services/session/user_session.h"

LexiconUnderlineStore::LexiconUnderlineStore(PreferenceStore &prefs, QObject *parent)
    : QObject(parent)
    , m_prefs(prefs)
{ }

void LexiconUnderlineStore::initialize()
{
    try {
        m_hintSeen = m_prefs.getBool(UserSession::key(kHintSeenKey)).value_or(false);
    } catch (...) { }
}

void LexiconUnderlineStore::markHintSeen()
{
    // Set before the write, so a failed write still keeps the hint from showing again during this
    // object's life.
    m_hintSeen = true;
    try {
        m_prefs.setBool(UserSession::key(kHintSeenKey), true);
    } catch (...) { }
}

void LexiconUnderlineStore::setPinned(bool pinned)
{
    // Cleared before the equality test: setPinned(false) during narration finds m_pinned already
    // false, yet the end of narration must not turn the underlines back on.
    m_suspendedByAudio = false;
    if (pinned == m_pinned) {
        return;
    }
    m_pinned = pinned;
    m_hintShowing = pinned && !m_hintSeen;
    if (m_hintShowing) {
        // Seen the moment it shows, so it shows once even if the app quits now.
        markHintSeen();
    }
    Q_EMIT changed();
}

void LexiconUnderlineStore::setAudioActive(bool active)
{
    if (active) {
        if (!m_pinned) {
            return;
        }
        m_pinned = false;
        m_suspendedByAudio = true;
        m_hintShowing = false;
    } else {
        if (!m_suspendedByAudio) {
            return;
        }
        m_pinned = true;
        m_suspendedByAudio = false;
    }
    Q_EMIT changed();
}

void LexiconUnderlineStore::dismissHint()
{
    if (m_hintShowing) {
        m_hintShowing = false;
        Q_EMIT changed();
    }
    markHintSeen();
}
