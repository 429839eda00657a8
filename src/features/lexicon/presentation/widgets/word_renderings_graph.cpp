/*
 * Draws a word's renderings as a ring of wedges above a list of bar rows, and turns a tap on
 * either into a highlight, an unfolded tail or an opened page. `build` makes one wedge list that
 * feeds the ring and the main rows in the same order, so a wedge index is also a row index. Taps
 * change the shared `m_state`, and `refresh` then hands that state to the donut and the rows. A
 * rebuild replaces the child widgets but keeps `m_state` and the tail's animation run. Opening a
 * page may destroy the graph, so members must not be touched after an opener has run.
 */
#include "features/lexicon/presentation/widgets/word_renderings_graph.h"

#include "features/lexicon/domain/lexicon_source_selection.h"
#include "services/word_study/word_study_models.h"
#include "shared/navigation/app_router.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/open_hint_chip.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/persistent_sheet.h"
#include "shared/widgets/popup_result.h"
#include "shared/widgets/route.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/semantic_button.h"
#include "shared/widgets/shell_window.h"
#include "shared/widgets/stained_glass_band.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/animation_controller.h"
#include "utils/curves.h"
#include "utils/ticker.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>
#include <numbers>

namespace {

// These widths fix the columns of a row. The label starts at 8 + 8 + 10 = 26, its block is 130
// wide whatever the text, and the bar starts at 26 + 130 + 8 = 164. The count takes the last 48
// pixels, padding included. As none of this depends on the wedge, the bars of rows of the same
// width line up.
constexpr double kRowDot = 8;
constexpr double kRowLabelBlock = 130;
constexpr double kRowCountWidth = 40;
constexpr double kRowPadX = 8;
constexpr double kRowPadY = 6;
constexpr double kTailIndent = 14;
constexpr int kChevronTurnMs = 200;

double toDegrees(double radians)
{
    return radians * 180.0 / std::numbers::pi;
}

QColor withOpacity(Color color, double opacity)
{
    return toQColor(color.withOpacity(opacity * color.a / 255.0));
}

QFont rowLabelFont(bool selected, bool grouped)
{
    QFont font = fontPx(14);
    font.setWeight(selected ? QFont::Bold : QFont::Medium);
    font.setItalic(grouped);
    return font;
}

// The listed remainder: its rows stacked from the top and indented, in a block whose
// height grows and shrinks with its run, so that the rows slide out from under the ones
// above.
class RenderingsTailBlock final : public QWidget
{
public:
    RenderingsTailBlock(AnimationController &run, QWidget *parent)
        : QWidget(parent)
        , m_run(run)
    {
        // The height follows the run, so each step has to make the layout ask for it again. At 0
        // the block is hidden, not just flat, because a box layout still puts its spacing around a
        // visible widget of no height.
        connect(&m_run, &AnimationController::valueChanged, this, [this] {
            updateGeometry();
            setVisible(m_run.value() > 0);
        });
        // The signal reports only later changes, so the starting state is set by hand. A block
        // built while the tail is already open starts out visible.
        setVisible(m_run.value() > 0);
    }

    // Call this before the block gets its size: the rows are placed in `resizeEvent` only, and
    // nothing here asks for a new layout.
    void setRows(const QList<RenderingBarRow *> &rows) { m_rows = rows; }

    bool hasHeightForWidth() const override { return true; }
    // Rounded up so that the last row does not lose a pixel. Three rows of 43 make 129, and with
    // the run at 0.5 the block is 65 high.
    int heightForWidth(int) const override { return int(std::ceil(fullHeight() * m_run.value())); }
    QSize sizeHint() const override { return QSize(200, heightForWidth(200)); }
    QSize minimumSizeHint() const override { return QSize(0, heightForWidth(0)); }

protected:
    // Rows get their full height even while the block is shorter, and the block's edge clips
    // whatever lies below it. With rows of 43 and a block 65 high, the first row shows whole and
    // the second shows its upper 22 pixels.
    void resizeEvent(QResizeEvent *) override
    {
        int y = 0;
        for (RenderingBarRow *row : m_rows) {
            const int h = row->sizeHint().height();
            row->setGeometry(int(kTailIndent), y, std::max(0, width() - int(kTailIndent)), h);
            y += h;
        }
    }

private:
    int fullHeight() const
    {
        int h = 0;
        for (const RenderingBarRow *row : m_rows) {
            h += row->sizeHint().height();
        }
        return h;
    }

    // Borrowed from the graph, which keeps the run across rebuilds while this block is replaced.
    AnimationController &m_run;
    QList<RenderingBarRow *> m_rows;
};

// The pointing hand and the hint, centred and wrapped. Painted, so that screen readers,
// which offer the row's own action, do not read it.
class RenderingsTapHint final : public QWidget
{
public:
    RenderingsTapHint(QString text, QWidget *parent)
        : QWidget(parent)
        , m_text(std::move(text))
    {
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        // The width less 24 is the width `paintEvent` wraps in, and the 8 added below is its
        // margin of 4 above and 4 beneath. If the two methods disagreed, the text could wrap into
        // more lines than the height allows for. The floor of 40 keeps the wrapping width positive
        // in a very narrow widget.
        const QRectF text = QFontMetricsF(fontPx(12))
                                .boundingRect(QRectF(0, 0, std::max(40, width - 24), 1000), Qt::AlignHCenter | Qt::TextWordWrap, m_text);
        return int(std::ceil(text.height())) + 8;
    }
    QSize sizeHint() const override { return QSize(280, heightForWidth(280)); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setFont(fontPx(12));
        const QColor muted = toQColor(AppColors::textMuted());
        const QFontMetricsF metrics(painter.font());
        // The 24 pixels on the left are room for the hand. It is drawn 18 to the left of the
        // measured text, so when a line fills the whole area the icon still starts at 6.
        const QRectF area(24, 4, width() - 24, height() - 8);
        const QRectF text = metrics.boundingRect(area, Qt::AlignHCenter | Qt::TextWordWrap, m_text);
        MaterialIcons::paint(painter, QRectF(text.left() - 18, text.top(), 16, metrics.height()), QStringLiteral("touch_app"), muted, 14);
        painter.setPen(muted);
        painter.drawText(area, Qt::AlignHCenter | Qt::TextWordWrap, m_text);
    }

private:
    QString m_text;
};

} // namespace

// ---- Donut -----------------------------------------------------------------------------

RenderingsDonut::RenderingsDonut(QWidget *parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(QStringLiteral("Renderings"));
}

QSize RenderingsDonut::sizeHint() const
{
    return QSize(int(WordRenderings::kDonutArea), int(WordRenderings::kDonutArea));
}

void RenderingsDonut::setContent(const QList<RenderingWedge> &wedges, const std::optional<QString> &highlighted)
{
    // The ring is drawn again only for a new highlight, another number of wedges, or a changed
    // count or colour. The size test comes first and ends the loop's condition early, so
    // `m_wedges.at(i)` stays in range.
    bool differs = highlighted != m_highlighted || wedges.size() != m_wedges.size();
    for (qsizetype i = 0; !differs && i < wedges.size(); ++i) {
        differs = wedges.at(i).count != m_wedges.at(i).count || wedges.at(i).color != m_wedges.at(i).color;
    }
    // Stored even when nothing visible differs, so that hit tests work on the latest list.
    m_wedges = wedges;
    m_highlighted = highlighted;
    if (differs) {
        ++m_repaints;
        m_ringStale = true;
        update();
    }
}

// The ring is not marked stale here: the centre text is painted over the cached ring on each
// paint, so a plain update is enough.
void RenderingsDonut::setCentre(const QString &headword, const std::optional<QString> &strongId, int total, const QString &countSuffix)
{
    m_headword = headword;
    m_strongId = strongId;
    m_total = total;
    m_suffix = countSuffix;
    setAccessibleDescription(centreTotal() + QLatin1Char(' ') + centreLabel());
    update();
}

QString RenderingsDonut::centreLabel() const
{
    return WordRenderings::occurrencesLabel(m_total, m_suffix);
}

void RenderingsDonut::paintRing(
    QPainter &painter, QPointF centre, double side, const QList<RenderingWedge> &wedges, const std::optional<QString> &highlighted)
{
    if (wedges.isEmpty()) {
        return;
    }
    // The radius runs along the middle of the band. A band of width w therefore reaches from
    // radius - w / 2 to radius + w / 2, and a wider highlighted band grows inwards and outwards
    // alike.
    const double radius = WordRenderings::ringRadius(side);
    const QRectF ring(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    const bool anyHighlight = highlighted && !highlighted->isEmpty();
    const QString lowered = anyHighlight ? highlighted->toLower() : QString();
    const QList<WordRenderings::Arc> arcs = WordRenderings::arcs(wedges);
    // The band between two arcs, its ends cut square: a stroke this wide with flat caps,
    // filled rather than stroked. Qt's angles run counter-clockwise in degrees; ours
    // clockwise in radians.
    const auto fillBand = [&](qsizetype i, double width) {
        const double half = width / 2;
        const QRectF outer = ring.adjusted(-half, -half, half, half);
        const QRectF inner = ring.adjusted(half, half, -half, -half);
        // Both systems have zero at three o'clock, so changing the sign is all the conversion
        // needed. A start of -pi/2 becomes 90, which is twelve o'clock in Qt, and a sweep of pi/2
        // becomes -90, which ends at three o'clock.
        const double start = -toDegrees(arcs.at(i).start);
        const double sweep = -toDegrees(arcs.at(i).sweep);
        QPainterPath band;
        band.arcMoveTo(outer, start);
        band.arcTo(outer, start, sweep);
        // The inner arc runs back from the end to the start. `arcTo` joins it to the outer arc
        // with a straight line, which makes one square end, and closing the path makes the other.
        // A full turn keeps its hole for the same reason.
        band.arcTo(inner, start + sweep, -sweep);
        band.closeSubpath();
        painter.fillPath(band, toQColor(wedges.at(i).color));
    };
    painter.setPen(Qt::NoPen);
    std::optional<qsizetype> lit;
    for (qsizetype i = 0; i < wedges.size(); ++i) {
        // The first wedge with the highlighted label, compared without regard to case, is held
        // back so that the dimming below misses it. A second wedge with the same label is dimmed
        // like the rest, and when no label matches, the whole ring is dimmed.
        if (anyHighlight && !lit && wedges.at(i).label.toLower() == lowered) {
            lit = i;
            continue;
        }
        fillBand(i, WordRenderings::kRingWidth);
    }
    if (anyHighlight) {
        // The others at 32 %: drawn opaque, then the layer taken down at once. The segments
        // never overlap, so this is what blending each would give, and blending the spans of
        // a translucent fill costs several times an opaque one.
        painter.save();
        // This mode multiplies whatever is already in the square by the fill's alpha, not just the
        // bands. The painter must therefore work on a surface of its own, as `paintEvent` does
        // with `m_ring`; straight on the widget, the background would fade too.
        painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        painter.fillRect(QRectF(centre.x() - side / 2, centre.y() - side / 2, side, side),
            QColor(0, 0, 0, qRound(255 * WordRenderings::kDimmedOpacity)));
        painter.restore();
    }
    // Drawn after the dimming, so it stays opaque, and its extra width lies over the neighbouring
    // bands.
    if (lit) {
        fillBand(*lit, WordRenderings::kHighlightedRingWidth);
    }
}

void RenderingsDonut::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double side = std::min<double>(height(), WordRenderings::kDonutArea);
    const QPointF centre(width() / 2.0, height() / 2.0);
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // The cached ring is measured in device pixels: a side of 100 at a ratio of 1.5 needs an image
    // of 150 by 150. A move to a screen with another ratio fails the test below and has the ring
    // drawn afresh.
    const QSize pixels = (QSizeF(side, side) * ratio).toSize();
    if (m_ringStale || m_ring.size() != pixels || m_ring.devicePixelRatio() != ratio) {
        if (m_ring.size() != pixels) {
            m_ring = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        }
        // Set before the painter opens on the image, so that drawing uses logical units and `side`
        // means the same here as on the widget. A newly made image starts at ratio 1.
        m_ring.setDevicePixelRatio(ratio);
        // The image is reused when its size still fits, and a new one starts with undefined
        // pixels, so it has to be cleared either way. The dimming in `paintRing` also counts on a
        // transparent ground.
        m_ring.fill(Qt::transparent);
        // This painter ends with the block, before the image is drawn onto the widget.
        QPainter ring(&m_ring);
        ring.setRenderHint(QPainter::Antialiasing);
        ring.setBrush(Qt::NoBrush);
        const QPointF middle(side / 2.0, side / 2.0);
        if (m_wedges.isEmpty()) {
            // No counts: the empty ring.
            ring.setPen(QPen(toQColor(AppColors::border()), WordRenderings::kRingWidth));
            const double radius = WordRenderings::ringRadius(side);
            ring.drawEllipse(middle, radius, radius);
        } else {
            paintRing(ring, middle, side, m_wedges, m_highlighted);
        }
        m_ringStale = false;
    }
    painter.drawImage(QPointF(centre.x() - side / 2.0, centre.y() - side / 2.0), m_ring);

    struct Line
    {
        QString text;
        QFont font;
        QColor color;
    };
    QList<Line> lines;
    if (!m_headword.isEmpty()) {
        QFont font = fontPx(22);
        font.setWeight(QFont::Bold);
        lines.append({m_headword, font, toQColor(AppColors::text())});
    }
    if (m_strongId && !m_strongId->isEmpty()) {
        QFont font = fontPx(10.5);
        font.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
        lines.append({*m_strongId, font, toQColor(AppColors::textMuted())});
    }
    QFont totalFont = fontPx(18);
    totalFont.setWeight(QFont::Bold);
    const Line total{centreTotal(), totalFont, toQColor(AppColors::text())};
    const Line label{centreLabel(), fontPx(11), toQColor(AppColors::textMuted())};
    constexpr double gap = 4;
    // The lines are measured first so that the whole block can be centred. With heights of 30, 14,
    // 24 and 15 and the gap of 4, the block is 87 high and its first line starts 43.5 above the
    // centre. A missing headword or number simply drops out of the sum.
    double height = gap;
    for (const Line &line : lines) {
        height += QFontMetricsF(line.font).height();
    }
    height += QFontMetricsF(total.font).height() + QFontMetricsF(label.font).height();
    double y = centre.y() - height / 2;
    // This is the width of the hole at its narrowest, with a highlighted band in place. Using it
    // at all times keeps the text from being cut differently when a wedge lights up.
    const double textWidth = 2 * WordRenderings::ringRadius(side) - WordRenderings::kHighlightedRingWidth;
    const auto draw = [&](const Line &line) {
        painter.setFont(line.font);
        painter.setPen(line.color);
        const QFontMetricsF metrics(line.font);
        painter.drawText(QRectF(centre.x() - textWidth / 2, y, textWidth, metrics.height()), Qt::AlignCenter,
            metrics.elidedText(line.text, Qt::ElideRight, textWidth));
        // `draw` moves `y` down by the height of its line, so the order of the calls below is the
        // order on screen.
        y += metrics.height();
    };
    for (const Line &line : lines) {
        draw(line);
    }
    y += gap;
    draw(total);
    draw(label);
}

void RenderingsDonut::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_onTap) {
        return;
    }
    const double side = std::min<double>(height(), WordRenderings::kDonutArea);
    // The point is taken relative to the widget's centre, and `side` is worked out as in
    // `paintEvent`. Both have to match the painting, or a tap would land on another wedge than the
    // one seen.
    const QPointF at = event->position() - QPointF(width() / 2.0, height() / 2.0);
    if (const std::optional<int> index = WordRenderings::wedgeAt(m_wedges, at, WordRenderings::ringRadius(side))) {
        // The index counts in `m_wedges`. The call comes last because the tap may open a page and
        // close the sheet that holds this donut.
        m_onTap(*index);
    }
}

// ---- Row -------------------------------------------------------------------------------

RenderingBarRow::RenderingBarRow(RenderingWedge wedge, int total, QString headword, QString transliteration, std::function<void()> opener,
    bool toLexicon, QWidget *parent, TickerProvider *ticker)
    : PressableBase(parent)
    , m_wedge(std::move(wedge))
    , m_total(total)
    , m_headword(std::move(headword))
    , m_transliteration(std::move(transliteration))
    , m_opener(std::move(opener))
    , m_toLexicon(toLexicon)
    , m_ticker(ticker)
    , m_turn(new AnimationController(ticker ? *ticker : TickerProvider::system(), std::chrono::milliseconds(kChevronTurnMs), this))
{
    // Only the chevron depends on this run, and it is painted by hand, so each step needs a
    // repaint.
    connect(m_turn, &AnimationController::valueChanged, this, [this] { update(); });
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The collecting row acts as a button that folds the tail, and `setLook` keeps its description
    // at Expanded or Collapsed. Other rows are read as label and count, such as "love, 12", and
    // mention opening only when they have an opener.
    if (m_wedge.isOther) {
        markAsSemanticButton(this, m_wedge.label);
    } else {
        setAccessibleName(m_wedge.label + QStringLiteral(", ") + QString::number(m_wedge.count));
        if (m_opener) {
            setAccessibleDescription(WordRenderings::openActionLabel(m_toLexicon));
        }
    }
}

RenderingBarRow::~RenderingBarRow() = default;

// Measured with the unselected font, so that selecting a row does not change its height. The
// headword adds a second line, except on the collecting row or when it is empty.
double RenderingBarRow::labelHeight() const
{
    double h = QFontMetricsF(rowLabelFont(false, m_wedge.isOther)).height();
    if (!m_wedge.isOther && !m_headword.isEmpty()) {
        h += QFontMetricsF(fontPx(12)).height();
    }
    return h;
}

QSize RenderingBarRow::sizeHint() const
{
    // A label block of 31 with 6 above and below gives a row height of 43.
    return QSize(280, int(std::ceil(labelHeight() + 2 * kRowPadY)));
}

void RenderingBarRow::setLook(Look look)
{
    // Compared before `m_look` is overwritten. `refresh` calls this for any change of state, and
    // without the test the chevron's animation would be started again each time.
    const bool turned = look.expanded != m_look.expanded;
    m_look = look;
    if (m_wedge.isOther) {
        setAccessibleDescription(look.expanded ? QStringLiteral("Expanded") : QStringLiteral("Collapsed"));
        if (turned) {
            MotionPolicy::animate(*m_turn, look.expanded ? 1.0 : 0.0, std::chrono::milliseconds(kChevronTurnMs), Curves::easeInOut());
        }
    }
    // The chip exists only while the row is armed and has something to open. One that is already
    // there is kept, so a further refresh does not replace it.
    const bool chip = m_look.armed && m_opener;
    if (chip && !m_chip) {
        m_chip = new OpenHintChip(WordRenderings::openChipLabel(m_wedge.label, m_toLexicon), m_opener, this, m_ticker);
        placeChip();
        // A child made under a visible parent stays hidden until it is shown. It is placed first,
        // so it does not appear at the origin.
        m_chip->show();
    } else if (!chip && m_chip) {
        delete m_chip;
        m_chip = nullptr;
    }
    update();
}

void RenderingBarRow::resizeEvent(QResizeEvent *)
{
    placeChip();
}

void RenderingBarRow::placeChip()
{
    if (!m_chip) {
        return;
    }
    const QSize size = m_chip->sizeHint();
    // The chip ends where the count column begins. In a row 400 wide, a chip of 90 starts at 400 -
    // 8 - 40 - 90 = 262.
    m_chip->setGeometry(
        int(width() - kRowPadX - kRowCountWidth - size.width()), (height() - size.height()) / 2, size.width(), size.height());
}

void RenderingBarRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel inwards, so that the one-pixel outline falls on whole pixels and is not cut at
    // the widget's edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (m_look.selected) {
        painter.setPen(QPen(withOpacity(AppColors::primary(), 0.4), 1));
        painter.setBrush(withOpacity(AppColors::primary(), 0.12));
        painter.drawRoundedRect(box, 10, 10);
    }
    const bool dim = dimmed();
    const double secondaryOpacity = dim ? 0.55 : 1.0;
    const Color swatch = m_wedge.color;

    const double midY = height() / 2.0;
    painter.setPen(Qt::NoPen);
    painter.setBrush(dim ? withOpacity(swatch, 0.4) : toQColor(swatch));
    painter.drawEllipse(QPointF(kRowPadX + kRowDot / 2, midY), kRowDot / 2, kRowDot / 2);

    // The label block.
    const double labelLeft = kRowPadX + kRowDot + 10;
    const double labelWidth = kRowLabelBlock;
    const QFont labelFont = rowLabelFont(m_look.selected, m_wedge.isOther);
    const QFontMetricsF labelMetrics(labelFont);
    const double top = (height() - labelHeight()) / 2;
    Color labelColor = m_look.selected ? AppColors::text() : m_wedge.isOther ? AppColors::textMuted() : AppColors::textSecondary();
    painter.setFont(labelFont);
    painter.setPen(withOpacity(labelColor, dim ? 0.55 : 1.0));
    QString trailing;
    if (!m_wedge.isOther && !m_transliteration.isEmpty()) {
        trailing = QStringLiteral(" [") + m_transliteration + QStringLiteral("]");
    }
    const QFont smallFont = fontPx(12);
    const QFontMetricsF smallMetrics(smallFont);
    // Two pixels of space and the 16-pixel icon, kept free within the label block.
    const double chevronWidth = m_wedge.isOther ? 18 : 0;
    // The transliteration gets at most half the block, so the label keeps at least the other half.
    // One that is 30 wide leaves the label 100 of the 130; one that is 80 wide is cut to 65 and
    // leaves 65.
    const double trailingWidth = std::min(smallMetrics.horizontalAdvance(trailing), labelWidth / 2);
    const QString label = labelMetrics.elidedText(m_wedge.label, Qt::ElideRight, labelWidth - trailingWidth - chevronWidth);
    const double labelAdvance = labelMetrics.horizontalAdvance(label);
    painter.drawText(QRectF(labelLeft, top, labelWidth, labelMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter, label);
    if (m_wedge.isOther) {
        painter.save();
        const QRectF chevron(labelLeft + labelAdvance + 2, top, 16, labelMetrics.height());
        // The origin moves to the icon's middle so that it turns in place, from pointing down at 0
        // to pointing up at 1. The restore below matters: the bar and the count are drawn
        // afterwards in the row's own coordinates.
        painter.translate(chevron.center());
        painter.rotate(180.0 * m_turn->value());
        MaterialIcons::paint(painter, QRectF(-8, -8, 16, 16), QStringLiteral("expand_more"), toQColor(AppColors::textMuted()), 16);
        painter.restore();
    } else if (!trailing.isEmpty()) {
        painter.setFont(smallFont);
        painter.setPen(withOpacity(AppColors::textMuted(), secondaryOpacity));
        painter.drawText(QRectF(labelLeft + labelAdvance, top, trailingWidth, labelMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
            smallMetrics.elidedText(trailing, Qt::ElideRight, trailingWidth));
    }
    if (!m_wedge.isOther && !m_headword.isEmpty()) {
        painter.setFont(smallFont);
        painter.setPen(withOpacity(AppColors::textMuted(), secondaryOpacity));
        painter.drawText(QRectF(labelLeft, top + labelMetrics.height(), labelWidth, smallMetrics.height()),
            Qt::AlignLeft | Qt::AlignVCenter, smallMetrics.elidedText(m_headword, Qt::ElideRight, labelWidth));
    }

    // The bar over its track, then the count.
    const double barLeft = labelLeft + labelWidth + 8;
    // The bar stops 8 short of the count or, while the chip shows, 8 short of the chip. In a row
    // 400 wide it runs from 164 to 344, which is 180; a chip starting at 262 ends it at 254 and
    // leaves 90. The fill is a share of this width, so it shrinks along with the track.
    double barRight = width() - kRowPadX - kRowCountWidth - 8;
    if (m_chip) {
        barRight = m_chip->x() - 8;
    }
    const double barWidth = std::max(0.0, barRight - barLeft);
    QColor track = toQColor(AppColors::border());
    track.setAlphaF(0.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(track);
    painter.drawRoundedRect(QRectF(barLeft, midY - 4, barWidth, 8), 4, 4);
    // A total of zero gives no fill instead of a division by zero.
    const double share = m_total > 0 ? double(m_wedge.count) / m_total : 0.0;
    if (share > 0) {
        painter.setBrush(dim ? withOpacity(swatch, 0.4) : toQColor(swatch));
        // At least 4 wide, so that a rare rendering still shows. On a bar of 180, 45 of 300 fills
        // 27, while 1 of 300 would fill 0.6 and is raised to 4.
        painter.drawRoundedRect(QRectF(barLeft, midY - 4, std::max(4.0, barWidth * share), 8), 4, 4);
    }
    QFont countFont = fontPx(13);
    countFont.setWeight(QFont::DemiBold);
    painter.setFont(countFont);
    painter.setPen(withOpacity(AppColors::textSecondary(), secondaryOpacity));
    painter.drawText(QRectF(width() - kRowPadX - kRowCountWidth, 0, kRowCountWidth, height()), Qt::AlignRight | Qt::AlignVCenter,
        QString::number(m_wedge.count));
}

// ---- Graph -----------------------------------------------------------------------------

WordRenderingsGraph::WordRenderingsGraph(WordRenderingsGraphInputs inputs, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_inputs(std::move(inputs))
    , m_ticker(ticker)
    , m_column(new QVBoxLayout(this))
    , m_tailRun(
          new AnimationController(ticker ? *ticker : TickerProvider::system(), std::chrono::milliseconds(WordRenderings::kTailMs), this))
{
    m_column->setSpacing(0);
    // Runs last because it needs both the column and the tail's run, which it hands to the tail
    // block.
    build();
}

WordRenderingsGraph::~WordRenderingsGraph() = default;

// Returns a graph without a parent, so the caller has to place it in a layout or delete it.
WordRenderingsGraph *WordRenderingsGraph::fromWordStudy(const WordStudyResult &result, bool framed, const QString &title)
{
    WordRenderingsGraphInputs inputs;
    inputs.renderings = result.renderings;
    inputs.occurrences = result.renderedWords;
    // The source is named only when words were counted in it: "kjv" gives "in the KJV". Without a
    // count or a source id the suffix keeps its default.
    if (result.renderedWords > 0 && !result.sourceId.isEmpty()) {
        inputs.countSuffix = QStringLiteral("in the ") + result.sourceId.toUpper();
    }
    // An entry can lack a lemma or carry an empty one; the studied word then stands in as
    // headword.
    const bool hasLemma = result.lexiconEntry && result.lexiconEntry->lemma && !result.lexiconEntry->lemma->isEmpty();
    inputs.headword = hasLemma ? *result.lexiconEntry->lemma : result.word;
    // Shown as the reader knows it ("G25"), not as the data pads it.
    inputs.strongId
        = result.strongNumber ? std::optional<QString>(LexiconExplorerService::displayStrong(*result.strongNumber)) : std::nullopt;
    inputs.transliteration = result.lexiconEntry ? result.lexiconEntry->transliteration : std::nullopt;
    inputs.title = title;
    inputs.framed = framed;
    inputs.linkToLexicon = true;
    return new WordRenderingsGraph(std::move(inputs));
}

// `m_state` is left alone, so the highlight, the armed row and an open tail carry over to new rows
// with matching keys.
void WordRenderingsGraph::setInputs(WordRenderingsGraphInputs inputs)
{
    m_inputs = std::move(inputs);
    build();
}

double WordRenderingsGraph::tailShown() const
{
    return m_tailRun->value();
}

QString WordRenderingsGraph::hintText() const
{
    return m_hint;
}

QString WordRenderingsGraph::emptyText() const
{
    return m_empty;
}

// This has to agree with `openerFor`, which tests the same two conditions. `build` relies on it
// when it wraps an opener: if this were true while `openerFor` returned nothing, the tap would
// call an empty `std::function`, which throws.
bool WordRenderingsGraph::opens() const
{
    return bool(m_inputs.onRenderingTap) || WordRenderings::lexiconStrong(m_inputs.strongId, m_inputs.linkToLexicon).has_value();
}

void WordRenderingsGraph::build()
{
    // Takes the donut, the rows and the tail with it, as they are its descendants. The pointers to
    // them are cleared straight away, before anything can read them.
    delete m_content;
    m_rows.clear();
    m_rowTaps.clear();
    m_tailRows.clear();
    m_donut = nullptr;
    m_tail = nullptr;
    m_hint.clear();
    m_empty.clear();
    // The donut and the main rows both come from this list. One row and one tap are appended per
    // wedge below, which is what lets `tapWedge` use the donut's index.
    m_wedges = WordRenderings::wedges(m_inputs.renderings, m_inputs.occurrences);
    const int total = WordRenderings::total(m_inputs.renderings, m_inputs.occurrences);
    m_column->setContentsMargins(m_inputs.framed ? QMargins(16, 14, 16, 14) : QMargins());

    m_content = new QWidget(this);
    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    if (m_inputs.framed) {
        auto *title = new QLabel(m_inputs.title, m_content);
        title->setTextFormat(Qt::PlainText);
        QFont font = fontPx(15);
        font.setWeight(QFont::Bold);
        title->setFont(font);
        setTextColor(title, AppColors::text());
        column->addWidget(title);
        column->addSpacing(8);
    }
    if (m_inputs.renderings.isEmpty()) {
        m_empty = QStringLiteral("No rendering data available for this word.");
        auto *empty = new QLabel(m_empty, m_content);
        empty->setTextFormat(Qt::PlainText);
        empty->setWordWrap(true);
        empty->setFont(fontPx(13));
        setTextColor(empty, AppColors::textMuted());
        column->addWidget(empty);
    } else {
        m_donut = new RenderingsDonut(m_content);
        m_donut->setCentre(m_inputs.headword, m_inputs.strongId, total, m_inputs.countSuffix);
        m_donut->setOnWedgeTap([this](int index) { tapWedge(index); });
        column->addWidget(m_donut);
        column->addSpacing(8);
        const bool toLexicon = !m_inputs.onRenderingTap;
        const QString transliteration = m_inputs.transliteration.value_or(QString());
        const bool canOpen = opens();
        for (const RenderingWedge &wedge : m_wedges) {
            std::function<void()> tap;
            RenderingBarRow *row = nullptr;
            if (wedge.isOther) {
                row = new RenderingBarRow(wedge, total, m_inputs.headword, transliteration, {}, toLexicon, m_content, m_ticker);
                tap = [this] { flipTail(); };
            } else if (wedge.isRest) {
                // Words without a rendering of their own here: nothing to open or highlight.
                row = new RenderingBarRow(wedge, total, QString(), QString(), {}, toLexicon, m_content, m_ticker);
                // A callable that does nothing, not an empty one: `tapWedge` calls the entry
                // without testing it, and the list must keep one entry per wedge.
                tap = [] {};
            } else {
                // The opener takes the row it was tapped on as the page's origin.
                auto opener = std::make_shared<std::function<void()>>();
                // The row wants its opener when it is made, while the opener wants the row. `run`
                // therefore goes through a shared holder that is filled once the row exists. When
                // nothing can open, `run` stays empty, and both the row and `tapRow` read that as
                // "no opener".
                const std::function<void()> run = canOpen ? std::function<void()>([opener] { (*opener)(); }) : std::function<void()>();
                row = new RenderingBarRow(wedge, total, m_inputs.headword, transliteration, run, toLexicon, m_content, m_ticker);
                if (canOpen) {
                    *opener = openerFor(wedge.label, row);
                }
                const QString label = wedge.label;
                // The key is the label as written and the highlight its lower-case form. `refresh`
                // compares in just these forms, so a change here needs the same change there.
                tap = [this, label, run] { tapRow(label, label.toLower(), run); };
            }
            row->setOnTap(tap);
            m_rows.append(row);
            m_rowTaps.append(tap);
            column->addWidget(row);
        }
        auto *tail = new RenderingsTailBlock(*m_tailRun, m_content);
        for (const RenderingWedge &wedge : WordRenderings::tailWedges(m_inputs.renderings, m_inputs.occurrences)) {
            const QString key = WordRenderings::tailKey(wedge.label);
            auto opener = std::make_shared<std::function<void()>>();
            const std::function<void()> run = canOpen ? std::function<void()>([opener] { (*opener)(); }) : std::function<void()>();
            auto *row = new RenderingBarRow(wedge, total, m_inputs.headword, transliteration, run, toLexicon, tail, m_ticker);
            if (canOpen) {
                *opener = openerFor(wedge.label, row);
                // A listed row has no wedge of its own to light, so it passes no highlight. Its
                // key comes from `tailKey`, as in `refresh`. Without an opener there is nothing
                // for a tap to do, and none is set.
                row->setOnTap([this, key, run] { tapRow(key, std::nullopt, run); });
            }
            m_tailRows.append(row);
        }
        // Set before the block joins the column, so that the first height asked of it already
        // counts the rows.
        tail->setRows(m_tailRows);
        m_tail = tail;
        column->addWidget(tail);
        if (canOpen) {
            m_hint = WordRenderings::tapHint(!m_inputs.onRenderingTap);
            column->addSpacing(6);
            column->addWidget(new RenderingsTapHint(m_hint, m_content));
        }
    }
    m_column->addWidget(m_content);
    // On the first build the graph's own show brings the content up. On a rebuild the graph may
    // already be visible, and a new child starts out hidden.
    if (isVisible()) {
        m_content->show();
    }
    // Gives the new rows and donut the state kept from before the rebuild.
    refresh();
}

// The host's callback comes first and gets the label as written; otherwise the row leads to the
// lexicon page of the Strong's number. The returned closures hold copies and guarded pointers, so
// they do not depend on `m_inputs` staying as it is or on the graph and row still being alive.
std::function<void()> WordRenderingsGraph::openerFor(const QString &label, QPointer<QWidget> origin)
{
    if (m_inputs.onRenderingTap) {
        const std::function<void(const QString &)> onTap = m_inputs.onRenderingTap;
        return [onTap, label] { onTap(label); };
    }
    if (const std::optional<QString> strong = WordRenderings::lexiconStrong(m_inputs.strongId, m_inputs.linkToLexicon)) {
        QPointer<WordRenderingsGraph> self(this);
        const QString number = *strong;
        return [self, number, origin] {
            if (self) {
                self->openLexicon(number, origin);
            }
        };
    }
    return {};
}

void WordRenderingsGraph::openLexicon(const QString &strong, QPointer<QWidget> origin)
{
    // Measured first, while the row is still on screen. If the row is gone, the page is pushed
    // without an origin.
    const std::optional<QRectF> rect = origin ? pushOriginRect(origin) : std::nullopt;
    AppRouter *router = m_inputs.router ? m_inputs.router : routerOf(this);
    // The router is found before anything closes, because the search starts from this widget. From
    // here to the push only locals are used, as closing may take the graph away, and the guarded
    // pointer covers the router itself.
    QPointer<AppRouter> target(router);
    // A page opened from a sheet or dialog takes its place.
    if (auto *popup = qobject_cast<PopupRoute *>(Route::of(this))) {
        // A popup that is not the current route is left open, and the page is pushed all the same.
        if (popup->isCurrent()) {
            closePopup(this);
        }
    } else if (PersistentSheetController *sheet = PersistentSheetController::enclosing(this)) {
        sheet->close();
    }
    if (target) {
        target->push(WordRenderings::lexiconRoute(strong), rect ? QVariant(*rect) : QVariant());
    }
}

void WordRenderingsGraph::tapRow(const QString &key, const std::optional<QString> &highlight, const std::function<void()> &opener)
{
    // `rowTap` works on `m_state` and tells whether this tap opens. If it does, the method returns
    // right after the call without a refresh, since the graph may no longer exist.
    if (WordRenderings::rowTap(m_state, key, highlight, bool(opener))) {
        // Opening may close the sheet around the graph.
        const std::function<void()> run = opener;
        run();
        return;
    }
    refresh();
}

void WordRenderingsGraph::tapWedge(int index)
{
    // A tap can carry an index that no longer fits the rows, and it is then ignored.
    if (index < 0 || index >= m_rows.size()) {
        return;
    }
    // A segment answers as its row does.
    const std::function<void()> tap = m_rowTaps.at(index);
    // Called through a copy: the tap may reach a host that sets new inputs, and the rebuild would
    // clear `m_rowTaps` while its entry was still running.
    tap();
}

void WordRenderingsGraph::flipTail()
{
    // The state changes before the animation and the refresh, as both read it: the tail's run
    // heads for the new value and the collecting row turns its chevron to match.
    m_state.tailExpanded = !m_state.tailExpanded;
    MotionPolicy::animate(
        *m_tailRun, m_state.tailExpanded ? 1.0 : 0.0, std::chrono::milliseconds(WordRenderings::kTailMs), Curves::easeOut());
    refresh();
}

void WordRenderingsGraph::refresh()
{
    // There is no donut when the word has no renderings. The row lists are empty then too, so the
    // loops do nothing.
    if (m_donut) {
        m_donut->setContent(m_wedges, m_state.highlighted);
    }
    const bool anyHighlight = m_state.highlighted.has_value();
    for (RenderingBarRow *row : m_rows) {
        RenderingBarRow::Look look;
        const RenderingWedge &wedge = row->wedge();
        look.anyHighlighted = anyHighlight;
        if (wedge.isOther) {
            look.expanded = m_state.tailExpanded;
        } else {
            // With nothing highlighted the optional equals no label, so no row is selected.
            look.selected = m_state.highlighted == wedge.label.toLower();
            look.armed = m_state.armedKey == wedge.label;
        }
        row->setLook(look);
    }
    for (RenderingBarRow *row : m_tailRows) {
        RenderingBarRow::Look look;
        look.anyHighlighted = anyHighlight;
        look.armed = m_state.armedKey == WordRenderings::tailKey(row->wedge().label);
        row->setLook(look);
    }
    // With animations off the tail goes straight to its end state. The block follows through the
    // run's `valueChanged`, as it does in an animation.
    if (!MotionPolicy::animationsEnabled()) {
        m_tailRun->setValue(m_state.tailExpanded ? 1.0 : 0.0);
    }
    updateGeometry();
}

void WordRenderingsGraph::paintEvent(QPaintEvent *)
{
    // The card is painted behind the children, and the margins of 16 and 14 set in `build` keep
    // the content inside its edge. An unframed graph has neither.
    if (!m_inputs.framed) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintCardDecoration(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), wordRenderingsCardDecoration());
}
