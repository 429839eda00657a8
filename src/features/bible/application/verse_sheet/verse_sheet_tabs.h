#pragma once

#include <QList>
#include <QString>

#include <array>
#include <optional>

// The verse sheet's tabs, in their order. The route key names a tab in the reader route's
// "tab" parameter and in usage telemetry; mind that `notes` is "studies"/"Studies" and
// `verseNotes` is "notes"/"Notes".
enum class CommentarySheetTab {
    commentaries,
    confessions,
    references,
    notes,
    additionalSources,
    letters,
    interpretiveWeight,
    topics,
    verseNotes,
    original,
};

inline constexpr std::array<CommentarySheetTab, 10> kCommentarySheetTabs{CommentarySheetTab::commentaries, CommentarySheetTab::confessions,
    CommentarySheetTab::references, CommentarySheetTab::notes, CommentarySheetTab::additionalSources, CommentarySheetTab::letters,
    CommentarySheetTab::interpretiveWeight, CommentarySheetTab::topics, CommentarySheetTab::verseNotes, CommentarySheetTab::original};

QString routeKey(CommentarySheetTab tab);
QString tabLabel(CommentarySheetTab tab);
// The tab whose route key is exactly `key` (case matters); none for any other text.
std::optional<CommentarySheetTab> sheetTabForKey(const QString &key);

// Passages, creeds, hymns and letters share the "References" button.
bool isReferencesGroup(CommentarySheetTab tab);
// Notes and studies share the "Notes" button.
bool isNotesGroup(CommentarySheetTab tab);

// One button of the sheet's tab bars: its label, whether it shows as the current one,
// and the tab a tap selects (none while its group is already the one shown).
struct SheetTabButton
{
    QString label;
    bool active = false;
    std::optional<CommentarySheetTab> target;
    // A member of a group in the side column: smaller, indented under its group.
    bool compact = false;

    bool operator==(const SheetTabButton &) const = default;
};

// The two rows of three of the tab grid.
std::array<QList<SheetTabButton>, 2> commentarySheetTabGrid(CommentarySheetTab shown);
// The members of the active group under the grid; empty outside the groups.
QList<SheetTabButton> commentarySheetGroupStrip(CommentarySheetTab shown);
// The side column of a sheet split across a hinge: every top-level button and group
// header, each active group followed by its members.
QList<SheetTabButton> commentarySheetSideTabs(CommentarySheetTab shown);
