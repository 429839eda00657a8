#pragma once

#include "features/devotional/domain/devotional_step.h"
#include "features/devotional/domain/devotional_walk_text.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class DevotionalCollectProvider;
class DevotionalCommentaryProvider;
class DevotionalDayHymnProvider;
class DevotionalQuoteProvider;
class DevotionalWalkStop;
class HymnAudioPlaybackStore;
class QVBoxLayout;

// The day's devotional as a numbered path of stops: the day's Scripture, a commentator on
// its verse, a quote from the letter of the day, the hymn of the day, the day's collect and
// the invitation to the study paths (always, last). A stop shows only while its content is
// there, and the numbers close up over a missing one. The walk watches its stop providers
// itself; its owner hands it the day, the day's steps, the done test of a step id and what
// opening the Scripture step does. Labels follow the devotional text family in scope of
// `parent` at construction.
class DevotionalWalk : public QWidget
{
    Q_OBJECT

public:
    struct Deps
    {
        // Defaults: the process's providers.
        DevotionalCommentaryProvider *commentary = nullptr;
        DevotionalQuoteProvider *quotes = nullptr;
        DevotionalDayHymnProvider *hymns = nullptr;
        DevotionalCollectProvider *collects = nullptr;
        // The hymn stop's playback; default: the app's.
        HymnAudioPlaybackStore *playback = nullptr;
        // The last stop's card; default: the paths feature's devotional card. A null widget
        // leaves the stop empty under its label.
        std::function<QWidget *(QWidget *parent)> pathsCard = {};
    };

    explicit DevotionalWalk(QWidget *parent = nullptr);
    DevotionalWalk(Deps deps, QWidget *parent = nullptr);
    ~DevotionalWalk() override;

    // The day shown and its steps (a level of the day's plan). The same day and steps again
    // build nothing; a new day watches that day's stop values.
    void setDay(const QDate &date, const QList<DevotionalStep> &steps);
    // Whether a step id is done today; without one no step is done. Read again by
    // `refreshDone`.
    void setIsStepDone(std::function<bool(const QString &stepId)> isStepDone);
    // What a tap on the Scripture stop does with its step.
    void setOnOpen(std::function<void(const DevotionalStep &step)> onOpen);
    // Asks the done test again (the streak changed); the Scripture stop is built again only
    // when its flag changed.
    void refreshDone();

    QDate date() const { return m_date; }
    QString dayKey() const { return m_dayKey; }
    // The first Scripture step of the steps, and the verse its link anchors at.
    std::optional<DevotionalStep> scriptureStep() const { return m_scripture; }
    std::optional<DevotionalWalkAnchor> anchor() const { return m_anchor; }

    // The stops shown, top to bottom.
    QList<DevotionalWalkStop *> stops() const { return m_stops; }
    QStringList stopLabels() const;
    // How many times the stops have been laid out again because what one of them shows
    // changed.
    int buildCount() const { return m_buildCount; }
    // How many stop views have been made: a layout makes a new view only for a stop whose
    // content changed while the stops stay in their places.
    int stopViewCount() const;

private:
    struct StopContent;
    struct Shown;

    void watchProviders();
    void rebuildIfChanged();
    void rebuild();
    QString stopLabel(const StopContent &content) const;
    QWidget *stopChild(const StopContent &content);

    Deps m_deps;
    std::function<bool(const QString &)> m_isStepDone;
    std::function<void(const DevotionalStep &)> m_onOpen;
    QDate m_date;
    QString m_dayKey;
    QList<DevotionalStep> m_steps;
    std::optional<DevotionalStep> m_scripture;
    std::optional<DevotionalWalkAnchor> m_anchor;
    std::unique_ptr<Shown> m_shown;
    QVBoxLayout *m_column;
    QList<DevotionalWalkStop *> m_stops;
    int m_buildCount = 0;
    bool m_dayGiven = false;
    // Set while the stop values are read; a change signalled meanwhile is in that read.
    bool m_reading = false;
};
