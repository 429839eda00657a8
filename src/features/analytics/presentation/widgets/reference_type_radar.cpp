#include "features/analytics/presentation/widgets/reference_type_radar.h"

#include "features/analytics/presentation/widgets/analytics_card.h"
#include "features/analytics/presentation/widgets/radar_chart.h"
#include "features/study/application/bible_study_store.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/stained_glass_band.h"
#include "theme/color_conversion.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

constexpr double kReferenceRadarHeight = 252;
constexpr int kReferenceRadarRings = 4;

QList<RadarSeries> referenceRadarSeries(const QList<RadarSeriesValues> &values)
{
    QList<RadarSeries> series;
    for (const RadarSeriesValues &entry : values) {
        series.append({entry.label, toQColor(entry.color), entry.values});
    }
    return series;
}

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
    column->setSpacing(6);
    column->addWidget(analyticsCardHeading(QString::fromLatin1(kReferenceRadarHeading), card));
    column->addWidget(analyticsMutedText(QString::fromLatin1(kReferenceRadarLine), card));
    column->addSpacing(6);

    m_picker = new QComboBox(card);
    m_picker->setObjectName(QStringLiteral("ReferenceTypeRadarPicker"));
    m_picker->setFont(fontPx(14));
    m_picker->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_picker->setMaxVisibleItems(14);
    m_picker->setAccessibleName(QStringLiteral("Topic"));
    // The palette's own field look, read when the card is made as every colour here is.
    m_picker->setStyleSheet(
        QStringLiteral("QComboBox { background: %1; color: %2; border: 1px solid %3; border-radius: 10px; padding: 6px 12px; }"
                       "QComboBox::drop-down { border: none; width: 26px; }"
                       "QComboBox QAbstractItemView { background: %1; color: %2; selection-background-color: %4; }")
            .arg(cssColor(AppColors::surface()), cssColor(AppColors::text()), cssColor(AppColors::border()),
                cssColor(AppColors::primary().withOpacity(0.3))));
    column->addWidget(m_picker);
    connect(m_picker, &QComboBox::activated, this, [this](int index) { chooseTopic(m_picker->itemData(index).toString()); });

    column->addSpacing(6);
    m_chart = new RadarChart({}, {}, kReferenceRadarHeight, kReferenceRadarRings, card);
    column->addWidget(m_chart);
    m_empty = analyticsMutedText(QString::fromLatin1(kReferenceRadarEmpty), card);
    column->addWidget(m_empty);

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
    fillPicker();
    const bool hasAxes = !m_model.axes.isEmpty();
    if (hasAxes) {
        m_chart->setData(m_model.labels, referenceRadarSeries(m_model.series));
    }
    m_chart->setVisible(hasAxes);
    m_empty->setVisible(!hasAxes);
}

void ReferenceTypeRadar::fillPicker()
{
    QList<QPair<QString, QString>> entries;
    entries.reserve(m_model.topics.size());
    for (const Topic &topic : std::as_const(m_model.topics)) {
        entries.append({topic.id, topic.name});
    }
    const QSignalBlocker quiet(m_picker);
    // Hundreds of built-in topics: the entries are only made again when they changed.
    if (entries != m_pickerEntries) {
        m_pickerEntries = entries;
        m_picker->clear();
        for (const auto &[id, name] : std::as_const(entries)) {
            m_picker->addItem(name, id);
        }
    }
    // A vanished choice shows no entry and chooses nothing.
    m_picker->setCurrentIndex(m_model.pickerIndex ? int(*m_model.pickerIndex) : -1);
    m_picker->setVisible(!m_model.topics.isEmpty());
}
