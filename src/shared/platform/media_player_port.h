#pragma once

#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>

// The player of the sound plugin, as the app's QtMediaBackend drives it: plain virtual
// calls one way, callbacks the other, and nothing the app's own libraries define, so the
// plugin links Qt alone. The plugin holds Qt Multimedia: linked into the program, that
// library with its sound server and codecs was loaded before the first line of main on
// every start, for a player most sessions never start.
class MediaPlayerPort
{
public:
    // Called on the thread the player was made on, as the player reports.
    struct Events
    {
        std::function<void(std::chrono::milliseconds)> positionChanged;
        std::function<void(std::chrono::milliseconds)> durationChanged;
        std::function<void(bool)> playingChanged;
        // The source set last can be sought in and played (also when set again).
        std::function<void()> loaded;
        // The source played to its end, once it has settled there.
        std::function<void()> ended;
        std::function<void(const QString &)> failed;
    };

    // The plugin's entries, looked up by these names. A change of this interface changes
    // the names, so that a stale plugin is refused rather than called wrongly.
    using Make = MediaPlayerPort *(*)(Events events);
    using HasOutput = bool (*)();
    static constexpr char kPlugin[] = "vellumar-media";
    static constexpr char kMakeEntry[] = "vellumarMakeMediaPlayer1";
    static constexpr char kHasOutputEntry[] = "vellumarHasAudioOutput1";

    // No callback runs once deletion has begun.
    virtual ~MediaPlayerPort() = default;

    // An empty URL unloads.
    virtual void setSource(const QUrl &source) = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;
    virtual void setPosition(std::chrono::milliseconds position) = 0;
    virtual std::chrono::milliseconds position() const = 0;
    virtual void setRate(double rate) = 0;
};
