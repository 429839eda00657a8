#include "shared/widgets/reading_font.h"

#include "services/assets/asset_source.h"

#include <QFontDatabase>

#include <gtest/gtest.h>

TEST(ReadingFontTest, AppliesKnownFamiliesAndKeepsTheStyleOtherwise)
{
    QFont base(QStringLiteral("DejaVu Sans"));
    base.setPointSizeF(13);

    const QFont unknown = applyReadingFont(QStringLiteral("No Such Family 20"), base, 600);
    EXPECT_EQ(unknown.family(), base.family());
    EXPECT_EQ(unknown.weight(), QFont::DemiBold);
    EXPECT_EQ(unknown.pointSizeF(), 13);

    EXPECT_EQ(applyReadingFont(QStringLiteral("system"), base).family(), base.family());
    EXPECT_EQ(applyReadingFont(QString(), base, 450).weight(), QFont::Normal);
    EXPECT_EQ(applyReadingFont(QStringLiteral("KJV1611"), base).family(), QStringLiteral("KJV1611"));

    // Installed by the setup script.
    ASSERT_TRUE(QFontDatabase::hasFamily(QStringLiteral("DejaVu Serif")));
    const QFont serif = applyReadingFont(QStringLiteral("DejaVu Serif"), base, 700);
    EXPECT_EQ(serif.family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(serif.weight(), QFont::Bold);

    // Only a font with Greek and Hebrew is used for original words.
    EXPECT_EQ(applyOriginalLanguageFont(QStringLiteral("DejaVu Serif"), base).family(), base.family());
    if (QFontDatabase::hasFamily(QStringLiteral("Cardo"))) {
        EXPECT_EQ(applyOriginalLanguageFont(QStringLiteral("Cardo"), base).family(), QStringLiteral("Cardo"));
    }
}

TEST(ReadingFontTest, WeightsOutsideTheHundredsAreNormal)
{
    for (const auto &[weight, expected] : {std::pair{100, QFont::Thin}, {400, QFont::Normal}, {900, QFont::Black}, {450, QFont::Normal},
             {0, QFont::Normal}, {1000, QFont::Normal}}) {
        EXPECT_EQ(readingFontWeight(weight), expected) << weight;
    }
}

TEST(ReadingFontTest, AFamilyInstalledLaterIsUsedFromThen)
{
    // A family fontconfig does not know, added as the share cards add theirs.
    const QString family = QStringLiteral("UnifrakturMaguntia");
    FileAssetSource assets(FileAssetSource::defaultRoots());
    const QString file = QStringLiteral("assets/fonts/unifrakturmaguntia-latin-400-normal.woff2");
    if (QFontDatabase::hasFamily(family) || !assets.exists(file)) {
        GTEST_SKIP() << "the generated card fonts are not there, or the family is installed";
    }
    const QFont base(QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(applyReadingFont(family, base).family(), base.family());
    EXPECT_EQ(applyReadingFont(family, base).family(), base.family());

    const std::optional<QByteArray> bytes = assets.read(file);
    ASSERT_TRUE(bytes);
    ASSERT_GE(QFontDatabase::addApplicationFontFromData(*bytes), 0);
    EXPECT_EQ(applyReadingFont(family, base).family(), family);
}
