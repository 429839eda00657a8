#pragma once

#include "features/study/application/analysis/analysis_load_state.h"
#include "features/study/application/analysis/analysis_save.h"
#include "features/study/application/analysis/analysis_service_deps.h"
#include "features/study/application/analysis/analysis_text_runs.h"
#include "features/study/application/analysis/topic_verse_weight.h"
#include "utils/color.h"
#include "utils/task.h"

#include <QDateTime>
#include <QHash>
#include <QObject>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class AnalysisActivityStore;
class BibleTextSource;

// What the weighing of a verse's topics runs on. Left out, each is the app's or does nothing.
struct TopicVerseWeightLoadDeps
{
    AnalysisServiceDeps service;
    BibleTextSource *text = nullptr;
    AnalysisActivityStore *activity = nullptr;
    std::function<void()> reviewMoment;
    std::function<QDateTime()> now;
    // Saving to the studies (the view's saveAnalysisToStudies); required for save().
    std::function<Task<AnalysisSaveResult>(
        AnalysisActivityEntry entry, QList<NoteBlock> blocks, QString bookId, int chapter, int verse, QString title, QString translationId)>
        saveToStudies;
};

// The state of "Topic Analysis" for one verse: loading, done (with a result or an error),
// the verse as weighed, the streamed preview, the result and the save. The verse is read
// in the analysis translation; a view shows it and owns it.
class TopicVerseWeightLoad : public QObject
{
    Q_OBJECT

public:
    static inline const QString kFallbackError = QStringLiteral("Couldn't weigh this.");
    static constexpr std::array<quint32, 8> kPalette{
        0xFF3B82F6, 0xFFF59E0B, 0xFF10B981, 0xFF8B5CF6, 0xFFEC4899, 0xFF14B8A6, 0xFFF97316, 0xFF6366F1};

    TopicVerseWeightLoad(TopicVerseWeightRequest request, TopicVerseWeightLoadDeps deps, QObject *parent = nullptr);
    ~TopicVerseWeightLoad() override;

    const TopicVerseWeightRequest &request() const { return m_request; }
    bool isLoading() const { return m_state.loading; }
    bool isDone() const { return m_state.done; }
    const std::optional<QString> &error() const { return m_state.error; }
    const QString &verseText() const { return m_verseText; }
    const QString &analysisTranslation() const { return m_translation; }
    const std::optional<TopicVerseWeight> &partial() const { return m_state.partial; }
    const std::optional<TopicVerseWeight> &result() const { return m_state.result; }
    bool isSaving() const { return m_state.saving; }
    bool isSaved() const { return m_state.saved; }

    void load();
    void save();

    // Kind "topic", the verse without an end, the first three topics as shares, no type.
    AnalysisActivityEntry activity(const std::optional<TopicVerseWeight> &weight) const;
    // "Topic analysis — <ref>", the summary when not empty, then "<name> · <share>%" and,
    // on the next line, the note when not empty.
    QList<NoteBlock> saveBlocks(const TopicVerseWeight &weight) const;
    // The definitions of the asked topics by normalised name (a later repeat wins), trimmed.
    QHash<QString, QString> definitions() const;

    // A name trimmed and in lower case.
    static QString normalisedName(const QString &name);
    // The i-th topic's palette colour (i mod 8) under its normalised name; a later repeat wins.
    static QHash<QString, Color> colorsByName(const QList<TopicWeight> &topics);
    // The tinted verse: every position takes the colour of the strongest phrase covering it
    // (an equal one keeps the earlier), phrases found left to right without overlap, only
    // the focused topic's when `focus` is set; tinted runs semi-bold on the colour at
    // strength × 0.42 + 0.12. A text of less than 2 characters is one plain run.
    static AnalysisTextRuns topicSpans(const QString &text, const QList<TopicWeight> &topics, const QHash<QString, Color> &colors,
        const std::optional<QString> &focus, Color fallback);

Q_SIGNALS:
    void changed();

private:
    friend Task<> topicVerseWeightLoadRun(TopicVerseWeightLoad *self, std::weak_ptr<bool> alive);
    friend Task<> topicVerseWeightSaveRun(TopicVerseWeightLoad *self, std::weak_ptr<bool> alive);

    TopicVerseWeightRequest m_request;
    TopicVerseWeightLoadDeps m_deps;
    AnalysisLoadState<TopicVerseWeight> m_state;
    QString m_verseText;
    QString m_translation;
    std::shared_ptr<bool> m_alive;
};
