#pragma once

#include "features/insights/presentation/widgets/commentator_browse_card.h"
#include "shared/widgets/feature_views/commentary_summary_views.h"
#include "utils/task.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class CanonCoverageStrip;
class ChapterSummaryService;
class CommentatorDirectoryProvider;
class InsightsCard;
class LocationNavigator;
class QVBoxLayout;
class AppRouter;
class ScreenFactory;
class TheologianContemporaries;
class TheologianDepthList;
class TheologianIdentity;

// A commentator's page ("/theologian/<id>", "?book=<id>" for the book the link came
// from): who they are, where in the Bible they wrote, their largest books, a browser of
// their commentary, their chapter summaries and the library's other voices of about their
// time. It keeps nothing of its own: it is rebuilt from the directory and the canon
// whenever either changes, keeping the browser and the chapter summaries of the same
// commentator with their selection. An unknown id shows the loading ring while the
// directory has no value, then a note naming the id.
class TheologianScreen : public QWidget
{
    Q_OBJECT

public:
    struct Deps
    {
        // commentatorDirectoryProvider() when null.
        CommentatorDirectoryProvider *directory = nullptr;
        // BibleCanon's books when empty.
        std::function<Task<QList<CanonBook>>()> canonBooks;
        // The app's commentary browse when empty.
        CommentatorBrowseCard::MakeBrowse browse;
        // Where the chapter summaries stand (the process's when null) and open (the router).
        struct Chapters
        {
            ChapterSummaryService *service = nullptr;
            LocationNavigator *navigator = nullptr;
        } chapters;
        // Pushes a location; the router's push when empty.
        std::function<void(const QString &)> push;
        // Opens the reader at a verse (replacing the page); openBibleAt on the router when empty.
        std::function<void(const QString &bookId, int chapter, int verse, bool flash)> openBible;
    };

    TheologianScreen(QString authorId, std::optional<QString> book, AppRouter *router, Deps deps, QWidget *parent = nullptr);
    TheologianScreen(QString authorId, std::optional<QString> book, AppRouter *router, QWidget *parent = nullptr);
    ~TheologianScreen() override;

    // A commentator's page, the id and book percent-encoded.
    static QString pathFor(const QString &authorId, const std::optional<QString> &book);

    const QString &authorId() const { return m_authorId; }
    // The missing view's note; empty while loading or with a commentator.
    QString missingText() const { return m_missing; }
    bool showsLoading() const;
    QList<InsightsCard *> cards() const;
    // The card titled `title`, or null.
    InsightsCard *card(const QString &title) const;
    TheologianIdentity *identity() const { return m_identity; }
    CanonCoverageStrip *coverage() const { return m_coverage; }
    TheologianDepthList *depthList() const { return m_depth; }
    CommentatorBrowseCard *browseCard() const { return m_browse; }
    // The chapter summaries card; null when the app installed none.
    QWidget *chaptersCard() const { return m_chapters.widget; }
    TheologianContemporaries *contemporaries() const { return m_contemporaries; }
    QString headerText() const { return QStringLiteral("COMMENTATOR"); }

    // Rebuilds now (the directory or the canon changed).
    void rebuild();

private:
    Task<> loadCanon();
    QWidget *buildBody(const Commentator &commentator);
    void openBook(const QString &bookId, int chapter, int verse, bool flash);

    QString m_authorId;
    std::optional<QString> m_book;
    AppRouter *m_router;
    Deps m_deps;
    CommentatorDirectoryProvider &m_directory;
    QList<CanonBook> m_canon;
    QVBoxLayout *m_content;
    QWidget *m_view = nullptr;
    QString m_missing;
    TheologianIdentity *m_identity = nullptr;
    CanonCoverageStrip *m_coverage = nullptr;
    TheologianDepthList *m_depth = nullptr;
    QPointer<CommentatorBrowseCard> m_browse;
    struct ChaptersCard
    {
        QPointer<QWidget> widget = {};
        std::function<void(Commentator commentator, QList<CanonBook> books)> setInputs = {};
    };
    ChaptersCard m_chapters;
    TheologianContemporaries *m_contemporaries = nullptr;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

void registerTheologianScreen(ScreenFactory &screens);
