#pragma once

#include <QString>
#include <QStringList>

// The app's own plugins: small libraries installed beside the program that hold a
// platform library (sound, speech) the program should not load at every start. A plugin
// is loaded on the first ask for one of its entries and stays loaded for the process, so
// objects it made may live until exit.
//
// Plugins are looked for only in the program's own folders, never on a path from the
// environment: the installed package's private folder (<prefix>/lib/vellumar), then the
// build's library folder beside bin/ and tests/.
namespace PlatformPlugin {

// The folders, best first, for a program in `applicationDir`.
QStringList foldersFor(const QString &applicationDir);

// The entry `symbol` of the plugin `name` ("vellumar-media" is vellumar-media.so), or
// null when no folder holds it or it lacks the entry. The reason goes to the log, once
// per plugin, and into `error`.
void *entry(const QString &name, const char *symbol, QString *error = nullptr);

template<typename Function>
Function entryAs(const QString &name, const char *symbol, QString *error = nullptr)
{
    return reinterpret_cast<Function>(entry(name, symbol, error));
}

// Tests look in folders of their own; an empty list restores the program's.
void setFoldersForTesting(const QStringList &folders);

} // namespace PlatformPlugin
