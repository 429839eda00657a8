// The insights page embedded in the reader's inspector on Genesis 1 with warm providers:
// built, laid out and first painted at the inspector's width; a switch of the scope from
// the chapter to the whole book and back, which builds the shown tab's cards again; and
// the seen rule over five section rectangles, as one telemetry tick applies it.

#include "bench_support.h"
#include "bench_widget_main.h"

#include "features/insights/application/insights_providers.h"
#include "features/insights/domain/insights_tab.h"
#include "features/insights/presentation/screens/insights_screen.h"
#include "features/insights/presentation/widgets/insights_scope_bar.h"
#include "services/bible/translation_store.h"
#include "services/bible_canon.h"
#include "services/lifecycle/app_lifecycle.h"
#include "services/preferences/preference_store.h"
#include "shared/widgets/insights_toggle.h"

#include <QImage>
#include <QPainter>

namespace {

struct BenchInsightsWorld
{
    BibleCanon canon{BibleCanon::Deps{&BenchSupport::generatedAssets()}};
    InsightsProviders providers{InsightsProvidersDeps{nullptr, &canon, nullptr, nullptr, {}}};
    MemoryPreferenceStore prefs;
    TranslationStore translations{prefs};
    AppLifecycle lifecycle;

    BenchInsightsWorld()
    {
        // Warm: the canon and the book name are in place, as on a second opening.
        BenchSupport::runToEnd(canon.books());
        InsightsScreenArgs args;
        args.bookId = QStringLiteral("genesis");
        args.chapter = 1;
        args.embedded = true;
        InsightsScreen warm(args, deps());
    }

    InsightsScreenDeps deps()
    {
        InsightsScreenDeps deps;
        deps.providers = &providers;
        deps.canon = &canon;
        deps.translations = &translations;
        deps.lifecycle = &lifecycle;
        return deps;
    }
};

BenchInsightsWorld &benchInsightsWorld()
{
    static BenchInsightsWorld world;
    return world;
}

void BM_InsightsPageEmbeddedFirstPaint(benchmark::State &state)
{
    BenchInsightsWorld &world = benchInsightsWorld();
    QImage target(436, 800, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        InsightsScreenArgs args;
        args.bookId = QStringLiteral("genesis");
        args.chapter = 1;
        args.embedded = true;
        args.onClose = [] {};
        InsightsScreen page(args, world.deps());
        page.resize(436, 800);
        page.setAttribute(Qt::WA_DontShowOnScreen);
        page.show();
        QPainter painter(&target);
        page.render(&painter);
    }
}
BENCHMARK(BM_InsightsPageEmbeddedFirstPaint)->Unit(benchmark::kMillisecond);

void BM_InsightsPageScopeSwitch(benchmark::State &state)
{
    BenchInsightsWorld &world = benchInsightsWorld();
    InsightsScreenArgs args;
    args.bookId = QStringLiteral("genesis");
    args.chapter = 1;
    args.embedded = true;
    InsightsScreen page(args, world.deps());
    page.resize(436, 800);
    page.setAttribute(Qt::WA_DontShowOnScreen);
    page.show();
    QImage target(436, 800, QImage::Format_ARGB32_Premultiplied);
    bool whole = false;
    for (auto _ : state) {
        whole = !whole;
        page.scopeBar()->toggle()->segments().at(whole ? 0 : 1)->click();
        QPainter painter(&target);
        page.render(&painter);
    }
}
BENCHMARK(BM_InsightsPageScopeSwitch)->Unit(benchmark::kMillisecond);

void BM_InsightsSectionSeenFiveCards(benchmark::State &state)
{
    const QRectF viewport(0, 140, 436, 660);
    QList<QRectF> cards;
    for (int i = 0; i < 5; ++i) {
        cards.append(QRectF(16, 100 + i * 260, 404, 248));
    }
    for (auto _ : state) {
        int seen = 0;
        for (const QRectF &card : cards) {
            seen += insightsSectionSeen(card, viewport) ? 1 : 0;
        }
        benchmark::DoNotOptimize(seen);
    }
}
BENCHMARK(BM_InsightsSectionSeenFiveCards)->Unit(benchmark::kNanosecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
