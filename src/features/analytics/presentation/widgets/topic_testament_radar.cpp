/*
 * Shows how one chosen topic's passages spread over Bible books on a radar chart, once the book
 * index is available. Store changes and topic choices both request a rebuild, which asks for the
 * index and then shows the fitting face: spinner, no-topics sentence or chart. When a pending load
 * settles, only the showing step runs again.
 */
#include "features/analytics/presentation/widgets/topic_testament_radar.h"

#include "features/analytics/presentation/widgets/analytics_card.h"
#include "features/analytics/presentation/widgets/analytics_topic_radar_body.h"
#include "features/analytics/presentation/widgets/radar_chart.h"
#include "services/study/bible_study_store.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/stained_glass_band.h"

#include <QLabel>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {

constexpr double kBookRadarHeight = 252;
constexpr int kBookRadarRings = 4;
constexpr int kBookRadarSpinnerHeight = 120;

} // namespace

TopicTestamentRadar::TopicTestamentRadar(BibleStudyStore *store, std::shared_ptr<KjvIndexReadiness> readiness, QWidget *parent)
    : QWidget(parent)
    , m_store(store ? store : &AppStores::instance().study())
    , m_readiness(readiness ? std::move(readiness) : KjvIndexReadiness::app())
    , m_rebuild(this, [this] { rebuild(); })
{
    setObjectName(QStringLiteral("TopicTestamentRadar"));
    const AnalyticsCardFaces parts = analyticsCardFaces(this);
    QWidget *host = parts.host;
    m_faces = parts.faces;

    // The spinner has to be the first face, since isLoading() and showContent() know it by index
    // 0.
    m_spinner = addAnalyticsSpinnerFace(parts, kBookRadarSpinnerHeight);

    m_noTopics = analyticsMutedText(QString::fromLatin1(kBookRadarNoTopics), host);
    m_faces->addWidget(m_noTopics);

    m_full = new QWidget(host);
    auto *column = new QVBoxLayout(m_full);
    column->setContentsMargins(0, 0, 0, 0);
    m_body = addAnalyticsTopicRadarBody(column, m_full, QString::fromLatin1(kBookRadarHeading), QString::fromLatin1(kBookRadarLine),
        QStringLiteral("TopicTestamentRadarPicker"), kBookRadarHeight, kBookRadarRings, QString::fromLatin1(kBookRadarNoPassages));
    // The activated signal comes only from a user's choice, so filling the picker in code does not
    // request another rebuild.
    connect(m_body.picker, &QComboBox::activated, this, [this](int index) { chooseTopic(m_body.picker->itemData(index).toString()); });
    m_faces->addWidget(m_full);

    connect(m_store, &BibleStudyStore::changed, this, [this] { m_rebuild.request(); });
    rebuild();
}

void TopicTestamentRadar::chooseTopic(const QString &topicId)
{
    if (topicId.isEmpty()) {
        return;
    }
    // Stored without a check against the topics; the next build hands it to the model.
    m_selectedTopicId = topicId;
    m_rebuild.request();
}

bool TopicTestamentRadar::isLoading() const
{
    return m_faces->currentIndex() == 0;
}

QString TopicTestamentRadar::emptyText() const
{
    if (m_faces->currentWidget() == m_noTopics) {
        return m_noTopics->text();
    }
    // isHidden() reports the label's own state, whereas isVisible() would also be false while the
    // card is off screen.
    if (m_faces->currentWidget() == m_full && !m_body.empty->isHidden()) {
        return m_body.empty->text();
    }
    return QString();
}

void TopicTestamentRadar::rebuild()
{
    m_rebuild.ran();
    m_ready = m_readiness->ready();
    if (!m_ready->isReady()) {
        // The settled load shows itself without asking again: only a build asks.
        whenSettled(this, *m_ready, [this] { showContent(); });
    }
    // Runs at once even during a load, which puts the spinner up until the callback arrives.
    showContent();
}

void TopicTestamentRadar::showContent()
{
    // The index is fetched only after the load is ready. No load yet, a pending or failed one and
    // a null index all end at the spinner, before the topics are looked at.
    const BibleIndex *index = m_ready && m_ready->isReady() ? m_readiness->index() : nullptr;
    if (!index) {
        m_faces->setCurrentIndex(0);
        return;
    }
    const BibleStudySnapshot data = m_store->currentSnapshot();
    if (data.topics.isEmpty()) {
        m_faces->setCurrentWidget(m_noTopics);
        return;
    }
    m_model = topicBookRadarModel(data, *index, m_selectedTopicId, AppColors::textMuted(), AppColors::primary());
    m_body.show(m_model);
    m_faces->setCurrentWidget(m_full);
}
