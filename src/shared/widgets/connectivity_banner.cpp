/*
 * Shows a pill while the device is offline. Store changes, route changes and the close button lead
 * to refresh(), which works out whether the pill should show and, only when that answer changes,
 * starts the switch and emits shownChanged. The animation then drives apply(), which sets whether
 * the pill takes input and asks for a repaint, and paintEvent turns the same progress into opacity
 * and a clip. So m_shown is the target, while progress() is what is on screen.
 */
#include "shared/widgets/connectivity_banner.h"

#include "services/connectivity/connectivity_store.h"
#include "shared/navigation/app_router.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_box.h"
#include "theme/color_conversion.h"
#include "utils/animation_controller.h"
#include "utils/curves.h"
#include "utils/ticker.h"

#include <QAbstractButton>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kPillHeight = 40;
constexpr int kBannerIconSize = 18;
constexpr int kCloseSize = 24;
constexpr int kBannerPadding = 14;
constexpr int kBannerGap = 10;

QFont bannerPillFont()
{
    QFont font = fontPx(13);
    font.setWeight(QFont::Medium);
    return font;
}

// A cloud with a slash through it.
void paintCloudOff(QPainter &painter, const QRectF &box, const QColor &colour)
{
    QPen pen(colour, 1.6);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // The shape is laid out on an 18-unit grid, so a box 36 wide doubles each coordinate.
    const double s = box.width() / 18.0;
    const QPointF o = box.topLeft();
    QPainterPath cloud;
    cloud.moveTo(o + QPointF(5 * s, 14 * s));
    // Angles are in degrees, counter-clockwise from three o'clock, so a negative sweep runs
    // clockwise: this one goes from the bottom of the left puff round its left side to the top.
    // arcTo joins each arc to the one before with a straight line.
    cloud.arcTo(QRectF(o + QPointF(1 * s, 8 * s), QSizeF(6 * s, 6 * s)), 270, -180);
    cloud.arcTo(QRectF(o + QPointF(4 * s, 3 * s), QSizeF(9 * s, 9 * s)), 160, -150);
    cloud.arcTo(QRectF(o + QPointF(11 * s, 8 * s), QSizeF(6 * s, 6 * s)), 90, -180);
    cloud.closeSubpath();
    painter.drawPath(cloud);
    painter.drawLine(o + QPointF(2 * s, 2 * s), o + QPointF(16 * s, 16 * s));
}

// A round dismiss button that paints itself from the palette at each paint, so it needs no update
// of its own colours.
class CloseButton : public QAbstractButton
{
public:
    explicit CloseButton(QWidget *parent)
        : QAbstractButton(parent)
    {
        setFixedSize(kCloseSize, kCloseSize);
        setCursor(Qt::PointingHandCursor);
        // Hover makes the button repaint when the pointer enters or leaves; the wash in paintEvent
        // depends on underMouse().
        setAttribute(Qt::WA_Hover);
        setToolTip(QStringLiteral("Dismiss"));
        setAccessibleName(QStringLiteral("Dismiss"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor wash = toQColor(AppColors::text());
        wash.setAlphaF(underMouse() ? 0.12 : 0.06);
        painter.setPen(Qt::NoPen);
        painter.setBrush(wash);
        painter.drawEllipse(QRectF(rect()));
        QPen pen(toQColor(AppColors::textSecondary()), 1.5);
        pen.setCapStyle(Qt::RoundCap);
        painter.setPen(pen);
        const QPointF c = QRectF(rect()).center();
        painter.drawLine(c + QPointF(-4, -4), c + QPointF(4, 4));
        painter.drawLine(c + QPointF(4, -4), c + QPointF(-4, 4));
    }
};

} // namespace

ConnectivityBanner::ConnectivityBanner(AppRouter *router, ConnectivityStore *store, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_router(router)
    , m_store(store)
    , m_switch(new AnimationController(ticker ? *ticker : TickerProvider::system(), std::chrono::milliseconds(kSwitchMs), this))
    , m_close(new CloseButton(this))
{
    connect(m_switch, &AnimationController::valueChanged, this, [this](double value) { apply(value); });
    // The pill starts out with nothing shown, so it lets clicks through and hides its button until
    // apply() reports a finished switch.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_close->hide();
    connect(m_close, &QAbstractButton::clicked, this, [this] {
        m_dismissed = true;
        refresh();
    });
    // Both router and store may be null: without a router no page counts as the reader, and
    // without a store the device counts as online.
    if (router) {
        connect(router, &AppRouter::locationChanged, this, &ConnectivityBanner::refresh);
    }
    if (store) {
        connect(store, &ConnectivityStore::changed, this, [this] {
            // Coming back online re-arms the pill for the next time the device goes offline.
            if (m_store && m_store->online()) {
                m_dismissed = false;
            }
            refresh();
        });
    }
    // Takes up a device that is already offline. Nobody outside can be connected to shownChanged
    // yet, so a creator reads the first state from isPillShown().
    refresh();
}

QString ConnectivityBanner::offlineText()
{
    return QStringLiteral("Offline — changes save on this device");
}

QSize ConnectivityBanner::sizeHint() const
{
    const double text = QFontMetricsF(bannerPillFont()).horizontalAdvance(offlineText());
    // The final 8 is the gap right of the close button, the same as in resizeEvent and paintEvent;
    // the three must change together. The fixed parts add up to 84, so a text 200 wide gives 284.
    const int width = int(std::ceil(kBannerPadding + kBannerIconSize + kBannerGap + text + kBannerGap + kCloseSize + 8));
    return QSize(std::min(width, kMaxWidth), kPillHeight);
}

void ConnectivityBanner::refresh()
{
    const bool offline = m_store && !m_store->online();
    const bool onReader = m_router && m_router->path() == QStringLiteral("/bible");
    const bool shown = offline && !m_dismissed && !onReader;
    // The signals also come when nothing changes for the pill, such as a move between two pages
    // that are not the reader. Returning here keeps them from starting the switch again.
    if (shown == m_shown) {
        return;
    }
    // Set before the signal, so a slot that asks isPillShown() gets the new answer.
    m_shown = shown;
    MotionPolicy::animate(*m_switch, shown ? 1.0 : 0.0, std::chrono::milliseconds(kSwitchMs), Curves::easeInOut());
    Q_EMIT shownChanged(shown);
}

double ConnectivityBanner::progress() const
{
    return m_switch->value();
}

void ConnectivityBanner::apply(double progress)
{
    // Only the settled pill takes input.
    const bool interactive = progress >= 1.0;
    // During the switch, clicks reach whatever lies under the pill. On the way out, the first
    // value below 1 already takes the button away.
    setAttribute(Qt::WA_TransparentForMouseEvents, !interactive);
    m_close->setVisible(interactive);
    update();
}

void ConnectivityBanner::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_close->move(width() - 8 - kCloseSize, (height() - kCloseSize) / 2);
}

void ConnectivityBanner::paintEvent(QPaintEvent *)
{
    const double progress = this->progress();
    if (progress <= 0.0) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(progress);
    // The pill folds from its bottom edge: only the lower part shows while it switches.
    const double shown = height() * progress;
    // The content keeps its place and is only uncovered: at progress 0.25 a 40-pixel pill shows
    // its lowest 10 pixels, at a quarter of full opacity.
    painter.setClipRect(QRectF(0, height() - shown, width(), shown));

    const QRectF pill = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    paintOutlinedBox(painter, pill, toQColor(AppColors::surface()), pill.height() / 2);

    paintCloudOff(painter, QRectF(kBannerPadding, (height() - kBannerIconSize) / 2.0, kBannerIconSize, kBannerIconSize),
        toQColor(AppColors::textSecondary()));

    const QFont font = bannerPillFont();
    painter.setFont(font);
    painter.setPen(toQColor(AppColors::text()));
    const double left = kBannerPadding + kBannerIconSize + kBannerGap;
    // A width of 300 leaves 216 for the text: 42 go to its left, and 10, 24 and 8 to its right. A
    // widget too narrow for the fixed parts gives 0, not a negative width.
    const double room = std::max(0.0, width() - left - kBannerGap - kCloseSize - 8);
    const QString text = QFontMetricsF(font).elidedText(offlineText(), Qt::ElideRight, room);
    painter.drawText(QRectF(left, 0, room, height()), Qt::AlignVCenter | Qt::AlignLeft, text);
}
