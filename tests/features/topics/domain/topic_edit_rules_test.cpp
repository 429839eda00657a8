// The topic forms' rules: when a rewritten description reads as another definition, and the
// colour texts topics are stored with.

#include "features/topics/domain/topic_edit_rules.h"

#include <gtest/gtest.h>

TEST(TopicEditRules, DefinitionSubstantiallyChanged)
{
    struct Case
    {
        std::optional<QString> previous;
        QString next;
        bool changed;
    };
    const QList<Case> cases{
        {std::nullopt, "the and of it to be", false},
        {std::nullopt, "Covenant promises", true},
        {QStringLiteral("Covenant promises"), "", true},
        {QStringLiteral("God's covenant with Abraham"), "The covenant with Abraham", false},
        // {grace, unmerited, favour, sinners} against {grace, gift, faith, works}: 1 of 7.
        {QStringLiteral("Grace: unmerited favour to sinners"), "Grace is a gift through faith, not works", true},
        {QStringLiteral("Grace, Faith"), "faith grace", false},
        // Two of five is exactly 40 %: the same definition; two of six is not.
        {QStringLiteral("law gospel"), "law gospel love mercy hope", false},
        {QStringLiteral("law gospel"), "law gospel love mercy hope grace", true},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(TopicEditRules::definitionSubstantiallyChanged(c.previous, c.next), c.changed)
            << c.previous.value_or("(none)").toStdString() << " -> " << c.next.toStdString();
    }
}

TEST(TopicEditRules, ColourTexts)
{
    EXPECT_EQ(TopicEditRules::topicHexFromComponents(0.5, 0.5, 0.5), "#808080");
    EXPECT_EQ(TopicEditRules::topicHexFromComponents(1.0 / 255, 2.4 / 255, 2.6 / 255), "#010203");
    EXPECT_EQ(TopicEditRules::topicHexFromComponents(0.0, 212.0 / 255, 170.0 / 255), "#00D4AA");
    EXPECT_EQ(TopicEditRules::topicHexLabel("#00d4aa"), "#00D4AA");
    EXPECT_EQ(TopicEditRules::topicHexFromColor(Color::rgb(0xabcdef)), "#ABCDEF");

    struct Case
    {
        QString text;
        std::optional<Color> color;
    };
    const QList<Case> cases{
        {"#00D4AA", Color::rgb(0x00D4AA)},
        {"#00d4aa", Color::rgb(0x00D4AA)},
        {"00D4AA", std::nullopt},
        {"#FF00D4AA", std::nullopt},
        {"#abc", std::nullopt},
        {"#GG0000", std::nullopt},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(TopicEditRules::colorFromTopicHex(c.text), c.color) << c.text.toStdString();
    }
}
