#pragma once

#include "models/detected_verse.h"
#include "models/featured_verse.h"
#include "models/study_records.h"
#include "utils/task.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class BibleJsonService;
class QWidget;

// What the chips under an assistant reply offer: analyses of the verses the reply names
// and the user's topics it talks about.

enum class AssistantAnalysisKind { interpretive, compare, synthesis };

struct AssistantAnalysisChip
{
    AssistantAnalysisKind kind = AssistantAnalysisKind::interpretive;
    QString label;
    // The second line of the synthesis chip: its labels joined by " · ".
    std::optional<QString> detail;
    // What the confirmation asks before the analysis runs.
    QString confirmation;
    // One passage, the source and the target, or up to six.
    QList<PassageRef> passages;

    bool operator==(const AssistantAnalysisChip &) const = default;
};

struct AssistantInsightChoice
{
    QList<AssistantAnalysisChip> analyses;
    QList<Topic> topics;

    bool isEmpty() const { return analyses.isEmpty() && topics.isEmpty(); }
    bool operator==(const AssistantInsightChoice &) const = default;
};

// The distinct references of the reply (the interpretive chip from one, compare from two,
// "Analyze all N together" from three, N at most 6) and at most three topics it names.
AssistantInsightChoice assistantInsightChoice(const QString &reply, const QList<Topic> &topics);
AssistantInsightChoice assistantInsightChoice(const QString &reply, const QList<Topic> &topics, const BibleJsonService &texts);

// The passage of a detected reference: its book name is the label up to its last space,
// so "1 John 4:8" keeps "1 John".
PassageRef assistantPassageOf(const DetectedVerse &verse);

// What the chips under a reply run. An analysis whose launch is left out is not offered.
struct AiChatInsightLaunches
{
    std::function<void(QWidget *context, PassageRef passage)> interpretive;
    std::function<void(QWidget *context, PassageRef source, PassageRef target)> compare;
    std::function<void(QWidget *context, QList<PassageRef> passages)> synthesis;
    // Asks "Run this analysis?" with the text; true only for "Yes". Default: a dialog.
    std::function<Task<bool>(QWidget *context, QString text)> confirm;
};
