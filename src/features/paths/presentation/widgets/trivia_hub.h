#pragma once

#include "features/paths/application/paths_home.h"
#include "features/paths/domain/trivia_index.h"
#include "features/paths/domain/trivia_play_request.h"
#include "features/paths/presentation/widgets/trivia_journey_strip.h"
#include "services/bible_canon.h"
#include "utils/async.h"
#include "utils/queued_rebuild.h"

#include <QPointer>
#include <QRectF>
#include <QWidget>

#include <functional>
#include <optional>

class AppRouter;
class AssetPackStore;
class PathsTelemetry;
class PlateIndex;
class QVBoxLayout;
class TickerProvider;
class TriviaHeadingsProvider;
class TriviaScreenData;
class TriviaProgressStore;

// Whether the shell shows two pages side by side around `view`: asked of the nearest
// foldable scope; never on the desktop shell. Tests pass their own.
using TriviaTwoPagesQuery = std::function<bool()>;
bool triviaShowsTwoPages(const QWidget *view);

// Where the hub and the journeys read their data. Left empty: the app's providers.
struct TriviaScreenDeps
{
    TriviaProgressStore *progress = nullptr;
    std::optional<SharedFuture<TriviaIndex>> index;
    std::optional<SharedFuture<QList<CanonBook>>> canon;
    TriviaHeadingsProvider *headings = nullptr;
    AssetPackStore *packs = nullptr;
    PathsTelemetry *telemetry = nullptr;
    // The plate index the plates load into; the process's when null.
    PlateIndex *plates = nullptr;
    AppRouter *router = nullptr;
    TriviaTwoPagesQuery twoPages;
    TriviaPageQuery pageQuery;
    TickerProvider *ticker = nullptr;

    // Every empty field filled from the app's providers.
    TriviaScreenDeps resolved() const;
};

// The centred muted sentence of an empty or failed page, and the centred spinner of a
// loading one.
QWidget *pathsCentredMessage(const QString &text, QWidget *parent = nullptr);
QWidget *pathsCentredSpinner(QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

// Pushes `location` on the view's router, the rectangle (when given) as the page's origin.
void triviaPush(AppRouter *router, const QString &location, std::optional<QRectF> origin);

// The trivia hub of the Paths page: the hero that invites to the next chapter (or the
// walk-complete card), the statistics and achievements, and the journey map of every book;
// one scrolling column, or two pages when the shell shows two. It builds again on every
// progress change and once the plates or headings arrive; the index and the canon are read
// once.
class TriviaHub : public QWidget
{
    Q_OBJECT

public:
    explicit TriviaHub(TriviaScreenDeps deps = {}, QWidget *parent = nullptr);
    ~TriviaHub() override;

    // How many times the content was built; the index is never read again for it.
    int buildCount() const { return m_builds; }
    // The shown content: a spinner, the unavailable message, or the column or two pages.
    QWidget *content() const { return m_content; }
    const TriviaHubPlan &plan() const { return m_plan; }

    void _play(const TriviaPlayRequest &request, std::optional<QRectF> origin = std::nullopt);
    void _open(const QString &bookId, std::optional<QRectF> origin);
    // The hero for the current plan; `fill` on the near page of two pages.
    QWidget *hero(bool fill = false);

private:
    void scheduleBuild();
    void build();
    void setContent(QWidget *content);
    StudyLanguage language() const;

    TriviaScreenDeps m_deps;
    TriviaScreenData *m_data;
    TriviaHubPlan m_plan;
    QVBoxLayout *m_column;
    QPointer<QWidget> m_content;
    QueuedRebuild m_buildQueue{this, [this] { build(); }};
    int m_builds = 0;
};
