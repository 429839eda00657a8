// The assistant's sheet on a navigator page: its height limit, the sheet-open flag
// however the sheet closes, and closing the enclosing sheet from inside it.

#include "features/ai_chat/presentation/widgets/ai_chat_hosts.h"

#include "features/ai_chat/application/ai_chat_sheet_open_state.h"
#include "features/ai_chat/presentation/widgets/ai_chat_panel.h"
#include "shared/providers/app_stores.h"
#include "shared/widgets/navigator_test_page.h"
#include "shared/widgets/sheet_host.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <QAbstractButton>
#include <QLabel>

#include <gtest/gtest.h>

using TestSupport::pumpFrame;

namespace {

// Opens the assistant's sheet on a navigator page and closes it in several ways, checking each
// time that the future from open is ready and that the shared flag has dropped. The sheet and
// panel helpers look only at the top route, so they answer null once another page covers the
// sheet. The flag belongs to the application-wide stores, not to the fixture, so its state
// outlives a single test.
class AiChatHostsTest : public ::testing::Test
{
protected:
    SharedFuture<void> open()
    {
        auto closed = TestSupport::start(showAiChatSheet(root.page));
        pumpFrame();
        pumpFrame();
        return closed;
    }

    SheetRoute *sheet() const { return qobject_cast<SheetRoute *>(root.top()); }
    AiChatPanel *panel() const { return sheet() ? sheet()->panel()->findChild<AiChatPanel *>() : nullptr; }

    NavigatorWindow root{QSize(900, 900)};
    AiChatSheetOpenState &flag = AppStores::instance().aiChatSheetOpen();
};

TEST_F(AiChatHostsTest, TheFlagFallsBackHoweverTheSheetCloses)
{
    auto byButton = open();
    ASSERT_TRUE(panel());
    EXPECT_TRUE(flag.isOpen());
    // In a window 900 high the sheet may take at most 828 pixels and must take more than 765.
    EXPECT_LE(sheet()->panel()->height(), int(900 * 0.92));
    EXPECT_GT(sheet()->panel()->height(), int(900 * 0.85)); // more than an ordinary sheet
    panel()->header()->closeButton()->click();
    pumpFrame();
    EXPECT_TRUE(byButton.isReady());
    EXPECT_FALSE(flag.isOpen());

    auto byDrag = open();
    QWidget *surface = sheet()->panel();
    // The drag starts 10 pixels below the top edge and goes down by 60% of the surface's height:
    // on a surface 800 high, from y = 10 to y = 490.
    TestSupport::sendMouse(surface, QEvent::MouseButtonPress, {surface->width() / 2.0, 10});
    TestSupport::sendMouse(surface, QEvent::MouseMove, {surface->width() / 2.0, 10 + surface->height() * 0.6});
    TestSupport::sendMouse(surface, QEvent::MouseButtonRelease, {surface->width() / 2.0, 10 + surface->height() * 0.6});
    pumpFrame();
    EXPECT_TRUE(byDrag.isReady());
    EXPECT_FALSE(flag.isOpen());

    auto fromInside = open();
    closeAiChatSheetIfOpen(panel());
    pumpFrame();
    EXPECT_TRUE(fromInside.isReady());
    EXPECT_FALSE(flag.isOpen());
}

TEST_F(AiChatHostsTest, ClosingFromInsideActsOnlyOnTheEnclosingSheet)
{
    // The count before anything opens is the baseline for the checks below.
    const int pages = int(root.navigator.routes().size());
    closeAiChatSheetIfOpen(root.page); // an ordinary page
    pumpFrame();
    EXPECT_EQ(root.navigator.routes().size(), pages);

    auto *inOtherSheet = new QLabel(QStringLiteral("another sheet"));
    SheetHost::open(root.page, inOtherSheet, SheetHost::defaultOptions());
    pumpFrame();
    ASSERT_TRUE(sheet());
    // The label sits in a sheet without a chat panel, and that sheet closes too: what counts is
    // the sheet around the widget, not its content.
    closeAiChatSheetIfOpen(inOtherSheet);
    pumpFrame();
    pumpFrame();
    EXPECT_EQ(root.navigator.routes().size(), pages);

    auto closed = open();
    // Taken before the push, because panel() finds nothing once a page is on top.
    AiChatPanel *inside = panel();
    ASSERT_TRUE(inside);
    auto *above = new PageRoute([](PageRoute &) { return new QLabel(QStringLiteral("above")); });
    root.navigator.push(above);
    pumpFrame();
    closeAiChatSheetIfOpen(inside);
    pumpFrame();
    EXPECT_EQ(root.top(), above); // the route above stays
    // The stack held the base pages, the sheet and the new page; only the sheet in the middle has
    // gone.
    EXPECT_EQ(root.navigator.routes().size(), pages + 1);
    EXPECT_TRUE(closed.isReady());
    EXPECT_FALSE(flag.isOpen());
}

} // namespace
