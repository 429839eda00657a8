#include "features/analytics/presentation/widgets/reference_type_radar.h"

#include "features/analytics/presentation/widgets/analytics_card.h"
#include "features/analytics/presentation/widgets/analytics_topic_picker.h"
#include "features/analytics/presentation/widgets/analytics_topic_radar_body.h"
#include "features/analytics/presentation/widgets/radar_chart.h"
#include "features/study/application/bible_study_store.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/stained_glass_band.h"
#include "theme/color_conversion.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr double kReferenceRadarHeight = 252;
constexpr int kReferenceRadarRings = 4;

} // namespace

ReferenceTypeRadar::ReferenceTypeRadar(BibleStudyStore *store, QWidget *parent)
    : QWidget(parent)
    , m_store(store ? store : &AppStores::instance().study())
    , m_rebuild(this, [this] { rebuild(); })
{
    setObjectName(QStringLiteral("ReferenceTypeRadar"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    DecoratedBox *card = analyticsCardFrame(this);
    outer->addWidget(card);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(kAnalyticsCardPadding, kAnalyticsCardPadding, kAnalyticsCardPadding, kAnalyticsCardPadding);
    const AnalyticsTopicRadarBody body = addAnalyticsTopicRadarBody(column, card, QString::fromLatin1(kReferenceRadarHeading),
        QString::fromLatin1(kReferenceRadarLine), QStringLiteral("ReferenceTypeRadarPicker"), kReferenceRadarHeight, kReferenceRadarRings,
        QString::fromLatin1(kReferenceRadarEmpty));
    m_picker = body.picker;
    m_chart = body.chart;
    m_empty = body.empty;
    connect(m_picker, &QComboBox::activated, this, [this](int index) { chooseTopic(m_picker->itemData(index).toString()); });

    connect(m_store, &BibleStudyStore::changed, this, [this] { m_rebuild.request(); });
    rebuild();
}

void ReferenceTypeRadar::chooseTopic(const QString &topicId)
{
    if (topicId.isEmpty()) {
        return;
    }
    m_selectedTopicId = topicId;
    m_rebuild.request();
}

QString ReferenceTypeRadar::emptyText() const
{
    return m_empty->isHidden() ? QString() : m_empty->text();
}

void ReferenceTypeRadar::rebuild()
{
    m_rebuild.ran();
    m_model = referenceTypeRadarModel(m_store->currentSnapshot(), m_selectedTopicId, AppColors::textMuted());
    m_picker->setTopics(m_model.topics, m_model.pickerIndex);
    const bool hasAxes = !m_model.axes.isEmpty();
    if (hasAxes) {
        m_chart->setData(m_model.labels, radarSeriesOf(m_model.series));
    }
    m_chart->setVisible(hasAxes);
    m_empty->setVisible(!hasAxes);
}
