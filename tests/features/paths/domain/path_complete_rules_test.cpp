/*
 * Checks the wording shown when a path is finished and on the card of the path it unlocks, in
 * English and Spanish. A helper builds a bare path whose number and count of sections drive the
 * texts. The finishing texts take the next path as a pointer, and null means that there is none.
 */
#include "features/paths/domain/path_complete_rules.h"

#include <gtest/gtest.h>

namespace {

// The sections stay empty, since only their number is used: one section counts as one question.
StudyPath pathWith(int index, int sections)
{
    StudyPath path;
    path.setId = QStringLiteral("westminster-shorter-catechism");
    path.index = index;
    path.title = QStringLiteral("The Law");
    path.rangeLabel = QStringLiteral("Q. 39–41");
    for (int i = 0; i < sections; ++i) {
        path.sections.append(ConfessionSection{});
    }
    return path;
}

} // namespace

TEST(PathCompleteRules, TextsWithAndWithoutANextPath)
{
    const StudyPath next = pathWith(4, 3);
    // The finished path is 3, while the button takes its 4 from the next path's own index.
    const PathCompleteTexts withNext = pathCompleteTexts(3, 5, 6, &next, StudyLanguage::en);
    EXPECT_EQ(withNext.kicker, QStringLiteral("Path 3 complete"));
    EXPECT_EQ(withNext.score, QStringLiteral("5 of 6 right on the first try"));
    EXPECT_EQ(withNext.reminder, QStringLiteral("Anything you missed comes back in Review until it sticks."));
    EXPECT_EQ(withNext.primary, QStringLiteral("Start path 4"));
    EXPECT_EQ(withNext.back, QStringLiteral("Back to Paths"));

    // Without a next path the main button leads back, with the same text the back button has
    // above. A score of 0 is still written out.
    const PathCompleteTexts last = pathCompleteTexts(3, 0, 6, nullptr, StudyLanguage::en);
    EXPECT_EQ(last.kicker, QStringLiteral("Path 3 complete"));
    EXPECT_EQ(last.score, QStringLiteral("0 of 6 right on the first try"));
    EXPECT_EQ(last.primary, QStringLiteral("Back to Paths"));

    const PathCompleteTexts es = pathCompleteTexts(3, 5, 6, &next, StudyLanguage::es);
    EXPECT_EQ(es.kicker, QStringLiteral("Senda 3 completada"));
    EXPECT_EQ(es.score, QStringLiteral("5 de 6 correctas a la primera"));
    EXPECT_EQ(es.reminder, QStringLiteral("Lo que fallaste vuelve en Repaso hasta que se fije."));
    EXPECT_EQ(es.primary, QStringLiteral("Comenzar la senda 4"));
    EXPECT_EQ(pathCompleteTexts(3, 5, 6, nullptr, StudyLanguage::es).primary, QStringLiteral("Volver a Sendas"));
}

TEST(PathCompleteRules, NextPathCardTexts)
{
    EXPECT_EQ(pathUnlockedKicker(4, StudyLanguage::en), QStringLiteral("Unlocked · path 4"));
    EXPECT_EQ(pathUnlockedKicker(4, StudyLanguage::es), QStringLiteral("Desbloqueada · senda 4"));
    // Only a count of exactly 1 takes the singular, so 0 sections read as "0 questions".
    const struct
    {
        int sections;
        StudyLanguage language;
        const char *meta;
    } cases[] = {
        {1, StudyLanguage::en, "Q. 39–41 · 1 question from the catechism"},
        {3, StudyLanguage::en, "Q. 39–41 · 3 questions from the catechism"},
        {0, StudyLanguage::en, "Q. 39–41 · 0 questions from the catechism"},
        {1, StudyLanguage::es, "Q. 39–41 · 1 pregunta del catecismo"},
        {2, StudyLanguage::es, "Q. 39–41 · 2 preguntas del catecismo"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(pathNextMeta(pathWith(4, c.sections), c.language), QString::fromUtf8(c.meta)) << c.sections;
    }
}
