#pragma once

class LibrarySyncService;
class PreferenceStore;

// The stores an installed content kind's storage saves its manifest in and mirrors its
// installs through: those given, else the app's own, looked up at each use.
class InstalledStoreLinks
{
public:
    InstalledStoreLinks(PreferenceStore *prefs, LibrarySyncService *librarySync);

protected:
    PreferenceStore &prefs() const;
    LibrarySyncService &librarySync() const;

private:
    PreferenceStore *m_prefs;
    LibrarySyncService *m_librarySync;
};
