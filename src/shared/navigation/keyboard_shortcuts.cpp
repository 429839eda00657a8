/*
 * Holds the shortcut list as fixed text and joins one row into a spoken line. The rows only
 * describe keys; adding one here binds nothing.
 */
#include "shared/navigation/keyboard_shortcuts.h"

const QList<KeyboardShortcut> &keyboardShortcuts()
{
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid. Each row is keys, action, spoken keys; all three are strings, so a swapped pair still
    // compiles and shows up only in the list or the spoken line.
    static const QList<KeyboardShortcut> shortcuts{
        {QStringLiteral("Ctrl+L or /"), QStringLiteral("Go to a passage or search"), QStringLiteral("Control L or slash")},
        {QStringLiteral("Enter"), QStringLiteral("Open the typed reference or the first result"), QStringLiteral("Enter")},
        {QStringLiteral("Up, Down"), QStringLiteral("Move between the search results"), QStringLiteral("Up arrow, down arrow")},
        {QStringLiteral("Page Down, Space"), QStringLiteral("Read on, across chapters"), QStringLiteral("Page down, space")},
        {QStringLiteral("Page Up, Shift+Space"), QStringLiteral("Read back"), QStringLiteral("Page up, shift space")},
        {QStringLiteral("Left, Right"), QStringLiteral("Previous or next chapter"), QStringLiteral("Left arrow, right arrow")},
        {QStringLiteral("Alt+Left, Alt+Right"), QStringLiteral("Back or forward through the places you jumped between"),
            QStringLiteral("Alt left arrow, alt right arrow")},
        {QStringLiteral("Tab, Shift+Tab"), QStringLiteral("Move between controls"), QStringLiteral("Tab, shift tab")},
        {QStringLiteral("Esc"), QStringLiteral("Close the panel or sheet on top"), QStringLiteral("Escape")},
        {QStringLiteral("Ctrl+Q"), QStringLiteral("Quit Vellumar"), QStringLiteral("Control Q")},
    };
    return shortcuts;
}

QString keyboardShortcutSpoken(const KeyboardShortcut &shortcut)
{
    return shortcut.spokenKeys + QStringLiteral(": ") + shortcut.action;
}
