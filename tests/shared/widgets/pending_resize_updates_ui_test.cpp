// A hidden widget that makes its children when it is resized, resized while hidden and
// then given the new size by a render of its window: the children it made paint once the
// widget shows, and a child switched off for itself stays off.

#include "shared/widgets/pending_resize_updates.h"

#include <QApplication>
#include <QPointer>

#include <gtest/gtest.h>

namespace {

// Builds its one child anew at each resize, as a shell switching its chrome does.
class RebuildsOnResize : public QWidget
{
public:
    using QWidget::QWidget;

    QPointer<QWidget> part;
    QPointer<QWidget> keptOff;

protected:
    void resizeEvent(QResizeEvent *) override
    {
        delete part;
        part = new QWidget(this);
        part->setGeometry(rect());
        new QWidget(part.data());
        if (!keptOff) {
            keptOff = new QWidget(this);
        }
    }
};

} // namespace

TEST(PendingResizeUpdates, ChildrenMadeInALateResizeInsideARenderPaintAgain)
{
    PendingResizeUpdates::install();
    QWidget window;
    window.resize(400, 300);
    auto *page = new RebuildsOnResize(&window);
    auto *cover = new QWidget(&window);
    window.show();
    page->setGeometry(window.rect());
    page->keptOff->setUpdatesEnabled(false);
    page->hide();

    // Hidden: the new size waits, and the next render of the window delivers it.
    page->setGeometry(0, 0, 300, 200);
    ASSERT_TRUE(page->testAttribute(Qt::WA_PendingResizeEvent));
    (void)cover->grab();
    ASSERT_FALSE(page->testAttribute(Qt::WA_PendingResizeEvent));
    ASSERT_TRUE(page->part);
    EXPECT_EQ(page->part->size(), QSize(300, 200));

    QCoreApplication::processEvents();
    page->show();
    EXPECT_TRUE(page->updatesEnabled());
    EXPECT_TRUE(page->part->updatesEnabled());
    for (QWidget *inner : page->part->findChildren<QWidget *>()) {
        EXPECT_TRUE(inner->updatesEnabled());
    }
    EXPECT_FALSE(page->keptOff->updatesEnabled());
}
