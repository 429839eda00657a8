#pragma once

class HymnAudioPlaybackStore;

// Stand-in for the audio player subsystem's hand-off of a hymn that the home-screen
// widget was playing. A desktop has no home-screen widget, so there is never anything to
// take over; the drawer host attaches and detaches it all the same.
class HymnWidgetAudioHandoff
{
public:
    explicit HymnWidgetAudioHandoff(HymnAudioPlaybackStore *store)
        : m_store(store)
    { }

    void attach() { m_attached = true; }
    void detach() { m_attached = false; }
    bool attached() const { return m_attached; }
    HymnAudioPlaybackStore *store() const { return m_store; }

private:
    HymnAudioPlaybackStore *m_store;
    bool m_attached = false;
};
