/*
 * Draws a web site link and round social buttons, and arranges them in a bar that adapts to its
 * width. Compact, everything sits in one row with a divider, shrunk together when too wide;
 * otherwise the link stands above rows of buttons that wrap at full size. One routine, place, does
 * the arithmetic for both measuring and positioning, so the reported height and the actual layout
 * agree. Children get a scale from the bar and paint themselves to match, and a tap opens the
 * address externally.
 */
#include "shared/widgets/social_links_bar.h"

#include "shared/platform/external_link.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/semantic_button.h"
#include "shared/widgets/tinted_svg.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace {

constexpr double kButton = 38;
constexpr double kSocialGlyph = 17;
constexpr double kSocialGap = 10;
constexpr double kGlobe = 16;
constexpr double kDividerHeight = 18;

// Widths are measured at scale 1 and multiplied, while painting asks for the font at its final
// scale.
QFont websiteFont(double scale)
{
    QFont font = fontPx(13 * scale);
    font.setWeight(QFont::DemiBold);
    font.setUnderline(true);
    return font;
}

} // namespace

// Called at each paint instead of being stored, so the colours for light backgrounds are read from
// AppColors afresh every time.
SocialLinksColors SocialLinksColors::forBackground(bool onDark)
{
    const Color white = Color::rgb(0xFFFFFF);
    if (onDark) {
        return {white.withOpacity(0.85), white.withOpacity(0.10), white.withOpacity(0.28)};
    }
    return {AppColors::textSecondary(), AppColors::surface(), AppColors::borderLight()};
}

// --- Round button ----------------------------------------------------------------

SocialIconButton::SocialIconButton(SocialLink link, bool onDark, QWidget *parent)
    : PressableBase(parent)
    , m_link(std::move(link))
    , m_onDark(onDark)
{
    setToolTip(m_link.name);
    // The handler keeps its own copy of the address and starts the opening without waiting for it.
    setOnTap([url = m_link.url] { fireAndForget(openExternalLink(url), QStringLiteral("[SocialLinksBar]")); });
    markAsSemanticButton(this, m_link.accessibleName());
    resize(sizeHint());
}

void SocialIconButton::setScale(double scale)
{
    m_scale = scale;
    update();
}

QSize SocialIconButton::sizeHint() const
{
    // Rounded up so the scaled circle is not cut: at 0.73, 27.74 becomes 28.
    const int side = int(std::ceil(kButton * m_scale));
    return QSize(side, side);
}

void SocialIconButton::hoverChanged(bool hovered)
{
    m_hovered = hovered;
    update();
}

void SocialIconButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const SocialLinksColors colors = SocialLinksColors::forBackground(m_onDark);
    const double side = std::min(width(), height());
    // The half pixel inset keeps the 1 wide outline inside the widget: for a side of 38 the circle
    // runs from 0.5 to 37.5 and its stroke from 0 to 38.
    const QRectF circle(QPointF((width() - side) / 2 + 0.5, (height() - side) / 2 + 0.5), QSizeF(side - 1, side - 1));
    painter.setPen(QPen(toQColor(m_hovered ? colors.foreground : colors.border), 1));
    painter.setBrush(toQColor(colors.fill));
    painter.drawEllipse(circle);
    if (!m_link.glyphPath.isEmpty()) {
        // Follows the side really given, not m_scale: 17 at a side of 38, 8.5 at 19.
        const double glyph = kSocialGlyph * side / kButton;
        const QRectF box(circle.center().x() - glyph / 2, circle.center().y() - glyph / 2, glyph, glyph);
        paintTintedSvg(painter, box, QStringLiteral("social:") + m_link.name, singlePathSvg(m_link.glyphPath), toQColor(colors.foreground));
    }
}

// --- Web site link ---------------------------------------------------------------

SocialWebsiteLink::SocialWebsiteLink(bool onDark, QWidget *parent)
    : PressableBase(parent)
    , m_label(socialWebsiteLabel())
    , m_onDark(onDark)
{
    setOnTap([] { fireAndForget(openExternalLink(socialWebsiteUrl()), QStringLiteral("[SocialLinksBar]")); });
    markAsSemanticButton(this, m_label);
    resize(sizeHint());
}

void SocialWebsiteLink::setScale(double scale)
{
    m_scale = scale;
    update();
}

double SocialWebsiteLink::naturalWidth() const
{
    // The globe, a gap of 6 and the label at scale 1: a label 120 wide gives 142. The bar derives
    // its scales from this number.
    return kGlobe + 6 + std::ceil(QFontMetricsF(websiteFont(1)).horizontalAdvance(m_label));
}

QSize SocialWebsiteLink::sizeHint() const
{
    return QSize(
        int(std::ceil(naturalWidth() * m_scale)), int(std::ceil(std::max(kGlobe, QFontMetricsF(websiteFont(1)).height()) * m_scale)));
}

void SocialWebsiteLink::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor color = toQColor(SocialLinksColors::forBackground(m_onDark).foreground);
    // Shrinks further when the widget is narrower than its scale asks for: 142 natural in 71 gives
    // 0.5.
    const double scale = std::min(m_scale, naturalWidth() > 0 ? width() / naturalWidth() : 1.0);
    const double globe = kGlobe * scale;
    const double contentWidth = naturalWidth() * scale;
    const double left = (width() - contentWidth) / 2;
    MaterialIcons::paint(painter, QRectF(left, (height() - globe) / 2, globe, globe), QStringLiteral("language"), color, globe);
    painter.setFont(websiteFont(scale));
    painter.setPen(color);
    // The extra pixel leaves room for a label that comes out slightly wider at the scaled font
    // size than the scaled measurement.
    painter.drawText(
        QRectF(left + globe + 6 * scale, 0, contentWidth - globe - 6 * scale + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, m_label);
}

// --- Bar -------------------------------------------------------------------------

SocialLinksBar::SocialLinksBar(bool onDark, bool compact, QWidget *parent)
    : HeightForWidthOf<QWidget>(HeightForWidthSizes::natural(), parent)
    , m_onDark(onDark)
    , m_compact(compact)
    , m_website(new SocialWebsiteLink(onDark, this))
{
    for (const SocialLink &link : socialLinks()) {
        m_buttons.append(new SocialIconButton(link, onDark, this));
    }
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Without this flag a parent layout would not ask heightForWidth, and wrapped rows would not
    // get their height.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void SocialLinksBar::setWebsiteShown(bool shown)
{
    // The compact row counts the link in its natural width, so there it cannot be switched off.
    if (m_compact || shown == m_showWebsite) {
        return;
    }
    m_showWebsite = shown;
    m_website->setVisible(shown);
    updateGeometry();
    // The new height may leave the bar's size unchanged and bring no resize event, so the children
    // are placed here as well.
    place(width(), true);
}

double SocialLinksBar::compactNaturalWidth() const
{
    // A link of 142 and four buttons make 142 + 10 + 1 + 10 + 152 + 30 = 345.
    return m_website->naturalWidth() + kSocialGap + 1 + kSocialGap + m_buttons.size() * kButton + (m_buttons.size() - 1) * kSocialGap;
}

// Returns the height needed at this width. With apply false it only measures; with apply true it
// also moves the children and stores the scale and divider.
double SocialLinksBar::place(double width, bool apply)
{
    if (m_compact) {
        const double natural = compactNaturalWidth();
        // The row shrinks but never grows: 345 natural in 172.5 gives 0.5 and a row 19 high. A
        // width of 0 keeps scale 1.
        const double scale = width > 0 && width < natural ? width / natural : 1.0;
        const double rowHeight = kButton * scale;
        double x = (width - natural * scale) / 2;
        if (apply) {
            m_scale = scale;
            m_website->setScale(scale);
            const QSize site = m_website->sizeHint();
            m_website->setGeometry(
                QRectF(x, (rowHeight - site.height()) / 2, m_website->naturalWidth() * scale, site.height()).toAlignedRect());
        }
        x += (m_website->naturalWidth() + kSocialGap) * scale;
        if (apply) {
            m_divider = QRectF(x, (rowHeight - kDividerHeight * scale) / 2, 1, kDividerHeight * scale);
        }
        x += (1 + kSocialGap) * scale;
        for (SocialIconButton *button : m_buttons) {
            if (apply) {
                button->setScale(scale);
                // Aligning rounds outward: at scale 0.5 the first button starts at 81.5, so its 19
                // become 81 to 101, 20 wide. The button paints its circle by the smaller side,
                // which stays 19.
                button->setGeometry(QRectF(x, 0, kButton * scale, kButton * scale).toAlignedRect());
            }
            x += (kButton + kSocialGap) * scale;
        }
        return rowHeight;
    }
    double y = 0;
    if (apply) {
        m_scale = 1;
        // An empty divider makes paintEvent draw nothing outside the compact row.
        m_divider = QRectF();
    }
    if (m_showWebsite) {
        const double natural = m_website->naturalWidth();
        const double siteScale = width > 0 && width < natural ? width / natural : 1.0;
        const double siteHeight = std::ceil(std::max(kGlobe, QFontMetricsF(websiteFont(1)).height()) * siteScale);
        if (apply) {
            m_website->setScale(siteScale);
            m_website->setGeometry(QRectF((width - natural * siteScale) / 2, 0, natural * siteScale, siteHeight).toAlignedRect());
        }
        y = siteHeight + 12;
    }
    // Buttons in centred rows, as many as fit on each.
    const int perRow = std::max(1, int(std::floor((width + kSocialGap) / (kButton + kSocialGap))));
    // The last button of a row has no gap after it, hence the gap added to the width: 200 gives
    // 210 / 48, so 4 per row. Of six buttons the remaining two take 86 and start at x 57.
    for (int first = 0; first < m_buttons.size(); first += perRow) {
        const int count = std::min<int>(perRow, int(m_buttons.size()) - first);
        double x = (width - (count * kButton + (count - 1) * kSocialGap)) / 2;
        for (int i = first; i < first + count; ++i) {
            if (apply) {
                m_buttons.at(i)->setScale(1);
                m_buttons.at(i)->setGeometry(QRectF(x, y, kButton, kButton).toAlignedRect());
            }
            x += kButton + kSocialGap;
        }
        y += kButton + kSocialGap;
    }
    // Takes off the gap added after the last row: two rows alone bring y to 96, and the height is
    // 86.
    return y - kSocialGap;
}

int SocialLinksBar::heightForWidth(int width) const
{
    // The cast is needed because place is not const; with apply false it writes no member.
    return int(std::ceil(const_cast<SocialLinksBar *>(this)->place(width, false)));
}

int SocialLinksBar::hintWidth() const
{
    // Asks for all buttons in one row; wrapping begins only when the bar gets less.
    const double buttons = m_buttons.size() * kButton + (m_buttons.size() - 1) * kSocialGap;
    const int width
        = int(std::ceil(m_compact ? compactNaturalWidth() : std::max(m_showWebsite ? m_website->naturalWidth() : 0.0, buttons)));
    return width;
}

QSize SocialLinksBar::minimumSizeHint() const
{
    // At 38 wide, 48 / 48 leaves one button per row, so the minimum height is the full stack. The
    // compact row is scaled down to 40 instead.
    return QSize(m_compact ? 40 : int(kButton), heightForWidth(m_compact ? 40 : int(kButton)));
}

void SocialLinksBar::resizeEvent(QResizeEvent *)
{
    place(width(), true);
}

void SocialLinksBar::paintEvent(QPaintEvent *)
{
    if (m_divider.isEmpty()) {
        return;
    }
    QPainter painter(this);
    painter.fillRect(m_divider, toQColor(SocialLinksColors::forBackground(m_onDark).border));
}
