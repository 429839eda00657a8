/*
 * Lays out and paints a section heading by hand, from left to right: the bracketed title, the
 * optional tour button, then a divider filling what is left. The constructor fixes the height
 * once, resizeEvent places the button, and paintEvent draws the title and line from the same
 * rectangle methods that callers can query, so reported and painted positions agree. All text is
 * measured and painted with the one font from sectionHeaderFont(), so a change there moves
 * everything after the title.
 */
#include "features/settings/presentation/widgets/settings_section_header.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/feature_tour_button.h"
#include "shared/widgets/font_px.h"
#include "theme/color_conversion.h"

#include <QPainter>

namespace {

constexpr double kHeaderPad = 8;
constexpr double kTourGap = 2;
constexpr double kDividerGap = 12;

QFont sectionHeaderFont()
{
    QFont font = fontPx(11, QFont::Black);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    return font;
}

} // namespace

SettingsSectionHeader::SettingsSectionHeader(const QString &title, FeatureTourButton *tourButton, QWidget *parent)
    : QWidget(parent)
    , m_title(title)
    , m_tour(tourButton)
{
    setObjectName(QStringLiteral("settings-section-header"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(title);
    if (m_tour) {
        // Reparenting hands ownership to this widget, so the button is deleted along with it.
        m_tour->setParent(this);
    }
    setFixedHeight(int(std::ceil(rowHeight() + 2 * kHeaderPad)));
}

QString SettingsSectionHeader::text() const
{
    return QLatin1Char('[') + m_title + QLatin1Char(']');
}

double SettingsSectionHeader::titleWidth() const
{
    return std::ceil(QFontMetricsF(sectionHeaderFont()).horizontalAdvance(text()));
}

double SettingsSectionHeader::rowHeight() const
{
    const double title = std::ceil(QFontMetricsF(sectionHeaderFont()).height());
    // The taller of title and button sets the row: a 15 px title beside a 24 px button gives 24,
    // and a fixed height of 24 + 2 × 8 = 40.
    return std::max(title, m_tour ? double(m_tour->sizeHint().height()) : 0.0);
}

QRectF SettingsSectionHeader::titleRect() const
{
    const double h = std::ceil(QFontMetricsF(sectionHeaderFont()).height());
    return QRectF(0, (height() - h) / 2, titleWidth(), h);
}

QRectF SettingsSectionHeader::dividerRect() const
{
    double x = titleWidth();
    if (m_tour) {
        x += kTourGap + m_tour->sizeHint().width();
    }
    x += kDividerGap;
    // A row narrower than its title and button gets a zero-width line instead of a negative one: x
    // = 150 in a width of 120 gives 0.
    return QRectF(x, std::round(height() / 2.0), std::max(0.0, width() - x), 1);
}

QSize SettingsSectionHeader::sizeHint() const
{
    return QSize(320, int(std::ceil(rowHeight() + 2 * kHeaderPad)));
}

QSize SettingsSectionHeader::minimumSizeHint() const
{
    const double tour = m_tour ? kTourGap + m_tour->sizeHint().width() : 0;
    return QSize(int(titleWidth() + tour + kDividerGap), sizeHint().height());
}

void SettingsSectionHeader::resizeEvent(QResizeEvent *)
{
    if (m_tour) {
        const QSize size = m_tour->sizeHint();
        m_tour->setGeometry(int(titleWidth() + kTourGap), (height() - size.height()) / 2, size.width(), size.height());
    }
}

void SettingsSectionHeader::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(sectionHeaderFont());
    painter.setPen(toQColor(AppColors::textMuted()));
    painter.drawText(titleRect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text());
    painter.fillRect(dividerRect(), toQColor(AppColors::border()));
}
