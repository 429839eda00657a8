#pragma once

#include "features/analyze/application/analyze_query_controller.h"
#include "features/analyze/domain/analyze_home_data.h"
#include "features/analyze/presentation/widgets/analyze_history_lists.h"
#include "features/analyze/presentation/widgets/analyze_setup_sections.h"

#include <QWidget>

#include <functional>

class QVBoxLayout;
class TickerProvider;

// Which of the hub's sections a page shows: everything in one column, the half that sits
// with the selection tools, or the other half.
enum class AnalyzeSectionsPart { all, setup, discovery };

// What the sections' taps hand back to the hub.
struct AnalyzeContextualActions
{
    AnalyzeSectionActions top;
    std::function<void(const AnalysisPair &)> onClassicPair;
    std::function<void(const StarterCluster &)> onStarterCluster;
    AnalyzeHistoryActions history;
    std::function<void()> onSeeAllPairs;
    std::function<void()> onSeeAllVerses;
    std::function<void()> onSeeAllClusters;
};

// The hub below its tools. `all`: the top card, classic verses, classic pairs, starter
// clusters, "Saved", "Recent"; `setup`: "Saved", "Recent", classic verses, starter
// clusters; `discovery`: the top card, classic pairs. A new selection only reaches the top
// card; new home data builds the rest again.
class AnalyzeContextualSections : public QWidget
{
    Q_OBJECT

public:
    AnalyzeContextualSections(const AnalyzeHomeData &home, const AnalyzeQueryState &state, AnalyzeSectionsPart part,
        AnalyzeContextualActions actions, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    void setInputs(const AnalyzeHomeData &home, const AnalyzeQueryState &state);
    AnalyzeSectionsPart part() const { return m_part; }
    // Null in the `setup` part.
    AnalyzeTopCard *topCard() const { return m_topCard; }
    // The sections shown, top to bottom: a rail by its title, the others by object name.
    QStringList sectionNames() const;

private:
    void build(const AnalyzeHomeData &home, const AnalyzeQueryState &state);

    AnalyzeSectionsPart m_part;
    AnalyzeContextualActions m_actions;
    TickerProvider *m_ticker;
    QVBoxLayout *m_column;
    AnalyzeTopCard *m_topCard = nullptr;
    QList<QWidget *> m_sections;
    AnalyzeHomeData m_home;
};
