#include "features/bible/presentation/widgets/word_study/word_press_looks.h"

#include "features/bible/application/reading_surface/interactive_verse_plan.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "theme/color_conversion.h"
#include "utils/ticker.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// A word of John 3:16 as its verse's build planned it, nothing pressed then.
InteractiveVerseToken plannedWord(int index, bool paintsOwnBand = false)
{
    InteractiveVerseToken token;
    token.token.interactive = true;
    token.keyId = QStringLiteral("john:3:16|%1").arg(index);
    WordTokenLookInputs inputs;
    inputs.paintsOwnBand = paintsOwnBand;
    token.lookInputs = inputs;
    token.look = wordTokenLook(inputs);
    return token;
}

} // namespace

TEST(WordPressLooksTest, ThePressedWordsLookComesWithoutABuildAndRepaintsOnlyItsVerses)
{
    ManualTickerProvider frames;
    WordPressLooks looks(frames);
    QSignalSpy repaints(&looks, &WordPressLooks::verseChanged);
    const InteractiveVerseToken loved = plannedWord(6);
    const InteractiveVerseToken god = plannedWord(2);

    looks.setPressedWord(QStringLiteral("john:3:16|6"), false);
    EXPECT_EQ(looks.lookOf(loved)->background, AppColors::surface());
    EXPECT_EQ(looks.lookOf(god)->background, Color::transparent());
    looks.setPressedWord(QStringLiteral("john:3:16|6"), true);
    EXPECT_EQ(looks.lookOf(loved)->background, AppColors::surfaceLight());
    EXPECT_EQ(looks.lookOf(loved)->textColour, AppColors::primary());
    EXPECT_EQ(looks.lookOf(loved)->border, AppColors::borderLight());
    looks.setPressedWord(QStringLiteral("john:3:16|6"), true);
    // A press moving to a word of another verse repaints both verses, once each.
    looks.setPressedWord(QStringLiteral("john:3:17|0"), false);
    looks.setPressedWord(std::nullopt, false);
    EXPECT_EQ(looks.lookOf(loved)->background, Color::transparent());
    QStringList verses;
    for (const QList<QVariant> &signal : repaints) {
        verses.append(signal.first().toString());
    }
    EXPECT_EQ(verses, (QStringList{"john:3:16", "john:3:16", "john:3:16", "john:3:17", "john:3:17"}));
}

TEST(WordPressLooksTest, AWordsBoxEasesBetweenLooksOver110MillisecondsAcrossBuilds)
{
    ScopedMotionPolicy motion(true);
    ManualTickerProvider frames;
    WordPressLooks looks(frames);
    const QString id = QStringLiteral("john:3:16|6");
    const InteractiveVerseToken plain = plannedWord(6);
    looks.setPressedWord(id, false);
    const WordTokenLook pressed = *looks.lookOf(plain);

    // From nothing only the alpha moves.
    EXPECT_EQ(looks.boxOf(id, pressed).background.alpha(), 0);
    frames.advance(55ms);
    const QColor half = looks.boxOf(id, pressed).background;
    EXPECT_GT(half.alpha(), 0);
    EXPECT_LT(half.alpha(), 255);
    EXPECT_EQ(half.rgb(), toQColor(AppColors::surface()).rgb());
    frames.advance(60ms);
    EXPECT_EQ(looks.boxOf(id, pressed).background, toQColor(AppColors::surface()));

    // The long press selects the word and the verse is built again: the new build's look
    // (the word's own band) eases over from the pressed fill, not from nothing.
    const WordTokenLook banded = *plannedWord(6, true).look;
    const QColor start = looks.boxOf(id, banded).background;
    EXPECT_EQ(start, toQColor(AppColors::surface()));
    frames.advance(55ms);
    const QColor between = looks.boxOf(id, banded).background;
    EXPECT_NE(between, toQColor(AppColors::surface()));
    EXPECT_NE(between, toQColor(selectionBandFill()));
    frames.advance(60ms);
    EXPECT_EQ(looks.boxOf(id, banded).background, toQColor(selectionBandFill()));

    // Back to nothing, settled: the word is forgotten and its next box eases from nothing.
    const WordTokenLook none = *plain.look;
    looks.boxOf(id, none);
    frames.advance(120ms);
    EXPECT_EQ(looks.boxOf(id, none).background.alpha(), 0);
    EXPECT_EQ(looks.boxOf(id, pressed).background.alpha(), 0);

    // With the desktop's animations off a new look shows at once.
    ScopedMotionPolicy still(false);
    EXPECT_EQ(looks.boxOf(QStringLiteral("john:3:16|2"), pressed).background, toQColor(AppColors::surface()));
}
