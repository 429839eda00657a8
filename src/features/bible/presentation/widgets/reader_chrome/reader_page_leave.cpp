/*
 * Covers a page widget with a still picture of it and then animates that picture into a target
 * rectangle. hold() takes the snapshot, fold() sets the target and starts the animation, and
 * either its completion or drop() ends in release(). The state lies in two members: a non-null
 * m_snapshot means holding, and a target on top of that means folding. An event filter on the page
 * keeps this layer's geometry over it.
 */
#include "features/bible/presentation/widgets/reader_chrome/reader_page_leave.h"

#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/state/page_leave_fold.h"
#include "shared/widgets/painted_shadow.h"
#include "theme/color_conversion.h"
#include "utils/animation_controller.h"
#include "utils/ticker.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

ReaderPageLeave::ReaderPageLeave(QWidget *page, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_page(page)
    , m_fold(std::make_unique<AnimationController>(ticker ? *ticker : TickerProvider::system(), kFoldDuration))
{
    setObjectName(QStringLiteral("ReaderPageLeave"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);
    connect(m_fold.get(), &AnimationController::valueChanged, this, [this](double) { update(); });
    connect(m_fold.get(), &AnimationController::statusChanged, this, [this](AnimationStatus status) {
        // The target check ties the release to a fold: hold() clears the target, so a completion
        // reported without one leaves a fresh snapshot in place.
        if (status == AnimationStatus::Completed && m_target) {
            release();
        }
    });
    if (page) {
        page->installEventFilter(this);
    }
    followPage();
    hide();
}

// Defined here because the unique_ptr needs the complete AnimationController, which the header
// only declares.
ReaderPageLeave::~ReaderPageLeave() = default;

// Starts with the direct children of the view itself and climbs parent by parent; the first layer
// found wins.
ReaderPageLeave *ReaderPageLeave::maybeOf(const QWidget *view)
{
    for (const QWidget *at = view; at; at = at->parentWidget()) {
        if (auto *leave = at->findChild<ReaderPageLeave *>(QString(), Qt::FindDirectChildrenOnly)) {
            return leave;
        }
    }
    return nullptr;
}

// The page's position is relative to its own parent, so it is mapped from there. mapTo requires
// this layer's parent to be the page's parent or an ancestor of it.
void ReaderPageLeave::followPage()
{
    if (m_page && parentWidget() && m_page->parentWidget()) {
        setGeometry(QRect(m_page->parentWidget()->mapTo(parentWidget(), m_page->pos()), m_page->size()));
    }
}

bool ReaderPageLeave::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_page && (event->type() == QEvent::Resize || event->type() == QEvent::Move)) {
        followPage();
    }
    // The event is passed on, so the page still handles its own move or resize.
    return QWidget::eventFilter(watched, event);
}

bool ReaderPageLeave::hold()
{
    if (!MotionPolicy::animationsEnabled() || !m_page || !m_page->isVisible() || m_page->size().isEmpty()) {
        return false;
    }
    // At the page's device pixel ratio, on the app's background: the reader's page is
    // transparent over the screen's fill, which QWidget::grab would replace with the
    // widget palette's.
    const qreal ratio = m_page->devicePixelRatioF();
    // Sized in device pixels: a 400 by 300 page at ratio 1.5 needs 600 by 450.
    QPixmap snapshot((QSizeF(m_page->size()) * ratio).toSize());
    if (snapshot.isNull()) {
        return false;
    }
    // Set before drawing so that the page renders in logical coordinates and fills the whole
    // pixmap.
    snapshot.setDevicePixelRatio(ratio);
    snapshot.fill(toQColor(AppColors::background()));
    m_page->render(&snapshot, QPoint(), QRegion(), QWidget::DrawChildren);
    // A new hold replaces a fold still running: the animation stops and the old target goes, so
    // the new picture stands still until the next fold().
    m_fold->stop();
    m_snapshot = snapshot;
    m_target.reset();
    followPage();
    // Stacked where it was made, right above the page: the views over the page (the tabs,
    // the chapter bar) stay live above the snapshot.
    show();
    update();
    return true;
}

void ReaderPageLeave::fold(const QRectF &target)
{
    if (!holding() || size().isEmpty()) {
        drop();
        return;
    }
    const QPointF topLeft = mapFromGlobal(target.topLeft());
    const QPointF bottomRight = mapFromGlobal(target.bottomRight());
    // The target must be in place before the animation starts, because completion releases the
    // snapshot only when there is one.
    m_target = QRectF(topLeft, bottomRight).normalized();
    update();
    m_fold->forward(0.0);
}

void ReaderPageLeave::drop()
{
    if (!holding()) {
        return;
    }
    // Stopped first, so the animation does not run on for a snapshot that is gone.
    m_fold->stop();
    release();
}

void ReaderPageLeave::release()
{
    // The null pixmap is what makes holding() false, which also turns paintEvent into a no-op.
    m_snapshot = QPixmap();
    m_target.reset();
    hide();
    update();
}

void ReaderPageLeave::paintEvent(QPaintEvent *)
{
    if (!holding()) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const PageLeaveFoldFrame frame = pageLeaveFoldFrame(m_fold->value(), QSizeF(size()), m_target);
    if (frame.dimOpacity > 0) {
        painter.fillRect(rect(), QColor(0, 0, 0, qRound(frame.dimOpacity * 255)));
    }
    if (frame.shadowOpacity > 0 && frame.elevation > 0) {
        const BoxShadowSpec shadow{
            Color::argb(0xFF000000).withOpacity(frame.shadowOpacity), QPointF(0, frame.elevation / 2), frame.elevation, 0};
        paintBoxShadow(painter, frame.page, frame.radius, shadow);
    }
    QPainterPath shape;
    shape.addRoundedRect(frame.page, frame.radius, frame.radius);
    painter.save();
    painter.setClipPath(shape);
    QColor backing = toQColor(AppColors::background());
    // The fill comes before setOpacity, so the fade is multiplied into its colour; the pixmap
    // below gets it from the painter.
    backing.setAlphaF(backing.alphaF() * frame.opacity);
    painter.fillRect(frame.page, backing);
    painter.setOpacity(frame.opacity);
    // The source rectangle is in the pixmap's device pixels, hence its raw size and not the
    // logical one.
    painter.drawPixmap(frame.snapshot, m_snapshot, QRectF(QPointF(0, 0), QSizeF(m_snapshot.size())));
    painter.restore();
}
