/*
 * Connects the comparison model of one chapter to a page that is built anew on each change. The
 * first show draws the page at once and then loads the book's insights index in the background;
 * the commentators found there are handed to the model, which is asked for their quotes one event
 * loop turn later. Taps in the body go back to the model through guarded callbacks, and the
 * model's changed signal leads to the next rebuild. Names come from the shared commentator
 * directory at each rebuild, so a change of the directory also redraws the page.
 */
#include "features/commentary_summary/presentation/screens/chapter_compare_screen.h"

#include "features/bible/application/commentary/consensus_passage.h"
#include "features/commentary_summary/presentation/widgets/chapter_compare_body.h"
#include "features/commentary_summary/presentation/widgets/chapter_reading_nav.h"
#include "features/commentary_summary/presentation/widgets/chapter_summary_header.h"
#include "services/commentary/commentator_directory_provider.h"
#include "services/commentary/commentator_lookup.h"
#include "services/insights/book_insights_index.h"
#include "shared/navigation/app_router.h"
#include "shared/widgets/screen_factory.h"
#include "utils/async.h"

#include <QPointer>
#include <QTimer>

namespace {

const QString kChapterCompareScreenTag = QStringLiteral("[ChapterCompareScreen]");

const CommentatorDirectory &compareDirectory()
{
    return CommentatorDirectoryProvider::instance().current();
}

} // namespace

// The model is built from m_deps, not from the moved-from parameter, so m_deps must stay declared
// before m_model in the class.
ChapterCompareScreen::ChapterCompareScreen(Deps deps, QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
    , m_model(std::make_unique<ChapterCompareModel>(
          m_deps.bookId, m_deps.chapter, m_deps.lead, consensusBookName(m_deps.bookId), m_deps.service))
    , m_page(this)
{
    connect(m_model.get(), &ChapterCompareModel::changed, this, &ChapterCompareScreen::rebuild);
    connect(&CommentatorDirectoryProvider::instance(), &CommentatorDirectoryProvider::changed, this, &ChapterCompareScreen::rebuild);
}

ChapterCompareScreen::~ChapterCompareScreen()
{
    // Runs while the screen's members still exist; the unique_ptr deletes the model afterwards.
    m_model->dispose();
}

void ChapterCompareScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Qt sends a show event each time the widget is shown again, so the flag keeps the load to the
    // first one. rebuild() comes before the load so that the page is visible while the index is
    // awaited.
    if (!m_shown) {
        m_shown = true;
        rebuild();
        fireAndForget(settleVoices(), kChapterCompareScreenTag);
    }
}

Task<> ChapterCompareScreen::settleVoices()
{
    // The screen can be deleted while the load is awaited. The guarded pointer is taken before the
    // suspension and checked after it, and from there members are reached through self.
    QPointer<ChapterCompareScreen> self(this);
    const QString bookId = m_deps.bookId;
    BookInsightsIndex::Ptr index;
    try {
        index = co_await BookInsightsIndex::load(bookId);
    } catch (const std::exception &) {
        // A failed index lists the lead alone.
    }
    if (!self) {
        co_return;
    }
    // After a failed load index is null, and the empty commentary takes its place, so the model
    // still settles.
    const BookCommentary &commentary = index ? index->commentary() : BookCommentary::empty();
    if (self->m_model->settleVoices(ChapterCompareModel::chapterCommentators(commentary, self->m_deps.chapter))) {
        // The voices are asked after the frame that first lists them.
        QTimer::singleShot(0, self, [self] {
            if (self) {
                self->m_model->quote();
            }
        });
    }
}

void ChapterCompareScreen::summarize(const ChapterQuoteItem &item)
{
    // Only a voice the directory knows is written from here.
    if (!compareDirectory()[item.commentatorId]) {
        return;
    }
    QPointer<ChapterCompareScreen> self(this);
    // Copied out so that the callback holds the pointer itself and needs no member of the screen
    // to find it.
    LocationNavigator *navigator = m_deps.navigator;
    m_model->summarize(item.commentatorId, [self, navigator](const QString &path) {
        if (self) {
            pushChapterRoute(self, navigator, path);
        }
    });
}

ChapterCompareBody *ChapterCompareScreen::body() const
{
    // The cast is unchecked. It holds because rebuild() is the one place in this class that fills
    // m_page, and it passes a ChapterCompareBody; another kind of body there would break it.
    return static_cast<ChapterCompareBody *>(m_page.body());
}

void ChapterCompareScreen::rebuild()
{
    const CommentatorDirectory &directory = compareDirectory();
    ChapterSummaryHeader::Inputs inputs;
    // A lead the directory does not know still gets a header, drawn from a placeholder made from
    // the id.
    inputs.commentator = directory[m_deps.lead].value_or(placeholderCommentator(m_deps.lead));
    inputs.bookId = m_deps.bookId;
    inputs.bookName = consensusBookName(m_deps.bookId);
    inputs.chapter = m_deps.chapter;
    inputs.eyebrow = m_model->eyebrow();
    inputs.title = m_model->title();
    inputs.onBack = chapterPageBack(this, m_deps.navigation, m_deps.navigator);
    auto *header = new ChapterSummaryHeader(std::move(inputs), m_page.column(), m_deps.navigator);

    // The callbacks below are stored in widgets and may run late, so each checks this guarded
    // pointer before touching the screen.
    QPointer<ChapterCompareScreen> self(this);

    ChapterCompareBody::Actions actions;
    actions.toggle = [self](const QString &id) {
        if (self) {
            self->m_model->toggle(id);
        }
    };
    actions.summarize = [self](const ChapterQuoteItem &item) {
        if (self) {
            self->summarize(item);
        }
    };
    actions.compare = [self] {
        if (self) {
            self->m_model->compare();
        }
    };
    // A retry repeats the same quote() call that follows the settling of the voices; the index is
    // not loaded again.
    actions.retry = [self] {
        if (self) {
            self->m_model->quote();
        }
    };
    m_page.show(header, new ChapterCompareBody(*m_model, directory, std::move(actions), m_page.column(), m_deps.navigator, m_deps.ticker));
}

void registerChapterCompareScreen(ScreenFactory &screens)
{
    screens.registerScreen(QStringLiteral("ChapterCompareScreen"), [](const RouteMatch &match, AppRouter &router) -> QWidget * {
        ChapterCompareScreen::Deps deps;
        const auto text = [&](const char *name) {
            const RouteArgument *argument = match.argument(QString::fromLatin1(name));
            return argument ? argument->value.toString() : QString();
        };
        deps.bookId = text("bookId");
        deps.lead = text("lead");
        const RouteArgument *chapter = match.argument(QStringLiteral("chapter"));
        // Without a chapter argument the page opens on chapter 1, while a missing book or lead
        // becomes an empty string. The service, navigator and ticker stay null here.
        deps.chapter = chapter ? chapter->value.toInt() : 1;
        deps.navigation = router.navigationState();
        return new ChapterCompareScreen(deps);
    });
}
