/*
 * Stacks a hint over the foot of an orbit map and paints the rounded card surface. The constructor
 * makes the hint and an empty layout; showMap() adds the map, which fills the frame. The hint
 * stays out of the layout so that it can overlap the map, and so placeHint() has to position it by
 * hand after a resize and after a map is added.
 */
#include "features/study/presentation/widgets/study_orbit_frame.h"

#include "features/topic_orbit/presentation/widgets/orbit_map_view.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/palette_colors.h"
#include "theme/color_conversion.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

StudyOrbitFrame::StudyOrbitFrame(QWidget *parent)
    : QWidget(parent)
    , m_hint(new QLabel(QStringLiteral("Drag to turn · tap a node to go to it"), this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_hint->setTextFormat(Qt::PlainText);
    m_hint->setAlignment(Qt::AlignCenter);
    m_hint->setFont(fontPx(12));
    setTextColor(m_hint, AppColors::textMuted());
    // Drags and taps that land on the hint go through to the map beneath it.
    m_hint->setAttribute(Qt::WA_TransparentForMouseEvents);
}

OrbitMapView *StudyOrbitFrame::showMap(std::shared_ptr<const OrbitGraph> graph, OrbitMapController *controller, TickerProvider *ticker,
    std::function<void(const OrbitNode &)> onSelect)
{
    OrbitMapView::Options options;
    options.onSelect = std::move(onSelect);
    options.controller = controller;
    options.background = AppColors::background();
    options.ticker = ticker;
    m_map = new OrbitMapView(std::move(graph), options, this);
    m_map->setFrame(18, AppColors::border(), AppColors::scaffold());
    layout()->addWidget(m_map);
    // The new map is a later child and would cover the hint until placeHint() raises it again.
    placeHint();
    return m_map;
}

void StudyOrbitFrame::placeHint()
{
    const int height = m_hint->sizeHint().height();
    // In a frame 400 high, a hint 16 high sits at 400 - 12 - 16 = 372.
    m_hint->setGeometry(0, this->height() - 12 - height, width(), height);
    // Over the map.
    m_hint->raise();
}

void StudyOrbitFrame::resizeEvent(QResizeEvent *)
{
    placeHint();
}

void StudyOrbitCardSurface::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(box, 16, 16);
    painter.fillPath(shape, toQColor(AppColors::surface().withOpacity(0.97)));
    painter.setPen(QPen(toQColor(AppColors::border()), 1));
    painter.drawPath(shape);
}
