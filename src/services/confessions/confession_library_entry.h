#pragma once

#include <QString>

// One document built into the application: its row of the library's built-in table.
struct ConfessionLibraryEntry
{
    QString id;
    QString assetPath; // "assets/confessions/<id with underscores>.json"
    QString title;
    QString kind;
    int version = 1; // of the built-in copy; a catalogue copy replaces it only when higher

    bool operator==(const ConfessionLibraryEntry &) const = default;
};
