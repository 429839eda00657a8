// The studies page over the generated KJV: the search, the chips and the filter sheets,
// the empty states, the narrow list's swipes (right keeps, left asks) and the desktop grid
// with its delete button, and which cards are made.

#include "features/study/presentation/screens/read_screen.h"

#include "features/study/presentation/screens/studies_filter_sheets.h"
#include "features/study/presentation/widgets/passage_card.h"
#include "features/study/presentation/widgets/studies_filter_views.h"
#include "generated_kjv_text.h"
#include "memory_study_repository.h"
#include "services/preferences/preference_store.h"
#include "services/study/bible_study_store.h"
#include "shared/navigation/app_router.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/flag_store.h"
#include "shared/widgets/lazy_row_list.h"
#include "shared/widgets/navigator_test_page.h"
#include "shared/widgets/settings_switch_row.h"
#include "shared/widgets/sheet_host.h"
#include "shared/widgets/swipe_to_delete.h"
#include "study_samples.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using TestSupport::pumpFrame;

namespace {

// A free coroutine taking a pointer: its argument is kept in the coroutine itself, so nothing
// depends on the lambda that calls it.
Task<> readScreenCountNewStudy(int *count)
{
    ++*count;
    co_return;
}

// Fixture for the studies page. A test usually fills the store with addStudies(), builds the page
// at a chosen window size with open(), and calls settle() after each change before it reads the
// screen. The window size decides between the swipe list and the grid.
class ReadScreenTest : public ::testing::Test
{
protected:
    // The store works on the addresses of repository, prefs and kjv, which are declared before it
    // and so outlive it.
    ReadScreenTest()
        : store(BibleStudyStoreDeps{&repository, nullptr, nullptr, nullptr, &prefs, &kjv.text})
    { }

    void SetUp() override
    {
        if (!kjv.available()) {
            GTEST_SKIP() << "the KJV was not generated";
        }
        // The fonts come first, before any widget measures or paints its text.
        TestSupport::loadReadingFonts();
        // Studies are built from the KJV's text, which is loaded here, never by the store.
        TestSupport::runTask(kjv.text.loadBibleData(QStringLiteral("kjv")));
        // The last topic begins with a small letter and gets no study, which the topic sheet's
        // order and counts are checked against.
        repository.stored.topics = {StudySamples::topic("grace", 1, "Grace"), StudySamples::topic("faith", 1, "Faith"),
            StudySamples::topic("zeal", 1, "Zeal"), StudySamples::topic("atonement", 1, "atonement")};
        TestSupport::runTask(store.initialize());
    }

    // The five KJV studies of the screenshots, two linked, with topics, a note and a mark.
    void addStudies()
    {
        const struct
        {
            const char *book;
            int chapter, first, last;
        } ranges[] = {{"john", 3, 16, 16}, {"romans", 5, 6, 11}, {"genesis", 22, 1, 10}, {"psalms", 23, 1, 6}, {"1-john", 2, 1, 1}};
        // The order of the ranges fixes the indexes used below: 0 is John, 1 Romans, 2 Genesis, 3
        // Psalms and 4 First John.
        for (const auto &r : ranges) {
            // The result is dereferenced unchecked, so the KJV must be loaded by now, which SetUp
            // sees to.
            ids.append(*TestSupport::runTask(store.ensurePassageForRange(QString::fromUtf8(r.book), r.chapter, r.first, r.last)));
        }
        TestSupport::runTask(store.assignTopicToPassage(ids[0], "grace"));
        TestSupport::runTask(store.assignTopicToPassage(ids[1], "faith"));
        TestSupport::runTask(store.assignTopicToPassage(ids[3], "zeal"));
        // John is linked to Romans by typology and Genesis to John by fulfillment. The type filter
        // test relies on the two links having different types.
        TestSupport::runTask(store.addReference(ids[0], ids[1], ReferenceType::typology));
        TestSupport::runTask(store.addReference(ids[2], ids[0], ReferenceType::fulfillment));
        TestSupport::runTask(store.saveOrCreatePassageNote(QStringLiteral("Love gives."), ids[0]));
    }

    ReadScreen *open(QSize size)
    {
        // A second call would replace the window and, with it, the earlier page, so pointers into
        // the old one must not be kept.
        window = std::make_unique<NavigatorWindow>(size);
        ReadScreenDeps deps;
        deps.store = &store;
        deps.bottomNav = &bottomNav;
        deps.text = &kjv.text;
        deps.router = &router;
        deps.ticker = &window->frames;
        // Tapping "New Study" only raises the counter, so the test needs no picker to see that the
        // button was wired up.
        deps.startNewStudy = [this](QPointer<QWidget>, BibleStudyStore *) { return readScreenCountNewStudy(&newStudies); };
        auto *layout = new QVBoxLayout(window->page);
        // Without margins the page gets the window's full width, on which the choice between list
        // and grid depends.
        layout->setContentsMargins(0, 0, 0, 0);
        screen = new ReadScreen(deps, window->page);
        layout->addWidget(screen);
        settle();
        return screen;
    }

    void settle()
    {
        // Rows and sheets may need several layout passes, so frames are pumped before and after
        // the ticker is moved on by 400 ms.
        for (int i = 0; i < 4; ++i) {
            pumpFrame();
        }
        // There is no window before open(), so settle() can be called without one.
        if (window) {
            window->frames.advanceInFrames(std::chrono::milliseconds(400));
        }
        pumpFrame();
    }

    QStringList shownIds() const
    {
        // The ids come in the order the page shows them, so comparing the lists checks the sorting
        // along with the filter.
        QStringList out;
        for (const BiblePassage &p : screen->shown()) {
            out.append(p.id);
        }
        return out;
    }

    QString emptyText() const
    {
        auto *label = screen->findChild<QLabel *>(QStringLiteral("StudiesEmptyText"));
        // Visibility is judged relative to the page. A hidden or missing label gives an empty
        // string, so "" in a test means that no empty text is on show.
        return label && label->isVisibleTo(screen) ? label->text() : QString();
    }

    template<typename T>
    T *sheetContent(const char *name) const
    {
        // Only the sheet on top is searched, so null means that it is closed or covered by another
        // route.
        auto *route = qobject_cast<SheetRoute *>(window->top());
        return route && route->panel() ? route->panel()->findChild<T *>(QString::fromUtf8(name)) : nullptr;
    }

    QPushButton *dialogButton(const char *name) const
    {
        QPushButton *found = nullptr;
        TestSupport::waitFor([&] {
            const QList<QPushButton *> buttons = window->navigator.findChildren<QPushButton *>(QString::fromUtf8(name));
            // The last match is taken because a dialog closed earlier may still have its buttons
            // in the tree. The wait goes on until that button is visible.
            found = buttons.isEmpty() ? nullptr : buttons.last();
            return found && found->isVisible();
        });
        return found;
    }

    ScopedMotionPolicy motion{false};
    TestSupport::GeneratedKjvText kjv;
    MemoryStudyRepository repository;
    MemoryPreferenceStore prefs;
    BibleStudyStore store;
    BottomNavVisibilityStore bottomNav;
    StackRouter router{QStringLiteral("/studies")};
    // Declared after the store, the router and the bottom bar's state, so the page is destroyed
    // before the objects it points to.
    std::unique_ptr<NavigatorWindow> window;
    // Owned by the window's page and null until open() has run.
    ReadScreen *screen = nullptr;
    QStringList ids;
    int newStudies = 0;
};

} // namespace

// Takes the page through its reasons for being empty: still syncing, no studies at all, and
// studies that the filter hides.
TEST_F(ReadScreenTest, EmptyStatesSayWhyNothingShows)
{
    // Set before the page opens, so with no studies yet it shows the spinner instead of claiming
    // that there are none.
    store.setSyncing(true);
    open(QSize(600, 900));
    EXPECT_EQ(screen->emptyState(), StudiesEmptyState::spinner);
    store.setSyncing(false);
    settle();
    EXPECT_EQ(emptyText(), "No passages yet. Tap \"New Study\" on a Bible verse to create one.");

    addStudies();
    settle();
    EXPECT_EQ(screen->shown().size(), 5);
    EXPECT_EQ(emptyText(), "");
    screen->searchBox()->field()->setText("zzz");
    // QLineEdit sends textEdited only for a user's typing and not for setText(), so the signal is
    // sent by hand to make this count as typing.
    Q_EMIT screen->searchBox()->field()->textEdited("zzz");
    settle();
    EXPECT_EQ(emptyText(), "No passages match the current filters.");
    // The clear button shows them all again.
    ASSERT_TRUE(screen->searchBox()->clearButton()->isShown());
    screen->searchBox()->clearButton()->button()->click();
    settle();
    EXPECT_EQ(screen->filter().query, "");
    EXPECT_EQ(screen->shown().size(), 5);
    screen->newStudyButton()->setFocus();
    TestSupport::tapCentre(screen->newStudyButton());
    EXPECT_EQ(newStudies, 1);
}

// Changes each filter in turn on one page, so each part has to clear its own filter before the
// next begins.
TEST_F(ReadScreenTest, ChipsAndSheetsChangeTheFiltersAtOnce)
{
    addStudies();
    open(QSize(600, 900));
    // Sorted by book name, with "1 John" ahead of "Genesis", and neither in the order added nor in
    // that of the Bible.
    EXPECT_EQ(shownIds(), (QStringList{"1-john_2_1", "genesis_22_1-10", "john_3_16", "psalms_23_1-6", "romans_5_6-11"}));

    TestSupport::tapCentre(screen->otChip());
    settle();
    EXPECT_TRUE(screen->otChip()->isSelected());
    EXPECT_EQ(shownIds(), (QStringList{"genesis_22_1-10", "psalms_23_1-6"}));
    TestSupport::tapCentre(screen->ntChip());
    settle();
    // The two chips exclude each other: choosing NT drops OT. A second tap on the chosen chip
    // clears the testament altogether.
    EXPECT_FALSE(screen->otChip()->isSelected());
    EXPECT_EQ(screen->filter().testament, QStringLiteral("NT"));
    TestSupport::tapCentre(screen->ntChip());
    settle();
    EXPECT_EQ(screen->filter().testament, std::nullopt);

    // The topic sheet: counts, orders, a search without a match, toggles that rebuild the page.
    screen->openTopicFilter();
    settle();
    TopicFilterSheet *topics = sheetContent<TopicFilterSheet>("TopicFilterSheet");
    ASSERT_TRUE(topics);
    EXPECT_EQ(topics->countLine(), "4 topics");
    EXPECT_EQ(topics->entries().last().topic.name, "atonement");
    // Topics without a study are listed too, with a count of 0.
    EXPECT_EQ(topics->entries().last().count, 0);
    TestSupport::tapCentre(topics->sortButtons()[2]);
    EXPECT_EQ(topics->entries().first().topic.name, "Faith");
    // An order by name alone that ignored case would put "atonement" first.
    EXPECT_EQ(topics->entries().last().topic.name, "atonement");
    EXPECT_TRUE(topics->sortButtons()[2]->isCurrent());
    topics->setQuery("nothing");
    EXPECT_EQ(topics->countLine(), "0 topics");
    topics->setQuery("");
    topics->tapTopic("grace");
    settle();
    topics->tapTopic("zeal");
    settle();
    EXPECT_EQ(screen->topicChip()->label(), "Topic (2)");
    // One matching topic is enough: John has only "grace" and Psalms only "zeal", and both are
    // shown.
    EXPECT_EQ(shownIds(), (QStringList{"john_3_16", "psalms_23_1-6"}));
    topics->tapTopic("grace");
    topics->tapTopic("zeal");
    settle();
    EXPECT_EQ(screen->topicChip()->label(), "Topic");
    EXPECT_FALSE(screen->topicChip()->isSelected());
    TestSupport::pressEscape(&window->navigator);
    settle();

    // The type sheet keeps one type and closes; the pill's close icon clears it.
    screen->setRefTypes({ReferenceType::parallel});
    screen->openRefTypeFilter();
    settle();
    RefTypeFilterSheet *types = sheetContent<RefTypeFilterSheet>("RefTypeFilterSheet");
    ASSERT_TRUE(types);
    types->tapType(ReferenceType::typology);
    settle();
    EXPECT_EQ(screen->filter().refTypes, QList<ReferenceType>{ReferenceType::typology});
    EXPECT_EQ(screen->refTypeChip()->label(), "Reference type (1)");
    // A link counts for both of its ends, so John and Romans stay. Genesis is linked by
    // fulfillment only and drops out.
    EXPECT_EQ(shownIds(), (QStringList{"john_3_16", "romans_5_6-11"}));
    screen->openRefTypeFilter();
    settle();
    // The first sheet closed on the tap, so the pointer has to be fetched again from the one just
    // opened.
    types = sheetContent<RefTypeFilterSheet>("RefTypeFilterSheet");
    ASSERT_TRUE(types && types->selectedPill());
    auto *clear = types->selectedPill()->findChild<QWidget *>(QStringLiteral("SelectedRefTypeClear"));
    ASSERT_TRUE(clear);
    TestSupport::tapCentre(clear);
    settle();
    EXPECT_TRUE(screen->filter().refTypes.isEmpty());
    EXPECT_EQ(screen->shown().size(), 5);
}

// Drives one row with real mouse events: a drag to the right, a drag to the left that is
// cancelled, and then a confirmed delete.
TEST_F(ReadScreenTest, ANarrowSwipeRightKeepsTheStudyAndLeftAsksBeforeDeleting)
{
    addStudies();
    TestSupport::runTask(store.addReaderMark(BibleStudyStore::ReaderMarkInput{}));
    open(QSize(600, 900));
    EXPECT_FALSE(screen->usesGrid());
    // Row 2 is John, third by book name after First John and Genesis.
    auto *row = qobject_cast<SwipeToDelete *>(screen->list()->rowAt(2));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->itemId(), "study-john_3_16");

    // Rightward: the drawer's, never a delete.
    const double y = row->height() / 2.0;
    TestSupport::sendWindowMouse(row, QEvent::MouseButtonPress, QPointF(40, y));
    // The drag goes in steps of 30, like a real pointer, so the row sees the direction before the
    // distance is large.
    for (double x = 40; x <= 340; x += 30) {
        TestSupport::sendWindowMouse(row, QEvent::MouseMove, QPointF(x, y));
    }
    EXPECT_EQ(row->offset(), 0.0);
    TestSupport::sendWindowMouse(row, QEvent::MouseButtonRelease, QPointF(340, y));
    settle();
    EXPECT_FALSE(row->confirming());
    EXPECT_TRUE(store.getPassageById("john_3_16"));

    // Leftward, then "Cancel".
    const double right = row->width() - 10;
    TestSupport::sendWindowMouse(row, QEvent::MouseButtonPress, QPointF(right, y));
    // The drag covers 60 % of the row. On a row 600 wide it runs from 590 to 230, and the check
    // below wants it moved by more than 180.
    for (double x = right; x >= right - row->width() * 0.6; x -= 20) {
        TestSupport::sendWindowMouse(row, QEvent::MouseMove, QPointF(x, y));
    }
    EXPECT_LT(row->offset(), -row->width() * 0.3);
    // Taken before the release, while the row is still pulled aside.
    TestSupport::saveGrab(TestSupport::renderWidget(&window->navigator), "studies_swipe_600");
    TestSupport::sendWindowMouse(row, QEvent::MouseButtonRelease, QPointF(right - row->width() * 0.6, y));
    settle();
    ASSERT_TRUE(row->confirming());
    auto *message = window->navigator.findChild<QLabel *>(QStringLiteral("DeleteConfirmationMessage"));
    ASSERT_TRUE(message);
    EXPECT_EQ(message->text(),
        "Delete the study on John 3:16? This removes its references, topics, notes, and highlights, and can't be undone.");
    QPushButton *cancel = dialogButton("Cancel");
    ASSERT_TRUE(cancel);
    cancel->click();
    settle();
    EXPECT_EQ(row->offset(), 0.0);
    EXPECT_TRUE(store.getPassageById("john_3_16"));

    // "Delete" takes the study with its links, notes and topic tags.
    row->swipeAway();
    QPushButton *remove = dialogButton("Delete");
    ASSERT_TRUE(remove);
    remove->click();
    settle();
    const BibleStudySnapshot after = store.currentSnapshot();
    EXPECT_FALSE(store.getPassageById("john_3_16"));
    EXPECT_TRUE(store.getReferencesForPassage("john_3_16").isEmpty());
    EXPECT_TRUE(store.getNotesForPassage("john_3_16").isEmpty());
    EXPECT_FALSE(after.passageTopics.contains("john_3_16"));
    EXPECT_EQ(store.getPassageCountForTopic("grace"), 0);
    EXPECT_EQ(screen->shown().size(), 4);
    // The repository is checked as well as the page, so the delete is known to have reached
    // storage.
    EXPECT_EQ(repository.stored.passages.size(), 4);
}

// Checks the grid's delete button first, then adds many studies to show that cards far from the
// viewport are not made.
TEST_F(ReadScreenTest, TheDesktopGridMakesOnlyTheRowsInReachAndDeletesThroughItsButton)
{
    addStudies();
    open(QSize(1400, 900));
    EXPECT_TRUE(screen->usesGrid());
    // The columns are worked out from the viewport's width less 40, so the test has to take off
    // the same amount.
    EXPECT_EQ(screen->gridColumns(), studiesGridColumns(screen->list()->viewport()->width() - 40));
    EXPECT_EQ(screen->list()->rowCount(), studiesGridRows(5, screen->gridColumns()));
    TestSupport::saveGrab(TestSupport::renderWidget(&window->navigator), "studies_grid_1400");

    // The card's delete button asks, and "Delete" removes the study.
    auto *card = screen->findChild<PassageCard *>(QStringLiteral("study-psalms_23_1-6"));
    ASSERT_TRUE(card && card->view() && card->view()->deleteButton());
    EXPECT_EQ(card->view()->deleteButton()->toolTip(), "Delete study");
    card->view()->deleteButton()->click();
    QPushButton *remove = dialogButton("Delete");
    ASSERT_TRUE(remove);
    remove->click();
    settle();
    EXPECT_FALSE(store.getPassageById("psalms_23_1-6"));

    // Many studies: only the rows near the viewport are made.
    for (int chapter = 1; chapter <= 50; ++chapter) {
        TestSupport::runTask(store.ensurePassageForRange(QStringLiteral("genesis"), chapter, 1, 1));
    }
    settle();
    EXPECT_EQ(screen->shown().size(), 54);
    // The limit of 30 sits well below the 54 studies, and the check for more than 0 keeps an empty
    // page from passing.
    EXPECT_LT(screen->cardsMade(), 30);
    EXPECT_GT(screen->cardsMade(), 0);
    EXPECT_LT(screen->list()->builtRows(), screen->list()->rowCount());
}
