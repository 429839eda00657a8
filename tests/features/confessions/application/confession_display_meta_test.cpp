// Dating a document: the built-in rows, the period parser's three steps and the ordinal
// suffixes of century labels.

#include "features/confessions/application/confession_display_meta.h"

#include <gtest/gtest.h>

namespace {

// Only the id and the period are filled in, since these are what the dating tests vary.
ConfessionMeta confessionMetaWithPeriod(const QString &id, std::optional<QString> period)
{
    ConfessionMeta meta;
    meta.id = id;
    meta.period = std::move(period);
    return meta;
}

} // namespace

TEST(ConfessionDisplayMetaTest, BuiltInRowsWinOverThePeriodAndTheOldCreedsHaveNoYear)
{
    // The period of 1999 contradicts the built-in row on purpose: the row is looked up by id
    // first, and the period is not read when one is found.
    const ConfessionDisplayMeta nicene
        = ConfessionDisplayMeta::forMeta(confessionMetaWithPeriod("nicene-creed", QStringLiteral("1999")));
    EXPECT_EQ(nicene, (ConfessionDisplayMeta{325, "325 AD", 4, QStringLiteral("Ecumenical Council of Nicaea")}));

    const ConfessionDisplayMeta apostles
        = ConfessionDisplayMeta::forMeta(confessionMetaWithPeriod("apostles-creed", std::nullopt));
    // The century is held in the row itself, so it can be known where the year is not. The label
    // spans two centuries, while the number is the later one.
    EXPECT_EQ(apostles.year, std::nullopt);
    EXPECT_EQ(apostles.century, 2);
    EXPECT_EQ(apostles.dateLabel, QStringLiteral("1st–2nd Century"));

    const ConfessionDisplayMeta shorter
        = ConfessionDisplayMeta::forMeta(confessionMetaWithPeriod("westminster-shorter-catechism", std::nullopt));
    EXPECT_EQ(shorter.origin, QStringLiteral("Westminster Assembly"));
    EXPECT_EQ(shorter.year, 1647);
}

TEST(ConfessionDisplayMetaTest, PeriodsOfAnyShapeGiveAnEntryWithoutOrigin)
{
    struct Case
    {
        std::optional<QString> period;
        std::optional<int> year;
        QString label;
        std::optional<int> century;
    };
    // A century runs up to its round year: 1600 belongs to the 16th and 1646 to the 17th, as (1600
    // - 1) / 100 + 1 = 16 and (1646 - 1) / 100 + 1 = 17. In a range the first year counts. "12345"
    // gives no year, because four digits inside a longer number do not qualify. "Adopted 1561"
    // yields a year but keeps its own wording as the label, while "c. 1530" is rewritten.
    const Case cases[] = {
        {QStringLiteral("c. 1530"), 1530, QStringLiteral("1530 AD"), 16},
        {QStringLiteral("  325 AD "), 325, QStringLiteral("325 AD"), 4},
        {QStringLiteral("Adopted 1561"), 1561, QStringLiteral("Adopted 1561"), 16},
        {QStringLiteral("1600"), 1600, QStringLiteral("1600 AD"), 16},
        {QStringLiteral("1646–1647"), 1646, QStringLiteral("1646 AD"), 17},
        {QStringLiteral("4th century"), std::nullopt, QStringLiteral("4th Century"), 4},
        {QStringLiteral("late 12TH Century"), std::nullopt, QStringLiteral("12th Century"), 12},
        {QStringLiteral("about the fourth century"), std::nullopt, QStringLiteral("about the fourth century"),
            std::nullopt},
        {QStringLiteral("12345"), std::nullopt, QStringLiteral("12345"), std::nullopt},
        // Arabic-Indic digits are not years: the digit class is ASCII.
        {QStringLiteral("١٥٦١"), std::nullopt, QStringLiteral("١٥٦١"), std::nullopt},
        {QStringLiteral("   "), std::nullopt, QString(), std::nullopt},
        {std::nullopt, std::nullopt, QString(), std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.period.value_or(QStringLiteral("<none>")).toStdString());
        // This id has no built-in row, so everything in the entry comes from the period.
        const ConfessionDisplayMeta entry
            = ConfessionDisplayMeta::forMeta(confessionMetaWithPeriod("belhar-confession", c.period));
        EXPECT_EQ(entry.year, c.year);
        EXPECT_EQ(entry.dateLabel, c.label);
        EXPECT_EQ(entry.century, c.century);
        // A period says when, not where, so the origin stays unset for every shape.
        EXPECT_EQ(entry.origin, std::nullopt);
    }
}

TEST(ConfessionDisplayMetaTest, OrdinalSuffixesFollowTheLastTwoDigits)
{
    // 11, 12 and 13 take "th" despite their last digit, and the same holds a hundred higher: 111
    // ends in 11 and gives "111th", while 101 ends in 01 and gives "101st".
    const std::pair<int, const char *> cases[] = {{1, "1st"}, {2, "2nd"}, {3, "3rd"}, {4, "4th"}, {11, "11th"},
        {12, "12th"}, {13, "13th"}, {21, "21st"}, {22, "22nd"}, {111, "111th"}, {112, "112th"}, {101, "101st"}};
    for (const auto &[century, shortLabel] : cases) {
        EXPECT_EQ(ConfessionDisplayMeta::centuryShort(century), QString::fromUtf8(shortLabel));
        EXPECT_EQ(ConfessionDisplayMeta::centuryLabel(century), QString::fromUtf8(shortLabel) + " Century");
    }
}
