// The lexeme page's scroll: it reports its moves to the views above (the tab scaffold) and
// asks the concordance for its next lines near the end, in every tab and in the wide body.

#include "features/lexicon/application/lexicon_computations.h"
#include "features/lexicon/domain/lexeme_concordance_growth.h"
#include "features/lexicon/presentation/screens/lexeme_screen_state.h"
#include "shared/widgets/scroll_notification.h"

#include <QScrollArea>
#include <QScrollBar>

void LexemeScreenState::scrolled(int value)
{
    if (!m_scroll) {
        return;
    }
    dispatchScrollMove(m_scroll, value - m_lastScroll, value);
    m_lastScroll = value;
    extendConcordance(value, m_scroll->verticalScrollBar()->maximum());
}

void LexemeScreenState::extendConcordance(double pixels, double maxExtent)
{
    if (pixels < maxExtent - LexemeConcordanceGrowth::kFromEnd) {
        return;
    }
    // Read without watching: the concordance's own card follows it.
    LexiconComputations &values = computations();
    const std::optional<QList<LexemeOccurrence>> &rows = values.occurrences().value();
    const std::optional<std::optional<int>> &total = values.occurrenceTotal().value();
    const std::optional<int> bound = LexemeConcordanceGrowth::bound(pixels, maxExtent, rows ? std::optional<int>(int(rows->size())) : std::nullopt,
        view().concordanceLimit(), total ? *total : std::nullopt);
    if (bound) {
        view().showMoreConcordance(*bound);
    }
}
