/*
 * Places a sheet body by hand inside insets and tells the surroundings how high it wants to be.
 * The height comes either from the child or from an animated share of the height available, and
 * takesShare picks between the two for both placing and measuring. Changes of factor, of the
 * child's layout or of the sheet's available height end in updateGeometry, so the parent asks
 * heightForWidth again, and the resize that results places the child.
 */
#include "features/bible/presentation/widgets/inspector/inspector_surface_frame.h"

#include "shared/platform/motion_policy.h"
#include "shared/widgets/persistent_sheet.h"
#include "shared/widgets/safe_area.h"
#include "utils/animation_controller.h"
#include "utils/curves.h"
#include "utils/ticker.h"

#include <QEvent>
#include <QVBoxLayout>

#include <cmath>

BibleInspectorSurfaceFrame::BibleInspectorSurfaceFrame(Options options, QWidget *child, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_options(options)
    , m_child(child)
    , m_factor(new AnimationController(ticker ? *ticker : TickerProvider::system(), std::chrono::milliseconds(kFactorMs),
          AnimationController::Options{std::nullopt, 0.0, 1.0, options.heightFactor}, this))
{
    // `of` finds the frame by this name, so the two strings must stay equal.
    setObjectName(QStringLiteral("BibleInspectorSurfaceFrame"));
    if (m_child) {
        m_child->setParent(this);
    }
    connect(m_factor, &AnimationController::valueChanged, this, [this] {
        place();
        // The sheet around takes the new height.
        updateGeometry();
    });
    place();
}

BibleInspectorSurfaceFrame::~BibleInspectorSurfaceFrame() = default;

// `body` must not have a layout yet, since Qt refuses a second one on the same widget. The frame
// stays a direct child of `body`, which is where `of` looks.
BibleInspectorSurfaceFrame *BibleInspectorSurfaceFrame::install(QWidget *body, Options options, QWidget *child, TickerProvider *ticker)
{
    auto *frame = new BibleInspectorSurfaceFrame(options, child, body, ticker);
    auto *fill = new QVBoxLayout(body);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->setSpacing(0);
    fill->addWidget(frame);
    return frame;
}

BibleInspectorSurfaceFrame *BibleInspectorSurfaceFrame::of(const QWidget *body)
{
    return body ? body->findChild<BibleInspectorSurfaceFrame *>(QStringLiteral("BibleInspectorSurfaceFrame"), Qt::FindDirectChildrenOnly)
                : nullptr;
}

// An inset given in the options wins even when it is 0; only an absent one falls back to the safe
// area.
InspectorSurfaceInsets BibleInspectorSurfaceFrame::insets() const
{
    const double system = m_options.systemBottomInset ? *m_options.systemBottomInset : safeAreaInsets(this).bottom();
    return inspectorSurfaceInsets(m_options.mode, system, m_options.bottomInsetAdjust);
}

double BibleInspectorSurfaceFrame::currentFactor() const
{
    return m_factor->value();
}

void BibleInspectorSurfaceFrame::setHeightFactor(double factor)
{
    // Compared with the last target, not with the moving value, so repeating a target in mid-run
    // does not restart the animation.
    if (factor == m_options.heightFactor) {
        return;
    }
    m_options.heightFactor = factor;
    MotionPolicy::animate(*m_factor, factor, std::chrono::milliseconds(kFactorMs), Curves::easeOutCubic());
    place();
    updateGeometry();
}

bool BibleInspectorSurfaceFrame::takesShare() const
{
    return m_options.mode == InspectorSurfaceMode::bottomSheet && !m_options.hugContent;
}

// Alone at a height of 800 and a factor of 0.62, the box is 496 high and starts at y 304. In a
// sheet that is already 496 high it starts at 0. toAlignedRect rounds outwards, so the
// intersection keeps fractional insets from pushing the child past the frame.
QRect BibleInspectorSurfaceFrame::childGeometry() const
{
    const InspectorSurfaceInsets in = insets();
    if (!takesShare()) {
        return QRectF(rect()).adjusted(in.left, in.top, -in.right, -in.bottom).toAlignedRect().intersected(rect());
    }
    // The box of the factor's height sits at the bottom; the body fills it inside the insets.
    // In a sheet the sheet itself is that box.
    const int available = PersistentSheetController::availableHeight(this).value_or(height());
    // Capped at the frame's own height, because the factor can run ahead of the resize: at 0.9 of
    // 800 the box would be 720 while the frame is still 496.
    const double box = std::min<double>(height(), std::round(available * m_factor->value()));
    const QRectF within(0, height() - box, width(), box);
    return within.adjusted(in.left, in.top, -in.right, -in.bottom).toAlignedRect().intersected(rect());
}

int BibleInspectorSurfaceFrame::childHeightForWidth(int width) const
{
    if (!m_child) {
        return 0;
    }
    // A child without a usable height for the width falls back to its size hint, and an invalid
    // hint of -1 becomes 0.
    const int hfw = m_child->hasHeightForWidth() ? m_child->heightForWidth(width) : -1;
    return std::max(0, hfw >= 0 ? hfw : m_child->sizeHint().height());
}

// A share ignores the child's height altogether, but only inside a sheet; elsewhere there is no
// available height to take it from, so the content decides. The child is measured at the width
// left to it: 400 with insets of 20 on both sides asks it for its height at 360.
int BibleInspectorSurfaceFrame::heightForWidth(int width) const
{
    if (takesShare()) {
        if (const std::optional<int> available = PersistentSheetController::availableHeight(this)) {
            return int(std::round(*available * m_factor->value()));
        }
    }
    const InspectorSurfaceInsets in = insets();
    const int inner = std::max(0, int(width - in.left - in.right));
    return int(std::ceil(childHeightForWidth(inner) + in.top + in.bottom));
}

QSize BibleInspectorSurfaceFrame::sizeHint() const
{
    const InspectorSurfaceInsets in = insets();
    // expandedTo turns the -1 of a child without a size hint into 0.
    const QSize body = m_child ? m_child->sizeHint().expandedTo(QSize(0, 0)) : QSize();
    return QSize(int(std::ceil(body.width() + in.left + in.right)), int(std::ceil(body.height() + in.top + in.bottom)));
}

bool BibleInspectorSurfaceFrame::event(QEvent *event)
{
    // The frame places its body by hand: a body that changed its size reaches the sheet
    // or panel through the frame.
    if (event->type() == QEvent::LayoutRequest) {
        place();
        updateGeometry();
    }
    return QWidget::event(event);
}

void BibleInspectorSurfaceFrame::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

// The enclosing sheet is looked up on showing, since the frame may be built before it is put into
// one. m_sheet keeps a second showing in the same sheet from connecting again.
void BibleInspectorSurfaceFrame::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    PersistentSheetController *sheet = PersistentSheetController::enclosing(this);
    if (sheet && sheet != m_sheet) {
        m_sheet = sheet;
        // A share of the available height changes with it.
        connect(sheet, &PersistentSheetController::availableHeightChanged, this, [this] {
            if (takesShare()) {
                updateGeometry();
            }
        });
    }
}

void BibleInspectorSurfaceFrame::place()
{
    if (m_child) {
        m_child->setGeometry(childGeometry());
    }
}

SurfaceContentBox::SurfaceContentBox(double windowShare, QWidget *parent)
    : QWidget(parent)
    , m_column(new QVBoxLayout(this))
    , m_windowShare(windowShare)
{
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
}

// The window's height is read at each call, so the cap follows the window: a share of 0.5 in a
// window 900 high allows 450.
int SurfaceContentBox::heightForWidth(int width) const
{
    int height = m_column->hasHeightForWidth() ? m_column->totalHeightForWidth(width) : m_column->totalSizeHint().height();
    if (m_windowShare > 0) {
        height = std::min(height, int(window()->height() * m_windowShare));
    }
    return height;
}

PersistentSheetController *showFramedSheet(QWidget *host, QWidget *body, TickerProvider *ticker)
{
    PersistentSheetController::Options options;
    // The full fraction leaves the limit to the frame's factor, and no handle area is added to the
    // room the frame's top inset already gives.
    options.maxHeightFraction = 1.0;
    options.handleArea = 0.0;
    return PersistentSheetController::show(host, body, options, ticker);
}
