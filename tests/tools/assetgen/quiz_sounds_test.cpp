// The quiz answer sounds as the generator converts them from the freedesktop sound theme:
// short 16-bit PCM files of one loudness, the same bytes on every run.

#include "quiz_sounds.h"

#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace {

const QString kQuizSoundTheme = QStringLiteral("/usr/share/sounds/freedesktop/stereo");

// A file that cannot be opened reads as empty bytes, so two missing sounds would compare equal;
// the decoding asserted after the comparison is what rules that out.
QByteArray quizSoundRead(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(QuizSounds, ConvertsBothSoundsToShortEvenPcmAndRepeatsItsBytes)
{
    if (!QFile::exists(kQuizSoundTheme + QStringLiteral("/complete.oga"))) {
        GTEST_SKIP() << "sound-theme-freedesktop is not installed";
    }
    QTemporaryDir first;
    QTemporaryDir second;
    QStringList printed;
    // Each run has its own directory and writer, so the second cannot pick up files from the first
    // and the bytes can be compared afterwards.
    for (QTemporaryDir *dir : {&first, &second}) {
        AssetWriter writer(dir->path());
        QuizSoundInputs inputs;
        inputs.sounds = kQuizSoundTheme;
        inputs.print = [&](const QString &line) { printed.append(line); };
        EXPECT_TRUE(generateQuizSounds(inputs, writer).isEmpty()) << printed.join(QLatin1Char('\n')).toStdString();
    }
    QList<double> loudness;
    for (const char *name : {"correct.wav", "wrong.wav"}) {
        const QString path = QStringLiteral("/assets/review/") + QString::fromLatin1(name);
        const QByteArray bytes = quizSoundRead(first.path() + path);
        EXPECT_EQ(bytes, quizSoundRead(second.path() + path)) << name;
        const std::optional<QuizSoundPcm> pcm = readQuizSoundPcm(bytes);
        // Stops the test here, because the checks below read through the value and the comparison
        // after the loop needs both loudness entries.
        ASSERT_TRUE(pcm) << name;
        // Format tag 1 is plain PCM in a WAVE header.
        EXPECT_EQ(pcm->formatTag, 1);
        EXPECT_EQ(pcm->bitsPerSample, 16);
        EXPECT_EQ(pcm->channels, 1);
        EXPECT_EQ(pcm->sampleRate, 44100);
        EXPECT_GT(pcm->seconds(), 0.1);
        EXPECT_LE(pcm->seconds(), 0.9 + 1e-6);
        // A silent file would pass the fade-out check below, so the peak has to show that there is
        // sound at all.
        EXPECT_GT(pcm->peak(), 0.1) << name;
        // Faded out: the last samples are near silence.
        EXPECT_LT(std::abs(pcm->samples.last()), 600) << name;
        loudness.append(20 * std::log10(pcm->rms()));
    }
    // The values are decibels, so the limit is on a ratio: levels of 0.20 and 0.15 differ by about
    // 2.5 and pass, 0.20 and 0.10 differ by about 6 and fail.
    EXPECT_LT(std::abs(loudness[0] - loudness[1]), 3.0) << loudness[0] << " " << loudness[1];
    EXPECT_EQ(quizSoundRead(first.path() + QStringLiteral("/assets/review/generated-manifest.json")),
        quizSoundRead(second.path() + QStringLiteral("/assets/review/generated-manifest.json")));
}

TEST(QuizSounds, AMissingThemeSkipsTheSoundsWithAManifestLine)
{
    QTemporaryDir out;
    AssetWriter writer(out.path());
    QuizSoundInputs inputs;
    inputs.sounds = out.path() + QStringLiteral("/nowhere");
    inputs.print = [](const QString &) {};
    const QStringList skipped = generateQuizSounds(inputs, writer);
    // One entry stands for the whole missing theme, not one for each sound.
    ASSERT_EQ(skipped.size(), 1);
    EXPECT_FALSE(QFile::exists(out.path() + QStringLiteral("/assets/review/correct.wav")));
    EXPECT_TRUE(quizSoundRead(out.path() + QStringLiteral("/assets/review/generated-manifest.json")).contains("skipped"));
    EXPECT_FALSE(readQuizSoundPcm(QByteArray("not a wave file")));
    EXPECT_FALSE(readQuizSoundPcm(QByteArray()));
}

TEST(QuizSounds, TheBuildShipsBothSounds)
{
    const QString root = TestSupport::generatedAssetRoot() + QStringLiteral("/assets/review/");
    // The manifest tells whether the build made the sounds: the word "skipped", which the test
    // above expects for a missing theme, makes this test skip as well instead of failing on files
    // that were never written.
    if (!QFile::exists(root + QStringLiteral("generated-manifest.json"))
        || quizSoundRead(root + QStringLiteral("generated-manifest.json")).contains("skipped")) {
        GTEST_SKIP() << "the quiz sounds were not generated in this build";
    }
    for (const char *name : {"correct.wav", "wrong.wav"}) {
        const std::optional<QuizSoundPcm> pcm = readQuizSoundPcm(quizSoundRead(root + QString::fromLatin1(name)));
        ASSERT_TRUE(pcm) << name;
        EXPECT_LE(pcm->seconds(), 0.9 + 1e-6);
        EXPECT_GT(pcm->peak(), 0.1);
    }
}
