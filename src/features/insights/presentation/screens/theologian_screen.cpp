/*
 * Swaps the whole body under a fixed header each time the directory changes or the canon arrives.
 * The constructor builds a first body, then starts loading the canon, whose arrival triggers
 * another rebuild. A rebuild picks a loading card, a note or the full column of cards, and the
 * member pointers behind the accessors are reset and refilled with it. The browser and the chapter
 * summaries are the exception: they are detached from the old body and adopted by the next one.
 * Taps prefer the callbacks in the dependencies and fall back to the router.
 */
#include "features/insights/presentation/screens/theologian_screen.h"

#include "features/insights/presentation/widgets/canon_coverage_strip.h"
#include "features/insights/presentation/widgets/insights_page_header.h"
#include "features/insights/presentation/widgets/theologian_views.h"
#include "services/commentary/commentator_directory_provider.h"
#include "shared/navigation/app_router.h"
#include "shared/navigation/bible_route.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/back_icon_button.h"
#include "shared/widgets/back_swipe_views.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/history_backlink.h"
#include "shared/widgets/insights_card.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/screen_factory.h"
#include "shared/widgets/view_factory.h"
#include "theme/color_conversion.h"
#include "utils/async.h"
#include "utils/log.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

constexpr int kColumnWidth = 760;
constexpr int kDepthRows = 6;

// Keyed by book id for the coverage strip, which reads a book absent from the hash as zero. If an
// id came twice, the later count would replace the earlier one.
QHash<QString, int> countsOf(const Commentator &commentator)
{
    QHash<QString, int> counts;
    for (const auto &[book, count] : commentator.books) {
        counts.insert(book, count);
    }
    return counts;
}

} // namespace

// An empty book counts as none. m_directory is chosen by reading m_deps, so m_deps has to stay
// declared before it in the class.
TheologianScreen::TheologianScreen(QString authorId, std::optional<QString> book, AppRouter *router, Deps deps, QWidget *parent)
    : QWidget(parent)
    , m_authorId(std::move(authorId))
    , m_book(book && !book->isEmpty() ? book : std::nullopt)
    , m_router(router)
    , m_deps(std::move(deps))
    , m_directory(m_deps.directory ? *m_deps.directory : commentatorDirectoryProvider())
{
    setObjectName(QStringLiteral("TheologianScreen"));
    fillBackground(this, AppColors::scaffold());
    // Settled before the first rebuild, because buildBody hands the navigator to the chapters card
    // when it creates it.
    if (!m_deps.chapters.navigator) {
        m_deps.chapters.navigator = router;
    }

    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *page = new QWidget(this);
    page->setMaximumWidth(kColumnWidth);
    page->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    outer->addStretch(1);
    // The page's stretch of 1000 against 1 on either side gives it nearly all the width until its
    // maximum stops it, and then the sides share the rest. A window 1000 wide leaves 120 on each
    // side of the 760 column, one 500 wide leaves about a pixel in all.
    outer->addWidget(page, 1000);
    outer->addStretch(1);
    m_content = new QVBoxLayout(page);
    m_content->setContentsMargins(0, 0, 0, 0);
    m_content->setSpacing(0);
    m_content->addWidget(new InsightsPageHeader(QStringLiteral("COMMENTATOR"), router, page));

    // Connected only once m_content exists, since a rebuild inserts the body into it.
    connect(&m_directory, &CommentatorDirectoryProvider::changed, this, &TheologianScreen::rebuild);
    rebuild();
    fireAndForget(loadCanon(), QStringLiteral("TheologianScreen"));
}

TheologianScreen::TheologianScreen(QString authorId, std::optional<QString> book, AppRouter *router, QWidget *parent)
    : TheologianScreen(std::move(authorId), std::move(book), router, Deps{}, parent)
{ }

// loadCanon may still be suspended and shares this flag; clearing it tells the coroutine that the
// page is gone.
TheologianScreen::~TheologianScreen()
{
    *m_alive = false;
}

QString TheologianScreen::pathFor(const QString &authorId, const std::optional<QString> &book)
{
    return commentatorPagePath(authorId, book.value_or(QString()));
}

Task<> TheologianScreen::loadCanon()
{
    // The copy lives in the coroutine's frame, so it can still be read after an await during which
    // the page, and m_alive with it, was destroyed.
    const std::shared_ptr<bool> alive = m_alive;
    QList<CanonBook> books;
    try {
        // Two awaits, not one in each arm of a conditional: the compiler mishandles the
        // temporaries of an await inside `?:`.
        if (m_deps.canonBooks) {
            books = co_await m_deps.canonBooks();
        } else {
            books = co_await BibleCanon::instance().books();
        }
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[TheologianScreen] canon failed: ") + QString::fromUtf8(error.what()));
        // This path touches no member, so it needs no check of the flag. m_canon stays empty, and
        // the coverage card keeps its loading body while the other cards work.
        co_return;
    }
    if (!*alive) {
        co_return;
    }
    m_canon = books;
    rebuild();
}

bool TheologianScreen::showsLoading() const
{
    // A full body also holds a loading card while the canon is missing. Requiring no identity
    // tells that case apart from a page still waiting for its commentator.
    return m_view && !m_view->findChildren<InsightsCardLoading *>().isEmpty() && m_missing.isEmpty() && !m_identity;
}

// Read from the widget tree, so the list matches the current body. The pointers should not be kept
// across a rebuild, which schedules the old body for deletion.
QList<InsightsCard *> TheologianScreen::cards() const
{
    return m_view ? m_view->findChildren<InsightsCard *>() : QList<InsightsCard *>();
}

InsightsCard *TheologianScreen::card(const QString &title) const
{
    for (InsightsCard *card : cards()) {
        if (card->title() == title) {
            return card;
        }
    }
    return nullptr;
}

// Book taps come here with chapter 1, verse 1 and no flash, entries from the browser with their
// own verse and a flash. With neither a callback nor a router the tap does nothing.
void TheologianScreen::openBook(const QString &bookId, int chapter, int verse, bool flash)
{
    if (m_deps.openBible) {
        m_deps.openBible(bookId, chapter, verse, flash);
        return;
    }
    if (m_router) {
        BibleAtOptions options;
        options.flash = flash;
        openBibleAt(*m_router, bookId, chapter, verse, options);
    }
}

void TheologianScreen::rebuild()
{
    // The browser and the chapter summaries keep their own state across a rebuild of the
    // same commentator, so they are lifted out of the old view first.
    QPointer<CommentatorBrowseCard> browse = m_browse;
    ChaptersCard chapters = m_chapters;
    // A widget is deleted with its parent, so without this the browser would die with the old
    // view.
    if (browse) {
        browse->setParent(nullptr);
    }
    if (chapters.widget) {
        chapters.widget->setParent(nullptr);
    }
    if (m_view) {
        m_content->removeWidget(m_view);
        m_view->hide();
        // Deletion waits for the event loop, so a rebuild started from a handler inside the old
        // view does not destroy the widget that is still running it. Hiding it takes effect at
        // once.
        m_view->deleteLater();
        m_view = nullptr;
    }
    // These point into the old view. They must be cleared here because buildBody does not set each
    // of them every time: the strip needs the canon, the depth list needs covered books.
    m_identity = nullptr;
    m_coverage = nullptr;
    m_depth = nullptr;
    m_contemporaries = nullptr;
    m_missing.clear();

    const std::optional<Commentator> commentator = m_directory.current()[m_authorId];
    // Both cards belong to one commentator, so they are dropped when the id no longer matches or
    // the commentator has vanished. They have no parent at this point and must be deleted by hand.
    if (!commentator || (browse && browse->controller().commentator().id != commentator->id)) {
        delete browse;
        delete chapters.widget;
        browse = nullptr;
        chapters = ChaptersCard();
    }
    // Stored before buildBody runs, which decides from them whether to reuse a card or create one.
    m_browse = browse;
    m_chapters = chapters;
    if (!commentator) {
        auto *holder = new QWidget;
        auto *inset = new QVBoxLayout(holder);
        inset->setContentsMargins(16, 16, 16, 16);
        if (!m_directory.value()) {
            inset->addWidget(new InsightsCardLoading(holder));
        } else {
            m_missing = QStringLiteral("No commentator with the id \"") + m_authorId + QStringLiteral("\" is in the library.");
            inset->addWidget(new InsightsCardNote(m_missing, holder));
        }
        inset->addStretch(1);
        m_view = holder;
    } else {
        m_view = buildBody(*commentator);
    }
    m_content->addWidget(m_view, 1);
}

QWidget *TheologianScreen::buildBody(const Commentator &commentator)
{
    QScrollArea *scroll = plainScrollArea(nullptr);
    auto *content = new QWidget;
    auto *body = new QVBoxLayout(content);
    body->setContentsMargins(16, 4, 16, 40);
    body->setSpacing(0);

    m_identity = new TheologianIdentity(commentator, historyBacklinkFor(HistoryBacklinkSubject::commentary, m_authorId), content);
    body->addWidget(m_identity);
    body->addSpacing(14);

    // Without books the first card stays but loses its tap hint and says so in the footnote, and
    // the largest-books card is left out.
    const bool covered = !commentator.books.isEmpty();
    InsightsCardTexts where;
    where.caption = QString::number(commentator.bookCount()) + QStringLiteral(" of 66");
    where.footnote
        = covered ? QStringLiteral("Stronger fill = more commentary in that book") : QStringLiteral("Coverage not indexed for this author");
    if (covered) {
        where.hint = QStringLiteral("Tap a book");
    }
    QWidget *whereBody = nullptr;
    if (m_canon.isEmpty()) {
        whereBody = new InsightsCardLoading;
    } else {
        m_coverage = new CanonCoverageStrip(
            m_canon, countsOf(commentator), m_book, [this](const CanonBook &book) { openBook(book.id, 1, 1, false); });
        whereBody = m_coverage;
    }
    body->addWidget(new InsightsCard(QStringLiteral("Where they wrote"), whereBody, where, content));
    body->addSpacing(12);

    if (covered) {
        InsightsCardTexts largest;
        largest.footnote = QStringLiteral("Commentary entries, against their busiest book");
        largest.hint = QStringLiteral("Tap to read");
        m_depth = new TheologianDepthList(
            commentator.books, kDepthRows, [this](const QString &id) { openBook(id, 1, 1, false); }, m_canon);
        body->addWidget(new InsightsCard(QStringLiteral("Their largest books"), m_depth, largest, content));
        body->addSpacing(12);
    }

    // A reused browser receives only the canon, so m_book matters just when the card is created
    // and later selections survive.
    if (!m_browse) {
        m_browse = new CommentatorBrowseCard(
            commentator, m_canon, m_book,
            [this](const CommentatorEntry &entry) { openBook(entry.bookId, entry.chapter, entry.verse, true); }, nullptr, m_deps.browse);
    } else {
        m_browse->setBooks(m_canon);
    }
    m_browse->setParent(content);
    body->addWidget(m_browse);
    // Changing the parent hides a widget, so a reused card would stay invisible without this.
    m_browse->show();
    body->addSpacing(12);

    // When the factory yields no widget the card is skipped below, and the next rebuild asks the
    // factory again.
    if (!m_chapters.widget) {
        CommentatorChaptersCardView::Card card = ViewFactory<CommentatorChaptersCardView>::make(
            commentator, m_canon, m_book, m_deps.chapters.service, m_deps.chapters.navigator);
        m_chapters = ChaptersCard{card.widget, std::move(card.setInputs)};
    } else if (m_chapters.setInputs) {
        m_chapters.setInputs(commentator, m_canon);
    }
    if (m_chapters.widget) {
        m_chapters.widget->setParent(content);
        body->addWidget(m_chapters.widget);
        m_chapters.widget->show();
        body->addSpacing(12);
    }

    InsightsCardTexts alongside;
    alongside.caption = commentator.centuryLabel();
    alongside.hint = QStringLiteral("Tap a name");
    // The current book travels along in the path, so the other commentator's page opens with the
    // same book.
    m_contemporaries = new TheologianContemporaries(commentator, m_directory.current(), [this](const Commentator &other) {
        const QString path = pathFor(other.id, m_book);
        if (m_deps.push) {
            m_deps.push(path);
        } else if (m_router) {
            m_router->push(path);
        }
    });
    body->addWidget(new InsightsCard(QStringLiteral("Alongside them"), m_contemporaries, alongside, content));
    body->addStretch(1);
    setPlainScrollContent(scroll, content);
    return scroll;
}

void registerTheologianScreen(ScreenFactory &screens)
{
    // A missing author id becomes an empty string and goes through the ordinary directory lookup.
    screens.registerScreen(QStringLiteral("TheologianScreen"), [](const RouteMatch &match, AppRouter &router) -> QWidget * {
        const RouteArgument *id = match.argument(QStringLiteral("authorId"));
        const RouteArgument *book = match.argument(QStringLiteral("book"));
        std::optional<QString> bookId;
        if (book && !book->value.toString().isEmpty()) {
            bookId = book->value.toString();
        }
        return new TheologianScreen(id ? id->value.toString() : QString(), bookId, &router);
    });
}
