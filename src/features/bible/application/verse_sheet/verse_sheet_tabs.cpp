/*
 * Gives the tabs their route keys and labels and builds the button lists for the grid, the group
 * strip and the side column. Everything is computed from the shown tab, with no state beyond two
 * constant member lists. Those lists decide which group a tab belongs to, and so which header is
 * active and which members are listed. The builders share two helpers that give a button no target
 * when it is already current.
 */
#include "features/bible/application/verse_sheet/verse_sheet_tabs.h"

namespace {

using Tab = CommentarySheetTab;

// The shown tab is active and has no target; any other is inactive and targets itself.
SheetTabButton sheetTabButtonFor(Tab tab, Tab shown, bool compact = false)
{
    return SheetTabButton{tabLabel(tab), tab == shown, tab == shown ? std::nullopt : std::optional<Tab>(tab), compact};
}

SheetTabButton sheetGroupHeader(const QString &label, bool groupActive, Tab entry)
{
    // An active group has no target even when another member is shown: with letters open, the
    // "References" header does not lead back to references.
    return SheetTabButton{label, groupActive, groupActive ? std::nullopt : std::optional<Tab>(entry), false};
}

const QList<Tab> &referencesGroupMembers()
{
    // The order here is the order of the buttons, and the first member is the one the side
    // column's header opens. The static list lets callers keep a reference or pointer to it.
    static const QList<Tab> members{Tab::references, Tab::confessions, Tab::additionalSources, Tab::letters};
    return members;
}

const QList<Tab> &notesGroupMembers()
{
    static const QList<Tab> members{Tab::verseNotes, Tab::notes};
    return members;
}

} // namespace

QString routeKey(CommentarySheetTab tab)
{
    // Keys must stay distinct, because sheetTabForKey returns the first match. There is no default
    // case; a value outside the enum falls through to an empty string.
    switch (tab) {
    case Tab::commentaries:
        return QStringLiteral("commentaries");
    case Tab::confessions:
        return QStringLiteral("creeds");
    case Tab::references:
        return QStringLiteral("passages");
    case Tab::notes:
        return QStringLiteral("studies");
    case Tab::additionalSources:
        return QStringLiteral("hymns");
    case Tab::letters:
        return QStringLiteral("letters");
    case Tab::interpretiveWeight:
        return QStringLiteral("analyze");
    case Tab::topics:
        return QStringLiteral("topics");
    case Tab::verseNotes:
        return QStringLiteral("notes");
    case Tab::original:
        return QStringLiteral("interlinear");
    }
    return {};
}

QString tabLabel(CommentarySheetTab tab)
{
    switch (tab) {
    case Tab::commentaries:
        return QStringLiteral("Commentaries");
    case Tab::confessions:
        return QStringLiteral("Creeds");
    case Tab::references:
        return QStringLiteral("Passages");
    case Tab::notes:
        return QStringLiteral("Studies");
    case Tab::additionalSources:
        return QStringLiteral("Hymns");
    case Tab::letters:
        return QStringLiteral("Letters");
    case Tab::interpretiveWeight:
        return QStringLiteral("Analyze");
    case Tab::topics:
        return QStringLiteral("Topics");
    case Tab::verseNotes:
        return QStringLiteral("Notes");
    case Tab::original:
        return QStringLiteral("Interlinear");
    }
    return {};
}

std::optional<CommentarySheetTab> sheetTabForKey(const QString &key)
{
    // Searches only kCommentarySheetTabs, so a tab left out of that array is not found by its key.
    // For example, "notes" gives verseNotes and "studies" gives notes.
    for (Tab tab : kCommentarySheetTabs) {
        if (routeKey(tab) == key) {
            return tab;
        }
    }
    return std::nullopt;
}

bool isReferencesGroup(CommentarySheetTab tab)
{
    return referencesGroupMembers().contains(tab);
}

bool isNotesGroup(CommentarySheetTab tab)
{
    return notesGroupMembers().contains(tab);
}

std::array<QList<SheetTabButton>, 2> commentarySheetTabGrid(CommentarySheetTab shown)
{
    // The entry tabs are named here directly, while the side column takes each group's first
    // member; reordering a member list changes only the latter.
    return {QList<SheetTabButton>{sheetTabButtonFor(Tab::commentaries, shown),
                sheetGroupHeader(QStringLiteral("References"), isReferencesGroup(shown), Tab::references),
                sheetTabButtonFor(Tab::original, shown)},
        QList<SheetTabButton>{sheetTabButtonFor(Tab::interpretiveWeight, shown), sheetTabButtonFor(Tab::topics, shown),
            sheetGroupHeader(QStringLiteral("Notes"), isNotesGroup(shown), Tab::verseNotes)}};
}

QList<SheetTabButton> commentarySheetGroupStrip(CommentarySheetTab shown)
{
    QList<SheetTabButton> strip;
    // No tab is in both groups, so the order of the tests does not matter. For confessions the
    // strip has four buttons with "Creeds" active; for topics the pointer is null and the strip
    // stays empty.
    const QList<Tab> *members = isReferencesGroup(shown) ? &referencesGroupMembers() : isNotesGroup(shown) ? &notesGroupMembers() : nullptr;
    if (members) {
        for (Tab tab : *members) {
            strip.append(sheetTabButtonFor(tab, shown));
        }
    }
    return strip;
}

QList<SheetTabButton> commentarySheetSideTabs(CommentarySheetTab shown)
{
    QList<SheetTabButton> column;
    // The header is added whether or not the group is active; its members follow as compact
    // buttons only when it is. The column therefore has six buttons for topics, eight for notes
    // (two members) and ten for letters (four members).
    const auto addGroup = [&column, shown](const QString &label, const QList<Tab> &members, bool active) {
        column.append(sheetGroupHeader(label, active, members.first()));
        if (active) {
            for (Tab tab : members) {
                column.append(sheetTabButtonFor(tab, shown, true));
            }
        }
    };
    column.append(sheetTabButtonFor(Tab::commentaries, shown));
    addGroup(QStringLiteral("References"), referencesGroupMembers(), isReferencesGroup(shown));
    column.append(sheetTabButtonFor(Tab::original, shown));
    column.append(sheetTabButtonFor(Tab::interpretiveWeight, shown));
    column.append(sheetTabButtonFor(Tab::topics, shown));
    addGroup(QStringLiteral("Notes"), notesGroupMembers(), isNotesGroup(shown));
    return column;
}
