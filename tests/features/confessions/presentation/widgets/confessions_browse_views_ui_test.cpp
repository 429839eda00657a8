// The browse page's views: the hero (gradient without a picture, its buttons), the search
// pill straddling it (clear cross following the screen's query, every edit reported, a
// search key), the featured card and tile of the three built-in creeds, the kind chip,
// the quiz card in both forms, the pending row and the section label; grabs at desktop
// and phone widths.

#include "features/confessions/presentation/widgets/confession_featured_card.h"
#include "features/confessions/presentation/widgets/confessions_hero.h"
#include "features/confessions/presentation/widgets/confessions_quiz_card.h"
#include "features/confessions/presentation/widgets/confessions_search_pill.h"
#include "features/confessions/presentation/widgets/confessions_section_label.h"

#include "features/confessions/application/confession_quiz_fixture.h"
#include "features/confessions/presentation/widgets/confession_emblem.h"
#include "features/confessions/presentation/widgets/confessions_filter_pills.h"
#include "features/review/presentation/widgets/quiz_teaser_card.h"
#include "services/assets/asset_source.h"
#include "services/confessions/confession_library_service.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/navigator_test_page.h"
#include "shared/widgets/page_header.h"
#include "shared/widgets/press_bounce.h"

#include "offline_confession_library.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

// Fixture that makes a file-backed asset source the global one for as long as it lives. Each test
// that uses it declares it before its windows and pages, so they are destroyed first and the
// global pointer stays set while widgets still exist.
struct BrowseViewsAssets
{
    // Members are initialised before the constructor's body runs, so files is already built when
    // its address is published. The destructor's body in turn runs before files is destroyed, so
    // the global pointer is back to null by then.
    BrowseViewsAssets() { AssetSource::setInstance(&files); }
    ~BrowseViewsAssets() { AssetSource::setInstance(nullptr); }
    FileAssetSource files{{TestSupport::generatedAssetRoot(), TestSupport::sourceRoot()}};
};

// The three built-in creeds that ship a text, as the library loads them.
QList<ConfessionDocument> builtInCreeds(AssetSource &assets)
{
    // The library is local to this call. The documents leave in a list returned by value, while
    // the asset source passed in is the caller's and is the one the library is built over.
    OfflineConfessionLibrary offline(assets);
    QList<ConfessionDocument> creeds;
    // The order is a contract with the callers: the table of expected titles is matched by index,
    // index 1 is used as the creed with the long date, and a tap on index 2 must report the
    // Chalcedonian id.
    for (const char *id : {"nicene-creed", "athanasian-creed", "chalcedonian-definition"}) {
        creeds.append(runTask(offline.library.loadDocument(QString::fromLatin1(id))));
    }
    return creeds;
}

// Builds a teaser whose sentence, answer and options are written out here instead of being derived
// from the quiz cards, so the grabs and the texts checked stay fixed. The argument sets just the
// document count, which the quiz card prints in its detail line.
ConfessionQuizTeaser browseTeaser(int documents)
{
    ConfessionQuizTeaser teaser;
    teaser.cards = confessionQuizCards(confessionQuizFixture(QStringLiteral("wsc"), 12));
    // QList::at needs a valid index, so the fixture has to yield at least one card.
    teaser.card = teaser.cards.at(0);
    // The full quiz card's kicker is made from this source in capitals, which is why it is set
    // here rather than left to the fixture.
    teaser.card.source = QStringLiteral("Westminster Shorter Catechism");
    teaser.exercise.before = QStringLiteral("Man's chief end is to glorify God, and to");
    teaser.exercise.answer = QStringLiteral("enjoy");
    teaser.exercise.after = QStringLiteral("him for ever.");
    teaser.exercise.options = {QStringLiteral("enjoy"), QStringLiteral("serve"), QStringLiteral("fear"), QStringLiteral("know")};
    teaser.documentCount = documents;
    return teaser;
}

} // namespace

// Checks the hero twice: as the navigator's first page, where the leading button is the menu, and
// on a pushed page, where the same place holds a back button that must really pop the route.
TEST(ConfessionsHeroTest, WithoutAPictureTheGradientShowsUnderTheTitleAndTheButtonsAct)
{
    BrowseViewsAssets assets;
    // Captured by reference in the hero's callback, so it is declared ahead of the window that
    // owns the hero.
    int catalog = 0;
    NavigatorWindow window(QSize(1400, 900));
    auto *column = new QVBoxLayout(window.page);
    column->setContentsMargins(0, 0, 0, 0);
    auto *hero = new ConfessionsHero(
        ConfessionsHero::kTitle, ConfessionsHero::kSubtitle, [&catalog] { ++catalog; }, window.page);
    column->addWidget(hero);
    // The stretch takes the rest of the 900 pixels, leaving the hero at the height it asks for.
    column->addStretch(1);
    // Shown, then laid out again with the button the shown hero added.
    TestSupport::pumpFrame();
    TestSupport::pumpFrame();
    EXPECT_EQ(hero->height(), 330);
    EXPECT_EQ(ConfessionsHero::picturePath(true), "assets/confessions/hero.jpg");
    EXPECT_EQ(ConfessionsHero::picturePath(false), "assets/confessions/hero_mobile.jpg");
    // No hero picture ships.
    EXPECT_FALSE(hero->showsPicture());
    EXPECT_EQ(hero->titleLabel()->text(), "Confessions\n& Creeds");
    EXPECT_EQ(hero->subtitleLabel()->text(), "Discover the faith of the Church through the ages.");
    // The title holds a line break, so its label must be about two lines of its font high. The 4
    // pixels allow for a slightly tighter line spacing.
    EXPECT_GE(hero->titleLabel()->height(), 2 * QFontMetrics(hero->titleLabel()->font()).height() - 4);
    // The texts end 44 from the bottom, the buttons start 16 from the side.
    EXPECT_EQ(hero->subtitleLabel()->geometry().bottom() + 1, 330 - 44);
    EXPECT_EQ(hero->titleLabel()->geometry().left(), 16);
    // The diagonal gradient from the dark primary: along the top, under one shade of the
    // scrim, the right end is lighter than the left.
    const QImage face = hero->grab().toImage();
    // Both samples lie in row 4, each 4 pixels in from its side, so the vertical position is equal
    // and the difference in grey comes from the horizontal run of the gradient.
    EXPECT_GT(qGray(face.pixel(face.width() - 4, 4)), qGray(face.pixel(4, 4)));

    // The first page of its navigator: the drawer's menu, then the catalog shield.
    ASSERT_NE(hero->leadingButton(), nullptr);
    EXPECT_NE(qobject_cast<HeroMenuButton *>(hero->leadingButton()), nullptr);
    auto *shield = qobject_cast<HeroCircleButton *>(hero->catalogButton());
    ASSERT_NE(shield, nullptr);
    EXPECT_EQ(shield->toolTip(), "Creed catalog");
    // QRect::right() is likewise the last column inside, so + 1 gives the first column past the
    // leading button and 10 is the gap between the two buttons.
    EXPECT_EQ(shield->geometry().left(), hero->leadingButton()->geometry().right() + 1 + 10);
    shield->click();
    EXPECT_EQ(catalog, 1);
    TestSupport::grabBoth(hero, QStringLiteral("confessions_hero_1400"));

    // Above another page it goes back.
    auto *upper = new PageRoute([](PageRoute &) {
        auto *page = new QWidget;
        auto *inner = new QVBoxLayout(page);
        // An empty catalog callback is passed here, since this second hero is built for its
        // leading button alone.
        inner->addWidget(new ConfessionsHero(ConfessionsHero::kTitle, ConfessionsHero::kSubtitle, {}, page));
        return page;
    });
    window.navigator.push(upper);
    // The window's frames are advanced by hand, 600 ms after the push and again after the pop, so
    // the result is looked at once the change of page has had time to run.
    window.frames.advanceInFrames(std::chrono::milliseconds(600));
    TestSupport::pumpFrame();
    QList<ConfessionsHero *> heroes = window.navigator.findChildren<ConfessionsHero *>();
    ConfessionsHero *second = nullptr;
    // The first page's hero remains under the navigator while the second page is above it, so the
    // search can return both. The new one is found by leaving out the one already known.
    for (ConfessionsHero *h : heroes) {
        if (h != hero) {
            second = h;
        }
    }
    ASSERT_NE(second, nullptr);
    // The cast tells the two cases apart: the first page's leading button was a HeroMenuButton,
    // whereas this one must be a HeroCircleButton.
    auto *back = qobject_cast<HeroCircleButton *>(second->leadingButton());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->toolTip(), "Back");
    back->click();
    window.frames.advanceInFrames(std::chrono::milliseconds(600));
    // Being unable to pop any further shows that the click removed the pushed route and left just
    // the first page.
    EXPECT_FALSE(window.navigator.canPop());
}

// Follows one query through the head: typing goes out through onChangeQuery, the screen hands its
// query back through setQuery, and the cross depends on that second step alone. The test plays the
// screen's part itself.
TEST(ConfessionsHeroTest, ThePillStraddlesTheHeroAndItsClearCrossFollowsTheScreensQuery)
{
    BrowseViewsAssets assets;
    QStringList edits;
    int clears = 0;
    NavigatorWindow window(QSize(390, 844));
    auto *column = new QVBoxLayout(window.page);
    column->setContentsMargins(0, 0, 0, 0);
    ConfessionsHeroSearchSpec spec;
    spec.onChangeQuery = [&edits](const QString &text) { edits << text; };
    spec.onClearQuery = [&clears] { ++clears; };
    auto *head = new ConfessionsHeroSearch(spec, window.page);
    column->addWidget(head);
    column->addStretch(1);
    TestSupport::pumpFrame();

    // The head is 28 taller than the hero's 330, which gives the pill room to hang over the hero's
    // lower edge.
    EXPECT_EQ(head->height(), 330 + 28);
    ConfessionsSearchPill *pill = head->pill();
    // pillRect() is in the pill's own coordinates, so it is moved by the pill's position to be
    // compared with the hero. The top at 302 is 28 above the hero's edge at 330, matching the 28
    // added below it.
    const QRectF face = pill->pillRect().translated(pill->pos());
    EXPECT_EQ(face.top(), 302);
    EXPECT_EQ(face.left(), 20);
    // QRectF::right() is left plus width, unlike QRect::right(), so no + 1 is needed: 390 - 20 =
    // 370.
    EXPECT_EQ(face.right(), 390 - 20);
    EXPECT_LT(face.top(), 330);
    EXPECT_GT(face.bottom(), 330);
    EXPECT_EQ(pill->field()->placeholderText(), QString::fromUtf8("Search creed, confession, doctrine…"));
    // The enter key type is the hint an on-screen keyboard reads to label its return key.
    EXPECT_EQ(pill->field()->inputMethodQuery(Qt::ImEnterKeyType).toInt(), int(Qt::EnterKeySearch));
    EXPECT_EQ(pill->clearButton(), nullptr);
    TestSupport::grabBoth(&window.navigator, QStringLiteral("confessions_hero_search_390"));

    // Every edit is reported; the cross waits for the screen's query, not the field's text.
    pill->field()->setFocus();
    QTest::keyClicks(pill->field(), QStringLiteral("gr"));
    // Two key strokes give two reports, each with the whole text so far and not just the new
    // letter.
    EXPECT_EQ(edits, (QStringList{"g", "gr"}));
    EXPECT_EQ(pill->clearButton(), nullptr);
    head->setQuery(QStringLiteral("gr"));
    ASSERT_NE(pill->clearButton(), nullptr);
    // A query of blanks still offers the cross.
    head->setQuery(QStringLiteral("  "));
    ASSERT_NE(pill->clearButton(), nullptr);
    TestSupport::grabBoth(&window.navigator, QStringLiteral("confessions_hero_search_query_390"));
    // The click is expected only to call onClearQuery. Emptying the field and the query is left to
    // the screen, as the next steps do.
    pill->clearButton()->click();
    EXPECT_EQ(clears, 1);
    // The screen's clear empties the field without an edit being reported.
    pill->field()->clear();
    head->setQuery(QString());
    TestSupport::pumpFrame();
    EXPECT_EQ(pill->clearButton(), nullptr);
    // Still the two typed edits: neither the three setQuery calls nor the field's clear() may come
    // back as an edit, or the screen would be answering its own changes.
    EXPECT_EQ(edits.size(), 2);
}

TEST(ConfessionsFeaturedTest, TheThreeBuiltInCreedsShowTheirEmblemsOriginsAndDates)
{
    REQUIRE_OPEN_DATA_ASSET("assets/confessions/nicene_creed.json");
    BrowseViewsAssets assets;
    const QList<ConfessionDocument> creeds = builtInCreeds(assets.files);
    ASSERT_EQ(creeds.size(), 3);
    // One row for each creed, in the order in which builtInCreeds loads them. The dates hold a
    // non-ASCII dash, so the texts are read with fromUtf8.
    const struct
    {
        const char *title;
        const char *origin;
        const char *date;
    } expected[] = {
        {"Nicene Creed", "Ecumenical Council of Nicaea", "325 AD"},
        {"Athanasian Creed", "Western Church", "5th–6th Century"},
        {"Definition of Chalcedon", "Council of Chalcedon", "451 AD"},
    };

    // The narrow row: 150-wide cards.
    QStringList opened;
    TestSupport::PalettePage narrow;
    auto *row = new QHBoxLayout(&narrow);
    row->setContentsMargins(20, 16, 20, 16);
    row->setSpacing(12);
    QList<ConfessionFeaturedCard *> cards;
    for (const ConfessionDocument &creed : creeds) {
        // The id is copied into a local so that the callback can capture it by value and does not
        // depend on the loop's reference.
        const QString id = creed.meta.id;
        cards.append(new ConfessionFeaturedCard(
            creed, [&opened, id] { opened << id; }, &narrow));
        row->addWidget(cards.last());
    }
    // Takes up the spare width. The cards need 3 * 150 + 2 * 12 + 2 * 20 = 514 of the 560 pixels,
    // and the remaining 46 go here.
    row->addStretch(1);
    // The extra 32 are the row's top and bottom margins of 16, so the cards are left exactly
    // kHeight.
    narrow.resize(560, ConfessionFeaturedCard::kHeight + 32);
    narrow.show();
    TestSupport::pumpFrame();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(expected[i].title);
        ConfessionFeaturedCard *card = cards.at(i);
        EXPECT_EQ(card->width(), 150);
        EXPECT_EQ(card->emblem()->size(), 54);
        EXPECT_TRUE(card->emblem()->shownArt().has_value());
        EXPECT_EQ(card->titleLabel()->text(), QString::fromUtf8(expected[i].title));
        ASSERT_NE(card->originLabel(), nullptr);
        EXPECT_EQ(card->originLabel()->text(), QString::fromUtf8(expected[i].origin));
        ASSERT_NE(card->kindChip(), nullptr);
        EXPECT_EQ(card->kindChip()->text(), "Creed");
        ASSERT_NE(card->dateLabel(), nullptr);
        EXPECT_EQ(card->dateLabel()->text(), QString::fromUtf8(expected[i].date));
        // The emblem's disc sits centred at the card's top.
        const QRectF disc = card->emblem()->discRect().translated(card->emblem()->mapTo(card, QPoint(0, 0)));
        EXPECT_NEAR(disc.center().x(), card->width() / 2.0, 1.0);
    }
    TestSupport::tapCentre(cards.at(2)->card());
    // Comparing the whole list shows that the tapped card reported its own id once and that the
    // other two stayed silent.
    EXPECT_EQ(opened, QStringList{"chalcedonian-definition"});
    TestSupport::grabBoth(&narrow, QStringLiteral("confessions_featured_row_390"));

    // The wide grid: tiles of emblem and text.
    TestSupport::PalettePage wide;
    auto *grid = new QHBoxLayout(&wide);
    grid->setContentsMargins(20, 16, 20, 16);
    grid->setSpacing(14);
    QList<ConfessionFeaturedTile *> tiles;
    for (const ConfessionDocument &creed : creeds) {
        tiles.append(new ConfessionFeaturedTile(creed, {}, &wide));
        // The stretch factor of 1 shares the width equally: 1000 less 40 of margins and 28 of
        // spacing leaves 932, or about 310 for each tile.
        grid->addWidget(tiles.last(), 1);
    }
    wide.resize(1000, 130);
    wide.show();
    TestSupport::pumpFrame();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(expected[i].title);
        EXPECT_EQ(tiles.at(i)->emblem()->size(), 46);
        EXPECT_EQ(tiles.at(i)->originLabel()->text(), QString::fromUtf8(expected[i].origin));
        EXPECT_EQ(tiles.at(i)->dateLabel()->text(), QString::fromUtf8(expected[i].date));
        EXPECT_EQ(tiles.at(i)->kindChip()->text(), "Creed");
    }
    TestSupport::grabBoth(&wide, QStringLiteral("confessions_featured_tiles_1400"));

    // A narrow tile cuts the date before the chip.
    ConfessionFeaturedTile tight(creeds.at(1), {});
    tight.resize(170, 110);
    tight.show();
    TestSupport::pumpFrame();
    EXPECT_EQ(tight.kindChip()->width(), tight.kindChip()->sizeHint().width());
    EXPECT_TRUE(tight.dateLabel()->isCut());
}

// A document with no origin, kind or date must leave those labels out altogether. The accessors
// then return null rather than an empty label, so callers have to check before using them.
TEST(ConfessionsFeaturedTest, TheKindChipCapitalisesTheKindAndADocumentWithoutMetaShowsLess)
{
    EXPECT_EQ(ConfessionKindChip::labelFor(QStringLiteral("creed")), "Creed");
    EXPECT_EQ(ConfessionKindChip::labelFor(QStringLiteral("catechism")), "Catechism");
    EXPECT_EQ(ConfessionKindChip::labelFor(QString()), QString());

    ConfessionDocument bare;
    bare.meta.id = QStringLiteral("unknown-document");
    bare.meta.title = QStringLiteral("A Local Statement of Faith");
    bare.meta.kind = QString();
    // The widgets are built but never shown, as the labels to be checked are decided on
    // construction.
    const ConfessionFeaturedCard card(bare, {});
    EXPECT_EQ(card.originLabel(), nullptr);
    EXPECT_EQ(card.kindChip(), nullptr);
    EXPECT_EQ(card.dateLabel(), nullptr);
    const ConfessionFeaturedTile tile(bare, {});
    EXPECT_EQ(tile.originLabel(), nullptr);
    EXPECT_EQ(tile.kindChip(), nullptr);
}

// Covers what the card derives from its spec in the full and compact forms, and what a later set()
// replaces or keeps.
TEST(ConfessionsQuizCardTest, TheCardCountsDocumentsAndNamesTheSentenceInEachForm)
{
    int opened = 0;
    ConfessionsQuizCardSpec spec;
    spec.onOpenQuiz = [&opened] { ++opened; };
    // A count above 999 is chosen so that the thousands separator shows: 1234 must read \"1,234
    // documents\".
    spec.teaser = browseTeaser(1234);
    spec.dueCount = 3;
    spec.learnedCount = 2;
    TestSupport::PalettePage page;
    auto *column = new QVBoxLayout(&page);
    column->setContentsMargins(20, 20, 20, 20);
    auto *full = new ConfessionsQuizCard(spec, &page);
    column->addWidget(full);
    // The spec is altered and used again for the second card. The first keeps the values it was
    // built with, so its kicker names the source while the compact one shows the extra text \"Q.
    // 1\".
    spec.compact = true;
    spec.teaser->card.extra = QStringLiteral("Q. 1");
    auto *compact = new ConfessionsQuizCard(spec, &page);
    column->addWidget(compact);
    page.resize(560, 640);
    page.show();
    TestSupport::pumpFrame();

    const QuizTeaserCardSpec &shown = full->teaserCard()->spec();
    EXPECT_EQ(shown.title, "Test your knowledge");
    EXPECT_EQ(shown.subtitle, "Complete the sentence from any creed, confession, or catechism.");
    EXPECT_EQ(shown.detail, "1,234 documents");
    // Eight is also expected further down with no teaser at all, so the number does not follow the
    // teaser's cards.
    EXPECT_EQ(shown.questionCount, 8);
    EXPECT_EQ(shown.dueCount, 3);
    EXPECT_EQ(shown.learnedCount, 2);
    ASSERT_TRUE(shown.teaser.has_value());
    EXPECT_EQ(shown.teaser->kicker, QString::fromUtf8("TODAY'S SENTENCE · WESTMINSTER SHORTER CATECHISM"));
    // Only the end is compared, because the earlier part of the line is not what this test is
    // about.
    EXPECT_TRUE(full->teaserCard()->statusText().endsWith(QString::fromUtf8(" · 1,234 documents")));
    EXPECT_TRUE(compact->teaserCard()->spec().compact);
    EXPECT_EQ(compact->teaserCard()->compactHeader()->kicker(), QString::fromUtf8("TODAY'S SENTENCE · Q. 1"));
    TestSupport::grabBoth(&page, QStringLiteral("confessions_quiz_cards"));

    // The card's tap opens the quiz.
    full->teaserCard()->spec().onStart();
    EXPECT_EQ(opened, 1);

    // Without a teaser: eight questions, no count line, no counts; the compact kicker is
    // the card's own.
    compact->set(std::nullopt, 0, 0);
    // The teaser card is asked for again after set() rather than held from before, since a changed
    // teaser need not keep the same card.
    const QuizTeaserCardSpec &none = compact->teaserCard()->spec();
    EXPECT_FALSE(none.teaser.has_value());
    EXPECT_EQ(none.questionCount, 8);
    EXPECT_TRUE(none.detail.isEmpty());
    EXPECT_EQ(none.dueCount, 0);
    EXPECT_EQ(none.learnedCount, 0);

    // New counts for the same teaser keep the card (and a word picked on it).
    QuizTeaserCard *kept = full->teaserCard();
    // The teaser is built afresh with equal contents, so the card has to recognise it by value.
    // The counts change from 3 and 2 to 1 and 5 and must reach the existing card's spec.
    full->set(browseTeaser(1234), 1, 5);
    EXPECT_EQ(full->teaserCard(), kept);
    EXPECT_EQ(kept->spec().dueCount, 1);
    EXPECT_EQ(kept->spec().learnedCount, 5);
}

// Checks the pending row's text and margins, then the section label in its two forms: bare, and
// with both an ornament and a trailing widget.
TEST(ConfessionsBrowseRowsTest, ThePendingRowAndTheSectionLabels)
{
    TestSupport::PalettePage page;
    auto *column = new QVBoxLayout(&page);
    column->setContentsMargins(20, 0, 20, 20);
    auto *pending = new ConfessionsPendingRow(ConfessionsPendingRow::kSearchPending, &page);
    column->addWidget(pending);
    auto *plain = new ConfessionsSectionLabel(QStringLiteral("Featured creeds"), nullptr, false, &page);
    column->addWidget(plain);
    // Created without a parent. The section label takes it as its child, as checked below, and so
    // becomes its owner.
    auto *seeAll = new QLabel(QStringLiteral("See all"));
    auto *adorned = new ConfessionsSectionLabel(QStringLiteral("Saved"), seeAll, true, &page);
    column->addWidget(adorned);
    page.resize(390, 220);
    page.show();
    TestSupport::pumpFrame();

    EXPECT_EQ(pending->message(), QString::fromUtf8("Loading the full text for search…"));
    EXPECT_EQ(pending->layout()->contentsMargins().top(), 24);
    EXPECT_EQ(pending->layout()->contentsMargins().bottom(), 24);
    EXPECT_EQ(plain->shownText(), "FEATURED CREEDS");
    EXPECT_EQ(plain->ornament(), nullptr);
    ASSERT_NE(adorned->ornament(), nullptr);
    EXPECT_EQ(adorned->trailing(), seeAll);
    EXPECT_EQ(seeAll->parentWidget(), adorned);
    // The trailing widget must end flush with the label's right edge; the + 1 again turns the last
    // column inside into the edge itself.
    EXPECT_EQ(seeAll->geometry().right() + 1, adorned->width());
    // The diamond sits in the middle of the two rules' shared width.
    const int ornamentCentre = adorned->ornament()->geometry().center().x();
    const int textEnd = adorned->findChild<QLabel *>(QStringLiteral("ConfessionsSectionLabelText"))->geometry().right();
    // The rules run from 12 past the text to 10 before the trailing widget, and the diamond
    // belongs at the midpoint. With a text ending at 80 and a trailing widget starting at 300,
    // that is (92 + 290) / 2 = 191, give or take 3.
    EXPECT_NEAR(ornamentCentre, (textEnd + 12 + seeAll->geometry().left() - 10) / 2.0, 3.0);
    TestSupport::grabBoth(&page, QStringLiteral("confessions_browse_rows"));
}

// The views as the browse page stacks them, in a window of each width: the hero with its
// pill, the facet pills, the featured creeds (a row of cards narrow, tiles on the desktop
// shell), the quiz card and the pending row, for looking at.
TEST(ConfessionsBrowseHarness, TheBrowseViewsTogetherAtDesktopAndPhoneWidths)
{
    REQUIRE_OPEN_DATA_ASSET("assets/confessions/nicene_creed.json");
    BrowseViewsAssets assets;
    const QList<ConfessionDocument> creeds = builtInCreeds(assets.files);
    for (const QSize size : {QSize(1400, 900), QSize(390, 844)}) {
        // With the limit at 1180, the 1400 window takes the desktop branch and the 390 one the
        // phone branch.
        const bool desktop = size.width() >= 1180;
        SCOPED_TRACE(size.width());
        NavigatorWindow window(size);
        auto *scroll = new QScrollArea(window.page);
        scroll->setFrameShape(QFrame::NoFrame);
        // Makes the page follow the viewport's width, so the same content is laid out for each
        // window size instead of keeping its own width.
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto *outer = new QVBoxLayout(window.page);
        outer->setContentsMargins(0, 0, 0, 0);
        outer->addWidget(scroll);
        auto *page = new TestSupport::PalettePage;
        auto *column = new QVBoxLayout(page);
        column->setContentsMargins(0, 0, 0, 32);
        column->setSpacing(0);
        column->addWidget(new ConfessionsHeroSearch({}, page));
        // Together with the content's top margin of 8 this leaves 34 between the hero's head and
        // the facet pills.
        column->addSpacing(26);
        auto *content = new QVBoxLayout;
        content->setContentsMargins(20, 8, 20, 0);
        content->setSpacing(14);
        ConfessionsFilterPillsSpec pills;
        pills.filters = ConfessionFilters{QStringLiteral("creed"), std::nullopt, std::nullopt, false};
        pills.traditions = {QStringLiteral("Ecumenical"), QStringLiteral("Reformed")};
        pills.centuries = {4, 5, 6};
        content->addWidget(new ConfessionsFilterPills(pills, page));
        content->addWidget(new ConfessionsSectionLabel(QStringLiteral("Featured creeds"), nullptr, true, page));
        // The wide grid takes the width; the narrow row scrolls sideways.
        auto *strip = new QWidget;
        auto *featured = new QHBoxLayout(strip);
        featured->setContentsMargins(0, 0, 0, 0);
        featured->setSpacing(12);
        for (const ConfessionDocument &creed : creeds) {
            if (desktop) {
                featured->addWidget(new ConfessionFeaturedTile(creed, {}, strip), 1);
            } else {
                featured->addWidget(new ConfessionFeaturedCard(creed, {}, strip));
            }
        }
        if (desktop) {
            content->addWidget(strip);
        } else {
            auto *sideways = new QScrollArea(page);
            sideways->setFrameShape(QFrame::NoFrame);
            sideways->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            sideways->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            sideways->setFixedHeight(ConfessionFeaturedCard::kHeight);
            // Called once the cards are in the strip, because the scroll area sizes a widget that
            // is not resizable from its size hint here. That is 3 * 150 + 2 * 12 = 474, wider than
            // the 350 left between the margins at 390, so the row can scroll.
            sideways->setWidget(strip);
            content->addWidget(sideways);
        }
        content->addWidget(new ConfessionsSectionLabel(QStringLiteral("Daily quiz"), nullptr, false, page));
        ConfessionsQuizCardSpec quiz;
        quiz.teaser = browseTeaser(11);
        quiz.dueCount = 2;
        content->addWidget(new ConfessionsQuizCard(quiz, page));
        content->addWidget(new ConfessionsPendingRow(ConfessionsPendingRow::kSearchPending, page));
        // Until this call the content layout belongs to no widget. Adding it to the column gives
        // its widgets the page as their parent.
        column->addLayout(content);
        column->addStretch(1);
        scroll->setWidget(page);
        // The window has to be on screen before the screen grab at the end of the loop can show
        // it.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window.navigator));
        TestSupport::pumpFrame();
        // Two frames for the same reason as in the first hero test: the shown hero adds its
        // button, and the layout then needs another pass.
        TestSupport::pumpFrame();
        EXPECT_EQ(page->findChildren<ConfessionFacetPill *>().size(), 6);
        // The width is part of the name, so the grabs of the two runs do not overwrite each other.
        const QString name = QStringLiteral("confessions_browse_harness_%1").arg(size.width());
        TestSupport::grabBoth(&window.navigator, name);
        TestSupport::saveScreenGrab(&window.navigator, name);
    }
}
