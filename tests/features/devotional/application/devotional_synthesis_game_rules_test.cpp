/*
 * Plays the colour matching game without a screen: swatches are picked or dropped on sense rows,
 * and the placement that fills the board checks it. Right rows lock, wrong ones are handed back,
 * and the outcome carries the message and whether the game is solved. The palette's order depends
 * on the passage reference, and the hint on the number of checks. The last test reads the link
 * that opens the game, with its fallbacks for missing or malformed parts.
 */
#include "features/devotional/application/devotional_synthesis_game_rules.h"

#include "shared/state/interpretive_sense_color.h"

#include <gtest/gtest.h>

namespace {

// The label is the key with its first letter raised, literal to Literal. The number is the same
// for every sense, so no test here depends on it.
QList<DevotionalSenseItem> gameSenses(QStringList keys)
{
    QList<DevotionalSenseItem> senses;
    for (const QString &key : keys) {
        senses.append(DevotionalSenseItem{key, key.left(1).toUpper() + key.mid(1), 30});
    }
    return senses;
}

Color gameColor(const char *key)
{
    return interpretiveSenseColor(QString::fromLatin1(key));
}

// Keeps the palette's order and turns colours into text, so that a mismatch prints readable
// values.
QStringList paletteHex(const QList<Color> &palette)
{
    QStringList hex;
    for (const Color &color : palette) {
        hex.append(color.hex());
    }
    return hex;
}

} // namespace

TEST(DevotionalSynthesisGameRules, PlacingLockingAndHandingBack)
{
    // One game runs through the whole test, and each block starts from the picks, placements and
    // locks the one before it left.
    DevotionalSynthesisGameState game(gameSenses({"literal", "symbolic", "typological"}), QStringLiteral("John 3:16"));

    // A tap picks a swatch, a second tap drops the pick, a tap on a row places it.
    game._tapSwatch(gameColor("literal"));
    ASSERT_TRUE(game.selectedColor());
    game._tapSwatch(gameColor("literal"));
    EXPECT_FALSE(game.selectedColor());
    game._tapSwatch(gameColor("literal"));
    // Placing returns an outcome only when it triggers a check. With two rows still empty there is
    // none.
    EXPECT_FALSE(game._tapLabel(QStringLiteral("literal")));
    EXPECT_EQ(game.assignment(QStringLiteral("literal"))->hex(), gameColor("literal").hex());
    // Placing uses up the pick, so the next tap on a row cannot place the same colour again.
    EXPECT_FALSE(game.selectedColor());
    EXPECT_TRUE(game.isUsed(gameColor("literal")));

    // A used swatch cannot be picked; tapping the placed row without a pick takes it back.
    game._tapSwatch(gameColor("literal"));
    EXPECT_FALSE(game.selectedColor());
    game._tapLabel(QStringLiteral("literal"));
    EXPECT_FALSE(game.assignment(QStringLiteral("literal")));
    EXPECT_FALSE(game.isUsed(gameColor("literal")));

    // One right of three: two handed back, one locked, no hint yet.
    EXPECT_FALSE(game._assign(QStringLiteral("literal"), gameColor("literal")));
    EXPECT_FALSE(game._assign(QStringLiteral("symbolic"), gameColor("typological")));
    const auto first = game._assign(QStringLiteral("typological"), gameColor("symbolic"));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->snack, QStringLiteral("2 still misplaced — the rest locked in!"));
    EXPECT_FALSE(first->solved);
    EXPECT_TRUE(game.isLocked(QStringLiteral("literal")));
    EXPECT_FALSE(game.assignment(QStringLiteral("symbolic")));
    EXPECT_FALSE(game.assignment(QStringLiteral("typological")));
    // The locked colour still counts as used, while the two handed back are free to be picked
    // again.
    EXPECT_EQ(game._usedColors().size(), 1);
    EXPECT_FALSE(game.showsHint(true));

    // A locked row refuses drops and taps.
    EXPECT_FALSE(game._assign(QStringLiteral("literal"), gameColor("symbolic")));
    // A locked row reports no assignment, even for the colour it locked with; ask isLocked to tell
    // it from an empty row.
    EXPECT_FALSE(game.assignment(QStringLiteral("literal")));
    game._tapSwatch(gameColor("symbolic"));
    EXPECT_FALSE(game._tapLabel(QStringLiteral("literal")));
    EXPECT_FALSE(game.assignment(QStringLiteral("literal")));

    // Everything right on the second check solves it; the hint never shows once solved.
    EXPECT_FALSE(game._assign(QStringLiteral("symbolic"), gameColor("symbolic")));
    // Two placements complete the board this time, because the locked row counts as filled.
    const auto second = game._assign(QStringLiteral("typological"), gameColor("typological"));
    ASSERT_TRUE(second);
    // A solved board has no message, so callers must look at solved and not wait for a text.
    EXPECT_FALSE(second->snack);
    EXPECT_TRUE(second->solved);
    EXPECT_TRUE(game.isSolved());
    EXPECT_EQ(game.checks(), 2);
    EXPECT_FALSE(game.showsHint(true));
}

TEST(DevotionalSynthesisGameRules, AllWrongAndTheHint)
{
    const struct
    {
        const char *name;
        bool hintWanted;
        int checks;
        bool expected;
    } cases[] = {
        {"after the first check", true, 1, false},
        {"from the second check", true, 2, true},
        {"hard mode never", false, 2, false},
    };
    for (const auto &c : cases) {
        // A new game for each row, since the number of checks is part of its state.
        DevotionalSynthesisGameState game(gameSenses({"literal", "symbolic"}), QStringLiteral("Romans 8:28"));
        for (int i = 0; i < c.checks; ++i) {
            // With two senses, swapping the colours makes both wrong. Both rows are handed back,
            // so the next round can place the same pair again.
            game._assign(QStringLiteral("literal"), gameColor("symbolic"));
            const auto outcome = game._assign(QStringLiteral("symbolic"), gameColor("literal"));
            ASSERT_TRUE(outcome) << c.name;
            EXPECT_EQ(outcome->snack, DevotionalSynthesisGameState::kAllWrong) << c.name;
        }
        EXPECT_EQ(game.showsHint(c.hintWanted), c.expected) << c.name;
    }
}

TEST(DevotionalSynthesisGameRules, PaletteOrderIsSeededByTheReference)
{
    const QList<DevotionalSenseItem> senses = gameSenses({"literal", "symbolic", "typological"});
    // The checked-in order for John 3:16: the same on every run and machine.
    EXPECT_EQ(paletteHex(DevotionalSynthesisGameState::paletteFor(senses, QStringLiteral("John 3:16"))),
        (QStringList{"A855F7", "F59E0B", "3B82F6"}));
    EXPECT_EQ(DevotionalSynthesisGameState(senses, QStringLiteral("John 3:16")).palette().size(), 3);
    // A key outside the colour table plays in grey.
    EXPECT_EQ(
        DevotionalSynthesisGameState::senseColor(DevotionalSenseItem{QStringLiteral("anagogical"), {}, 0}).hex(), QStringLiteral("7F8C8D"));
}

// A verse range gives its first verse, 16-18 to 16. A level that is no number falls back to 1, and
// hard=true does not count as hard while hard=1 does. The parts are read independently: with the
// chapter "three" the verse is still 16, but the link is not playable.
TEST(DevotionalSynthesisLinkTest, ReadsTheStepLink)
{
    const struct
    {
        const char *link;
        bool playable;
        std::optional<int> verse;
        int level;
        bool hard;
    } cases[] = {
        {"/devotional/synthesis?book=john&chapter=3&verse=16&level=2&hard=1", true, 16, 2, true},
        {"/devotional/synthesis?book=john&chapter=3&verse=16-18", true, 16, 1, false},
        {"/devotional/synthesis?book=john&chapter=3&level=5", false, std::nullopt, 5, false},
        {"/devotional/synthesis?level=x&hard=true", false, std::nullopt, 1, false},
        {"/devotional/synthesis?book=john&chapter=three&verse=16", false, 16, 1, false},
    };
    for (const auto &c : cases) {
        const DevotionalSynthesisLink link = DevotionalSynthesisLink::parse(QString::fromLatin1(c.link));
        EXPECT_EQ(link.isPlayable(), c.playable) << c.link;
        EXPECT_EQ(link.verse, c.verse) << c.link;
        EXPECT_EQ(link.level, c.level) << c.link;
        EXPECT_EQ(link.hard, c.hard) << c.link;
    }
}
