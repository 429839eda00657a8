#pragma once

#include "services/audio/hymn_track.h"
#include "shared/widgets/press_bounce.h"

#include <optional>

class HymnAudioPlaybackStore;

// The small "Play" pill on the cards of hymns a passage brings up: plays the hymn's
// piano recording (else its organ one) in the app-wide player, and pauses or resumes it
// once it is the one loaded. Shows nothing without a recording.
class HymnInstrumentPlayButton : public PressableBase
{
    Q_OBJECT

public:
    struct Inputs
    {
        QString hymnId;
        QString title;
        std::optional<QString> pianoUrl;
        std::optional<QString> organUrl;
        QString subtitle;
        std::optional<QString> artwork;
    };

    HymnInstrumentPlayButton(Inputs inputs, HymnAudioPlaybackStore &store, QWidget *parent = nullptr);

    // "Piano" then "Organ", for the addresses given and not empty.
    HymnInstruments instruments() const;
    // The track of this button: hymn id + "#inst", on its first instrument.
    HymnTrack track() const;
    bool isCurrent() const;
    bool showsPlaying() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void refresh();
    void tap();

    Inputs m_inputs;
    HymnAudioPlaybackStore &m_store;
};
