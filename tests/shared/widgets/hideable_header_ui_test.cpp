/*
 * Checks a header that shrinks away with the bottom bar and comes back, on a clock the tests
 * advance by hand so each animation is read at exact times. A test flips the shared visibility
 * store, advances the ticker, lets the event loop lay the page out, and only then reads sizes or
 * clicks. The second test runs the same steps with the header told to stay.
 */
#include "shared/state/flag_store.h"
#include "shared/widgets/hideable_header.h"

#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cmath>

using namespace std::chrono_literals;

namespace {

// The header and content belong to `page` through its layout. The store and the ticker come in by
// reference, so a test declares them before this struct.
struct HideableHeaderPage
{
    HideableHeaderPage(BottomNavVisibilityStore &bottomNav, bool keepShown, TickerProvider &frames)
    {
        button = new QPushButton(QStringLiteral("Header action"));
        button->setFixedHeight(60);
        header = new HideableHeader(button, bottomNav, keepShown, frames);
        content = new QWidget;
        auto *layout = new QVBoxLayout(&page);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->addWidget(header);
        layout->addWidget(content, 1);
        page.resize(400, 600);
        page.show();
        settle();
    }

    // A new height reaches the neighbouring widgets through posted layout events, so geometry is
    // read only after this.
    static void settle() { QApplication::processEvents(); }

    // Through the window, so that the click lands on whatever the window hit-tests there.
    void clickAt(QPoint point)
    {
        QTest::mouseClick(page.windowHandle(), Qt::LeftButton, {}, point);
        settle();
    }

    QWidget page;
    QPushButton *button;
    HideableHeader *header;
    QWidget *content;
};

} // namespace

TEST(HideableHeader, CollapsesWithTheBottomBarAndIgnoresClicksBelowHalfHeight)
{
    ManualTickerProvider frames;
    BottomNavVisibilityStore bottomNav;
    HideableHeaderPage view(bottomNav, false, frames);
    QSignalSpy clicked(view.button, &QPushButton::clicked);
    EXPECT_EQ(view.header->height(), 60);

    bottomNav.setVisible(false);
    frames.advance(200ms); // 400 ms ease-out cubic: 87.5 % of the way at half time
    HideableHeaderPage::settle();
    EXPECT_NEAR(view.header->factor(), 1.0 - Curves::easeOutCubic().transform(0.5), 1e-9);
    const int shown = int(std::lround(view.header->factor() * 60)); // 7 px
    EXPECT_EQ(view.header->height(), shown);
    EXPECT_EQ(view.content->y(), shown) << "the content moves up under the header";
    // Laid out at full height and bottom-aligned, so its top slides out of view.
    EXPECT_EQ(view.button->geometry(), QRect(0, shown - 60, 400, 60));
    // At y = 3 the click is inside the strip still showing, so it goes uncounted because the
    // header refuses it, not because it missed.
    view.clickAt(QPoint(200, 3));
    EXPECT_EQ(clicked.count(), 0);

    frames.advance(200ms);
    HideableHeaderPage::settle();
    EXPECT_EQ(view.header->factor(), 0.0);
    EXPECT_EQ(view.header->height(), 0);

    // The hide has run to its end, so the reveal starts at 0 and the factor equals the curve's own
    // value.
    bottomNav.setVisible(true);
    frames.advance(300ms); // 600 ms ease-in-out cubic: half way at half time
    HideableHeaderPage::settle();
    EXPECT_NEAR(view.header->factor(), Curves::easeInOutCubic().transform(0.5), 1e-9);
    frames.advance(300ms);
    HideableHeaderPage::settle();
    EXPECT_EQ(view.header->height(), 60);
    view.clickAt(QPoint(200, 30));
    EXPECT_EQ(clicked.count(), 1);
}

TEST(HideableHeader, KeepShownStaysInPlace)
{
    ManualTickerProvider frames;
    BottomNavVisibilityStore bottomNav;
    HideableHeaderPage view(bottomNav, true, frames);
    QSignalSpy clicked(view.button, &QPushButton::clicked);

    bottomNav.setVisible(false);
    frames.advance(400ms);
    HideableHeaderPage::settle();
    EXPECT_EQ(view.header->factor(), 1.0);
    EXPECT_EQ(view.header->height(), 60);
    // No ticker may be left running: a kept header has no animation to finish.
    EXPECT_EQ(frames.activeTickerCount(), 0);
    view.clickAt(QPoint(200, 30));
    EXPECT_EQ(clicked.count(), 1);
}
