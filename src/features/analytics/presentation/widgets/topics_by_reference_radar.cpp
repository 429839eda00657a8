#include "features/analytics/presentation/widgets/topics_by_reference_radar.h"

#include "features/study/application/add_reference_rules.h"
#include "features/study/application/bible_study_store.h"
#include "features/study/application/study_card_text.h"
#include "features/study/domain/reference_diagram_layout.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "theme/color_conversion.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace {

constexpr int kRadarChartHeight = 220;
constexpr int kRadarLegendRow = 20;
const QString kRadarEmptyText = QStringLiteral("Tag this passage with topics to see their distribution.");

} // namespace

TopicsByReferenceRadar::TopicsByReferenceRadar(
    QString passageId, QList<ReferenceLink> references, QStringList topicIds, BibleStudyStore *store, QWidget *parent)
    : QWidget(parent)
    , m_passageId(std::move(passageId))
    , m_references(std::move(references))
    , m_topicIds(std::move(topicIds))
    , m_store(store ? store : &AppStores::instance().study())
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    connect(m_store, &BibleStudyStore::changed, this, [this] {
        rebuild();
        updateGeometry();
        update();
    });
    rebuild();
}

void TopicsByReferenceRadar::rebuild()
{
    m_axes.clear();
    m_topics.clear();
    m_values.clear();
    QList<ReferenceLink> used;
    QList<ReferenceType> types;
    for (const ReferenceLink &link : m_references) {
        if (m_store->getPassageById(referenceOtherPassageId(m_passageId, link))) {
            used.append(link);
            if (!types.contains(link.type)) {
                types.append(link.type);
            }
        }
    }
    for (const Topic &topic : m_store->currentSnapshot().topics) {
        if (m_topicIds.contains(topic.id)) {
            m_topics.append(topic);
        }
    }
    if (used.isEmpty() || m_topics.isEmpty()) {
        m_topics.clear();
        return;
    }
    const BibleStudySnapshot data = m_store->currentSnapshot();
    const QStringList own = data.passageTopics.value(m_passageId);
    for (ReferenceType type : types) {
        m_axes.append(referenceTypeLabel(type));
    }
    for (const Topic &topic : m_topics) {
        QList<int> counts;
        for (ReferenceType type : types) {
            int count = 0;
            for (const ReferenceLink &link : used) {
                if (link.type == type
                    && (own.contains(topic.id)
                        || data.passageTopics.value(referenceOtherPassageId(m_passageId, link)).contains(topic.id))) {
                    ++count;
                }
            }
            counts.append(count);
        }
        m_values.append(counts);
    }
}

QString TopicsByReferenceRadar::emptyText() const
{
    return m_topics.isEmpty() ? kRadarEmptyText : QString();
}

QStringList TopicsByReferenceRadar::topicNames() const
{
    QStringList names;
    for (const Topic &topic : m_topics) {
        names << topic.name;
    }
    return names;
}

int TopicsByReferenceRadar::heightForWidth(int width) const
{
    if (m_topics.isEmpty()) {
        const QFontMetricsF metrics(fontPx(14));
        const QRectF box
            = metrics.boundingRect(QRectF(0, 0, std::max(width, 1), 1000), Qt::TextWordWrap | Qt::AlignCenter, kRadarEmptyText);
        return int(std::ceil(box.height())) + 32;
    }
    return kRadarChartHeight + int(m_topics.size()) * kRadarLegendRow + 8;
}

QSize TopicsByReferenceRadar::sizeHint() const
{
    return QSize(360, heightForWidth(360));
}

void TopicsByReferenceRadar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    if (m_topics.isEmpty()) {
        painter.setFont(fontPx(14));
        painter.setPen(toQColor(AppColors::textMuted()));
        painter.drawText(QRectF(rect()).adjusted(0, 16, 0, -16), Qt::TextWordWrap | Qt::AlignCenter, kRadarEmptyText);
        return;
    }
    const qsizetype axes = m_axes.size();
    const QPointF centre(width() / 2.0, kRadarChartHeight / 2.0);
    const double radius = kRadarChartHeight / 2.0 - 28;
    const auto at = [&](qsizetype i, double r) {
        const double theta = double(i) * 2.0 * std::numbers::pi / double(std::max<qsizetype>(axes, 1)) - std::numbers::pi / 2.0;
        return QPointF(centre.x() + r * std::cos(theta), centre.y() + r * std::sin(theta));
    };
    int most = 1;
    for (const QList<int> &counts : m_values) {
        for (int count : counts) {
            most = std::max(most, count);
        }
    }
    painter.setPen(QPen(toQColor(AppColors::border()), 1));
    painter.setBrush(Qt::NoBrush);
    for (double ring : {1.0 / 3.0, 2.0 / 3.0, 1.0}) {
        QPolygonF polygon;
        for (qsizetype i = 0; i < axes; ++i) {
            polygon << at(i, radius * ring);
        }
        painter.drawPolygon(polygon);
    }
    painter.setFont(fontPx(10, QFont::DemiBold));
    for (qsizetype i = 0; i < axes; ++i) {
        painter.setPen(QPen(toQColor(AppColors::border()), 1));
        painter.drawLine(centre, at(i, radius));
        const QPointF end = at(i, radius + 14);
        painter.setPen(toQColor(AppColors::textSecondary()));
        painter.drawText(QRectF(end.x() - 60, end.y() - 8, 120, 16), Qt::AlignCenter, m_axes.at(i));
    }
    for (qsizetype t = 0; t < m_topics.size(); ++t) {
        const Color colour = studyHex(m_topics.at(t).color);
        QPolygonF polygon;
        for (qsizetype i = 0; i < axes; ++i) {
            polygon << at(i, radius * m_values.at(t).at(i) / double(most));
        }
        painter.setPen(QPen(toQColor(colour), 2));
        painter.setBrush(toQColor(colour.withOpacity(0.18)));
        painter.drawPolygon(polygon);
        const double y = kRadarChartHeight + double(t) * kRadarLegendRow;
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(colour));
        painter.drawEllipse(QPointF(12, y + 10), 5, 5);
        painter.setPen(toQColor(AppColors::text()));
        painter.setFont(fontPx(12));
        painter.drawText(QRectF(24, y, width() - 24, kRadarLegendRow), Qt::AlignLeft | Qt::AlignVCenter, m_topics.at(t).name);
    }
}
