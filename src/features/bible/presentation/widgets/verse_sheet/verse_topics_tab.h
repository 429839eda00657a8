#pragma once

#include "features/bible/application/verse_sheet/verse_topics_model.h"
#include "features/bible/presentation/widgets/verse_sheet/verse_sheet_tab_inputs.h"
#include "utils/queued_rebuild.h"
#include "utils/task.h"

#include <QPointer>
#include <QSet>
#include <QWidget>

#include <functional>
#include <optional>

class MrSelectCheckbox;
class QLabel;
class QVBoxLayout;
class ReferenceSelectionBar;
class TopicSuggestionsCard;
class VerseSheetState;
class VerseTabHeader;
struct TopicWeightInput;

// One topic as a selectable row: the select box, a dot in the topic's colour, the name in
// bold, an optional close control and up to two lines of its description. The border is
// the topic colour while selected. Without a toggle action a tap does nothing.
class TopicSelectCard : public QWidget
{
    Q_OBJECT

public:
    TopicSelectCard(
        const Topic &topic, bool selected, std::function<void()> onToggle, std::function<void()> onRemove, QWidget *parent = nullptr);

    const Topic &topic() const { return m_topic; }
    bool isSelected() const { return m_selected; }
    QWidget *removeButton() const { return m_remove; }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    Topic m_topic;
    bool m_selected;
    std::function<void()> m_onToggle;
    QWidget *m_remove = nullptr;
};

// A rounded, bordered card on the page background that the topic groups sit in.
class TopicGroupCard : public QWidget
{
    Q_OBJECT

public:
    explicit TopicGroupCard(QWidget *parent = nullptr);
    QVBoxLayout *column() const { return m_column; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QVBoxLayout *m_column = nullptr;
};

// The small bulb and "SUGGESTIONS" caption above a suggestions card.
QWidget *topicSuggestionsCaption(QWidget *parent = nullptr);

// Adds a topic by name (reusing one named alike in any case, else creating it in its
// colour) or by id to the stored passage of exactly the range, made on demand. Nothing
// happens when that passage cannot be made.
Task<> assignTopicToRange(BibleStudyStore &store, StudyRange range, QString topicId);
Task<> addTopicToRangeByName(BibleStudyStore &store, StudyRange range, QString name, std::optional<QString> description);

// The picker over the store's topics: a typed name is added through `create`, a picked
// topic through `pick`.
void openVerseTopicPicker(QWidget *context, BibleStudyStore &store, std::function<Task<>(QString topicId)> pick,
    std::function<Task<>(QString name)> create);
// That picker for a topics list that adds through its own `assign` and `addByName`, asked
// only while the list lives.
template<typename List>
void openVerseTopicPickerFor(List *list, BibleStudyStore &store)
{
    QPointer<List> self(list);
    openVerseTopicPicker(
        list, store,
        [self](QString topicId) -> Task<> {
            if (self) {
                co_await self->assign(topicId);
            }
        },
        [self](QString name) -> Task<> {
            if (self) {
                co_await self->addByName(name, std::nullopt);
            }
        });
}

// The verse sheet's "Topics" tab: the orbit map of the verse's topics, the user's topics
// grouped under each study holding the verse, AI suggestions, and the topics confessions
// and citations attach to the verse ("CITED BY THE REFORMERS") until the user puts them on
// a study. Ticked topics are weighed against the verse. Follows the study store and the
// sheet's expanded flag in place, so that the selection survives expanding.
class VerseTopicsTab : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kBarPadding = 100;
    static inline const QString kWeighHint = QStringLiteral("Choose 2\u20136 topics to analyze");

    struct Deps
    {
        // The backbone topic ids of a verse; default: the topic scripture queries.
        std::function<Task<QSet<QString>>(QString bookId, int chapter, int verse)> backbone;
        // Default: showTopicVerseWeightSheet.
        std::function<void(QWidget *context, QList<TopicWeightInput> topics)> weigh;
        // Default: openTopicPicker.
        std::function<void(QWidget *context)> openPicker;
        bool withOrbit = true;
        bool withSuggestions = true;
    };

    VerseTopicsTab(VerseSheetTabInputs inputs, VerseSheetState &state, QWidget *parent = nullptr);
    VerseTopicsTab(VerseSheetTabInputs inputs, VerseSheetState &state, Deps deps, QWidget *parent = nullptr);

    const VerseTopicsModel &model() const { return m_model; }
    const QSet<QString> &selectedIds() const { return m_selected; }
    VerseTabHeader *header() const { return m_header; }
    // Null unless shown.
    QWidget *analyzeButton() const { return m_analyze; }
    ReferenceSelectionBar *weighBar() const { return m_bar; }
    QLabel *emptyLabel() const { return m_empty; }
    QList<TopicSelectCard *> studyCards() const { return m_studyCards; }
    QList<TopicSelectCard *> backboneCards() const { return m_backboneCards; }
    TopicSuggestionsCard *suggestions() const { return m_suggestions; }
    int bottomPadding() const;

    void toggleTopic(const QString &topicId);
    void clearSelection();
    void weighSelected();
    void openPicker();
    Task<> addByName(QString name, std::optional<QString> description);
    Task<> assign(QString topicId);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void scheduleRefresh();
    void refresh();
    void placeBar();
    bool expanded() const;
    StudyRange verseRange() const;

    VerseSheetTabInputs m_inputs;
    QPointer<VerseSheetState> m_state;
    Deps m_deps;
    QSet<QString> m_backbone;
    QSet<QString> m_selected;
    VerseTopicsModel m_model;
    QueuedRebuild m_refreshQueue{this, [this] {
                                     m_refreshQueue.ran();
                                     refresh();
                                 }};

    QVBoxLayout *m_column = nullptr;
    QWidget *m_top = nullptr;
    QWidget *m_groups = nullptr;
    QWidget *m_backboneBox = nullptr;
    QWidget *m_padding = nullptr;
    VerseTabHeader *m_header = nullptr;
    QWidget *m_analyze = nullptr;
    QLabel *m_empty = nullptr;
    QWidget *m_orbit = nullptr;
    std::function<void(QStringList topicIds)> m_setOrbitTopics;
    TopicSuggestionsCard *m_suggestions = nullptr;
    ReferenceSelectionBar *m_bar = nullptr;
    QList<TopicSelectCard *> m_studyCards;
    QList<TopicSelectCard *> m_backboneCards;
};
