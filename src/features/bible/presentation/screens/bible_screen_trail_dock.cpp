// Where the reading column stands: alone, or on the desktop shell beside the inspector
// column, with the concordance trail docked on its left when there is room.

#include "features/bible/presentation/screens/bible_screen_state.h"

#include "features/bible/domain/reading_surface/reader_screen_metrics.h"
#include "features/bible/presentation/widgets/word_study/concordance_trail_views.h"
#include "features/lexicon/application/concordance_trail_store.h"

#include <QBoxLayout>

void BibleScreenState::buildLayout()
{
    const bool inspector = useInspectorPanel();
    m_inspector->setVisible(inspector);
    const double columnArea = m_screen.width() - (inspector ? m_inspector->width() : 0);
    const bool active = m_deps.trail->isActive();
    const bool docked = readerTrailDocked(active, inspector, columnArea);
    if (docked && !m_trailPanel) {
        m_trailPanel = new ConcordanceTrailPanel(trailViewDeps(), m_trailArea);
        static_cast<QBoxLayout *>(m_trailArea->layout())->insertWidget(0, m_trailPanel);
    }
    if (m_trailPanel) {
        m_trailPanel->setVisible(docked);
    }
    ConcordanceTrailDocked::mark(m_column, docked);
    m_trailBar->refresh();
}

ConcordanceTrailViewDeps BibleScreenState::trailViewDeps() const
{
    return ConcordanceTrailViewDeps{m_deps.trail, m_deps.router, m_deps.translations, m_deps.text, m_deps.ticker};
}
