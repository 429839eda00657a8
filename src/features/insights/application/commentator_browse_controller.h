#pragma once

#include "features/insights/application/commentator_browse.h"
#include "services/commentary/commentator_directory.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

// The commentator browser's selection (book, chapter, verse filter, page of three) and its
// load state. It loads nothing until its owner calls `loadChapters` (the card does so when
// first shown); after that every pick that needs data starts a request, and only the
// latest request may change the state, so a slower older answer or failure is dropped.
// A verse filter or a page works on the loaded entries and never reloads. `changed` follows
// every change of state.
class CommentatorBrowseController : public QObject
{
    Q_OBJECT

public:
    static constexpr int kPageSize = 3;
    static constexpr const char *kFailureMessage = "Couldn't load their commentary — try again.";

    // The book is the initial one when the commentator covers it, else their first book.
    CommentatorBrowseController(
        Commentator commentator, CommentatorBrowse browse, std::optional<QString> initialBook = std::nullopt, QObject *parent = nullptr);

    const Commentator &commentator() const { return m_commentator; }
    const std::optional<QString> &book() const { return m_book; }
    const QList<int> &chapters() const { return m_chapters; }
    std::optional<int> chapter() const { return m_chapter; }
    std::optional<int> verse() const { return m_verse; }
    int page() const { return m_page; }
    const QList<CommentatorEntry> &entries() const { return m_entries; }
    bool loading() const { return m_loading; }
    const std::optional<QString> &error() const { return m_error; }
    std::optional<CommentatorBrowseSource> source() const { return m_source; }

    // The entries of the verse filter (all when none), in order.
    QList<CommentatorEntry> filtered() const;
    QList<int> versesWithEntries() const;
    int pageCount() const;
    QList<CommentatorEntry> pageEntries() const;
    // "<name> isn't downloaded, and you're offline. Download it …".
    QString offlineMessage() const;

    // The chapter load of the current book (nothing without one).
    void loadChapters();
    void pickBook(const QString &bookId);
    void pickChapter(int chapter);
    void pickVerse(std::optional<int> verse);
    void nextPage();
    void previousPage();
    // Drops every later result and stops notifying.
    void dispose();

Q_SIGNALS:
    void changed();

private:
    Task<> runChapterLoad();
    Task<> runEntryLoad(int request);
    bool stale(int request) const { return m_disposed || request != m_request; }
    void fail(int request, const QString &message);
    // Whether a load's answer is still wanted: the controller lives, the load did not fail
    // (`failure`, shown then: empty for being offline) and no later load replaced it.
    static bool answerWanted(const QPointer<CommentatorBrowseController> &self, int request, const std::optional<QString> &failure);
    void notify();

    Commentator m_commentator;
    CommentatorBrowse m_browse;
    std::optional<QString> m_book;
    QList<int> m_chapters;
    std::optional<int> m_chapter;
    std::optional<int> m_verse;
    int m_page = 0;
    QList<CommentatorEntry> m_entries;
    bool m_loading = false;
    std::optional<QString> m_error;
    std::optional<CommentatorBrowseSource> m_source;
    int m_request = 0;
    bool m_disposed = false;
};
