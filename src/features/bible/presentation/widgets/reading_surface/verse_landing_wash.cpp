/*
 * Tints a verse while the flash controller is running for it: follow() asks for repaints on the
 * controller's signal, and paint() works out the colour afresh from the controller's opacity. The
 * controller is a borrowed pointer and must outlive the wash.
 */
#include "features/bible/presentation/widgets/reading_surface/verse_landing_wash.h"

#include "features/bible/application/reading_surface/verse_landing_flash_controller.h"
#include "shared/state/app_colors.h"
#include "shared/verse_text/verse_landing_flash.h"
#include "theme/color_conversion.h"

#include <QPainter>
#include <QPainterPath>

VerseLandingWash::VerseLandingWash(const VerseLandingFlashController *flash, QString verseId)
    : m_flash(flash)
    , m_verseId(std::move(verseId))
{ }

// m_ticks is left out because its repaint belongs to the other wash's owner. Declaring this copy
// also means there is no implicit move, so a wash moved into a row arrives unconnected and needs
// its own follow().
VerseLandingWash::VerseLandingWash(const VerseLandingWash &other)
    : m_flash(other.m_flash)
    , m_verseId(other.m_verseId)
{ }

VerseLandingWash &VerseLandingWash::operator=(const VerseLandingWash &other)
{
    if (this != &other) {
        QObject::disconnect(m_ticks);
        m_flash = other.m_flash;
        m_verseId = other.m_verseId;
    }
    return *this;
}

VerseLandingWash::~VerseLandingWash()
{
    QObject::disconnect(m_ticks);
}

void VerseLandingWash::follow(std::function<void()> repaint)
{
    QObject::disconnect(m_ticks);
    if (!m_flash || m_verseId.isEmpty()) {
        return;
    }
    const VerseLandingFlashController *flash = m_flash;
    const QString verseId = m_verseId;
    // Captures values rather than `this`; no context object is given, so the connection lasts
    // until m_ticks is disconnected or the controller dies.
    m_ticks = QObject::connect(flash, &VerseLandingFlashController::changed, [flash, verseId, repaint = std::move(repaint)] {
        if (flash->isFor(verseId)) {
            repaint();
        }
    });
}

QColor VerseLandingWash::colourAt(double opacity)
{
    QColor colour = toQColor(AppColors::accent());
    colour.setAlphaF(std::clamp(VerseLandingFlash::kAccentAlpha * opacity, 0.0, 1.0));
    return colour;
}

QColor VerseLandingWash::colour() const
{
    if (!m_flash || !m_flash->isFor(m_verseId)) {
        return Qt::transparent;
    }
    const double opacity = m_flash->opacity();
    return opacity > 0.0 ? colourAt(opacity) : QColor(Qt::transparent);
}

void VerseLandingWash::paint(QPainter &painter, const QList<QRectF> &rects, double radius) const
{
    const QColor fill = colour();
    if (fill.alpha() == 0 || rects.isEmpty()) {
        return;
    }
    QPainterPath path;
    // Winding fill keeps overlapping pieces solid, where the default odd-even rule would leave
    // holes.
    path.setFillRule(Qt::WindingFill);
    for (const QRectF &rect : rects) {
        path.addRoundedRect(rect, radius, radius);
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(path, fill);
    painter.restore();
}
