#pragma once

#include "models/commentary_compact_index.h"
#include "services/backend/bounded_select.h"
#include "services/bible_canon.h"
#include "services/commentary/leading_snippet.h"
#include "utils/task.h"

#include <QList>
#include <QString>

#include <chrono>
#include <exception>
#include <functional>
#include <optional>

class ConnectivityService;

// One commentary entry on one verse, as the commentator browser lists it.
struct CommentatorEntry
{
    QString bookId;
    QString bookName; // the canon's name, or the id when the canon lacks it
    int chapter = 0;
    int verse = 0;
    QString text;
    std::optional<QString> work;

    // "Romans 8:28".
    QString reference() const;
    QString snippet() const { return leadingSnippet(text); }

    bool operator==(const CommentatorEntry &) const = default;
};

// Where the browser's last load came from.
enum class CommentatorBrowseSource { installed, online };

// The data would have to come from the backend, but none is configured or the device is
// offline. Carries no message: the browser words it with the commentator's name.
class CommentatorBrowseOffline : public std::exception
{
public:
    const char *what() const noexcept override { return "commentator browse offline"; }
};

// A commentator's chapters of a book and the entries of one chapter: from the downloaded
// commentary when it is installed, else from the backend's "commentary_verse_index".
// Backend reads throw CommentatorBrowseOffline without a backend or a network, and the
// backend's own errors otherwise; a backend row of the wrong shape throws FormatError.
class CommentatorBrowse
{
public:
    using LoadInstalled = std::function<Task<std::optional<CommentaryCompactIndexPtr>>(QString)>;
    using CanonBooks = std::function<Task<QList<CanonBook>>()>;

    struct Chapters
    {
        QList<int> chapters; // ascending
        CommentatorBrowseSource source = CommentatorBrowseSource::installed;
    };
    struct Entries
    {
        QList<CommentatorEntry> entries; // by verse
        CommentatorBrowseSource source = CommentatorBrowseSource::installed;
    };

    static constexpr int kPageRows = 1000;
    static constexpr std::chrono::seconds kReadLimit{15};

    // `connectivity` none: the process's service.
    CommentatorBrowse(LoadInstalled loadInstalled, CanonBooks canonBooks, BackendReader backend = {},
                      ConnectivityService *connectivity = nullptr);
    // Wired to the app's commentary storage, canon, backend and connectivity.
    static CommentatorBrowse app();

    Task<Chapters> chapters(QString commentaryId, QString bookId) const;
    Task<Entries> entries(QString commentaryId, QString bookId, int chapter) const;

    // The book's chapters in an installed index: under the canon's name or its normalised
    // form, else under an older name the index still uses ("Canticles" for "Song of
    // Songs"); none when the index holds none of them.
    static const CommentaryCompactIndex::Chapters *installedBook(const CommentaryCompactIndex &index,
                                                                 const QString &bookName);

private:
    Task<QString> bookName(QString bookId) const;
    // Throws CommentatorBrowseOffline unless a backend is configured and the device online.
    void requireBackend() const;

    LoadInstalled m_loadInstalled;
    CanonBooks m_canonBooks;
    BackendReader m_backend;
    ConnectivityService *m_connectivity;
};
