/*
 * Colours the area behind the paged slides. The page position read from the controller goes,
 * together with the slide keys, through the carousel motion functions, which give a tint and a
 * darkness. One widget passes that tint on to a child pool widget. The other paints background,
 * tint pool and dark layer into a small cached picture and stretches it over itself. Its change
 * signals only ask for a repaint; the picture is composed again in the paint event when one of its
 * inputs differs. Both paths share the same static pool painter.
 */
#include "features/onboarding/presentation/widgets/welcome_backdrop.h"

#include "features/onboarding/domain/carousel_motion.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/page_view.h"
#include "theme/color_conversion.h"
#include "utils/bool_notifier.h"
#include "utils/box_alignment.h"

#include <QPainter>
#include <QRadialGradient>

#include <cmath>

namespace {

// The backdrop's picture is made at this fraction of the widget's size.
constexpr double kBackdropPictureScale = 0.25;

// A null controller counts as resting on page 0. The callers hold it in a QPointer, so a backdrop
// that outlives its controller falls back to the first page.
double backdropPage(const PageController *controller)
{
    return controller ? carouselPage(controller->state()) : 0.0;
}

} // namespace

WelcomeSlideTintPool::WelcomeSlideTintPool(Color colour, QWidget *parent)
    : QWidget(parent)
    , m_colour(colour)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void WelcomeSlideTintPool::setColour(Color colour)
{
    if (colour == m_colour) {
        return;
    }
    m_colour = colour;
    update();
}

void WelcomeSlideTintPool::paintPool(QPainter &painter, const QRectF &box, Color colour)
{
    // Alpha is only a switch here: 0 means no tint, and any other value is replaced by 255 below.
    // A tint at half alpha therefore still gives 0.2 at the centre, not 0.1.
    if (colour.a == 0 || box.isEmpty()) {
        return;
    }
    QRadialGradient pool(alignedPoint(box, QPointF(0, -0.6)), alignedRadius(box, 1.2));
    const Color base = colour.withAlpha(255);
    pool.setColorAt(0, toQColor(base.withOpacity(0.2)));
    pool.setColorAt(0.55, toQColor(base.withOpacity(0.08)));
    // A radial gradient repeats its last stop beyond the radius by default, so this clear stop
    // also keeps the corners outside the circle untouched.
    pool.setColorAt(1, toQColor(base.withAlpha(0)));
    painter.fillRect(box, pool);
}

void WelcomeSlideTintPool::paintEvent(QPaintEvent *)
{
    if (m_colour.a == 0) {
        return;
    }
    QPainter painter(this);
    paintPool(painter, rect(), m_colour);
}

WelcomeSlideTintBackdrop::WelcomeSlideTintBackdrop(PageController *controller, QList<QString> keys, QWidget *parent)
    : QWidget(parent)
    , m_controller(controller)
    , m_keys(std::move(keys))
    , m_pool(new WelcomeSlideTintPool(Color::transparent(), this))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    if (controller) {
        connect(controller, &PageController::positionChanged, this, &WelcomeSlideTintBackdrop::sync);
    }
    // Gives the pool its colour at once; otherwise it would stay transparent until the controller
    // first moves.
    sync();
}

Color WelcomeSlideTintBackdrop::tintFor(const QString &key)
{
    // The leading :: picks the free function. Without it the name would resolve to this static
    // method, which would call itself without end.
    return ::tintFor(key);
}

Color WelcomeSlideTintBackdrop::colour() const
{
    return tintAtPage(m_keys, backdropPage(m_controller));
}

void WelcomeSlideTintBackdrop::resizeEvent(QResizeEvent *)
{
    sync();
}

void WelcomeSlideTintBackdrop::sync()
{
    // The pool is in no layout, so its geometry is set by hand. On a plain resize setColour()
    // finds the same colour and returns early.
    m_pool->setGeometry(rect());
    m_pool->setColour(colour());
}

WelcomeBackdrop::WelcomeBackdrop(PageController *controller, QList<QString> keys, BoolNotifier *downloadStarted, QWidget *parent)
    : QWidget(parent)
    , m_controller(controller)
    , m_keys(std::move(keys))
    , m_downloadStarted(downloadStarted)
{
    setObjectName(QStringLiteral("WelcomeBackdrop"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    if (controller) {
        connect(controller, &PageController::positionChanged, this, &WelcomeBackdrop::sync);
    }
    if (downloadStarted) {
        connect(downloadStarted, &BoolNotifier::changed, this, &WelcomeBackdrop::sync);
    }
}

double WelcomeBackdrop::page() const
{
    return backdropPage(m_controller);
}

double WelcomeBackdrop::darkness() const
{
    // A null notifier, whether never given or already destroyed, counts as a download that has not
    // started.
    return backdropDarkness(m_keys, page(), m_downloadStarted && m_downloadStarted->value());
}

Color WelcomeBackdrop::tint() const
{
    return tintAtPage(m_keys, page());
}

bool WelcomeBackdrop::wantsLightIcons() const
{
    return backdropWantsLightIcons(darkness(), !AppColors::isDark());
}

void WelcomeBackdrop::paintDarkLayer(QPainter &painter, const QRectF &box, double opacity)
{
    if (opacity <= 0 || box.isEmpty()) {
        return;
    }
    QRadialGradient dark(alignedPoint(box, QPointF(0, -0.3)), alignedRadius(box, 1.1));
    dark.setColorAt(0, toQColor(Color::argb(0xFF3A2718)));
    dark.setColorAt(0.7, toQColor(Color::argb(0xFF1F140C)));
    dark.setColorAt(1, toQColor(Color::argb(0xFF24180E)));
    painter.save();
    // Multiplies into the opacity the painter already has instead of replacing it: 0.8 on a
    // painter at 0.5 draws at 0.4. The save and restore around it give the caller its own opacity
    // back.
    painter.setOpacity(painter.opacity() * std::min(1.0, opacity));
    painter.fillRect(box, dark);
    painter.restore();
}

void WelcomeBackdrop::sync()
{
    // Compares with what the picture shows, not with the previous signal, so tiny steps add up:
    // moves of 0.00004 each are skipped twice and repaint at the third, when the sum passes
    // 0.0001.
    const double now = darkness();
    const Color tintNow = tint();
    if (std::abs(now - m_pictureDarkness) > 1e-4 || tintNow != m_pictureTint) {
        update();
    }
}

void WelcomeBackdrop::paintEvent(QPaintEvent *)
{
    const Color background = AppColors::background();
    const double dark = darkness();
    const Color tintNow = tint();
    // Rounds up and never goes below one pixel, as a painter cannot work on an empty image. A
    // width of 1001 gives 250.25 and so 251 pixels; a width of 0 gives 1.
    const QSize pictureSize(
        std::max(1, int(std::ceil(width() * kBackdropPictureScale))), std::max(1, int(std::ceil(height() * kBackdropPictureScale))));
    // The first paint always composes, because an image never filled has size 0 by 0 and the size
    // here is at least 1 by 1.
    if (m_picture.size() != pictureSize || std::abs(dark - m_pictureDarkness) > 1e-4 || tintNow != m_pictureTint
        || background != m_pictureBackground) {
        // An opaque background is known, so the picture is composed opaque and copied
        // without blending; a see-through one (a gradient palette's page) keeps alpha.
        const bool opaque = background.isOpaque();
        m_picture = QImage(pictureSize, opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels, so it must be filled before the two layers are
        // blended onto it.
        m_picture.fill(opaque ? toQColor(background) : QColor(Qt::transparent));
        QPainter composer(&m_picture);
        const QRectF box(QPointF(0, 0), QSizeF(pictureSize));
        WelcomeSlideTintPool::paintPool(composer, box, tintNow);
        paintDarkLayer(composer, box, dark);
        composer.end();
        // These values describe the finished picture. They must change together with it, since
        // sync() and the next paint decide from them whether it is still current.
        m_pictureDarkness = dark;
        m_pictureTint = tintNow;
        m_pictureBackground = background;
    }
    // The gradients change by a step of colour every few dozen pixels, so the picture is
    // enlarged without filtering: the same look, copied in one plain pass.
    QPainter painter(this);
    painter.drawImage(QRectF(rect()), m_picture);
}
