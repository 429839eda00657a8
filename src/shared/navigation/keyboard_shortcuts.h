#pragma once

#include <QList>
#include <QString>

// One key of the app as the settings list it: the keys as printed ("Ctrl+L or /"), what
// they do, and the keys as a screen reader says them ("Control L or slash").
struct KeyboardShortcut
{
    QString keys;
    QString action;
    QString spokenKeys;
};

// The keys of the reader and the window, in the order the settings list them.
const QList<KeyboardShortcut> &keyboardShortcuts();

// What a screen reader hears for one: "Control L or slash: Go to a passage or search".
QString keyboardShortcutSpoken(const KeyboardShortcut &shortcut);
