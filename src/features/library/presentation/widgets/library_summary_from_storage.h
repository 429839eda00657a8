#pragma once

#include "features/library/presentation/screens/library_installed_view.h"

#include <QWidget>

class LibraryHistoryProvider;
class LibraryRestoreStore;
class LibraryShelfGrid;

// What the shelves summary reads; each left out is the app's own.
struct LibrarySummaryDeps
{
    LibraryInstalledSources sources = {};
    LibraryRestoreStore *restore = nullptr;
    LibraryHistoryProvider *history = nullptr;
};

// "Your shelves": how much of each kind is on the device, the lexicon and illustrations
// status, what the account can restore and the shelves' faces, as a `LibraryShelfGrid`.
// Made again when the downloaded translations, the restore store, the asset packs, the
// history or any of the five storage services notify; every count is read afresh.
class LibrarySummaryFromStorage : public QWidget
{
    Q_OBJECT

public:
    explicit LibrarySummaryFromStorage(LibrarySummaryDeps deps = {}, QWidget *parent = nullptr);

    LibraryShelfGrid *grid() const { return m_grid; }
    int rebuilds() const { return m_rebuilds; }
    void rebuild();

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

private:
    LibrarySummaryDeps m_deps;
    LibraryShelfGrid *m_grid = nullptr;
    int m_rebuilds = 0;
};
