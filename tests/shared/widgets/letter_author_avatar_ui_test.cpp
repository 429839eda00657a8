/*
 * Checks the author avatar by reading its state and by rendering it and sampling pixels, at sizes
 * from 34 to 100. It draws a portrait when the reference leads to a readable picture and a
 * fallback otherwise. Files are prepared under a scoped app folder and web pictures are served by
 * the emulator, whose request count shows when a fetch was shared or repeated. Fetched pictures
 * pass through PortraitPictures::instance(), common to all avatars, so the order in which the
 * avatars are made matters in the last test.
 */
#include "shared/widgets/letter_author_avatar.h"

#include "backend_emulator.h"
#include "letter_portrait_fixture.h"
#include "shared/widgets/portrait_pictures.h"
#include "test_support.h"
#include "theme/color_conversion.h"
#include "ui_test_support.h"

#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using TestSupport::renderWidget;
using TestSupport::waitFor;

namespace {

const Color kAvatarTestColor = Color::rgb(0x9A6B2D);

// Compares red, green and blue one by one and leaves alpha out, which the callers check
// separately. The wide default tolerance leaves room for the small colour shifts of JPEG
// compression and scaling.
bool avatarPixelNear(const QColor &pixel, const QColor &expected, int tolerance = 24)
{
    return std::abs(pixel.red() - expected.red()) <= tolerance && std::abs(pixel.green() - expected.green()) <= tolerance
        && std::abs(pixel.blue() - expected.blue()) <= tolerance;
}

} // namespace

TEST(LetterAuthorAvatar, TheFallbackIsTheTintedLetterIconOnAFaintBoxInTheShapeAsked)
{
    // A round avatar has half its size as radius, 54 / 2 = 27; a square one has 12 whatever its
    // size.
    EXPECT_DOUBLE_EQ(LetterAuthorAvatar::cornerRadiusFor(54, true), 27);
    EXPECT_DOUBLE_EQ(LetterAuthorAvatar::cornerRadiusFor(54, false), 12);
    EXPECT_DOUBLE_EQ(LetterAuthorAvatar::cornerRadiusFor(96, false), 12);

    // An unset reference and one set to an empty string must both end in the fallback.
    for (const std::optional<QString> &none : {std::optional<QString>(), std::optional<QString>(QString())}) {
        LetterAuthorAvatar avatar(none, kAvatarTestColor, 100, false, nullptr, QStringLiteral("Polycarp"));
        EXPECT_EQ(avatar.size(), QSize(100, 100));
        EXPECT_DOUBLE_EQ(avatar.cornerRadius(), 12);
        EXPECT_FALSE(avatar.showsPortrait());
        // The icon takes 46 % of the box and is centred: 46 px of 100, with (100 - 46) / 2 = 27 on
        // each side.
        EXPECT_EQ(avatar.fallbackIconRect(), QRectF(27, 27, 46, 46));

        const QImage image = renderWidget(&avatar);
        // Inside the box, clear of the icon and the border: the colour at 12 %.
        const QColor fill = image.pixelColor(10, 50);
        // 12 % of 255 is 30.6, hence 31.
        EXPECT_NEAR(fill.alpha(), 31, 2);
        EXPECT_TRUE(avatarPixelNear(fill, toQColor(kAvatarTestColor), 6));
        // The 1 px border at 50 % (over the fill's edge).
        EXPECT_NEAR(image.pixelColor(0, 50).alpha(), 135, 8);
        // The icon is drawn in the colour itself, inside its 46 % box only.
        int iconPixels = 0;
        // The fill alone has an alpha near 31, so only pixels of the icon can pass 200. The loops
        // cover exactly the icon's rectangle, 27 to 72 both ways.
        for (int y = 27; y < 73; ++y) {
            for (int x = 27; x < 73; ++x) {
                iconPixels += image.pixelColor(x, y).alpha() > 200 ? 1 : 0;
            }
        }
        EXPECT_GT(iconPixels, 100);
        // Runs from just inside the border to just short of the icon's box at 27. An icon drawn
        // too large or off centre would push one of these pixels past 60.
        for (int x = 2; x < 25; ++x) {
            EXPECT_LT(image.pixelColor(x, 50).alpha(), 60) << x;
        }
        // The square's corner is rounded 12: its very corner stays clear.
        EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);
    }

    LetterAuthorAvatar round(std::nullopt, kAvatarTestColor, 100, true);
    EXPECT_DOUBLE_EQ(round.cornerRadius(), 50);
    const QImage disc = renderWidget(&round);
    // The point lies about 59 px from the centre of a circle of radius 50. The next one, 40 px to
    // the left of the centre, is inside the circle and still clear of the icon.
    EXPECT_EQ(disc.pixelColor(8, 8).alpha(), 0) << "outside the circle";
    EXPECT_NEAR(disc.pixelColor(10, 50).alpha(), 31, 2);

    // A fallback view replaces the drawn one, centred.
    auto *emblem = new QLabel(QStringLiteral("✝"));
    emblem->setFixedSize(40, 40);
    // The 40 px view in a 96 px box starts at (96 - 40) / 2 = 28.
    LetterAuthorAvatar withView(std::nullopt, kAvatarTestColor, 96, true, emblem);
    EXPECT_EQ(withView.fallbackView(), emblem);
    EXPECT_EQ(emblem->geometry(), QRect(28, 28, 40, 40));
    EXPECT_FALSE(emblem->isHidden());
    // With the drawn fallback this point would have the fill's alpha of about 31.
    EXPECT_EQ(renderWidget(&withView).pixelColor(10, 48).alpha(), 0) << "no drawn fallback under the view";
}

TEST(LetterAuthorAvatar, APortraitIsReadOnlyFromTheDownloadedContentAnAssetOrTheWeb)
{
    TestSupport::ScopedAppPaths paths;
    const QString inside = LetterPortraitFixture::writeDownloadedPortrait(QStringLiteral("early-church"));
    QTemporaryDir elsewhere;
    // Holds the same kind of valid JPEG as the accepted portrait, so it is the place of the file,
    // not its content, that gets it refused.
    const QString outside = elsewhere.filePath(QStringLiteral("portrait.jpg"));
    {
        // The inner scope closes the file, so its bytes are written out before an avatar may try
        // to read them.
        QFile file(outside);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(LetterPortraitFixture::twoToneJpeg());
    }
    const QString dotted = AppPaths::documents() + QStringLiteral("/letters/../../") + QFileInfo(outside).fileName();

    struct Case
    {
        QString portrait;
        bool shows;
    };
    for (const Case &c : std::vector<Case>{
             {inside, true},
             {outside, false},
             {dotted, false},
             {QStringLiteral("file://") + inside, false},
             {QStringLiteral("ftp://127.0.0.1/portrait.jpg"), false},
             {QStringLiteral("assets/../secret.jpg"), false},
             {AppPaths::documents() + QStringLiteral("/letters/early-church/missing.jpg"), false},
         }) {
        LetterAuthorAvatar avatar(c.portrait, kAvatarTestColor, 54, true);
        EXPECT_EQ(avatar.showsPortrait(), c.shows) << c.portrait.toStdString();
    }

    // The picture covers the box: its top half above, its bottom half below.
    LetterAuthorAvatar square(inside, kAvatarTestColor, 96, false, nullptr, QStringLiteral("Clement of Rome"));
    // In a 96 px box the two halves of the picture meet at 48, so rows 10 and 86 lie well inside
    // the upper and the lower colour.
    const QImage plain = renderWidget(&square);
    EXPECT_TRUE(avatarPixelNear(plain.pixelColor(48, 10), LetterPortraitFixture::kTop));
    EXPECT_TRUE(avatarPixelNear(plain.pixelColor(48, 86), LetterPortraitFixture::kBottom));
    EXPECT_EQ(plain.pixelColor(0, 0).alpha(), 0) << "clipped to the 12 px corner";

    // A writer of the focus table: enlarged 3.1 times about the top centre, so only the
    // upper part shows, the bottom of the box included.
    ScopedLetterPortraitFocusFragments focus({{QStringLiteral("clement"), LetterPortraitFocus::topCentre(3.1)}});
    // The fragment "clement" matches "Clement of Rome" without regard to case. At 3.1 times, row
    // 86 of the box shows row 86 / 3.1, about 28, of the picture, still above the middle at 48.
    LetterAuthorAvatar zoomed(inside, kAvatarTestColor, 96, false, nullptr, QStringLiteral("Clement of Rome"));
    EXPECT_DOUBLE_EQ(zoomed.focus().zoom, 3.1);
    const QImage enlarged = renderWidget(&zoomed);
    EXPECT_TRUE(avatarPixelNear(enlarged.pixelColor(48, 10), LetterPortraitFixture::kTop));
    EXPECT_TRUE(avatarPixelNear(enlarged.pixelColor(48, 86), LetterPortraitFixture::kTop));
    // Without a name the portrait's own reference is looked up.
    EXPECT_DOUBLE_EQ(LetterAuthorAvatar(inside, kAvatarTestColor, 96, false).focus().zoom, 1.0);
}

TEST(LetterAuthorAvatar, AnAddressIsFetchedOnceForEverySizeAndAFailureIsForgotten)
{
    BackendEmulator emu;
    emu.start();
    emu.putObject(QStringLiteral("letters"), QStringLiteral("portraits/ignatius.jpg"), LetterPortraitFixture::twoToneJpeg(), "image/jpeg");
    const QString address = emu.baseUrl() + QStringLiteral("/storage/v1/object/public/letters/portraits/ignatius.jpg");
    const QString missing = emu.baseUrl() + QStringLiteral("/storage/v1/object/public/letters/portraits/nobody.jpg");
    const auto fetchesOf = [&emu](const QString &name) {
        return emu.requestCount(QStringLiteral("GET"), QStringLiteral("/storage/v1/object/public/letters/portraits/") + name);
    };

    // Both avatars are made before the first answer can arrive, so the second has to join the
    // fetch already under way instead of starting its own.
    LetterAuthorAvatar small(address, kAvatarTestColor, 34, true);
    LetterAuthorAvatar large(address, kAvatarTestColor, 96, true);
    EXPECT_FALSE(small.showsPortrait()) << "the fallback while it loads";
    ASSERT_TRUE(waitFor([&] { return small.showsPortrait() && large.showsPortrait(); }));
    EXPECT_EQ(fetchesOf(QStringLiteral("ignatius.jpg")), 1);
    // Another size later decodes the bytes already fetched.
    LetterAuthorAvatar other(address, kAvatarTestColor, 54, false);
    // No wait before this check: the bytes are already held, so the portrait is there as soon as
    // the avatar is built.
    EXPECT_TRUE(other.showsPortrait());
    EXPECT_EQ(fetchesOf(QStringLiteral("ignatius.jpg")), 1);
    EXPECT_TRUE(avatarPixelNear(renderWidget(&other).pixelColor(27, 50), LetterPortraitFixture::kBottom));

    {
        LetterAuthorAvatar failed(missing, kAvatarTestColor, 54, true);
        // A failed portrait never turns showsPortrait true, so the end of the fetch is what can be
        // waited for.
        ASSERT_TRUE(waitFor([&] { return !PortraitPictures::instance().isFetching(missing); }));
        EXPECT_EQ(fetchesOf(QStringLiteral("nobody.jpg")), 1);
        EXPECT_FALSE(failed.showsPortrait());
        EXPECT_NEAR(renderWidget(&failed).pixelColor(10, 27).alpha(), 31, 2) << "the fallback stays";
    }
    // The failure was not kept: a later view asks again.
    LetterAuthorAvatar again(missing, kAvatarTestColor, 54, true);
    EXPECT_FALSE(again.showsPortrait());
    // The count rises from 1 to 2 only if the failure was dropped; a remembered one would leave
    // this waiting until it gives up.
    EXPECT_TRUE(waitFor([&] { return fetchesOf(QStringLiteral("nobody.jpg")) == 2; }));
}
