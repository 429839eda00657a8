/*
 * Animates the inspector beside the reader: its width, and the change from one content view to the
 * next. A change of content runs setContent, then place on the controller's steps, then finish,
 * which drops the old view. Opening or closing runs setOpen, then applyWidth on the steps, and the
 * resize that follows moves the card through placePanel. Either run can end at once when motion is
 * off, so both starters look at isAnimating afterwards and do the closing work themselves.
 */
#include "features/bible/presentation/widgets/inspector/desktop_inspector_panel.h"

#include "features/bible/domain/desktop_inspector.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/painted_shadow.h"
#include "shared/widgets/transform_effect.h"
#include "theme/color_conversion.h"
#include "utils/animation_controller.h"
#include "utils/curves.h"
#include "utils/ticker.h"

#include <QBoxLayout>
#include <QPainter>

#include <cmath>

namespace {

constexpr double kSlideFraction = 0.08;
constexpr double kZoomFrom = 0.92;
constexpr int kZoomSwitchMs = 280;

// Black at alpha 0x1A, 26 of 255 or about 10 %, thrown 14 px downwards.
BoxShadowSpec panelShadow()
{
    return BoxShadowSpec{Color::argb(0x1A000000), QPointF(0, 14), 24, 0};
}

} // namespace

// ---- switcher --------------------------------------------------------------------------

InspectorSwitcher::InspectorSwitcher(QWidget *parent, TickerProvider *ticker, Motion motion)
    : QWidget(parent)
    , m_motion(motion)
    , m_duration(motion == Motion::zoom ? kZoomSwitchMs : kInspectorSwitchMs)
    , m_switch(new AnimationController(ticker ? *ticker : TickerProvider::system(), m_duration, this))
{
    // Set before the signals are connected, so that starting at rest runs neither place nor
    // finish.
    m_switch->setValue(1.0);
    connect(m_switch, &AnimationController::valueChanged, this, [this] { place(); });
    // Only the end of a run finishes it: the reset to 0 at its start reports a status too.
    connect(m_switch, &AnimationController::statusChanged, this, [this] {
        if (m_switch->status() == AnimationStatus::Completed && !m_switch->isAnimating()) {
            finish();
        }
    });
}

InspectorSwitcher::~InspectorSwitcher() = default;

// A third view arriving in mid-run deletes the one still leaving, and the view that was coming in
// becomes the outgoing one, so at most two are stacked. A null `content` under a new key lets the
// old view leave with nothing in its place.
bool InspectorSwitcher::setContent(QWidget *content, const QString &key)
{
    if (key == m_key && m_current) {
        delete content;
        return false;
    }
    if (m_outgoing) {
        delete m_outgoing.data();
    }
    m_outgoing = m_current;
    m_current = content;
    m_key = key;
    if (content) {
        content->setParent(this);
        content->setGeometry(rect());
        content->show();
    }
    // The pointers have to be swapped by now: this reset can call place at once, and that must act
    // on the new pair.
    m_switch->setValue(0.0);
    MotionPolicy::animate(*m_switch, 1.0, m_duration);
    place();
    if (!m_switch->isAnimating()) {
        finish();
    }
    return true;
}

// Deleting the views nulls both QPointers. With m_current null, setContent accepts the next view
// whatever its key, even `closed`.
void InspectorSwitcher::clear()
{
    m_switch->setValue(1.0);
    delete m_outgoing.data();
    delete m_current.data();
    m_key = QStringLiteral("closed");
}

bool InspectorSwitcher::isSwitching() const
{
    return m_switch->isAnimating();
}

QSize InspectorSwitcher::sizeHint() const
{
    return m_current ? m_current->sizeHint() : QWidget::sizeHint();
}

// The two views read one value from opposite ends: at 0 the new one has `shown` 0 and the old one
// 1, at 1 the reverse. In a switcher 400 px wide a sliding view at `shown` 0 stands 32 px to the
// right; a zooming one at 0.5 is scaled to 0.96.
void InspectorSwitcher::place()
{
    const double t = m_switch->value();
    // `shown`: how far a view is in, 0 gone and 1 at rest.
    const auto apply = [this](QWidget *view, double shown) {
        TransformEffect *effect = TransformEffect::of(view);
        effect->setOpacity(shown);
        if (m_motion == Motion::zoom) {
            effect->setAnchor(QPointF(0.5, 0.0));
            effect->setScale(kZoomFrom + (1.0 - kZoomFrom) * shown);
        } else {
            effect->setTranslation(QPointF(width() * kSlideFraction * (1.0 - shown), 0));
        }
    };
    if (m_current) {
        apply(m_current, Curves::easeOutCubic().transform(t));
    }
    if (m_outgoing) {
        apply(m_outgoing, Curves::easeInCubic().transform(1.0 - t));
    }
}

// Can run twice for one switch, from the status signal and from setContent, so a null m_outgoing
// is fine. The old view goes by deleteLater because this may be inside a signal, and the pointer
// is nulled at once so that place no longer touches it.
void InspectorSwitcher::finish()
{
    if (m_outgoing) {
        m_outgoing->hide();
        m_outgoing->deleteLater();
        m_outgoing = nullptr;
    }
    // At rest the content is drawn without an effect.
    if (m_current && m_current->graphicsEffect()) {
        m_current->setGraphicsEffect(nullptr);
    }
}

void InspectorSwitcher::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The views are in no layout, so both follow the size by hand, the leaving one included.
    for (QWidget *child : {m_current.data(), m_outgoing.data()}) {
        if (child) {
            child->setGeometry(rect());
        }
    }
}

// ---- panel card ------------------------------------------------------------------------

DesktopInspectorPanel::DesktopInspectorPanel(QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    // Keeps the child off the 1 px border that paintEvent draws.
    column->setContentsMargins(1, 1, 1, 1);
}

void DesktopInspectorPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in on each side centres a 1 px line on the edge pixels: a card 300 px wide is
    // outlined from 0.5 to 299.5.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    paintOutlinedBox(painter, box, toQColor(AppColors::surface()), kInspectorCardRadius);
}

// ---- side ------------------------------------------------------------------------------

DesktopInspectorSide::DesktopInspectorSide(QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_panel(new DesktopInspectorPanel(this))
    , m_switcher(new InspectorSwitcher(m_panel, ticker))
    , m_width(new AnimationController(ticker ? *ticker : TickerProvider::system(), std::chrono::milliseconds(kInspectorWidthMs),
          AnimationController::Options{std::nullopt, 0.0, kInspectorPanelWidth, 0.0}, this))
{
    m_panel->layout()->addWidget(m_switcher);
    setFixedWidth(0);
    connect(m_width, &AnimationController::valueChanged, this, [this] { applyWidth(m_width->value()); });
    connect(m_width, &AnimationController::statusChanged, this, [this] {
        const AnimationStatus status = m_width->status();
        // Either status can end a run, so both count as rest.
        const bool atRest = status == AnimationStatus::Completed || status == AnimationStatus::Dismissed;
        if (atRest && !m_width->isAnimating() && onResized) {
            onResized();
        }
    });
}

DesktopInspectorSide::~DesktopInspectorSide() = default;

void DesktopInspectorSide::setOpen(bool open)
{
    // Asking again for the same state leaves a run under way alone and does nothing once the width
    // is reached.
    if (open == m_open && (m_width->isAnimating() || m_width->value() == (open ? kInspectorPanelWidth : 0.0))) {
        return;
    }
    m_open = open;
    const double target = open ? kInspectorPanelWidth : 0.0;
    const double before = m_width->value();
    MotionPolicy::animate(*m_width, target, std::chrono::milliseconds(kInspectorWidthMs), Curves::easeOutCubic());
    if (!m_width->isAnimating()) {
        // Animations are off: the width is set at once; report it as a finished run.
        if (m_width->value() == before) {
            applyWidth(target);
        }
        if (onResized) {
            onResized();
        }
    }
}

bool DesktopInspectorSide::isAnimating() const
{
    return m_width->isAnimating();
}

double DesktopInspectorSide::currentWidth() const
{
    return m_width->value();
}

// minimumWidth is compared too, because a layout can give the box the right width without its
// being fixed there. onStep runs even if rounding leaves the pixels as they were, as from 119.8 to
// 120.2.
void DesktopInspectorSide::applyWidth(double width)
{
    const int px = int(std::lround(width));
    if (px != this->width() || minimumWidth() != px) {
        setFixedWidth(px);
        // The row lays out now rather than on the next event round, so the column's text
        // is reflowed before the reading spot is put back.
        if (QWidget *row = parentWidget(); row && row->layout()) {
            row->layout()->activate();
        }
    }
    if (onStep) {
        onStep();
    }
}

void DesktopInspectorSide::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placePanel();
}

// The card keeps its full width and its distance from the right edge while the side grows, so its
// content is not reflowed on the way. With a panel width of 400 and a left margin of 10, a side
// 100 px wide puts the card's left edge at -290.
void DesktopInspectorSide::placePanel()
{
    const double left = width() - kInspectorPanelWidth + kInspectorMarginLeft;
    m_panel->setGeometry(QRectF(left, kInspectorMarginTop, kInspectorPanelWidth - kInspectorMarginLeft - kInspectorMarginRight,
        std::max(0.0, height() - kInspectorMarginTop - kInspectorMarginBottom))
                             .toRect());
}

// The side paints the shadow because a widget cannot draw outside its own rectangle; the card, a
// child, is then drawn over it.
void DesktopInspectorSide::paintEvent(QPaintEvent *)
{
    if (width() <= 0) {
        return;
    }
    QPainter painter(this);
    paintBoxShadow(painter, QRectF(m_panel->geometry()), kInspectorCardRadius, panelShadow());
}
