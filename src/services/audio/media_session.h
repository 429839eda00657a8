#pragma once

#include "services/audio/media_item_info.h"

#include <QObject>

#include <optional>

// The desktop's media controls as the player sees them: what plays now and whether it
// plays, and the requests the controls send back. The app's is an MPRIS player on the
// session bus (MprisMediaSession); without a session bus there is none.
class MediaSession : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // None: nothing is loaded.
    virtual void setItem(const std::optional<MediaItemInfo> &item) = 0;
    virtual void setPlaying(bool playing) = 0;

Q_SIGNALS:
    void playRequested();
    void pauseRequested();
    void playPauseRequested();
    void stopRequested();
};
