/*
 * Settles which store and router the study tabs work with and builds the widget for a chosen tab.
 * The fallbacks are looked up at each call, so nothing is cached in the inputs. A tab kind without
 * a widget here gives null, which the caller has to check for.
 */
#include "features/bible/presentation/widgets/verse_sheet/verse_sheet_tab_inputs.h"

#include "features/bible/application/verse_sheet/verse_sheet_state.h"
#include "features/bible/presentation/widgets/verse_sheet/verse_notes_tabs.h"
#include "features/bible/presentation/widgets/verse_sheet/verse_references_tab.h"
#include "features/bible/presentation/widgets/verse_sheet/verse_topics_tab.h"
#include "shared/navigation/app_router.h"
#include "shared/providers/app_stores.h"
#include "shared/widgets/router_scope.h"

BibleStudyStore &VerseSheetTabInputs::studyStore() const
{
    return store ? *store : AppStores::instance().study();
}

AppRouter *VerseSheetTabInputs::routerFor(const QWidget *view) const
{
    return router ? router : routerOf(view);
}

QWidget *buildVerseStudyTab(CommentarySheetTab tab, const VerseSheetTabInputs &inputs, VerseSheetState &state)
{
    switch (tab) {
    case CommentarySheetTab::references:
        return new VerseReferencesTab(inputs, state);
    case CommentarySheetTab::notes:
        // Takes the flag as a plain value at construction, where the other tabs are handed the
        // state itself; verseStudyTabFollowsExpanded returns false for this one.
        return new VerseStudiesTab(inputs, state.expanded());
    case CommentarySheetTab::interpretiveWeight:
        return new VerseAnalyticsView(inputs, state);
    case CommentarySheetTab::verseNotes:
        return new VerseNotesTab(inputs, state);
    case CommentarySheetTab::topics:
        return new VerseTopicsTab(inputs, state);
    default:
        return nullptr;
    }
}

bool verseStudyTabFollowsExpanded(CommentarySheetTab tab)
{
    return tab == CommentarySheetTab::references || tab == CommentarySheetTab::verseNotes || tab == CommentarySheetTab::topics
        || tab == CommentarySheetTab::interpretiveWeight;
}
