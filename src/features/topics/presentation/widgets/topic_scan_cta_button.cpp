/*
 * Draws a "Scan with AI" button inside a turning gradient ring. The face measures itself from its
 * title and optional subtitle, paints its own content and passes a click to the callback. The
 * outer widget wraps the face in the ring, lays out the ring alone and reads the subtitle and icon
 * colour back from the face. Size hint and painting repeat the same fonts and gaps, so the two
 * must change together.
 */
#include "features/topics/presentation/widgets/topic_scan_cta_button.h"

#include "features/topics/domain/topic_scan_config_rules.h"
#include "features/topics/presentation/widgets/topics_hover_button.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/animated_gradient_border.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/semantic_button.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr double kCtaIconSize = 19;

// The face: sparkle, title and subtitle centred on the surface colour.
class TopicScanCtaFace : public TopicsHoverButton
{
public:
    TopicScanCtaFace(Color accent, QString subtitle, std::function<void()> onTap)
        : m_accent(accent)
        , m_subtitle(std::move(subtitle))
    {
        // Set first, because text() is then the name given to markAsSemanticButton() as well as
        // the title that is measured and drawn.
        setText(QStringLiteral("Scan with AI"));
        setCursor(Qt::PointingHandCursor);
        markAsSemanticButton(this, text());
        connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
            if (onTap) {
                onTap();
            }
        });
    }

    const QString &subtitle() const { return m_subtitle; }
    // Worked out at each call, so a repaint picks up the surface colour of that moment.
    Color iconColor() const { return TopicScanConfigRules::ctaIconColor(m_accent, AppColors::surface()); }

    QSize sizeHint() const override
    {
        // An empty subtitle adds neither its line nor the 2 px gap. With a title of 100 by 18 and
        // a subtitle of 160 by 15 the hint is 16 + 19 + 10 + 160 + 16 = 221 wide and 13 + 18 + 15
        // + 2 + 13 = 61 high.
        const QFontMetricsF title(fontPx(15, QFont::Bold));
        const QFontMetricsF sub(fontPx(12));
        const double textWidth = std::max(title.horizontalAdvance(text()), m_subtitle.isEmpty() ? 0.0 : sub.horizontalAdvance(m_subtitle));
        const double height = title.height() + (m_subtitle.isEmpty() ? 0.0 : sub.height() + 2);
        return QSize(int(std::ceil(16 + kCtaIconSize + 10 + textWidth + 16)), int(std::ceil(13 + height + 13)));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QRectF box(rect());
        paintFilledBox(painter, box, toQColor(AppColors::surface()), 12);
        // The tint lies over the fill but under the icon and text. A press wins over a hover, 10 %
        // against 5 %.
        if (underMouse() || isDown()) {
            QColor ink = toQColor(TopicScanConfigRules::ctaTextColor(AppColors::surface()));
            ink.setAlphaF(isDown() ? 0.10 : 0.05);
            painter.setBrush(ink);
            painter.drawRoundedRect(box, 12, 12);
        }
        const QFont titleFont = fontPx(15, QFont::Bold);
        const QFont subFont = fontPx(12);
        const QFontMetricsF title(titleFont);
        const QFontMetricsF sub(subFont);
        // The wider line sets the width, so icon and text are centred as one block. In a face 300
        // px wide with 160 px of text the block is 189 px and starts at (300 - 189) / 2 = 55.5.
        const double textWidth = std::max(title.horizontalAdvance(text()), m_subtitle.isEmpty() ? 0.0 : sub.horizontalAdvance(m_subtitle));
        const double rowWidth = kCtaIconSize + 10 + textWidth;
        const double left = (box.width() - rowWidth) / 2;
        MaterialIcons::paint(painter, QRectF(left, (box.height() - kCtaIconSize) / 2, kCtaIconSize, kCtaIconSize),
            QStringLiteral("auto_awesome"), toQColor(iconColor()), kCtaIconSize);
        const double textHeight = title.height() + (m_subtitle.isEmpty() ? 0.0 : sub.height() + 2);
        double y = (box.height() - textHeight) / 2;
        painter.setFont(titleFont);
        painter.setPen(toQColor(TopicScanConfigRules::ctaTextColor(AppColors::surface())));
        // The extra pixel of width leaves room for text that comes out slightly wider than
        // measured.
        painter.drawText(QRectF(left + kCtaIconSize + 10, y, textWidth + 1, title.height()), Qt::AlignLeft | Qt::AlignVCenter, text());
        if (!m_subtitle.isEmpty()) {
            y += title.height() + 2;
            painter.setFont(subFont);
            painter.setPen(toQColor(AppColors::textMuted()));
            painter.drawText(
                QRectF(left + kCtaIconSize + 10, y, textWidth + 1, sub.height()), Qt::AlignLeft | Qt::AlignVCenter, m_subtitle);
        }
    }

private:
    Color m_accent;
    QString m_subtitle;
};

} // namespace

TopicScanCtaButton::TopicScanCtaButton(std::function<void()> onTap, Color accent, const QString &subtitle, QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_face = new TopicScanCtaFace(accent, subtitle, std::move(onTap));
    AnimatedGradientBorder::Options ring;
    // The face has corners of radius 12, so a ring 2 px wide around it needs 12 + 2 = 14 for the
    // curves to run parallel.
    ring.radius = 14;
    ring.width = 2;
    const QList<Color> &colors = TopicScanConfigRules::ringColors();
    ring.colors = std::vector<Color>(colors.begin(), colors.end());
    ring.period = std::chrono::milliseconds(TopicScanConfigRules::kRingTurnMs);
    ring.animate = true;
    m_ring = new AnimatedGradientBorder(m_face, ring);
    column->addWidget(m_ring);
}

QString TopicScanCtaButton::subtitle() const
{
    // The unchecked cast relies on the constructor, which makes m_face a TopicScanCtaFace; another
    // face class there would need a change here and in iconColor().
    return static_cast<const TopicScanCtaFace *>(m_face)->subtitle();
}

Color TopicScanCtaButton::iconColor() const
{
    return static_cast<const TopicScanCtaFace *>(m_face)->iconColor();
}
