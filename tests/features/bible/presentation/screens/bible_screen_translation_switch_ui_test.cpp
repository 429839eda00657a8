/*
 * Drives a whole reader window through changes of Bible translation and checks what the reader,
 * the stores and the route hold afterwards. The fixture owns the services, stores, router and
 * hand-driven frame clock; each window test opens a window on a route, acts through the pill's
 * dropdown, the sheet's choice function or the screen state, then pumps frames before measuring.
 * Scroll checks work from the tops of two neighbouring verse tiles, whose distance is the first
 * one's span. Failed loads come from listing a translation id in the fake text source, and the
 * tests then look for the snack and the kept choice.
 */
#include "reader_screen_fixture.h"

#include "features/bible/presentation/bible_translation_picker.h"
#include "features/bible/presentation/translation_sheet.h"
#include "features/bible/presentation/widgets/translation/translation_dropdown.h"
#include "features/bible/presentation/widgets/translation/translation_picker_list.h"
#include "features/bible/presentation/widgets/translation/translation_pill.h"
#include "features/bible/presentation/widgets/reading_surface/verse_tile_row.h"
#include "shared/widgets/route.h"
#include "shared/widgets/scroll_more_hint.h"
#include "shared/widgets/snack_host.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QKeyEvent>

using namespace ReaderScreenFixture;
using namespace std::chrono_literals;

namespace {

// Shared state for the window tests. The window from open() is built on these members and held by
// the test body, so it is destroyed before them.
class TranslationSwitchTest : public ::testing::Test
{
protected:
    TranslationSwitchTest()
        : motion(false)
    {
        TestSupport::loadReadingFonts();
    }

    std::unique_ptr<ReaderWindow> open(const QString &location, QSize size = QSize(1280, 800))
    {
        // The router moves before the window is built, so the reader starts at `location` instead
        // of travelling there from another place.
        router.go(location);
        auto window = std::make_unique<ReaderWindow>(text, stores, router, frames, size);
        window->settle();
        return window;
    }

    // Verse `verse`'s tile: its top below the viewport's top and its height.
    static std::optional<RowSlot> tile(ReaderWindow &window, int verse)
    {
        // Only built rows are searched, so an empty result means the verse has no tile at present,
        // not that the chapter lacks it. Rows of other kinds fail the cast and are passed over.
        for (const RowSlot &slot : window.list().builtRows()) {
            if (auto *row = dynamic_cast<VerseTileRow *>(slot.row); row && row->verse() == verse) {
                return slot;
            }
        }
        return std::nullopt;
    }

    // Scrolls down until the tiles of `verse` and the verse after it are both built; how many
    // rows are built below the top follows the height the text has above the chapter bar.
    static bool bringTilesIn(ReaderWindow &window, int verse)
    {
        // Both tiles must be built at the same moment, because a verse's span is the next tile's
        // top minus its own. Forty steps of 100 pixels cap the search at 4000 pixels, so a verse
        // that never turns up gives false instead of an endless loop.
        for (int i = 0; i < 40 && !(tile(window, verse) && tile(window, verse + 1)); ++i) {
            window.list().jumpTo(window.list().pixels() + 100);
            ReaderWindow::pumpFrames(2);
        }
        return tile(window, verse) && tile(window, verse + 1);
    }

    // Clicks the pill and returns the panel on the current route, or null when none was found
    // before the wait ran out; callers assert on it.
    TranslationDropdownPanel *openDropdown(ReaderWindow &window)
    {
        // The last dropdown's exit runs out.
        frames.advanceInFrames(400ms);
        // The last dropdown has gone first.
        TestSupport::waitFor([&] { return !window.navigator.findChild<TranslationDropdownPanel *>(); });
        window.state().pill()->click();
        TranslationDropdownPanel *panel = nullptr;
        // The last one may still be leaving: the panel wanted is the current route's.
        TestSupport::waitFor([&] {
            // Cleared on each poll, so a panel found earlier that has since lost its place as
            // current route is not returned.
            panel = nullptr;
            for (TranslationDropdownPanel *candidate : window.navigator.findChildren<TranslationDropdownPanel *>()) {
                if (Route *route = Route::of(candidate); route && route->isCurrent()) {
                    panel = candidate;
                }
            }
            return panel && panel->isVisible();
        });
        ReaderWindow::pumpFrames(4);
        return panel;
    }

    // Picks `id` in the open dropdown and waits for the reader to show it.
    void choose(ReaderWindow &window, const QString &id)
    {
        // The ASSERT macros return from the function they stand in, which is why this helper must
        // stay void and why openDropdown(), which returns a value, leaves the checking to its
        // callers.
        TranslationDropdownPanel *panel = openDropdown(window);
        ASSERT_TRUE(panel);
        QAbstractButton *row = panel->list()->rowFor(id);
        ASSERT_TRUE(row);
        row->click();
        ASSERT_TRUE(TestSupport::waitFor([&] { return window.state().loadedTranslationId() == id; }))
            << window.state().loadedTranslationId().value_or("-").toStdString();
        // The new text being loaded does not yet mean the scroll position is restored; tiles are
        // measured right after this returns, so the frames have to run first.
        window.settle();
        ReaderWindow::pumpFrames(12);
    }

    // Members are built in this order and destroyed in reverse, so the motion policy is in force
    // before the others exist and until they are gone.
    ScopedMotionPolicy motion;
    ManualTickerProvider frames;
    TextServices text;
    ReaderStores stores;
    StackRouter router;
};

} // namespace

TEST_F(TranslationSwitchTest, ThePillOpensTheDropdownUnderItWhichTheKeyboardWalksAndEscCloses)
{
    REQUIRE_GENERATED_TEXT();
    auto window = open("/bible?book=john&chapter=3&translation=kjv");
    const QString mainBefore = stores.translations.translationId();
    TranslationDropdownPanel *panel = openDropdown(*window);
    ASSERT_TRUE(panel);
    // The caret stands under the pill and points at its centre.
    TranslationPill *pill = window->state().pill();
    // Pill and caret sit in different widgets, so both are mapped into the navigator's coordinates
    // before they are compared.
    const QPoint pillBottom = pill->mapTo(&window->navigator, QPoint(pill->width() / 2, pill->height()));
    const QRectF caret = panel->caretBox().translated(panel->mapTo(&window->navigator, QPoint(0, 0)));
    EXPECT_NEAR(caret.top(), pillBottom.y() + 8, 1.0);
    EXPECT_NEAR(caret.center().x(), pillBottom.x(), 1.0);
    EXPECT_GT(panel->bodyBox().height(), 200.0);
    EXPECT_FALSE(panel->parallelOn());
    // When the list is longer than the panel its bottom edge fades; its top never does at
    // the start.
    ASSERT_TRUE(panel->listHint());
    auto *scroll = panel->listHint()->findChild<QAbstractScrollArea *>();
    ASSERT_TRUE(scroll);
    // Worked out from the real heights rather than assumed, so the check holds whether or not the
    // list overflows its viewport.
    const bool longer = panel->list()->height() > scroll->viewport()->height();
    EXPECT_TRUE(TestSupport::waitFor([&] { return panel->listHint()->moreBelow() == longer; }));
    EXPECT_FALSE(panel->listHint()->moreAbove());

    // The current translation's row takes the focus; Down moves it on.
    QAbstractButton *kjv = panel->list()->rowFor(QStringLiteral("kjv"));
    ASSERT_TRUE(kjv);
    EXPECT_TRUE(TestSupport::waitFor([&] { return QApplication::focusWidget() == kjv; }));
    const QList<QAbstractButton *> chain = panel->list()->focusChain();
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    // sendEvent delivers the key before it returns, so the focus can be read below without
    // waiting.
    QCoreApplication::sendEvent(kjv, &down);
    // To the next row listed: the rows of texts that cannot be read here are left out.
    QAbstractButton *next = nullptr;
    // Stops at the first row after kjv that is not hidden. If there is none, `next` stays null and
    // the assertion below ends the test.
    for (qsizetype i = chain.indexOf(kjv) + 1; i < chain.size() && !next; ++i) {
        next = chain[i]->isHidden() ? nullptr : chain[i];
    }
    ASSERT_TRUE(next);
    EXPECT_EQ(QApplication::focusWidget(), next);

    // The panel's parent is the route's barrier: it carries the accessible name and takes the
    // Escape key. The panel must still be alive to reach it.
    const QWidget *barrier = panel->parentWidget();
    ASSERT_TRUE(barrier);
    EXPECT_EQ(barrier->accessibleName(), QStringLiteral("Select translation"));
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(const_cast<QWidget *>(barrier), &escape);
    EXPECT_TRUE(TestSupport::waitFor([&] { return !window->navigator.findChild<TranslationDropdownPanel *>(); }));
    EXPECT_EQ(router.location(), QStringLiteral("/bible?book=john&chapter=3&translation=kjv"));
    EXPECT_EQ(stores.translations.translationId(), mainBefore);
}

TEST_F(TranslationSwitchTest, ASwitchKeepsTheSameVerseAtTheSameShareOfItsHeight)
{
    REQUIRE_GENERATED_TEXT();
    // Narrow, so that the verse wraps differently in the two texts.
    auto window = open("/bible?book=john&chapter=3&translation=kjv&verse=12&flash=3", QSize(560, 800));
    ReaderWindow::pumpFrames(20);
    // Verse 12's top a third of its span above the viewport's top.
    std::optional<RowSlot> twelve = tile(*window, 12);
    std::optional<RowSlot> thirteen = tile(*window, 13);
    ASSERT_TRUE(twelve && thirteen);
    const double span = thirteen->top - twelve->top;
    // A tile's top is relative to the viewport, so adding the scroll offset gives its place in the
    // content. With an offset of 1000, a top of 150 and a span of 90 the jump goes to 1180, which
    // leaves the tile's top at -30, a third of its span above the edge.
    window->list().jumpTo(window->list().pixels() + twelve->top + span / 3);
    ReaderWindow::pumpFrames(4);

    // The veil is down again by the time choose() returns, so it is sampled at each scroll change
    // and one veiled sample is enough.
    bool veiledWhileRestoring = false;
    QObject::connect(&window->list(), &ReaderScrollView::pixelsChanged, &window->list(),
        [&] { veiledWhileRestoring = veiledWhileRestoring || window->state().spotVeiled(); });
    choose(*window, QStringLiteral("web"));

    EXPECT_TRUE(veiledWhileRestoring);
    EXPECT_FALSE(window->state().spotVeiled());
    EXPECT_EQ(router.location(), QStringLiteral("/bible?book=john&chapter=3&translation=web&verse=12&flash=3"));
    EXPECT_EQ(stores.translations.translationId(), QStringLiteral("web"));
    // The earlier slots describe the old translation's layout, so both tiles are looked up again.
    twelve = tile(*window, 12);
    thirteen = tile(*window, 13);
    ASSERT_TRUE(twelve && thirteen);
    const double newSpan = thirteen->top - twelve->top;
    // The share is kept, not the pixels: 30 of a 90 pixel span becomes 40 of a 120 pixel one.
    EXPECT_NEAR(-twelve->top, newSpan / 3, 1.0);
}

TEST_F(TranslationSwitchTest, AnUnloadableChoiceLeavesTheStoreAndTheRouteAndSaysWhy)
{
    REQUIRE_GENERATED_TEXT();
    auto window = open("/bible?book=john&chapter=3&translation=kjv");
    // A second translation is set so that the test can show a failed choice leaves both halves of
    // the pair alone.
    stores.translations.setPair(QStringLiteral("kjv"), QStringLiteral("bsb"));
    text.text.failing.insert(QStringLiteral("web"));
    TranslationDropdownPanel *panel = openDropdown(*window);
    ASSERT_TRUE(panel);
    // Clicked directly because choose() waits for the new text to be loaded, which a failing id
    // never is.
    panel->list()->rowFor(QStringLiteral("web"))->click();
    SnackHost &snacks = SnackHost::of(window->screen);
    ASSERT_TRUE(TestSupport::waitFor([&] { return snacks.isShowing(); }));
    EXPECT_EQ(snacks.currentText(), kTranslationNeedsConnection);
    EXPECT_EQ(stores.translations.translationId(), QStringLiteral("kjv"));
    EXPECT_EQ(stores.translations.secondTranslationId(), QStringLiteral("bsb"));
    EXPECT_EQ(router.location(), QStringLiteral("/bible?book=john&chapter=3&translation=kjv"));
}

// Needs no window, since the function works on the location string alone. An existing parameter is
// replaced where it stands, with the others kept in order; a missing one is appended.
TEST(TranslationPickerRouteTest, OnlyTheTranslationParameterChanges)
{
    EXPECT_EQ(withReaderTranslation(
                  QStringLiteral("/bible?book=john&chapter=3&translation=kjv&verse=4&drawer=open&tab=x&flash=2"), QStringLiteral("web")),
        QStringLiteral("/bible?book=john&chapter=3&translation=web&verse=4&drawer=open&tab=x&flash=2"));
    EXPECT_EQ(withReaderTranslation(QStringLiteral("/bible?book=john&chapter=3"), QStringLiteral("web")),
        QStringLiteral("/bible?book=john&chapter=3&translation=web"));
}

TEST_F(TranslationSwitchTest, TheSheetsChoiceRevertsOnAFailedLoadUnlessANewerOneCameMeanwhile)
{
    REQUIRE_GENERATED_TEXT();
    auto window = open("/bible?book=john&chapter=3&translation=kjv");
    stores.translations.setTranslationId(QStringLiteral("kjv"));
    text.text.failing.insert(QStringLiteral("web"));
    const TranslationSheetDeps deps{&stores.translations, &text.text, &router};
    // Records the store's id at every change signal, so passing states show up as well as the
    // final one.
    QStringList seen;
    const QMetaObject::Connection watch
        = QObject::connect(&stores.translations, &TranslationStore::changed, [&] { seen.append(stores.translations.translationId()); });

    // The current one changes nothing.
    fireAndForget(applyTranslationChoice(window->screen, deps, QStringLiteral("KJV")));
    EXPECT_TRUE(seen.isEmpty());

    fireAndForget(applyTranslationChoice(window->screen, deps, QStringLiteral("web")));
    SnackHost &snacks = SnackHost::of(window->screen);
    ASSERT_TRUE(TestSupport::waitFor([&] { return snacks.isShowing(); }));
    EXPECT_EQ(snacks.currentText(), kTranslationNeedsConnection);
    EXPECT_EQ(stores.translations.translationId(), QStringLiteral("kjv"));
    EXPECT_EQ(seen, (QStringList{"web", "kjv"})) << "the choice shows before its text loads";
    QObject::disconnect(watch);

    // A choice made while the failing one loads is kept.
    const QMetaObject::Connection newer = QObject::connect(&stores.translations, &TranslationStore::changed, [&] {
        // The inner set changes the id to bsb, so a signal it raises fails this test and the
        // handler does not recurse.
        if (stores.translations.translationId() == QStringLiteral("web")) {
            stores.translations.setTranslationId(QStringLiteral("bsb"));
        }
    });
    fireAndForget(applyTranslationChoice(window->screen, deps, QStringLiteral("web")));
    // Gives the failed load time to come back. Waiting for the snack would prove nothing here, as
    // the one from the first failure may still be showing.
    ReaderWindow::pumpFrames(4);
    QObject::disconnect(newer);
    EXPECT_EQ(stores.translations.translationId(), QStringLiteral("bsb"));
}

TEST_F(TranslationSwitchTest, TwoSwitchesWithoutScrollingComeBackToTheFirstSpot)
{
    REQUIRE_GENERATED_TEXT();
    // Narrow, so that the two texts wrap verse 12 differently and a drift would show.
    auto window = open("/bible?book=john&chapter=3&translation=kjv", QSize(560, 800));
    ReaderWindow::pumpFrames(20);
    // The route names no verse this time, so the tiles have to be scrolled into being first.
    ASSERT_TRUE(bringTilesIn(*window, 12));
    std::optional<RowSlot> twelve = tile(*window, 12);
    std::optional<RowSlot> thirteen = tile(*window, 13);
    ASSERT_TRUE(twelve && thirteen);
    const double span = thirteen->top - twelve->top;
    // An absolute scroll offset, kept for the comparison after the second switch.
    const double spot = window->list().pixels() + twelve->top + span / 3;
    window->list().jumpTo(spot);
    ReaderWindow::pumpFrames(4);

    choose(*window, QStringLiteral("web"));
    twelve = tile(*window, 12);
    thirteen = tile(*window, 13);
    ASSERT_TRUE(twelve && thirteen);
    EXPECT_NEAR(-twelve->top, (thirteen->top - twelve->top) / 3, 1.0);

    choose(*window, QStringLiteral("kjv"));
    EXPECT_EQ(router.location(), QStringLiteral("/bible?book=john&chapter=3&translation=kjv"));
    twelve = tile(*window, 12);
    thirteen = tile(*window, 13);
    ASSERT_TRUE(twelve && thirteen);
    // Measured against the span from before the first switch, so an error gathered over the two
    // restores would show.
    EXPECT_NEAR(-twelve->top, span / 3, 1.0);
    EXPECT_NEAR(window->list().pixels(), spot, 1.0);
}

TEST_F(TranslationSwitchTest, ASpotCapturedAndRestoredOverUnchangedRowsStaysWhereItIs)
{
    REQUIRE_GENERATED_TEXT();
    auto window = open("/bible?book=john&chapter=3&translation=kjv", QSize(560, 800));
    ReaderWindow::pumpFrames(20);
    BibleScreenState &state = window->state();
    // At the very top of the chapter there is nothing to keep.
    EXPECT_FALSE(state.spotRestoreOffsetNow(false));

    ASSERT_TRUE(bringTilesIn(*window, 12));
    std::optional<RowSlot> twelve = tile(*window, 12);
    std::optional<RowSlot> thirteen = tile(*window, 13);
    ASSERT_TRUE(twelve && thirteen);
    // The verse's place in the content, which stays the same while the loop scrolls; the tile's
    // own top would change with each jump.
    const double twelveAt = window->list().pixels() + twelve->top;
    const double span = thirteen->top - twelve->top;
    // The verse's very top, a point inside it and one just short of the next verse. A span of 90
    // gives 0, 30 and 84.
    for (const double into : {0.0, span / 3, span - 6}) {
        window->list().jumpTo(twelveAt + into);
        ReaderWindow::pumpFrames(2);
        // The rows have not changed, so either value of the flag has to lead back to the present
        // offset.
        for (const bool same : {true, false}) {
            const std::optional<double> back = state.spotRestoreOffsetNow(same);
            ASSERT_TRUE(back) << into;
            EXPECT_NEAR(*back, window->list().pixels(), 0.5) << into << " same " << same;
        }
    }
}
