/*
 * Draws a list of study paths, each as a rail node beside a stained-glass card, mostly with
 * QPainter rather than child labels. PathListTile splits its inputs between PathRail and
 * PathCardFace and wraps the face in an InteractiveCard. The kicker, pill and chips exist as
 * widgets, but the face calls their static measuring and painting functions instead of creating
 * them. Heights are worked out in heightForWidth and the same sums are walked again while
 * painting, so the two must change together. The face is painted into a cached pixmap, and later
 * repaints copy that image until size, pixel ratio or language changes.
 */
#include "features/paths/presentation/widgets/path_list_views.h"

#include "features/paths/domain/path_palette.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/press_bounce.h"
#include "shared/widgets/semantic_button.h"
#include "shared/widgets/stained_glass_band.h"
#include "shared/widgets/study_language_scope.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr Color kTileWhite = Color::argb(0xFFFFFFFF);
constexpr Color kTileDoneGreen = Color::argb(0xFF34C759);
constexpr double kTileCardRadius = 14;
constexpr double kTilePadX = 16;
constexpr double kTilePadY = 14;
// These vertical gaps are summed in PathCardFace::heightForWidth and stepped through again in
// paintFace. A gap used in one but not the other would push the bottom row out of place.
constexpr double kTileKickerToTitle = 4;
constexpr double kTileTitleToChips = 8;
constexpr double kTileChipsToMeta = 10;
constexpr double kTileChipGap = 6;
constexpr double kTileChipRunGap = 4;
constexpr double kTileChipPadX = 7;
constexpr double kTileChipPadY = 3;
constexpr double kTilePillPadX = 12;
constexpr double kTilePillPadY = 7;
constexpr double kTilePillArrow = 14;
constexpr double kTileChevron = 18;
constexpr int kTileRailGap = 10;
constexpr int kTileCardMarginY = 6;

QFont tileTitleFont()
{
    return fontPx(17, QFont::Bold);
}

QFont tileMetaFont()
{
    return fontPx(12.5, QFont::Medium);
}

QFont tileChipFont()
{
    QFont font = fontPx(10, QFont::Bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.4);
    return font;
}

QFont tilePillFont()
{
    return fontPx(13, QFont::Bold);
}

// Measures the title wrapped to `width` in a rectangle tall enough not to limit it. The font and
// the word-wrap flag must match the drawText call in paintFace, or the reserved block and the
// drawn lines would differ. A width below 1 is raised to 1, so a very narrow card still gives a
// usable rectangle.
double tileTitleHeight(const QString &title, double width)
{
    const QFontMetricsF metrics(tileTitleFont());
    return metrics.boundingRect(QRectF(0, 0, std::max(1.0, width), 1e6), Qt::TextWordWrap, title).height();
}

// The row is as tall as the taller of its text and its trailing item, which is the pill when there
// is one and the 18 px chevron otherwise. An active card can therefore be taller than a locked one
// with the same title.
double tileMetaRowHeight(const std::optional<QString> &pill)
{
    const double text = QFontMetricsF(tileMetaFont()).height();
    const double trailing = pill ? PathStartPill::sizeFor(*pill).height() : kTileChevron;
    return std::max(text, trailing);
}

} // namespace

// ---- PathsKicker ----

PathsKicker::PathsKicker(QString text, std::optional<Color> color, QWidget *parent)
    : QWidget(parent)
    , m_text(std::move(text))
    , m_color(color)
{
    // The accessible name keeps the text as given; the upper-casing is applied for display only.
    setAccessibleName(m_text);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void PathsKicker::setText(const QString &text)
{
    if (text == m_text) {
        return;
    }
    m_text = text;
    setAccessibleName(m_text);
    // The size hint depends on the text's width, so the layout has to ask again before the
    // repaint.
    updateGeometry();
    update();
}

Color PathsKicker::shownColor() const
{
    return m_color.value_or(AppColors::textMuted());
}

QFont PathsKicker::font()
{
    QFont font = fontPx(11, QFont::ExtraBold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    return font;
}

// Rounded up to a whole pixel, so a 13.2 px line reserves 14. It is static because painted cards
// reserve the same height without owning a kicker widget.
double PathsKicker::height()
{
    return std::ceil(QFontMetricsF(font()).height());
}

QSize PathsKicker::sizeHint() const
{
    return QSize(int(std::ceil(QFontMetricsF(font()).horizontalAdvance(shownText()))), int(height()));
}

// A minimum width of 0 lets a layout squeeze the kicker below its text; paint then elides what
// does not fit.
QSize PathsKicker::minimumSizeHint() const
{
    return QSize(0, int(height()));
}

// Upper-cases the text before measuring it, since capitals are wider and eliding must work on what
// is drawn. The painter is not saved, so the caller's font and pen are replaced and must be set
// again before further drawing.
void PathsKicker::paint(QPainter &painter, QPointF at, double width, const QString &text, Color color)
{
    const QFont shown = font();
    const QFontMetricsF metrics(shown);
    painter.setFont(shown);
    painter.setPen(toQColor(color));
    painter.drawText(QRectF(at, QSizeF(width, metrics.height())), Qt::AlignLeft | Qt::AlignVCenter,
        metrics.elidedText(text.toUpper(), Qt::ElideRight, width));
}

void PathsKicker::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    paint(painter, QPointF(0, 0), width(), m_text, shownColor());
}

// ---- PathStartPill ----

PathStartPill::PathStartPill(QString label, Color tint, QWidget *parent)
    : QWidget(parent)
    , m_label(std::move(label))
    , m_tint(tint)
{
    setAccessibleName(m_label);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// Adds the padding, the label, a 4 px gap and the arrow. A 60 px label gives 12 + 60 + 4 + 14 + 12
// = 102 px across, and a 16 px text line gives 16 + 2 * 7 = 30 px down. The card face uses this
// both to reserve room and to place the pill.
QSizeF PathStartPill::sizeFor(const QString &label)
{
    const QFontMetricsF metrics(tilePillFont());
    const double content = metrics.horizontalAdvance(label) + 4 + kTilePillArrow;
    return QSizeF(std::ceil(content + 2 * kTilePillPadX), std::ceil(std::max(metrics.height(), kTilePillArrow) + 2 * kTilePillPadY));
}

QSize PathStartPill::sizeHint() const
{
    // sizeFor has already rounded both sides up, so the conversion to whole pixels cannot cut the
    // label short.
    return sizeFor(m_label).toSize();
}

void PathStartPill::paint(QPainter &painter, const QRectF &box, const QString &label, Color tint)
{
    // Saved and restored so that the caller's font, pen, brush and hints survive the call.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // A 1 px pen is centred on its outline, so half a pixel is taken off each side to keep the
    // whole stroke inside the box.
    const QRectF pill = box.adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(toQColor(kTileWhite.withOpacity(0.25)), 1));
    painter.setBrush(toQColor(tint.withOpacity(0.55)));
    painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    const QFontMetricsF metrics(tilePillFont());
    painter.setFont(tilePillFont());
    painter.setPen(toQColor(kTileWhite));
    const double textWidth = metrics.horizontalAdvance(label);
    // One spare pixel keeps rounding in the text measure from clipping the last glyph. The arrow
    // below is placed from the measured width, not from this wider box.
    const QRectF text(box.left() + kTilePillPadX, box.top(), textWidth + 1, box.height());
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, label);
    MaterialIcons::paint(painter,
        QRectF(text.left() + textWidth + 4, box.center().y() - kTilePillArrow / 2, kTilePillArrow, kTilePillArrow),
        QStringLiteral("arrow_forward_rounded"), toQColor(kTileWhite), kTilePillArrow);
    painter.restore();
}

void PathStartPill::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paint(painter, rect(), m_label, m_tint);
}

// ---- PathKindChips ----

PathKindChips::PathKindChips(QList<PathQuestionKind> kinds, QWidget *parent)
    : HeightForWidthOf<QWidget>(HeightForWidthSizes::preferred(240), parent)
    , m_kinds(std::move(kinds))
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Layouts consult heightForWidth only when the size policy carries this flag; without it
    // wrapped rows would not add height.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QStringList PathKindChips::labelsFor(const QList<PathQuestionKind> &kinds, StudyLanguage language)
{
    QStringList labels;
    for (PathQuestionKind kind : kinds) {
        labels.append(pathQuestionKindLabel(kind, language).toUpper());
    }
    return labels;
}

// The language is looked up on each call rather than stored, so measuring and painting both follow
// the scope's current language.
QStringList PathKindChips::labels() const
{
    return labelsFor(m_kinds, StudyLanguageScope::of(this));
}

// Places chips left to right and starts a new row when the next one would pass the right edge.
// With width 100, chip height 18 and chips of 40, 50 and 30 px, the first two sit at x 0 and 46.
// The third would start at 102, so it moves to x 0, y 22, and the block ends at 40. The result has
// one box per label in the same order, which paint relies on.
QList<QRectF> PathKindChips::layout(const QStringList &labels, double width)
{
    const QFontMetricsF metrics(tileChipFont());
    const double chipHeight = std::ceil(metrics.height() + 2 * kTileChipPadY);
    QList<QRectF> boxes;
    double x = 0;
    double y = 0;
    for (const QString &label : labels) {
        // A chip wider than the row is cut to the row's width, and paint elides its label.
        const double chipWidth = std::min(std::ceil(metrics.horizontalAdvance(label) + 2 * kTileChipPadX), std::max(1.0, width));
        // The test for x > 0 keeps a chip that begins a row from wrapping, so a full-width chip
        // leaves no empty row above it.
        if (x > 0 && x + chipWidth > width) {
            x = 0;
            y += chipHeight + kTileChipRunGap;
        }
        boxes.append(QRectF(x, y, chipWidth, chipHeight));
        x += chipWidth + kTileChipGap;
    }
    return boxes;
}

void PathKindChips::paint(QPainter &painter, QPointF origin, double width, const QStringList &labels)
{
    const QList<QRectF> boxes = layout(labels, width);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(tileChipFont());
    const QFontMetricsF metrics(tileChipFont());
    for (qsizetype i = 0; i < boxes.size(); ++i) {
        const QRectF box = boxes.at(i).translated(origin).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(toQColor(kTileWhite.withOpacity(0.18)), 1));
        painter.setBrush(toQColor(kTileWhite.withOpacity(0.12)));
        painter.drawRoundedRect(box, 6, 6);
        painter.setPen(toQColor(kTileWhite.withOpacity(0.85)));
        // The box has already lost half a pixel on each side, so the padding is reduced by the
        // same half. Both the text rectangle and the elide width come to the chip's width less 14,
        // for example 36 px in a 50 px chip.
        painter.drawText(box.adjusted(kTileChipPadX - 0.5, 0, -kTileChipPadX + 0.5, 0), Qt::AlignCenter,
            metrics.elidedText(labels.at(i), Qt::ElideRight, box.width() - 2 * kTileChipPadX + 1));
    }
    painter.restore();
}

int PathKindChips::heightForWidth(int width) const
{
    const QList<QRectF> boxes = layout(labels(), width);
    // Rows are filled downwards, so the last box has the lowest bottom. An empty list is tested
    // first because it has no last box.
    return boxes.isEmpty() ? 0 : int(std::ceil(boxes.last().bottom()));
}

void PathKindChips::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paint(painter, QPointF(0, 0), width(), labels());
}

// ---- PathRail ----

PathRail::PathRail(PathRailInputs inputs, QWidget *parent)
    : QWidget(parent)
    , m_inputs(inputs)
{
    setFixedWidth(kWidth);
    // The rail expands vertically to fill the tile's height, which lets its connector lines run to
    // the tile's top and bottom edges.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    // Mouse events pass through the rail, so it does not take part in hovering or tapping.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

// The domain chooses the connector's state from this path and the one before it; the lower
// connector looks at the next path instead. Both are worked out on each call from inputs fixed at
// construction.
PathConnector PathRail::upper() const
{
    return pathUpperConnector(m_inputs.done, m_inputs.active, m_inputs.previousDone, m_inputs.isFirst);
}

PathConnector PathRail::lower() const
{
    return pathLowerConnector(m_inputs.done, m_inputs.nextDone, m_inputs.isLast);
}

void PathRail::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double centreX = width() / 2.0;
    // Centres the node. In a 100 px tall rail it starts at 37, so the upper line runs from 0 to 37
    // and the lower one from 63 to 100.
    const double nodeTop = (height() - kNode) / 2.0;
    const auto line = [&](PathConnector connector, double top, double bottom) {
        // In a rail no taller than the node there is no room for a line, and the top and bottom
        // would meet or cross.
        if (connector == PathConnector::hidden || bottom <= top) {
            return;
        }
        const bool lit = connector == PathConnector::lit;
        const double lineWidth = lit ? 3 : 2;
        painter.fillRect(
            QRectF(centreX - lineWidth / 2, top, lineWidth, bottom - top), toQColor(lit ? kTileDoneGreen : AppColors::border()));
    };
    line(upper(), 0, nodeTop);
    line(lower(), nodeTop + kNode, height());

    // Inset by 1 px, half of the 2 px pen, so the stroked circle measures exactly kNode across.
    const QRectF node(centreX - kNode / 2.0 + 1, nodeTop + 1, kNode - 2, kNode - 2);
    // Done is tested before active, so a path flagged as both shows the check.
    if (m_inputs.done) {
        painter.setPen(QPen(toQColor(kTileDoneGreen), 2));
        painter.setBrush(toQColor(kTileDoneGreen));
        painter.drawEllipse(node);
        MaterialIcons::paint(painter, node, QStringLiteral("check"), toQColor(kTileWhite), 16);
    } else if (m_inputs.active) {
        painter.setPen(QPen(toQColor(m_inputs.tint), 2));
        painter.setBrush(toQColor(AppColors::surface()));
        painter.drawEllipse(node);
    } else {
        painter.setPen(QPen(toQColor(AppColors::border()), 2));
        painter.setBrush(toQColor(AppColors::surface()));
        painter.drawEllipse(node);
        MaterialIcons::paint(painter, node, QStringLiteral("lock"), toQColor(AppColors::textMuted()), 12);
    }
}

// ---- PathCardFace ----

PathCardFace::PathCardFace(PathListTileInputs inputs, QWidget *parent)
    : HeightForWidthOf<QWidget>(HeightForWidthSizes::preferred(320).withMinimum(120, 120), parent)
    , m_inputs(std::move(inputs))
{
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

StudyLanguage PathCardFace::language() const
{
    return StudyLanguageScope::of(this);
}

Color PathCardFace::tint() const
{
    return pathTint(m_inputs.path.index);
}

QString PathCardFace::kickerText() const
{
    return pathKickerText(m_inputs.path.index, language());
}

QString PathCardFace::metaLine() const
{
    return pathMetaLine(m_inputs.state, m_inputs.path.index, m_inputs.path.rangeLabel, m_inputs.progress, language());
}

// An empty result does more than hide the pill: it makes heightForWidth and paintFace use the
// chevron's size for the bottom row.
std::optional<QString> PathCardFace::pillLabel() const
{
    if (m_inputs.state != PathTileState::active) {
        return std::nullopt;
    }
    return pathStartPillLabel(m_inputs.progress, language());
}

// Adds up the blocks in the order paintFace draws them: kicker, title, chips, then the meta row. A
// 320 px card leaves 288 px for text, and the paddings and gaps alone take 14 + 4 + 8 + 10 + 14 =
// 50 px of height. The sum is rounded up so that the last row is not cut.
int PathCardFace::heightForWidth(int width) const
{
    const double inner = std::max(1.0, width - 2 * kTilePadX);
    const QList<QRectF> chips = PathKindChips::layout(PathKindChips::labelsFor(pathKindsFor(language()), language()), inner);
    const double chipsHeight = chips.isEmpty() ? 0 : chips.last().bottom();
    const double height = kTilePadY + PathsKicker::height() + kTileKickerToTitle + tileTitleHeight(m_inputs.path.title, inner)
        + kTileTitleToChips + chipsHeight + kTileChipsToMeta + tileMetaRowHeight(pillLabel()) + kTilePadY;
    return int(std::ceil(height));
}

QPixmap PathCardFace::background(qreal ratio) const
{
    // Allocated in device pixels: a 300 by 120 card at ratio 2 gets 600 by 240. Setting the ratio
    // next lets the painter below work in the widget's own coordinates.
    QPixmap background((QSizeF(size()) * ratio).toSize());
    background.setDevicePixelRatio(ratio);
    // A new pixmap's contents are undefined, and the corners outside the clip are not painted, so
    // they must start transparent.
    background.fill(Qt::transparent);
    QPainter painter(&background);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const Color tintColor = tint();
    const QRectF box = QRectF(rect());
    QPainterPath clip;
    clip.addRoundedRect(box, kTileCardRadius, kTileCardRadius);
    painter.setClipPath(clip);
    // The glass fills a square as wide as the card's longer side, centred vertically. On a 300 by
    // 120 card it spans y -90 to 210, and the clip removes the overflow.
    const double side = std::max(box.width(), box.height());
    const QPixmap glass = stainedGlassTexture(tintColor, m_inputs.path.index * 3 + 7, 360, ratio);
    painter.setOpacity(0.55);
    painter.drawPixmap(QRectF(box.left(), box.center().y() - side / 2, side, side), glass, QRectF(QPointF(0, 0), glass.size()));
    // Opacity returns to full so that the wash is governed by its own alpha alone.
    painter.setOpacity(1.0);
    const Color panel = pathPanel(tintColor);
    // The wash is denser on the left, under the start of the text, and lets more glass show
    // towards the right.
    QLinearGradient wash(box.topLeft(), box.topRight());
    wash.setColorAt(0, toQColor(panel.withOpacity(0.94)));
    wash.setColorAt(1, toQColor(panel.withOpacity(0.62)));
    painter.fillRect(box, wash);
    return background;
}

void PathCardFace::paintEvent(QPaintEvent *)
{
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    const StudyLanguage shownLanguage = language();
    // The inputs do not change after construction, so these three values decide whether the cached
    // face still fits. The first paint of a visible card finds an empty pixmap, whose size cannot
    // match.
    if (m_face.size() != pixels || m_face.devicePixelRatio() != ratio || m_faceLanguage != shownLanguage) {
        m_face = QPixmap(pixels);
        // This must come before paintFace, which reads the ratio back from m_face to build the
        // background.
        m_face.setDevicePixelRatio(ratio);
        m_face.fill(Qt::transparent);
        m_faceLanguage = shownLanguage;
        // This painter ends with the block, so the pixmap is no longer being painted on when it is
        // drawn to the widget.
        QPainter drawing(&m_face);
        paintFace(drawing);
    }
    QPainter painter(this);
    painter.drawPixmap(QPointF(0, 0), m_face);
}

void PathCardFace::paintFace(QPainter &painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // A locked card fades as a whole: every layer below is drawn at this opacity.
    painter.setOpacity(opacity());
    const Color tintColor = tint();
    const QRectF box = QRectF(rect());
    // The glass and the wash fade together, as one layer.
    painter.drawPixmap(QPointF(0, 0), background(m_face.devicePixelRatio()));

    const bool active = m_inputs.state == PathTileState::active;
    const double borderWidth = active ? 1.4 : 1.0;
    painter.setPen(QPen(toQColor(active ? tintColor.withOpacity(0.85) : kTileWhite.withOpacity(0.1)), borderWidth));
    painter.setBrush(Qt::NoBrush);
    // Half the pen width keeps the border inside the card. For the active 1.4 px border the inset
    // is 0.7 and the radius 13.3, so the stroke's outer edge follows the card's own corner.
    const double inset = borderWidth / 2;
    painter.drawRoundedRect(box.adjusted(inset, inset, -inset, -inset), kTileCardRadius - inset, kTileCardRadius - inset);

    const StudyLanguage shownLanguage = language();
    const double left = kTilePadX;
    const double inner = std::max(1.0, box.width() - 2 * kTilePadX);
    double y = kTilePadY;
    PathsKicker::paint(painter, QPointF(left, y), inner, kickerText(), kTileWhite.withOpacity(0.72));
    y += PathsKicker::height() + kTileKickerToTitle;

    const double titleBlock = tileTitleHeight(m_inputs.path.title, inner);
    painter.setFont(tileTitleFont());
    painter.setPen(toQColor(kTileWhite));
    painter.drawText(QRectF(left, y, inner, titleBlock), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, m_inputs.path.title);
    y += titleBlock + kTileTitleToChips;

    const QStringList chips = PathKindChips::labelsFor(pathKindsFor(shownLanguage), shownLanguage);
    PathKindChips::paint(painter, QPointF(left, y), inner, chips);
    // PathKindChips::paint returns no height, so the layout is run again with the same labels and
    // width to find where the chips end.
    const QList<QRectF> chipBoxes = PathKindChips::layout(chips, inner);
    y += (chipBoxes.isEmpty() ? 0 : chipBoxes.last().bottom()) + kTileChipsToMeta;

    const std::optional<QString> pill = pillLabel();
    const double rowHeight = tileMetaRowHeight(pill);
    const double trailingWidth = pill ? PathStartPill::sizeFor(*pill).width() : kTileChevron;
    // The meta text gets what the trailing item leaves, less a 10 px gap. With 288 px inside and a
    // chevron that is 288 - 18 - 10 = 260 px; a longer line is elided.
    const double metaWidth = std::max(1.0, inner - trailingWidth - 10);
    const QFontMetricsF metrics(tileMetaFont());
    painter.setFont(tileMetaFont());
    painter.setPen(toQColor(kTileWhite.withOpacity(0.72)));
    painter.drawText(
        QRectF(left, y, metaWidth, rowHeight), Qt::AlignLeft | Qt::AlignVCenter, metrics.elidedText(metaLine(), Qt::ElideRight, metaWidth));
    if (pill) {
        const QSizeF size = PathStartPill::sizeFor(*pill);
        PathStartPill::paint(
            painter, QRectF(QPointF(left + inner - size.width(), y + (rowHeight - size.height()) / 2), size), *pill, tintColor);
    } else {
        MaterialIcons::paint(painter, QRectF(left + inner - kTileChevron, y + (rowHeight - kTileChevron) / 2, kTileChevron, kTileChevron),
            QStringLiteral("chevron_right"), toQColor(kTileWhite.withOpacity(0.72)), kTileChevron);
    }
}

// ---- PathListTile ----

PathListTile::PathListTile(PathListTileInputs inputs, QWidget *parent)
    : HeightForWidthOf<QWidget>(HeightForWidthSizes::preferred(360), parent)
{
    // Everything the tile needs from `inputs` is read or copied before the move into the face
    // below; afterwards its strings and callback can no longer be relied on.
    const bool done = inputs.state == PathTileState::done;
    const bool active = inputs.state == PathTileState::active;
    m_rail = new PathRail(
        PathRailInputs{done, active, pathTint(inputs.path.index), inputs.previousDone, inputs.nextDone, inputs.isFirst, inputs.isLast},
        this);
    std::function<void()> onTap = inputs.onTap;
    const QString name = inputs.path.title;
    // Face and card start without a parent. The face is handed to the card, and the card becomes a
    // child of this tile when its column is added to the row.
    m_face = new PathCardFace(std::move(inputs), nullptr);
    m_card = new InteractiveCard(m_face, std::move(onTap), kTileCardRadius, nullptr);
    // A tile without an action gets no button role, so assistive tools are not offered a button
    // that does nothing.
    if (m_card->hasAction()) {
        markAsSemanticButton(m_card, m_face->kickerText() + QLatin1Char(' ') + name);
    }

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(kTileRailGap);
    row->addWidget(m_rail);
    auto *column = new QVBoxLayout;
    // The margins belong to the card's column only. The rail keeps the full tile height, so the
    // gap above and below the card does not break its lines.
    column->setContentsMargins(0, kTileCardMarginY, 0, kTileCardMarginY);
    column->setSpacing(0);
    column->addWidget(m_card);
    row->addLayout(column, 1);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// Takes the rail and the gap off the width, then adds the card's two vertical margins. A 360 px
// tile asks the face for its height at 360 - 28 - 10 = 322 px and adds 12. These figures must stay
// in step with the layout built in the constructor.
int PathListTile::heightForWidth(int width) const
{
    return m_face->heightForWidth(std::max(1, width - PathRail::kWidth - kTileRailGap)) + 2 * kTileCardMarginY;
}
