/*
 * Checks the list of all councils: its hero, stance pills, cards and empty messages, and how it
 * gives way to side insets. Index data starts as fixture JSON, is altered by a test where needed
 * and goes through the real CouncilIndex reader, so the screen gets what parsing yields. The rig
 * supplies offline lookups backed by plain sets and a router whose future stays open until the
 * test closes it. That lets a test change what is offline while a dossier is open and then watch
 * the cards catch up.
 */
#include "features/confessions/application/confession_offline_pack_service.h"
#include "features/councils/application/council_offline_pack_service.h"
#include "features/councils/presentation/screens/councils_screen.h"
#include "features/councils/presentation/widgets/council_panels.h"
#include "features/letters/application/letter_download_service.h"
#include "services/assets/asset_source.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/safe_area.h"

#include "council_index_fixture.h"
#include "ui_test_support.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QScrollArea>
#include <QSet>

namespace {

// Overrides just the lookup, since these tests change the set directly and never download through
// the service.
class CouncilsScreenLetters final : public LetterDownloadService
{
public:
    QSet<QString> downloaded;
    bool isTextDownloaded(const QString &letterId) const override { return downloaded.contains(letterId); }
};

class CouncilsScreenConfessions final : public ConfessionOfflinePackService
{
public:
    QSet<QString> offline;
    bool isTextOffline(const QString &documentId) const override { return offline.contains(documentId); }
};

// Serialises the JSON under the path the reader asks for, so parsing and its rules apply just as
// they do to a bundled asset.
CouncilIndex councilsScreenIndex(const Json &json)
{
    FakeAssetSource assets;
    assets.add(CouncilIndex::kAssetPath, toJsonBytes(json));
    return CouncilIndex::read(assets);
}

// The fixture with every council shown, each of `stance` or as the file says.
Json councilsScreenSevenVisible(std::optional<const char *> stance = std::nullopt)
{
    Json json = councilIndexFixture();
    for (Json &council : json["councils"]) {
        // Entries that are not objects are passed over, so keys are written to real council
        // records alone.
        if (council.is_object()) {
            council["hidden"] = false;
            if (stance) {
                council["receptionStance"] = *stance;
            } else if (council["receptionStance"] == "rejected") {
                // Without a given stance, rejected councils become "full" and the others keep
                // theirs. This leaves two stances among the seven, which is why the pills test
                // expects "Received" and "In part" beside "All seven".
                council["receptionStance"] = "full";
            }
        }
    }
    return json;
}

// The window owns the screen, and `screen` is just a pointer to it, null until show() runs. The
// window is destroyed before the services, the list and the promise that the screen's callbacks
// use.
struct CouncilsScreenRig
{
    CouncilsScreenLetters letters;
    CouncilsScreenConfessions confessions;
    // The clock is null because no test here starts a download, the operation that stamps a time.
    CouncilOfflinePackService offline{CouncilOfflinePackDeps{&confessions, &letters, nullptr}};
    QStringList pushed;
    // Stands for the opened dossier: empty until the first push, then pending until a test sets
    // its value, which plays the return to the list.
    std::optional<Promise<QVariant>> closing;
    QWidget window;
    CouncilsScreen *screen = nullptr;

    CouncilsScreen &show(const CouncilIndex &index, QSize size = {1400, 900}, QMarginsF padding = {})
    {
        Promise<CouncilIndex> loaded;
        loaded.setValue(index);
        CouncilsScreenDeps deps;
        deps.index = loaded.future();
        deps.offline = &offline;
        deps.push = [this](const QString &location) {
            pushed.append(location);
            // A new promise for each push, so an earlier one that was already fulfilled cannot
            // close the new page at once.
            closing.emplace();
            return closing->future();
        };
        // Set before the screen is created, so the insets are already there for its first build.
        setSafeAreaInsets(&window, padding);
        screen = new CouncilsScreen(deps, &window);
        window.resize(size);
        screen->resize(size);
        window.show();
        TestSupport::pumpFrame();
        TestSupport::pumpFrame();
        return *screen;
    }

    QStringList pillLabels() const
    {
        QStringList labels;
        for (const _Pill *pill : screen->pills()->pills()) {
            labels.append(pill->label());
        }
        return labels;
    }

    QStringList cardIds() const
    {
        QStringList ids;
        for (const CouncilCard *card : screen->cards()) {
            ids.append(card->council().id);
        }
        return ids;
    }

    // Measured in the screen's coordinates, which needs `view` to be a descendant of the screen.
    int leftOf(const QWidget *view) const { return view->mapTo(screen, QPoint(0, 0)).x(); }
};

QString councilsScreenText(const QWidget *root, const char *name)
{
    const auto *label = root->findChild<ElidedTextLabel *>(QString::fromLatin1(name));
    return label ? label->text() : QStringLiteral("<none>");
}

} // namespace

TEST(CouncilsScreen, UnreadableAndHiddenIndexes)
{
    {
        CouncilsScreenRig rig;
        // The fallback index stands for unreadable data: a default title, no subtitle, no cards,
        // and a blank 40 high where the source note would be.
        CouncilsScreen &screen = rig.show(CouncilIndex::fallback());
        EXPECT_EQ(screen.hero()->title(), QStringLiteral("The Councils"));
        EXPECT_EQ(screen.hero()->subtitle(), QString());
        EXPECT_TRUE(screen.pills()->pills().isEmpty());
        ASSERT_NE(screen.emptyMessage(), nullptr);
        EXPECT_EQ(screen.emptyMessage()->text(), QStringLiteral("The council index could not be read."));
        EXPECT_EQ(screen.sourceNote(), nullptr);
        ASSERT_NE(screen.sourceBlank(), nullptr);
        EXPECT_EQ(screen.sourceBlank()->height(), 40);
        EXPECT_TRUE(screen.cards().isEmpty());
        // The hero's texts as drawn.
        EXPECT_EQ(councilsScreenText(screen.hero(), "CouncilsHeroTitle"), QStringLiteral("The Councils"));
        // The subtitle is empty here, yet its label keeps a height, so the hero does not shrink
        // when there is no text.
        EXPECT_GT(screen.hero()->findChild<QWidget *>(QStringLiteral("CouncilsHeroSubtitle"))->height(), 0);
    }
    {
        Json json = councilIndexFixture();
        json["meta"]["title"] = "Councils of the Church";
        for (Json &council : json["councils"]) {
            if (council.is_object()) {
                council["hidden"] = true;
            }
        }
        CouncilsScreenRig rig;
        // The index is readable but shows nothing, so its own title and source note appear, with a
        // different message from the unreadable case. The subtitle lacks the year range that it
        // has when all seven are shown.
        CouncilsScreen &screen = rig.show(councilsScreenIndex(json));
        EXPECT_EQ(screen.hero()->title(), QStringLiteral("Councils of the Church"));
        EXPECT_EQ(screen.hero()->subtitle(), QStringLiteral("Seven gatherings of the early church"));
        EXPECT_TRUE(screen.pills()->pills().isEmpty());
        ASSERT_NE(screen.emptyMessage(), nullptr);
        EXPECT_EQ(screen.emptyMessage()->text(), QStringLiteral("No councils are currently shown."));
        ASSERT_NE(screen.sourceNote(), nullptr);
    }
}

TEST(CouncilsScreen, PillsFilterTheCards)
{
    CouncilsScreenRig rig;
    CouncilsScreen &screen = rig.show(councilsScreenIndex(councilsScreenSevenVisible()), {1400, 2400});
    EXPECT_EQ(screen.hero()->title(), QStringLiteral("The Seven Councils"));
    EXPECT_EQ(screen.hero()->subtitle(), QStringLiteral("325 – 787 · Seven gatherings of the early church"));
    EXPECT_EQ(rig.pillLabels(), QStringList({"All seven", "Received", "In part"}));
    EXPECT_TRUE(screen.pills()->pills()[0]->selected());
    EXPECT_EQ(rig.cardIds().size(), 7);

    // Pill 2 is "In part". Choosing it cuts the seven cards to the three with a partial stance,
    // still in index order.
    TestSupport::tapCentre(screen.pills()->pills()[2]);
    TestSupport::pumpFrame();
    EXPECT_EQ(screen.filter(), CouncilStanceFilter::partial);
    EXPECT_EQ(rig.cardIds(), QStringList({"constantinople-1", "ephesus", "constantinople-2"}));
    EXPECT_TRUE(screen.pills()->pills()[2]->selected());

    CouncilsScreenRig same;
    // With all seven set to "full" there is just one stance, so a filter would change nothing and
    // no pills are shown.
    same.show(councilsScreenIndex(councilsScreenSevenVisible("full")), {1400, 2400});
    EXPECT_TRUE(same.screen->pills()->pills().isEmpty());
    EXPECT_EQ(same.cardIds().size(), 7);
}

TEST(CouncilsScreen, CardChipsAndTheCountAfterTheDossier)
{
    CouncilsScreenRig rig;
    rig.confessions.offline.insert(QStringLiteral("nicene-creed"));
    CouncilsScreen &screen = rig.show(councilsScreenIndex(councilIndexFixture()));
    // Five of the seven councils: the fixture hides the other two.
    ASSERT_EQ(rig.cardIds(), QStringList({"nicaea-1", "constantinople-1", "ephesus", "chalcedon", "nicaea-2"}));
    const QList<CouncilCard *> cards = screen.cards();
    // One document counts as offline because the test marked its creed so. Cards with none
    // offline, like the next two, carry no offline chip.
    EXPECT_EQ(cards[0]->chipLabels(), QStringList({"vs. Arius", "Received", "4 documents", "1 offline"}));
    EXPECT_EQ(cards[2]->chipLabels(), QStringList({"In part", "0 documents"}));
    EXPECT_EQ(cards[3]->chipLabels(), QStringList({"vs. Eutyches", "Received", "1 documents"}));

    const int builds = screen.buildCount();
    TestSupport::tapCentre(cards[0]);
    // An assertion that stops the test, because `closing` is empty until a push happens and is
    // dereferenced below.
    ASSERT_EQ(rig.pushed, QStringList({"/councils/nicaea-1"}));
    // Opening the dossier must not rebuild the list; the single rebuild comes when the pushed page
    // closes.
    EXPECT_EQ(screen.buildCount(), builds);
    rig.letters.downloaded.insert(QStringLiteral("nicaea-synodal-letter"));
    rig.closing->setValue(QVariant());
    TestSupport::pumpFrame();
    EXPECT_EQ(screen.buildCount(), builds + 1);
    // Cards are fetched again because the rebuild may have replaced those in the earlier list. The
    // letter saved meanwhile lifts the count from 1 to 2.
    EXPECT_EQ(screen.cards()[0]->chipLabels().last(), QStringLiteral("2 offline"));
}

TEST(CouncilsScreen, SideClearanceMovesTheListNotTheHero)
{
    // Both cases use a left inset of 300. At width 1000 the list still has to move by 180, while
    // at 1400 it does not move at all, so the shift depends on the room beside the column and not
    // on the inset alone.
    const struct
    {
        int width;
        int shift;
    } cases[] = {{1000, 180}, {1400, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.width);
        CouncilsScreenRig plain;
        plain.show(councilsScreenIndex(councilIndexFixture()), {c.width, 900});
        CouncilsScreenRig padded;
        padded.show(councilsScreenIndex(councilIndexFixture()), {c.width, 900}, QMarginsF(300, 0, 0, 0));
        EXPECT_EQ(padded.screen->sideClearance().left(), c.shift);
        // Compared with an unpadded screen of the same width, so the column's own offset cancels
        // out and just the shift caused by the inset is left.
        EXPECT_EQ(padded.leftOf(padded.screen->pills()->pills()[0]) - plain.leftOf(plain.screen->pills()->pills()[0]), c.shift);
        EXPECT_EQ(padded.leftOf(padded.screen->cards()[0]) - plain.leftOf(plain.screen->cards()[0]), c.shift);
        // The hero ignores the inset: same left edge as without it, and a width bounded by the
        // window or the maximum column, whichever is smaller.
        EXPECT_EQ(padded.leftOf(padded.screen->hero()), plain.leftOf(plain.screen->hero()));
        EXPECT_EQ(padded.screen->hero()->width(), std::min(c.width, CouncilsScreen::kMaxColumnWidth));
    }
}

// Saves pictures of a wide and a narrow layout for viewing and asserts nothing about them. The
// width goes into the file name so that the second does not overwrite the first.
TEST(CouncilsScreen, Grabs)
{
    TestSupport::loadReadingFonts();
    for (const QSize size : {QSize(1400, 900), QSize(600, 900)}) {
        CouncilsScreenRig rig;
        rig.confessions.offline.insert(QStringLiteral("nicene-creed"));
        rig.show(councilsScreenIndex(councilIndexFixture()), size);
        TestSupport::saveGrab(TestSupport::renderWidget(&rig.window), QStringLiteral("councils-screen-%1").arg(size.width()));
    }
}
