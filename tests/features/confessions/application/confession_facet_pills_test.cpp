// The browse page's six facet pills as data: labels, icons and active states for a
// selection; the copies a toggle hands on; the tradition and century menus with "All"
// only while their facet is set.

#include "features/confessions/application/confession_facet_pills.h"

#include <gtest/gtest.h>

using ConfessionFacetPills::Facet;

namespace {

// Selections are plain values here: pills() turns one into a row read by position, tapped()
// answers a tap with a changed copy, and each menu item carries in next the selection that picking
// it gives. The toggle checks mostly compare whole selections, so a tap that loses an unrelated
// facet fails too. The menu test chains copies, feeding one menu's next into the other menu. This
// helper flattens a menu into labels with " *" after the chosen one, so a single list comparison
// covers order, wording, the mark and whether "All" is there.
QStringList facetMenuLabels(const QList<ConfessionFacetPills::MenuItem> &items)
{
    QStringList labels;
    for (const ConfessionFacetPills::MenuItem &item : items) {
        labels << item.label + (item.chosen ? QStringLiteral(" *") : QString());
    }
    return labels;
}

} // namespace

TEST(ConfessionFacetPillsTest, TheTableNamesEachPillItsIconAndWhetherItIsActive)
{
    const QList<ConfessionFacetPills::Pill> plain = ConfessionFacetPills::pills(ConfessionFilters());
    // The loops below index all six entries, so a wrong count has to end the test here.
    ASSERT_EQ(plain.size(), 6);
    const struct
    {
        Facet facet;
        bool menu;
        const char *label;
        const char *icon;
    } table[] = {
        {Facet::creeds, false, "Creeds", "assets/icons/creed_shield_cross.svg"},
        {Facet::confessions, false, "Confessions", "menu_book_outlined"},
        {Facet::catechisms, false, "Catechisms", "help_outline"},
        {Facet::tradition, true, "Tradition", "account_balance_outlined"},
        {Facet::century, true, "Century", "schedule"},
        {Facet::saved, false, "Saved", "bookmark_border"},
    };
    // Position matters as well as content: the later checks read pills[3] as Tradition and
    // pills[4] as Century.
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(table[i].label);
        EXPECT_EQ(plain[i].facet, table[i].facet);
        EXPECT_EQ(plain[i].menu, table[i].menu);
        EXPECT_EQ(plain[i].label, QString::fromLatin1(table[i].label));
        EXPECT_EQ(plain[i].icon, QString::fromLatin1(table[i].icon));
        EXPECT_FALSE(plain[i].active);
    }

    // Each facet lights its own pill; the menus name their choice.
    const struct
    {
        const char *name;
        ConfessionFilters filters;
        // One flag per pill in the order of the table above; saved is independent of the kind, so
        // it can be lit together with Catechisms.
        QList<bool> active;
        const char *tradition;
        const char *century;
    } cases[] = {
        {"creeds", {QStringLiteral("creed"), std::nullopt, std::nullopt, false}, {true, false, false, false, false, false}, "Tradition",
            "Century"},
        {"confessions", {QStringLiteral("confession"), std::nullopt, std::nullopt, false}, {false, true, false, false, false, false},
            "Tradition", "Century"},
        {"catechisms and saved", {QStringLiteral("catechism"), std::nullopt, std::nullopt, true}, {false, false, true, false, false, true},
            "Tradition", "Century"},
        {"tradition and century", {std::nullopt, QStringLiteral("Lutheran"), 16, false}, {false, false, false, true, true, false},
            "Lutheran", "16th"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QList<ConfessionFacetPills::Pill> pills = ConfessionFacetPills::pills(c.filters);
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(pills[i].active, c.active[i]) << i;
        }
        EXPECT_EQ(pills[3].label, QString::fromLatin1(c.tradition));
        // The pill shortens the century to "16th", while the menu option for the same value reads
        // "16th Century".
        EXPECT_EQ(pills[4].label, QString::fromLatin1(c.century));
    }
}

TEST(ConfessionFacetPillsTest, TogglesClearTheActiveKindSwitchAnotherAndFlipSaved)
{
    // Tradition and century are set so that a tap which dropped them would show in the
    // comparisons.
    const ConfessionFilters creeds{QStringLiteral("creed"), QStringLiteral("Reformed"), 16, false};
    // The active Creeds clears the kind and keeps the rest.
    EXPECT_EQ(
        ConfessionFacetPills::tapped(creeds, Facet::creeds), (ConfessionFilters{std::nullopt, QStringLiteral("Reformed"), 16, false}));
    // Catechisms while Creeds is active switches.
    EXPECT_EQ(ConfessionFacetPills::tapped(creeds, Facet::catechisms),
        (ConfessionFilters{QStringLiteral("catechism"), QStringLiteral("Reformed"), 16, false}));
    EXPECT_EQ(ConfessionFacetPills::tapped(ConfessionFilters(), Facet::confessions).kindGroup, QStringLiteral("confession"));
    EXPECT_TRUE(ConfessionFacetPills::tapped(creeds, Facet::saved).savedOnly);
    // Saved flips rather than sets: false becomes true on the first tap and false again on the
    // second.
    EXPECT_FALSE(ConfessionFacetPills::tapped(ConfessionFacetPills::tapped(creeds, Facet::saved), Facet::saved).savedOnly);
    // A menu pill takes no taps of its own.
    EXPECT_EQ(ConfessionFacetPills::tapped(creeds, Facet::tradition), creeds);
}

TEST(ConfessionFacetPillsTest, MenusOfferAllOnlyAfterAChoiceAndAllClearsIt)
{
    const QStringList traditions{QStringLiteral("Ecumenical"), QStringLiteral("Lutheran"), QStringLiteral("Reformed")};
    const QList<int> centuries{4, 5, 16, 17};

    // Without a choice there is neither "All" nor a mark, so the labels equal the options exactly.
    EXPECT_EQ(facetMenuLabels(ConfessionFacetPills::traditionMenu(ConfessionFilters(), traditions)), traditions);
    EXPECT_EQ(facetMenuLabels(ConfessionFacetPills::centuryMenu(ConfessionFilters(), centuries)),
        (QStringList{"4th Century", "5th Century", "16th Century", "17th Century"}));

    // Choosing an option hands on a copy with it.
    const ConfessionFilters start{QStringLiteral("creed"), std::nullopt, std::nullopt, true};
    // Index 1 is Lutheran only while no tradition is set; once one is, "All" takes index 0 and the
    // same index gives Ecumenical.
    const ConfessionFilters lutheran = ConfessionFacetPills::traditionMenu(start, traditions).at(1).next;
    EXPECT_EQ(lutheran, (ConfessionFilters{QStringLiteral("creed"), QStringLiteral("Lutheran"), std::nullopt, true}));
    // A tradition alone adds no "All" to the century menu, so index 2 is still the 16 of {4, 5,
    // 16, 17}.
    const ConfessionFilters sixteenth = ConfessionFacetPills::centuryMenu(lutheran, centuries).at(2).next;
    EXPECT_EQ(sixteenth.century, 16);

    // With a choice the menu starts with "All", the chosen option marked.
    const QList<ConfessionFacetPills::MenuItem> chosenTradition = ConfessionFacetPills::traditionMenu(sixteenth, traditions);
    EXPECT_EQ(facetMenuLabels(chosenTradition), (QStringList{"All", "Ecumenical", "Lutheran *", "Reformed"}));
    // "All" clears its own facet alone: the tradition goes, while creed, 16 and saved stay.
    EXPECT_EQ(chosenTradition.at(0).next, (ConfessionFilters{QStringLiteral("creed"), std::nullopt, 16, true}));
    const QList<ConfessionFacetPills::MenuItem> chosenCentury = ConfessionFacetPills::centuryMenu(sixteenth, centuries);
    EXPECT_EQ(facetMenuLabels(chosenCentury), (QStringList{"All", "4th Century", "5th Century", "16th Century *", "17th Century"}));
    // Clearing the century undoes just the last choice, which gives back the selection it was made
    // from.
    EXPECT_EQ(chosenCentury.at(0).next, lutheran);
}
