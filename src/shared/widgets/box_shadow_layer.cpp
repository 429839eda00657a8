#include "shared/widgets/box_shadow_layer.h"

#include "shared/widgets/painted_shadow.h"

#include <QEvent>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>

#include <algorithm>
#include <cmath>

BoxShadowLayer::BoxShadowLayer(QWidget *box)
    : QWidget(box ? box->parentWidget() : nullptr)
    , m_box(box)
{
    setObjectName(QStringLiteral("box-shadow"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    // Until a box in a parent has shadows, there is nothing to show.
    QWidget::setVisible(false);
    if (m_box) {
        m_box->installEventFilter(this);
    }
}

BoxShadowLayer::~BoxShadowLayer() = default;

void BoxShadowLayer::setShadows(std::vector<BoxShadowSpec> shadows, double radius, double scale, QPointF shift)
{
    m_shadows = std::move(shadows);
    m_radius = radius;
    m_scale = scale;
    m_shift = shift;
    double reach = 0;
    for (const BoxShadowSpec &shadow : m_shadows) {
        if (shadow.color.a == 0) {
            continue;
        }
        reach = std::max(reach,
            std::ceil(3.0 * shadowBlurSigma(shadow.blur)) + std::max(0.0, shadow.spread)
                + std::max(std::abs(shadow.offset.x()), std::abs(shadow.offset.y())));
    }
    // A shape moved past the box reaches that much further (a grown one is not asked for).
    m_reach = reach > 0 ? reach + std::max(std::abs(shift.x()), std::abs(shift.y())) : 0.0;
    follow();
    update();
}

QRectF BoxShadowLayer::shape() const
{
    if (!m_box) {
        return QRectF();
    }
    const QRectF box(QPointF(0, 0), QSizeF(m_box->size()));
    const QSizeF size = box.size() * m_scale;
    return QRectF(box.center() - QPointF(size.width() / 2, size.height() / 2), size).translated(m_shift);
}

void BoxShadowLayer::follow()
{
    if (!m_box) {
        hide();
        return;
    }
    QWidget *parent = m_box->parentWidget();
    if (parentWidget() != parent) {
        setParent(parent);
    }
    const bool shown = parent && !m_box->isHidden() && m_reach > 0;
    if (!shown) {
        hide();
        return;
    }
    const int grow = int(std::ceil(m_reach)) + 1;
    setGeometry(m_box->geometry().adjusted(-grow, -grow, grow, grow));
    stackUnder(m_box);
    show();
}

bool BoxShadowLayer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_box) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
        case QEvent::ParentChange:
        case QEvent::ZOrderChange:
            follow();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void BoxShadowLayer::paintEvent(QPaintEvent *)
{
    if (!m_box || m_shadows.empty()) {
        return;
    }
    const QPointF at = m_box->geometry().topLeft() - geometry().topLeft();
    const QRectF shape = this->shape();
    const double radius = std::min(m_radius, std::min(shape.width(), shape.height()) / 2.0);
    const qreal ratio = devicePixelRatioF();
    // A box at rest repaints the same shadows again and again (a list scrolled, a row
    // beside it hovered): the second time they are painted into one picture of the layer,
    // which every box of that size and look shares, so a repaint is one blit instead of a
    // few per shadow. While they move, each frame's shadows are painted directly.
    QString key = QStringLiteral("shadow-layer:%1x%2:%3:%4:%5x%6:%7:%8")
                      .arg(width())
                      .arg(height())
                      .arg(at.x() + shape.x(), 0, 'f', 2)
                      .arg(at.y() + shape.y(), 0, 'f', 2)
                      .arg(shape.width(), 0, 'f', 2)
                      .arg(shape.height(), 0, 'f', 2)
                      .arg(radius, 0, 'f', 2)
                      .arg(ratio, 0, 'f', 2);
    for (const BoxShadowSpec &shadow : m_shadows) {
        key += QStringLiteral("|%1:%2:%3:%4:%5")
                   .arg(shadow.color.toArgb(), 8, 16, QLatin1Char('0'))
                   .arg(shadow.offset.x(), 0, 'f', 2)
                   .arg(shadow.offset.y(), 0, 'f', 2)
                   .arg(shadow.blur, 0, 'f', 2)
                   .arg(shadow.spread, 0, 'f', 2);
    }
    QPainter painter(this);
    QPixmap picture;
    if (!QPixmapCache::find(key, &picture) && key == m_lastKey) {
        picture = QPixmap((QSizeF(size()) * ratio).toSize());
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        QPainter drawing(&picture);
        drawing.setRenderHint(QPainter::Antialiasing);
        drawing.translate(at);
        paintBoxShadows(drawing, shape, radius, m_shadows);
        drawing.end();
        QPixmapCache::insert(key, picture);
    }
    m_lastKey = key;
    if (!picture.isNull()) {
        painter.drawPixmap(QPointF(0, 0), picture);
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(at);
    paintBoxShadows(painter, shape, radius, m_shadows);
}
