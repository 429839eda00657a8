/*
 * Answers playback calls with signals and no real audio: setting a source announces a fixed length
 * of 58 seconds and then that it has loaded, both inside that call. No clock runs, so positions
 * come from setPosition and report.
 */
#pragma once

#include "services/audio/media_backend.h"

#include <chrono>

// Loads at once and reports only what the benchmark says.
class BenchMediaBackend final : public MediaBackend
{
public:
    void setSource(const QUrl &) override
    {
        Q_EMIT durationChanged(std::chrono::milliseconds(58000));
        Q_EMIT loaded();
    }
    void play() override { Q_EMIT playingChanged(true); }
    void pause() override { Q_EMIT playingChanged(false); }
    void stop() override { }
    void setPosition(std::chrono::milliseconds position) override { Q_EMIT positionChanged(position); }
    std::chrono::milliseconds position() const override { return std::chrono::milliseconds(0); }
    void setRate(double) override { }
    void report(std::chrono::milliseconds position) { Q_EMIT positionChanged(position); }
};
