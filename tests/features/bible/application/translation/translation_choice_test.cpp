/*
 * Pins the text form of the answers for a chosen translation: a plain id, `::second:` before one
 * id, or `::pair:` before two ids joined by a bar. The parallel switch decides between the first
 * two, and the parsers must tell the forms apart, giving nullopt for a form that is not theirs.
 */
#include "features/bible/application/translation/translation_choice.h"

#include <gtest/gtest.h>

TEST(TranslationChoiceTest, PairAnswersParseOnlyWithTwoNonEmptyParts)
{
    // A row with nullopt as its pair is an answer the parser must refuse: an empty half, a missing
    // bar, a third part, another prefix, or no answer at all.
    const struct
    {
        std::optional<QString> answer;
        std::optional<TranslationPair> pair;
    } cases[] = {
        {QStringLiteral("::pair:kjv|web"), TranslationPair{QStringLiteral("kjv"), QStringLiteral("web")}},
        // Ids as written: no lower-casing.
        {QStringLiteral("::pair:KJV|Web"), TranslationPair{QStringLiteral("KJV"), QStringLiteral("Web")}},
        {QStringLiteral("::pair:kjv|"), std::nullopt},
        {QStringLiteral("::pair:|web"), std::nullopt},
        {QStringLiteral("::pair:kjv"), std::nullopt},
        {QStringLiteral("::pair:kjv|web|bsb"), std::nullopt},
        {QStringLiteral("::second:web"), std::nullopt},
        {QStringLiteral("::copyrights"), std::nullopt},
        {QStringLiteral("web"), std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(parseTranslationPairSelection(c.answer), c.pair) << c.answer.value_or(QStringLiteral("<none>")).toStdString();
    }
    // Building is the reverse of parsing: these ids give the text of the first row.
    EXPECT_EQ(TranslationChoice::pair(QStringLiteral("kjv"), QStringLiteral("web")), QStringLiteral("::pair:kjv|web"));
}

TEST(TranslationChoiceTest, SelectionAnswersFollowTheParallelSwitch)
{
    const QString kjv = QStringLiteral("kjv");
    EXPECT_EQ(TranslationChoice::forSelection(QStringLiteral("web"), kjv, false), QStringLiteral("web"));
    // With the switch off, choosing the current translation again still answers with its id. With
    // the switch on it cannot be its own second, so there is no answer.
    EXPECT_EQ(TranslationChoice::forSelection(kjv, kjv, false), kjv);
    EXPECT_EQ(TranslationChoice::forSelection(QStringLiteral("web"), kjv, true), QStringLiteral("::second:web"));
    // The main translation again, in any case, answers nothing while the switch is on.
    EXPECT_EQ(TranslationChoice::forSelection(QStringLiteral("KJV"), kjv, true), std::nullopt);

    EXPECT_EQ(TranslationChoice::secondId(QStringLiteral("::second:web")), QStringLiteral("web"));
    EXPECT_EQ(TranslationChoice::secondId(QStringLiteral("web")), std::nullopt);
    EXPECT_EQ(TranslationChoice::secondId(std::nullopt), std::nullopt);
}
