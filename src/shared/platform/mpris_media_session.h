#pragma once

#include "services/audio/media_session.h"

#include <QString>
#include <QVariantMap>

#include <memory>
#include <optional>

class QDBusAbstractAdaptor;

// The desktop's media controls over MPRIS2 ("org.mpris.MediaPlayer2.vellumar" on the
// session bus): the current item's title, artist line and artwork, the playback status,
// and the Play, Pause, PlayPause and Stop requests. Seeking and the track list are not
// offered.
class MprisMediaSession final : public MediaSession
{
    Q_OBJECT

public:
    static inline const QString kServiceName = QStringLiteral("org.mpris.MediaPlayer2.vellumar");
    static inline const QString kObjectPath = QStringLiteral("/org/mpris/MediaPlayer2");

    // None when there is no session bus or the player cannot be registered there.
    static std::unique_ptr<MprisMediaSession> create(QObject *parent = nullptr);
    ~MprisMediaSession() override;

    void setItem(const std::optional<MediaItemInfo> &item) override;
    void setPlaying(bool playing) override;

    // "Playing", "Paused" or "Stopped" (nothing loaded).
    QString playbackStatus() const;
    QVariantMap metadata() const;
    bool hasItem() const { return m_item.has_value(); }

    // The MPRIS metadata of an item: a track id of its own path (ids are free text), the
    // title, the artist line as a list, the artwork address.
    static QVariantMap metadataOf(const MediaItemInfo &item);

private:
    MprisMediaSession();
    void announce(const QVariantMap &changed);

    std::optional<MediaItemInfo> m_item;
    bool m_playing = false;
    QString m_serviceName;
};
