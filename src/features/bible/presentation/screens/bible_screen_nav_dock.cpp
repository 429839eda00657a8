// The reading surface: the verse list with the chapter bar floating at its foot and the
// column of reader tabs at its edge. The bar rises and drops with the bottom navigation.

#include "features/bible/presentation/screens/bible_screen_state.h"

#include "features/bible/domain/reading_surface/reader_screen_metrics.h"
#include "features/bible/presentation/screens/bible_screen_verse_rows.h"
#include "features/bible/presentation/widgets/reader_chrome/bible_reader_control_bar.h"
#include "features/bible/presentation/widgets/reader_chrome/reader_edge_tabs.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/flag_store.h"
#include "shared/state/reading_preferences_store.h"
#include "shared/widgets/pinch_font_size_gesture.h"
#include "shared/widgets/shell_window.h"
#include "utils/animation_controller.h"

#include <algorithm>

void BibleScreenState::buildReadingSurface(
    const QString &bookId, int chapter, const QString &translationId, double raisedOffset, double loweredOffset)
{
    ReaderDockInputs inputs;
    inputs.desktopShell = useDesktopShell(&m_screen);
    inputs.bottomNavVisible = m_deps.bottomNav->visible();
    inputs.readingMode = m_deps.readingMode->readingMode();
    inputs.raisedOffset = raisedOffset;
    inputs.loweredOffset = loweredOffset;
    const ReaderDockPlacement placement = readerDockPlacement(inputs);

    m_tabsColumn->setVisible(m_deps.reading->readerTabs());
    m_tabsBottom = placement.tabsBottom;

    const QString shownBook = displayBookId().value_or(bookId);
    const int shownChapter = continuousDisplayChapter().value_or(chapter);
    buildChapterNavigation(bookId, chapter, shownBook, shownChapter, translationId);
    buildEdgeTabs(shownBook, shownChapter, translationId);

    if (!m_dockTarget) {
        m_dock->setValue(placement.barOffset);
    } else if (*m_dockTarget != placement.barOffset) {
        // Up with the bottom navigation over 600 ms, down out of its way over 400 ms.
        const bool rises = placement.barOffset > m_dock->value();
        MotionPolicy::animate(*m_dock, placement.barOffset, std::chrono::milliseconds(rises ? 600 : 400),
            rises ? Curves::easeInOutCubic() : Curves::easeOutCubic());
    }
    m_dockTarget = placement.barOffset;
    placeSurfaceControls();
}

void BibleScreenState::placeSurfaceControls()
{
    if (!m_surface || !m_pinch) {
        return;
    }
    const QRect area = m_surface->rect();
    const int tabsTop = int(kReaderTabsTop);
    // Wide enough for a pulled tab to move toward the page; the column's mask lets the
    // pointer through around its tabs.
    const int tabsWidth = ReaderEdgeTabs::kColumnWidth;
    const int tabsHeight = std::max(0, area.height() - tabsTop - int(std::lround(m_tabsBottom)));
    // The tabs stand at the right edge unless reader tabs put them on the left.
    const bool onLeft = false;
    m_tabsColumn->setGeometry(onLeft ? 0 : area.width() - tabsWidth, tabsTop, tabsWidth, tabsHeight);
    const int barHeight = m_controlBar->sizeHint().height();
    const int barBottom = area.height() - int(std::lround(dockOffset()));
    m_controlBar->setGeometry(0, barBottom - barHeight, area.width(), barHeight);
    // Where the bar's pieces stand over the text column (the centred lexicon and listen
    // buttons always, the chapter arrows on a window too narrow for the column to clear
    // them), the text stops above the bar: a bottom inset of the bar's height and its
    // distance from the foot, so that no line rests under a button.
    const int barTop = barBottom - barHeight;
    const int inset = controlBarOverText(barTop) ? std::clamp(area.height() - barTop, 0, area.height()) : 0;
    m_pinch->setGeometry(area.adjusted(0, 0, 0, -inset));
    m_tabsColumn->raise();
    m_controlBar->raise();
}

bool BibleScreenState::controlBarOverText(int barTop) const
{
    if (!m_rows || !m_controlBar->isVisible() || barTop >= m_surface->height()) {
        return false;
    }
    // The text column as the rows lay it out, in the surface's coordinates (the list
    // stands at its left edge).
    const double available = std::max(0.0, m_surface->width() - m_rows->padding.left() - m_rows->padding.right());
    const double column = readerColumnWidth(available, m_rows->desktop, m_rows->style ? m_rows->style->textSize : kReaderDefaultTextPx);
    const double left = m_rows->padding.left() + (available - column) / 2.0;
    const double right = left + column;
    QList<QRect> pieces;
    for (const QWidget *arrow :
        {static_cast<QWidget *>(m_controlBar->previousButton()), static_cast<QWidget *>(m_controlBar->nextButton())}) {
        if (arrow->isVisible()) {
            pieces.append(QRect(arrow->mapTo(m_surface, QPoint(0, 0)), arrow->size()));
        }
    }
    if (!m_controlBar->groupRect().isEmpty()) {
        pieces.append(m_controlBar->groupRect().translated(m_controlBar->mapTo(m_surface, QPoint(0, 0))));
    }
    for (const QRect &box : std::as_const(pieces)) {
        if (box.right() > left && box.left() < right) {
            return true;
        }
    }
    return false;
}
