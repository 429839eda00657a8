// The page both chapter screens lay out: a rebuild's header and body in place of the old,
// and the header's back control, which pops the page above before it falls back to the
// reader.

#include "features/commentary_summary/presentation/widgets/chapter_page.h"

#include "shared/widgets/navigator.h"
#include "shared/widgets/route.h"
#include "utils/ticker.h"

#include "recording_navigator.h"
#include "single_navigator_state.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPointer>

#include <gtest/gtest.h>

#include <memory>

using namespace std::chrono_literals;

namespace {

void pushPage(Navigator &navigator)
{
    navigator.push(new PageRoute([](PageRoute &) { return new QLabel(QStringLiteral("page")); }));
}

} // namespace

TEST(ChapterPage, ARebuildPutsItsHeaderAndBodyInPlaceOfTheOld)
{
    QWidget screen;
    ChapterPage page(&screen);
    EXPECT_EQ(page.column()->maximumWidth(), 760);
    screen.show();

    auto *firstBody = new QLabel(QStringLiteral("body"));
    page.show(new QLabel(QStringLiteral("header"), page.column()), firstBody);
    QPointer<QWidget> firstHeader = page.header();
    EXPECT_EQ(firstBody->parentWidget(), page.column()) << "a body made without a parent joins the column";
    EXPECT_TRUE(firstBody->isVisible());

    page.show(new QLabel(QStringLiteral("header 2"), page.column()), new QLabel(QStringLiteral("body 2"), page.column()));
    EXPECT_FALSE(firstHeader->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(firstHeader.isNull());
    EXPECT_EQ(page.column()->layout()->count(), 2);
    EXPECT_EQ(page.column()->layout()->itemAt(0)->widget(), page.header());
    EXPECT_EQ(page.column()->layout()->itemAt(1)->widget(), page.body());
    EXPECT_TRUE(page.body()->isVisible());
}

TEST(ChapterPage, BackPopsThePageAboveElseOpensTheReader)
{
    ManualTickerProvider frames;
    Navigator navigator(frames);
    pushPage(navigator);
    pushPage(navigator);
    SingleNavigatorState state(navigator);
    RecordingNavigator locations;
    auto screen = std::make_unique<QWidget>();

    const std::function<void()> back = chapterPageBack(screen.get(), &state, &locations);
    back();
    frames.advance(1s);
    EXPECT_FALSE(navigator.canPop()) << "the page above went";
    EXPECT_TRUE(locations.locations.isEmpty());

    // Nothing left to pop, and no router shows the screen: the reader.
    back();
    EXPECT_EQ(locations.locations, QStringList{QStringLiteral("/bible")});
    chapterPageBack(screen.get(), nullptr, &locations)();
    EXPECT_EQ(locations.locations.size(), 2);

    // Once the screen has gone, a late press does nothing.
    screen.reset();
    back();
    EXPECT_EQ(locations.locations.size(), 2);
}
