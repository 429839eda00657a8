/*
 * Shows a map of what is connected to one topic, or a line of text when there is nothing to show.
 * New inputs, a change in the study store and the end of the associations load all lead to
 * build(). It asks graphFor for the graph, which is made again only when cacheKey gives a
 * different text, and then picks which of the two child widgets is visible. The load runs in a
 * coroutine that can outlast the widget, so a shared flag tells it whether the widget still
 * exists.
 */
#include "features/topic_orbit/presentation/widgets/topic_orbit_section.h"

#include "features/topic_orbit/domain/topic_orbit_graph.h"
#include "features/topic_orbit/presentation/widgets/orbit_map_stack.h"
#include "services/study/bible_study_store.h"
#include "services/topics/topic_associations_service.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "theme/color_conversion.h"
#include "utils/async.h"
#include "utils/count_label.h"

#include <QVBoxLayout>

namespace {

constexpr double kTopicOrbitFrameRadius = 18;
const QString kTopicOrbitKjv = QStringLiteral("kjv");

// The parameters are taken by value so that they live in the coroutine frame across the wait. done
// captures a bare widget pointer, so it may run only while the flag is true.
Task<> awaitTopicAssociations(TopicAssociationsService *associations, std::shared_ptr<bool> alive, std::function<void()> done)
{
    auto loading = associations->ensureLoaded();
    co_await loading;
    if (*alive) {
        done();
    }
}

} // namespace

TopicOrbitSection::TopicOrbitSection(Inputs inputs, Deps deps, QWidget *parent)
    : QWidget(parent)
    , m_inputs(std::move(inputs))
    , m_deps(std::move(deps))
    , m_alive(std::make_shared<bool>(true))
{
    // Both pointers must be filled in before the first build(), which uses them without a null
    // check.
    if (!m_deps.study) {
        m_deps.study = &AppStores::instance().study();
    }
    if (!m_deps.associations) {
        m_deps.associations = &TopicAssociationsService::instance();
    }

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_empty = new QWidget(this);
    auto *empty = new QVBoxLayout(m_empty);
    empty->setContentsMargins(0, 18, 0, 18);
    empty->addWidget(new ElidedTextLabel(
        QStringLiteral("Nothing is connected to this topic yet."), fontPx(14), toQColor(AppColors::textMuted()), 2, 1.3, m_empty));
    layout->addWidget(m_empty);

    m_content = new QWidget(this);
    auto *content = new QVBoxLayout(m_content);
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(0);
    content->addWidget(new ElidedTextLabel(
        QStringLiteral("Passages, church letters, hymns and related topics. Tap anything to go to it; drag to turn the map."), fontPx(13),
        toQColor(AppColors::textSecondary()), 3, 1.35, m_content));
    content->addSpacing(10);
    m_stack = new OrbitMapStack(OrbitMapStackOptions{kTopicOrbitFrameRadius, m_deps.backdrop.value_or(AppColors::surface()), m_deps.ticker,
                                    {}, OrbitNodeCardDeps{m_deps.study, m_deps.text, m_deps.router}},
        m_content);
    m_stack->mapFrame()->setFixedHeight(kMapHeight);
    content->addWidget(m_stack);
    layout->addWidget(m_content);

    connect(m_deps.study, &BibleStudyStore::changed, this, &TopicOrbitSection::build);
    // Shows what is known already; until the associations are there, the graph is built with empty
    // tag maps.
    build();
    // Started last because its callback runs build(), which needs the child widgets, even if the
    // load finishes at once.
    fireAndForget(
        awaitTopicAssociations(m_deps.associations, m_alive, [this] { associationsLoaded(); }), QStringLiteral("TopicOrbitSection"));
}

TopicOrbitSection::~TopicOrbitSection()
{
    *m_alive = false;
}

// The numbers are those of the full input lists, not of the items the map has room for.
QString TopicOrbitSection::footnote(int letters, int hymns)
{
    return countLabel(letters, QStringLiteral("letter")) + QStringLiteral(" · ") + countLabel(hymns, QStringLiteral("hymn"))
        + QStringLiteral(" are tagged with this topic. The map shows a few of each; the lists below have them all.");
}

void TopicOrbitSection::setInputs(Inputs inputs)
{
    m_inputs = std::move(inputs);
    build();
}

void TopicOrbitSection::associationsLoaded()
{
    // A real key contains separators and is never empty, so clearing this one forces a rebuild
    // even if the counts are unchanged.
    m_key.clear();
    build();
}

// Joins the topic id, the list sizes, the load state and the topic count, as in
// "grace|2|5|0|1|4|3|6|true|40". A new input to the graph needs an entry here too, or a change in
// it would not lead to a rebuild.
QString TopicOrbitSection::cacheKey(int topicCount) const
{
    const TopicScriptureSources &sources = m_inputs.sources;
    const TopicAssociationsService &associations = *m_deps.associations;
    // True only once all four association results are present; a partial load still counts as not
    // loaded.
    const bool loaded
        = associations.letterCounts() && associations.hymnCounts() && associations.letterTopicIds() && associations.hymnTopicIds();
    return QStringList{m_inputs.topic.id, QString::number(sources.confessional.size()), QString::number(sources.citations.size()),
        QString::number(sources.scanLetters.size()), QString::number(sources.suggested.size()), QString::number(m_inputs.letters.size()),
        QString::number(m_inputs.hymns.size()), QString::number(m_inputs.letterReferences.size()),
        loaded ? QStringLiteral("true") : QStringLiteral("false"), QString::number(topicCount)}
        .join(QLatin1Char('|'));
}

const std::shared_ptr<const OrbitGraph> &TopicOrbitSection::graphFor(const QList<Topic> &topics)
{
    const QString key = cacheKey(int(topics.size()));
    if (m_graph && key == m_key) {
        return m_graph;
    }
    m_key = key;
    // The selection belongs to the old graph, so it is dropped before that graph is replaced.
    m_stack->clearSelection();
    QHash<QString, Topic> topicsById;
    for (const Topic &topic : topics) {
        // If two topics share an id, the later one replaces the earlier.
        topicsById.insert(topic.id, topic);
    }
    const TopicAssociationsService &associations = *m_deps.associations;
    const QHash<QString, QStringList> letterTopicIds = associations.letterTopicIds().value_or(QHash<QString, QStringList>());
    const QHash<QString, QStringList> hymnTopicIds = associations.hymnTopicIds().value_or(QHash<QString, QStringList>());
    m_graph = buildTopicOrbitGraph(TopicOrbitInputs{m_inputs.topic, m_inputs.sources, m_inputs.letters, m_inputs.hymns,
        m_inputs.letterReferences, letterTopicIds, hymnTopicIds, topicsById});
    // Counts real builds only; a call answered from the kept graph returns before this.
    ++m_graphBuilds;
    return m_graph;
}

void TopicOrbitSection::build()
{
    // Copies the shared pointer out of the returned reference, so this graph stays alive to the
    // end of the method even if m_graph is replaced.
    const std::shared_ptr<const OrbitGraph> graph = graphFor(m_deps.study->currentSnapshot().topics);
    const bool shows = !graph->isEmpty();
    m_empty->setVisible(!shows);
    m_content->setVisible(shows);
    // An empty graph is not handed to the stack, which is just hidden with its container.
    if (shows) {
        m_stack->showGraph(graph, kTopicOrbitKjv, footnote(int(m_inputs.letters.size()), int(m_inputs.hymns.size())));
    }
}
