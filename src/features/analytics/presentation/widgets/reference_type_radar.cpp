/*
 * Compares the reference types of one chosen topic with those of all links, on a radar chart. A
 * pick in the drop-down stores the topic id and requests a rebuild, as does a change of the store.
 * The rebuild derives one model from the current snapshot and that id, keeps it for model() and
 * passes it to the body, which holds the picker, the chart and the empty text.
 */
#include "features/analytics/presentation/widgets/reference_type_radar.h"

#include "features/analytics/presentation/widgets/analytics_card.h"
#include "features/analytics/presentation/widgets/analytics_topic_picker.h"
#include "features/analytics/presentation/widgets/analytics_topic_radar_body.h"
#include "features/analytics/presentation/widgets/radar_chart.h"
#include "services/study/bible_study_store.h"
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
    const AnalyticsCardColumn frame = analyticsCardColumn(this);
    m_body = addAnalyticsTopicRadarBody(frame.column, frame.card, QString::fromLatin1(kReferenceRadarHeading),
        QString::fromLatin1(kReferenceRadarLine), QStringLiteral("ReferenceTypeRadarPicker"), kReferenceRadarHeight, kReferenceRadarRings,
        QString::fromLatin1(kReferenceRadarEmpty));
    // QComboBox emits activated only for a user's choice, so filling or reselecting entries from
    // code does not come back here as a pick.
    connect(m_body.picker, &QComboBox::activated, this, [this](int index) { chooseTopic(m_body.picker->itemData(index).toString()); });

    connect(m_store, &BibleStudyStore::changed, this, [this] { m_rebuild.request(); });
    rebuild();
}

void ReferenceTypeRadar::chooseTopic(const QString &topicId)
{
    if (topicId.isEmpty()) {
        return;
    }
    // The id is stored at once, while model() changes only when rebuild() runs.
    m_selectedTopicId = topicId;
    m_rebuild.request();
}

QString ReferenceTypeRadar::emptyText() const
{
    return m_body.empty->isHidden() ? QString() : m_body.empty->text();
}

void ReferenceTypeRadar::rebuild()
{
    m_rebuild.ran();
    m_model = referenceTypeRadarModel(m_store->currentSnapshot(), m_selectedTopicId, AppColors::textMuted());
    m_body.show(m_model);
}
