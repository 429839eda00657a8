#pragma once

#include <QObject>

#include <optional>

// Whether the reader's chapter is being listened to, and the chapter asked for instead of
// the one the reader shows (none: the shown one). Kept in memory only, so listening is
// off after every start.
class BibleListenStore : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    bool isListening() const { return m_listening; }
    std::optional<int> requestedChapter() const { return m_requestedChapter; }

    // Turning listening off also forgets the asked-for chapter.
    void setListening(bool listening);
    // Listening on with that chapter; notifies even when nothing changed.
    void listenTo(std::optional<int> chapter);
    void requestChapter(std::optional<int> chapter);

Q_SIGNALS:
    void changed();

private:
    bool m_listening = false;
    std::optional<int> m_requestedChapter;
};
