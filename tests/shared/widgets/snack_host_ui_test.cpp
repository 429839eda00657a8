/*
 * Drives a SnackHost through its queue on a fake clock and checks the reason each show() task ends
 * with: timeout, action, dismiss or hide. Both tests put a FakeScheduler into the window's host
 * before the first show, so advance() alone moves the time a snack stays. Tasks are started rather
 * than waited for, which lets a test click, hide or delete something while a snack is up and read
 * the result afterwards. The second test ties snacks to a widget through the spec's page and then
 * takes that widget away.
 */
#include "shared/widgets/snack_host.h"

#include "test_support.h"
#include "ui_test_support.h"
#include "utils/scheduler.h"

#include <QAbstractButton>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Sets the text and duration and leaves the rest of the spec at its defaults; tests add labels, an
// action or a page to the result.
SnackSpec snack(const QString &text, SnackDuration duration)
{
    SnackSpec spec;
    spec.text = text;
    spec.duration = duration;
    return spec;
}

// Matches the visible text or the accessible name, so a control that shows no text is found too.
// The answer is null when nothing matches, so callers pass a label of the snack on show.
QAbstractButton *buttonLabelled(QWidget *root, const QString &name)
{
    for (QAbstractButton *button : root->findChildren<QAbstractButton *>()) {
        if (button->text() == name || button->accessibleName() == name) {
            return button;
        }
    }
    return nullptr;
}

} // namespace

TEST(SnackHost, QueuesSnacksAndClosesThemForTheirReason)
{
    // Declared before the window so that it is destroyed after it: the host is a child of the
    // window and holds this scheduler's address.
    FakeScheduler scheduler;
    QWidget window;
    window.resize(900, 700);
    window.show();
    SnackHost &snacks = SnackHost::of(&window);
    snacks.setScheduler(&scheduler);

    auto saved = TestSupport::start(SnackHost::show(&window, snack(QStringLiteral("Saved"), SnackDuration::standard)));
    auto copied = TestSupport::start(SnackHost::show(&window, snack(QStringLiteral("Copied"), SnackDuration::brief)));
    EXPECT_EQ(snacks.currentText(), QStringLiteral("Saved"));
    // Counts the waiting snacks only: "Saved" is on show and "Copied" waits, which gives 1.
    EXPECT_EQ(snacks.queued(), 1);
    EXPECT_TRUE(snacks.isVisible());
    EXPECT_EQ(snacks.geometry().left(), (900 - SnackHost::kMaxWidth) / 2);
    // QRect::bottom() is the last row inside the rectangle, one less than top plus height, hence
    // the extra 1.
    EXPECT_EQ(snacks.geometry().bottom(), 700 - 1 - SnackHost::kMargin);

    // One millisecond short of 4 s and then the last one, which pins the standard duration from
    // both sides.
    scheduler.advance(3999ms);
    EXPECT_FALSE(saved.isReady());
    scheduler.advance(1ms);
    EXPECT_EQ(TestSupport::resultOf(saved), SnackClosedReason::timeout);
    EXPECT_EQ(snacks.currentText(), QStringLiteral("Copied"));
    // The brief 2 s run from the moment "Copied" comes up at 4 s, not from its show() call;
    // counted from the call they would be over before it was seen.
    scheduler.advance(1999ms);
    EXPECT_FALSE(copied.isReady());
    scheduler.advance(1ms);
    EXPECT_EQ(TestSupport::resultOf(copied), SnackClosedReason::timeout);
    EXPECT_FALSE(snacks.isShowing());

    // A persistent snack waits for its action or its close control.
    int undone = 0;
    SnackSpec removed = snack(QStringLiteral("Mark removed"), SnackDuration::persistent);
    removed.actionLabel = QStringLiteral("Undo");
    removed.onAction = [&] { ++undone; };
    removed.closeLabel = QStringLiteral("Dismiss");
    // The same spec serves four shows in this test, each ended in another way or left up, so
    // `undone` adds up over all of them.
    auto undo = TestSupport::start(SnackHost::show(&window, removed));
    scheduler.advance(60s);
    EXPECT_FALSE(undo.isReady());
    buttonLabelled(&snacks, QStringLiteral("Undo"))->click();
    EXPECT_EQ(TestSupport::resultOf(undo), SnackClosedReason::action);
    EXPECT_EQ(undone, 1);

    auto dismissed = TestSupport::start(SnackHost::show(&window, removed));
    buttonLabelled(&snacks, QStringLiteral("Dismiss"))->click();
    EXPECT_EQ(TestSupport::resultOf(dismissed), SnackClosedReason::dismiss);

    auto hidden = TestSupport::start(SnackHost::show(&window, removed));
    SnackHost::hideCurrent(&window);
    EXPECT_EQ(TestSupport::resultOf(hidden), SnackClosedReason::hide);
    // Still 1 after a dismiss and a hide: onAction runs for the action button alone.
    EXPECT_EQ(undone, 1);

    // A page added to the window later does not cover the snack.
    auto later = TestSupport::start(SnackHost::show(&window, removed));
    auto *page = new QWidget(&window);
    page->setGeometry(window.rect());
    page->show();
    // The new page is the window's last child and so starts above the snack; the host gets a frame
    // to be back on top before the order is compared.
    TestSupport::pumpFrame();
    // Widgets stack in the order of their parent's children, the last on top.
    EXPECT_GT(window.children().indexOf(&snacks), window.children().indexOf(page));
}

// A snack about one view goes with it, however long it would stay: when the view is
// hidden (its parent too) or deleted; one queued behind it whose view went never shows.
TEST(SnackHost, ASnackOfAPageGoesWithThePage)
{
    FakeScheduler scheduler;
    QWidget window;
    window.resize(900, 700);
    window.show();
    SnackHost &snacks = SnackHost::of(&window);
    snacks.setScheduler(&scheduler);
    auto *holder = new QWidget(&window);
    holder->show();

    struct Case
    {
        const char *name;
        std::function<void(QWidget *page)> leave;
    };
    const Case cases[] = {
        {"hidden", [](QWidget *page) { page->hide(); }},
        {"its parent hidden", [holder](QWidget *) { holder->hide(); }},
        {"deleted", [](QWidget *page) { delete page; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The second case leaves the holder hidden. Without this the page of the next case would
        // not be visible when its snack is shown.
        holder->show();
        // The QPointer turns null when a case deletes the page itself, so the delete at the end of
        // the round does nothing then and frees the page in the other cases.
        QPointer<QWidget> page = new QWidget(holder);
        page->show();
        SnackSpec notice = snack(QStringLiteral("Can't play on its own"), SnackDuration::persistent);
        notice.page = page;
        auto shown = TestSupport::start(SnackHost::show(&window, notice));
        // Two minutes do not end a persistent snack, so the hide read below can only come from the
        // page leaving.
        scheduler.advance(120s);
        EXPECT_EQ(snacks.currentText(), QStringLiteral("Can't play on its own"));
        c.leave(page);
        TestSupport::pumpEvents();
        EXPECT_EQ(TestSupport::resultOf(shown), SnackClosedReason::hide);
        EXPECT_FALSE(snacks.isShowing());
        delete page.data();
    }

    holder->show();
    auto *page = new QWidget(holder);
    page->show();
    auto first = TestSupport::start(SnackHost::show(&window, snack(QStringLiteral("Saved"), SnackDuration::standard)));
    SnackSpec notice = snack(QStringLiteral("Of the page"), SnackDuration::persistent);
    notice.page = QPointer<QWidget>(page);
    auto queued = TestSupport::start(SnackHost::show(&window, notice));
    // The first snack has no page and runs its full 4 s. The queued task still finishes, with
    // hide, so whoever waits on it is not left hanging.
    delete page;
    scheduler.advance(4s);
    EXPECT_EQ(TestSupport::resultOf(first), SnackClosedReason::timeout);
    EXPECT_EQ(TestSupport::resultOf(queued), SnackClosedReason::hide);
    EXPECT_FALSE(snacks.isShowing());
}
