#pragma once

#include "features/insights/domain/frequency_seed.h"
#include "features/insights/domain/insights_scope.h"
#include "features/insights/domain/insights_tab.h"
#include "shared/widgets/screen_factory.h"
#include "utils/task.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class AppLifecycle;
class BibleCanon;
class InsightsSectionTelemetry;
class InsightsTelemetry;
class LexiconService;
class InsightsCardsBody;
class InsightsHeader;
class InsightsProviders;
class InsightsScopeBar;
class InsightsTabStrip;
class QVBoxLayout;
class Scheduler;
class TranslationStore;
struct TermFrequencyMemory;

// What opens an insights page: the route's arguments, or the host that embeds it.
struct InsightsScreenArgs
{
    QString bookId;
    // None: the whole book.
    std::optional<int> chapter;
    // A Strong's number or a topic id for the term-frequency card to follow.
    QString strong;
    QString topic;
    // A section key to open and keep in view while the cards above it load.
    QString focus;
    // In the reader's inspector: no back button, no telemetry, the surface colour.
    bool embedded = false;
    // The host's close action; none: no close button.
    std::function<void()> onClose;
    // The header's back action; none: no back button.
    std::function<void()> onBack;
};

struct InsightsScreenDeps
{
    // Defaults: the app's (AppStores, BibleCanon::instance(), Scheduler::system()).
    InsightsProviders *providers = nullptr;
    BibleCanon *canon = nullptr;
    TranslationStore *translations = nullptr;
    Scheduler *scheduler = nullptr;
    // Defaults: InsightsTelemetry::instance(), AppLifecycle::instance().
    InsightsTelemetry *telemetry = nullptr;
    AppLifecycle *lifecycle = nullptr;
    // Default: LexiconService::instance(); names a Strong's seed.
    LexiconService *lexicons = nullptr;
};

// The overview page of one Bible book: its name over "INSIGHTS", the switch between the
// whole book and one chapter, the tabs the book's sections fill, and under the chosen
// tab a scrolling column of cards. The scope changes only through the scope bar.
class InsightsScreen : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kMaxWidth = 760;

    explicit InsightsScreen(InsightsScreenArgs args, InsightsScreenDeps deps = {}, QWidget *parent = nullptr);
    ~InsightsScreen() override;

    const QString &bookId() const { return m_args.bookId; }
    const InsightsScope &scope() const { return m_scope; }
    int chapter() const { return m_chapter; }
    // The tab the user wants, and the one shown (the first offered when that one is not).
    InsightsTab wantedTab() const { return m_tab; }
    InsightsTab shownTab() const { return m_shownTab; }
    QList<InsightsTab> offeredTabs() const { return m_offered; }
    QString title() const { return m_title; }
    QString scopeLabel() const { return m_caption; }
    // The series the frequency card follows: from the topic at once, from a Strong's number
    // once the lexicon has answered; none when the lookup failed.
    const std::optional<FrequencySeed> &seed() const { return m_seed; }
    // How many times the focused section was scrolled into view so far.
    int focusScrolls() const { return m_focusScrolls; }

    InsightsHeader *header() const { return m_header; }
    InsightsScopeBar *scopeBar() const { return m_scopeBar; }
    InsightsTabStrip *tabStrip() const { return m_tabStrip; }
    InsightsCardsBody *cards() const { return m_cards; }

    // The host's close action.
    void requestClose();

    // The tab the next page opened without a focus, Strong's number or topic shows.
    static InsightsTab lastTab();
    static void setLastTabForTesting(InsightsTab tab);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // A chapter past the book's end reads as its last, one below 1 as the first.
    void keepChapterInBook();
    void rebuild();
    void chooseScope(const InsightsScope &scope);
    void stepChapter(int chapter);
    void selectTab(InsightsTab tab);
    void focusTick();
    static Task<> resolveStrongSeed(QPointer<InsightsScreen> self, LexiconService *lexicons, QString strong);
    void scrollIntoView(QWidget *card);

    InsightsScreenArgs m_args;
    InsightsScreenDeps m_deps;
    InsightsScope m_scope;
    int m_chapter;
    InsightsTab m_tab;
    InsightsTab m_shownTab;
    QList<InsightsTab> m_offered;
    QString m_title;
    QString m_caption;
    std::optional<QString> m_builtContext;
    std::optional<FrequencySeed> m_seed;
    // The frequency cards' measure, kept across scopes.
    std::shared_ptr<TermFrequencyMemory> m_frequencyMemory;
    int m_focusTicks = 0;
    int m_focusScrolls = 0;
    std::optional<quint64> m_focusTimer;
    InsightsHeader *m_header = nullptr;
    InsightsScopeBar *m_scopeBar = nullptr;
    InsightsTabStrip *m_tabStrip = nullptr;
    QVBoxLayout *m_top = nullptr;
    InsightsCardsBody *m_cards = nullptr;
    InsightsSectionTelemetry *m_sectionTelemetry = nullptr;
};

// The page's arguments from a match of "/insights/:bookId": a missing or non-numeric
// "chapter" is the whole book.
InsightsScreenArgs insightsScreenArgs(const RouteMatch &match);

// Registers "InsightsScreen" for "/insights/:bookId": the full page with its back action.
void registerInsightsScreens(ScreenFactory &screens);
