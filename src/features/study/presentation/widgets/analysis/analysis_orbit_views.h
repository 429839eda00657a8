#pragma once

#include "features/study/application/analysis/analysis_orbit_map.h"
#include "features/topic_orbit/domain/orbit_graph.h"
#include "features/topic_orbit/domain/orbit_relation.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class OrbitMapPanel;
class TickerProvider;

// The word map of an analysis: its graph (buildAnalysisOrbitGraph) on the orbit map
// engine, the legend above, and a card for the tapped node.

// The reader location "Read in Bible" goes to for a passage: book, chapter and verse as
// query values (so an id holding "&" or "=" stays one value), then the landing flash.
// None unless all three are known.
std::optional<QString> analysisReadInBibleLocation(const AnalysisOrbitPassage &passage);

// A wrapping row of legend entries: the centre's role, "Reference" when there are other
// passages, then each dimension in its colour.
class AnalysisOrbitLegend : public QWidget
{
    Q_OBJECT

public:
    explicit AnalysisOrbitLegend(const AnalysisOrbitSpec &spec, QWidget *parent = nullptr);

    QStringList labels() const { return m_labels; }

private:
    QStringList m_labels;
};

// The card of a tapped node: a passage (its tinted text, summary, phrase count and "Read
// in Bible" off the centre), a dimension (its share, note and carriers) or a phrase (in
// context); the node's label alone for anything else.
class AnalysisOrbitCard : public QWidget
{
    Q_OBJECT

public:
    AnalysisOrbitCard(const OrbitNode &node, const AnalysisOrbitSpec &spec, std::function<void()> close,
        const std::optional<OrbitRelation> &relation = std::nullopt, QWidget *parent = nullptr);

    QString eyebrow() const { return m_eyebrow; }
    QString title() const { return m_title; }
    // The plain body lines, in order.
    QStringList lines() const { return m_lines; }
    // "Read in Bible", when the card has it.
    QWidget *readInBible() const { return m_read; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_eyebrow;
    QString m_title;
    QStringList m_lines;
    QWidget *m_read = nullptr;
};

// The map of a graph and its spec, 360 px high with the legend and the hint; fewer than
// four nodes: "Nothing to map yet — this analysis tinted no phrases." instead.
class AnalysisOrbitView : public QWidget
{
    Q_OBJECT

public:
    AnalysisOrbitView(std::shared_ptr<const OrbitGraph> graph, std::shared_ptr<const AnalysisOrbitSpec> spec, QWidget *parent = nullptr,
        TickerProvider *ticker = nullptr);

    // Null for the empty view.
    OrbitMapPanel *panel() const { return m_panel; }
    bool isEmptyView() const { return !m_panel; }

private:
    std::shared_ptr<const OrbitGraph> m_graph;
    std::shared_ptr<const AnalysisOrbitSpec> m_spec;
    OrbitMapPanel *m_panel = nullptr;
};
