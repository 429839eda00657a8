// What the note image pipeline decides without decoding images: stored names, which
// stored paths a card may read, and the moderation function's verdicts through the
// local backend.

#include "features/study/application/note_image_moderation.h"

#include "backend_test_fixture.h"
#include "test_support.h"
#include "utils/app_paths.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// A test must set client and, for a verdict from the function, sign in before it calls verdict(),
// which hands over client.get() as it stands. The emulator plays the backend and records the
// requests, so a test can check both the sentence shown and what was sent.
class NoteImageModerationTest : public BackendTest
{
protected:
    // The error sentence the moderation of a small payload ends with; empty when allowed.
    QString verdict()
    {
        // Only NoteImageBlockedException is turned into text. Another exception type leaves
        // verdict() and fails the test, so the cases with a broken reply also prove that the
        // moderation wraps such failures itself.
        try {
            TestSupport::runTask(moderateNoteImage(client.get(), NoteImagePayload{QStringLiteral("AAAA"), QStringLiteral("image/png")}));
            return QString();
        } catch (const NoteImageBlockedException &error) {
            return error.message();
        }
    }
};

// Must return void, because a fatal ASSERT needs that. A failed open ends only this helper, not
// the calling test. The file is closed when it goes out of scope, so the bytes are on disk before
// a path is checked.
void writeNoteImageFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

TEST(NoteImageNamesTest, StoredNamesKeepAPlainLowerCaseExtension)
{
    // The extension is what follows the last dot, stripped to plain letters, lower-cased and cut
    // to ten characters. "odd.p/n\g!" leaves "png", sixteen letters shrink to "abcdefghij", and
    // where nothing is left, as with Greek letters or a trailing dot, "img" stands in.
    const std::pair<const char *, const char *> names[] = {
        {"PHOTO.PNG", "png"},
        {"holiday.photo.JPeG", "jpeg"},
        {"no extension", "img"},
        {"trailing.", "img"},
        {"odd.p/n\\g!", "png"},
        {"long.abcdefghijklmnop", "abcdefghij"},
        {"greek.\u03B1\u03B2", "img"},
    };
    for (const auto &[name, extension] : names) {
        EXPECT_EQ(noteImageExtension(QString::fromUtf8(name)), QString::fromLatin1(extension)) << name;
    }
    EXPECT_EQ(noteImageStoredName(QStringLiteral("PHOTO.PNG"), 1700000000123456), QStringLiteral("note-img-1700000000123456.png"));
    EXPECT_EQ(noteImageMediaType(QStringLiteral("jpg")), QStringLiteral("image/jpeg"));
    EXPECT_EQ(noteImageMediaType(QStringLiteral("webp")), QStringLiteral("image/webp"));
    EXPECT_FALSE(noteImageMediaType(QStringLiteral("bmp")));

    // The limit is inclusive: exactly this many bytes pass through as base64, one byte more gives
    // no payload. The bytes are no real PNG, so size and extension decide here, not content.
    const QByteArray limit(int(kNoteImageUnchangedLimit), 'x');
    EXPECT_EQ(unchangedNoteImagePayload(limit, QStringLiteral("png")),
        (NoteImagePayload{QString::fromLatin1(limit.toBase64()), QStringLiteral("image/png")}));
    EXPECT_FALSE(unchangedNoteImagePayload(limit + 'x', QStringLiteral("png")));
    // Far below the limit, yet refused, because the extension has no media type to send.
    EXPECT_FALSE(unchangedNoteImagePayload(QByteArray("x"), QStringLiteral("bmp")));
}

TEST(NoteImageNamesTest, OnlyRegularFilesInsideTheNoteImagesFolderAreRead)
{
    TestSupport::ScopedAppPaths paths;
    const QString documents = AppPaths::documents();
    const QString folder = noteImagesDir(documents);
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString own = folder + QStringLiteral("/note-img-1.png");
    writeNoteImageFile(own, "png bytes");
    const QString outside = documents + QStringLiteral("/secret.txt");
    writeNoteImageFile(outside, "not yours");
    // The first argument is the target. One link inside the folder leads out of it and the other
    // leads to an image within it, so the cases below show that the target decides, not where the
    // link lies.
    ASSERT_TRUE(QFile::link(outside, folder + QStringLiteral("/note-img-2.png")));
    ASSERT_TRUE(QFile::link(own, folder + QStringLiteral("/note-img-3.png")));
    // A folder with an image's name, to show that a matching extension is not enough.
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/sub.png")));

    // The path must be absolute and must still lie in the folder once ".." and links are resolved.
    // A device, a missing file, a directory and an empty path give false instead of an error.
    const std::pair<QString, bool> cases[] = {
        {own, true},
        {folder + QStringLiteral("/note-img-3.png"), true},
        {folder + QStringLiteral("/../secret.txt"), false},
        {folder + QStringLiteral("/note-img-2.png"), false},
        {QStringLiteral("/dev/zero"), false},
        {folder + QStringLiteral("/missing.png"), false},
        {folder + QStringLiteral("/sub.png"), false},
        {folder, false},
        {QString(), false},
        {QStringLiteral("note_images/note-img-1.png"), false},
    };
    for (const auto &[path, readable] : cases) {
        EXPECT_EQ(isReadableNoteImagePath(path, documents), readable) << path.toStdString();
    }
}

TEST_F(NoteImageModerationTest, VerdictsOfTheModerationFunctionBecomeTheirSentences)
{
    client = makeClient(secrets);
    // Signed out, the sentence comes without a request: the count below stays at zero.
    EXPECT_EQ(verdict(), NoteImageMessages::kSignIn);
    EXPECT_EQ(emulator.requestCount(QStringLiteral("POST"), QStringLiteral("/functions/v1/moderate-image")), 0);
    signIn(*client);

    // Only a real boolean true allows the image; the string "true" and a reply that is no object
    // both end in kVerify. On a refusal "UNRELATED" has its own sentence, and a missing or other
    // category falls back to kInappropriate.
    const std::pair<Json, QString> replies[] = {
        {Json{{"allowed", true}}, QString()},
        {Json{{"allowed", false}, {"category", "UNRELATED"}}, NoteImageMessages::kUnrelated},
        {Json{{"allowed", false}}, NoteImageMessages::kInappropriate},
        {Json{{"allowed", false}, {"category", "violence"}}, NoteImageMessages::kInappropriate},
        {Json{{"allowed", "true"}}, NoteImageMessages::kVerify},
        {Json::array(), NoteImageMessages::kVerify},
    };
    for (const auto &[reply, sentence] : replies) {
        emulator.clearFunctionScripts();
        emulator.scriptFunction(QStringLiteral("moderate-image"), Json{{"reply", {{"mode", "json"}, {"body", reply}}}});
        EXPECT_EQ(verdict(), sentence) << reply.dump();
    }
    // A server error reads the same to the user as a reply that can't be understood.
    emulator.clearFunctionScripts();
    emulator.scriptFunction(
        QStringLiteral("moderate-image"), Json{{"reply", {{"mode", "json"}, {"status", 500}, {"body", {{"error", "down"}}}}}});
    EXPECT_EQ(verdict(), NoteImageMessages::kVerify);

    const auto calls = emulator.requests(QStringLiteral("POST"), QStringLiteral("/functions/v1/moderate-image"));
    // Stops the test here if nothing was sent, since first() on an empty list is undefined.
    ASSERT_FALSE(calls.isEmpty());
    EXPECT_EQ(calls.first().authKind, QStringLiteral("user"));
    EXPECT_EQ(calls.first().bodyJson(), (Json{{"image", "AAAA"}, {"media_type", "image/png"}}));
}
