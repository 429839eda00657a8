#pragma once

#include "models/bible_models.h"
#include "models/topic_suggestion.h"
#include "utils/task.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class BibleJsonService;
class BibleStudyStore;
class BibleTextSource;
class QPushButton;
class QVBoxLayout;
class SuggestionChip;
class TickerProvider;
class TopicSuggestionService;

// What the panel reads; left out, the app's own.
struct ReferenceTopicSuggestionsDeps
{
    BibleStudyStore *store = nullptr;
    TopicSuggestionService *service = nullptr;
    // Resolves the passage's book to an id for the text sent.
    BibleTextSource *text = nullptr;
    // Reads the text sent when the passage's own may not go to the AI.
    BibleJsonService *json = nullptr;
    TickerProvider *ticker = nullptr;
};

// "AI topic suggestions" for one stored passage: asked on request, shown as chips less
// the topics the passage already has (by name, ignoring case); a chip tags the passage
// with the user's topic of that name, or a new one. A list the service already holds for
// the passage's label shows at once. Follows the study store.
class ReferenceTopicSuggestions : public QWidget
{
    Q_OBJECT

public:
    ReferenceTopicSuggestions(QString passageId, QString referenceLabel, BiblePassage passage, ReferenceTopicSuggestionsDeps deps = {},
        QWidget *parent = nullptr);
    ~ReferenceTopicSuggestions() override;

    const QString &passageId() const { return m_passageId; }
    bool isLoading() const { return m_loading; }
    bool isLoaded() const { return m_loaded; }
    const std::optional<QString> &error() const { return m_error; }
    const QList<TopicSuggestion> &suggestions() const { return m_suggestions; }
    // The suggestions shown as chips now.
    QList<TopicSuggestion> visibleSuggestions() const;
    QList<SuggestionChip *> chips() const { return m_chips; }
    // The line of the body when it shows one ("No new suggestions.", the error, ...).
    QString bodyText() const { return m_bodyText; }
    // The link the body or the header offers now ("Suggest topics", "Try again",
    // "Refresh"); none while loading.
    QStringList links() const;

    // "Suggest topics", "Try again" and "Refresh".
    void suggest();
    // A chip's tap.
    void add(const TopicSuggestion &suggestion);

private:
    friend Task<> referenceTopicSuggestionsAsk(QPointer<ReferenceTopicSuggestions> panel, int generation);
    friend Task<> referenceTopicSuggestionsAdd(QPointer<ReferenceTopicSuggestions> panel, TopicSuggestion suggestion);

    void rebuild();
    BibleStudyStore &store() const;
    TopicSuggestionService &service() const;

    QString m_passageId;
    QString m_referenceLabel;
    BiblePassage m_passage;
    ReferenceTopicSuggestionsDeps m_deps;
    bool m_loading = false;
    bool m_loaded = false;
    int m_generation = 0;
    std::optional<QString> m_error;
    QList<TopicSuggestion> m_suggestions;
    QPushButton *m_refresh = nullptr;
    QVBoxLayout *m_body = nullptr;
    QList<SuggestionChip *> m_chips;
    QString m_bodyText;
    QStringList m_links;
};
