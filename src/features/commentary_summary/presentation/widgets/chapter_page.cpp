/*
 * Lays a scrolling, width-limited column into a screen, swaps the header and body in it, and makes
 * the action for its back control. The page object is no widget itself: it keeps pointers into the
 * tree that the screen owns, so it must not be used once the screen is gone.
 */
#include "features/commentary_summary/presentation/widgets/chapter_page.h"

#include "features/commentary_summary/presentation/widgets/chapter_reading_nav.h"
#include "shared/navigation/app_router.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/back_swipe_views.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/router_scope.h"
#include "theme/color_conversion.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

ChapterPage::ChapterPage(QWidget *screen)
{
    fillBackground(screen, AppColors::scaffold());
    auto *outer = new QVBoxLayout(screen);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(screen);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *page = new QWidget;
    auto *centre = new QHBoxLayout(page);
    centre->setContentsMargins(0, 4, 0, 40);
    m_column = new QWidget(page);
    m_column->setMaximumWidth(kColumnWidth);
    auto *column = new QVBoxLayout(m_column);
    column->setContentsMargins(16, 16, 16, 0);
    column->setSpacing(16);
    // The stretch lets the column grow with the window up to its maximum width; the alignment
    // keeps a short page at the top.
    centre->addWidget(m_column, 1, Qt::AlignTop);
    scroll->setWidget(page);
    outer->addWidget(scroll);
}

void ChapterPage::show(QWidget *header, QWidget *body)
{
    // The cast relies on the constructor having given the column a QVBoxLayout.
    auto *column = static_cast<QVBoxLayout *>(m_column->layout());
    // The old widgets are hidden at once but deleted later, since the rebuild may have been
    // started from an event inside one of them. Both arguments must be new widgets: one already
    // shown would be deleted as well.
    for (QWidget *old : {m_header, m_body}) {
        if (old) {
            column->removeWidget(old);
            old->hide();
            old->deleteLater();
        }
    }
    m_header = header;
    m_body = body;
    for (QWidget *shown : {header, body}) {
        if (shown->parentWidget() != m_column) {
            shown->setParent(m_column);
        }
        column->addWidget(shown);
        shown->show();
    }
}

std::function<void()> chapterPageBack(QWidget *screen, NavigationState *navigation, LocationNavigator *navigator)
{
    // The guarded pointer turns a late call into a no-op once the screen is gone; `navigation` and
    // `navigator` have no such guard and must outlive the callback.
    return [self = QPointer<QWidget>(screen), navigation, navigator] {
        if (!self) {
            return;
        }
        if (navigation && popTopPage(*navigation)) {
            return;
        }
        if (NavigationState *state = navigationStateOf(routerOf(self)); state && popTopPage(*state)) {
            return;
        }
        pushChapterRoute(self, navigator, QStringLiteral("/bible"));
    };
}
