#pragma once

#include "features/study/application/analysis/analysis_load_state.h"
#include "features/study/application/analysis/analysis_save.h"
#include "features/study/application/analysis/analysis_service_deps.h"
#include "features/study/application/analysis/reference_weight.h"
#include "features/study/application/analysis/reference_weight_args.h"
#include "features/study/application/analysis/stored_analysis.h"
#include "models/consensus_passage.h"
#include "utils/color.h"
#include "utils/task.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class AnalysisActivityStore;
class BibleTextSource;

// The sub-tabs of a weighed pair, in order.
enum class RwTab { highlights, evidence, map, voices };

// What the weighing of a pair runs on. Left out, each is the app's or does nothing.
struct ReferenceWeightLoadDeps
{
    AnalysisServiceDeps service;
    BibleTextSource *text = nullptr;
    AnalysisActivityStore *activity = nullptr;
    // The commentators' comparisons of both passages, started once a result is there.
    std::function<void(QList<ConsensusPassage>)> prefetchVoices;
    // The app-review moment of a finished weighing.
    std::function<void()> reviewMoment;
    std::function<QDateTime()> now;
    // Saving to the studies (the view's saveAnalysisToStudies); required for save().
    std::function<Task<AnalysisSaveResult>(AnalysisActivityEntry entry, QList<NoteBlock> blocks, QString bookId, int chapter,
        int verse, QString title, QString translationId, QList<AnalysisSavedReference> references)>
        saveToStudies;
};

// The state of the weighed link between two passages: loading, done (with a result or an
// error), the texts actually sent, the streamed preview, the result, the tab, and the save.
// It reads both passages in the analysis translation, sends only text of a translation the
// AI may receive, and asks the weighing once per load; a view shows it and owns it, so
// nothing awaited touches it once it is gone.
class ReferenceWeightLoad : public QObject
{
    Q_OBJECT

public:
    static inline const QString kFallbackError = QStringLiteral("Couldn't analyze this.");

    ReferenceWeightLoad(ReferenceWeightArgs args, ReferenceWeightLoadDeps deps, QObject *parent = nullptr);
    ~ReferenceWeightLoad() override;

    const ReferenceWeightArgs &args() const { return m_args; }
    bool isLoading() const { return m_state.loading; }
    bool isDone() const { return m_state.done; }
    const std::optional<QString> &error() const { return m_state.error; }
    const QString &sourceText() const { return m_sourceText; }
    const QString &targetText() const { return m_targetText; }
    const QString &analysisTranslation() const { return m_translation; }
    const std::optional<ReferenceWeight> &partial() const { return m_state.partial; }
    const std::optional<ReferenceWeight> &result() const { return m_state.result; }
    bool isSaving() const { return m_state.saving; }
    bool isSaved() const { return m_state.saved; }
    RwTab tab() const { return m_tab; }
    void setTab(RwTab tab);

    // Reads both texts and weighs them (also "Try again").
    void load();
    // Keeps the result in the source verse's study with the target linked; nothing without
    // a result, while saving or once saved.
    void save();

    // The type's label in the reference-type table, else its name.
    static QString typeLabel(ReferenceType type);
    // The table's "#RRGGBB" as an opaque colour; `fallback` (the primary) when it has none.
    static Color typeColor(ReferenceType type, Color fallback);
    // Whether the analysis translation is set and differs from the requested one, ignoring case.
    bool showsAnalyzedOn() const;
    // Kind "reference", the source (with its end only when above its first verse) and the
    // target, the first three dimensions as shares, the type's name, now.
    AnalysisActivityEntry activity(const std::optional<ReferenceWeight> &weight) const;
    // The source (ending at its first verse unless a later end is given) and the target.
    QList<ConsensusPassage> consensusPassages() const;
    AnalysisPassageInput sourceInput(const QString &text) const;
    // The type label as its type; no book id when the target has none.
    AnalysisPassageInput targetInput(const QString &text) const;

    // The target's text in `translation`: the caller's text is the fallback only when the
    // requested translation may be sent; without a target book, or when the read is empty
    // or fails, the fallback.
    static Task<QString> loadTargetText(BibleTextSource &source, ReferenceWeightArgs args, QString translation);

Q_SIGNALS:
    void changed();

private:
    friend Task<> referenceWeightLoadRun(ReferenceWeightLoad *self, std::weak_ptr<bool> alive);
    friend Task<> referenceWeightSaveRun(ReferenceWeightLoad *self, std::weak_ptr<bool> alive);

    BibleTextSource &text() const;
    QDateTime now() const;

    ReferenceWeightArgs m_args;
    ReferenceWeightLoadDeps m_deps;
    AnalysisLoadState<ReferenceWeight> m_state;
    QString m_sourceText;
    QString m_targetText;
    QString m_translation;
    RwTab m_tab = RwTab::highlights;
    std::shared_ptr<bool> m_alive;
};
