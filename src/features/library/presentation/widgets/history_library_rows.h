#pragma once

#include "features/library/domain/library_history.h"

#include <QList>
#include <QWidget>

class CommentaryStorageService;
class CommentatorDirectoryProvider;
class ConfessionStorageService;
class HistoryLibraryRow;
class LetterStorageService;
class QVBoxLayout;

// What the library holds of one history entry, under "In your library": the hymn to
// play, a person's commentary and letters, a creed's text, each on this device or read
// online, and where it opens. The rows follow installs and removals of commentaries,
// letter collections and confessions, and the commentator directory's arrival.
class HistoryLibraryRows : public QWidget
{
    Q_OBJECT

public:
    struct Deps
    {
        // Left out, each is the app's own.
        CommentaryStorageService *commentaries = nullptr;
        LetterStorageService *letters = nullptr;
        ConfessionStorageService *confessions = nullptr;
        CommentatorDirectoryProvider *directory = nullptr;
    };

    // What a row is made of.
    struct Row
    {
        QString icon;
        QString title;
        QString subtitle = {};
        bool onDevice = false;
        QString route = {};
    };

    HistoryLibraryRows(HistoryEntry entry, Deps deps, QWidget *parent = nullptr);

    // The entry's rows, given whether its commentator has a page.
    QList<Row> rows(bool commentatorHasPage) const;
    QList<HistoryLibraryRow *> rowViews() const;
    bool isEmpty() const { return rows(false).isEmpty(); }

private:
    void rebuild();

    HistoryEntry m_entry;
    Deps m_deps;
    QVBoxLayout *m_column;
};
