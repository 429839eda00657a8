/*
 * Gives the theme usage card a colour dot for its rows. The callback passed to AdminUsageCard
 * returns a dot for a row with a palette and null for one without. The dot keeps just the pointer,
 * so the palette must outlive it.
 */
#include "features/admin/presentation/widgets/admin_themes_card.h"

#include "constants/bible_theme_palettes.h"
#include "shared/state/app_colors.h"
#include "theme/color_conversion.h"

#include <QLinearGradient>
#include <QPainter>

namespace {

constexpr int kAdminThemeDotSize = 12;

} // namespace

AdminThemeDot::AdminThemeDot(const BibleThemePalette *palette, QWidget *parent)
    : QWidget(parent)
    , m_palette(palette)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFixedSize(sizeHint());
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QSize AdminThemeDot::sizeHint() const
{
    // Without a palette the dot takes no space and paints nothing.
    return m_palette ? QSize(kAdminThemeDotSize, kAdminThemeDotSize) : QSize(0, 0);
}

void AdminThemeDot::paintEvent(QPaintEvent *)
{
    if (!m_palette) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF circle = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (m_palette->hasGradient()) {
        QLinearGradient fill(circle.topLeft(), circle.bottomRight());
        const std::vector<Color> &stops = m_palette->gradient;
        for (std::size_t i = 0; i < stops.size(); ++i) {
            // Spreads the colours evenly from corner to corner: three land at 0, 0.5 and 1. A
            // single colour goes to 0, since the division would otherwise be by zero.
            fill.setColorAt(stops.size() == 1 ? 0.0 : double(i) / double(stops.size() - 1), toQColor(stops[i]));
        }
        painter.setBrush(fill);
    } else {
        painter.setBrush(toQColor(m_palette->background));
    }
    painter.setPen(QPen(toQColor(AppColors::border()), 1));
    painter.drawEllipse(circle);
}

AdminThemesCard::AdminThemesCard(const ThemeUsage &usage, const QString &windowLabel, QWidget *parent)
    : AdminUsageCard(
        themeUsageCard(usage, windowLabel),
        [](const AdminUsageRow &row, QWidget *owner) -> QWidget * { return row.palette ? new AdminThemeDot(row.palette, owner) : nullptr; },
        parent)
{ }
