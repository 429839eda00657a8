#pragma once

#include <functional>
#include <memory>

class MediaBackend;

// The short "correct" chime of the devotional (a solved board, a banked day), played from
// the app's assets through a player of its own, made on first use and stopped before each
// play. Without an installed player factory (tests, a build without sound) it stays
// silent; sound errors are logged and swallowed.
class DevotionalChime
{
public:
    using PlayerFactory = std::function<std::unique_ptr<MediaBackend>()>;

    DevotionalChime();
    ~DevotionalChime();

    // How every chime makes its player; `main` installs the app's media backend.
    static void installPlayer(PlayerFactory factory);

    void play();
    bool hasPlayer() const { return bool(m_player); }

private:
    std::unique_ptr<MediaBackend> m_player;
};
