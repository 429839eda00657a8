/*
 * The constructor walks the RIFF chunks once and records channel count, rate, where the samples
 * start and how many whole frames they fill. The measuring methods then read the samples in place
 * from the stored bytes, relying on those checked fields. onsetNear slides windowRms across a
 * short span twice, first for the quietest point and then for the rise after it.
 */
#include "wave_file.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

quint32 waveLittleEndian(const QByteArray &bytes, qsizetype at, int size)
{
    if (at + size > bytes.size()) {
        throw std::runtime_error("WAV file cut short");
    }
    quint32 value = 0;
    for (int k = size - 1; k >= 0; --k) {
        // The cast to quint8 matters: where char is signed, a byte such as 0xAC would be extended
        // with ones and spoil the higher bits. Bytes 44 AC 00 00 give 0xAC44 = 44100.
        value = (value << 8) | quint8(bytes[at + k]);
    }
    return value;
}

} // namespace

WaveFile::WaveFile(const QByteArray &bytes)
    : m_bytes(bytes)
{
    if (!bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE") {
        throw std::runtime_error("not a WAV file");
    }
    qsizetype at = 12;
    int bits = 0;
    qsizetype dataSize = 0;
    while (at + 8 <= bytes.size()) {
        const QByteArray id = bytes.mid(at, 4);
        const qsizetype size = waveLittleEndian(bytes, at + 4, 4);
        if (id == "fmt ") {
            if (waveLittleEndian(bytes, at + 8, 2) != 1) {
                throw std::runtime_error("WAV file is not PCM");
            }
            m_channels = int(waveLittleEndian(bytes, at + 10, 2));
            m_rate = int(waveLittleEndian(bytes, at + 12, 4));
            bits = int(waveLittleEndian(bytes, at + 22, 2));
        } else if (id == "data") {
            m_data = at + 8;
            // A declared size that runs past the end of the bytes is cut to what is there.
            dataSize = std::min<qsizetype>(size, bytes.size() - m_data);
            break;
        }
        // Chunks are padded to an even length: a size of 5 moves on by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    if (bits != 16 || m_channels <= 0 || m_rate <= 0 || m_data == 0) {
        throw std::runtime_error("WAV file is not 16-bit PCM");
    }
    m_frames = dataSize / (2 * m_channels);
}

double WaveFile::peak() const
{
    const auto *samples = reinterpret_cast<const qint16 *>(m_bytes.constData() + m_data);
    int loudest = 0;
    for (qint64 k = 0; k < m_frames * m_channels; ++k) {
        // Widened to int before abs, since 32768 does not fit in a qint16; a sample of -32768
        // gives exactly 1.0.
        loudest = std::max(loudest, std::abs(int(samples[k])));
    }
    return loudest / 32768.0;
}

double WaveFile::windowRms(qint64 fromFrame, qint64 frameCount) const
{
    // A window that starts before the recording holds only its part inside.
    const qint64 to = std::clamp<qint64>(fromFrame + frameCount, 0, m_frames);
    // Clamped after the end was computed, so a window of 220 frames from -100 covers 0 to 120, not
    // 0 to 220.
    fromFrame = std::clamp<qint64>(fromFrame, 0, m_frames);
    if (to <= fromFrame) {
        return 0;
    }
    const auto *samples = reinterpret_cast<const qint16 *>(m_bytes.constData() + m_data);
    double sum = 0;
    for (qint64 f = fromFrame; f < to; ++f) {
        for (int c = 0; c < m_channels; ++c) {
            const double v = samples[f * m_channels + c] / 32768.0;
            sum += v * v;
        }
    }
    return std::sqrt(sum / double((to - fromFrame) * m_channels));
}

std::optional<double> WaveFile::onsetNear(double atMs) const
{
    // The sound before a pass may still ring (an organ's release, the reverb): the onset is
    // where the level, having fallen to its lowest in the span, rises again.
    const qint64 window = std::max<qint64>(1, m_rate / 200); // 5 ms
    const qint64 step = std::max<qint64>(1, m_rate / 1000); // 1 ms
    const qint64 from = std::max<qint64>(0, qint64((atMs - 50) * m_rate / 1000.0));
    const qint64 to = std::min<qint64>(m_frames, qint64((atMs + 100) * m_rate / 1000.0));
    qint64 quietest = -1;
    double lowest = 0;
    for (qint64 f = from; f < to; f += step) {
        const double level = windowRms(f, window);
        if (quietest < 0 || level < lowest) {
            quietest = f;
            lowest = level;
        }
    }
    if (quietest < 0) {
        return std::nullopt;
    }
    // After silence the floor of 0.01 decides; after a ringing level of 0.02 the threshold is
    // 0.03.
    const double threshold = std::max(1.5 * lowest, 0.01);
    for (qint64 f = quietest; f < to; f += step) {
        if (windowRms(f, window) > threshold) {
            return 1000.0 * double(f) / m_rate - atMs;
        }
    }
    return std::nullopt;
}
