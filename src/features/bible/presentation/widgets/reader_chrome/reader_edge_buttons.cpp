/*
 * Builds the outline shared by the reader's edge tabs and the small icon buttons that use it. A
 * button keeps two states: the hidden flag, which switches at once and decides whether a click
 * counts, and the fade value, which follows it and sets the painted opacity. Each change of the
 * fade repaints the button and is passed on through opacityChanged.
 */
#include "features/bible/presentation/widgets/reader_chrome/reader_edge_buttons.h"

#include "features/bible/application/reader_chrome/reader_edge_slots.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/semantic_button.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/animation_controller.h"
#include "utils/ticker.h"

#include <QPainter>

#include <algorithm>

QPainterPath readerEdgeTabShape(const QRectF &body, bool onLeft, double radius)
{
    // Limits the radius so two arcs fit on one side: a 15 × 35 body allows up to 15, so 9 stays 9.
    // The body must not have a negative size, because clamp needs an upper bound no lower than 0.
    const double r = std::clamp(radius, 0.0, std::min(body.width(), body.height() / 2));
    const ReaderEdgeCorners c = readerEdgeTabCorners(onLeft, r);
    QPainterPath path;
    path.moveTo(body.left() + c.topLeft, body.top());
    path.lineTo(body.right() - c.topRight, body.top());
    // The outline runs clockwise from the top left. Qt measures arc angles counter-clockwise from
    // three o'clock, so this arc starts at the top (90) and sweeps -90 to the right side. A square
    // corner skips its arc, as the lines already meet there.
    if (c.topRight > 0) {
        path.arcTo(QRectF(body.right() - 2 * c.topRight, body.top(), 2 * c.topRight, 2 * c.topRight), 90, -90);
    }
    path.lineTo(body.right(), body.bottom() - c.bottomRight);
    if (c.bottomRight > 0) {
        path.arcTo(QRectF(body.right() - 2 * c.bottomRight, body.bottom() - 2 * c.bottomRight, 2 * c.bottomRight, 2 * c.bottomRight), 0, -90);
    }
    path.lineTo(body.left() + c.bottomLeft, body.bottom());
    if (c.bottomLeft > 0) {
        path.arcTo(QRectF(body.left(), body.bottom() - 2 * c.bottomLeft, 2 * c.bottomLeft, 2 * c.bottomLeft), 270, -90);
    }
    path.lineTo(body.left(), body.top() + c.topLeft);
    if (c.topLeft > 0) {
        path.arcTo(QRectF(body.left(), body.top(), 2 * c.topLeft, 2 * c.topLeft), 180, -90);
    }
    path.closeSubpath();
    return path;
}

ReaderEdgeButton::ReaderEdgeButton(const QString &label, const QString &icon, TickerProvider *ticker, QWidget *parent)
    : QAbstractButton(parent)
    , m_icon(icon)
    , m_fade(std::make_unique<AnimationController>(ticker ? *ticker : TickerProvider::system(), std::chrono::milliseconds(200)))
{
    setFixedSize(kWidth, kHeight);
    setCursor(Qt::PointingHandCursor);
    setToolTip(label);
    markAsSemanticButton(this, label);
    m_fade->setValue(1.0);
    connect(m_fade.get(), &AnimationController::valueChanged, this, [this](double value) {
        update();
        Q_EMIT opacityChanged(value);
    });
    // The hidden check also stops clicks that don't come from the mouse, which the transparent
    // attribute alone would let through. The action runs from a local copy, so it may call
    // setAction without destroying the function being run.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_action && !m_hidden) {
            const auto action = m_action;
            action();
        }
    });
}

ReaderEdgeButton::~ReaderEdgeButton() = default;

void ReaderEdgeButton::setOnLeftEdge(bool onLeft)
{
    m_onLeft = onLeft;
    update();
}

void ReaderEdgeButton::setHiddenOnEdge(bool hidden, bool animate)
{
    if (hidden == m_hidden) {
        return;
    }
    m_hidden = hidden;
    // Takes effect before the fade has run, so a button that is still fading out already ignores
    // the mouse.
    setAttribute(Qt::WA_TransparentForMouseEvents, hidden);
    if (animate) {
        m_fade->animateTo(hidden ? 0.0 : 1.0);
    } else {
        m_fade->setValue(hidden ? 0.0 : 1.0);
    }
}

double ReaderEdgeButton::opacity() const
{
    return m_fade->value();
}

void ReaderEdgeButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(m_fade->value());
    const QColor ink = toQColor(accentOn(AppColors::background()));
    // The visible tab is 16 px of the 30 px tap area, flush with the screen edge: x is 0 on the
    // left and 14 on the right. The half-pixel inset below keeps the 1 px outline inside it.
    const QRectF body(m_onLeft ? 0 : width() - 16, (height() - 36) / 2.0, 16, 36);
    painter.setPen(QPen(ink, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(readerEdgeTabShape(body.adjusted(0.5, 0.5, -0.5, -0.5), m_onLeft, 9));
    MaterialIcons::paint(painter, body, m_icon, ink, 13);
}

ReaderEdgeNewTab::ReaderEdgeNewTab(TickerProvider *ticker, QWidget *parent)
    : ReaderEdgeButton(QStringLiteral("New tab"), QStringLiteral("add"), ticker, parent)
{ }

ReaderEdgeAllTabs::ReaderEdgeAllTabs(TickerProvider *ticker, QWidget *parent)
    : ReaderEdgeButton(QStringLiteral("All tabs"), QStringLiteral("grid_view"), ticker, parent)
{ }
