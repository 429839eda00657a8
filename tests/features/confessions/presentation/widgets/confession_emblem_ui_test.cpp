// The emblem: which art each document shows, the monogram fallback for missing art, the
// painted disc, and grabs of the built-in documents' emblems in a dark and a light palette.

#include "features/confessions/presentation/widgets/confession_emblem.h"

#include "services/assets/asset_source.h"
#include "services/confessions/confession_library_service.h"
#include "shared/state/app_colors.h"
#include "theme/color_conversion.h"

#include "offline_confession_library.h"
#include "test_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QImage>

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

// Only the fields a test passes are set. With title and abbreviation left empty, the emblem has
// just the id to choose its art by.
ConfessionMeta confessionEmblemMeta(const QString &id, const QString &title = {}, const QString &abbreviation = {})
{
    ConfessionMeta meta;
    meta.id = id;
    meta.title = title;
    meta.abbreviation = abbreviation;
    return meta;
}

// Points the process-wide asset source at the repository's files for the length of one test. It
// must be declared before any emblem, so that the source is in place when the emblem looks up its
// art.
struct ConfessionEmblemAssets
{
    // Members are constructed before this body runs, so the address taken here is that of a
    // finished object.
    ConfessionEmblemAssets() { AssetSource::setInstance(&files); }
    // Clears the pointer while the member still exists, as members are destroyed after this body.
    // Without it the global would dangle into the next test.
    ~ConfessionEmblemAssets() { AssetSource::setInstance(nullptr); }
    FileAssetSource files{{TestSupport::generatedAssetRoot(), TestSupport::sourceRoot()}};
};

} // namespace

TEST(ConfessionEmblemTest, ShowsTheMarkOfItsDocumentOrTheMonogram)
{
    ConfessionEmblemAssets assets;
    // Two ids of different documents that share one mark: the art compares equal, and its asset
    // path names the common file.
    const ConfessionEmblem shorter(confessionEmblemMeta("westminster-shorter-catechism"), 68);
    const ConfessionEmblem government(confessionEmblemMeta("form-presbyterial-government"), 68);
    // ASSERT stops the test here if there is no art, because the lines below dereference the
    // optional.
    ASSERT_TRUE(shorter.shownArt().has_value());
    EXPECT_EQ(shorter.shownArt(), government.shownArt());
    EXPECT_TRUE(shorter.shownArt()->asset.endsWith("westminster-standards.svg"));

    const ConfessionEmblem augsburg(confessionEmblemMeta("augsburg-confession", "Augsburg Confession"), 68);
    ASSERT_TRUE(augsburg.shownArt().has_value());
    EXPECT_EQ(augsburg.shownArt()->mode, ConfessionEmblemMode::markColor);

    // No picture ships for these: their art does not read, so the monogram shows.
    const ConfessionEmblem heidelberg(confessionEmblemMeta("heidelberg-catechism", "Heidelberg Catechism", "HC"), 68);
    EXPECT_EQ(heidelberg.shownArt(), std::nullopt);
    EXPECT_EQ(heidelberg.monogram(), QStringLiteral("HC"));

    // With no abbreviation given, the monogram comes from the title: "Catechism of Geneva" yields
    // C and G, and the "of" between them is skipped.
    const ConfessionEmblem geneva(confessionEmblemMeta("geneva-catechism", "Catechism of Geneva"), 46);
    EXPECT_EQ(geneva.shownArt(), std::nullopt);
    EXPECT_EQ(geneva.monogram(), QStringLiteral("CG"));
    // The widget leaves room for the shadow around the disc.
    EXPECT_EQ(geneva.discRect().size(), QSizeF(46, 46));
    EXPECT_GT(geneva.discRect().left(), 0);
}

TEST(ConfessionEmblemTest, PaintsANavyDiscWithAGoldRimAndMark)
{
    ConfessionEmblemAssets assets;
    ConfessionEmblem emblem(confessionEmblemMeta("nicene-creed"), 68);
    // The image is read with widget coordinates below, which fit its pixels when the device pixel
    // ratio is 1.
    const QImage image = emblem.grab().toImage();
    const QRectF disc = emblem.discRect();
    const QPoint centre = disc.center().toPoint();
    // Between the rim and the mark the disc is navy; the rim is gold over it.
    EXPECT_EQ(image.pixelColor(centre.x(), int(disc.top() + 6)), confessionEmblemNavy());
    // The leftmost column of the disc at mid-height, where the rim lies. Red and green are checked
    // against lower bounds only, so the exact gold may vary.
    const QColor rim = image.pixelColor(int(disc.left() + 0.5), centre.y());
    EXPECT_GT(rim.red(), 150);
    EXPECT_GT(rim.green(), 110);
    // Some of the mark is gold.
    int gold = 0;
    for (int y = int(disc.top()); y < int(disc.bottom()); ++y) {
        for (int x = int(disc.left() + 14); x < int(disc.right() - 14); ++x)
            gold += image.pixelColor(x, y).red() > 200 ? 1 : 0;
    }
    EXPECT_GT(gold, 40);
}

TEST(ConfessionEmblemTest, GrabsOfTheBuiltInDocuments)
{
    REQUIRE_OPEN_DATA_ASSET("assets/confessions/westminster_confession.json");
    ConfessionEmblemAssets assets;
    OfflineConfessionLibrary offline(assets.files);
    const QList<ConfessionDocument> documents = runTask(offline.library.loadCatalog());
    // The count is pinned: adding or dropping a built-in document means changing this number too.
    ASSERT_EQ(documents.size(), 25);
    // The pictures land beside the test executable. They are compared with nothing; the test only
    // requires that each one is written.
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/confession-shots");
    QDir().mkpath(folder);
    for (const char *palette : {"dark", "light"}) {
        // This changes colours shared by the whole process, so it must come before the strip and
        // its emblems are built.
        AppColors::applyPalette(BibleThemePalette::byId(QString::fromUtf8(palette)));
        for (const double size : {68.0, 46.0}) {
            QWidget strip;
            QPalette colours = strip.palette();
            colours.setColor(QPalette::Window, toQColor(AppColors::background()));
            strip.setPalette(colours);
            strip.setAutoFillBackground(true);
            auto *row = new QHBoxLayout(&strip);
            for (const ConfessionDocument &document : documents)
                row->addWidget(new ConfessionEmblem(document.meta, size));
            // The strip is never shown, so it takes its size from the layout here; the grab then
            // covers the whole row.
            strip.adjustSize();
            EXPECT_TRUE(strip.grab().save(QStringLiteral("%1/emblems-%2-%3.png").arg(folder, QString::fromUtf8(palette)).arg(int(size))));
        }
    }
    // Later tests in this process would otherwise inherit the light palette. The loop uses EXPECT,
    // which does not return early, so a failed save still reaches this line.
    AppColors::resetToInitial();
}
