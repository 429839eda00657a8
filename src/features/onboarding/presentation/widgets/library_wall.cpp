/*
 * Draws a wall of small cards in horizontal rows that drift sideways. Each row is painted once
 * into an image strip, tinted, and afterwards only shifted; the card functions serve both steps,
 * measuring without a painter and drawing with one. A ticker callback advances the row offsets and
 * asks for a repaint, and painting composes the strips into a reusable frame, masks it and copies
 * it to the widget. Rows are built on demand by whichever of tick or paint comes first, and again
 * when the device pixel ratio changes, with their offsets carried over.
 */
#include "features/onboarding/presentation/widgets/library_wall.h"

#include "shared/platform/motion_policy.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/reading_font.h"
#include "theme/material_icons.h"
#include "utils/positive_modulo.h"
#include "utils/ticker.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

// Staggers the rows at the start: row 0 begins at offset 0, row 1 at 140, row 2 at 280, so their
// cards do not line up in columns.
constexpr double kInitialOffsetStep = 140;
constexpr double kVoiceWidth = 86;
constexpr double kHymnWidth = 168;

// Takes 0xAARRGGBB. fromRgba keeps the top byte as alpha, which the QColor constructor from a QRgb
// would ignore, and most tile colours here are translucent.
QColor argb(unsigned value)
{
    return QColor::fromRgba(value);
}

QFont letterSpaced(QFont font, double spacing)
{
    font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    return font;
}

} // namespace

QFont _creedStyle()
{
    return applyReadingFont(QStringLiteral("Cardo"), fontPx(13.5));
}

QFont _wordStyle()
{
    QFont font = applyReadingFont(QStringLiteral("Cardo"), fontPx(17));
    QStringList families = font.families();
    if (families.isEmpty()) {
        families.append(font.family());
    }
    // The Hebrew face goes last, so it only supplies glyphs the earlier families lack. setFamilies
    // replaces the whole list, which is why the font's own family has to be in it first.
    families.append(QStringLiteral("Noto Serif Hebrew"));
    font.setFamilies(families);
    return font;
}

namespace {

double textWidth(const QFont &font, const QString &text)
{
    return QFontMetricsF(font).horizontalAdvance(text);
}

// A chip: a tile with an icon and texts in a row; `paint` false only measures.
struct ChipPart
{
    QString text;
    QFont font;
    QColor color;
    Qt::LayoutDirection direction = Qt::LeftToRight;
};

double paintChip(QPainter *painter, double x, double height, double padLeft, double padRight, double radius, unsigned fill, unsigned line,
    const QString &icon, double iconSize, QColor iconColor, const QList<ChipPart> &parts)
{
    double width = padLeft + (icon.isEmpty() ? 0 : iconSize + 7);
    for (int i = 0; i < parts.size(); ++i) {
        width += textWidth(parts[i].font, parts[i].text) + (i + 1 < parts.size() ? 7 : 0);
    }
    width += padRight;
    width = std::ceil(width);
    if (!painter) {
        return width;
    }
    const QRectF box(x, 0, width, height);
    // The half pixel inset centres the 1 px border inside the box, so the stroke does not spill
    // into the gap beside the chip.
    wallTile(*painter, box.adjusted(0.5, 0.5, -0.5, -0.5), radius, fill, line);
    double cursor = x + padLeft;
    if (!icon.isEmpty()) {
        MaterialIcons::paint(*painter, QRectF(cursor, 0, iconSize, height), icon, iconColor, iconSize);
        cursor += iconSize + 7;
    }
    for (int i = 0; i < parts.size(); ++i) {
        const double w = textWidth(parts[i].font, parts[i].text);
        painter->setFont(parts[i].font);
        painter->setPen(parts[i].color);
        painter->setLayoutDirection(parts[i].direction);
        painter->drawText(QRectF(cursor, 0, w + 1, height), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, parts[i].text);
        cursor += w + 7;
    }
    // The painter goes on to the next chip of the strip, so a right-to-left word must not leave
    // its direction behind.
    painter->setLayoutDirection(Qt::LeftToRight);
    return width;
}

double featureChip(QPainter *painter, double x, const WallFeature &feature)
{
    return paintChip(painter, x, 32, 10, 12, 16, 0x12FFECD6, 0x24FFECD6, feature.icon, 15, argb(feature.color),
        {{feature.label, fontPx(12, QFont::DemiBold), argb(0xE0FFF0E1)}});
}

double creedChip(QPainter *painter, double x, const WallCreed &creed)
{
    QList<ChipPart> parts{{creed.name, _creedStyle(), argb(0xFFF4EAFF)}};
    // An empty year is left out instead of added as an empty part, which would still cost a 7 px
    // gap.
    if (!creed.year.isEmpty()) {
        parts.append({creed.year, fontPx(10, QFont::DemiBold), argb(0x9EE6D3FF)});
    }
    return paintChip(painter, x, 32, 10, 12, 8, 0x1AA36BEA, 0x4DA36BEA, QStringLiteral("description"), 14, argb(0xFFE6D3FF), parts);
}

double wordChip(QPainter *painter, double x, const WallWord &word)
{
    return paintChip(painter, x, 36, 12, 12, 18, 0x1A5B7CFA, 0x4D5B7CFA, QString(), 0, QColor(),
        {{word.word, _wordStyle(), argb(0xFFE3E9FF), word.isHebrew() ? Qt::RightToLeft : Qt::LeftToRight},
            {word.gloss, fontPx(11), argb(0xC2E3E9FF)}, {word.strongs, letterSpaced(fontPx(9, QFont::Bold), 0.5), argb(0x80E3E9FF)}});
}

double voiceCard(QPainter *painter, double x, const WallVoice &voice)
{
    // The width is fixed and needs no text measuring. The drawing below must therefore stay within
    // it, which is why long names are shrunk.
    if (!painter) {
        return kVoiceWidth;
    }
    const QRectF box(x, 0, kVoiceWidth, 106);
    wallTile(*painter, box.adjusted(0.5, 0.5, -0.5, -0.5), 14, 0x0DFFECD6, 0x1CFFECD6);
    // No portraits ship: the circle stays empty inside its ring.
    const QRectF portrait(x + (kVoiceWidth - 46) / 2, 11, 46, 46);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(argb(0xCCE3B86A), 1.5));
    painter->drawEllipse(portrait.adjusted(0.75, 0.75, -0.75, -0.75));
    QFont name = fontPx(10.5, QFont::DemiBold);
    const double inner = kVoiceWidth - 8;
    const double natural = textWidth(name, voice.name);
    if (natural > inner) {
        // Scales the name down to the 78 px available: a natural width of 100 gives 10.5 × 78 /
        // 100 = 8.19, floored to 8 so that rounding does not widen it again. The lower bound of 1
        // is there because setPixelSize needs a positive size.
        name.setPixelSize(std::max(1, int(std::floor(10.5 * inner / natural))));
    }
    painter->setFont(name);
    painter->setPen(Qt::white);
    const double nameTop = portrait.bottom() + 7;
    painter->drawText(QRectF(x + 4, nameTop, inner, 14), Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine, voice.name);
    painter->setFont(letterSpaced(fontPx(8, QFont::Bold), 1.1));
    painter->setPen(argb(wallShelfColor(voice.shelf)));
    painter->drawText(QRectF(x + 4, nameTop + 14 + 3, inner, 11), Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine,
        wallShelfLabel(voice.shelf).toUpper());
    return kVoiceWidth;
}

double hymnCard(QPainter *painter, double x, const WallHymn &hymn)
{
    if (!painter) {
        return kHymnWidth;
    }
    const QRectF box(x, 0, kHymnWidth, 106);
    QPainterPath clip;
    clip.addRoundedRect(box, 14, 14);
    // The rounded clip holds for the fill, the shade and the texts. It is undone before the border
    // is drawn, since the clip edge would otherwise cut into the stroke.
    painter->save();
    painter->setClipPath(clip);
    painter->fillRect(box, argb(0xFF2A1B10));
    // No scene pictures ship: the gradient lies over the plain card.
    QLinearGradient shade(box.bottomLeft(), box.topLeft());
    // Stop 0 is the bottom edge, because the gradient starts there: the shade is densest behind
    // the texts and thins toward the top.
    shade.setColorAt(0, argb(0xF0100904));
    shade.setColorAt(0.55, argb(0x94100904));
    shade.setColorAt(1.0, argb(0x1F100904));
    painter->fillRect(box, shade);

    const QFont titleFont = fontPx(12, QFont::Bold);
    const QFont bylineFont = fontPx(10);
    const QFont traditionFont = letterSpaced(fontPx(8, QFont::Bold), 1.1);
    const double inner = kHymnWidth - 20;
    const QFontMetricsF titleMetrics(titleFont);
    const double lineHeight = 12 * 1.25;
    const QRectF titleBounds = titleMetrics.boundingRect(QRectF(0, 0, inner, 1000), Qt::TextWordWrap, hymn.title);
    // Counts the wrapped lines, at most two, at 15 px each: a one-line title takes 15 px, a longer
    // one 30.
    const double titleHeight = std::min(2.0, std::ceil(titleBounds.height() / titleMetrics.lineSpacing())) * lineHeight;
    const double bylineHeight = 13;
    const double traditionHeight = 11;
    // Stacks upward from the bottom edge, so the byline stays at 84 whatever the title needs. The
    // tradition line starts at 106 - 9 - 13 - 2 - 15 - 3 - 11 = 53 over a one-line title and at 38
    // over two lines.
    double y = box.bottom() - 9 - bylineHeight - 2 - titleHeight - 3 - traditionHeight;
    MaterialIcons::paint(*painter, QRectF(x + 10, y, 10, traditionHeight), QStringLiteral("queue_music"), argb(0xFFFFAFB8), 10);
    painter->setFont(traditionFont);
    painter->setPen(argb(0xFFFFAFB8));
    painter->drawText(QRectF(x + 25, y, inner - 15, traditionHeight), Qt::AlignVCenter | Qt::AlignLeft, hymn.tradition.toUpper());
    y += traditionHeight + 3;
    painter->setFont(titleFont);
    painter->setPen(Qt::white);
    QString title = hymn.title;
    // 2.5 line spacings lie between a two-line and a three-line title, so small differences in
    // font metrics do not trigger the ellipsis.
    if (titleBounds.height() > titleMetrics.lineSpacing() * 2.5) {
        // Two lines at most: the rest goes into an ellipsis on the second.
        title = titleMetrics.elidedText(title, Qt::ElideRight, inner * 2 - 10);
    }
    painter->drawText(QRectF(x + 10, y, inner, titleHeight), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignVCenter, title);
    y += titleHeight + 2;
    painter->setFont(bylineFont);
    painter->setPen(argb(0xBDFFFFFF));
    painter->drawText(QRectF(x + 10, y, inner, bylineHeight), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, hymn.byline);
    painter->restore();
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(argb(0x24FFECD6), 1));
    painter->drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
    return kHymnWidth;
}

// Draws item i of the row at x (or only measures it without a painter); its width.
double rowItem(QPainter *painter, WallRowKind kind, int i, double x)
{
    // The modulo repeats a list that is shorter than the row's item count: item 7 of a five-entry
    // list is entry 2. Each list needs at least one entry, or the modulo would divide by zero.
    switch (kind) {
    case WallRowKind::features:
        return featureChip(painter, x, wallFeatures()[i % wallFeatures().size()]);
    case WallRowKind::voicesFirst:
        return voiceCard(painter, x, wallVoicesFirst()[i % wallVoicesFirst().size()]);
    case WallRowKind::creeds:
        return creedChip(painter, x, wallCreeds()[i % wallCreeds().size()]);
    case WallRowKind::hymns:
        return hymnCard(painter, x, wallHymns()[i % wallHymns().size()]);
    case WallRowKind::words:
        return wordChip(painter, x, wallWords()[i % wallWords().size()]);
    case WallRowKind::voicesSecond:
        return voiceCard(painter, x, wallVoicesSecond()[i % wallVoicesSecond().size()]);
    }
    return 0;
}

} // namespace

// Leaves its pen, brush and antialiasing on the painter. Callers set their own pen afterwards, and
// voiceCard clears the brush so that its ring is not filled.
void wallTile(QPainter &painter, const QRectF &box, double radius, unsigned fill, unsigned line)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(argb(line), 1));
    painter.setBrush(argb(fill));
    painter.drawRoundedRect(box, radius, radius);
}

void applyWarmMonochrome(QImage &image)
{
    // The loop below reads each scan line as 32-bit premultiplied pixels, so other formats are
    // converted first. A grey of (100, 100, 100) becomes (100, 85, 68); no factor exceeds 1, so a
    // channel cannot rise above its alpha.
    if (image.format() != QImage::Format_ARGB32_Premultiplied) {
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = line[x];
            // Premultiplied channels stay premultiplied: the matrix is linear.
            const double l = 0.2126 * qRed(p) + 0.7152 * qGreen(p) + 0.0722 * qBlue(p);
            line[x] = qRgba(int(std::lround(l)), int(std::lround(0.85 * l)), int(std::lround(0.68 * l)), qAlpha(p));
        }
    }
}

_WallRow::_WallRow(WallRowSpec spec, int index, double devicePixelRatio)
    : m_spec(spec)
    , m_offset(index * kInitialOffsetStep)
{
    // First pass: the widths have to be known before the strip can be allocated. The gap after the
    // last item counts too, so that copies laid end to end keep the spacing across the seam. Six
    // cards of 86 px give a period of 6 × 96 = 576.
    for (int i = 0; i < spec.itemCount; ++i) {
        m_widths.append(rowItem(nullptr, spec.kind, i, 0));
        m_period += m_widths.last() + kItemGap;
    }
    const double ratio = std::max(1.0, devicePixelRatio);
    // The image is sized in device pixels, 864 for a period of 576 at ratio 1.5. Setting the ratio
    // before the painter opens lets the drawing go on in logical units.
    m_strip = QImage(int(std::ceil(m_period * ratio)), int(std::ceil(spec.height * ratio)), QImage::Format_ARGB32_Premultiplied);
    m_strip.setDevicePixelRatio(ratio);
    m_strip.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the tint below rewrites the same pixels.
        QPainter painter(&m_strip);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        // A reversed row runs from the right: item 0 at the strip's right end.
        double x = 0;
        for (int k = 0; k < spec.itemCount; ++k) {
            // k counts places from the left, i is the item put there. A reversed row of four
            // places 3, 2, 1, 0 with the gap before each, so item 0 ends flush with the right end.
            const int i = spec.reverse ? spec.itemCount - 1 - k : k;
            if (spec.reverse) {
                x += kItemGap;
            }
            rowItem(&painter, spec.kind, i, x);
            x += m_widths[i] + (spec.reverse ? 0 : kItemGap);
        }
    }
    applyWarmMonochrome(m_strip);
}

// Offsets grow without being wrapped in tick, so they are folded into one period here. With a
// period of 576 and an offset of 600 the shift is 24: an ordinary row starts at -24, a reversed
// one in a width of 400 at 400 - 576 + 24 = -152.
double _WallRow::stripOrigin(double width) const
{
    const double shift = positiveModulo(m_offset, m_period);
    return m_spec.reverse ? width - m_period + shift : -shift;
}

void _WallRow::paint(QPainter &painter, double top, double width) const
{
    double x = stripOrigin(width);
    // A reversed row can start inside the area, so it steps back until the left edge is covered:
    // from 448 to -128 with a period of 576, then copies at -128 and 448 fill a width of 1000.
    // Both loops step by the period, which must be positive, so a row needs at least one item.
    while (x > 0) {
        x -= m_period;
    }
    for (; x < width; x += m_period) {
        painter.drawImage(QPointF(x, top), m_strip);
    }
}

LibraryWall::LibraryWall(double opacity, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_opacity(opacity)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(QString());
    m_ticker = (ticker ? *ticker : TickerProvider::system()).createTicker([this](std::chrono::microseconds elapsed) { tick(elapsed); });
    connect(&MotionPolicyNotifier::instance(), &MotionPolicyNotifier::changed, this, [this] { syncMotion(); });
    // The signal only reports later changes, so the policy in force now is applied by hand.
    syncMotion();
}

// Defined here and not in the header, where Ticker is only declared: the unique_ptr needs the
// complete type to delete it.
LibraryWall::~LibraryWall() = default;

void LibraryWall::setOpacity(double opacity)
{
    // Clamped before the comparison, so setting 1.5 on a wall already at 1 causes no repaint.
    opacity = std::clamp(opacity, 0.0, 1.0);
    if (opacity == m_opacity) {
        return;
    }
    m_opacity = opacity;
    update();
}

bool LibraryWall::drifting() const
{
    return m_ticker && m_ticker->isActive();
}

void LibraryWall::syncMotion()
{
    if (!MotionPolicy::animationsEnabled()) {
        m_ticker->stop();
    } else if (!m_ticker->isActive()) {
        // tick measures from m_lastTick, so a time left from the previous run must not reach the
        // first tick of a new one. The row offsets are left alone, and the drift goes on from
        // where it stopped.
        m_lastTick = std::chrono::microseconds(0);
        m_ticker->start();
    }
}

void LibraryWall::tick(std::chrono::microseconds elapsed)
{
    // A tick can come before the first paint, when there are no rows to move yet.
    ensureRows();
    const double seconds = std::chrono::duration<double>(elapsed - m_lastTick).count();
    m_lastTick = elapsed;
    for (auto &row : m_rows) {
        // Speeds are per second, so the distance does not depend on the tick rate: 16 ms at a
        // speed of 20 adds 0.32 px.
        row.setOffset(row.offset() + seconds * row.spec().speed);
    }
    update();
}

void LibraryWall::ensureRows()
{
    const double ratio = devicePixelRatioF();
    if (!m_rows.isEmpty() && ratio == m_rowsRatio) {
        return;
    }
    // A rebuild for another pixel ratio would put the rows back at their staggered starts. The
    // saved offsets prevent that jump; on the first build the list is empty and the starts stand.
    QList<double> offsets;
    for (const auto &row : m_rows) {
        offsets.append(row.offset());
    }
    m_rows.clear();
    for (int i = 0; i < wallRows().size(); ++i) {
        m_rows.append(_WallRow(wallRows()[i], i, ratio));
        if (i < offsets.size()) {
            m_rows.last().setOffset(offsets[i]);
        }
    }
    m_rowsRatio = ratio;
}

void LibraryWall::paintWall(QPainter &painter, QSize size)
{
    if (m_opacity <= 0 || size.isEmpty()) {
        return;
    }
    ensureRows();
    const double ratio = m_rowsRatio;
    // Only the band the rows cover is composed: the rest of the area stays empty.
    const double wallTopInArea = wallTop(size.height());
    // With a wall of 478 px, an area of 600 puts the band at 61 to 539. An area of 300 gives a
    // wall top of -89, so the band is the whole area and the first row starts above it.
    const double bandTop = std::max(0.0, std::floor(wallTopInArea));
    const double bandBottom = std::min(double(size.height()), std::ceil(wallTopInArea + wallHeight()));
    if (bandBottom <= bandTop) {
        return;
    }
    const QSizeF band(size.width(), bandBottom - bandTop);
    const QSize pixels(int(std::ceil(band.width() * ratio)), int(std::ceil(band.height() * ratio)));
    if (m_frame.size() != pixels) {
        m_frame = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        m_frame.setDevicePixelRatio(ratio);
    }
    // The frame is reused between paints and a new QImage is uninitialised, so it is cleared
    // either way.
    m_frame.fill(Qt::transparent);
    {
        QPainter frame(&m_frame);
        // The wall keeps its height and sits in the middle; a shorter area cuts it equally.
        double top = wallTopInArea - bandTop;
        for (const auto &row : m_rows) {
            row.paint(frame, top, size.width());
            top += row.spec().height + kWallRowGap;
        }
        // The fade at the top and bottom of the area and the wall's opacity, in one
        // composition.
        QLinearGradient mask(0, -bandTop, 0, size.height() - bandTop);
        mask.setColorAt(0, Qt::transparent);
        QColor opaque(255, 255, 255);
        opaque.setAlphaF(float(m_opacity));
        mask.setColorAt(0.07, opaque);
        mask.setColorAt(0.8, opaque);
        mask.setColorAt(1.0, Qt::transparent);
        // DestinationIn multiplies what is already in the frame by the mask's alpha, so it must
        // follow the rows. Done directly on the widget's painter it would also fade whatever lies
        // beneath the wall, hence the separate frame.
        frame.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        frame.fillRect(QRectF(QPointF(0, 0), band), mask);
    }
    painter.drawImage(QPointF(0, bandTop), m_frame);
}

double LibraryWall::wallTop(double areaHeight)
{
    return (areaHeight - wallHeight()) / 2;
}

QImage LibraryWall::renderWall(QSize size)
{
    QImage out(size, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter painter(&out);
    paintWall(painter, size);
    return out;
}

void LibraryWall::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintWall(painter, size());
}
