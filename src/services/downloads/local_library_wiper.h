#pragma once

#include "utils/task.h"

#include <QString>
#include <QStringList>

#include <functional>

class DownloadedConfessionAudioStore;
class DownloadedHymnsStore;
class DownloadedLetterAudioStore;
class DownloadedLettersStore;
class HymnDataService;
class LetterDataService;

// Each left out is the app's own.
struct LocalLibraryWipeDeps
{
    // Deletes one content folder with everything in it; false when it could not.
    std::function<bool(const QString &folder)> removeFolder;
    DownloadedHymnsStore *hymns = nullptr;
    DownloadedLettersStore *letters = nullptr;
    DownloadedLetterAudioStore *letterAudio = nullptr;
    DownloadedConfessionAudioStore *confessionAudio = nullptr;
    HymnDataService *hymnData = nullptr;
    LetterDataService *letterData = nullptr;
};

// Removes the downloaded content library from the device (when the account is deleted):
// the content folders below the documents folder, the stores of single downloads and the
// installed libraries the data services hold. The manifests stay as they are: each
// storage drops the entries whose files are gone at its next start.
class LocalLibraryWiper
{
public:
    // The only folders deleted, in this order, each directly below the documents folder;
    // nothing a manifest or the backend names is ever deleted.
    static const QStringList &contentFolders();

    // Never fails: a folder that cannot be deleted leaves the others to go, and a store
    // that fails to clear leaves the next to be cleared.
    static Task<> wipeAll();
    static Task<> wipeAll(LocalLibraryWipeDeps deps);

    // The folder and what it holds; a link is removed, never followed.
    static bool removeContentFolder(const QString &folder);
};
