#pragma once

#include "features/bible/application/verse_sheet/verse_sheet_tabs.h"
#include "features/bible/presentation/widgets/verse_sheet/verse_sources_deps.h"
#include "services/confessions/confession_library_service.h"
#include "utils/async.h"

#include <QString>

#include <functional>

class QWidget;
class TickerProvider;

// What the verse sheet hands its creeds, hymns and letters tabs.
struct VerseSourcesTabInputs
{
    CommentarySheetTab tab = CommentarySheetTab::confessions;
    QString bookId;
    int chapter = 0;
    int verse = 0;
    bool expanded = false;
    std::function<void()> onToggleExpanded;
    SharedFuture<QList<ConfessionDocumentMatch>> confessionMatches;
    VerseSourcesDeps deps;
    TickerProvider *ticker = nullptr;
};

// The creeds, hymns or letters tab; null for the sheet's other tabs.
QWidget *makeVerseSourcesTab(const VerseSourcesTabInputs &inputs);
// Whether the tab is one of those three.
bool isVerseSourcesTab(CommentarySheetTab tab);
// The expand control of such a tab follows the sheet; its lookups stay.
void setVerseSourcesTabExpanded(QWidget *tab, bool expanded);
