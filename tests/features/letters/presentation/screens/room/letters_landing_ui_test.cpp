// The letters room's landing page and topics strip offscreen: the rail's fourteen chips
// and the sheet's every topic, names-only search and empty lines, the hero's two
// arrangements, the recent or featured block, the tradition rows and their counts.

#include "features/letters/presentation/screens/room/letters_landing.h"
#include "features/letters/presentation/screens/room/letters_topics_rail.h"

#include "data/default_topics.h"
#include "features/letters/presentation/widgets/letters_view_kit.h"
#include "shared/widgets/two_row_chip_marquee.h"

#include "test_support.h"

#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

// Year, description and topics are left unset, and the hero test below expects the day's card to
// show none of them.
Letter landingUiLetter(const QString &id, const QString &tradition)
{
    Letter letter;
    letter.id = id;
    letter.title = id;
    letter.author = QStringLiteral("Writer");
    letter.tradition = tradition;
    return letter;
}

// Topic i of the table tagged on i + 1 letters, for the first `topics` distinct ids, and
// one id the table lacks on every letter.
QHash<QString, QStringList> landingUiTopics(int topics)
{
    QHash<QString, QStringList> map;
    QStringList ids;
    for (const Topic &topic : defaultTopics()) {
        // Repeated ids are skipped, so ids[t] stands for a different topic at each t. The caller
        // must not ask for more topics than the table has distinct ids.
        if (!ids.contains(topic.id)) {
            ids << topic.id;
        }
    }
    // With topics = 3, topic 0 goes on l0, topic 1 on l0 and l1, and topic 2 on l0, l1 and l2.
    // Later topics thus have more letters, and l0 carries them all.
    for (int t = 0; t < topics; ++t) {
        for (int l = 0; l <= t; ++l) {
            map[QStringLiteral("l%1").arg(l)] << ids[t];
        }
    }
    // This runs after the letters exist in the map, so each of them gets the unknown id. With 20
    // topics it sits on 20 letters, as many as the most used known topic, and could not drop off
    // the rail for a low count.
    for (auto it = map.begin(); it != map.end(); ++it) {
        it.value() << QStringLiteral("end-times");
    }
    return map;
}

TEST(LettersTopicsRailUi, FourteenChipsOnTheRailAndEveryTopicInTheSheet)
{
    LettersTopicsRail rail(landingUiTopics(20), {}, {});
    // Twenty known topics are cut to 14, which the marquee splits into rows of 7.
    EXPECT_EQ(rail.counts().size(), 14);
    ASSERT_TRUE(rail.marquee());
    EXPECT_EQ(rail.marquee()->firstRow()->chipCount(), 7);
    for (const auto &count : rail.counts()) {
        EXPECT_NE(count.topic.id, "end-times");
    }
    LettersTopicsSheetBody sheet(landingUiTopics(20), {});
    // The sheet has no limit of 14, but it leaves out the unknown id too, or there would be 21.
    EXPECT_EQ(sheet.shown().size(), 20);
    ASSERT_TRUE(sheet.grid());
    EXPECT_EQ(sheet.grid()->cardCount(), 20);

    // Names only: an id that is not in its name finds nothing; a query that matches nothing
    // is shown trimmed and lower-cased.
    const Topic first = sheet.shown().first().topic;
    // The upper-cased name must still match, as the search ignores case.
    sheet.searchField()->setText(first.name.toUpper());
    // A lower bound, because another topic's name may contain this one.
    EXPECT_GE(sheet.shown().size(), 1);
    sheet.searchField()->setText(QStringLiteral("  Zzz Nothing "));
    EXPECT_EQ(sheet.emptyLine(), "No topics match \"zzz nothing\".");
    // With no topics at all the line speaks of missing topics instead of a failed search.
    LettersTopicsSheetBody empty({}, {});
    EXPECT_EQ(empty.emptyLine(), "No letter topics are available yet.");
}

TEST(LettersTopicsRailUi, ASingleTopicIsOneChipWithoutALowerRow)
{
    // One topic on one letter, l0, gives a single count of 1; the marquee then has no second row
    // to return.
    LettersTopicsRail rail(landingUiTopics(1), {}, {});
    ASSERT_EQ(rail.counts().size(), 1);
    EXPECT_EQ(rail.counts().first().letters, 1);
    EXPECT_FALSE(rail.marquee()->secondRow());
    // The letter's sole id is unknown, so no count is left and the rail hides itself.
    LettersTopicsRail none({{QStringLiteral("a"), {QStringLiteral("end-times")}}}, {}, {});
    EXPECT_TRUE(none.counts().isEmpty());
    EXPECT_TRUE(none.isHidden());
}

TEST(LettersLandingUi, HeroRecentAndTraditionRows)
{
    LettersLandingInput input;
    for (int i = 0; i < 14; ++i) {
        input.library.letters << landingUiLetter(QStringLiteral("r%1").arg(i), QStringLiteral("Reformed"));
    }
    input.library.letters << landingUiLetter(QStringLiteral("p1"), QStringLiteral("Patristic"));
    input.letterOfTheDay = input.library.letters.first();
    // Six letters are offered, but the narrow grid below shows three cards.
    input.recentOrFeatured = input.library.letters.mid(0, 6);
    QString filtered;
    // The callback writes to a local declared before the header, so the reference stays valid as
    // long as the header can call it. The empty topics map is why there is no rail.
    LettersLandingHeader narrow(input, {}, [&](const QString &tradition) { filtered = tradition; });
    EXPECT_FALSE(narrow.isEmpty());
    EXPECT_FALSE(narrow.rail());
    EXPECT_FALSE(narrow.heroInRow());
    auto *grid = qobject_cast<RecentlyViewedLettersGrid *>(narrow.recentBlock());
    // The cast gives null when the block is of another type, so this also checks which arrangement
    // was chosen before the grid is used.
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->heading(), "Featured");
    EXPECT_EQ(grid->cards().size(), 3);
    auto *card = narrow.findChild<LetterOfTheDayCard *>();
    ASSERT_TRUE(card);
    EXPECT_FALSE(card->showsYear());
    EXPECT_FALSE(card->showsDescription());
    EXPECT_FALSE(card->showsChips());
    const QList<LettersTraditionRowView *> rows = narrow.findChildren<LettersTraditionRowView *>();
    ASSERT_EQ(rows.size(), 2);
    // The Reformed row comes second although its letters were added first. Its text gives the full
    // 14, while the cards stop at 10.
    EXPECT_EQ(rows[1]->countText(), "14");
    EXPECT_EQ(rows[1]->cardCount(), 10);
    // Seeing all hands the tradition's name to the callback given to the header.
    rows[1]->seeAll();
    EXPECT_EQ(filtered, "Reformed");

    // The same input is changed and a new header built from it: desktopShell puts the hero in a
    // row and swaps the grid for a list, and hasRecent changes the heading from Featured to
    // Recently Viewed.
    input.desktopShell = true;
    input.hasRecent = true;
    input.recentOrFeatured = {input.library.letters[3]};
    LettersLandingHeader desktop(input, {}, {});
    EXPECT_TRUE(desktop.heroInRow());
    auto *list = qobject_cast<RecentlyViewedLettersList *>(desktop.recentBlock());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->heading(), "Recently Viewed");
    EXPECT_EQ(list->rows(), 1);

    // Back in the narrow arrangement with one recent letter, the grid holds a single card in its
    // large form.
    input.desktopShell = false;
    LettersLandingHeader one(input, {}, {});
    auto *single = qobject_cast<RecentlyViewedLettersGrid *>(one.recentBlock());
    ASSERT_TRUE(single);
    ASSERT_EQ(single->cards().size(), 1);
    EXPECT_TRUE(single->cards().first()->isLarge());

    // One tradition: no rows. Nothing to show at all: nothing.
    LettersLandingInput lone;
    lone.library.letters = {landingUiLetter(QStringLiteral("a"), QStringLiteral("Patristic"))};
    lone.recentOrFeatured = lone.library.letters;
    LettersLandingHeader loneHeader(lone, {}, {});
    // The lone letter is also offered as the recent or featured block, yet its tradition gets no
    // row.
    EXPECT_TRUE(loneHeader.findChildren<LettersTraditionRowView *>().isEmpty());
    LettersLandingHeader nothing(LettersLandingInput{}, {}, {});
    EXPECT_TRUE(nothing.isEmpty());
}

} // namespace
