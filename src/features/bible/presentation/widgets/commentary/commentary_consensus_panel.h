#pragma once

#include "features/bible/application/commentary/consensus_passage.h"
#include "features/bible/presentation/widgets/commentary/commentary_consensus_view.h"
#include "services/commentary/commentary_voice.h"
#include "shared/widgets/feature_views/bible_views.h"
#include "utils/async.h"
#include "utils/queued_rebuild.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class CommentaryConsensusService;
class QLabel;
class QVBoxLayout;
class TickerProvider;

// Starts, without waiting, the comparison of every passage of a generated analysis that
// has at least two voices and none kept, as part of that analysis; open comparisons of
// those passages join it. `voices` and `localLookup`: the process's and the study store's
// when left out.
void prefetchVoicesFor(
    const QList<ConsensusPassage> &passages, ConsensusPassageVoices *voices = nullptr, ConsensusLocalLookup localLookup = {});

// The commentator comparison beside an AI passage analysis: the commentators of one of its
// passages (choice chips when there are several), a note when fewer than two wrote on it,
// otherwise the comparison, which runs together with the analysis. Each passage's voices
// are loaded once per panel (through the process's ten-minute cache).
class CommentaryConsensusPanel : public QWidget
{
    Q_OBJECT

public:
    static inline const QString kNotice
        = QStringLiteral("The comparison runs with the analysis \u2014 generate it and the commentators are compared too.");

    struct Config
    {
        QList<ConsensusPassage> passages;
        bool wide = false;
        // The analysis is generated or being generated: the comparison runs with it.
        bool withAnalysis = false;
        std::function<void()> onGenerateAnalysis;
    };

    using VoiceLoader = ConsensusPanelDeps::VoiceLoader;
    using Deps = ConsensusPanelDeps;

    explicit CommentaryConsensusPanel(Config config, QWidget *parent = nullptr, Deps deps = {});
    ~CommentaryConsensusPanel() override;

    // The host built the panel again: new passages or flags, the chosen index kept.
    void setConfig(Config config);

    // The chosen passage's position, clamped to the list; -1 without passages.
    int index() const;
    QList<QWidget *> chips() const { return m_chips; }
    // The title, the note for fewer than two voices, and the comparison; none while absent.
    QString title() const;
    QString note() const;
    CommentaryConsensusView *view() const { return m_view; }
    bool isLoading() const { return m_loading; }

private:
    void choose(int index);
    void rebuild();
    SharedFuture<QList<CommentaryVoice>> voicesOf(const ConsensusPassage &passage);
    QWidget *chipRow(int chosen);
    QWidget *comparisonFor(const ConsensusPassage &passage, const QList<CommentaryVoice> &voices);

    Config m_config;
    Deps m_deps;
    int m_index = 0;
    QHash<ConsensusPassage, SharedFuture<QList<CommentaryVoice>>> m_voiceLoads;
    QueuedRebuild m_rebuild;
    QVBoxLayout *m_column;
    QList<QWidget *> m_chips;
    QLabel *m_title = nullptr;
    QString m_note;
    bool m_loading = false;
    // Kept while the passage and its number of voices stay the same.
    QPointer<CommentaryConsensusView> m_view;
    QString m_viewKey;
};
