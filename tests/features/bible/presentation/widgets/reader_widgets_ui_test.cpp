/*
 * Checks the verse tile, the translation pill and the header reference through their public
 * getters: fill and border colours over time, row heights, wording, and the callbacks that presses
 * and taps set off. The tiles share one style helper, whose ticker is a ManualTickerProvider, so a
 * colour change advances only by the time a test gives it. Tiles are laid out before their
 * heights, colours or hit areas are read.
 */
#include "features/bible/presentation/widgets/reader_chrome/reader_header_reference.h"
#include "features/bible/presentation/widgets/translation/translation_pill.h"
#include "features/bible/presentation/widgets/reading_surface/verse_tile_row.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "theme/color_conversion.h"
#include "ui_test_support.h"
#include "utils/ticker.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// The style keeps a bare pointer to `frames`, so each test declares its ticker before the tiles
// and lets it outlive them.
std::shared_ptr<VerseTileStyle> readerTileStyle(ManualTickerProvider &frames, bool numbers = true)
{
    auto style = std::make_shared<VerseTileStyle>();
    style->text = std::make_shared<FlowTextStyle>(fontPx(17, QFont(QStringLiteral("Cardo"))), QColor(Qt::black), 1.62);
    // A copy of the verse font, so turning it italic leaves the upright style made above
    // unchanged.
    QFont italic = style->text->font();
    italic.setItalic(true);
    style->omitted = std::make_shared<FlowTextStyle>(italic, QColor(Qt::gray), 1.62);
    style->numberFont = fontPx(11);
    style->verseNumbers = numbers;
    style->titleFont = fontPx(14);
    style->ticker = &frames;
    return style;
}

} // namespace

TEST(VerseTileRowTest, TheFillFollowsTheLookOver120Milliseconds)
{
    // Loaded before the style is built, so that the Cardo family it asks for can be found.
    TestSupport::loadReadingFonts();
    ScopedMotionPolicy motion(true);
    ManualTickerProvider frames;
    VerseTileRow tile(
        {}, readerTileStyle(frames), {16, QStringLiteral("For God so loved the world"), std::nullopt, std::nullopt}, AnchorKey(), {});
    tile.layout(600);
    EXPECT_EQ(tile.fillColour().alpha(), 0);

    tile.setLook(VerseTileLook::pressed);
    // 60 ms is half of the 120 ms fade, so the fill must be partly opaque: neither the clear start
    // nor the solid end.
    frames.advanceInFrames(60ms);
    const QColor midway = tile.fillColour();
    EXPECT_GT(midway.alpha(), 0);
    EXPECT_LT(midway.alpha(), 255);
    // 60 and 70 ms make 130 ms, a little more than the fade, so rounding to frames cannot leave it
    // just short of its final colour.
    frames.advanceInFrames(70ms);
    EXPECT_EQ(tile.fillColour(), toQColor(AppColors::surface()));
    EXPECT_EQ(tile.borderColour(), toQColor(AppColors::border()));

    // The second change starts from the finished pressed look. It ends in the primary colour at 12
    // percent, and the border has to fade out completely.
    tile.setLook(VerseTileLook::audioActive);
    frames.advanceInFrames(130ms);
    EXPECT_EQ(tile.fillColour(), toQColor(AppColors::primary().withOpacity(0.12)));
    EXPECT_EQ(tile.borderColour().alpha(), 0);
}

TEST(VerseTileRowTest, TilesKeepTheGutterAndSayWhenATranslationOmitsAVerse)
{
    TestSupport::loadReadingFonts();
    ManualTickerProvider frames;
    const QString text = QStringLiteral("For God so loved the world, that he gave his only begotten Son");
    // The same words and width in both tiles, so the verse number's gutter is the one thing that
    // can make their heights differ.
    VerseTileRow numbered({}, readerTileStyle(frames, true), {16, text, std::nullopt, std::nullopt}, AnchorKey(), {});
    VerseTileRow plain({}, readerTileStyle(frames, false), {16, text, std::nullopt, std::nullopt}, AnchorKey(), {});
    // The gutter takes width from the text, so the numbered tile wraps sooner.
    EXPECT_GE(numbered.layout(300), plain.layout(300));
    // A verse with no words still has its row and its number's height.
    VerseTileRow omitted({}, readerTileStyle(frames), {7, QString(), std::nullopt, std::nullopt}, AnchorKey(), {});
    EXPECT_GE(omitted.layout(600), VerseTileRow::kNumberBoxHeight);
    EXPECT_EQ(VerseTileRow::omittedWording(7, std::nullopt), "This translation does not include verse 7.");
    // A note is trimmed before it is shown, and one made of spaces alone counts as no note, which
    // brings back the standard sentence.
    EXPECT_EQ(VerseTileRow::omittedWording(7, QStringLiteral("  See the note.  ")), "See the note.");
    EXPECT_EQ(VerseTileRow::omittedWording(7, QStringLiteral("  ")), "This translation does not include verse 7.");

    // A superscription stands above the tile; mid-chapter it has more room above.
    VerseTileRow first({}, readerTileStyle(frames), {1, text, QStringLiteral("A Psalm of David."), std::nullopt}, AnchorKey(), {});
    VerseTileRow mid({}, readerTileStyle(frames), {5, text, QStringLiteral("A Psalm of David."), std::nullopt}, AnchorKey(), {});
    EXPECT_GT(first.layout(600), numbered.layout(600));
    // Both tiles have the same words and superscription, so those heights cancel out and the
    // difference is just the extra space above a superscription in mid-chapter.
    EXPECT_DOUBLE_EQ(mid.layout(600) - first.layout(600), BibleVerseSuperscription::kMidTop);
}

TEST(VerseTileRowTest, ATapOnTheTileReachesTheReader)
{
    ManualTickerProvider frames;
    QList<QString> events;
    VerseTileCallbacks callbacks;
    callbacks.tapDown = [&events](int verse) { events.append(QStringLiteral("down %1").arg(verse)); };
    callbacks.pressEnded = [&events](int verse) { events.append(QStringLiteral("end %1").arg(verse)); };
    callbacks.tapUp = [&events](int verse) { events.append(QStringLiteral("up %1").arg(verse)); };
    ReaderColumnRow::Frame frame;
    // The tile starts 20 px in, so x = 5 falls in the margin and does nothing, while x = 40 is on
    // the tile.
    frame.left = 20;
    frame.top = 12;
    VerseTileRow tile(
        frame, readerTileStyle(frames), {3, QStringLiteral("Jesus answered"), std::nullopt, std::nullopt}, AnchorKey(), callbacks);
    tile.layout(400);
    EXPECT_FALSE(tile.hasActionAt(QPointF(5, 20)));
    EXPECT_TRUE(tile.hasActionAt(QPointF(40, 20)));
    // Pressing and releasing report the start and end of the press, and the tap is a separate
    // call. The reader therefore hears down, end, up, each with the verse's number.
    tile.setPressed(true);
    tile.setPressed(false);
    tile.tap(QPointF(40, 20));
    EXPECT_EQ(events, (QList<QString>{"down 3", "end 3", "up 3"}));
}

TEST(TranslationPillTest, ThePillNamesOneOrTwoTranslations)
{
    TranslationPill pill;
    pill.setTranslations("kjv", std::nullopt);
    EXPECT_EQ(pill.label(), "KJV");
    EXPECT_EQ(pill.accessibleName(), "Translation: KJV");
    // Kept to compare with below: a second translation adds a line beneath the first, so the pill
    // must grow taller.
    const int oneLine = pill.sizeHint().height();

    pill.setTranslations("kjv", QStringLiteral("web"));
    EXPECT_EQ(pill.parallelLabel(), QStringLiteral("WEB"));
    EXPECT_EQ(pill.accessibleName(), "Translations: KJV with WEB beneath");
    EXPECT_GT(pill.sizeHint().height(), oneLine);

    // An id with no known abbreviation is shown as it stands, in the label and in the accessible
    // name alike.
    pill.setTranslations("my-pack", std::nullopt);
    EXPECT_EQ(pill.label(), "my-pack");
    EXPECT_EQ(pill.accessibleName(), "Translation: my-pack");

    // Long labels stop at 96 px.
    pill.setTranslations("a-very-long-translation-id-from-a-pack", std::nullopt);
    // The label's 96 px and the fixed parts around it add up to 136 px, which is the widest the
    // pill may ask to be.
    EXPECT_LE(pill.sizeHint().width(), 10 + 96 + 3 + 16 + 10 + 1);

    QWidget *tapped = nullptr;
    pill.setTapCallback([&tapped](QWidget *from) { tapped = from; });
    TestSupport::sendKey(&pill, Qt::Key_Space);
    // The release is sent directly, so the pill has seen a whole stroke of the Space key before
    // the callback is checked.
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier);
    QCoreApplication::sendEvent(&pill, &release);
    // The callback receives the pill itself as the widget the tap came from.
    EXPECT_EQ(tapped, &pill);
}

TEST(ReaderHeaderReferenceTest, TheReferenceShowsTheVerseOnlyWhileTheHeaderVerseIsOn)
{
    ReaderHeaderReference reference;
    reference.setContent({QStringLiteral("John"), 3, 36, std::nullopt, true});
    EXPECT_EQ(reference.shownText(), "John 3");
    reference.setContent({QStringLiteral("John"), 3, 36, std::make_pair(3, 16), true});
    EXPECT_EQ(reference.shownText(), "John 3:16");
    // The same verse is passed as before; the last flag alone takes it out of the text.
    reference.setContent({QStringLiteral("John"), 3, 36, std::make_pair(3, 16), false});
    EXPECT_EQ(reference.shownText(), "John 3");
}
