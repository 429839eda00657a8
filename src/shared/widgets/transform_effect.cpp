/*
 * Draws a widget moved, scaled, faded or over an underlay by painting a picture of it under a
 * changed painter. The setters store a value, ask for a repaint and switch the effect on or off
 * through syncEnabled(). draw() takes its picture from one of three places: the held pixmap, just
 * the exposed part, or the whole source.
 */
#include "shared/widgets/transform_effect.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <algorithm>
#include <cmath>

TransformEffect::TransformEffect(QObject *parent)
    : QGraphicsEffect(parent)
{
    // All values start at rest, so a new effect begins disabled.
    syncEnabled();
}

bool TransformEffect::atRest() const
{
    return m_scale == 1.0 && m_translation.isNull() && m_opacity >= 1.0 && !m_underlay && !m_holdPicture;
}

void TransformEffect::syncEnabled()
{
    // At rest the widget is drawn as it is: Qt would otherwise render it and every child
    // into an offscreen picture on each paint just to copy it unchanged.
    const bool needed = !atRest();
    if (isEnabled() != needed) {
        setEnabled(needed);
    }
}

void TransformEffect::setScale(double scale)
{
    if (scale != m_scale) {
        m_scale = scale;
        updateBoundingRect();
        update();
        syncEnabled();
    }
}

// A widget has one graphics effect: one of another kind is deleted when this one is set.
TransformEffect *TransformEffect::of(QWidget *widget)
{
    auto *effect = qobject_cast<TransformEffect *>(widget->graphicsEffect());
    if (!effect) {
        effect = new TransformEffect(widget);
        widget->setGraphicsEffect(effect);
    }
    return effect;
}

// The bounding rectangle allows for growth to every side whatever the anchor, so only a repaint is
// needed.
void TransformEffect::setAnchor(QPointF fraction)
{
    if (fraction != m_anchor) {
        m_anchor = fraction;
        update();
    }
}

void TransformEffect::setTranslation(QPointF offset)
{
    if (offset != m_translation) {
        m_translation = offset;
        updateBoundingRect();
        update();
        syncEnabled();
    }
}

void TransformEffect::setOpacity(double opacity)
{
    // Clamped before comparing, so 1.2 after 1.0 counts as no change.
    opacity = std::clamp(opacity, 0.0, 1.0);
    if (opacity != m_opacity) {
        m_opacity = opacity;
        update();
        syncEnabled();
    }
}

TransformEffect::~TransformEffect()
{
    delete m_held;
}

// Holding takes no picture yet; the next draw() does. From then on changes in the widget stay
// unseen until renewHeldPicture() or release.
void TransformEffect::setPictureHeld(bool held)
{
    if (held == m_holdPicture) {
        return;
    }
    m_holdPicture = held;
    if (!held) {
        renewHeldPicture();
    }
    syncEnabled();
}

// While holding is on, dropping the pixmap makes the next draw() take a new one.
void TransformEffect::renewHeldPicture()
{
    delete m_held;
    m_held = nullptr;
    update();
}

// Two callbacks cannot be compared, so every call updates and repaints.
void TransformEffect::setUnderlay(Underlay underlay, double margin)
{
    m_underlay = std::move(underlay);
    m_underlayMargin = std::max(0.0, margin);
    updateBoundingRect();
    update();
    syncEnabled();
}

// For a 200 by 100 widget at scale 1.5 moved by (0, 8) without a margin, grow is 100 and each side
// gets 100 + 8 + 1 = 109. A scale below 1 adds nothing.
QRectF TransformEffect::boundingRectFor(const QRectF &rect) const
{
    const double grow = std::max(0.0, m_scale - 1.0) * std::max(rect.width(), rect.height());
    const double reach = std::max(grow, m_underlayMargin) + std::max(std::abs(m_translation.x()), std::abs(m_translation.y())) + 1;
    return rect.adjusted(-reach, -reach, reach, reach);
}

void TransformEffect::draw(QPainter *painter)
{
    // Zero opacity is not at rest: the effect stays enabled, and returning here is what hides the
    // widget.
    if (m_opacity <= 0.0) {
        return;
    }
    // Always through the source's pixmap: drawing the source straight onto a painter
    // shared with QWidget::render() places it twice as far from the origin.
    const QRectF box = sourceBoundingRect(Qt::LogicalCoordinates);
    QPoint offset;
    QPixmap shown;
    if (m_holdPicture) {
        if (!m_held) {
            m_held = new QPixmap(sourcePixmap(Qt::LogicalCoordinates, &m_heldOffset, QGraphicsEffect::NoPad));
        }
        shown = *m_held;
        offset = m_heldOffset;
    } else {
        // A null pixmap from exposedPixmap() means no partial picture applies, and the whole
        // source is used.
        const QPixmap pixmap = m_scale == 1.0 ? exposedPixmap(painter, box, &offset) : QPixmap();
        shown = !pixmap.isNull() ? pixmap : sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
    }
    if (shown.isNull()) {
        return;
    }
    painter->save();
    painter->setOpacity(painter->opacity() * m_opacity);
    painter->translate(m_translation);
    if (m_scale != 1.0) {
        // The anchor is a fraction of the box: (0.5, 0.5) scales about the centre. The three calls
        // below act on points in reverse order: anchor to the origin, scale, then back.
        const QPointF anchor(box.left() + box.width() * m_anchor.x(), box.top() + box.height() * m_anchor.y());
        painter->translate(anchor);
        painter->scale(m_scale, m_scale);
        painter->translate(-anchor);
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
    }
    // Drawn before the picture and under the same translation, scale and opacity, so it moves with
    // the widget; the save and restore keep its painter changes from the picture.
    if (m_underlay) {
        painter->save();
        m_underlay(*painter, box);
        painter->restore();
    }
    painter->drawPixmap(offset, shown);
    painter->restore();
}

// Renders only the part of the widget inside the paint engine's clip and sets `offset` to its top
// left; on a null answer `offset` is untouched. Relies on the effect's parent being the widget it
// is set on, as of() arranges.
QPixmap TransformEffect::exposedPixmap(QPainter *painter, const QRectF &box, QPoint *offset) const
{
    // The source's own pixmap is the whole widget, children and all, on every paint: a
    // card thousands of pixels tall in a scrolled page would draw every row for each
    // frame. Unscaled, only the part being painted is needed.
    auto *widget = qobject_cast<QWidget *>(parent());
    QPaintEngine *engine = painter->paintEngine();
    if (!widget || !engine || engine->systemClip().isEmpty()) {
        return QPixmap();
    }
    // The clip is in device coordinates. Adding the translation draw() will apply and inverting
    // brings it into the widget's own: moved down by 10, a clip from 0 to 100 shows the widget's
    // -10 to 90, cut to the box afterwards.
    QTransform toWidget = painter->deviceTransform();
    toWidget.translate(m_translation.x(), m_translation.y());
    bool invertible = false;
    toWidget = toWidget.inverted(&invertible);
    if (!invertible) {
        return QPixmap();
    }
    const QRect exposed = toWidget.mapRect(QRectF(engine->systemClip().boundingRect())).toAlignedRect().intersected(box.toAlignedRect());
    if (exposed.isEmpty() || exposed == box.toAlignedRect()) {
        return QPixmap();
    }
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    QPixmap pixmap(exposed.size() * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    // Without DrawWindowBackground, places the widget does not paint stay transparent. The
    // region's top left lands at the pixmap's origin, hence the offset below.
    widget->render(&pixmap, QPoint(), QRegion(exposed), QWidget::DrawChildren);
    *offset = exposed.topLeft();
    return pixmap;
}
