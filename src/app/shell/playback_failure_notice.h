#pragma once

#include <QString>

class HymnAudioPlaybackStore;
class QWidget;

// The player's failure as a sentence for the user: its own words with a capital and a
// full stop ("no audio output device" → "No audio output device.").
QString playbackFailureSentence(const QString &message);

// While `host` lives, every failure `store` reports shows as a snack on the host's window,
// so a play control that springs back always comes with the reason.
void showPlaybackFailures(QWidget *host, HymnAudioPlaybackStore &store);
