#pragma once

#include "features/hymns/application/hymn_score_player_session.h"
#include "services/hymns/hymn_instruments.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class HymnPreferencesStore;
class HymnScoreHeader;
class HymnScoreMap;
class HymnScorePlayerContent;
class HymnScoreTransport;
class MediaBackend;
class PinchHymnScoreZoomGesture;
class TickerProvider;

// A hymn score that plays where it stands, inside another screen: the score with its
// cursor (or the words) under a header with the verse, above a transport with play, seek,
// instrument and speed. It plays through a player of its own, given by the host's
// instrument sources, and meets the app's other sounds only through the audio focus.
// Without sources it shows the score alone and plays nothing.
class HymnScorePlayerNative : public QWidget
{
    Q_OBJECT

public:
    struct Inputs
    {
        std::optional<QString> svg;
        std::shared_ptr<const HymnScoreMap> map;
        std::optional<QString> lyrics;
        HymnInstruments sources;
        int passes = 1;
        bool showLyrics = true;
        bool lyricsToggle = true;
        std::function<void()> onToggleFullscreen;
        bool fullscreen = false;
        bool autoplay = false;
        std::function<void(double)> onListened;
    };

    struct Deps
    {
        // Left out: the app's QtMediaBackend, hymn preferences and frames, and the
        // session's own defaults.
        std::function<std::unique_ptr<MediaBackend>()> makePlayer;
        HymnPreferencesStore *preferences = nullptr;
        TickerProvider *ticker = nullptr;
        HymnScorePlayerDeps session;
    };

    explicit HymnScorePlayerNative(Inputs inputs, QWidget *parent = nullptr);
    HymnScorePlayerNative(Inputs inputs, Deps deps, QWidget *parent = nullptr);
    ~HymnScorePlayerNative() override;

    // A page and a usable map.
    bool hasScore() const;
    bool showsLyrics() const { return m_showLyrics; }
    void toggleLyrics();
    // Full screen shows the header's exit button and lets the score grow to three times its size.
    void setFullscreen(bool fullscreen);

    HymnScorePlayerSession &session() const { return *m_session; }
    HymnScoreHeader *header() const { return m_header; }
    HymnScorePlayerContent *content() const { return m_content; }
    PinchHymnScoreZoomGesture *zoom() const { return m_zoom; }
    // None without sources.
    HymnScoreTransport *transport() const { return m_transport; }

private:
    void refresh();

    Inputs m_inputs;
    Deps m_deps;
    std::unique_ptr<HymnScorePlayerSession> m_session;
    bool m_showLyrics;
    HymnScoreHeader *m_header = nullptr;
    HymnScorePlayerContent *m_content = nullptr;
    PinchHymnScoreZoomGesture *m_zoom = nullptr;
    HymnScoreTransport *m_transport = nullptr;
};
