// Where the word-study sheet follows the reader's word selection. Stand-ins until the
// sheet lands: the calls are recorded by BibleScreenWordStudy and nothing opens.

#include "features/bible/presentation/screens/bible_screen_state.h"

void BibleScreenState::syncWordStudySheetForSelection()
{ }

void BibleScreenState::scrollSelectedWordIntoView(const QString &)
{ }
