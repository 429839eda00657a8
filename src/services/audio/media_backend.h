#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

#include <chrono>

// One media player as the playback store drives it: one source at a time, its position,
// rate and transport, and what it reports back. The app's is QtMediaBackend over
// QMediaPlayer; tests drive a fake one.
class MediaBackend : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // A file URL or an http(s) URL; an empty URL unloads. Loading again reports loaded()
    // again, also for the source already set.
    virtual void setSource(const QUrl &source) = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;
    virtual void setPosition(std::chrono::milliseconds position) = 0;
    virtual std::chrono::milliseconds position() const = 0;
    virtual void setRate(double rate) = 0;

Q_SIGNALS:
    void positionChanged(std::chrono::milliseconds position);
    void durationChanged(std::chrono::milliseconds duration);
    void playingChanged(bool playing);
    // The source can be sought in and played.
    void loaded();
    // The source played to its end.
    void ended();
    void failed(const QString &message);
};
