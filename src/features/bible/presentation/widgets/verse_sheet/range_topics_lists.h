#pragma once

#include "features/bible/application/verse_sheet/verse_topics_model.h"
#include "features/bible/domain/passage_copy.h"
#include "features/bible/presentation/widgets/verse_sheet/verse_sheet_tab_inputs.h"
#include "utils/task.h"

#include <QWidget>

#include <functional>

class AppRouter;
class BibleStudyStore;
class PassageCard;
class QLabel;
class QVBoxLayout;
class TickerProvider;
class TopicSuggestionsCard;
class VerseTabHeader;

// One topic of a range: a pill in the topic's colour with its name and, when it is on more
// than one of the range's verses, "×" and that count. A tap opens the topic.
class RangeTopicChip : public QWidget
{
    Q_OBJECT

public:
    RangeTopicChip(const Topic &topic, int verses, std::function<void()> onTap, QWidget *parent = nullptr);

    const Topic &topic() const { return m_topic; }
    // "×3", empty for one verse.
    QString countText() const { return m_countText; }
    // "/topics/<encoded id>".
    static QString route(const QString &topicId);
    // Its fixed size: the wrapping row places chips by their hints.
    QSize sizeHint() const override { return minimumSize(); }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    Topic m_topic;
    QString m_countText;
    std::function<void()> m_onTap;
};

// What the range's topics and studies lists read; left out, the app's own.
struct RangeListsInputs : RangeSheetTabInputs
{
    TickerProvider *ticker = nullptr;
    // Off in tests that do not reach the AI function.
    bool withSuggestions = true;
};

// The range sheet's Topics tab: the topics of every study touching a verse of the range,
// counted over its verses, most first; "Add" and the AI suggestions put a topic on the
// range's own study, made on demand. Follows the study store.
class RangeTopicsList : public QWidget
{
    Q_OBJECT

public:
    static inline const QString kEmptyText = QStringLiteral(
        "No topics on these verses yet \u2014 add one below, or assign topics from a verse or study and they will union here.");

    explicit RangeTopicsList(RangeListsInputs inputs, QWidget *parent = nullptr);

    QList<RangeTopicChip *> chips() const { return m_chips; }
    QLabel *emptyLabel() const { return m_empty; }
    TopicSuggestionsCard *suggestions() const { return m_suggestions; }
    // "range-topics-ai:romans:8:28-30": another range starts its suggestions afresh.
    static QString suggestionsKey(const StudyRange &range);

    // The header's expand control follows the sheet; the suggestions keep what they loaded.
    void setExpanded(bool expanded);

    Task<> addByName(QString name, std::optional<QString> description);
    Task<> assign(QString topicId);
    void openPicker();

private:
    void rebuild();
    BibleStudyStore &store() const;

    RangeListsInputs m_inputs;
    QVBoxLayout *m_column = nullptr;
    QWidget *m_top = nullptr;
    QList<RangeTopicChip *> m_chips;
    QLabel *m_empty = nullptr;
    TopicSuggestionsCard *m_suggestions = nullptr;
};

// The range sheet's Studies tab: each stored study overlapping the range once, as a card,
// under a header whose "New" starts a study of the range. Follows the study store.
class RangeStudiesList : public QWidget
{
    Q_OBJECT

public:
    static inline const QString kEmptyText = QStringLiteral("No studies overlap these verses yet.");

    RangeStudiesList(RangeListsInputs inputs, std::function<void()> onNewStudy, QWidget *parent = nullptr);

    QList<PassageCard *> cards() const { return m_cards; }
    QLabel *emptyLabel() const { return m_empty; }
    void setExpanded(bool expanded);

private:
    void rebuild();
    BibleStudyStore &store() const;

    RangeListsInputs m_inputs;
    std::function<void()> m_onNewStudy;
    QVBoxLayout *m_column = nullptr;
    QWidget *m_top = nullptr;
    QList<PassageCard *> m_cards;
    QLabel *m_empty = nullptr;
};
