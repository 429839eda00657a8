/*
 * Runs both theme sounds through sox, decodes the WAV bytes that come back, and writes a sound
 * only once both have succeeded, so a failure on the second leaves no half-made pair. The WAV
 * reader records where the samples start, which lets the gain be applied by patching those bytes
 * in a copy of the file instead of building a new header. Every failure takes the same exit, which
 * removes both sounds and leaves a manifest stating the reason.
 */
#include "quiz_sounds.h"

#include "tool_runner.h"
#include "utils/json.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <cmath>

namespace {

constexpr const char *kQuizSoundPackage = "sound-theme-freedesktop";
constexpr const char *kQuizSoundManifest = "assets/review/generated-manifest.json";

// One conversion: the file name inside the theme directory, the asset path, and the credit that
// goes into the manifest. The generator addresses the entries by position: the first sets the
// target loudness and the second is the one that gets scaled, so swapping them changes which sound
// is altered.
struct QuizSoundSource
{
    const char *input;
    const char *output;
    const char *copyright;
    const char *licence;
};

// As the package's copyright file names the two works.
const QuizSoundSource kQuizSoundSources[] = {
    {"complete.oga", "assets/review/correct.wav", "Dr. Richard Boulanger et al", "CC-BY-3.0"},
    {"suspend-error.oga", "assets/review/wrong.wav", "Red Hat, Inc.", "CC-BY-SA-3.0"},
};

// A package with no known version gives its bare name, without a trailing space. For sox the
// result is also the version handed to the tool runner.
QString quizSoundVersion(const QuizSoundInputs &inputs, const QString &package)
{
    const QString version = inputs.packages.value(package);
    return version.isEmpty() ? package : package + QLatin1Char(' ') + version;
}

// The caller must have made sure that four bytes exist from `at`; there is no range check here.
// Reading through a byte pointer also works at offsets that are not aligned.
quint32 quizSoundU32(const QByteArray &bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(reinterpret_cast<const uchar *>(bytes.constData() + at));
}

quint16 quizSoundU16(const QByteArray &bytes, qsizetype at)
{
    return qFromLittleEndian<quint16>(reinterpret_cast<const uchar *>(bytes.constData() + at));
}

} // namespace

// The sample is an int before `abs`, so -32768 gives 32768 and a peak of exactly 1.0, while 32767
// stays just below it.
double QuizSoundPcm::peak() const
{
    int most = 0;
    for (qint16 sample : samples) {
        most = std::max(most, std::abs(int(sample)));
    }
    return most / 32768.0;
}

// Samples 16384 and -16384 are 0.5 and -0.5, their squares average 0.25, and the result is 0.5. An
// empty list answers 0 instead of dividing zero by zero.
double QuizSoundPcm::rms() const
{
    if (samples.isEmpty()) {
        return 0;
    }
    double sum = 0;
    for (qint16 sample : samples) {
        const double v = sample / 32768.0;
        sum += v * v;
    }
    return std::sqrt(sum / double(samples.size()));
}

// Walks the RIFF chunks and returns at the first "data" chunk. A "fmt " chunk has to come before
// it, because the sample width must be known to be 16 bits before the bytes are read as samples.
std::optional<QuizSoundPcm> readQuizSoundPcm(const QByteArray &wav)
{
    if (wav.size() < 12 || !wav.startsWith("RIFF") || wav.mid(8, 4) != "WAVE") {
        return std::nullopt;
    }
    QuizSoundPcm pcm;
    bool format = false;
    qsizetype at = 12;
    while (at + 8 <= wav.size()) {
        const QByteArray id = wav.mid(at, 4);
        const qsizetype size = quizSoundU32(wav, at + 4);
        const qsizetype body = at + 8;
        // Only the data chunk may declare more bytes than the file holds, since its length is cut
        // to what is there further down. Any other chunk that overruns makes the file unreadable.
        if (body + size > wav.size() && id != "data") {
            return std::nullopt;
        }
        if (id == "fmt " && size >= 16) {
            pcm.formatTag = quizSoundU16(wav, body);
            pcm.channels = quizSoundU16(wav, body + 2);
            pcm.sampleRate = int(quizSoundU32(wav, body + 4));
            pcm.bitsPerSample = quizSoundU16(wav, body + 14);
            format = true;
        } else if (id == "data") {
            if (!format || pcm.bitsPerSample != 16) {
                return std::nullopt;
            }
            // Bytes become whole samples, so an odd last byte is dropped: 7 bytes give 3 samples.
            const qsizetype length = std::min<qsizetype>(size, wav.size() - body) / 2;
            pcm.dataOffset = body;
            pcm.samples.resize(length);
            for (qsizetype i = 0; i < length; ++i) {
                pcm.samples[i] = qint16(quizSoundU16(wav, body + 2 * i));
            }
            return pcm;
        }
        // RIFF pads chunks to an even length without counting the pad byte in the size. A 5-byte
        // chunk whose body starts at 20 puts the next header at 26, not 25.
        at = body + size + (size % 2);
    }
    return std::nullopt;
}

// `pcm` must have been read from this same `wav`, because its data offset and sample count decide
// which bytes are overwritten. Header and other chunks stay as they are.
QByteArray scaledQuizSound(const QByteArray &wav, const QuizSoundPcm &pcm, double gain)
{
    QByteArray out = wav;
    for (qsizetype i = 0; i < pcm.samples.size(); ++i) {
        const long scaled = std::lround(pcm.samples[i] * gain);
        // The clamp has to come before the narrowing: 30000 at gain 1.5 is 45000, which is kept at
        // 32767 but would wrap to -20536 as a 16-bit value.
        const qint16 kept = qint16(std::clamp<long>(scaled, -32768, 32767));
        qToLittleEndian<quint16>(quint16(kept), reinterpret_cast<uchar *>(out.data() + pcm.dataOffset + 2 * i));
    }
    return out;
}

QStringList generateQuizSounds(const QuizSoundInputs &inputs, AssetWriter &writer)
{
    QElapsedTimer timer;
    timer.start();
    // Removing both outputs keeps sounds from an earlier run from staying beside a manifest that
    // reports none.
    auto skip = [&](const QString &why) {
        inputs.print(QStringLiteral("[assetgen] quiz sounds: ") + why + QStringLiteral("; skipped"));
        writer.removePath(QStringLiteral("assets/review/correct.wav"));
        writer.removePath(QStringLiteral("assets/review/wrong.wav"));
        writer.writeFile(QString::fromLatin1(kQuizSoundManifest), toJsonBytes(Json{{"skipped", why.toStdString()}, {"sounds", 0}}));
        return QStringList{QStringLiteral("quiz sounds: ") + why};
    };
    const ToolRunner runner(inputs.cache);
    const QString soxVersion = quizSoundVersion(inputs, QStringLiteral("sox"));
    QList<QByteArray> converted;
    QList<QuizSoundPcm> decoded;
    for (const QuizSoundSource &source : kQuizSoundSources) {
        const QString path = inputs.sounds + QLatin1Char('/') + QString::fromLatin1(source.input);
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            return skip(path + QStringLiteral(" not found (install ") + QString::fromLatin1(kQuizSoundPackage) + QStringLiteral(")"));
        }
        ToolRunner::Run run;
        run.program = inputs.sox;
        run.version = soxVersion;
        // No dither, so the same input always gives the same samples; cut at 0.9 s and
        // faded out over its last 80 ms.
        run.arguments = {QStringLiteral("-D"), QStringLiteral("in.oga"), QStringLiteral("-b"), QStringLiteral("16"), QStringLiteral("-e"),
            QStringLiteral("signed-integer"), QStringLiteral("-c"), QStringLiteral("1"), QStringLiteral("-r"), QStringLiteral("44100"),
            QStringLiteral("out.wav"), QStringLiteral("trim"), QStringLiteral("0"), QStringLiteral("0.9"), QStringLiteral("fade"),
            QStringLiteral("t"), QStringLiteral("0"), QStringLiteral("-0"), QStringLiteral("0.08")};
        run.inputs = {{QStringLiteral("in.oga"), file.readAll()}};
        const ToolRunner::Result result = runner.run(run);
        // The name searched for must stay equal to the output name in the sox arguments above.
        const auto out = std::find_if(
            result.outputs.begin(), result.outputs.end(), [](const ToolRunner::File &f) { return f.first == QStringLiteral("out.wav"); });
        if (!result.finished || result.exitCode != 0 || out == result.outputs.end()) {
            return skip(QStringLiteral("sox failed on ") + QString::fromLatin1(source.input) + QStringLiteral(": ")
                + (result.error.isEmpty() ? QString::fromUtf8(result.log.trimmed()) : result.error));
        }
        std::optional<QuizSoundPcm> pcm = readQuizSoundPcm(out->second);
        if (!pcm || pcm->samples.isEmpty()) {
            return skip(QStringLiteral("sox wrote no 16-bit PCM for ") + QString::fromLatin1(source.input));
        }
        converted.append(out->second);
        decoded.append(*pcm);
    }
    // The wrong sound to the right one's loudness, as far as full scale allows.
    const double target = decoded[0].rms();
    // The first term matches the loudness, the second keeps the loudest sample at 0.999 of full
    // scale. With target 0.2, RMS 0.05 and peak 0.5 the terms are 4 and 1.998, so 1.998 is used
    // and the sound stays quieter than the target. The 1e-9 floors avoid a division by zero for
    // silence.
    const double gain = std::min(target / std::max(decoded[1].rms(), 1e-9), 0.999 / std::max(decoded[1].peak(), 1e-9));
    converted[1] = scaledQuizSound(converted[1], decoded[1], gain);
    // Decoded again so that the manifest gives the loudness after scaling. The result can be
    // dereferenced unchecked because scaling changes sample bytes only, and the same header has
    // already been accepted once.
    decoded[1] = *readQuizSoundPcm(converted[1]);

    Json files = Json::array();
    for (int i = 0; i < 2; ++i) {
        const QuizSoundSource &source = kQuizSoundSources[i];
        writer.writeFile(QString::fromLatin1(source.output), converted[i]);
        // Silence is reported as -180 dB instead of minus infinity.
        const double rmsDb = 20 * std::log10(std::max(decoded[i].rms(), 1e-9));
        files.push_back(Json{{"file", source.output}, {"from", source.input}, {"copyright", source.copyright}, {"license", source.licence},
            {"seconds", std::round(decoded[i].seconds() * 1000) / 1000}, {"rms_db", std::round(rmsDb * 10) / 10},
            {"bytes", qint64(converted[i].size())}});
    }
    const Json manifest{
        {"source", (QStringLiteral("Debian ") + quizSoundVersion(inputs, QString::fromLatin1(kQuizSoundPackage))).toStdString()},
        {"converted_with", (QStringLiteral("Debian ") + soxVersion).toStdString()}, {"format", "16-bit PCM WAV, mono, 44100 Hz"},
        {"gain_wrong", std::round(gain * 1000) / 1000}, {"sounds", files}};
    writer.writeFile(QString::fromLatin1(kQuizSoundManifest), toJsonBytes(manifest));
    inputs.print(QStringLiteral("[assetgen] quiz sounds: 2 sounds in %1 ms").arg(timer.elapsed()));
    return {};
}
