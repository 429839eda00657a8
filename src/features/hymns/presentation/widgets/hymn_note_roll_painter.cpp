/*
 * Draws one frame of a scrolling note roll, from the still backdrop up to the moving syllables.
 * paint() builds a layout for the current time and passes it to the helpers, which run from back
 * to front: panel, beat lines, tiles, edge fades, playhead, diamond, lyrics. Parts that stay put
 * go through a picture cache tied to a look, while tiles, diamond and lyrics are drawn directly in
 * each frame. Names and syllables come from a text cache, whose entries carry the font and colour
 * that must be set on the painter before drawing. The inputs are borrowed pointers, so what they
 * point to has to outlive the painter.
 */
#include "features/hymns/presentation/widgets/hymn_note_roll_painter.h"

#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_shadow.h"
#include "theme/color_conversion.h"

#include <QLinearGradient>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

const Color kRollGold = Color::rgb(0xF0C24D);
const Color kRollWhite = Color::rgb(0xFFFFFF);
const Color kRollBlack = Color::rgb(0x000000);

// The pictures of one look.
enum LayerSlot { kBackdropSlot, kLeftFadeSlot, kRightFadeSlot, kPlayheadSlot };

// The ratio becomes part of the look, so pictures made for one pixel density are not reused at
// another. A painter without a device counts as 1.0.
double deviceRatio(const QPainter &painter)
{
    return painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
}

QColor rollColor(Color color)
{
    return toQColor(color);
}

QColor rollAlpha(Color color, double alpha)
{
    return toQColor(color.withOpacity(alpha));
}

// `v` is half a diagonal: with v = 5 the diamond is 10 px wide and 10 px high around `centre`.
QPainterPath rollDiamond(QPointF centre, double v)
{
    QPainterPath path;
    path.moveTo(centre.x(), centre.y() - v);
    path.lineTo(centre.x() + v, centre.y());
    path.lineTo(centre.x(), centre.y() + v);
    path.lineTo(centre.x() - v, centre.y());
    path.closeSubpath();
    return path;
}

} // namespace

// The family is not part of a text's key, so a new one has to empty the cache or texts laid out in
// the old font would still be found. Setting the same family again keeps everything.
void NoteRollTextCache::setFontFamily(const QString &family)
{
    if (family != m_family) {
        m_family = family;
        m_texts.clear();
    }
}

// The reference points into the hash and may dangle after the next get() that stores a text, or
// after a change of family. Callers finish drawing with one text before they ask for another.
const NoteRollTextCache::Text &NoteRollTextCache::get(const QString &text, const QColor &color, int weight, double size)
{
    // The free text comes first and the three numbers last, so a bar inside the text cannot make
    // two keys alike. Sizes are written with six significant digits: 8.123456 and 8.123457 both
    // become 8.12346 and share an entry.
    const QString key = text + QLatin1Char('|') + QString::number(size) + QLatin1Char('|') + QString::number(color.rgba())
        + QLatin1Char('|') + QString::number(weight);
    const auto found = m_texts.constFind(key);
    if (found != m_texts.constEnd()) {
        return *found;
    }
    // Reached on a miss only, so finding a stored text never empties the cache.
    if (m_texts.size() >= kMaxTexts) {
        m_texts.clear();
    }
    Text laid;
    QFont font;
    if (!m_family.isEmpty()) {
        font.setFamily(m_family);
    }
    laid.font = fontPx(size, QFont::Weight(weight), font);
    laid.color = color;
    laid.layout = QStaticText(text);
    // Without this Qt guesses the format, and a text that looks like markup would be drawn as rich
    // text.
    laid.layout.setTextFormat(Qt::PlainText);
    laid.layout.setPerformanceHint(QStaticText::AggressiveCaching);
    // Laying out with the final font now makes the size read below the one that is drawn. Drawing
    // under another font would force a new layout.
    laid.layout.prepare(QTransform(), laid.font);
    laid.size = laid.layout.size();
    return *m_texts.insert(key, std::move(laid));
}

HymnNoteRollPainter::HymnNoteRollPainter(Inputs inputs)
    : m_inputs(inputs)
{ }

// Roll, lyrics, places and colours are compared by address. A map or colour set changed in place
// therefore looks the same here, and its owner has to ask for the repaint itself.
bool HymnNoteRollPainter::shouldRepaint(const HymnNoteRollPainter &previous) const
{
    const Inputs &a = m_inputs;
    const Inputs &b = previous.m_inputs;
    return a.nowMs != b.nowMs || a.pxPerMs != b.pxPerMs || a.roll != b.roll || a.lyrics != b.lyrics || a.labelPlaces != b.labelPlaces
        || a.colors != b.colors || a.lyricRows != b.lyricRows;
}

// The result is an index into the roll's notes, the same numbering that keys the lyrics.
std::optional<int> HymnNoteRollPainter::markedMelody() const
{
    return m_inputs.roll ? NoteRollGeometry::markedMelody(*m_inputs.roll, m_inputs.nowMs) : std::nullopt;
}

void HymnNoteRollPainter::paint(QPainter &painter, QSizeF size) const
{
    // Roll, colours and text cache are required, and without one of them nothing is drawn. Lyrics,
    // label places and layer cache may be null.
    if (!m_inputs.roll || !m_inputs.colors || !m_inputs.textCache) {
        return;
    }
    NoteRollLayerCache ownLayers;
    NoteRollLayerCache &layers = m_inputs.layerCache ? *m_inputs.layerCache : ownLayers;
    const bool hasLyrics = m_inputs.lyrics && !m_inputs.lyrics->isEmpty();
    const double band = NoteRollGeometry::lyricBand(hasLyrics, m_inputs.lyricRows);
    // Whatever a cached part draws from belongs in the look, or its old picture would stay on
    // screen. The time is left out on purpose: it changes with nearly every frame and would empty
    // the pictures each time.
    const NoteRollLayerCache::Look look{
        size, deviceRatio(painter), m_inputs.roll, *m_inputs.colors, band, m_inputs.lyricRows, m_inputs.textCache->fontFamily()};
    // There may be no layout; then the panel is painted alone, without rows, tiles or lyrics.
    const std::optional<NoteRollLayout> layout
        = NoteRollLayout::make(*m_inputs.roll, size.width(), size.height(), band, m_inputs.nowMs, m_inputs.pxPerMs);
    PictureCache &parts = layers.partsFor(look);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    parts.draw(painter, kBackdropSlot, QRectF(QPointF(0, 0), size), [&](QPainter &onPicture) {
        // The picture may be painted by another painter than the one set up above, so the hint is
        // set again.
        onPicture.setRenderHint(QPainter::Antialiasing);
        paintBackdrop(onPicture, layout ? &*layout : nullptr, size, band);
    });
    if (layout) {
        paintBeatLines(painter, *layout, layers.beatLines());
        // The clip keeps tiles within 2 px of the plot. It is lifted again before the playhead,
        // whose glow reaches 15 px above and below the plot and would be cut off.
        painter.save();
        painter.setClipRect(layout->plot.adjusted(-2, -2, 2, 2));
        paintTiles(painter, *layout);
        painter.restore();
        const QRectF &plot = layout->plot;
        // Each fade is 22 px wide and begins 2 px outside the plot, as far out as the tile clip
        // lets a tile show. With the plot's left edge at 30 it covers 28 to 50. Fades come after
        // the tiles because they have to hide them.
        const QRectF left(plot.left() - 2, plot.top(), 22, plot.height());
        const QRectF right(plot.right() - 20, plot.top(), 22, plot.height());
        parts.draw(painter, kLeftFadeSlot, left, [&](QPainter &onPicture) { paintEdgeFade(onPicture, left, true); });
        parts.draw(painter, kRightFadeSlot, right, [&](QPainter &onPicture) { paintEdgeFade(onPicture, right, false); });
        // The glow reaches 3 sigma beyond its rectangle; the line's round caps 1 px.
        const double x = layout->playheadX;
        // The 12 is 3 times the sigma of 4 used in paintPlayheadLine(), so the two have to change
        // together. For x = 100 the picture spans 85.5 to 114.5.
        const QRectF playhead(x - 2.5 - 12, plot.top() - 3 - 12, 5 + 24, plot.height() + 6 + 24);
        parts.draw(painter, kPlayheadSlot, playhead, [&](QPainter &onPicture) {
            onPicture.setRenderHint(QPainter::Antialiasing);
            paintPlayheadLine(onPicture, *layout);
        });
        // Not cached, since the marked note and its row change with the time. It lies over the
        // playhead.
        paintMarkedNote(painter, *layout);
        if (band > 0) {
            paintLyrics(painter, *layout, size);
        }
    }
    painter.restore();
}

// Painted into a cached picture, so nothing here may depend on the current time. A null layout
// leaves just the rounded panel.
void HymnNoteRollPainter::paintBackdrop(QPainter &painter, const NoteRollLayout *layout, QSizeF size, double band) const
{
    const NoteRollColors &colors = *m_inputs.colors;
    QLinearGradient background(0, 0, 0, size.height());
    background.setColorAt(0, rollColor(colors.backgroundTop));
    background.setColorAt(1, rollColor(colors.backgroundBottom));
    painter.setPen(Qt::NoPen);
    painter.setBrush(background);
    painter.drawRoundedRect(QRectF(QPointF(0, 0), size), 12, 12);
    if (!layout) {
        return;
    }
    const QColor line = rollColor(colors.gridLine);
    const QRectF &plot = layout->plot;
    const double labelSize = layout->pitchLabelSize();
    for (int i = 0; i < layout->rowCount; ++i) {
        const int pitch = layout->pitches.at(i);
        const double y = layout->rowTop(pitch);
        // Rows whose pitch is a multiple of 12 get a tint at a tenth of the grid line's own
        // opacity: pitch 60 is tinted, 61 is not.
        if (((pitch % 12) + 12) % 12 == 0) {
            painter.fillRect(
                QRectF(plot.left(), y, plot.width(), layout->rowHeight), rollAlpha(colors.gridLine, colors.gridLine.a / 255.0 * 0.1));
        }
        painter.setPen(QPen(line, 1));
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        // Names are right-aligned to end at x = 24: one 14 px wide starts at 30 - 14 - 6 = 10.
        if (layout->namesRow(i)) {
            const NoteRollTextCache::Text &name = m_inputs.textCache->get(
                NoteRollGeometry::pitchName(pitch, m_inputs.roll->prefersFlats()), rollColor(colors.pitchLabel), 600, labelSize);
            painter.setFont(name.font);
            painter.setPen(name.color);
            painter.drawStaticText(QPointF(30 - name.size.width() - 6, y + (layout->rowHeight - name.size.height()) / 2), name.layout);
        }
    }
    // The names changed the pen, so it is set again. Each row drew its top line only, which leaves
    // the lower edge of the last row to this one.
    painter.setPen(QPen(line, 1));
    const double bottom = layout->rowsBottom();
    painter.drawLine(QPointF(plot.left(), bottom), QPointF(plot.right(), bottom));
    if (band > 0) {
        const double b = lyricBandTop(size);
        painter.drawLine(QPointF(plot.left(), b), QPointF(plot.right(), b));
    }
}

// A beat length of zero or less means no grid. The lines use a fifth of the grid colour's opacity
// and run over the rows only, not into the lyric band.
void HymnNoteRollPainter::paintBeatLines(QPainter &painter, const NoteRollLayout &layout, SlidingMarkPictures<QColor> &lines) const
{
    if (m_inputs.beatMs <= 0) {
        return;
    }
    const NoteRollColors &colors = *m_inputs.colors;
    const QColor ink = rollAlpha(colors.gridLine, colors.gridLine.a / 255.0 * 0.2);
    const auto line = [&ink](QPainter &onto, QPointF top, double length) {
        onto.setPen(QPen(ink, 1));
        onto.drawLine(top, top + QPointF(0, length));
    };
    const double length = layout.rowsBottom() - layout.rowsTop;
    for (const double time : layout.beatTimes(m_inputs.beatMs)) {
        lines.draw(painter, ink, QPointF(layout.xOf(time), layout.rowsTop), length, 1, line);
    }
}

void HymnNoteRollPainter::paintTiles(QPainter &painter, const NoteRollLayout &layout) const
{
    const NoteRollColors &colors = *m_inputs.colors;
    const QList<RollNote> &notes = m_inputs.roll->notes();
    // The accompaniment first, so that the melody lies on top.
    for (const bool melodyPass : {false, true}) {
        for (const RollNote &note : notes) {
            // Voice 0 is the melody; every other voice is accompaniment.
            if ((note.voice == 0) != melodyPass) {
                continue;
            }
            const std::optional<NoteRollTile> tile = noteRollTile(note, layout);
            if (!tile) {
                continue;
            }
            if (melodyPass) {
                paintMelodyTile(painter, note, *tile);
                continue;
            }
            // Sounding is tested first, so `past` matters only for tiles that are not sounding:
            // 0.35 opacity once played, 0.8 before.
            const QColor fill = tile->sounding ? rollColor(lerpColor(colors.accompaniment, kRollGold, 0.7))
                                               : rollAlpha(colors.accompaniment, tile->past ? 0.35 : 0.8);
            painter.setPen(Qt::NoPen);
            painter.setBrush(fill);
            painter.drawRoundedRect(tile->rect, 3, 3);
        }
    }
}

void HymnNoteRollPainter::paintMelodyTile(QPainter &painter, const RollNote &note, const NoteRollTile &tile) const
{
    const NoteRollColors &colors = *m_inputs.colors;
    const QRectF &rect = tile.rect;
    if (tile.sounding) {
        // The glow settles over the note's first 260 ms. At the start it grows the tile by 5 px
        // with opacity 0.85 and sigma 12; 130 ms in, k = 0.5 gives 3.5 px, 0.7 and 9.5; from 260
        // ms on it stays at 2 px, 0.55 and 7.
        const double k = std::clamp((m_inputs.nowMs - note.startMs) / 260.0, 0.0, 1.0);
        const double grow = 3 * (1 - k) + 2;
        paintGaussianRect(painter, rect.adjusted(-grow, -grow, grow, grow), rollAlpha(kRollGold, 0.85 - 0.3 * k), 7 + 5 * (1 - k));
    } else {
        // Tiles of one length share one cached shadow (sigma 2).
        paintSoftShadow(painter, rect, 4, QColor(0, 0, 0, 0x66), QPointF(0, 2), (2 - 0.5) / 0.57735);
    }
    QLinearGradient fill(rect.topLeft(), rect.bottomLeft());
    if (tile.sounding) {
        fill.setColorAt(0, rollColor(kRollWhite));
        fill.setColorAt(1, rollColor(lerpColor(kRollWhite, kRollGold, 0.45)));
    } else {
        const double alpha = tile.past ? 0.5 : 1.0;
        fill.setColorAt(0, rollAlpha(colors.melodyTop, alpha));
        fill.setColorAt(1, rollAlpha(colors.melodyBottom, alpha));
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(rect, 4, 4);
    // The light and dark edge lines are inset 3 px on both sides, so at 6 px or less they would
    // have no length or run backwards.
    if (rect.width() > 6) {
        painter.setPen(QPen(rollAlpha(kRollWhite, tile.past ? 0.25 : 0.7), 1));
        painter.drawLine(QPointF(rect.left() + 3, rect.top() + 1), QPointF(rect.right() - 3, rect.top() + 1));
        painter.setPen(QPen(QColor(0, 0, 0, 0x33), 1));
        painter.drawLine(QPointF(rect.left() + 3, rect.bottom() - 0.5), QPointF(rect.right() - 3, rect.bottom() - 0.5));
    }
    // A tile 14 px high gets 8.68 px text; one of 10 px is raised to 6.5, one of 20 px held at 11.
    const double size = std::clamp(0.62 * rect.height(), 6.5, 11.0);
    const NoteRollTextCache::Text &name = m_inputs.textCache->get(NoteRollGeometry::pitchName(note.pitch, m_inputs.roll->prefersFlats()),
        rollAlpha(colors.noteInk, tile.past ? 0.55 : 1.0), 700, size);
    // A name that does not fit is left out rather than cut. For a name 10 px wide, tiles under 18
    // px stay blank, those from 18 px start it 5 px in, and those from 34 px start it 13 px in.
    if (rect.width() < name.size.width() + 8 || rect.height() < name.size.height()) {
        return;
    }
    const double inset = rect.width() >= name.size.width() + 24 ? 13 : 5;
    painter.setFont(name.font);
    painter.setPen(name.color);
    painter.drawStaticText(QPointF(rect.left() + inset, rect.top() + (rect.height() - name.size.height()) / 2), name.layout);
}

// The opaque end always lies on the outer side, so the right fade swaps the gradient's two ends.
void HymnNoteRollPainter::paintEdgeFade(QPainter &painter, const QRectF &area, bool left) const
{
    const Color edge = m_inputs.colors->backgroundBottom;
    QLinearGradient fade(left ? area.topLeft() : area.topRight(), left ? area.topRight() : area.topLeft());
    fade.setColorAt(0, rollColor(edge));
    fade.setColorAt(1, rollColor(edge.withAlpha(0)));
    painter.fillRect(area, fade);
}

void HymnNoteRollPainter::paintPlayheadLine(QPainter &painter, const NoteRollLayout &layout) const
{
    const double x = layout.playheadX;
    const double top = layout.plot.top() - 3;
    const double bottom = layout.plot.bottom() + 3;
    // The glow goes first so that the line stays crisp on top of it.
    paintGaussianRect(painter, QRectF(x - 2.5, top, 5, bottom - top), rollAlpha(kRollGold, 0.5), 4);
    painter.setPen(QPen(rollColor(kRollGold), 2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(x, top), QPointF(x, bottom));
}

void HymnNoteRollPainter::paintMarkedNote(QPainter &painter, const NoteRollLayout &layout) const
{
    const std::optional<int> marked = markedMelody();
    if (!marked) {
        return;
    }
    const RollNote &note = m_inputs.roll->notes().at(*marked);
    // A row of 14 px gives 5.88; rows below about 9.5 px or above about 19 px meet the limits 4
    // and 8.
    const double v = std::clamp(0.42 * layout.rowHeight, 4.0, 8.0);
    // The diamond rides on the playhead and takes only its height from the note, so it changes
    // rows without scrolling along.
    const QPointF centre(layout.playheadX, layout.rowTop(note.pitch) + layout.rowHeight / 2);
    // The shadow is a square of nearly the diamond's area: for v = 5 it measures 7 by 7, 49
    // against 50. It is shifted 1 px right and 1.6 px down.
    const double half = v * 0.7;
    paintGaussianRect(painter, QRectF(centre.x() + 1 - half, centre.y() + 1.6 - half, 2 * half, 2 * half), QColor(0, 0, 0, 0x66), 2);
    QLinearGradient fill(centre - QPointF(v, v), centre + QPointF(v, v));
    fill.setColorAt(0, rollColor(lerpColor(m_inputs.colors->accent, kRollWhite, 0.4)));
    fill.setColorAt(1, rollColor(m_inputs.colors->accent));
    const QPainterPath diamond = rollDiamond(centre, v);
    painter.fillPath(diamond, fill);
    QPen outline(rollColor(kRollGold), 1.3);
    outline.setJoinStyle(Qt::RoundJoin);
    painter.strokePath(diamond, outline);
}

// Shared by the backdrop's divider and the syllables so that both agree. With 2 rows and a height
// of 200 the band starts at 188 minus two row heights.
double HymnNoteRollPainter::lyricBandTop(QSizeF size) const
{
    return size.height() - (m_inputs.lyricRows * NoteRollGeometry::kLyricRowHeight + 10) - 2;
}

void HymnNoteRollPainter::paintLyrics(QPainter &painter, const NoteRollLayout &layout, QSizeF size) const
{
    const NoteRollColors &colors = *m_inputs.colors;
    const double rowHeight = NoteRollGeometry::kLyricRowHeight;
    const double b = lyricBandTop(size);
    const QRectF &plot = layout.plot;
    painter.save();
    // The clip ends 4 px above the panel's lower edge. Rows start 4 px below the band's top, which
    // leaves 4 px under the last row too.
    painter.setClipRect(QRectF(plot.left(), b, plot.width(), size.height() - 4 - b));
    const std::optional<int> marked = markedMelody();
    const QList<RollNote> &notes = m_inputs.roll->notes();
    for (auto it = m_inputs.lyrics->constBegin(); it != m_inputs.lyrics->constEnd(); ++it) {
        // Keys are note indices, and one outside the roll is skipped before at() would fail on it.
        if (it.key() < 0 || it.key() >= notes.size()) {
            continue;
        }
        const RollNote &note = notes.at(it.key());
        const double startX = layout.xOf(note.startMs);
        const LyricLabelPlace place = m_inputs.labelPlaces ? m_inputs.labelPlaces->value(it.key()) : LyricLabelPlace{};
        const double x = startX + 2 + place.shift;
        // A label that starts up to 200 px left of the plot is still drawn, because its end may
        // reach into view.
        if (x > plot.right() || x < plot.left() - 200) {
            continue;
        }
        // With no marked note the empty optional equals no key, so no label is current.
        const bool current = marked == it.key();
        const NoteRollTextCache::Text &label = current
            ? m_inputs.textCache->get(it.value(), rollColor(kRollGold), 700, 14)
            : m_inputs.textCache->get(
                it.value(), rollAlpha(colors.lyricInk, colors.lyricInk.a / 255.0 * (layout.nowMs < note.endMs ? 1.0 : 0.5)), 500, 12.5);
        const double rowTop = b + 4 + place.row * rowHeight;
        // Labels below the first row get a thin stem, drawn at the note's unshifted start, that
        // ties them to their moment.
        if (place.row != 0) {
            painter.setPen(QPen(rollAlpha(colors.lyricInk, 0.28), 1));
            painter.drawLine(QPointF(startX, b + 1), QPointF(startX, rowTop + 3));
        }
        painter.setFont(label.font);
        painter.setPen(label.color);
        painter.drawStaticText(QPointF(x, rowTop + (rowHeight - label.size.height()) / 2), label.layout);
    }
    painter.restore();
}
