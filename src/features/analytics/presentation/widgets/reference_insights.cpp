/*
 * Shows how the study store's links divide by type, on a card that swaps between an empty sentence
 * and a headed list of bars. The store's change signal requests a rebuild, which takes a fresh
 * snapshot, picks the face to show and hands the subtitle and the items to the bar section. The
 * section keeps its items beside a parallel list of shortened labels and paints one row of fixed
 * height per item. Replacing the items therefore has to refresh labels, geometry and pixels
 * together.
 */
#include "features/analytics/presentation/widgets/reference_insights.h"

#include "features/analytics/presentation/widgets/analytics_card.h"
#include "services/study/bible_study_store.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/stained_glass_band.h"
#include "theme/color_conversion.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {

// Centred in a 26-pixel row, which leaves 8 pixels above and 8 below the bar.
constexpr double kReferenceBarThickness = 10;

// relayout() measures with this font and paintEvent() draws with it; if the two differed, a
// shortened label could overrun its box.
QFont referenceBarLabelFont()
{
    return fontPx(12);
}

} // namespace

// A null store falls back to the application's study store. The direct rebuild() at the end fills
// the card before any change signal, so it has to come after both faces and the bar section exist.
ReferenceInsights::ReferenceInsights(BibleStudyStore *store, QWidget *parent)
    : QWidget(parent)
    , m_store(store ? store : &AppStores::instance().study())
    , m_rebuild(this, [this] { rebuild(); })
{
    setObjectName(QStringLiteral("ReferenceInsights"));
    const AnalyticsCardFaces parts = analyticsCardFaces(this);
    QWidget *host = parts.host;
    m_faces = parts.faces;

    m_empty = analyticsMutedText(QString::fromLatin1(kReferenceBreakdownEmpty), host);
    m_faces->addWidget(m_empty);

    m_full = new QWidget(host);
    auto *column = new QVBoxLayout(m_full);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(analyticsCardHeading(QString::fromLatin1(kReferenceBreakdownHeading), m_full));
    m_subtitle = analyticsMutedText(QString(), m_full);
    column->addWidget(m_subtitle);
    column->addSpacing(10);
    m_bars = new ReferenceBarSection(QString::fromLatin1(kReferenceBreakdownSection), {}, m_full);
    column->addWidget(m_bars);
    m_faces->addWidget(m_full);

    connect(m_store, &BibleStudyStore::changed, this, [this] { m_rebuild.request(); });
    rebuild();
}

// Goes by the face now on show, not by the store, so it reflects the last rebuild.
QString ReferenceInsights::emptyText() const
{
    return m_faces->currentWidget() == m_empty ? m_empty->text() : QString();
}

QString ReferenceInsights::subtitle() const
{
    return m_subtitle->text();
}

void ReferenceInsights::rebuild()
{
    m_rebuild.ran();
    const BibleStudySnapshot data = m_store->currentSnapshot();
    // Without links only the face is switched: the hidden full face keeps its former subtitle and
    // bars until a later rebuild finds links.
    if (data.references.isEmpty()) {
        m_faces->setCurrentWidget(m_empty);
        return;
    }
    m_subtitle->setText(referenceBreakdownSubtitle(data.references.size()));
    m_bars->setItems(referenceBreakdownItems(data.references));
    m_faces->setCurrentWidget(m_full);
}

ReferenceBarSection::ReferenceBarSection(QString title, QList<AnalyticsBarItem> items, QWidget *parent)
    : QWidget(parent)
    , m_title(std::move(title))
    , m_items(std::move(items))
{
    setObjectName(QStringLiteral("ReferenceBarSection"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    relayout();
}

// The height depends on the number of items, so the parent layout has to hear of the change as
// well; a repaint alone would leave the old height.
void ReferenceBarSection::setItems(QList<AnalyticsBarItem> items)
{
    m_items = std::move(items);
    relayout();
    updateGeometry();
    update();
}

// The width plays no part because labels are cut, never wrapped. Three items need 28 + 3 * 26 =
// 106 pixels; an empty list needs one row of 26 for its sentence, without a title.
int ReferenceBarSection::heightForWidth(int) const
{
    if (m_items.isEmpty()) {
        return kRowHeight;
    }
    return kTitleHeight + kRowHeight * int(m_items.size());
}

QSize ReferenceBarSection::sizeHint() const
{
    return QSize(320, heightForWidth(width()));
}

void ReferenceBarSection::resizeEvent(QResizeEvent *)
{
    relayout();
}

// Keeps m_shownLabels index for index with m_items, so it must run after each change of the items.
// Labels are cut 8 pixels short of kBarLabelWidth.
void ReferenceBarSection::relayout()
{
    const QFontMetricsF metrics(referenceBarLabelFont());
    m_shownLabels.clear();
    for (const AnalyticsBarItem &item : std::as_const(m_items)) {
        m_shownLabels.append(metrics.elidedText(item.label, Qt::ElideRight, kBarLabelWidth - 8));
    }
}

void ReferenceBarSection::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_items.isEmpty()) {
        painter.setFont(fontPx(13));
        painter.setPen(toQColor(AppColors::textMuted()));
        painter.drawText(rect(), int(Qt::AlignLeft | Qt::AlignVCenter), QString::fromLatin1(kBarSectionEmpty));
        return;
    }
    painter.setFont(fontPx(13, QFont::Bold));
    painter.setPen(toQColor(AppColors::text()));
    painter.drawText(QRectF(0, 0, width(), kTitleHeight - 6), int(Qt::AlignLeft | Qt::AlignVCenter), m_title);

    // Starting at 1 keeps the scale's maximum above zero even when every count is 0.
    int max = 1;
    for (const AnalyticsBarItem &item : std::as_const(m_items)) {
        max = std::max(max, item.count);
    }
    const QColor track = toQColor(AppColors::border().withOpacity(0.45));
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        const AnalyticsBarItem &item = m_items.at(i);
        const BarRowGeometry row = barRowGeometry(width(), item.count, max);
        const double top = kTitleHeight + kRowHeight * double(i);
        // For the second row (i = 1) the row starts at 28 + 26 = 54 and its bar at 54 + 8 = 62.
        const double barTop = top + (kRowHeight - kReferenceBarThickness) / 2;
        painter.setFont(referenceBarLabelFont());
        painter.setPen(toQColor(AppColors::textSecondary()));
        painter.drawText(
            QRectF(row.labelX, top, row.labelWidth, kRowHeight), int(Qt::AlignLeft | Qt::AlignVCenter), m_shownLabels.value(i));
        painter.setPen(Qt::NoPen);
        painter.setBrush(track);
        painter.drawRoundedRect(
            QRectF(row.trackX, barTop, row.trackWidth, kReferenceBarThickness), kReferenceBarThickness / 2, kReferenceBarThickness / 2);
        // A row without length shows its bare track, with the count still written beside it.
        if (row.barLength > 0) {
            painter.setBrush(toQColor(item.color));
            painter.drawRoundedRect(
                QRectF(row.trackX, barTop, row.barLength, kReferenceBarThickness), kReferenceBarThickness / 2, kReferenceBarThickness / 2);
        }
        painter.setFont(fontPx(12, QFont::DemiBold));
        painter.setPen(toQColor(AppColors::text()));
        painter.drawText(
            QRectF(row.countX, top, row.countWidth, kRowHeight), int(Qt::AlignRight | Qt::AlignVCenter), QString::number(item.count));
    }
}
