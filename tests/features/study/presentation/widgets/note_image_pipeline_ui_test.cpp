// The image button's pipeline against the local backend: what is sent for moderation
// (the picked bytes, or a PNG at most 768 wide), the verdicts, and the stored copy.

#include "features/study/presentation/widgets/note_image_pipeline.h"

#include "backend_test_fixture.h"
#include "test_support.h"
#include "utils/app_paths.h"
#include "utils/file_writes.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <cmath>
#include <variant>

namespace {

// A photograph-like JPEG (noise does not compress) of about the size asked for.
QByteArray noisyJpeg(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // A fixed seed repeats the same noise on each run, so the size of the picture does not vary
    // from run to run.
    QRandomGenerator random(7);
    for (int y = 0; y < height; ++y) {
        // The cast holds because Format_RGB32 keeps each pixel in 32 bits, the size of a QRgb.
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // Red is noise, green and blue are ramps that stay below 255: in a picture 200 wide, x
            // = 100 gives green 127.
            line[x] = qRgb(int(random.bounded(256)), (x * 255) / width, (y * 255) / height);
        }
    }
    QByteArray bytes;
    // The buffer writes through this pointer, so `bytes` is declared first and outlives it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 92);
    return bytes;
}

// The first such JPEG, in steps of a tenth of the width, that holds at least `bytes`.
QByteArray noisyJpegOfAbout(qsizetype bytes)
{
    // Widths run 200, 220, 242, 266 and so on in integer steps. There is no upper bound: the loop
    // ends because a larger picture of noise takes more bytes. A step adds about 21 percent of
    // area, so the result can exceed the request by roughly that much.
    for (int width = 200;; width = width * 11 / 10) {
        QByteArray jpeg = noisyJpeg(width, width * 3 / 4);
        if (jpeg.size() >= bytes) {
            return jpeg;
        }
    }
}

// A flat colour makes a file of few bytes, and the default 40 x 30 is the size the tests look for
// after re-encoding.
QByteArray encodedImage(const char *format, int width = 40, int height = 30)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(0x88, 0x44, 0x22));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// Runs pickNoteImageEmbed with a scripted picker and a scripted moderation reply, on a fake clock.
// Tests then read the request log for what was sent and the images folder for what was kept.
class NoteImagePipelineTest : public BackendTest
{
protected:
    void SetUp() override
    {
        signInAsServiceClient();
        // Approval is the default, so a test scripts a reply of its own just for other verdicts.
        allow(Json{{"allowed", true}});
    }

    void allow(const Json &reply)
    {
        // Earlier scripts are cleared first, which lets a later call replace the verdict instead
        // of adding to it.
        emulator.clearFunctionScripts();
        emulator.scriptFunction(QStringLiteral("moderate-image"), Json{{"times", 0}, {"reply", {{"mode", "json"}, {"body", reply}}}});
    }

    // Picks `bytes` as `name`; the embed, or the sentence it was refused with.
    std::variant<std::optional<NoteBlock>, QString> pick(const QString &name, const QByteArray &bytes)
    {
        NoteImagePipelineDeps deps;
        deps.client = client.get();
        deps.clock = &clock;
        // A coroutine lambda reads its captures from the closure, which must live until the task
        // ends. `deps` holds it, and runTask returns first.
        deps.pick = [name, bytes]() -> Task<std::optional<PickedNoteImage>> { co_return PickedNoteImage{name, bytes}; };
        // The result has three outcomes: a block, an empty optional when nothing was inserted, or
        // the sentence of a refusal. Any other exception passes through and fails the test.
        try {
            return TestSupport::runTask(pickNoteImageEmbed(deps));
        } catch (const NoteImageBlockedException &error) {
            return error.message();
        }
    }

    // The body of the last moderation request.
    Json lastSent() const
    {
        const auto calls = emulator.requests(QStringLiteral("POST"), QStringLiteral("/functions/v1/moderate-image"));
        // With no request logged the result is a null Json, which differs from any real body.
        return calls.isEmpty() ? Json() : calls.last().bodyJson();
    }

    // Empty both when the folder holds no files and when it was never made.
    QStringList storedFiles() const { return QDir(noteImagesDir(AppPaths::documents())).entryList(QDir::Files); }
};

} // namespace

TEST_F(NoteImagePipelineTest, SmallImagesGoUnchangedAndLargeOnesAsAReducedPng)
{
    const QByteArray small = noisyJpegOfAbout(500 * 1024);
    // The search guarantees a lower bound of 512000 bytes and no upper one, so the sample is
    // checked against the limit before it is relied on.
    ASSERT_LE(small.size(), kNoteImageUnchangedLimit);
    const auto attached = pick(QStringLiteral("Retreat.JPG"), small);
    ASSERT_TRUE(std::holds_alternative<std::optional<NoteBlock>>(attached));
    const std::optional<NoteBlock> block = std::get<0>(attached);
    ASSERT_TRUE(block);
    EXPECT_EQ(lastSent(), (Json{{"image", ss(QString::fromLatin1(small.toBase64()))}, {"media_type", "image/jpeg"}}));
    EXPECT_EQ(block->source, NoteEmbedSource::image);
    EXPECT_EQ(block->label, QStringLiteral("Retreat.JPG"));
    EXPECT_TRUE(block->snapshot.isEmpty());
    const QString path = qs(block->ref["path"].get<std::string>());
    // The stored name comes from the clock's microseconds and not from the picked name; of
    // "Retreat.JPG" only the type survives, as ".jpg".
    EXPECT_EQ(path,
        noteImagesDir(AppPaths::documents()) + QStringLiteral("/note-img-") + QString::number(clock.nowUs()) + QStringLiteral(".jpg"));
    QByteArray stored;
    ASSERT_TRUE(FileWrites::readAll(path, &stored));
    EXPECT_EQ(stored, small);

    const QByteArray large = noisyJpegOfAbout(2 * 1024 * 1024);
    ASSERT_GT(large.size(), kNoteImageUnchangedLimit);
    // File names are taken from the fake clock, so time has to move or the second picture would
    // get the first one's path.
    clock.advance(std::chrono::seconds(1));
    const auto reduced = pick(QStringLiteral("big.jpeg"), large);
    ASSERT_TRUE(std::holds_alternative<std::optional<NoteBlock>>(reduced) && std::get<0>(reduced))
        << (std::holds_alternative<QString>(reduced) ? std::get<QString>(reduced).toStdString() : "no block");
    const Json sent = lastSent();
    EXPECT_EQ(sent["media_type"], "image/png");
    const QImage png = QImage::fromData(QByteArray::fromBase64(QByteArray::fromStdString(sent["image"].get<std::string>())), "PNG");
    const QSize full = QImage::fromData(large).size();
    // The height follows the original proportions, rounded to the nearest pixel: 1000 x 750 would
    // become 768 x 576.
    EXPECT_EQ(png.size(), QSize(768, int(std::lround(768.0 * full.height() / full.width()))));
    // The reduction applies to the moderation copy alone; the note keeps the picked bytes.
    ASSERT_TRUE(FileWrites::readAll(qs(std::get<0>(reduced)->ref["path"].get<std::string>()), &stored));
    EXPECT_EQ(stored, large);
}

TEST_F(NoteImagePipelineTest, TheSizeLimitAndTheExtensionDecideWhatIsReencoded)
{
    // Data after a PNG's end is ignored by decoders, so padding gives exact sizes.
    QByteArray atLimit = encodedImage("PNG");
    // Zero bytes fill the gap between the small PNG and the limit, so the limit itself is tested
    // as still unchanged.
    atLimit.append(QByteArray(int(kNoteImageUnchangedLimit - atLimit.size()), '\0'));
    ASSERT_EQ(atLimit.size(), kNoteImageUnchangedLimit);
    const auto unchanged = pick(QStringLiteral("PHOTO.PNG"), atLimit);
    ASSERT_TRUE(std::holds_alternative<std::optional<NoteBlock>>(unchanged) && std::get<0>(unchanged));
    EXPECT_TRUE(qs(std::get<0>(unchanged)->ref["path"].get<std::string>()).endsWith(QStringLiteral(".png")));
    EXPECT_EQ(lastSent(), (Json{{"image", ss(QString::fromLatin1(atLimit.toBase64()))}, {"media_type", "image/png"}}));

    clock.advance(std::chrono::seconds(1));
    // One byte more is enough for re-encoding. The sent picture keeps its 40 x 30, so a narrow one
    // is not stretched to 768.
    const QByteArray over = atLimit + '\0';
    ASSERT_TRUE(std::holds_alternative<std::optional<NoteBlock>>(pick(QStringLiteral("PHOTO.PNG"), over)));
    EXPECT_NE(lastSent()["image"], ss(QString::fromLatin1(over.toBase64())));
    EXPECT_EQ(
        QImage::fromData(QByteArray::fromBase64(QByteArray::fromStdString(lastSent()["image"].get<std::string>()))).size(), QSize(40, 30));

    clock.advance(std::chrono::seconds(1));
    // Far below the limit, yet converted: a .bmp goes out as PNG whatever its size.
    const QByteArray bmp = encodedImage("BMP");
    ASSERT_TRUE(std::holds_alternative<std::optional<NoteBlock>>(pick(QStringLiteral("scan.bmp"), bmp)));
    EXPECT_EQ(lastSent()["media_type"], "image/png");
    EXPECT_EQ(QImage::fromData(QByteArray::fromBase64(QByteArray::fromStdString(lastSent()["image"].get<std::string>())), "PNG").size(),
        QSize(40, 30));

    const auto unreadable = pick(QStringLiteral("notes.txt"), QByteArray("not an image"));
    ASSERT_TRUE(std::holds_alternative<QString>(unreadable));
    EXPECT_EQ(std::get<QString>(unreadable), NoteImageMessages::kUnreadable);
    // The PNG at the limit, the one above it and the BMP, under three names thanks to the clock
    // steps. The unreadable file adds none.
    EXPECT_EQ(storedFiles().size(), 3);
}

TEST_F(NoteImagePipelineTest, RefusalsAndSigningOutWriteNothing)
{
    const QByteArray png = encodedImage("PNG");
    // A refusal with the category UNRELATED has its own sentence, and one without a category
    // counts as inappropriate. The text "true" is not the boolean, so it is taken as no verdict
    // rather than as approval.
    const std::pair<Json, QString> refusals[] = {
        {Json{{"allowed", false}, {"category", "UNRELATED"}}, NoteImageMessages::kUnrelated},
        {Json{{"allowed", false}}, NoteImageMessages::kInappropriate},
        {Json{{"allowed", "true"}}, NoteImageMessages::kVerify},
    };
    for (const auto &[reply, sentence] : refusals) {
        allow(reply);
        const auto refused = pick(QStringLiteral("a.png"), png);
        ASSERT_TRUE(std::holds_alternative<QString>(refused)) << reply.dump();
        EXPECT_EQ(std::get<QString>(refused), sentence);
    }
    EXPECT_TRUE(storedFiles().isEmpty());

    // Approval is restored and the log emptied, so the refusal below can come just from signing
    // out and the request count covers this pick alone.
    allow(Json{{"allowed", true}});
    emulator.clearRequestLog();
    TestSupport::runTask(client->signOut());
    // These 3 MiB are no picture at all, yet the answer is the sign-in sentence: that check comes
    // before decoding.
    const auto signedOut = pick(QStringLiteral("huge.bmp"), QByteArray(3 * 1024 * 1024, 'x'));
    ASSERT_TRUE(std::holds_alternative<QString>(signedOut));
    EXPECT_EQ(std::get<QString>(signedOut), NoteImageMessages::kSignIn);
    EXPECT_EQ(emulator.requestCount(QStringLiteral("POST"), QStringLiteral("/functions/v1/moderate-image")), 0);
    EXPECT_TRUE(storedFiles().isEmpty());

    // Only the picker is set, and the account is signed out by now. Cancelling still gives an
    // empty result instead of a sentence.
    NoteImagePipelineDeps cancelled;
    cancelled.pick = []() -> Task<std::optional<PickedNoteImage>> { co_return std::nullopt; };
    EXPECT_FALSE(TestSupport::runTask(pickNoteImageEmbed(cancelled)));
}

TEST_F(NoteImagePipelineTest, AFailedWriteInsertsNothing)
{
    // The documents folder is a file, so the images folder cannot be made.
    const QString blocked = AppPaths::documents() + QStringLiteral("-blocked");
    // Opening for writing creates the empty file that then stands where a folder is needed.
    QFile file(blocked);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    NoteImagePipelineDeps deps;
    deps.client = client.get();
    deps.clock = &clock;
    // Overrides the documents folder for this pick; the other tests leave it unset and find their
    // files under AppPaths::documents().
    deps.documents = blocked;
    deps.pick = []() -> Task<std::optional<PickedNoteImage>> {
        co_return PickedNoteImage{QStringLiteral("a.png"), encodedImage("PNG")};
    };
    // The picture is approved, so the pipeline gets as far as the write. Its failure comes back as
    // an empty optional, not as an exception.
    EXPECT_FALSE(TestSupport::runTask(pickNoteImageEmbed(deps)));
}
