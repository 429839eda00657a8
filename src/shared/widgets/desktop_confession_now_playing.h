#pragma once

#include <QWidget>

class ElidedTextLabel;
class HymnAudioPlaybackStore;

// The body of the desktop now-playing panel while a confession is narrated. Stand-in
// until the confessions feature follows the narration in its document here: the
// confession's title and who wrote it, while the store holds a confession track; nothing
// otherwise.
class DesktopConfessionNowPlaying : public QWidget
{
    Q_OBJECT

public:
    DesktopConfessionNowPlaying(HymnAudioPlaybackStore &store, QWidget *parent = nullptr);

    ElidedTextLabel *titleLabel() const { return m_title; }

private:
    void refresh();

    HymnAudioPlaybackStore &m_store;
    ElidedTextLabel *m_title;
    ElidedTextLabel *m_note;
};
