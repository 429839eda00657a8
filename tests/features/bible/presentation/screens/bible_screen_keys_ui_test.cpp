// The reader driven by the keyboard through the window's keys, as the app's root overlay
// hands them on: the go-to keys, the jump history, the chapter arrows and Esc.

#include "features/bible/presentation/screens/inspector/bible_screen_inspector.h"
#include "features/bible/presentation/widgets/bible_search/bible_search_view.h"
#include "features/bible/presentation/widgets/commentary/commentary_sheet_body.h"
#include "features/bible/presentation/widgets/passage_picker/bible_passage_picker.h"
#include "features/bible/presentation/widgets/verse_sheet/verse_sheet_chrome.h"
#include "reader_screen_fixture.h"
#include "shared/navigation/bible_route.h"
#include "shared/widgets/focus_ring_overlay.h"
#include "shared/widgets/navigation_state.h"
#include "shared/widgets/root_back_swipe.h"

#include "single_navigator_state.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace ReaderScreenFixture;
using namespace std::chrono_literals;

namespace {

class BibleScreenKeysTest : public ::testing::Test
{
protected:
    BibleScreenKeysTest()
        : motion(false)
    {
        TestSupport::loadReadingFonts();
    }

    void open(const QString &location)
    {
        router.go(location);
        window = std::make_unique<ReaderWindow>(text, stores, router, frames, QSize(1400, 900));
        navigation = std::make_unique<SingleNavigatorState>(window->navigator);
        keys = std::make_unique<RootBackSwipe>(*navigation, frames, &window->navigator);
        keys->setGeometry(window->navigator.rect());
        keys->show();
        ring = new FocusRingOverlay(&window->navigator);
        ring->setGeometry(window->navigator.rect());
        ring->show();
        window->navigator.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window->navigator));
        settle();
    }

    void settle()
    {
        window->settle();
        frames.advanceInFrames(600ms);
        window->pumpFrames(3);
    }

    // A key pressed in the window, reaching the focused view first as a real one does.
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(window->navigator.windowHandle(), Qt::Key(key), modifiers);
        settle();
    }

    QString place() const
    {
        const ReaderRouteQuery query = ReaderRouteQuery::fromLocation(router.location());
        return query.book.value_or(QString()) + QLatin1Char(' ') + QString::number(query.chapter.value_or(0))
            + (query.verse ? QLatin1Char(':') + QString::number(*query.verse) : QString());
    }

    BiblePassagePickerPanel *picker() const { return window->navigator.findChild<BiblePassagePickerPanel *>(); }

    ScopedMotionPolicy motion;
    ManualTickerProvider frames;
    TextServices text;
    ReaderStores stores;
    StackRouter router;
    std::unique_ptr<ReaderWindow> window;
    std::unique_ptr<SingleNavigatorState> navigation;
    std::unique_ptr<RootBackSwipe> keys;
    FocusRingOverlay *ring = nullptr;
};

} // namespace

// Ctrl+L and "/" open the picker on its search, the field taking the keys: what is typed
// goes straight in and Enter opens the reference typed, where the text has the keys again,
// so Right goes on to the next chapter at once.
TEST_F(BibleScreenKeysTest, TheGoToKeysOpenThePickerOnItsSearch)
{
    REQUIRE_GENERATED_TEXT();
    open(QStringLiteral("/bible?book=genesis&chapter=1&translation=kjv"));
    for (const auto &[name, key, modifiers] :
        {std::tuple{"ctrl+l", Qt::Key_L, Qt::ControlModifier}, {"slash", Qt::Key_Slash, Qt::NoModifier}}) {
        SCOPED_TRACE(name);
        window->list().setFocus();
        press(key, modifiers);
        ASSERT_NE(picker(), nullptr);
        EXPECT_EQ(picker()->stage(), BiblePassagePickerPanel::Stage::search);
        QWidget *focused = QApplication::focusWidget();
        ASSERT_EQ(focused, picker()->searchView()->field());
        QTest::keyClicks(focused, QStringLiteral("John 3:16"));
        press(Qt::Key_Return);
        EXPECT_EQ(place(), QStringLiteral("john 3:16"));
        EXPECT_EQ(picker(), nullptr);
        EXPECT_EQ(QApplication::focusWidget(), &window->list());
        press(Qt::Key_Right);
        EXPECT_EQ(place(), QStringLiteral("john 4"));
        router.go(QStringLiteral("/bible?book=genesis&chapter=1&translation=kjv"));
        settle();
    }
}

// Alt+Left and Alt+Right go back and forward through the places jumped between, a chapter
// step among them; Left and Right step through the chapters.
TEST_F(BibleScreenKeysTest, TheArrowsStepChaptersAndAltArrowsStepThroughTheJumps)
{
    REQUIRE_GENERATED_TEXT();
    open(QStringLiteral("/bible?book=john&chapter=3&translation=kjv"));
    BibleAtOptions jump;
    jump.translationId = QStringLiteral("kjv");
    router.go(bibleAtLocation(QStringLiteral("romans"), 8, 28, jump));
    settle();
    ASSERT_EQ(place(), QStringLiteral("romans 8:28"));

    window->list().setFocus();
    press(Qt::Key_Right);
    EXPECT_EQ(place(), QStringLiteral("romans 9"));
    press(Qt::Key_Left);
    EXPECT_EQ(place(), QStringLiteral("romans 8"));

    // Back through Romans 9 and Romans 8:28 to John 3, then forward again.
    QStringList visited;
    for (int i = 0; i < 3; ++i) {
        press(Qt::Key_Left, Qt::AltModifier);
        visited.append(place().section(QLatin1Char(':'), 0, 0));
    }
    EXPECT_EQ(visited, (QStringList{"romans 9", "romans 8", "john 3"}));
    const QString atStart = router.location();
    press(Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(router.location(), atStart) << "nothing further back";
    press(Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(place().section(QLatin1Char(':'), 0, 0), QStringLiteral("romans 8"));
    EXPECT_TRUE(window->state().jumps().canGoForward());

    // The mouse's side buttons do the same.
    QTest::mouseClick(window->navigator.windowHandle(), Qt::BackButton, {}, QPoint(600, 400));
    settle();
    EXPECT_EQ(place().section(QLatin1Char(':'), 0, 0), QStringLiteral("john 3"));
    QTest::mouseClick(window->navigator.windowHandle(), Qt::ForwardButton, {}, QPoint(600, 400));
    settle();
    EXPECT_EQ(place().section(QLatin1Char(':'), 0, 0), QStringLiteral("romans 8"));
}

// Esc closes the panel beside the text wherever the keyboard is, after a click on one of
// the panel's tabs too, and leaves the reader where it is once nothing is left open.
TEST_F(BibleScreenKeysTest, EscClosesThePanelAfterAClickOnItsTabs)
{
    REQUIRE_GENERATED_TEXT();
    open(QStringLiteral("/bible?book=john&chapter=3&translation=kjv"));
    BibleScreenState &state = window->state();
    state.openVerseSourcesSheet("john", 3, "kjv", 16, BibleScreenState::VerseSourcesOptions());
    settle();
    ASSERT_TRUE(state.desktopInspector().isOpen());
    auto *body = state.inspectorColumn()->findChild<CommentarySheetBody *>();
    ASSERT_NE(body, nullptr);
    CommentarySheetTabButton *references = nullptr;
    for (CommentarySheetTabButton *button : body->tabBars()->gridButtons()) {
        if (button->label() == QStringLiteral("References")) {
            references = button;
        }
    }
    ASSERT_NE(references, nullptr);
    // The shell around the reader takes a click that no view of the reader takes.
    QWidget shell(&window->navigator);
    shell.setFocusPolicy(Qt::ClickFocus);
    shell.lower();
    shell.show();
    TestSupport::tapCentre(references);
    settle();
    EXPECT_EQ(QApplication::focusWidget(), &window->list()) << "the click gave the keys to the text";
    press(Qt::Key_Escape);
    EXPECT_FALSE(state.desktopInspector().isOpen());

    // With the keys outside the reader altogether, Esc still closes the panel shown.
    state.openVerseSourcesSheet("john", 3, "kjv", 16, BibleScreenState::VerseSourcesOptions());
    settle();
    ASSERT_TRUE(state.desktopInspector().isOpen());
    shell.setFocus(Qt::MouseFocusReason);
    press(Qt::Key_Escape);
    EXPECT_FALSE(state.desktopInspector().isOpen());
    EXPECT_TRUE(TestSupport::waitFor([&] { return QApplication::focusWidget() == &window->list(); }));
    const QString before = router.location();
    press(Qt::Key_Escape);
    EXPECT_EQ(router.location(), before);
}

// Tab from the text goes to the reader's header first, then along the chapter bar; every
// stop is a control that shows, with the ring around it.
TEST_F(BibleScreenKeysTest, TabGoesFromTheTextToTheHeaderAndShowsTheRingOnEachStop)
{
    REQUIRE_GENERATED_TEXT();
    stores.narrated = true;
    open(QStringLiteral("/bible?book=john&chapter=3&translation=kjv"));
    window->list().setFocus();
    press(Qt::Key_Tab);
    QWidget *first = QApplication::focusWidget();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(window->state().headerReference()->parentWidget()->isAncestorOf(first))
        << first->metaObject()->className() << " " << first->accessibleName().toStdString();
    QStringList stops;
    for (QWidget *focused = first; focused && focused != &window->list(); focused = QApplication::focusWidget()) {
        SCOPED_TRACE(focused->accessibleName().toStdString());
        EXPECT_TRUE(focused->isVisible() && focused->width() > 0 && focused->height() > 0);
        EXPECT_EQ(ring->target(), focused);
        EXPECT_FALSE(ring->ringRect().isEmpty());
        stops.append(focused->accessibleName());
        if (stops.size() > 12) {
            break;
        }
        press(Qt::Key_Tab);
    }
    const int reference = int(stops.indexOf(window->state().headerReference()->accessibleName()));
    const int previous = int(stops.indexOf(QStringLiteral("Previous chapter")));
    const int next = int(stops.indexOf(QStringLiteral("Next chapter")));
    EXPECT_GE(reference, 0) << stops.join(", ").toStdString();
    EXPECT_LT(reference, previous) << stops.join(", ").toStdString();
    EXPECT_LT(previous, next) << "along the bar from left to right: " << stops.join(", ").toStdString();
}

// The shell moves views between parents, which sends them to the end of the window's
// chain: Tab from the text still goes to the header, not to what the chain now names.
TEST_F(BibleScreenKeysTest, TabFromTheTextReachesTheHeaderWhateverTheWindowsChainBecame)
{
    REQUIRE_GENERATED_TEXT();
    open(QStringLiteral("/bible?book=john&chapter=3&translation=kjv"));
    auto *shell = new QPushButton(QStringLiteral("Shell"), &window->navigator);
    shell->show();
    QWidget::setTabOrder(&window->list(), shell);
    window->list().setFocus();
    press(Qt::Key_Tab);
    QWidget *first = QApplication::focusWidget();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, shell);
    EXPECT_TRUE(window->state().headerReference()->parentWidget()->isAncestorOf(first)) << first->metaObject()->className();
    EXPECT_EQ(ring->target(), first);
}
