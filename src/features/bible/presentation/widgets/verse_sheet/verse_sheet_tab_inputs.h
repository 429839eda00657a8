#pragma once

#include "features/bible/application/verse_sheet/verse_sheet_tabs.h"
#include "features/bible/domain/passage_copy.h"
#include "features/study/presentation/widgets/cross_reference_list.h"
#include "features/study/presentation/widgets/note_inline_editor.h"

#include <QString>

#include <functional>

class AppRouter;
class BibleStudyStore;
class BibleTextSource;
class TickerProvider;
class VerseSheetState;
class QWidget;

// What the verse sheet hands its study tabs: the verse, the reader's translation, the
// expand toggle and the services they read; each service left out is the app's own.
struct VerseSheetTabInputs
{
    QString bookId;
    QString bookName;
    int chapter = 0;
    int verse = 0;
    QString translationId;
    // Runs after the tap that asked it has been handled.
    std::function<void()> onToggleExpanded;
    BibleStudyStore *store = nullptr;
    // Default: the router that shows the tab.
    AppRouter *router = nullptr;
    BibleTextSource *text = nullptr;
    TickerProvider *ticker = nullptr;
    CrossReferenceViewDeps crossReferences;
    // The note editor's services; its store is `store` when left out.
    NoteInlineEditorDeps noteEditor;

    // "John 3:16".
    QString label() const { return QStringLiteral("%1 %2:%3").arg(bookName).arg(chapter).arg(verse); }
    BibleStudyStore &studyStore() const;
    AppRouter *routerFor(const QWidget *view) const;
};

// What the range sheet hands its topics, studies and notes tabs: the range and its book's
// name, the expand state and its toggle, and the stores they read; each left out is the
// app's own.
struct RangeSheetTabInputs
{
    StudyRange range;
    QString bookName;
    bool expanded = false;
    std::function<void()> onToggleExpanded;
    BibleStudyStore *store = nullptr;
    AppRouter *router = nullptr;
};

// The content of the passages, studies, analyze, notes and topics tabs; null for the sheet's other
// tabs.
QWidget *buildVerseStudyTab(CommentarySheetTab tab, const VerseSheetTabInputs &inputs, VerseSheetState &state);
// The tabs that follow the sheet's expanded flag in place, so that expanding keeps what
// they hold (the note being written, the selection's animation, the analysis a tap on
// "Generate analysis" started as it expanded the sheet).
bool verseStudyTabFollowsExpanded(CommentarySheetTab tab);
