#include "shared/widgets/reading_font.h"

#include "constants/bible_translations.h"
#include "services/assets/asset_source.h"
#include "shared/state/reading_fonts.h"
#include "ui_test_support.h"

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

// Each family of the catalog draws in its own face once registered: the desktop's
// fontconfig families first, the app's staged files for the rest. KJV1611 is registered
// over the Fell types, whose files name their own family.
TEST(ReadingFontTest, EveryCatalogFamilyDrawsInARealFace)
{
    ASSERT_TRUE(TestSupport::loadReadingFonts());
    ASSERT_TRUE(TestSupport::loadStagedReadingFonts()) << "the generated fonts are missing (build the vellumar_assets target)";
    const QFont base(QStringLiteral("DejaVu Sans"));
    for (const ReadingFont &font : readingFontCatalog()) {
        if (font.id == QLatin1String("system")) {
            continue;
        }
        for (int weight : font.weights) {
            const QFont applied = applyReadingFont(font.id, base, weight);
            const QFontInfo info(applied);
            // A staged family whose files name their face otherwise draws in that face.
            const QString expected = QFontDatabase::hasFamily(font.id) ? font.id : QFont::substitute(font.id);
            EXPECT_EQ(info.family().toLower().toStdString(), expected.toLower().toStdString()) << font.id.toStdString() << " " << weight;
        }
    }
    EXPECT_EQ(QFont::substitute(QStringLiteral("KJV1611")).toLower().toStdString(), "im fell english");
    // Asked again, a staged family answers from the registry without registering twice.
    const int families = int(QFontDatabase::families().size());
    EXPECT_TRUE(ensureStagedReadingFont(QStringLiteral("Bitter")));
    EXPECT_EQ(int(QFontDatabase::families().size()), families);
    EXPECT_FALSE(ensureStagedReadingFont(QStringLiteral("EB Garamond")));
}

// A glimpse of a staged family (the font sheet's row) registers the face it shows; the
// family's other faces come the first time the reader asks for the family, so a heavier
// weight draws in its own face rather than a thickened regular.
TEST(ReadingFontTest, AGlimpseRegistersOneFaceAndTheFamilyFollowsOnUse)
{
    const QString family = QStringLiteral("PT Serif");
    const bool alreadyWhole = QFontDatabase::styles(family).size() > 1;
    const QFont glimpse = applyReadingFontFace(family, QFont(QStringLiteral("DejaVu Sans")));
    ASSERT_EQ(QFontInfo(glimpse).family(), family) << "the generated fonts are missing (build the vellumar_assets target)";
    if (!alreadyWhole) {
        EXPECT_EQ(QFontDatabase::styles(family).size(), 1);
    }
    // The bold-only face answers a glimpse at the regular weight.
    EXPECT_EQ(QFontInfo(applyReadingFontFace(QStringLiteral("UnifrakturCook"), QFont())).family(), QStringLiteral("UnifrakturCook"));

    const QFont bold = applyReadingFont(family, QFont(QStringLiteral("DejaVu Sans")), 700);
    EXPECT_EQ(QFontDatabase::styles(family).size(), 2);
    EXPECT_EQ(QFontInfo(bold).weight(), int(QFont::Bold));
    EXPECT_TRUE(ensureStagedReadingFont(family));
}

// Hebrew and Aramaic texts take Cardo when it is the reading font, at the chosen weight,
// and Noto Serif Hebrew otherwise; Syriac always its Noto font.
TEST(ReadingFontTest, ScriptTextsDrawInTheirScriptsFont)
{
    ASSERT_TRUE(TestSupport::loadReadingFonts());
    const auto face = [](const QString &language, const QString &chosen, int weight) {
        BibleTranslation translation;
        translation.language = language;
        const QString id = verseFontId(&translation, chosen);
        const QFont font = id == chosen ? applyReadingFont(id, QFont(), weight) : applyReadingFont(id, QFont());
        return std::pair{QFontInfo(font).family(), QFontInfo(font).weight()};
    };
    EXPECT_EQ(face(QStringLiteral("hbo"), QStringLiteral("Cardo"), 700), (std::pair{QStringLiteral("Cardo"), int(QFont::Bold)}));
    EXPECT_EQ(face(QStringLiteral("arc"), QStringLiteral("Lora"), 400).first, QStringLiteral("Noto Serif Hebrew"));
    if (QFontDatabase::hasFamily(QStringLiteral("Noto Sans Syriac"))) {
        EXPECT_EQ(face(QStringLiteral("syc"), QStringLiteral("Cardo"), 400).first, QStringLiteral("Noto Sans Syriac"));
    }
}
