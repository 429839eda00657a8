#pragma once

#include "features/ai_chat/application/assistant_insight_chips.h"
#include "utils/task.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class AnimatedGradientBorder;
class AppRouter;
class BibleStudyStore;
class TickerProvider;

// Under an assistant reply: "ANALYZE" chips for the verses it names, each run after a
// confirmation, and "TOPICS" chips that close the assistant and open the user's topics it
// names. Nothing at all when the reply offers neither. Built again on every change of the
// study store, so a topic added or renamed elsewhere shows under earlier replies.
class AiChatInsightChips : public QWidget
{
    Q_OBJECT

public:
    static Task<bool> confirmAnalysis(QWidget *context, QString text);

    AiChatInsightChips(QString reply, std::function<void()> leave, AiChatInsightLaunches launches, BibleStudyStore *study,
        QWidget *parent = nullptr, AppRouter *router = nullptr, TickerProvider *ticker = nullptr);

    const AssistantInsightChoice &choice() const { return m_choice; }
    // The analysis chips and the topic chips shown, in order.
    QList<QWidget *> analysisChips() const { return m_analysisChips; }
    QList<QWidget *> topicChips() const { return m_topicChips; }
    // The gradient rings of the analysis chips.
    QList<AnimatedGradientBorder *> rings() const;

    // A tap on an analysis chip: the confirmation, then its launch on "Yes".
    void runAnalysis(const AssistantAnalysisChip &chip);
    // A tap on a topic chip: leave, then "/topics/<id>" above the current page.
    void openTopic(const Topic &topic);

private:
    static Task<> confirmAndRun(QPointer<AiChatInsightChips> self, AssistantAnalysisChip chip);
    void rebuild();
    bool offered(const AssistantAnalysisChip &chip) const;

    QString m_reply;
    std::function<void()> m_leave;
    AiChatInsightLaunches m_launches;
    BibleStudyStore *m_study;
    AppRouter *m_router;
    TickerProvider *m_ticker;
    AssistantInsightChoice m_choice;
    QWidget *m_body = nullptr;
    QList<QWidget *> m_analysisChips;
    QList<QWidget *> m_topicChips;
};
