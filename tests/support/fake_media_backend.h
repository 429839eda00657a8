/*
 * Stands in for a real player: commands write plain public fields and emit their signals directly,
 * so a test can check the result right after the call. The test plays the media's part through
 * load, reach and end, or fills failing and autoLoad before it sets a source.
 */
#pragma once

#include "services/audio/media_backend.h"

#include <QStringList>
#include <QUrl>

#include <chrono>
#include <optional>

// A player that loads at the test's word (or at once with `autoLoad`) and records what
// it was told. Sources are recorded as paths for files, as addresses otherwise.
class FakeMediaBackend final : public MediaBackend
{
public:
    void setSource(const QUrl &source) override
    {
        const QString shown = source.isLocalFile() ? source.toLocalFile() : source.toString();
        sources.append(shown);
        // Position and play state go back to their start silently: neither positionChanged nor
        // playingChanged is emitted here.
        at = std::chrono::milliseconds(0);
        playing = false;
        // A source listed in failing fails even when autoLoad is set. Entries must have the
        // recorded form, so a local file is listed by its path, not its file: address.
        if (!source.isEmpty() && failing.contains(shown)) {
            Q_EMIT failed(QStringLiteral("Resource not found"));
        } else if (!source.isEmpty() && autoLoad) {
            load(*autoLoad);
        }
    }
    void play() override
    {
        playing = true;
        ++plays;
        Q_EMIT playingChanged(true);
    }
    void pause() override
    {
        playing = false;
        Q_EMIT playingChanged(false);
    }
    // Leaves the position where it was.
    void stop() override { pause(); }
    void setPosition(std::chrono::milliseconds position) override
    {
        at = position;
        seeks.append(position);
        Q_EMIT positionChanged(position);
    }
    std::chrono::milliseconds position() const override { return at; }
    void setRate(double r) override { rate = r; }

    void load(std::chrono::milliseconds duration)
    {
        Q_EMIT durationChanged(duration);
        Q_EMIT loaded();
    }
    // Moves the position as playback would, so unlike setPosition it adds nothing to seeks.
    void reach(std::chrono::milliseconds position)
    {
        at = position;
        Q_EMIT positionChanged(position);
    }
    void end() { Q_EMIT ended(); }

    QStringList sources;
    QList<std::chrono::milliseconds> seeks;
    QStringList failing;
    std::optional<std::chrono::milliseconds> autoLoad;
    std::chrono::milliseconds at{0};
    bool playing = false;
    int plays = 0;
    double rate = 1.0;
};
