// What the reader itself counts for its telemetry beyond opens and actions.

#include "features/bible/presentation/screens/bible_screen_state.h"

#include "features/bible/application/bible_telemetry.h"

void BibleScreenState::countWordSheetOpen(const QList<WordStudySelection> &selections, bool surfaceAlreadyOpen)
{
    // An open sheet only changes its content.
    if (surfaceAlreadyOpen || selections.isEmpty()) {
        return;
    }
    if (selections.size() == 1) {
        m_deps.telemetry->sheetOpened(isLexicalSelection(selections.first()) ? QStringLiteral("word") : QStringLiteral("word_actions"));
        return;
    }
    m_deps.telemetry->sheetOpened(allSelectionsInSameVerse(selections) ? QStringLiteral("word_actions") : QStringLiteral("range"));
}
