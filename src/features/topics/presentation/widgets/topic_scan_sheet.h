#pragma once

#include "features/topics/application/topic_scan_sheet_model.h"
#include "utils/task.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QScrollArea;
class Route;
class QStackedLayout;
class TopicScanConfigView;
class TopicScanRunView;
class TopicScanSummaryView;

// The AI topic scan sheet: the configuration, the running scan and its summary over one
// TopicScanSheetModel. Once on its route it vetoes every back action outside the
// configuration and asks instead (abandon the run, discard the matches); a save closes it
// with the topic id. The configuration view lives as long as the sheet, so a failed start
// finds the fields as they were; a progress report reaches the run view alone.
class TopicScanSheet : public QWidget
{
    Q_OBJECT

public:
    // Takes the model over.
    explicit TopicScanSheet(TopicScanSheetModel *model, QWidget *parent = nullptr);

    TopicScanSheetModel *model() const { return m_model; }
    TopicScanConfigView *configView() const { return m_config; }
    TopicScanRunView *runView() const { return m_runView; }
    // Null outside the summary.
    TopicScanSummaryView *summaryView() const { return m_summary; }

    // A refused back action: asks before abandoning a run or unsaved matches, else closes.
    void handleBlockedPop();

    // Refuses every back action of `route` outside the configuration, asking instead.
    void guard(Route *route);

private:
    void sync();
    void close(const QVariant &result = QVariant());

    TopicScanSheetModel *m_model;
    QStackedLayout *m_pages;
    QScrollArea *m_configScroll;
    TopicScanConfigView *m_config;
    TopicScanRunView *m_runView;
    QScrollArea *m_summaryScroll;
    TopicScanSummaryView *m_summary = nullptr;
    std::optional<TopicScanScope> m_shownScope;
    bool m_shownCatalog = false;
    std::optional<bool> m_shownSaving;
};

// Where the sheet saves: left out, the app's study store and scan results.
TopicScanSheetModel::Deps topicScanSheetDeps(TopicScanSheetModel::Deps deps = {});

// The sheet as a modal bottom sheet on the root navigator of `context`: 0.88 of the height,
// dragged between 0.5 and 0.95, closed neither by a click outside nor by a drag. Answers
// the id of the topic the matches were saved into; none when it was left without saving.
Task<std::optional<QString>> showTopicScanSheet(
    QWidget *context, QString definition, QString name, std::optional<Topic> sourceTopic, TopicScanSheetModel::Deps deps = {});

// The one way into a topic scan (a topic's page, the new-topic page, the assistant): the
// sheet over the trimmed name and definition.
Task<std::optional<QString>> runTopicAiScan(QWidget *context, QString definition, QString name,
    std::optional<Topic> sourceTopic = std::nullopt, TopicScanSheetModel::Deps deps = {});

// "Scan still running": "Keep scanning", "Stop & review" (then `onStop`) and "Discard &
// close" in red (then `onDiscard`).
Task<> confirmAbandonRunningScan(
    QWidget *context, std::optional<TopicScanProgress> progress, std::function<void()> onStop, std::function<void()> onDiscard);
// "Discard these matches?": "Keep reviewing" and "Discard" in red (then `onDiscard`).
Task<> confirmDiscardScanResults(QWidget *context, int matches, std::function<void()> onDiscard);
