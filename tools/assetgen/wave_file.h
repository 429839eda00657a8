#pragma once

#include <QByteArray>
#include <QList>

#include <optional>

// 16-bit PCM WAV as fluidsynth writes it: enough to measure a rendering (its length, its
// loudest sample, where a sound starts) before it is encoded.
class WaveFile
{
public:
    // Throws std::runtime_error for anything but 16-bit PCM.
    explicit WaveFile(const QByteArray &bytes);

    int sampleRate() const { return m_rate; }
    qint64 frames() const { return m_frames; }
    double durationMs() const { return m_rate > 0 ? 1000.0 * double(m_frames) / m_rate : 0; }
    // The loudest sample of any channel, 0 .. 1.
    double peak() const;
    // Where a sound begins near `atMs`: after the quietest 5 ms of [atMs - 50, atMs + 100],
    // the first 5 ms louder than one and a half times that and than 1 % of full scale;
    // answers its offset from `atMs`, or none.
    std::optional<double> onsetNear(double atMs) const;

private:
    double windowRms(qint64 fromFrame, qint64 frameCount) const;

    QByteArray m_bytes;
    qsizetype m_data = 0;
    int m_channels = 0;
    int m_rate = 0;
    qint64 m_frames = 0;
};
