#pragma once

#include "features/bible/presentation/widgets/commentary/consensus_result_body.h"
#include "features/bible/presentation/widgets/commentary/consensus_view_column.h"
#include "models/chapter_summary_records.h"
#include "services/commentary/commentary_voice.h"
#include "utils/queued_rebuild.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class CommentaryConsensusService;
class ConsensusViewModel;
class TickerProvider;

// The commentator comparison of one verse or passage: the introduction with its compare
// button, the result streaming in and kept, or the failure with "Try again". Its state is
// a ConsensusViewModel; the view shows it, at most one rebuild per event, keeping the rose
// and the cards that did not change (an opened card stays open while the list streams).
// Removing the view leaves its run going.
class CommentaryConsensusView : public QWidget
{
    Q_OBJECT

public:
    struct Config
    {
        QString referenceLabel;
        QList<CommentaryVoice> voices;
        // Two columns: the chart beside the sections.
        bool wide = false;
        // Part of an AI passage analysis: runs by itself, as part of it.
        bool withAnalysis = false;
        // Shown in the introduction in place of the compare button.
        std::optional<QString> notice;
        std::function<void()> onGenerateAnalysis;
        // A split sheet: the content beside a side column of senses.
        bool split = false;
        QWidget *splitHeader = nullptr;
        std::function<void()> onClose;
        // When given, the voices open their chapter summaries and the doors row is shown.
        std::optional<ChapterScope> scope;
        // The process's when null.
        CommentaryConsensusService *service = nullptr;
        ConsensusDoorDeps doorDeps;
        TickerProvider *ticker = nullptr;
    };

    explicit CommentaryConsensusView(Config config, QWidget *parent = nullptr);
    ~CommentaryConsensusView() override;

    // The host built the view again: turning on starts a run as part of the analysis
    // when the view is idle.
    void setWithAnalysis(bool withAnalysis);

    ConsensusViewModel &model() const { return *m_model; }
    ConsensusSplitLayout *splitLayout() const { return m_column.split(); }
    // Rebuilds so far, for tests of the once-per-event rule.
    int rebuildCount() const { return m_rebuilds; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void rebuild();
    QList<ConsensusPiece> content();
    // The doors row under the comparison with a scope, kept across rebuilds; none without.
    QWidget *door();

    Config m_config;
    ConsensusViewModel *m_model;
    QueuedRebuild m_rebuild;
    ConsensusViewColumn m_column;
    QPointer<QWidget> m_doors;
    int m_rebuilds = 0;
};
