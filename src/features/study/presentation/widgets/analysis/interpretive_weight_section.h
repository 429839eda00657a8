#pragma once

#include "features/study/application/analysis/analysis_orbit_map.h"
#include "features/study/application/analysis/interpretive_section.h"
#include "features/topic_orbit/domain/orbit_graph.h"
#include "utils/queued_rebuild.h"

#include <QPointer>
#include <QWidget>

#include <chrono>
#include <memory>
#include <optional>

class AnimationController;
class AuthStore;
class InterpretiveHighlightStack;
class InterpretivePassageHighlightCard;
class InterpretivePassagePreview;
class QGraphicsOpacityEffect;
class QVBoxLayout;
class SenseLegendInset;
class TickerProvider;

// The Highlights teaser of the panel before a result: the passage washing while nothing is
// tinted yet, cross-faded (400 ms) into the live tinted passage once the streamed preview
// has highlights; below it, once the preview has senses, "Reading weight" and the senses'
// legend, fed as they grow.
class InterpretiveHighlightsTeaser : public QWidget
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kFade{400};

    InterpretiveHighlightsTeaser(const QString &text, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);
    ~InterpretiveHighlightsTeaser() override;

    void setPartial(const std::optional<InterpretiveWeight> &partial);
    // 0 the washing passage, 1 the tinted one.
    double highlightShare() const;
    InterpretivePassageHighlightCard *card() const { return m_card; }
    SenseLegendInset *legend() const { return m_legend; }

private:
    void applyFade();

    QString m_text;
    TickerProvider *m_ticker;
    QVBoxLayout *m_column;
    QWidget *m_stackBox;
    InterpretivePassagePreview *m_preview;
    QGraphicsOpacityEffect *m_previewFade;
    InterpretivePassageHighlightCard *m_card = nullptr;
    QGraphicsOpacityEffect *m_cardFade = nullptr;
    SenseLegendInset *m_legend = nullptr;
    AnimationController *m_fade;
};

// The analysis of the interpretive tab and panel over its state object: in the tab (no
// section) the tinted passage with its word map, the weight card (beside the senses graphs
// when wide) and the evidence; in the panel one sub-tab's body, or before a result the
// sub-tab's teaser and prompt. It owns the state: destroying the view ends the section.
// Changes rebuild once per turn of the event loop; while a result streams in, the tinted
// passage and its legend are fed in place, so each row fades in once.
class InterpretiveWeightSection : public QWidget
{
    Q_OBJECT

public:
    static inline const QString kDefaultPrompt
        = QStringLiteral("Generate an AI weighting of how this passage reads across the senses of Scripture, by tradition.");

    struct Options
    {
        bool wide = false;
        // None in the tab.
        std::optional<InterpretiveSection> section;
        TickerProvider *ticker = nullptr;
        // Whose sign-in offers the generation again after a signed-out failure; default: the
        // app's.
        AuthStore *auth = nullptr;
    };

    InterpretiveWeightSection(
        InterpretiveAnalysisSection::Inputs inputs, InterpretiveAnalysisSection::Deps deps, Options options, QWidget *parent = nullptr);
    ~InterpretiveWeightSection() override;

    InterpretiveAnalysisSection *state() const { return m_state; }
    void setSection(std::optional<InterpretiveSection> section);
    void setWide(bool wide);
    // The loaded text replaces the shown one; the analysis state goes on.
    void setPassageText(const QString &text, bool analysable);

    // What the body shows now (for hosts and tests).
    InterpretiveHighlightStack *stack() const { return m_stack; }
    // The panel's Highlights teaser while it shows.
    InterpretiveHighlightsTeaser *teaser() const { return m_teaser; }
    bool showsGraphs() const { return m_graphs; }
    // The prompt or error of the footer shown, "" when none; signed out, the sign-in
    // notice's sentence.
    QString footerText() const { return m_footer; }
    // "Generate analysis", "Retry", or "" when the footer has no button.
    QString buttonText() const { return m_button; }
    // The word map's graph, built once per result.
    const std::shared_ptr<const OrbitGraph> &graph() const { return m_graph; }
    int rebuilds() const { return m_rebuilds; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void rebuild();
    QWidget *footer(const QString &prompt, QWidget *parent);
    QWidget *weightCard(bool titled, QWidget *parent);
    QWidget *mapTab(QWidget *parent);
    QWidget *tabBody(QWidget *parent);
    QWidget *panelBody(QWidget *parent);

    InterpretiveAnalysisSection *m_state;
    Options m_options;
    QueuedRebuild m_queued;
    QVBoxLayout *m_column;
    QWidget *m_body = nullptr;
    InterpretiveHighlightStack *m_stack = nullptr;
    QPointer<InterpretiveHighlightsTeaser> m_teaser;
    bool m_streamingStack = false;
    bool m_graphs = false;
    QString m_footer;
    QString m_button;
    std::shared_ptr<const AnalysisOrbitSpec> m_spec;
    std::shared_ptr<const OrbitGraph> m_graph;
    std::optional<InterpretiveWeight> m_graphFor;
    int m_rebuilds = 0;
};
