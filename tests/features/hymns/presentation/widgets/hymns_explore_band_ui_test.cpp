// The explore band's views: the mosaic's tiles by how many picks there are, the tile
// background's picture and its failure, the tradition rows' cards and "See All", and the
// band keeping its rail when only the picks change.

#include "features/hymns/presentation/widgets/hymns_explore_band.h"

#include "data/default_topics.h"
#include "features/hymns/presentation/widgets/hymn_category_rows.h"
#include "shared/state/app_colors.h"
#include "shared/state/hymn_card_rules.h"
#include "shared/widgets/hymn_tradition_chip.h"
#include "shared/widgets/portrait_pictures.h"

#include "backend_test_fixture.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <QBuffer>
#include <QImage>
#include <QScrollBar>

#include <gtest/gtest.h>

using TestSupport::pumpFrame;
using TestSupport::waitFor;

namespace {

// Leaving out the author gives a hymn without one, while passing QString() gives an author that is
// present but empty. The tests use both, and neither may produce an author line.
Hymn bandHymn(const QString &id, std::optional<QString> author = std::nullopt, HymnKind kind = HymnKind::hymn)
{
    Hymn hymn;
    hymn.id = id;
    hymn.title = QStringLiteral("Title ") + id;
    hymn.author = std::move(author);
    hymn.kind = kind;
    return hymn;
}

// Hymns whose id starts with "a" are Anglican, "m" Methodist, "b" both; the rest have none.
QStringList bandTraditions(const Hymn &hymn)
{
    if (hymn.id.startsWith(QLatin1Char('a'))) {
        return {QStringLiteral("anglican")};
    }
    if (hymn.id.startsWith(QLatin1Char('m'))) {
        return {QStringLiteral("methodist")};
    }
    if (hymn.id.startsWith(QLatin1Char('b'))) {
        return {QStringLiteral("anglican"), QStringLiteral("methodist")};
    }
    return {};
}

// Stands in for the screen around the explore views: its callbacks write down what was played and
// answer questions about a hymn by fixed rules. They capture `this`, so the rig must outlive every
// view that is given them.
struct BandRig
{
    QStringList played;
    // Not filled by fns(); the test of the category rows writes to it from its own "See All"
    // callback.
    QStringList traditionsChosen;
    // Empty unless a test sets it, so tiles built from fns() have no picture to fetch. It is read
    // at each call, so a later change would be seen too.
    std::optional<QString> picture;

    HymnExploreFns fns()
    {
        HymnExploreFns fns;
        // Takes the colour from the same traditions as the `traditions` callback below, so a
        // tile's colour and its pill cannot disagree. A hymn without traditions gets the primary
        // colour.
        fns.accent = [](const Hymn &hymn) { return hymnAccentColor(bandTraditions(hymn)); };
        fns.pictureUrl = [this](const Hymn &) { return picture; };
        fns.traditions = bandTraditions;
        // Uses a real id from the default topics, so that the tile can find a topic for it, and
        // gives the same one to every hymn.
        fns.topicIds = [](const Hymn &) { return QStringList{defaultTopics().first().id}; };
        fns.play = [this](const Hymn &hymn) { played.append(hymn.id); };
        return fns;
    }
};

} // namespace

TEST(RecentlyPlayedGrid, OnePickFillsTheWidthAndTwoLeaveOneSmallTileAtFullHeight)
{
    BandRig rig;
    // One row of expectations: the number of picks, the tiles they should give, and whether there
    // is a column of small tiles beside the large one.
    struct Case
    {
        int picks;
        int tiles;
        bool column;
    };
    for (const Case c : {Case{1, 1, false}, Case{2, 2, true}, Case{3, 3, true}}) {
        QList<Hymn> hymns;
        for (int i = 0; i < c.picks; ++i) {
            hymns.append(bandHymn(QStringLiteral("a%1").arg(i), QStringLiteral("Author")));
        }
        RecentlyPlayedGrid grid(hymns, rig.fns());
        grid.resize(350, RecentlyPlayedGrid::kHeight);
        grid.show();
        pumpFrame();
        // Has to stop the test on a mismatch, because the checks below take tiles by index.
        ASSERT_EQ(grid.tiles().size(), c.tiles) << c.picks;
        EXPECT_TRUE(grid.tiles().first()->isLarge());
        EXPECT_EQ(grid.smallColumn() != nullptr, c.column);
        if (c.picks == 1) {
            // Without a column neither the gap nor the two-fifths share is taken off, so the
            // single tile gets all 350 px.
            EXPECT_EQ(grid.tiles().first()->width(), 350);
        } else {
            // Three parts of the width to the large tile, two to the column, 12 between.
            EXPECT_NEAR(grid.tiles().first()->width(), (350 - 12) * 3 / 5.0, 1.5);
        }
        if (c.picks == 2) {
            // The only tile in the column stretches to the full height instead of leaving a hole
            // where a second one would be.
            EXPECT_EQ(grid.tiles().at(1)->height(), RecentlyPlayedGrid::kHeight);
        }
        if (c.picks == 3) {
            EXPECT_EQ(grid.tiles().at(1)->height(), grid.tiles().at(2)->height());
            EXPECT_FALSE(grid.tiles().at(1)->isLarge());
        }
    }
}

TEST(RecentHymnTile, WithoutTraditionOrAuthorItShowsNoPillNoAuthorAndThePrimaryColour)
{
    BandRig rig;
    // The id "x1" matches none of the prefixes, so there are no traditions, and the author is
    // present but empty.
    const Hymn plain = bandHymn(QStringLiteral("x1"), QString());
    RecentHymnTile bare(plain, rig.fns().accent(plain), std::nullopt, {}, {}, true, [] {});
    EXPECT_EQ(bare.traditionPill(), nullptr);
    EXPECT_EQ(bare.authorLine(), nullptr);
    EXPECT_EQ(bare.background()->color(), AppColors::primary());
    // Unlike the pill and the author line, which are null when there is nothing to show, the strip
    // always exists in these tiles and says itself that it is empty.
    EXPECT_TRUE(bare.topicStrip()->isEmptyStrip());

    const Hymn dressed = bandHymn(QStringLiteral("a1"), QStringLiteral("Charles Wesley"));
    RecentHymnTile full(dressed, rig.fns().accent(dressed), std::nullopt, bandTraditions(dressed), rig.fns().topicIds(dressed), true,
        [&rig, dressed] { rig.played.append(dressed.id); });
    ASSERT_NE(full.traditionPill(), nullptr);
    // The pill shows the display name "Anglican", not the id "anglican" that the tile was given.
    EXPECT_EQ(full.traditionPill()->label(), QStringLiteral("Anglican"));
    EXPECT_NE(full.authorLine(), nullptr);
    EXPECT_FALSE(full.topicStrip()->isEmptyStrip());

    RecentListTile row(plain, AppColors::primary(), {}, [] {});
    EXPECT_EQ(row.authorLine(), nullptr);
}

// Builds on the backend fixture because these tiles fetch pictures over HTTP, and the emulator
// serves them.
class HymnTileBackgroundTest : public BackendTest
{ };

TEST_F(HymnTileBackgroundTest, APictureCoversTheGradientOnceLoadedAndAFailureKeepsTheGradient)
{
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The buffer has to be open for writing before save(), which encodes the image as PNG straight
    // into `bytes`.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    // The bucket and the object path given here come back as the last parts of the public URL
    // below, so the two must be changed together.
    emulator.putObject(QStringLiteral("hymnals"), QStringLiteral("covers/tile.png"), bytes);
    const QString good = emulator.baseUrl() + QStringLiteral("/storage/v1/object/public/hymnals/covers/tile.png");
    // Nothing was stored under this name, so the request for it fails.
    const QString missing = emulator.baseUrl() + QStringLiteral("/storage/v1/object/public/hymnals/covers/none.png");

    HymnTileBackground loaded(AppColors::primary(), good);
    HymnTileBackground failing(AppColors::primary(), missing);
    // An address of a local file instead of a web one must leave the gradient in place, even where
    // such a file exists.
    HymnTileBackground unsafe(AppColors::primary(), QStringLiteral("file:///etc/passwd"));
    for (HymnTileBackground *tile : {&loaded, &failing, &unsafe}) {
        tile->resize(200, 120);
        tile->show();
    }
    pumpFrame();
    EXPECT_TRUE(waitFor([&] {
        // repaint() paints at once, so each round of the wait gives the tile a fresh chance to
        // take up a picture that has arrived since the last one.
        loaded.repaint();
        return loaded.showsPicture();
    }));
    // Waits until the failing request is over. Without this the check below could pass merely
    // because the answer had not come yet.
    EXPECT_TRUE(waitFor([&] { return !PortraitPictures::instance().isFetching(missing); }));
    failing.repaint();
    unsafe.repaint();
    EXPECT_FALSE(failing.showsPicture());
    EXPECT_FALSE(unsafe.showsPicture());
}

TEST(HymnCategoryRows, RowsCardsBadgesAndSeeAll)
{
    BandRig rig;
    QList<Hymn> playable;
    for (int i = 0; i < 25; ++i) {
        // The number is padded to two digits, giving m00 to m24, all Methodist by their first
        // letter.
        playable.append(bandHymn(QStringLiteral("m%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("Charles Wesley")));
    }
    // Belongs to both traditions and so is counted in both rows: Methodist has 25 + 1 = 26 hymns,
    // and Anglican has this one and a1, which makes 2.
    playable.append(bandHymn(QStringLiteral("b1"), std::nullopt, HymnKind::psalm));
    playable.append(bandHymn(QStringLiteral("a1")));
    HymnCategoryRows rows(
        bandTraditions, [&rig](const Hymn &hymn) { rig.played.append(hymn.id); },
        [&rig](const QString &tradition) { rig.traditionsChosen.append(tradition); });
    rows.setHymns(playable);
    // The hint is asked for after setHymns(), when the rows that decide the height exist.
    rows.resize(390, rows.sizeHint().height());
    rows.show();
    pumpFrame();

    ASSERT_EQ(rows.rows().size(), 2);
    HymnCategoryRow *methodist = rows.rows().at(0);
    HymnCategoryRow *anglican = rows.rows().at(1);
    EXPECT_EQ(methodist->shownLabel(), QStringLiteral("METHODIST"));
    EXPECT_EQ(methodist->hymnCount(), 26);
    // A row shows at most ten cards, but its count stays that of the whole tradition, and "See
    // All" is the way to the rest.
    EXPECT_EQ(methodist->cards().size(), 10);
    EXPECT_EQ(anglican->shownLabel(), QStringLiteral("ANGLICAN"));
    EXPECT_EQ(anglican->hymnCount(), 2);
    ASSERT_EQ(anglican->cards().size(), 2);
    // Cards keep the order of the playable list, so b1, added before a1, comes first. It was made
    // without an author, hence the missing line below.
    EXPECT_EQ(anglican->cards().first()->kindLabel(), QStringLiteral("Psalm"));
    EXPECT_EQ(anglican->cards().first()->authorLine(), nullptr);
    EXPECT_EQ(anglican->cards().first()->width(), HymnCategoryCard::kWidth);

    anglican->seeAllButton()->click();
    // The callback receives the tradition's id, not the capitals shown as the row's label.
    EXPECT_EQ(rig.traditionsChosen, QStringList{QStringLiteral("anglican")});
    TestSupport::tapCentre(methodist->cards().first()->pressable());
    EXPECT_EQ(rig.played, QStringList{QStringLiteral("m00")});

    // The same groups keep the rows; one tradition leaves none.
    const int builds = rows.builds();
    rows.setHymns(playable);
    EXPECT_EQ(rows.builds(), builds);
    // The first 25 hymns are all Methodist. With b1 and a1 gone one tradition remains, and a
    // single group is not worth a row, so the whole widget hides itself.
    rows.setHymns(playable.mid(0, 25));
    EXPECT_TRUE(rows.rows().isEmpty());
    // Asking a widget about itself tells whether it was hidden explicitly, whatever the state of
    // the window around it.
    EXPECT_FALSE(rows.isVisibleTo(&rows));
}

TEST(HymnsExploreBand, NarrowFormAndARecentChangeKeepsTheRail)
{
    BandRig rig;
    HymnsExploreBandActions actions;
    actions.hymns = rig.fns();
    HymnsExploreBand band(actions);
    band.resize(390, 900);
    band.show();

    HymnsExploreData data;
    data.topics = {HymnTopicCount{defaultTopics().first(), 3}};
    // One Anglican and one Methodist hymn, because the category rows need at least two traditions
    // to appear at all.
    data.playable = {bandHymn(QStringLiteral("a1"), QStringLiteral("Isaac Watts")), bandHymn(QStringLiteral("m1"))};
    data.hymnOfTheDay = data.playable.first();
    data.picks = data.playable;
    // Decides the heading alone: the same kind of picks is called "Featured" now and "Recently
    // Played" once this is true.
    data.recent = false;
    band.setData(data);
    pumpFrame();
    EXPECT_FALSE(band.isDesktopForm());
    ASSERT_NE(band.hymnOfTheDayCard(), nullptr);
    EXPECT_EQ(band.hymnOfTheDayCard()->height(), 178);
    EXPECT_EQ(band.hymnOfTheDayCard()->subtitle(), QStringLiteral("Isaac Watts"));
    EXPECT_EQ(band.picksTitle(), QStringLiteral("Featured"));
    ASSERT_NE(band.picksGrid(), nullptr);
    EXPECT_EQ(band.categoryRows()->rows().size(), 2);
    // Showing the empty band and then giving it data must together build the rail once. This is
    // the number that the next change is measured against.
    EXPECT_EQ(band.railBuilds(), 1);

    // The topics stay the same while the picks and the heading change. A rebuild here would swap
    // the drifting rail for a new one, and the count would become 2.
    data.picks = {data.playable.at(1)};
    data.recent = true;
    band.setData(data);
    EXPECT_EQ(band.picksTitle(), QStringLiteral("Recently Played"));
    EXPECT_EQ(band.railBuilds(), 1);

    data.topics.clear();
    band.setData(data);
    // Asked relative to the band, so the answer is about the section being hidden and does not
    // depend on the band's own visibility.
    EXPECT_FALSE(band.topicsSection()->isVisibleTo(&band));

    Hymn bare = bandHymn(QStringLiteral("x"));
    // Built without the band to see the card with neither author nor tradition: the subtitle is
    // empty and the pill is null.
    HymnOfTheDayCard card(bare, AppColors::primary(), std::nullopt, {}, {}, 178, [] {});
    EXPECT_TRUE(card.subtitle().isEmpty());
    EXPECT_EQ(card.traditionPill(), nullptr);
}

TEST(HymnsExploreBand, OnTheDesktopShellPicksWithoutAHymnOfTheDayTakeTheWholeRow)
{
    BandRig rig;
    HymnsExploreBandActions actions;
    actions.hymns = rig.fns();
    HymnsExploreBand band(actions);
    band.resize(1400, 900);
    band.show();
    HymnsExploreData data;
    // All six hymns are Anglican, and hymnOfTheDay is left unset, which is what frees the whole
    // row for the picks.
    for (int i = 0; i < 6; ++i) {
        data.playable.append(bandHymn(QStringLiteral("a%1").arg(i), QStringLiteral("Isaac Watts")));
    }
    data.picks = data.playable;
    data.recent = true;
    band.setData(data);
    pumpFrame();
    ASSERT_TRUE(band.isDesktopForm());
    EXPECT_EQ(band.hymnOfTheDayCard(), nullptr);
    ASSERT_NE(band.picksList(), nullptr);
    // Six picks are given but the list stops at four.
    EXPECT_EQ(band.picksList()->rows().size(), 4);
    // The list is 1360 px wide, the band's 1400 less 40. Had space been kept for the absent card,
    // it would be much narrower.
    EXPECT_EQ(band.picksList()->width(), 1400 - 40);
    EXPECT_EQ(band.picksList()->rows().first()->height(), RecentListTile::kHeight);

    data.picks.clear();
    band.setData(data);
    pumpFrame();
    // With neither a hymn of the day nor picks, the area must give up its height completely, or an
    // empty strip would stay in the band.
    EXPECT_EQ(band.featuredArea()->height(), 0);
}
