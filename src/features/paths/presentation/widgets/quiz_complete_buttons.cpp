/*
 * Paints two kinds of tappable label: a rounded button styled by its look, and a plainer link with
 * an optional icon and text shadow. Both measure with the same font() they paint with, so size
 * hint and drawing agree. The link draws through one helper, first as a silhouette that is blurred
 * and cached, then in its real colours on top, which keeps the shadow aligned with the text.
 */
#include "features/paths/presentation/widgets/quiz_complete_buttons.h"

#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_shadow.h"
#include "shared/widgets/semantic_button.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QFontMetricsF>
#include <QPainter>

namespace {

constexpr double kLabelPx = 15;
constexpr double kIconGap = 6;
// Room around the text for the wider shadow's blur.
constexpr int kShadowMargin = 14;

} // namespace

QuizCompleteButton::QuizCompleteButton(const QString &label, Look look, std::function<void()> onTap, QWidget *parent)
    : PressableBase(parent)
    , m_label(label)
    , m_look(look)
{
    setOnTap(std::move(onTap));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    markAsSemanticButton(this, label);
}

QFont QuizCompleteButton::font() const
{
    return fontPx(kLabelPx, m_look.weight);
}

QSize QuizCompleteButton::sizeHint() const
{
    const QFontMetricsF metrics(font());
    // Rounding up keeps the label from being elided at its natural size. With an advance of 80.3
    // and padH 20 the width is 121, leaving 81 for the text; 120 would leave only 80.
    return {int(std::ceil(metrics.horizontalAdvance(m_label) + 2 * m_look.padH)), int(std::ceil(metrics.height() + 2 * m_look.padV))};
}

QSize QuizCompleteButton::minimumSizeHint() const
{
    // The width may shrink to the bare padding, since paintEvent elides the label, but the height
    // never goes below the full line.
    return {int(2 * m_look.padH), sizeHint().height()};
}

void QuizCompleteButton::tapDown()
{
    m_pressed = true;
    update();
}

void QuizCompleteButton::tapReleased()
{
    m_pressed = false;
    update();
}

void QuizCompleteButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half pixel inset centres the 1 px border inside the widget. At width 100 the path runs
    // from 0.5 to 99.5, so the stroke covers 0 to 100 and is not cut off.
    const QRectF shape = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(m_look.border ? QPen(toQColor(*m_look.border), 1) : QPen(Qt::NoPen));
    painter.setBrush(m_look.fill ? QBrush(toQColor(*m_look.fill)) : QBrush(Qt::NoBrush));
    painter.drawRoundedRect(shape, m_look.radius, m_look.radius);
    // The tint is drawn before the label so it does not colour the text. A press (12 %) takes
    // precedence over focus (8 %).
    if (m_pressed || hasFocus()) {
        QColor ink = toQColor(m_look.text);
        ink.setAlphaF(m_pressed ? 0.12 : 0.08);
        painter.setPen(Qt::NoPen);
        painter.setBrush(ink);
        painter.drawRoundedRect(shape, m_look.radius, m_look.radius);
    }
    painter.setFont(font());
    painter.setPen(toQColor(m_look.text));
    const QRectF text = QRectF(rect()).adjusted(m_look.padH, 0, -m_look.padH, 0);
    painter.drawText(text, Qt::AlignCenter, QFontMetricsF(font()).elidedText(m_label, Qt::ElideRight, text.width()));
}

QuietLinkButton::QuietLinkButton(const QString &label, Color color, std::optional<Color> shadow, std::function<void()> onTap,
    QWidget *parent, QFont::Weight weight, const QString &icon, std::optional<Color> iconColor)
    : PressableBase(parent)
    , m_label(label)
    , m_color(color)
    , m_shadow(shadow)
    , m_weight(weight)
    , m_icon(icon)
    , m_iconColor(iconColor)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Without a tap handler this is plain text to assistive tools: it gets a name but is not
    // marked as a button.
    if (onTap) {
        setOnTap(std::move(onTap));
        markAsSemanticButton(this, label);
    } else {
        setAccessibleName(label);
    }
}

QFont QuietLinkButton::font() const
{
    return fontPx(14, m_weight);
}

QSize QuietLinkButton::sizeHint() const
{
    const QFontMetricsF metrics(font());
    // The 18 px icon and its gap must match paintContent. A 60.2 px label with an icon needs 18 +
    // 6 + 60.2 + 16 = 100.2, so the width is 101.
    const double icon = m_icon.isEmpty() ? 0 : 18 + kIconGap;
    return {int(std::ceil(icon + metrics.horizontalAdvance(m_label) + 16)), 36};
}

void QuietLinkButton::paintContent(QPainter &painter, const QColor &ink, const QColor &iconInk) const
{
    const QFontMetricsF metrics(font());
    const double icon = m_icon.isEmpty() ? 0 : 18 + kIconGap;
    const double textWidth = metrics.horizontalAdvance(m_label);
    // Icon and label are centred as one group. At width 101 with a 60.2 px label the icon starts
    // at 8.4 and the text at 32.4.
    double x = (width() - icon - textWidth) / 2;
    if (!m_icon.isEmpty()) {
        MaterialIcons::paint(painter, QRectF(x, 0, 18, height()), m_icon, iconInk, 18);
        x += icon;
    }
    painter.setFont(font());
    painter.setPen(ink);
    painter.drawText(QRectF(x, 0, textWidth + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, m_label);
}

// Requires m_shadow to be set, which paintEvent checks. The cached image is reused while size and
// pixel ratio stay the same; a new label, icon or colour at the same size would not refresh it.
const QImage &QuietLinkButton::shadowImage()
{
    const double ratio = devicePixelRatioF();
    const QSize logical = size() + QSize(2 * kShadowMargin, 2 * kShadowMargin);
    // The image is larger than the widget by the margin on each side: a 101 x 36 link gives 129 x
    // 64, or 258 x 128 pixels at ratio 2.
    if (!m_shadowImage.isNull() && m_shadowRatio == ratio && m_shadowImage.size() == logical * ratio) {
        return m_shadowImage;
    }
    // Two blurs of the text's silhouette in the shadow colour, laid over one another.
    QImage silhouette(logical * ratio, QImage::Format_ARGB32_Premultiplied);
    silhouette.setDevicePixelRatio(ratio);
    silhouette.fill(Qt::transparent);
    {
        // The painter lives in its own block so that it has finished with the image before the
        // image is copied and blurred.
        QPainter painter(&silhouette);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(kShadowMargin, kShadowMargin);
        const QColor shadow = toQColor(*m_shadow);
        paintContent(painter, shadow, shadow);
    }
    // The copy is taken before either blur, so both start from the sharp silhouette. The sigmas
    // are multiplied by the ratio because the images are measured in device pixels.
    QImage wide = silhouette.copy();
    wide.setDevicePixelRatio(ratio);
    blurImage(silhouette, shadowBlurSigma(3) * ratio);
    blurImage(wide, shadowBlurSigma(10) * ratio);
    m_shadowImage = QImage(logical * ratio, QImage::Format_ARGB32_Premultiplied);
    m_shadowImage.setDevicePixelRatio(ratio);
    m_shadowImage.fill(Qt::transparent);
    QPainter painter(&m_shadowImage);
    painter.drawImage(0, 0, wide);
    painter.drawImage(0, 0, silhouette);
    m_shadowRatio = ratio;
    return m_shadowImage;
}

void QuietLinkButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_shadow) {
        // Shifting by the margin undoes the translation used for the silhouette, so the blur sits
        // exactly behind the text.
        painter.drawImage(QPointF(-kShadowMargin, -kShadowMargin), shadowImage());
    }
    const QColor ink = toQColor(m_color);
    paintContent(painter, ink, m_iconColor ? toQColor(*m_iconColor) : ink);
}
