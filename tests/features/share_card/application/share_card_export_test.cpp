/*
 * Covers turning a verse reference and PNG bytes into a private file to share. The reference
 * becomes a slug, the slug becomes the file name, and the file goes into a cache folder that only
 * the owner can open. The tests that write files redirect the app's paths to a scratch root first.
 */
#include "features/share_card/application/share_card_export.h"
#include "test_support.h"
#include "utils/app_paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using TestSupport::modeOf;

namespace {

TEST(ShareCardExportTest, SlugOfReferences)
{
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("1 John 4:7\u20138"), QStringLiteral("1-john-4-7-8")},
        {QStringLiteral("Psalm 23"), QStringLiteral("psalm-23")},
        {QString(), QStringLiteral("verse")},
        {QStringLiteral(" :–· "), QStringLiteral("verse")},
        {QStringLiteral("John 1:1 · G3056"), QStringLiteral("john-1-1-g3056")},
        {QStringLiteral("../../etc/passwd"), QStringLiteral("etc-passwd")},
    };
    for (const auto &[reference, slug] : cases) {
        EXPECT_EQ(shareCardSlug(reference), slug) << reference.toStdString();
    }
}

TEST(ShareCardExportTest, TempFileLandsInAPrivateFolder)
{
    TestSupport::ScopedAppPaths paths;
    const std::optional<ShareCardFile> file = shareCardTempFile(QByteArray("png-1"), QStringLiteral("John 3:16"));
    ASSERT_TRUE(file);
    EXPECT_EQ(file->name, QStringLiteral("john-3-16.png"));
    EXPECT_EQ(file->mimeType, QStringLiteral("image/png"));
    EXPECT_EQ(QFileInfo(file->path).fileName(), QStringLiteral("vellumar-john-3-16.png"));
    EXPECT_EQ(QFileInfo(file->path).absolutePath(), AppPaths::cache() + QStringLiteral("/share-cards"));
    EXPECT_EQ(modeOf(file->path), mode_t(0600));
    EXPECT_EQ(modeOf(QFileInfo(file->path).absolutePath()), mode_t(0700));

    // A later share of the same reference replaces the file.
    ASSERT_TRUE(shareCardTempFile(QByteArray("png-2"), QStringLiteral("John 3:16")));
    // Same reference, same slug, same path, so the first result's path now leads to the second
    // picture.
    QFile written(file->path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), QByteArray("png-2"));
}

TEST(ShareCardExportTest, RefusesAShareFolderThatIsALink)
{
    TestSupport::ScopedAppPaths paths;
    const QString elsewhere = paths.root() + QStringLiteral("/elsewhere");
    QDir().mkpath(elsewhere);
    QDir().mkpath(paths.root() + QStringLiteral("/cache"));
    // The link points to a real, writable folder, so a refusal can't come from a dangling target.
    // The empty folder checked at the end shows that nothing was written through the link.
    ASSERT_TRUE(QFile::link(elsewhere, paths.root() + QStringLiteral("/cache/share-cards")));
    EXPECT_FALSE(shareCardTempFile(QByteArray("png"), QStringLiteral("John 3:16")));
    EXPECT_TRUE(QDir(elsewhere).isEmpty());
}

TEST(ShareCardExportTest, DesktopHasNoPhotoLibrary)
{
    EXPECT_EQ(
        saveCardToGallery(QByteArray("png"), QStringLiteral("John 3:16")), QStringLiteral("This device can't save to a photo library"));
}

} // namespace
