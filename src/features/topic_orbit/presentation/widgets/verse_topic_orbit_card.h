#pragma once

#include "features/topic_orbit/domain/verse_orbit_graph.h"
#include "features/topic_orbit/presentation/widgets/orbit_map_stack.h"
#include "utils/color.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class AnimationController;
class AppRouter;
class BibleStudyStore;
class BibleTextSource;
class QVBoxLayout;
class TickerProvider;
class VerseOrbitSources;

// What the verse-topics tab hands the card.
struct VerseTopicOrbitCardInputs
{
    QString bookId;
    QString bookLabel;
    int chapter = 0;
    int verse = 0;
    // For the verse text of passage cards; none reads the built-in KJV.
    std::optional<QString> translationId;
    // The user's topics on this verse, in the tab's order.
    QStringList topicIds;
    // A taller map (350 px rather than 320).
    bool tall = false;
    // After each finished gesture on the map and its zoom and home buttons.
    std::function<void()> onInteract;
};

struct VerseTopicOrbitCardDeps
{
    // Defaults: the app's.
    BibleStudyStore *study = nullptr;
    VerseOrbitSources *sources = nullptr;
    BibleTextSource *text = nullptr;
    // Default: the router the card is shown by.
    AppRouter *router = nullptr;
    TickerProvider *ticker = nullptr;
    // What the map's rounded corners are cut to: the sheet behind the card. Default: the
    // palette's surface.
    std::optional<Color> backdrop;
};

// The orbit map of one verse: a legend, the map of its topics, passages and citing letters,
// the trail bar and the card of the selected node, which starts on the verse and says how
// many topics and letters were found. It loads when made and again only when the book,
// chapter, verse or the list of topic ids changes; the map shown stays until a later load
// arrives, and a load for inputs no longer shown is dropped. A verse with nothing
// connected shows nothing at all.
class VerseTopicOrbitCard : public QWidget
{
    Q_OBJECT

public:
    using Inputs = VerseTopicOrbitCardInputs;
    using Deps = VerseTopicOrbitCardDeps;

    static constexpr int kMapHeight = 320;
    static constexpr int kTallMapHeight = 350;

    explicit VerseTopicOrbitCard(Inputs inputs, Deps deps = {}, QWidget *parent = nullptr);
    ~VerseTopicOrbitCard() override;

    void setInputs(Inputs inputs);
    const Inputs &inputs() const { return m_inputs; }

    // The result shown; none before the first load ends and after a failed one.
    const std::optional<VerseOrbitResult> &result() const { return m_result; }
    bool isLoading() const { return m_loading; }
    int loadsStarted() const { return m_loadsStarted; }
    // None while the verse itself is shown.
    const std::optional<QString> &selectedId() const { return m_stack->selectedId(); }
    const OrbitTrail &trail() const { return m_stack->trail(); }
    OrbitMapController &controller() const { return m_stack->controller(); }

    // The frame with the spinner while the first load runs.
    QWidget *loadingFrame() const { return m_loadingFrame; }
    // The legend, map, trail bar and node card; hidden while there is nothing to show.
    QWidget *content() const { return m_content; }
    QWidget *mapFrame() const { return m_stack->mapFrame(); }
    // Null until a graph is shown.
    OrbitMapView *map() const { return m_stack->map(); }
    OrbitLegend *legend() const { return m_stack->legend(); }
    OrbitTrailBar *trailBar() const { return m_stack->trailBar(); }
    OrbitNodeCard *nodeCard() const { return m_stack->nodeCard(); }
    // The footnote the verse's card shows: "3 topics on the map · 2 church letters cite
    // this verse. Tap anything to go to it."
    static QString footnote(int topics, int letters);

private:
    friend struct VerseTopicOrbitLoad;

    void load();
    void finishLoad(quint64 generation, std::optional<VerseOrbitResult> result);
    void build();
    int mapHeight() const;

    Inputs m_inputs;
    Deps m_deps;
    std::optional<VerseOrbitResult> m_result;
    bool m_loading = false;
    quint64 m_generation = 0;
    int m_loadsStarted = 0;
    std::unique_ptr<AnimationController> m_height;

    QVBoxLayout *m_layout;
    QWidget *m_loadingFrame;
    QWidget *m_content;
    OrbitMapStack *m_stack;
};
