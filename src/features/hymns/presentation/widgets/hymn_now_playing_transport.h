#pragma once

#include <QWidget>

class HymnAudioPlaybackStore;
class HymnNowPlayingControls;
class HymnScrubRow;

// The transport of the app-wide player as the now-playing views place it: the full
// controls, or the scrub row when compact. It follows the store's plan position and
// duration (the whole hymn) and shows nothing while no track is loaded.
class HymnNowPlayingTransport : public QWidget
{
    Q_OBJECT

public:
    HymnNowPlayingTransport(HymnAudioPlaybackStore &store, bool compact, QWidget *parent = nullptr);

    bool compact() const { return m_compact; }
    HymnNowPlayingControls *controls() const { return m_controls; }
    HymnScrubRow *scrubRow() const { return m_scrub; }

private:
    void refresh();

    HymnAudioPlaybackStore &m_store;
    bool m_compact;
    HymnNowPlayingControls *m_controls = nullptr;
    HymnScrubRow *m_scrub = nullptr;
};
