/*
 * Keeps a tab controller, a segmented grid and a page view in step: a new index turns the pages,
 * and the pages' position flows back into the controller.
 */
#include "features/journal/presentation/widgets/journal_recording_tabs.h"

#include "features/journal/application/journal_tab_travel.h"
#include "features/journal/presentation/widgets/journal_tab_grid.h"
#include "utils/curves.h"
#include "utils/ticker.h"

#include <QVBoxLayout>

#include <cmath>

JournalRecordingTabs::JournalRecordingTabs(QList<PageView::PageBuilder> pages, TickerProvider *ticker, QWidget *parent)
    : QWidget(parent)
    , m_controller(std::make_unique<JournalTabController>(ticker ? *ticker : TickerProvider::system()))
{
    setObjectName(QStringLiteral("JournalRecordingTabs"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    m_grid = new JournalSegmentedGrid(*m_controller, this);
    auto *gridRow = new QVBoxLayout;
    gridRow->setContentsMargins(16, 4, 16, 0);
    gridRow->addWidget(m_grid);
    column->addLayout(gridRow);
    m_pages = new PageView(std::move(pages), 0, this, ticker);
    column->addWidget(m_pages, 1);

    // A tap on the grid turns the pages; pages dragged or settling move the thumb.
    connect(m_controller.get(), &JournalTabController::indexChanged, m_pages, [this](int index) {
        // Pages already on the index, such as position 2.0 for index 2, are left alone, so a
        // position reported back does not start another turn. page() is called before the
        // animation, ahead of the slide.
        if (std::abs(m_pages->position() - index) > 1e-6) {
            m_pages->page(index);
            m_pages->animateToPage(index, kTurnMs, Curves::easeInOut());
        }
    });
    connect(m_pages, &PageView::positionChanged, m_controller.get(), [this](double position) { m_controller->setOffsetValue(position); });
}

// Defined here because the header only forward-declares JournalTabController, and the unique_ptr
// needs the full type to delete it.
JournalRecordingTabs::~JournalRecordingTabs() = default;

QWidget *JournalRecordingTabs::builtPage(int index) const
{
    return m_pages->isBuilt(index) ? m_pages->page(index) : nullptr;
}
