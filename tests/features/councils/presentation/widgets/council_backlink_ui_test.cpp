// The way from a text to its councils: a chip per council that lists the confession
// document or the letter, opening its dossier; nothing at all for another text, while the
// index loads, and over an index that could not be read.

#include "features/councils/presentation/widgets/council_backlink.h"
#include "services/assets/asset_source.h"
#include "shared/navigation/app_router.h"
#include "shared/widgets/router_scope.h"

#include "council_index_fixture.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The future handed back is already complete, so a widget built over it can show its chips within
// its constructor and the tests can read them without running the event loop. The promise ends
// with this function; the value lives on in the state that the future shares.
SharedFuture<CouncilIndex> councilBacklinkIndex(const CouncilIndex &index)
{
    Promise<CouncilIndex> loaded;
    loaded.setValue(index);
    return loaded.future();
}

// Goes through the real reader with the fixture turned to bytes, so these tests cover the JSON
// form of the index as well as the widget.
CouncilIndex councilBacklinkFixtureIndex()
{
    FakeAssetSource assets;
    assets.add(CouncilIndex::kAssetPath, toJsonBytes(councilIndexFixture()));
    return CouncilIndex::read(assets);
}

} // namespace

TEST(CouncilBacklink, ShowsAChipPerCouncilOfTheTextAndNothingForAnyOther)
{
    const SharedFuture<CouncilIndex> index = councilBacklinkIndex(councilBacklinkFixtureIndex());
    // Each row sets at most one of the two ids. The expected lists are compared whole, so a
    // surplus chip or a changed order fails as well as a missing one.
    const struct
    {
        const char *what;
        QString documentId;
        QString letterId;
        QStringList routes;
        QStringList labels;
    } cases[] = {
        {"a council's document", QStringLiteral("chalcedon-definition"), {}, {QStringLiteral("/councils/chalcedon")}, {QStringLiteral("Chalcedon")}},
        {"a council's letter", {}, QStringLiteral("nicaea-synodal-letter"), {QStringLiteral("/councils/nicaea-1")}, {QStringLiteral("Nicaea I")}},
        {"a text of no council", QStringLiteral("westminster-confession"), {}, {}, {}},
        {"no text", {}, {}, {}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        CouncilBacklink link(c.documentId, c.letterId, nullptr, index);
        QStringList routes;
        QStringList labels;
        for (const CouncilBacklinkChip *chip : link.chips()) {
            routes.append(chip->route());
            labels.append(chip->text());
            EXPECT_EQ(chip->accessibleName(), QStringLiteral("Its council: ") + chip->text());
        }
        EXPECT_EQ(routes, c.routes);
        EXPECT_EQ(labels, c.labels);
        if (c.routes.isEmpty()) {
            // A backlink without chips must claim no room, or the text above and below it would
            // stand apart around a gap. Zero by zero is a real size, unlike the invalid hint of a
            // plain widget without a layout.
            EXPECT_EQ(link.sizeHint(), QSize(0, 0));
            EXPECT_EQ(link.height(), 0);
        } else {
            EXPECT_GT(link.sizeHint().height(), link.chips().first()->sizeHint().height());
            // The minimum height equals the hint, so a crowded layout cannot squeeze the chips.
            EXPECT_EQ(link.minimumHeight(), link.sizeHint().height());
        }
    }
}

TEST(CouncilBacklink, WaitsForTheIndexAndStaysEmptyOverOneThatCouldNotBeRead)
{
    Promise<CouncilIndex> loading;
    CouncilBacklink waiting(QStringLiteral("chalcedon-definition"), QString(), nullptr, loading.future());
    EXPECT_TRUE(waiting.chips().isEmpty());
    EXPECT_EQ(waiting.height(), 0);
    // The widget already exists when the value arrives, and the answer may be delivered through
    // the event loop, hence the wait.
    loading.setValue(councilBacklinkFixtureIndex());
    ASSERT_TRUE(TestSupport::waitFor([&] { return !waiting.chips().isEmpty(); }));
    EXPECT_EQ(waiting.councilIds(), QStringList{QStringLiteral("chalcedon")});

    // A damaged file reads as the fallback index: no council, so no chip.
    FakeAssetSource damaged;
    // The array and the outer object are never closed. The broken text still names chalcedon, so a
    // reader that kept what it could would produce a chip here.
    damaged.add(CouncilIndex::kAssetPath, QByteArrayLiteral("{\"councils\": [{\"id\": \"chalcedon\", \"year\": \"451\"}"));
    CouncilBacklink link(QStringLiteral("chalcedon-definition"), QString(), nullptr, councilBacklinkIndex(CouncilIndex::read(damaged)));
    EXPECT_TRUE(link.chips().isEmpty());
    EXPECT_EQ(link.sizeHint(), QSize(0, 0));
}

TEST(CouncilBacklink, ATapOnAChipOpensThatCouncilsDossier)
{
    // The library's Nicene Creed: a chip for each council the index has of the creed.
    Json json = councilIndexFixture();
    // The added record carries no documents, yet the creed must lead to it too, so the match
    // cannot rest on the record's own document list.
    json["councils"].push_back(Json{{"id", "constantinople-381"}, {"ordinal", 8}, {"name", "First Council of Constantinople"}});
    FakeAssetSource assets;
    assets.add(CouncilIndex::kAssetPath, toJsonBytes(json));
    StackRouter router(QStringLiteral("/confessions/nicene-creed"));
    QWidget page;
    markRouterRoot(&page, &router);
    auto *link = new CouncilBacklink(QStringLiteral("nicene-creed"), QString(), &page, councilBacklinkIndex(CouncilIndex::read(assets)));
    page.resize(600, 80);
    // The page has no layout, so the link is sized by hand to give its chips an area that a tap
    // can hit.
    link->resize(600, link->sizeHint().height());
    page.show();
    ASSERT_EQ(link->councilIds(), (QStringList{QStringLiteral("nicaea-1"), QStringLiteral("constantinople-381")}));
    // The second chip goes first: the router starts on the creed's page and must move on both
    // taps, to a different council each time.
    TestSupport::tapCentre(link->chips().at(1));
    EXPECT_EQ(router.location(), QStringLiteral("/councils/constantinople-381"));
    TestSupport::tapCentre(link->chips().at(0));
    EXPECT_EQ(router.location(), QStringLiteral("/councils/nicaea-1"));
}
