#pragma once

#include "asset_writer.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// Converts two sounds of the freedesktop sound theme (Debian sound-theme-freedesktop) into
// the quiz answer sounds "assets/review/correct.wav" (complete.oga) and
// "assets/review/wrong.wav" (suspend-error.oga): sox makes each 16-bit mono 44.1 kHz PCM,
// at most 0.9 s with a short fade-out, and the wrong sound is then set to the right
// one's loudness (RMS), never above full scale. Writes "assets/review/generated-manifest.json".
struct QuizSoundInputs
{
    QString sounds = QStringLiteral("/usr/share/sounds/freedesktop/stereo");
    QString sox = QStringLiteral("sox");
    QString cache; // where tool runs are kept between builds (none when empty)
    QHash<QString, QString> packages; // Debian package -> version
    std::function<void(const QString &)> print;
};

// Answers the lines for what was skipped (a missing theme or a failed conversion).
QStringList generateQuizSounds(const QuizSoundInputs &inputs, AssetWriter &writer);

// The samples of a 16-bit PCM WAV file, the byte offset of its data and its format.
struct QuizSoundPcm
{
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    int formatTag = 0; // 1 is PCM
    qsizetype dataOffset = 0;
    QList<qint16> samples;

    double seconds() const { return channels > 0 && sampleRate > 0 ? double(samples.size()) / (channels * sampleRate) : 0; }
    double peak() const; // 0..1 of full scale
    double rms() const; // 0..1 of full scale
};
std::optional<QuizSoundPcm> readQuizSoundPcm(const QByteArray &wav);

// The same file with every sample multiplied by `gain`, rounded and kept within 16 bits.
QByteArray scaledQuizSound(const QByteArray &wav, const QuizSoundPcm &pcm, double gain);
