#include "features/auth/presentation/widgets/auth_views.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

QWidget *titleSlotBackButton(const QWidget &page)
{
    for (QWidget *child : page.findChildren<QWidget *>()) {
        if (child->isVisible() && child->toolTip() == QStringLiteral("Back")) {
            return child;
        }
    }
    return nullptr;
}

// The verify and reset pages learn whether they can go back only once a router holds
// them: the arrow must follow that answer on show and on a move, and go back when pressed.
TEST(AuthTitleSlotTest, TheBackArrowFollowsWhetherThePageCanGoBack)
{
    QWidget page;
    auto *column = new QVBoxLayout(&page);
    bool canPop = false;
    int backs = 0;
    auto *slot = new AuthTitleSlot(
        &page, QStringLiteral("Reset password"), 28, [&canPop] { return canPop; }, [&backs] { ++backs; });
    column->addLayout(slot->layout());
    slot->rebuild();
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));

    EXPECT_EQ(titleSlotBackButton(page), nullptr);
    const auto *title = page.findChild<QLabel *>(QStringLiteral("AuthPageTitle"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), QStringLiteral("Reset password"));

    canPop = true;
    QEvent moved(QEvent::ParentChange);
    QCoreApplication::sendEvent(&page, &moved);
    // A row added to a shown page shows on the next turn of the event loop.
    QCoreApplication::processEvents();
    QWidget *back = titleSlotBackButton(page);
    ASSERT_NE(back, nullptr);
    QTest::mouseClick(back, Qt::LeftButton);
    EXPECT_EQ(backs, 1);

    // The same answer keeps the row that is there.
    page.hide();
    page.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(titleSlotBackButton(page), back);

    canPop = false;
    page.hide();
    page.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(titleSlotBackButton(page), nullptr);
}

} // namespace
