#pragma once

#include "features/bible/application/audio/bible_audio_cursor_controller.h"

#include <QObject>

#include <chrono>
#include <optional>

class HymnAudioPlaybackStore;

// The audio a verse clip plays on, as the clip controller sees it.
class VerseClipAudio : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual std::optional<BibleAudioPassage> passage() const = 0;
    // The last reported position within the playing item.
    virtual std::chrono::milliseconds position() const = 0;
    // The position read from the player now.
    virtual std::chrono::milliseconds livePosition() const = 0;
    virtual bool playing() const = 0;
    virtual double speed() const = 0;
    virtual int completions() const = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    virtual void seek(std::chrono::milliseconds position) = 0;

Q_SIGNALS:
    void changed();
};

// The app-wide player, with the chapter it narrates as the audio cursor derives it.
class PlayerClipAudio final : public VerseClipAudio
{
    Q_OBJECT

public:
    PlayerClipAudio(HymnAudioPlaybackStore &store, const BibleAudioCursorController &cursor, QObject *parent = nullptr);

    std::optional<BibleAudioPassage> passage() const override { return m_cursor.current(); }
    std::chrono::milliseconds position() const override;
    std::chrono::milliseconds livePosition() const override;
    bool playing() const override;
    double speed() const override;
    int completions() const override;
    void pause() override;
    void resume() override;
    void seek(std::chrono::milliseconds position) override;

private:
    HymnAudioPlaybackStore &m_store;
    const BibleAudioCursorController &m_cursor;
};
