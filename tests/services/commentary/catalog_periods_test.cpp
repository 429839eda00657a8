/*
 * Pins down how free-text periods become century numbers, names and sort order, with tables of
 * inputs and expected answers. A period is first turned into a signed century number, negative for
 * BC, and the long and short names express that number. The chip label comparison then has to put
 * such names in time order, with labels that name no century at the end.
 */
#include "services/commentary/catalog_periods.h"

#include <gtest/gtest.h>

#include <algorithm>

TEST(CatalogPeriodsTest, CenturyOfAPeriod)
{
    struct Case
    {
        std::optional<QString> period;
        std::optional<int> century;
        std::optional<QString> name;
        QString shortName;
    };
    // A year belongs to the century that ends with its hundred: 100 gives 1, 101 gives 2 and 1150
    // gives 12. A range counts by its last year, so 1483 to 1546 is the 16th century although it
    // starts in the 15th. Without the closing full stop, "12th c" is read as the year 12 and gives
    // 1. The year 0 has no century, while "0th century" is taken at its word.
    const QList<Case> cases{
        {QStringLiteral("5th c."), 5, QStringLiteral("5th century"), QStringLiteral("5th c.")},
        {QStringLiteral("4th century BC"), -4, QStringLiteral("4th century BC"), QStringLiteral("4th c. BC")},
        {QStringLiteral("3rd C. b.c."), -3, QStringLiteral("3rd century BC"), QStringLiteral("3rd c. BC")},
        {QStringLiteral("c. 1150"), 12, QStringLiteral("12th century"), QStringLiteral("12th c.")},
        {QStringLiteral("1483\u20131546"), 16, QStringLiteral("16th century"), QStringLiteral("16th c.")},
        {QStringLiteral("AD 1"), 1, QStringLiteral("1st century"), QStringLiteral("1st c.")},
        {QStringLiteral("100"), 1, QStringLiteral("1st century"), QStringLiteral("1st c.")},
        {QStringLiteral("101"), 2, QStringLiteral("2nd century"), QStringLiteral("2nd c.")},
        {QStringLiteral("c. 150 BC"), -2, QStringLiteral("2nd century BC"), QStringLiteral("2nd c. BC")},
        {QStringLiteral("12th c"), 1, QStringLiteral("1st century"), QStringLiteral("1st c.")},
        {QStringLiteral("0th century"), 0, QStringLiteral("0th century"), QStringLiteral("0th c.")},
        // The periods the shipped catalogue carries.
        {QStringLiteral("1706"), 18, QStringLiteral("18th century"), QStringLiteral("18th c.")},
        {QStringLiteral("1869\u20131885"), 19, QStringLiteral("19th century"), QStringLiteral("19th c.")},
        {QStringLiteral("1917"), 20, QStringLiteral("20th century"), QStringLiteral("20th c.")},
        {QStringLiteral("0"), std::nullopt, std::nullopt, {}},
        {QStringLiteral("Reformation"), std::nullopt, std::nullopt, {}},
        {QStringLiteral("   "), std::nullopt, std::nullopt, {}},
        {QString(), std::nullopt, std::nullopt, {}},
        {std::nullopt, std::nullopt, std::nullopt, {}},
    };
    for (const Case &c : cases) {
        const std::string label = c.period.value_or(QStringLiteral("(absent)")).toStdString();
        EXPECT_EQ(catalogPeriodCenturyNumber(c.period), c.century) << label;
        EXPECT_EQ(catalogPeriodCentury(c.period), c.name) << label;
        // centuryShortName() takes a plain number, so rows without a century have no short name to
        // compare.
        if (c.century) {
            EXPECT_EQ(centuryShortName(*c.century), c.shortName) << label;
        }
    }
}

TEST(CatalogPeriodsTest, Ordinals)
{
    // 11, 12 and 13 take "th" against their last digit, and so do 111 to 113, while 21, 101 and
    // 121 go by the last digit again.
    const QList<std::pair<int, QString>> cases{{0, QStringLiteral("0th")}, {1, QStringLiteral("1st")}, {2, QStringLiteral("2nd")},
        {3, QStringLiteral("3rd")}, {4, QStringLiteral("4th")}, {11, QStringLiteral("11th")}, {12, QStringLiteral("12th")},
        {13, QStringLiteral("13th")}, {21, QStringLiteral("21st")}, {22, QStringLiteral("22nd")}, {23, QStringLiteral("23rd")},
        {101, QStringLiteral("101st")}, {111, QStringLiteral("111th")}, {112, QStringLiteral("112th")}, {113, QStringLiteral("113th")},
        {121, QStringLiteral("121st")}, {123, QStringLiteral("123rd")}};
    for (const auto &[n, text] : cases) {
        EXPECT_EQ(ordinal(n), text) << n;
    }
}

TEST(CatalogPeriodsTest, ChipLabelsSortInTimeOrder)
{
    // A plain text sort would put "12th century" before "1st century" and leave the BC labels
    // among the others.
    QStringList labels{QStringLiteral("12th century"), QStringLiteral("Puritans"), QStringLiteral("2nd c."), QStringLiteral("1st century"),
        QStringLiteral("5th century BC"), QStringLiteral("2nd century"), QStringLiteral("1st century BC")};
    // std::sort may reorder labels that compare equal, so the two spellings of the 2nd century
    // need a fixed order from the comparison itself.
    std::sort(labels.begin(), labels.end(), [](const QString &a, const QString &b) { return compareCatalogChipLabels(a, b) < 0; });
    EXPECT_EQ(labels,
        (QStringList{QStringLiteral("5th century BC"), QStringLiteral("1st century BC"), QStringLiteral("1st century"),
            QStringLiteral("2nd c."), QStringLiteral("2nd century"), QStringLiteral("12th century"), QStringLiteral("Puritans")}));
    EXPECT_EQ(compareCatalogChipLabels(QStringLiteral("Puritans"), QStringLiteral("Puritans")), 0);
}
