/*
 * Lays out pictures of home-screen widgets in a grid that scales with its width, between a heading
 * and a hint on adding them. `boxes` is the one source of the geometry: the height the grid
 * reports and the places of its cards both come from it, so the two cannot drift apart. A card's
 * widget is larger than its visible shape, because it paints its own shadow in a margin that the
 * grid adds and the card takes off again when it paints.
 */
#include "features/onboarding/presentation/widgets/welcome_widgets_slide.h"

#include "features/onboarding/presentation/widgets/feature_tour_slides.h"
#include "services/assets/asset_source.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/material_glyph.h"
#include "shared/widgets/painted_shadow.h"
#include "shared/widgets/stained_glass_band.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <limits>

namespace {

// A line limit far beyond what these texts can reach, so they wrap in full.
constexpr int kWidgetsSlideLines = std::numeric_limits<int>::max() / 4;
// The room a card's shadow (blur 22, 10 down) takes around the card's own box.
constexpr QMargins kShadowRoom(34, 22, 34, 44);

// The shape of the card: the picture's aspect fitted inside the box, centred.
QRectF widgetFitted(const QRectF &box, double aspect)
{
    // An aspect of zero would divide by zero below, so such input gets the whole box back.
    // Otherwise width is tried first: a 100 by 100 box with aspect 2 gives 100 by 50, while aspect
    // 0.5 would need a height of 200 and is cut to 50 by 100.
    if (aspect <= 0 || box.isEmpty()) {
        return box;
    }
    double w = box.width();
    double h = w / aspect;
    if (h > box.height()) {
        h = box.height();
        w = h * aspect;
    }
    return QRectF(box.center().x() - w / 2, box.center().y() - h / 2, w, h);
}

} // namespace

_WidgetCard::_WidgetCard(ShowcaseWidgetImage image, QWidget *parent)
    : QWidget(parent)
    , m_image(std::move(image))
{
    setObjectName(QStringLiteral("_WidgetCard"));
    setAccessibleName(m_image.label);
    // The asset is read and decoded once, here. A missing asset and bytes that do not decode both
    // leave the image null, which `paintEvent` takes as the sign to draw the empty frame.
    if (const std::optional<QByteArray> bytes = AssetSource::instance().read(m_image.asset)) {
        m_picture = QImage::fromData(*bytes);
    }
}

void _WidgetCard::setRadius(double radius)
{
    m_radius = radius;
    update();
}

void _WidgetCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Takes off the margin that the grid's `resizeEvent` added, then fits the declared aspect,
    // since rounding to whole pixels may have made the widget slightly larger than its box.
    const QRectF shape = widgetFitted(QRectF(rect()).marginsRemoved(QMarginsF(kShadowRoom)), m_image.aspect);
    paintBoxShadow(painter, shape, m_radius, BoxShadowSpec{Color::argb(0x59000000), QPointF(0, 10), 22, 0});
    if (m_picture.isNull()) {
        // No picture shipped: the frame stands empty over its shadow.
        painter.setPen(QPen(toQColor(AppColors::border()), 1));
        painter.setBrush(toQColor(AppColors::surface()));
        painter.drawRoundedRect(shape.adjusted(0.5, 0.5, -0.5, -0.5), m_radius, m_radius);
        return;
    }
    // The picture is fitted again by its own proportions, so one that differs from the declared
    // aspect leaves bands at its sides instead of being stretched.
    painter.drawImage(widgetFitted(shape, double(m_picture.width()) / std::max(1, m_picture.height())), m_picture);
}

_WidgetGrid::_WidgetGrid(QWidget *parent)
    : HeightForWidthOf<QWidget>(HeightForWidthSizes::preferred(int(kWidgetGridMaxWidth)).withMinimum(0), parent)
{
    setObjectName(QStringLiteral("_WidgetGrid"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Without this flag the parent layout would not ask for `heightForWidth`.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    for (const ShowcaseWidgetImage &image : showcaseWidgetImages()) {
        m_cards << new _WidgetCard(image, this);
    }
}

double _WidgetGrid::gridWidth(double available)
{
    // Bounded on both sides, so a negative width gives 0 and a wide window does not stretch the
    // pictures past the maximum.
    return std::max(0.0, std::min(kWidgetGridMaxWidth, available));
}

QList<QRectF> _WidgetGrid::boxes(double available) const
{
    const double w = gridWidth(available);
    const double left = (available - w) / 2;
    const double g = widgetGridGap(w);
    // The layout names indexes 0 to 4 and `resizeEvent` gives card i box i, so the list must hold
    // exactly five images, in this order.
    const QList<ShowcaseWidgetImage> images = showcaseWidgetImages();
    QList<QRectF> out;
    // The first card's shadow needs room above it.
    double y = kShadowRoom.top();
    out << QRectF(left, y, w, w / images[0].aspect);
    y += out.last().height() + g;
    // The two halves and the gap fill the grid's width: at a width of 320 and a gap of 12 each
    // half is 154, and the right one starts 166 from the left edge.
    const double half = (w - g) / 2;
    out << QRectF(left, y, half, half / images[1].aspect);
    out << QRectF(left + half + g, y, half, half / images[2].aspect);
    // The taller of the two sets the row's height, so the next picture clears both.
    y += std::max(out[1].height(), out[2].height()) + g;
    out << QRectF(left, y, w, w / images[3].aspect);
    y += out.last().height() + g;
    out << QRectF(left, y, w, w / images[4].aspect);
    return out;
}

int _WidgetGrid::heightForWidth(int width) const
{
    const QList<QRectF> all = boxes(width);
    // The 22 px gap to the hint below holds most of the last card's shadow.
    return int(std::ceil(all.last().bottom())) + 22;
}

void _WidgetGrid::resizeEvent(QResizeEvent *)
{
    const QList<QRectF> all = boxes(width());
    const double r = widgetGridRadius(gridWidth(width()));
    for (int i = 0; i < m_cards.size(); ++i) {
        // Each card paints its shadow in a margin around its box.
        m_cards[i]->setGeometry(all[i].marginsAdded(QMarginsF(kShadowRoom)).toAlignedRect());
        m_cards[i]->setRadius(r);
        m_cards[i]->lower();
    }
}

QWidget *_addHint(QWidget *parent)
{
    CardDecoration decoration;
    decoration.color = AppColors::surface();
    decoration.borderColor = AppColors::border();
    decoration.borderWidth = 1;
    decoration.radius = 14;
    auto *box = new DecoratedBox(decoration, parent);
    box->setObjectName(QStringLiteral("widgets-add-hint"));
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(14, 12, 14, 12);
    row->setSpacing(12);
    row->addWidget(new MaterialGlyph(QStringLiteral("add_to_home_screen"), AppColors::primary(), 22, box), 0, Qt::AlignVCenter);
    auto *text
        = new ElidedTextLabel(QString::fromUtf8("Touch and hold your home screen, tap +, then search “Vellumar” to add any of these."),
            fontPx(12.5), toQColor(AppColors::textSecondary()), kWidgetsSlideLines, 1.35, box);
    text->setObjectName(QStringLiteral("widgets-add-hint-text"));
    // The stretch gives the text all the width the icon leaves, and the text wraps within it.
    row->addWidget(text, 1);
    return box;
}

WelcomeWidgetsSlide::WelcomeWidgetsSlide(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("WelcomeWidgetsSlide"));
    QVBoxLayout *column = featureTourSlideColumn(this, QMargins(24, 20, 24, 28));
    QFont titleFont = fontPx(28);
    titleFont.setWeight(QFont::ExtraBold);
    auto *title
        = new ElidedTextLabel(QStringLiteral("Right on your home screen"), titleFont, toQColor(AppColors::text()), kWidgetsSlideLines, 1.2);
    title->setCentred(true);
    column->addWidget(title);
    column->addSpacing(10);
    auto *body = new ElidedTextLabel(QStringLiteral("Add Vellumar widgets for a daily verse, a letter, a hymn, your streak, and daily "
                                                    "confession/creeds — refreshed every morning."),
        fontPx(15), toQColor(AppColors::textSecondary()), kWidgetsSlideLines, 1.45);
    body->setCentred(true);
    column->addWidget(body);
    // The grid's first shadow room stands for the gap above it.
    m_grid = new _WidgetGrid;
    column->addWidget(m_grid);
    column->addWidget(_addHint());
    column->addStretch(1);
}
