#pragma once

#include "features/topic_orbit/domain/orbit_graph.h"
#include "models/letters/letter_scripture_ref.h"
#include "models/study_records.h"
#include "services/topics/topic_scripture_queries.h"
#include "services/topics/topic_summaries.h"
#include "utils/color.h"

#include <QList>
#include <QWidget>

#include <memory>
#include <optional>

class AppRouter;
class BibleStudyStore;
class BibleTextSource;
class OrbitMapStack;
class TickerProvider;
class TopicAssociationsService;

// What a topic's detail screen has gathered and hands the section.
struct TopicOrbitSectionInputs
{
    Topic topic;
    // With the user's AI scan merged in.
    TopicScriptureSources sources;
    QList<TopicLetterSummary> letters;
    QList<TopicHymnSummary> hymns;
    QList<LetterScriptureRef> letterReferences;
};

struct TopicOrbitSectionDeps
{
    // Defaults: the app's.
    BibleStudyStore *study = nullptr;
    TopicAssociationsService *associations = nullptr;
    BibleTextSource *text = nullptr;
    // Default: the router the section is shown by.
    AppRouter *router = nullptr;
    TickerProvider *ticker = nullptr;
    // What the map's rounded corners are cut to. Default: the palette's surface.
    std::optional<Color> backdrop;
};

// The map tab of a topic: a sentence of introduction, the legend, the topic's orbit map,
// the trail bar and the card of the selected node, which starts on the topic and says how
// many letters and hymns are tagged with it. The graph is built again, and the selection
// cleared, only when the inputs' sizes, the study store's topic count or the topic
// associations' loaded state change: renaming a topic keeps the map, adding one rebuilds
// it. It asks the associations to load when made and rebuilds once they have. A topic with
// nothing connected shows only "Nothing is connected to this topic yet.".
class TopicOrbitSection : public QWidget
{
    Q_OBJECT

public:
    using Inputs = TopicOrbitSectionInputs;
    using Deps = TopicOrbitSectionDeps;

    static constexpr int kMapHeight = 400;

    explicit TopicOrbitSection(Inputs inputs, Deps deps = {}, QWidget *parent = nullptr);
    ~TopicOrbitSection() override;

    void setInputs(Inputs inputs);
    const Inputs &inputs() const { return m_inputs; }

    // The graph shown (null before the first build).
    const std::shared_ptr<const OrbitGraph> &graph() const { return m_graph; }
    int graphBuilds() const { return m_graphBuilds; }
    // "2 letters · 1 hymns are tagged with this topic. The map shows a few of each; the
    // lists below have them all."
    static QString footnote(int letters, int hymns);

    // The sentence shown alone when nothing is connected.
    QWidget *emptyNote() const { return m_empty; }
    // The introduction and the map stack; hidden while nothing is connected.
    QWidget *content() const { return m_content; }
    OrbitMapStack *stack() const { return m_stack; }

private:
    void build();
    QString cacheKey(int topicCount) const;
    const std::shared_ptr<const OrbitGraph> &graphFor(const QList<Topic> &topics);
    void associationsLoaded();

    Inputs m_inputs;
    Deps m_deps;
    std::shared_ptr<const OrbitGraph> m_graph;
    QString m_key;
    int m_graphBuilds = 0;
    std::shared_ptr<bool> m_alive;

    QWidget *m_empty;
    QWidget *m_content;
    OrbitMapStack *m_stack;
};
