#pragma once

#include "features/study/application/analysis/reference_weight_args.h"
#include "utils/task.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class AddReferenceScreenState;
class BibleJsonService;
class BibleStudyStore;
class BibleTextSource;
class CrossReferenceService;
class ReferenceTypeSuggestionService;
class Scheduler;
class ScreenFactory;
class TickerProvider;
class TopicSuggestionService;
class TranslationStore;
struct RouteMatch;

// What the add-reference screen is opened with, each part optional: the source as a study
// passage id or as a verse range, and a target range to preselect (only with its last verse).
struct AddReferenceArgs
{
    std::optional<QString> passageId;
    std::optional<QString> fromBook;
    std::optional<int> fromChapter;
    std::optional<int> fromVerse;
    std::optional<int> fromVerseEnd;
    std::optional<QString> toBook;
    std::optional<int> toChapter;
    std::optional<int> toVerseStart;
    std::optional<int> toVerseEnd;

    // The route's arguments; empty texts count as absent.
    static AddReferenceArgs fromRoute(const RouteMatch &match);
};

// What the screen reads and opens; left out, the app's own.
struct AddReferenceScreenDeps
{
    BibleStudyStore *store = nullptr;
    TranslationStore *translations = nullptr;
    // Passages of verse ranges, book ids and the passage picker's chapters.
    BibleTextSource *text = nullptr;
    // The text sent to the AI when a passage's own may not go.
    BibleJsonService *json = nullptr;
    ReferenceTypeSuggestionService *typeSuggestions = nullptr;
    TopicSuggestionService *topicSuggestions = nullptr;
    CrossReferenceService *crossReferences = nullptr;
    TickerProvider *ticker = nullptr;
    // Times the reveals' delays.
    Scheduler *scheduler = nullptr;
    // The target picker; default: showNewNotePassagePicker with its defaults.
    std::function<Task<std::optional<QString>>(QWidget *context, BibleStudyStore &store)> pickTarget;
    // The target's topic picker; default: openPassageTopicPicker.
    std::function<Task<>(QWidget *context, QString passageId, BibleStudyStore &store)> openTopics;
    // The analysis of a saved link; default: showReferenceWeightSheet.
    std::function<Task<>(QWidget *context, ReferenceWeightArgs args)> openAnalysis;
};

// "/add-reference": links a source study passage to a target passage with a relationship
// type and an optional note, tags the target with topics on the way, may ask the AI for
// the type and for topics, and offers the link's analysis once saved. A thin view over one
// AddReferenceScreenState, which lays it out as the narrow page or, on the desktop shell,
// the wide two-column page. Closing it any other way than saving stores no link.
class AddReferenceScreen : public QWidget
{
    Q_OBJECT

public:
    explicit AddReferenceScreen(AddReferenceArgs args, AddReferenceScreenDeps deps = {}, QWidget *parent = nullptr);
    ~AddReferenceScreen() override;

    AddReferenceScreenState &state() const { return *m_state; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    std::unique_ptr<AddReferenceScreenState> m_state;
};

// The add-reference screen for its route row ("AddReferenceScreen").
void registerStudyScreens(ScreenFactory &screens);
