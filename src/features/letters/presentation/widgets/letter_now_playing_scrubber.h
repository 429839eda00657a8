#pragma once

#include "shared/widgets/reader_rail_player.h"

class HymnAudioPlaybackStore;

// The position slider of the letter now-playing sheet: the sheets' slider without times.
// Its maximum is the duration in whole milliseconds (at least 1), its value the position
// clamped to it; moving it seeks. It reads the player when the sheet rebuilds it
// (refresh) and does not follow the player by itself.
class LetterNowPlayingScrubber : public ReaderRailScrubber
{
    Q_OBJECT

public:
    explicit LetterNowPlayingScrubber(HymnAudioPlaybackStore &audio, QWidget *parent = nullptr);
    void refresh();

private:
    HymnAudioPlaybackStore &m_audio;
};
