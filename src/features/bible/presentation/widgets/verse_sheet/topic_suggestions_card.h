#pragma once

#include "shared/state/topic_pick_rules.h"
#include "utils/task.h"

#include <QPointer>
#include <QSet>
#include <QWidget>

#include <functional>
#include <optional>

class BibleJsonService;
class QLabel;
class QVBoxLayout;
class SuggestionChip;
class TickerProvider;
class TopicSuggestionService;

// A message over a rounded pill that runs an action ("Suggest topics", "Try again").
class TopicAiMessage : public QWidget
{
    Q_OBJECT

public:
    TopicAiMessage(const QString &message, const QString &actionLabel, std::function<void()> onAction, QWidget *parent = nullptr);

    QString message() const { return m_message; }
    QString actionLabel() const { return m_actionLabel; }
    QWidget *actionButton() const { return m_action; }

private:
    QString m_message;
    QString m_actionLabel;
    QWidget *m_action = nullptr;
};

// What the suggestions card reads; left out, the app's own.
struct TopicSuggestionsCardDeps
{
    // Default: the shared service.
    TopicSuggestionService *service = nullptr;
    // Reads the verse sent; default: the app's text service.
    BibleJsonService *json = nullptr;
    TickerProvider *ticker = nullptr;
};

// "AI-suggested": on request, a few topic ideas for the verse from the AI generation
// function, as chips less the topics the host already shows; a chip hands its name and
// description to the host. Ideas the service already holds for the verse show at once.
class TopicSuggestionsCard : public QWidget
{
    Q_OBJECT

public:
    static inline const QString kPromptText = QStringLiteral("Get a few topic ideas drawn from this verse\u2019s themes.");
    static inline const QString kLoadingText = QStringLiteral("Reading the verse\u2026");
    static inline const QString kAllAddedText = QStringLiteral("All suggested topics added.");
    static inline const QString kFailedText = QStringLiteral("Couldn't get suggestions.");

    struct Inputs
    {
        QString bookId;
        QString bookName;
        int chapter = 0;
        int verse = 0;
        QString translationId;
        // Lower-cased names of the topics the host shows.
        QSet<QString> leaveOut;
        std::function<Task<>(QString name, QString description)> onAccept;
    };
    explicit TopicSuggestionsCard(Inputs inputs, TopicSuggestionsCardDeps deps = {}, QWidget *parent = nullptr);

    // "John 3:16".
    QString reference() const;
    // The host's topics changed.
    void setLeaveOut(QSet<QString> leaveOut);

    bool isLoading() const { return m_loading; }
    const std::optional<QString> &error() const { return m_error; }
    const QList<TopicSuggestion> &suggestions() const { return m_suggestions; }
    TopicSuggestionsView view() const;
    QList<SuggestionChip *> chips() const { return m_chips; }
    // Null unless shown.
    QWidget *refreshButton() const { return m_refresh; }
    TopicAiMessage *message() const { return m_message; }
    // The body's line when it shows one (loading, all added).
    QString bodyText() const { return m_bodyText; }

    // "Suggest topics", "Try again" and "Refresh".
    void suggest();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    friend Task<> topicSuggestionsRun(QPointer<TopicSuggestionsCard> card);
    void rebuild();
    QList<TopicSuggestion> visible() const;

    Inputs m_inputs;
    TopicSuggestionsCardDeps m_deps;
    bool m_loading = false;
    std::optional<QString> m_error;
    QList<TopicSuggestion> m_suggestions;
    QVBoxLayout *m_column = nullptr;
    QWidget *m_header = nullptr;
    QWidget *m_body = nullptr;
    QWidget *m_refresh = nullptr;
    TopicAiMessage *m_message = nullptr;
    QList<SuggestionChip *> m_chips;
    QString m_bodyText;
};
