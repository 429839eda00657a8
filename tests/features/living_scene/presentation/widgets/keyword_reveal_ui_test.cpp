/*
 * Tests the card that reveals a chapter's original-language word and the view that shows such a
 * word over the scene. Text, fonts and colours are read from cards that are not shown. The
 * entrance is driven by a hand-advanced ticker under a scoped motion policy, and the view's place
 * is worked out from a scene transform and a progress from 0 to 1.
 */
#include "features/living_scene/presentation/widgets/chapter_word_view.h"
#include "features/living_scene/presentation/widgets/keyword_reveal.h"

#include "features/living_scene/application/scene_resolver.h"
#include "shared/platform/motion_policy.h"
#include "shared/widgets/font_px.h"
#include "utils/animation_controller.h"
#include "utils/ticker.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// The fields are filled by position, so their order has to follow the declaration of OriginalWord.
OriginalWord keywordRevealGan()
{
    return OriginalWord{QStringLiteral("גַּן"), QStringLiteral("gan"), QStringLiteral("garden"), {QStringLiteral("H1588")}, true};
}

OriginalWord keywordRevealPotamos()
{
    return OriginalWord{QStringLiteral("ποταμός"), QStringLiteral("potamos"), QStringLiteral("river"), {QStringLiteral("G4215")}, false};
}

} // namespace

TEST(KeywordReveal, HeadsWithTheResultAndTheReference)
{
    // A wrong answer names the right letter, while a correct one leaves it out. An empty reference
    // keeps the separator, so the header then ends in "· ".
    struct Case
    {
        bool correct;
        const char *letter;
        const char *reference;
        const char *header;
    };
    const Case cases[] = {
        {false, "C", "GEN 2:8", "ANSWER: C · GEN 2:8"},
        {true, "C", "GEN 2:8", "CORRECT · GEN 2:8"},
        {true, "A", "", "CORRECT · "},
        {false, "?", "", "ANSWER: ? · "},
    };
    for (const Case &c : cases) {
        // The texts hold characters beyond ASCII, such as the middle dot, so they are decoded as
        // UTF-8.
        const KeywordReveal card(keywordRevealGan(), QString::fromUtf8(c.reference), c.correct, QString::fromUtf8(c.letter));
        EXPECT_EQ(card.header(), QString::fromUtf8(c.header));
    }
    const KeywordReveal card(keywordRevealGan(), QStringLiteral("GEN 2:8"), true, QStringLiteral("A"));
    EXPECT_EQ(card.transliterationLine(), QStringLiteral("gan — “garden”"));
    // This sample word has no echo, so the line is absent rather than empty; the word resolved
    // below does have one.
    EXPECT_FALSE(card.echoLine());
    EXPECT_EQ(card.accessibleName(), keywordRevealGan().semanticsLabel());

    const auto river = SceneResolver::app().forChapter(QStringLiteral("revelation"), 22, false);
    // Stops the test before the chapter or its keyword is dereferenced when either is missing.
    ASSERT_TRUE(river && river->keyword);
    const KeywordReveal echo(*river->keyword, QStringLiteral("REV 22:1"), true, QStringLiteral("B"));
    EXPECT_EQ(echo.echoLine(), QStringLiteral("ECHO · GENESIS 2:9"));
}

TEST(KeywordReveal, HebrewRunsRightToLeftInItsOwnFaceAndGreekInTheSerifList)
{
    const KeywordReveal hebrew(keywordRevealGan(), {}, true, QStringLiteral("A"));
    EXPECT_EQ(hebrew.lemmaDirection(), Qt::RightToLeft);
    // value(0) yields an empty string for an empty list, so a missing family fails the comparison
    // instead of reading out of range.
    EXPECT_EQ(hebrew.lemmaFont().families().value(0), QStringLiteral("Noto Serif Hebrew"));
    EXPECT_EQ(fontPxOf(hebrew.lemmaFont()), 36);
    const KeywordReveal greek(keywordRevealPotamos(), {}, true, QStringLiteral("A"));
    EXPECT_EQ(greek.lemmaDirection(), Qt::LeftToRight);
    EXPECT_EQ(
        greek.lemmaFont().families(), (QStringList{QStringLiteral("Georgia"), QStringLiteral("Times New Roman"), QStringLiteral("serif")}));
}

TEST(KeywordReveal, ColoursComeFromOneTableOfThreeStyles)
{
    // The palette's greys differ from the fixed colours, so the table shows where the palette is
    // used: onScene takes nothing from it, light its background, and dark its background and both
    // text colours.
    AppColorSlots palette;
    palette.background = Color::rgb(0x101010);
    palette.text = Color::rgb(0xEEEEEE);
    palette.textSecondary = Color::rgb(0xAAAAAA);
    struct Case
    {
        KeywordRevealStyle style;
        KeywordRevealColors colors;
    };
    const Case cases[] = {
        {KeywordRevealStyle::onScene,
            {Color::rgb(0x0A121E), Color::rgb(0x34C759), Color::rgb(0xE5484D), Color::rgb(0xF1EADB), Color::rgb(0xCFC6B5),
                Color::rgb(0xD9B46A)}},
        {KeywordRevealStyle::light,
            {Color::rgb(0x101010), Color::rgb(0x2F7D4A), Color::rgb(0xA9562B), Color::rgb(0x2A2419), Color::rgb(0x4F4636),
                Color::rgb(0x7A5A22)}},
        {KeywordRevealStyle::dark,
            {Color::rgb(0x101010), Color::rgb(0x34C759), Color::rgb(0xE5484D), Color::rgb(0xEEEEEE), Color::rgb(0xAAAAAA),
                Color::rgb(0xD9B46A)}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(KeywordRevealColors::of(c.style, palette), c.colors) << int(c.style);
    }
    // The first argument selects onScene; when it is false the second decides between dark and
    // light.
    EXPECT_EQ(keywordRevealStyle(true, false), KeywordRevealStyle::onScene);
    EXPECT_EQ(keywordRevealStyle(false, false), KeywordRevealStyle::light);
    EXPECT_EQ(keywordRevealStyle(false, true), KeywordRevealStyle::dark);
}

TEST(KeywordReveal, RisesOnceOrShowsAtOnceWithoutAnimations)
{
    // Declared before the cards because they are given its address, and so destroyed after them.
    ManualTickerProvider ticks;
    {
        const ScopedMotionPolicy on(true);
        KeywordReveal card(keywordRevealGan(), {}, true, QStringLiteral("A"), false, nullptr, &ticks);
        EXPECT_EQ(card.entrance(), 0);
        card.show();
        // At 350 ms the entrance is past half but not finished; by 750 ms it has stopped at
        // exactly 1.
        ticks.advance(350ms);
        EXPECT_GT(card.entrance(), 0.5);
        EXPECT_LT(card.entrance(), 1);
        ticks.advance(400ms);
        EXPECT_EQ(card.entrance(), 1);
    }
    // The block above has ended the earlier policy and its card. With motion off, show() alone
    // brings the entrance to 1, with no tick.
    const ScopedMotionPolicy off(false);
    KeywordReveal card(keywordRevealGan(), {}, true, QStringLiteral("A"), false, nullptr, &ticks);
    card.show();
    EXPECT_EQ(card.entrance(), 1);
}

TEST(ChapterWordView, FadesInAndSettlesTenUnitsUpward)
{
    QWidget host;
    host.resize(430, 932);
    ChapterWordView word(keywordRevealPotamos(), true, &host);
    SceneTransform transform = SceneTransform::fit(QSizeF(430, 932), 24);
    word.setPlacement(transform, 0);
    // The host itself is not shown, so isVisible() would be false throughout; isVisibleTo() asks
    // about the view's own state.
    EXPECT_FALSE(word.isVisibleTo(&host));
    EXPECT_TRUE(ChapterWordView::placement(transform, 0, 100).isEmpty()) << "progress 0 takes no space";

    word.setPlacement(transform, 0.5);
    EXPECT_TRUE(word.isVisibleTo(&host));
    EXPECT_EQ(word.opacity(), 0.5);
    // The top goes from 497 at progress 0.5 to 492 at 1, which is 492 + 10 × (1 − progress) in
    // design units.
    EXPECT_EQ(word.geometry().top(), qFloor(transform.dy + 497 * transform.scale));
    word.setPlacement(transform, 1);
    EXPECT_EQ(word.geometry().top(), qFloor(transform.dy + 492 * transform.scale));
    // The left edge is rounded down and the right edge up, so the widget covers the full design
    // width even at a fractional scale.
    EXPECT_EQ(word.geometry().width(), qCeil(transform.dx + 430 * transform.scale) - qFloor(transform.dx));
    EXPECT_TRUE(word.testAttribute(Qt::WA_TransparentForMouseEvents));
}
