/*
 * Holds the listening switch and the requested chapter, and emits changed() after the new values
 * are in place.
 */
#include "features/bible/application/audio/bible_listen_store.h"

void BibleListenStore::setListening(bool listening)
{
    if (listening == m_listening) {
        return;
    }
    m_listening = listening;
    if (!listening) {
        m_requestedChapter.reset();
    }
    Q_EMIT changed();
}

void BibleListenStore::listenTo(std::optional<int> chapter)
{
    m_listening = true;
    m_requestedChapter = chapter;
    Q_EMIT changed();
}

void BibleListenStore::requestChapter(std::optional<int> chapter)
{
    // Clearing an empty request stays silent, so a sync that does so schedules no further one.
    if (chapter == m_requestedChapter) {
        return;
    }
    m_requestedChapter = chapter;
    Q_EMIT changed();
}
