/*
 * Builds a sheet over a host widget and keeps it placed while it rises, rests and sinks. show()
 * wraps the content in a panel and creates the controller as the panel's child, so deleting the
 * panel also deletes the content, the controller and its animation. Animation steps, host resizes
 * and layout requests of the content lead to place(), which shifts the resting rectangle down by
 * the part not yet risen. close() runs the animation back to zero, and finish() then completes the
 * future and removes the panel.
 */
#include "shared/widgets/persistent_sheet.h"

#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "theme/color_conversion.h"
#include "utils/animation_controller.h"
#include "utils/curves.h"
#include "utils/ticker.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The sheet's surface: rounded top corners, a hairline on top and a grab handle.
class SheetPanel final : public QWidget
{
public:
    explicit SheetPanel(QWidget *parent)
        : QWidget(parent)
    {
        setAttribute(Qt::WA_NoMousePropagation);
        setAutoFillBackground(false);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const double r = PersistentSheetController::kRadius;
        QPainterPath path;
        // The box runs 20 px (the radius) past the widget's bottom, so the lower rounded corners
        // and the bottom line are clipped away and only the top looks rounded.
        const QRectF box = QRectF(rect()).adjusted(0, 0, 0, r);
        path.addRoundedRect(box, r, r);
        painter.fillPath(path, toQColor(AppColors::surface()));
        painter.setPen(QPen(toQColor(AppColors::borderLight()), 1));
        painter.drawPath(path);
        const QRectF handle(width() / 2.0 - 18, 8, 36, 4);
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(AppColors::border()));
        painter.drawRoundedRect(handle, 2, 2);
    }
    // QWidget's own handler ignores a press; this empty one leaves it accepted, so a press on the
    // bare panel ends here.
    void mousePressEvent(QMouseEvent *) override { }
};

} // namespace

PersistentSheetController *PersistentSheetController::show(QWidget *host, QWidget *content, Options options, TickerProvider *ticker)
{
    auto *panel = new SheetPanel(host);
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(0, int(options.handleArea), 0, 0);
    column->setSpacing(0);
    content->setParent(panel);
    column->addWidget(content);
    auto *controller = new PersistentSheetController(host, panel, content, options, ticker ? *ticker : TickerProvider::system());
    panel->show();
    panel->raise();
    // Places the panel once before the rise, since the valueChanged handler places it only when
    // the value moves.
    controller->place();
    MotionPolicy::animate(*controller->m_rise, 1.0, std::chrono::milliseconds(kTransitionMs), Curves::easeOutCubic());
    return controller;
}

PersistentSheetController::PersistentSheetController(
    QWidget *host, QWidget *panel, QWidget *content, Options options, TickerProvider &ticker)
    : QObject(panel)
    , m_host(host)
    , m_panel(panel)
    , m_content(content)
    , m_options(options)
    , m_rise(new AnimationController(ticker, std::chrono::milliseconds(kTransitionMs), this))
{
    // Qt drops an event filter when the filtering object is destroyed, so neither widget needs an
    // explicit removal.
    host->installEventFilter(this);
    content->installEventFilter(this);
    connect(m_rise, &AnimationController::valueChanged, this, [this] { place(); });
    connect(m_rise, &AnimationController::statusChanged, this, [this](AnimationStatus status) {
        // Dismissed counts only while closing, so the status cannot remove a sheet that nobody
        // closed.
        if (m_closing && status == AnimationStatus::Dismissed) {
            finish();
        }
    });
}

PersistentSheetController::~PersistentSheetController()
{
    // When the host is destroyed first, finish() never runs and the future is completed here.
    m_closed.setValue();
}

double PersistentSheetController::shown() const
{
    return m_rise->value();
}

QRect PersistentSheetController::restingGeometry() const
{
    if (!m_host || !m_panel) {
        return {};
    }
    const int width = int(std::min<double>(m_host->width(), kMaxWidth));
    // With default options, a 1000 x 800 host and content 300 px high, the sheet is 640 wide and
    // 320 high at (180, 480). Content 600 px high would want 620 and is cut to 496, with its top
    // at 304. The fraction must not be negative, because std::clamp needs its lower bound to be no
    // greater than the upper one.
    const int maxHeight = int(m_host->height() * m_options.maxHeightFraction);
    int wanted
        = m_content && m_content->hasHeightForWidth() ? m_content->heightForWidth(width) : (m_content ? m_content->sizeHint().height() : 0);
    wanted += int(m_options.handleArea);
    const int height = std::clamp(wanted, 0, maxHeight);
    const int x = (m_host->width() - width) / 2;
    const int y = m_host->height() - height - int(m_options.bottomInset);
    return QRect(x, y, width, height);
}

PersistentSheetController *PersistentSheetController::enclosing(const QWidget *inside)
{
    for (const QWidget *at = inside; at; at = at->parentWidget()) {
        // The controller is a direct child of its panel, so the first ancestor that has one is the
        // nearest sheet's panel. A null `inside` skips the loop and gives null.
        if (auto *sheet = at->findChild<PersistentSheetController *>(QString(), Qt::FindDirectChildrenOnly)) {
            return sheet;
        }
    }
    return nullptr;
}

std::optional<int> PersistentSheetController::availableHeight(const QWidget *inside)
{
    const PersistentSheetController *sheet = enclosing(inside);
    if (!sheet || !sheet->m_host) {
        return std::nullopt;
    }
    // What is left for the content once the handle area is taken off: 800 * 0.62 - 20 = 476 for an
    // 800 px host with default options.
    return int(sheet->m_host->height() * sheet->m_options.maxHeightFraction - sheet->m_options.handleArea);
}

void PersistentSheetController::place()
{
    if (!m_panel) {
        return;
    }
    QRect box = restingGeometry();
    // At value 0 the shift is height plus inset, which puts the sheet's top exactly on the host's
    // bottom edge: 480 + 320 = 800 in the example above.
    box.translate(0, int((1.0 - m_rise->value()) * (box.height() + m_options.bottomInset)));
    m_panel->setGeometry(box);
}

void PersistentSheetController::close()
{
    if (m_closing) {
        return;
    }
    // Set before the animation starts, because the statusChanged handler checks it before
    // finishing.
    m_closing = true;
    // A sinking sheet takes no more presses: a finger that comes down where it still shows
    // means the text under it (a long press right after closing would select nothing).
    if (m_panel) {
        m_panel->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // With no sinking to wait for, the sheet is finished directly instead of through the status
    // handler.
    if (m_rise->isDismissed() || !MotionPolicy::animationsEnabled()) {
        m_rise->stop();
        finish();
        return;
    }
    m_rise->animateBack(0.0, std::chrono::milliseconds(kTransitionMs), Curves::easeInCubic());
}

void PersistentSheetController::finish()
{
    m_closed.setValue();
    if (m_panel) {
        m_panel->hide();
        // Deferred because finish() can run inside a signal of m_rise, which the panel owns
        // through the controller; a direct delete would destroy the sender while it is emitting.
        m_panel->deleteLater();
    }
}

bool PersistentSheetController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_host && event->type() == QEvent::Resize) {
        // Content that takes a share of the available height measures anew first.
        Q_EMIT availableHeightChanged();
        place();
    }
    // A changed layout inside the content can change its wanted height, so the sheet is measured
    // again.
    if (watched == m_content && event->type() == QEvent::LayoutRequest) {
        place();
    }
    return QObject::eventFilter(watched, event);
}
