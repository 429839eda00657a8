#pragma once

#include "features/study/application/analysis/reference_weight_load.h"
#include "utils/color.h"
#include "utils/queued_rebuild.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class AnalysisSaveButton;
class AnimationController;
class OrbitGraph;
class QToolButton;
class QVBoxLayout;
class RwToastTimer;
class TickerProvider;
struct AnalysisOrbitSpec;

// A failed analysis: the sentence, centred and muted, and "Try again" under it.
class RwError : public QWidget
{
    Q_OBJECT

public:
    RwError(const QString &message, std::function<void()> onRetry, QWidget *parent = nullptr);

    QString message() const { return m_message; }
    QWidget *retryButton() const { return m_retry; }

private:
    QString m_message;
    QWidget *m_retry;
};

// The two passages as boxes joined by an edge whose dots pulse in the type's colour, with
// arrowheads at both ends; 44 pixels high.
class RwTwoNodeGraph : public QWidget
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kFlow{2800};

    RwTwoNodeGraph(
        const QString &sourceRef, const QString &targetRef, Color color, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);
    ~RwTwoNodeGraph() override;

    QSize sizeHint() const override;
    double flow() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QString m_source;
    QString m_target;
    Color m_color;
    AnimationController *m_flow;
};

// The weighed pair's header: back, Save once a result exists, the type chip (a tap shows
// the "Reference Type" toast for 2600 ms, as does the first frame), "Analyze Reference" and
// the two-node graph.
class RwHeader : public QWidget
{
    Q_OBJECT

public:
    struct Inputs
    {
        QString sourceRef;
        QString targetRef;
        QString typeLabel;
        Color typeColor;
        std::function<void()> onClose;
        std::function<void()> onSave; // none before a result
        bool saved = false;
        bool desktop = false;
    };

    explicit RwHeader(Inputs inputs, QWidget *parent = nullptr, TickerProvider *ticker = nullptr, Scheduler *scheduler = nullptr);
    ~RwHeader() override;

    QToolButton *backButton() const { return m_back; }
    AnalysisSaveButton *saveButton() const { return m_save; }
    QWidget *typeChip() const { return m_chip; }
    bool toastVisible() const;
    // The toast's opacity now (0 hidden .. 1 shown).
    double toastOpacity() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void placeToast();

    Inputs m_inputs;
    QToolButton *m_back;
    AnalysisSaveButton *m_save = nullptr;
    QWidget *m_chip;
    QPointer<QWidget> m_toast;
    RwToastTimer *m_timer;
    AnimationController *m_fade;
};

// The weighed link between two passages (the reader's reference lists, the analysis
// sheet): it starts weighing when made, shows the stages and the streamed shares, then the
// result under "Highlights", "Evidence", "Map" and "Voices"; Save keeps it in the source
// verse's study with the target linked.
class ReferenceWeightView : public QWidget
{
    Q_OBJECT

public:
    struct Deps
    {
        ReferenceWeightLoadDeps load;
        TickerProvider *ticker = nullptr;
        // The commentators over both passages (the Voices tab); default: the commentator
        // comparison panel, narrow, comparing on its own.
        std::function<QWidget *(QList<ConsensusPassage> passages, QWidget *parent)> voices;
    };

    ReferenceWeightView(ReferenceWeightArgs args, std::function<void()> onBack, QString key = {}, QWidget *parent = nullptr);
    ReferenceWeightView(ReferenceWeightArgs args, std::function<void()> onBack, QString key, Deps deps, QWidget *parent = nullptr);
    ~ReferenceWeightView() override;

    const ReferenceWeightArgs &args() const { return m_load->args(); }
    ReferenceWeightLoad *load() const { return m_load; }
    QToolButton *backButton() const;
    RwHeader *header() const { return m_header; }
    QWidget *body() const { return m_body; }
    // How often the view has rebuilt from its state (a streamed preview is one rebuild).
    int rebuilds() const { return m_rebuilds; }
    // The word map's graph, built once per result.
    const std::shared_ptr<const OrbitGraph> &graph() const { return m_graph; }

private:
    void rebuild();
    void rebuildHeader();
    QWidget *loadingBody();
    QWidget *resultBody();
    QWidget *tabBody();
    QWidget *mapTab(QWidget *parent);

    std::function<void()> m_onBack;
    Deps m_deps;
    ReferenceWeightLoad *m_load;
    QueuedRebuild m_queued;
    int m_rebuilds = 0;
    QVBoxLayout *m_column;
    RwHeader *m_header = nullptr;
    bool m_headerHasSave = false;
    bool m_headerSaved = false;
    QWidget *m_body = nullptr;
    // The streaming body inside m_body, fed in place while the weighing runs.
    QWidget *m_feeding = nullptr;
    std::shared_ptr<const AnalysisOrbitSpec> m_spec;
    std::shared_ptr<const OrbitGraph> m_graph;
    std::optional<ReferenceWeight> m_graphFor;
};
