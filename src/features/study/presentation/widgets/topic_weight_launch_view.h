#pragma once

#include "features/study/presentation/widgets/workspace_launch_view.h"
#include "models/study_records.h"
#include "shared/widgets/press_bounce.h"
#include "utils/async.h"

#include <QPointer>
#include <QSet>

#include <optional>

class AiSynthButton;
class DiagramEmptyState;

// A topic to weigh: a pill in the topic's colour at 15 % outlined 1.4 px in it, the name in
// 13 px semi-bold; a tap opens the topic's page.
class PassageTopicChip : public PressableBase
{
    Q_OBJECT

public:
    PassageTopicChip(Topic topic, std::function<void()> onTap, QWidget *parent = nullptr);

    const Topic &topic() const { return m_topic; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Topic m_topic;
};

// The workspace's topic weight mode: up to six topics of the passage's first verse (the
// passage's own, then those the built-in topic data or the backend tie to that verse and
// the user has) as chips, "Add topics" and "Run Topic Weight". The verse's topic ids are
// asked for once per view, the first time they are needed; until they arrive (and when the
// lookup fails) the passage's own topics show alone. An answer that comes after the view
// has gone is dropped.
class TopicWeightLaunchView : public WorkspaceLaunchView
{
    Q_OBJECT

public:
    static inline const QString kEmpty = QStringLiteral(
        "No topics linked to this passage yet.\nUse \"Add topics\" to assign one, then weigh the verse against it.");
    static inline const QString kCacheNote = QStringLiteral(
        "Runs are cached per translation. Use \"Save to Studies\" inside the analysis to keep it in this study's notes.");

    TopicWeightLaunchView(QString passageId, StudyWorkspaceDeps deps = {}, QWidget *parent = nullptr);

    // What the last fill showed.
    const QList<Topic> &weighable() const { return m_weighable; }
    QList<PassageTopicChip *> chips() const;
    AiSynthButton *runButton() const;
    DiagramEmptyState *emptyState() const;
    QWidget *intro() const { return m_intro; }
    // The verse's topic ids as counted now: empty while the lookup runs or after it failed.
    const QSet<QString> &backboneIds() const { return m_backboneIds; }
    bool backboneLoaded() const { return m_backboneLoaded; }

    // Opens the weighing of the topics shown.
    void run();

protected:
    void fill(QVBoxLayout *column, QWidget *body, const BiblePassage &passage) override;

private:
    void ensureBackbone();
    static Task<QSet<QString>> fetchBackbone(StudyWorkspaceDeps deps, QString passageId);
    static Task<> awaitBackbone(QPointer<TopicWeightLaunchView> self, SharedFuture<QSet<QString>> ids);

    std::optional<SharedFuture<QSet<QString>>> m_backbone;
    QSet<QString> m_backboneIds;
    bool m_backboneLoaded = false;
    QList<Topic> m_weighable;
    QPointer<AiSynthButton> m_run;
    QPointer<DiagramEmptyState> m_empty;
    QPointer<QWidget> m_intro;
};
