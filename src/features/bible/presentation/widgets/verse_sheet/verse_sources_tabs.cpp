/*
 * Picks the widget class for a creeds, hymns or letters tab and later passes expand changes on to
 * it. The inputs are unpacked into the form that class takes. isVerseSourcesTab and the factory's
 * switch list the same tabs, so a new one has to go into both and into setVerseSourcesTabExpanded.
 */
#include "features/bible/presentation/widgets/verse_sheet/verse_sources_tabs.h"

#include "features/bible/presentation/widgets/verse_sheet/verse_creeds_tab.h"
#include "features/bible/presentation/widgets/verse_sheet/verse_hymns_tab.h"
#include "features/bible/presentation/widgets/verse_sheet/verse_letters_tab.h"

bool isVerseSourcesTab(CommentarySheetTab tab)
{
    return tab == CommentarySheetTab::confessions || tab == CommentarySheetTab::additionalSources || tab == CommentarySheetTab::letters;
}

QWidget *makeVerseSourcesTab(const VerseSourcesTabInputs &inputs)
{
    // Copied because the inputs are const; a ticker already set here wins over the sheet's.
    VerseSourcesDeps deps = inputs.deps;
    if (!deps.ticker) {
        deps.ticker = inputs.ticker;
    }
    switch (inputs.tab) {
    case CommentarySheetTab::confessions:
        return new VerseCreedsTab(VerseCreedsTabInputs{inputs.bookId, inputs.chapter, inputs.verse, inputs.confessionMatches,
            inputs.expanded, inputs.onToggleExpanded, deps.router, deps.ticker});
    case CommentarySheetTab::additionalSources:
        return new VerseHymnsTab(
            VerseHymnsTabInputs{inputs.bookId, inputs.chapter, inputs.verse, inputs.expanded, inputs.onToggleExpanded, deps});
    case CommentarySheetTab::letters:
        return new VerseLettersTab(
            VerseLettersTabInputs{inputs.bookId, inputs.chapter, inputs.verse, inputs.expanded, inputs.onToggleExpanded, deps});
    default:
        return nullptr;
    }
}

void setVerseSourcesTabExpanded(QWidget *tab, bool expanded)
{
    // The cast gives null for a null pointer or another class, so such a tab is left alone.
    if (auto *creeds = qobject_cast<VerseCreedsTab *>(tab)) {
        creeds->setExpanded(expanded);
    } else if (auto *hymns = qobject_cast<VerseHymnsTab *>(tab)) {
        hymns->setExpanded(expanded);
    } else if (auto *letters = qobject_cast<VerseLettersTab *>(tab)) {
        letters->setExpanded(expanded);
    }
}
