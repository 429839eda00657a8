#pragma once

#include "features/study/application/analysis/analysis_load_state.h"
#include "features/study/application/analysis/analysis_orbit_map.h"
#include "features/study/application/analysis/analysis_save.h"
#include "features/study/application/analysis/multi_reference_weight.h"
#include "features/study/application/analysis/multi_reference_weight_args.h"
#include "features/study/application/analysis/stored_analysis.h"
#include "features/topic_orbit/domain/orbit_graph.h"
#include "models/consensus_passage.h"
#include "services/analysis/analysis_activity_store.h"
#include "utils/color.h"
#include "utils/task.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class BibleTextSource;
class MultiReferenceWeightService;
class Scheduler;

// The inputs with every repeat of an earlier one left out, in order: a repeat has a label
// matching a kept one's (sameRefLabel) or the location key of a kept one.
QList<MultiRefInput> uniqueMultiRefInputs(const QList<MultiRefInput> &refs);
// None for an empty book id; else the book id lower-cased with every run of blanks or "_"
// as "-", then "|chapter|verse|verseEnd" ("1_john" and "1 John" name one passage).
std::optional<QString> multiRefLocationKey(const MultiRefInput &input);

// The synthesis view's tabs, in the bar's order.
enum class MrTab { synthesis, references, evidence, map, voices };
inline const QStringList kMrTabLabels = {
    QStringLiteral("Synthesis"), QStringLiteral("References"), QStringLiteral("Evidence"), QStringLiteral("Map"), QStringLiteral("Voices")};
// 0 synthesis, 1 references, 3 map, 4 voices; 2 and any other index evidence.
MrTab mrTabAt(int index);

// The loading line's stages for `inputs` references.
QStringList mrLoadingStages(int inputs);

// One satellite of the hub graph.
struct MrSpoke
{
    QString label;
    Color color;

    bool operator==(const MrSpoke &) const = default;
};

// The first per-reference entry whose ref is `label`, exactly or by sameRefLabel; none
// without a result or a match.
const PerReference *mrEntryFor(const MultiReferenceWeight *weight, const QString &label);
// That entry's target highlights; none when there is no entry.
QList<ReferenceHighlight> mrRefHighlights(const MultiReferenceWeight *weight, const QString &label);
// The source phrases tinted for highlight-by: all for none ("All"), else those whose refs
// hold it.
QList<ReferenceHighlight> mrSourceHighlights(const MultiReferenceWeight &weight, std::optional<int> highlightBy);
// The entry at `focused` held to the entries; none when there are none.
const PerReference *mrClampedEntry(const MultiReferenceWeight &weight, int focused);

// The hub's box height for `spokes` satellites: 42 px each, held to 126..252.
double mrHubBoxHeight(int spokes);

// How the view reads texts, synthesises, records and saves. Left out: the app's.
struct MultiReferenceWeightLoadDeps
{
    BibleTextSource *text = nullptr;
    const MultiReferenceWeightService *service = nullptr;
    AnalysisActivityStore *activity = nullptr;
    // The 10-s limits of the text reads and the entry's time.
    Scheduler *scheduler = nullptr;
    // The commentators' comparison started for these passages (the source only); none
    // started when left out (the synthesis view passes the app's).
    std::function<void(QList<ConsensusPassage>)> prefetchVoices;
    // The review moment of a finished synthesis; default: the app's review service.
    std::function<void()> reviewMoment;
    // Saves into studies (saveAnalysisToStudies's arguments from `entry` on); required to
    // save. A view passes the form that tells the user in its window.
    std::function<Task<AnalysisSaveResult>(AnalysisActivityEntry entry, QList<NoteBlock> blocks, QString bookId, int chapter,
        int verse, QString title, QString translationId, QList<AnalysisSavedReference> references)>
        save;
};

// The multi-reference synthesis view's state: it reads the source and each reference in
// the analysis translation, asks the synthesis with streamed previews, records the finished
// one, and saves it. The view owns it; whatever it awaited is dropped once it is gone.
class MultiReferenceWeightLoad : public QObject
{
    Q_OBJECT

public:
    static inline const QString kFailure = QStringLiteral("Couldn't analyze this.");
    static constexpr std::chrono::milliseconds kTextLimit{10000};

    // The references are deduplicated here, once.
    explicit MultiReferenceWeightLoad(MultiReferenceWeightArgs args, MultiReferenceWeightLoadDeps deps = {}, QObject *parent = nullptr);
    ~MultiReferenceWeightLoad() override;

    const MultiReferenceWeightArgs &args() const { return m_args; }
    const QList<MultiRefInput> &refs() const { return m_args.refs; }

    bool isLoading() const { return m_state.loading; }
    bool isDone() const { return m_state.done; }
    const std::optional<QString> &error() const { return m_state.error; }
    const QString &sourceText() const { return m_sourceText; }
    const QStringList &referenceTexts() const { return m_referenceTexts; }
    const QString &analysisTranslation() const { return m_analysisTranslation; }
    const std::optional<MultiReferenceWeight> &partial() const { return m_state.partial; }
    // One object per finished load: a new load's result is another object.
    std::shared_ptr<const MultiReferenceWeight> result() const { return m_state.result; }
    bool isSaving() const { return m_state.saving; }
    bool isSaved() const { return m_state.saved; }

    int tab() const { return m_tab; }
    void setTab(int tab);
    // None: "All".
    std::optional<int> highlightBy() const { return m_highlightBy; }
    void setHighlightBy(std::optional<int> highlightBy);
    int focusedReference() const { return m_focused; }
    void setFocusedReference(int index);

    // Runs the load (at creation and by "Try again"); completes when it settled or the
    // state went.
    Task<> load();
    // Reads one reference's text; never fails: the caller's text under an AI-eligible
    // requested translation, else "", stands in for anything unread.
    Task<QString> loadRefText(MultiRefInput input, QString analysisTranslation);
    // Nothing without a result, while saving or once saved. A store that throws is logged
    // and leaves Save usable.
    Task<> save();

    // Label → the text read for it, in the order of the references.
    MultiRefTexts refTextByRef() const;
    // The result's entries once it has some, else the inputs; all in the primary colour.
    QList<MrSpoke> spokes() const;
    // The hub's selected satellite: highlight-by − 1, or −1 for "All".
    int selectedSpoke() const;
    // Focuses reference i; highlight-by i + 1 only once the result has entries.
    void selectSpoke(int index);
    // Whether the note that names the analysed translation shows.
    bool showsTranslationNote() const;

    AnalysisActivityEntry activityEntry(const MultiReferenceWeight &weight) const;
    // The source, then each reference.
    QList<ConsensusPassage> consensusPassages() const;
    QList<AnalysisPassageInput> referenceInputs(const MultiRefTexts &textByRef) const;
    AnalysisPassageInput sourceInput() const;

    // The map of the current result, built once per result object; none without one.
    struct Map
    {
        std::shared_ptr<const AnalysisOrbitSpec> spec;
        std::shared_ptr<const OrbitGraph> graph;
    };
    const Map *map();
    int mapBuilds() const { return m_mapBuilds; }

Q_SIGNALS:
    void changed();

private:
    static Task<> runLoad(QPointer<MultiReferenceWeightLoad> self, MultiReferenceWeightLoadDeps deps, MultiReferenceWeightArgs args);
    static Task<> runSave(QPointer<MultiReferenceWeightLoad> self, MultiReferenceWeightLoadDeps deps, AnalysisActivityEntry entry,
        QList<NoteBlock> blocks, QList<AnalysisSavedReference> references, MultiReferenceWeightArgs args);
    Scheduler &scheduler() const;

    MultiReferenceWeightArgs m_args;
    MultiReferenceWeightLoadDeps m_deps;
    AnalysisLoadState<MultiReferenceWeight, std::shared_ptr<const MultiReferenceWeight>> m_state;
    QString m_sourceText;
    QStringList m_referenceTexts;
    QString m_analysisTranslation;
    int m_tab = 0;
    std::optional<int> m_highlightBy;
    int m_focused = 0;
    std::shared_ptr<const MultiReferenceWeight> m_mapResult;
    std::optional<Map> m_map;
    int m_mapBuilds = 0;
};
