/*
 * Draws a topic-by-book grid of passage counts inside a card that swaps between a spinner, a
 * message and the chart. Each rebuild takes the rows from the store's current snapshot, asks for
 * the index only when there are rows, and leaves the choice of face to showContent, which runs at
 * once and again when a pending load settles. The finished model goes to the grid, which fixes its
 * own size from it and then paints just the exposed columns. The row list and the optional load
 * handle carry the state between these steps.
 */
#include "features/analytics/presentation/widgets/topic_heatmap.h"

#include "features/analytics/presentation/widgets/analytics_card.h"
#include "services/study/bible_study_store.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/stained_glass_band.h"
#include "theme/color_conversion.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {

constexpr int kHeatmapSpinnerHeight = 120;

QFont heatmapHeaderFont()
{
    return fontPx(11);
}

// Used both to elide the names in setModel and to paint them, so the measured width matches the
// drawn one.
QFont heatmapNameFont()
{
    return fontPx(12, QFont::Medium);
}

} // namespace

// A null store or readiness falls back to the app-wide one. All the faces are built here once and
// later only switched. The last line calls rebuild directly, so the card has a face before the
// store sends its first notification.
TopicHeatmap::TopicHeatmap(BibleStudyStore *store, std::shared_ptr<KjvIndexReadiness> readiness, QWidget *parent)
    : QWidget(parent)
    , m_store(store ? store : &AppStores::instance().study())
    , m_readiness(readiness ? std::move(readiness) : KjvIndexReadiness::app())
    , m_rebuild(this, [this] { rebuild(); })
{
    setObjectName(QStringLiteral("TopicHeatmap"));
    const AnalyticsCardFaces parts = analyticsCardFaces(this);
    QWidget *host = parts.host;
    m_faces = parts.faces;
    m_card = parts.card;

    // Goes into the stack ahead of the message and the chart, because setFace picks the loading
    // face by index 0.
    m_spinner = addAnalyticsSpinnerFace(parts, kHeatmapSpinnerHeight);

    m_message = analyticsMutedText(QString(), host);
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setMinimumHeight(60);
    m_faces->addWidget(m_message);

    m_full = new QWidget(host);
    auto *column = new QVBoxLayout(m_full);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(analyticsCardHeading(QString::fromLatin1(kHeatmapHeading), m_full));
    m_subtitle = analyticsMutedText(QString(), m_full);
    column->addWidget(m_subtitle);
    column->addSpacing(6);
    m_grid = new TopicHeatmapGrid;
    m_scroll = analyticsSidewaysScroll(m_grid, m_full);
    m_scroll->setObjectName(QStringLiteral("TopicHeatmapScroll"));
    column->addWidget(m_scroll);
    QLabel *caption = analyticsMutedText(QString::fromLatin1(kHeatmapCaption), m_full);
    caption->setAlignment(Qt::AlignCenter);
    column->addWidget(caption);
    m_faces->addWidget(m_full);

    // A store change only requests a rebuild through the queue; the work itself is done in
    // rebuild.
    connect(m_store, &BibleStudyStore::changed, this, [this] { m_rebuild.request(); });
    rebuild();
}

QString TopicHeatmap::message() const
{
    // The label keeps its last sentence after another face takes over, so the face decides whether
    // the text counts.
    return m_face == Face::empty || m_face == Face::error ? m_message->text() : QString();
}

QString TopicHeatmap::subtitle() const
{
    // Holds the text of the last chart built, even while another face is showing.
    return m_subtitle->text();
}

// Public and also called directly, so it reports itself to the queue before doing the work.
void TopicHeatmap::rebuild()
{
    m_rebuild.ran();
    m_rows = heatmapRowTopics(m_store->currentSnapshot().topics);
    // Dropping the handle makes askedForIndex false, and a load that settles later finds nothing
    // to show in showContent.
    if (m_rows.isEmpty()) {
        // Nothing to chart: the index is not needed.
        m_ready.reset();
        setFace(Face::empty);
        return;
    }
    m_ready = m_readiness->ready();
    if (!m_ready->isReady()) {
        // With a load still pending, showContent runs twice: right away, which puts up the
        // spinner, and again from this callback with the result.
        whenSettled(this, *m_ready, [this] { showContent(); });
    }
    showContent();
}

// Picks the face from the load's state, in order: pending, failed, no index, empty model, chart.
// It reads the store's snapshot afresh, while the rows are those the last rebuild chose.
void TopicHeatmap::showContent()
{
    // A callback from an earlier rebuild can arrive after the rows have gone; the empty face must
    // then stay.
    if (!m_ready || m_rows.isEmpty()) {
        return;
    }
    if (!m_ready->isReady()) {
        setFace(Face::loading);
        return;
    }
    if (m_ready->hasError()) {
        setFace(Face::error);
        return;
    }
    const BibleIndex *index = m_readiness->index();
    if (!index) {
        setFace(Face::loading);
        return;
    }
    TopicHeatmapModel model = topicHeatmapModel(m_store->currentSnapshot(), m_rows, *index);
    // There can be rows and still nothing to chart, so the empty face is reached from here as well
    // as from rebuild.
    if (model.isEmpty()) {
        setFace(Face::empty);
        return;
    }
    m_subtitle->setText(model.subtitle());
    m_grid->setModel(std::move(model));
    // Comes after setModel, which has just given the grid its new fixed size.
    fitSidewaysScroll(m_scroll);
    setFace(Face::chart);
}

void TopicHeatmap::setFace(Face face)
{
    m_face = face;
    // The loading face has a card decoration of its own, so it is set again on every switch.
    m_card->setDecoration(face == Face::loading ? analyticsLoadingCardDecoration() : analyticsCardDecoration());
    switch (face) {
    case Face::loading:
        m_faces->setCurrentIndex(0);
        break;
    case Face::empty:
    case Face::error:
        m_message->setText(QString::fromLatin1(face == Face::empty ? kHeatmapEmpty : kHeatmapError));
        m_faces->setCurrentWidget(m_message);
        break;
    case Face::chart:
        m_faces->setCurrentWidget(m_full);
        break;
    }
}

TopicHeatmapGrid::TopicHeatmapGrid(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TopicHeatmapGrid"));
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

// Elides the names once per model, in row order, so that painting only looks them up. The widget
// takes the full canvas size, which is what gives the scroll area something to scroll.
void TopicHeatmapGrid::setModel(TopicHeatmapModel model)
{
    m_model = std::move(model);
    const QFontMetricsF metrics(heatmapNameFont());
    m_shownNames.clear();
    for (const Topic &topic : std::as_const(m_model.rows)) {
        // The same width as the name's box in paintEvent, which starts at 24 and ends at
        // kNameRight.
        m_shownNames.append(metrics.elidedText(topic.name, Qt::ElideRight, HeatmapGrid::kNameRight - 24));
    }
    const QSizeF size = HeatmapGrid::canvasSize(m_model.books.size(), m_model.rows.size());
    // Rounded up so that a fractional canvas size does not lose its last partial pixel.
    setFixedSize(int(std::ceil(size.width())), int(std::ceil(size.height())));
    update();
}

void TopicHeatmapGrid::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect exposed = event->rect();
    // QRect::right() is the last pixel inside, so one is added to get the end: an exposed part 400
    // wide from 0 has right() 399 and passes 400.
    m_painted = HeatmapGrid::columnsIn(exposed.left(), exposed.right() + 1, m_model.books.size());

    painter.setFont(heatmapHeaderFont());
    painter.setPen(toQColor(AppColors::textSecondary()));
    for (qsizetype column = m_painted.first; column < m_painted.second; ++column) {
        const QPointF anchor = HeatmapGrid::headerAnchor(column);
        // Save and restore keep the shift and the turn to one column; without them each header
        // would start from the previous one's transform.
        painter.save();
        painter.translate(anchor);
        // A negative angle turns counterclockwise, so the book name climbs to the right from its
        // anchor.
        painter.rotate(-45);
        painter.drawText(QRectF(0, 0, 160, 16), int(Qt::AlignLeft | Qt::AlignTop), m_model.books.at(column));
        painter.restore();
    }

    const QColor surface = toQColor(AppColors::surface());
    // Width 0 is a cosmetic pen, one pixel wide under any transform.
    const QPen hairline(toQColor(AppColors::border()), 0);
    const Color background = AppColors::background();
    const Color text = AppColors::text();
    const QFont numberFont = fontPx(12, QFont::Bold);
    for (qsizetype row = 0; row < m_model.rows.size(); ++row) {
        const Topic &topic = m_model.rows.at(row);
        const Color colour = analyticsTopicColor(topic.color);
        const double top = HeatmapGrid::rowTop(row);
        // Swatch and name lie in the left label block, so a frame scrolled past it skips them for
        // every row.
        if (exposed.left() < HeatmapGrid::kLabelWidth) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(toQColor(colour));
            painter.drawRoundedRect(HeatmapGrid::swatchRect(row), 3, 3);
            painter.setFont(heatmapNameFont());
            painter.setPen(toQColor(AppColors::text()));
            painter.drawText(
                QRectF(24, top + 8, HeatmapGrid::kNameRight - 24, 20), int(Qt::AlignRight | Qt::AlignTop), m_shownNames.value(row));
        }
        painter.setFont(numberFont);
        for (qsizetype column = m_painted.first; column < m_painted.second; ++column) {
            const QRectF cell = HeatmapGrid::cellRect(row, column);
            const int count = m_model.count(m_model.books.at(column), topic.id);
            painter.setPen(hairline);
            // A zero count gets the plain surface colour and no number; any other count gets the
            // topic's colour, with an opacity worked out against the model's largest count.
            painter.setBrush(count > 0 ? toQColor(colour.withOpacity(HeatmapGrid::cellOpacity(count, m_model.maxCount))) : surface);
            painter.drawRoundedRect(cell, 6, 6);
            if (count > 0) {
                painter.setPen(toQColor(HeatmapGrid::numberColor(count, m_model.maxCount, background, text)));
                painter.drawText(cell, int(Qt::AlignCenter), QString::number(count));
            }
        }
    }
}
