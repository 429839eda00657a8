/*
 * Lays out and paints the word's lines of text over a glow that is blurred ahead of time.
 * `setPlacement` drives it all: it stores the progress, lays out again when the scale or the pixel
 * ratio has changed, then sizes, shows and repaints the widget. `contentHeight` and `paintEvent`
 * read the fonts, heights and glow that `layOut` leaves behind, so a layout has to come before
 * either gives a real result. Both add up the same gaps between the lines and must be changed
 * together.
 */
#include "features/living_scene/presentation/widgets/chapter_word_view.h"

#include "features/living_scene/presentation/widgets/original_word_fonts.h"
#include "shared/widgets/painted_shadow.h"
#include "theme/color_conversion.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

QColor chapterWordInk(std::uint32_t rgb)
{
    return QColor::fromRgb(QRgb(rgb));
}

} // namespace

ChapterWordView::ChapterWordView(OriginalWord word, bool dark, QWidget *parent)
    : QWidget(parent)
    , m_word(std::move(word))
    , m_dark(dark)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

double ChapterWordView::opacity() const
{
    return std::clamp(m_progress, 0.0, 1.0);
}

// The block starts low and rises: at scale 2 with `dy` 0 its top is (492 + 5) * 2 = 994 at
// progress 0.5 and 984 at progress 1. Rounding outward to whole pixels keeps a fractional edge
// from being cut off.
QRect ChapterWordView::placement(const SceneTransform &transform, double progress, double contentHeight)
{
    if (progress <= 0) {
        return {};
    }
    const double s = transform.scale;
    const double top = transform.dy + (492 + 10 * (1 - progress)) * s;
    return QRectF(transform.dx, top, 430 * s, contentHeight).toAlignedRect();
}

double ChapterWordView::contentHeight() const
{
    // Before the first layout the scale is -1, so the gaps fall back to scale 1 while the line
    // heights are still 0.
    const double s = m_laidScale > 0 ? m_laidScale : 1;
    double height = m_lemmaHeight + 2 * s + m_secondHeight;
    if (m_word.echo) {
        height += 4 * s + m_echoHeight;
    }
    return height;
}

void ChapterWordView::layOut(double scale)
{
    m_laidScale = scale;
    m_laidRatio = devicePixelRatioF();
    m_lemmaFont = originalWordFont(m_word.isHebrew, 60 * scale, QFont::Medium);
    m_secondFont = originalWordSerif(14 * scale, true);
    m_echoFont = originalWordSerif(11 * scale, false, QFont::Bold);
    m_echoFont.setLetterSpacing(QFont::AbsoluteSpacing, 1.3 * scale);
    m_lemmaHeight = 1.2 * 60 * scale;
    m_secondHeight = QFontMetricsF(m_secondFont).height();
    m_echoHeight = QFontMetricsF(m_echoFont).height();

    // The glow is a blurred copy of the lemma, made once per scale.
    const double blur = 22 * scale;
    // Room for the blur to fade out in: at scale 1 the pad is ceil(22 * 1.5) = 33 on each side.
    // `paintEvent` works out the same pad to line the glow up with the lemma, so the two formulas
    // must agree.
    const double pad = std::ceil(blur * 1.5);
    const double ratio = m_laidRatio;
    const QSizeF logical(430 * scale + 2 * pad, m_lemmaHeight + 2 * pad);
    m_glow = QImage((logical * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    m_glow.setDevicePixelRatio(ratio);
    m_glow.fill(Qt::transparent);
    {
        QPainter glow(&m_glow);
        QColor ink = chapterWordInk(0xFFEEC8);
        ink.setAlphaF(m_dark ? 0.55f : 0.95f);
        glow.setPen(ink);
        glow.setFont(m_lemmaFont);
        glow.drawText(QRectF(pad, pad, 430 * scale, m_lemmaHeight), m_word.lemma, originalWordOption(m_word.isHebrew));
    }
    // The painter's block has ended by now, so nothing is painting on the image while it is
    // blurred. The sigma is multiplied by the ratio because the image holds that many pixels per
    // logical unit.
    blurImage(m_glow, shadowBlurSigma(blur) * ratio);
}

void ChapterWordView::setPlacement(const SceneTransform &transform, double progress)
{
    m_transform = transform;
    m_progress = progress;
    if (progress <= 0) {
        hide();
        return;
    }
    // The ratio counts as well as the scale because the glow is a bitmap. Both start at -1, which
    // matches no real value, so the first visible placement lays out.
    if (m_laidScale != transform.scale || m_laidRatio != devicePixelRatioF()) {
        layOut(transform.scale);
    }
    const QRect rect = placement(transform, progress, contentHeight());
    if (geometry() != rect) {
        setGeometry(rect);
    }
    show();
    update();
}

void ChapterWordView::paintEvent(QPaintEvent *)
{
    if (m_progress <= 0 || m_laidScale <= 0) {
        return;
    }
    const double s = m_laidScale;
    QPainter painter(this);
    painter.setOpacity(opacity());
    const double pad = std::ceil(22 * s * 1.5);
    // Shifted back by the pad, the glow's text rectangle falls exactly on the lemma's, which
    // starts at 0, 0.
    painter.drawImage(QPointF(-pad, -pad), m_glow);
    painter.setFont(m_lemmaFont);
    painter.setPen(chapterWordInk(m_dark ? 0xEAD3A0 : 0x9C7641));
    const double w = width();
    painter.drawText(QRectF(0, 0, w, m_lemmaHeight), m_word.lemma, originalWordOption(m_word.isHebrew));
    double y = m_lemmaHeight + 2 * s;
    painter.setFont(m_secondFont);
    painter.setPen(chapterWordInk(m_dark ? 0xCFC6B5 : 0x6B604A));
    painter.drawText(
        QRectF(0, y, w, m_secondHeight), m_word.transliteration + QStringLiteral(" · ") + m_word.gloss, originalWordOption(false));
    y += m_secondHeight;
    if (m_word.echo) {
        y += 4 * s;
        painter.setFont(m_echoFont);
        painter.setPen(chapterWordInk(m_dark ? 0xD9B46A : 0x7A5A22));
        painter.drawText(QRectF(0, y, w, m_echoHeight), QStringLiteral("ECHO · ") + m_word.echo->toUpper(), originalWordOption(false));
    }
}
