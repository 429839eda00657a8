/*
 * Drives a BiblePlacesView against a VerseBookmarkStore kept in memory and checks what the list
 * shows after the store changes or a control is used. PlacesHost joins the two: a test writes
 * bookmarks to the store or clicks a control, calls settle() so that the view can catch up, then
 * reads back rows, colour headings and opened verses. The order of books comes from
 * placesBookOrder() and the row texts from placesExcerpts(). Each test builds its own host, so
 * bookmarks, sort and filter do not carry over between tests.
 */
#include "features/bible/application/bible_telemetry.h"
#include "features/bible/application/marks/verse_bookmark_store.h"
#include "features/bible/presentation/widgets/marks/bookmark_excerpt.h"
#include "features/bible/presentation/widgets/passage_picker/bible_places_view.h"
#include "services/preferences/preference_store.h"
#include "shared/state/app_colors.h"
#include "theme/color_conversion.h"

#include "shared/widgets/navigator_test_page.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

// Excerpts read from a table of verse texts instead of the text services.
BookmarkExcerptReads placesExcerpts()
{
    BookmarkExcerptReads reads;
    // The empty optional means no chapter text is at hand, and withoutHeadings below has no pairs
    // to give either, so getVerse is the one read here that yields text.
    reads.chapterInMemory = [](const QString &, int, const QString &) { return std::optional<QList<BibleVerseData>>(); };
    reads.withoutHeadings
        = [](const QString &, int, const QString &, const QList<BibleVerseData> &) { return QList<std::pair<int, QString>>(); };
    // This lambda is a coroutine: it captures nothing and takes its arguments by value, so they
    // are kept in the coroutine's frame and outlive the caller's strings. For john, 3, 16 the text
    // starts "Text of john 3:16".
    reads.getVerse = [](QString bookId, int chapter, int verse, QString) -> Task<QString> {
        co_return QStringLiteral("Text of %1 %2:%3, long enough to wrap onto a second line in a narrow list of bookmarks.")
            .arg(bookId)
            .arg(chapter)
            .arg(verse);
    };
    return reads;
}

const QStringList &placesBookOrder()
{
    // Static, so the returned reference stays valid for the whole run. A book missing from this
    // list has no position of its own; the second test relies on that with "unknown-book".
    static const QStringList order{
        "genesis", "exodus", "psalms", "proverbs", "isaiah", "matthew", "john", "romans", "hebrews", "revelation"};
    return order;
}

QString placesBookName(const QString &bookId)
{
    // Raises the first letter and leaves the rest: "john" gives "John" and "unknown-book" gives
    // "Unknown-book". The references expected in the tests are built from these names. An empty id
    // stays empty.
    return bookId.left(1).toUpper() + bookId.mid(1);
}

// One call of the view's open callback. The defaulted comparison lets a test compare a whole list
// of calls at once, which also shows that no extra call was made.
struct PlacesOpened
{
    QString bookId;
    int chapter;
    int verse;
    bool operator==(const PlacesOpened &) const = default;
};

// The places view of a store on a navigator (its swipes ask through dialogs).
class PlacesHost
{
public:
    // Loads the store to its end before the view is built, so the view starts from a ready store.
    // The callbacks given to the view capture this, so a host must stay where it was built; the
    // tests keep it as a local.
    explicit PlacesHost(QSize size = QSize(520, 820))
        : window(size)
        , store(&prefs)
    {
        TestSupport::runTask(store.initialize());
        auto *layout = new QVBoxLayout(window.page);
        layout->setContentsMargins(0, 12, 0, 0);
        view = new BiblePlacesView(
            QStringLiteral("kjv"), placesBookName, placesBookOrder(), [this] { ++backs; }, nullptr,
            [this](const QString &book, int chapter, int verse) {
                opened.append({book, chapter, verse});
            },
            BiblePlacesViewDeps{&store, nullptr, nullptr, placesExcerpts()}, window.page);
        // Adding the view to the page's layout makes the page its parent, so Qt deletes it with
        // the page and the raw pointer `view` does not own it.
        layout->addWidget(view);
        QPalette palette = window.page->palette();
        palette.setColor(QPalette::Window, toQColor(AppColors::surface()));
        window.page->setPalette(palette);
        // A plain QWidget paints its palette's window colour only with this switched on; without
        // it the surface colour set above would not be filled in.
        window.page->setAutoFillBackground(true);
        settle();
    }

    // Pumps a fixed four frames and checks no condition. What may take longer, such as a dialog
    // opening, is waited for with waitFor in the tests.
    void settle()
    {
        for (int i = 0; i < 4; ++i) {
            TestSupport::pumpFrame();
        }
    }

    // Keeps the order in which the view returns its rows, so comparing the result checks the
    // sorting as well as the contents.
    QStringList references() const
    {
        QStringList out;
        for (BookmarkRow *row : view->rows()) {
            out.append(row->reference());
        }
        return out;
    }

    // Gives one title per colour group, top to bottom. An empty list means the rows are not
    // grouped.
    QStringList colorHeads() const
    {
        QStringList out;
        for (BookmarkColorHeader *head : view->colorHeaders()) {
            out.append(head->title());
        }
        return out;
    }

    NavigatorWindow window;
    // prefs must stay above store: members are built in this order and destroyed in reverse, and
    // store is given the address of prefs.
    MemoryPreferenceStore prefs;
    VerseBookmarkStore store;
    BiblePlacesView *view = nullptr;
    int backs = 0;
    QList<PlacesOpened> opened;
};

} // namespace

TEST(BiblePlacesViewUiTest, CountsSortsAndFiltersTheBookmarks)
{
    PlacesHost host;
    // The entry is built on the same store as the view, so one bookmark() call can be checked in
    // both places.
    BookmarksEntry entry(&host.store, [] {});

    // None: the empty text, no count, sort or filter, and no entry in the picker.
    ASSERT_EQ(host.view->slivers().size(), 1);
    EXPECT_TRUE(host.view->slivers().first()->isEmptyText());
    const auto *empty = host.view->findChild<QLabel *>(QStringLiteral("emptyText"));
    // An ASSERT rather than an EXPECT, because the next line dereferences the pointer.
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->text(), QStringLiteral("No bookmarks yet. Tap a verse, then the bookmark beside its reference."));
    EXPECT_EQ(host.view->sectionHeader()->countText(), std::nullopt);
    EXPECT_FALSE(host.view->sortButton());
    EXPECT_FALSE(host.view->colorFilter());
    EXPECT_TRUE(entry.isHidden());

    // One: "· 1", still no sort.
    host.store.bookmark(QStringLiteral("john"), 3, 16, 0, QStringLiteral("kjv"));
    host.settle();
    EXPECT_EQ(host.view->sectionHeader()->countText(), QStringLiteral("· 1"));
    EXPECT_FALSE(host.view->sortButton());
    EXPECT_FALSE(entry.isHidden());
    EXPECT_EQ(entry.accessibleName(), QStringLiteral("1 bookmark"));
    EXPECT_EQ(host.references(), QStringList{QStringLiteral("John 3:16")});

    // Twelve in five colours; Blue (2) holds three of them.
    struct Mark
    {
        const char *book;
        int chapter;
        int verse;
        int color;
    };
    // Eleven marks that join John 3:16 to make twelve. Counting it, colours 0 to 4 hold 3, 2, 3, 2
    // and 2 bookmarks. They are not in Bible order, so the sort has work to do, and Matthew 6:9
    // has to stay last because the "Newest first" check expects it on top.
    const Mark marks[] = {{"romans", 8, 28, 2}, {"genesis", 1, 1, 1}, {"psalms", 23, 1, 2}, {"revelation", 22, 21, 4},
        {"isaiah", 40, 31, 3}, {"matthew", 5, 3, 0}, {"proverbs", 3, 5, 1}, {"hebrews", 11, 1, 2}, {"exodus", 3, 14, 3}, {"john", 1, 1, 4},
        {"matthew", 6, 9, 0}};
    for (const Mark &mark : marks) {
        host.store.bookmark(QString::fromLatin1(mark.book), mark.chapter, mark.verse, mark.color, QStringLiteral("kjv"));
    }
    host.settle();
    EXPECT_EQ(entry.accessibleName(), QStringLiteral("12 bookmarks"));
    EXPECT_EQ(host.view->sectionHeader()->countText(), QStringLiteral("· 12"));
    ASSERT_TRUE(host.view->sortButton());
    EXPECT_EQ(host.view->sortButton()->accessibleName(), QStringLiteral("Sorted: Bible order"));
    // These three were added third, tenth and fourth, so this order comes from sorting and not
    // from the order of adding.
    EXPECT_EQ(host.references().mid(0, 3), (QStringList{"Genesis 1:1", "Exodus 3:14", "Psalms 23:1"}));
    ASSERT_TRUE(host.view->colorFilter());
    EXPECT_EQ(host.view->colorFilter()->chips().size(), 5);

    // The sort button walks Bible order → Newest first → By color.
    host.view->sortButton()->click();
    host.settle();
    EXPECT_EQ(host.store.sort(), BookmarkSort::newest);
    EXPECT_EQ(host.references().first(), QStringLiteral("Matthew 6:9"));
    host.view->sortButton()->click();
    host.settle();
    EXPECT_EQ(host.store.sort(), BookmarkSort::color);
    EXPECT_EQ(host.colorHeads(), (QStringList{"Crimson", "Gold", "Blue", "Green", "Violet"}));
    // Grouped by colour, each group is a sliver of its own, in the order of the headings, so index
    // 2 is Blue with its three verses.
    EXPECT_EQ(host.view->slivers().size(), 5);
    EXPECT_EQ(host.view->slivers().at(2)->rows().size(), 3);
    TestSupport::saveGrab(TestSupport::renderWidget(&host.window.navigator), "bible_places_by_color");

    // A colour filter keeping 3 of 12: one ungrouped list in Bible order.
    host.view->colorFilter()->chips().at(2)->click();
    host.settle();
    EXPECT_EQ(host.store.colorFilter(), 2);
    EXPECT_EQ(host.view->sectionHeader()->countText(), QStringLiteral("· 3 of 12"));
    // The stored sort is still By color, as the sort button has not been clicked since. With a
    // single colour left there is nothing to group, so the headings go.
    EXPECT_TRUE(host.colorHeads().isEmpty());
    EXPECT_EQ(host.references(), (QStringList{"Psalms 23:1", "Romans 8:28", "Hebrews 11:1"}));
    TestSupport::saveGrab(TestSupport::renderWidget(&host.window.navigator), "bible_places_blue_filter");
    // The chosen chip again clears it.
    host.view->colorFilter()->chips().at(2)->click();
    host.settle();
    EXPECT_EQ(host.store.colorFilter(), std::nullopt);

    // A tapped row opens its verse.
    host.view->rows().first()->open();
    // With the filter cleared the list is grouped by colour again. Colour 0 comes first and holds
    // Matthew 5:3, Matthew 6:9 and John 3:16 in Bible order, so the first row is Matthew 5:3. The
    // callback gets the book's id, not its shown name.
    EXPECT_EQ(host.opened, (QList<PlacesOpened>{{"matthew", 5, 3}}));
}

TEST(BiblePlacesViewUiTest, AStoredColorOrderReadsAsBibleOrderWhenTheColoursDoNotVary)
{
    PlacesHost host;
    // Three bookmarks of colour 1: enough to sort, but grouping by colour would give a single
    // group.
    host.store.bookmark(QStringLiteral("romans"), 8, 28, 1, QStringLiteral("kjv"));
    host.store.bookmark(QStringLiteral("genesis"), 1, 1, 1, QStringLiteral("kjv"));
    host.store.bookmark(QStringLiteral("unknown-book"), 1, 1, 1, QStringLiteral("kjv"));
    host.store.setSort(BookmarkSort::color);
    host.settle();
    EXPECT_EQ(host.view->sortInUse(), BookmarkSort::bible);
    ASSERT_TRUE(host.view->sortButton());
    EXPECT_EQ(host.view->sortButton()->current(), BookmarkSort::bible);
    // The next step counts from the order shown, not from the stored one: Bible order leads to
    // Newest first although the store says color.
    EXPECT_EQ(host.view->sortButton()->next(), BookmarkSort::newest);
    EXPECT_FALSE(host.view->colorFilter());
    EXPECT_TRUE(host.colorHeads().isEmpty());
    // A book the order lacks comes last.
    EXPECT_EQ(host.references(), (QStringList{"Genesis 1:1", "Romans 8:28", "Unknown-book 1:1"}));
    EXPECT_EQ(host.store.sort(), BookmarkSort::color) << "the stored order is left as it was";
}

TEST(BiblePlacesViewUiTest, ASwipeAsksBeforeDeletingAndTheRowMenuDoesNot)
{
    PlacesHost host;
    host.store.bookmark(QStringLiteral("john"), 3, 16, 0, QStringLiteral("kjv"));
    host.store.bookmark(QStringLiteral("romans"), 8, 28, 2, QStringLiteral("kjv"));
    host.settle();
    ASSERT_EQ(host.view->swipes().size(), 2);

    // A real drag from the row's end towards its start.
    SwipeToDelete *swipe = host.view->swipes().first();
    const double y = swipe->height() / 2.0;
    const double right = swipe->width() - 10;
    TestSupport::sendWindowMouse(swipe, QEvent::MouseButtonPress, QPointF(right, y));
    // Starts 10 px inside the right edge and covers 60% of the row's width in steps of 20 px: on a
    // row 500 px wide, x runs from 490 down to 190.
    for (double x = right; x >= right - swipe->width() * 0.6; x -= 20) {
        TestSupport::sendWindowMouse(swipe, QEvent::MouseMove, QPointF(x, y));
    }
    // Read before the release, while the row is still held. It asks for half of the distance
    // dragged, so the row need not follow the pointer exactly.
    EXPECT_LT(swipe->offset(), -swipe->width() * 0.3);
    TestSupport::sendWindowMouse(swipe, QEvent::MouseButtonRelease, QPointF(right - swipe->width() * 0.6, y));
    host.settle();
    ASSERT_TRUE(swipe->confirming());
    QPushButton *cancel = nullptr;
    TestSupport::waitFor([&] {
        // findChild matches the object name, not the button's text.
        cancel = host.window.navigator.findChild<QPushButton *>(QStringLiteral("Cancel"));
        return cancel != nullptr;
    });
    ASSERT_TRUE(cancel);
    const auto *title = host.window.navigator.findChild<QLabel *>();
    Q_UNUSED(title);
    TestSupport::saveGrab(TestSupport::renderWidget(&host.window.navigator), "bible_places_swipe_confirm");
    cancel->click();
    host.settle();
    // Moves the window's frames on by 300 ms so that the row can finish sliding back before its
    // offset is compared with exactly 0.
    host.window.frames.advanceInFrames(std::chrono::milliseconds(300));
    host.settle();
    EXPECT_EQ(host.store.count(), 2) << "Cancel keeps the bookmark";
    EXPECT_EQ(swipe->offset(), 0.0);
    EXPECT_FALSE(swipe->confirming());

    // Answered "Delete", the row goes.
    const QString id = swipe->itemId();
    swipe->swipeAway();
    QPushButton *remove = nullptr;
    // The newest dialog's button: the one just dismissed may still be on its way out.
    TestSupport::waitFor([&] {
        const QList<QPushButton *> buttons = host.window.navigator.findChildren<QPushButton *>(QStringLiteral("Delete"));
        remove = buttons.isEmpty() ? nullptr : buttons.last();
        return remove != nullptr && remove->isVisible();
    });
    ASSERT_TRUE(remove);
    remove->click();
    host.settle();
    EXPECT_EQ(host.store.count(), 1);
    // Checks that the swiped verse is the one that went; the count alone would also fit the loss
    // of the other bookmark.
    EXPECT_FALSE(host.store.colorOf(
        id.section(QLatin1Char('.'), 0, 0), id.section(QLatin1Char('.'), 1, 1).toInt(), id.section(QLatin1Char('.'), 2, 2).toInt()));

    // The row menu's "Remove bookmark" deletes without asking.
    ASSERT_EQ(host.view->rows().size(), 1);
    PlacesRowMenu *menu = host.view->rows().first()->menu();
    EXPECT_EQ(menu->button()->toolTip(), QStringLiteral("More for the bookmark at ") + host.view->rows().first()->reference());
    ASSERT_EQ(menu->menu()->actions().size(), 1);
    EXPECT_EQ(menu->menu()->actions().first()->text(), QStringLiteral("Remove bookmark"));
    // trigger() fires the action without the menu being popped up.
    menu->menu()->actions().first()->trigger();
    host.settle();
    EXPECT_EQ(host.store.count(), 0);
    // A "Delete" button left over from the earlier dialog may still exist, as long as it is
    // hidden. The first half keeps isVisible() from being called on null.
    EXPECT_FALSE(host.window.navigator.findChild<QPushButton *>(QStringLiteral("Delete"))
        && host.window.navigator.findChild<QPushButton *>(QStringLiteral("Delete"))->isVisible());
}
