#pragma once

#include "features/devotional/presentation/widgets/devotional_walk_portrait.h"

#include "models/commentary_entry.h"
#include "utils/task.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QWidget>

#include <chrono>
#include <functional>
#include <optional>

class BibleStudyStore;
class BibleTextSource;
class DevotionalProfileStore;
class DevotionalTranslationIdProvider;
class PageController;
class PageView;
class PagerNavFooter;
class QLabel;
class QVBoxLayout;
class Scheduler;
class TickerProvider;

// The commentator's portrait at the head of a page: the walk's portrait with a larger
// person symbol while there is no picture.
class DevotionalCommentaryAvatar : public DevotionalWalkPortrait
{
    Q_OBJECT

public:
    explicit DevotionalCommentaryAvatar(std::optional<QString> portrait, QWidget *parent = nullptr)
        : DevotionalWalkPortrait(portrait.value_or(QString()), parent, 24)
    { }
};

// One commentator's page: the avatar, the name and the kicker of category and work, and
// the commentary's text scrolling below, on a stained-glass card.
class DevotionalCommentaryPage : public QWidget
{
    Q_OBJECT

public:
    explicit DevotionalCommentaryPage(const CommentaryEntry &entry, QWidget *parent = nullptr);

    QString authorText() const;
    QString kickerText() const;
    DevotionalCommentaryAvatar *avatar() const { return m_avatar; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_author;
    QLabel *m_kicker;
    DevotionalCommentaryAvatar *m_avatar;
};

// What the commentary view is built on; defaults are the process's.
struct DevotionalCommentaryViewDeps
{
    BibleStudyStore *study = nullptr;
    BibleTextSource *text = nullptr;
    DevotionalTranslationIdProvider *translation = nullptr;
    DevotionalProfileStore *profiles = nullptr;
    // The online catalogue's entries for a verse (book name, book id, chapter, verse).
    std::function<Task<QList<CommentaryEntry>>(QString, QString, int, int)> catalog;
    // Times the catalogue's answer; default the system's.
    Scheduler *scheduler = nullptr;
    TickerProvider *ticker = nullptr;
};

// The commentators on one verse, one page each, paged sideways: the installed
// commentaries' entries first, then the online catalogue's, as many as the reader's
// familiarity keeps (two, six or all). A spinner shows while the catalogue is asked (at
// most kCatalogLimit) or the installed commentaries are not yet read; with no entries, two
// lines saying there is none yet.
class DevotionalCommentaryView : public QWidget
{
    Q_OBJECT

public:
    using Deps = DevotionalCommentaryViewDeps;
    static constexpr std::chrono::seconds kCatalogLimit{20};

    DevotionalCommentaryView(QString bookId, int chapter, int verse, QWidget *parent = nullptr, Deps deps = {});
    ~DevotionalCommentaryView() override;

    // The key of the last catalogue load.
    QString currentKey() const { return m_key; }
    bool isLoading() const { return m_loading; }
    bool showsSpinner() const { return m_spinner != nullptr; }
    // The empty lines, empty unless shown.
    QString emptyText() const;
    // The entries kept and shown, in order.
    const QList<CommentaryEntry> &keptEntries() const { return m_kept; }
    int currentPage() const { return m_page; }
    PageView *pager() const { return m_pager; }
    PagerNavFooter *footer() const { return m_footer; }
    // Shows the page as a swipe does.
    void setCurrentPage(int page);

    // A new place: the catalogue is asked again under its key.
    void setVerse(QString bookId, int chapter, int verse);

Q_SIGNALS:
    void rebuilt();

private:
    void refresh();
    void rebuild();
    Task<> loadStreamed(QString key, QString bookName, QString bookId, int chapter, int verse);

    enum class Shown { nothing, spinner, empty, pages };

    QString m_bookId;
    int m_chapter;
    int m_verse;
    Deps m_deps;
    Shown m_shown = Shown::nothing;
    QString m_key;
    QList<CommentaryEntry> m_catalogue;
    bool m_loading = false;
    QList<CommentaryEntry> m_kept;
    int m_page = 0;
    QVBoxLayout *m_column;
    QWidget *m_spinner = nullptr;
    QLabel *m_empty = nullptr;
    PageController *m_controller = nullptr;
    PageView *m_pager = nullptr;
    PagerNavFooter *m_footer = nullptr;
};
