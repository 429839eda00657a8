/*
 * Assembles the trivia hub page and provides the message, spinner and navigation helpers around
 * it. Progress changes and arriving data request a build through one queue, and a build replaces
 * the whole content: a spinner while index or canon is missing, a message when the index is empty,
 * otherwise the hero, tools and journey map in one column or on two pages. The plan made during a
 * build is shared state that hero() reads, so it has to be set before the page is put together.
 * Taps come back through guarded callbacks to _play and _open, which push a location on the
 * router.
 */
#include "features/paths/presentation/widgets/trivia_hub.h"

#include "features/paths/application/paths_telemetry.h"
#include "features/paths/application/trivia_headings_provider.h"
#include "features/paths/application/trivia_plates_loader.h"
#include "features/paths/application/trivia_progress_store.h"
#include "features/paths/domain/trivia_hub_rules.h"
#include "features/paths/presentation/widgets/trivia_hub_tools.h"
#include "features/paths/presentation/widgets/trivia_hub_views.h"
#include "features/paths/presentation/widgets/trivia_screen_data.h"
#include "shared/navigation/app_router.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/state/foldable_state.h"
#include "shared/widgets/bare_layout.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/foldable_scope.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/study_language_scope.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QVariant>

// Starts at the view itself and climbs its parents; the first scope found gives the answer, even
// if another one lies further out. A null view, or one with no scope above it, gives false.
bool triviaShowsTwoPages(const QWidget *view)
{
    for (const QWidget *w = view; w; w = w->parentWidget()) {
        if (const auto *scope = qobject_cast<const FoldableScope *>(w)) {
            return shellDuoTwoPages(scope->metrics());
        }
    }
    return false;
}

// Works on a copy, so the caller's struct is unchanged and fields already set win over the app's
// providers. The fields plates, router, twoPages, pageQuery and ticker pass through as given, even
// when empty; router and twoPages get their fallback where they are used.
TriviaScreenDeps TriviaScreenDeps::resolved() const
{
    TriviaScreenDeps deps = *this;
    AppStores &stores = AppStores::instance();
    if (!deps.progress) {
        deps.progress = &stores.triviaProgressStoreProvider();
    }
    if (!deps.index) {
        deps.index = stores.triviaIndexProvider();
    }
    if (!deps.canon) {
        deps.canon = stores.triviaCanonProvider();
    }
    if (!deps.headings) {
        deps.headings = &stores.triviaHeadingsProvider();
    }
    if (!deps.packs) {
        deps.packs = &stores.assetPacks();
    }
    if (!deps.telemetry) {
        deps.telemetry = &PathsTelemetry::instance();
    }
    return deps;
}

QWidget *pathsCentredMessage(const QString &text, QWidget *parent)
{
    QLabel *label = plainTextLabel(text, fontPx(14), AppColors::textMuted(), parent, true);
    label->setAlignment(Qt::AlignCenter);
    label->setContentsMargins(24, 24, 24, 24);
    label->setObjectName(QStringLiteral("pathsCentredMessage"));
    return label;
}

QWidget *pathsCentredSpinner(QWidget *parent, TickerProvider *ticker)
{
    auto *box = new QWidget(parent);
    box->setObjectName(QStringLiteral("pathsCentredSpinner"));
    auto *layout = new QVBoxLayout(box);
    layout->addStretch(1);
    layout->addWidget(new CircularProgress(36, 3, box, ticker), 0, Qt::AlignCenter);
    layout->addStretch(1);
    return box;
}

// Without a router the call does nothing.
void triviaPush(AppRouter *router, const QString &location, std::optional<QRectF> origin)
{
    if (!router) {
        return;
    }
    // A missing origin is sent as an invalid QVariant, which a receiver can tell apart from an
    // empty rectangle.
    router->push(location, origin ? QVariant::fromValue(*origin) : QVariant());
}

// ---- TriviaHub ----

TriviaHub::TriviaHub(TriviaScreenDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_deps(deps.resolved())
    , m_data(new TriviaScreenData(m_deps, QStringLiteral("[TriviaHub]"), this))
    , m_column(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("TriviaHub"));
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    connect(m_deps.progress, &TriviaProgressStore::changed, this, &TriviaHub::scheduleBuild);
    // The first build gives the page content before the data is asked for. The arrived signal is
    // connected before start(), so data reported during start() is not missed.
    build();
    connect(m_data, &TriviaScreenData::arrived, this, &TriviaHub::scheduleBuild);
    m_data->start();
}

TriviaHub::~TriviaHub() = default;

StudyLanguage TriviaHub::language() const
{
    return StudyLanguageScope::of(this);
}

void TriviaHub::scheduleBuild()
{
    m_buildQueue.request();
}

void TriviaHub::setContent(QWidget *content)
{
    // Has to run while m_content still points at the old widget; after the assignment below there
    // would be no handle left to retire it by.
    retireLaidContent(m_column, m_content);
    m_content = content;
    m_column->addWidget(content, 1);
}

// A router given in the dependencies wins; otherwise it is looked up from the widget at the time
// of the call, so the hub may be moved to another parent after construction.
void TriviaHub::_play(const TriviaPlayRequest &request, std::optional<QRectF> origin)
{
    triviaPush(m_deps.router ? m_deps.router : routerOf(this), request.toLocation(), origin);
}

void TriviaHub::_open(const QString &bookId, std::optional<QRectF> origin)
{
    triviaPush(m_deps.router ? m_deps.router : routerOf(this), triviaBookLocation(bookId), origin);
}

// Reads m_plan as the last full build left it. With a next chapter it also dereferences the index,
// so the index must have arrived; build() checks this before it asks for a hero. Without a next
// chapter the result is the walk-complete card, and fill has no effect.
QWidget *TriviaHub::hero(bool fill)
{
    const TriviaProgressStore &store = *m_deps.progress;
    if (!m_plan.next) {
        return new TriviaContinueCard(triviaEveryChapterAnswered(language()), m_plan.chaptersDone, m_plan.chapterCount);
    }
    // The callbacks can outlive the hub, so they hold a guarded pointer and do nothing once it is
    // gone. They also copy the book id, since the next build replaces m_plan.
    const QPointer<TriviaHub> self(this);
    const CanonBook book = m_plan.next->first;
    TriviaJourneyHero::Inputs inputs;
    inputs.book = book;
    // The plan counts books from 0 and the hero from 1: index 4 is shown as number 5.
    inputs.number = m_plan.nextBookIndex + 1;
    inputs.chapters = triviaSortedChapters(*m_data->index(), book.id);
    inputs.store = store.chapters();
    inputs.currentChapter = m_plan.next->second;
    inputs.onOpen = [self, id = book.id](std::optional<QRectF> origin) {
        if (self) {
            self->_open(id, origin);
        }
    };
    inputs.onPlay = [self, id = book.id](int chapter, std::optional<QRectF> origin) {
        if (self) {
            self->_play(triviaChapterPlay(id, chapter), origin);
        }
    };
    inputs.plates = m_data->platesLoaded() ? triviaPlates(m_deps.plates) : nullptr;
    inputs.headings = m_data->headings();
    inputs.fill = fill;
    return new TriviaJourneyHero(std::move(inputs), nullptr, m_deps.ticker);
}

void TriviaHub::build()
{
    // Called ahead of the early returns, so every path through build() reports to the queue.
    m_buildQueue.ran();
    ++m_builds;
    // A null index or canon means it has not arrived yet, which is different from the empty index
    // below: that one has arrived and holds nothing to play.
    if (!m_data->index() || !m_data->canon()) {
        setContent(pathsCentredSpinner(this, m_deps.ticker));
        return;
    }
    const StudyLanguage lang = language();
    if (m_data->index()->isEmpty()) {
        setContent(pathsCentredMessage(triviaHubUnavailable(lang), this));
        return;
    }
    const TriviaProgressStore &store = *m_deps.progress;
    // Assigned before the page is created, because hero(), the tools and the journey map take
    // their values from it.
    m_plan = triviaHubPlan(*m_data->canon(), *m_data->index(), store.chapters(), store.stats(), lang);
    m_deps.telemetry->booksWalked(m_plan.booksWalked);

    const QPointer<TriviaHub> self(this);
    auto *tools = new TriviaHubTools(
        store.stats(), int(store.missedIds().size()),
        [self] {
            if (self) {
                self->_play(triviaMissedReview());
            }
        },
        m_plan.achievements);
    // A round across the whole Bible, a Testament or the Gospels at the default level and length.
    tools->offerScopeRounds(lang, [self](TriviaScopeKind scope) {
        if (self) {
            TriviaPlayRequest request;
            request.scope = scope;
            self->_play(request);
        }
    });

    TriviaJourneyMap::Inputs map;
    map.books = *m_data->canon();
    map.index = *m_data->index();
    map.store = store.chapters();
    // With no next chapter the map keeps the default currentBookId.
    if (m_plan.next) {
        map.currentBookId = m_plan.next->first.id;
    }
    map.onOpen = [self](const CanonBook &book, std::optional<QRectF> origin) {
        if (self) {
            self->_open(book.id, origin);
        }
    };
    map.onPlay = [self](const CanonBook &book, int chapter, std::optional<QRectF> origin) {
        if (self) {
            self->_play(triviaChapterPlay(book.id, chapter), origin);
        }
    };
    map.plates = m_data->platesLoaded() ? triviaPlates(m_deps.plates) : nullptr;
    auto *journeyMap = new TriviaJourneyMap(std::move(map), nullptr, m_deps.ticker);

    // A query given in the dependencies replaces the walk up the parents; the answer is taken anew
    // at each build that gets this far.
    const bool twoPages = m_deps.twoPages ? m_deps.twoPages() : triviaShowsTwoPages(this);
    QWidget *content = nullptr;
    if (twoPages) {
        // The two-page layout gets a function rather than a finished hero, so it can ask for one
        // with the fill it needs; the column takes a ready one without fill. The function gives
        // null once the hub is gone.
        content = new TriviaHubDuoPages(
            [self](bool fill) -> QWidget * { return self ? self->hero(fill) : nullptr; }, tools, journeyMap, this, m_deps.pageQuery);
    } else {
        content = new TriviaHubColumn(hero(false), tools, journeyMap, this);
    }
    setContent(content);
}
