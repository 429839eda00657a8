/*
 * Builds and paints the pieces of an edition map's cards and legend. The frame stacks ready-made
 * views from its caller in one column, with an optional relation line and a header above them and
 * an optional action below. Chips and legend entries measure their label once, in the constructor,
 * and fix their size to it, so the surrounding layout never stretches or squeezes them. Theme
 * colours in the paint handlers are read on each paint, while a node's own colour is the one
 * handed over at construction. Taps reach the caller through the callbacks given to the close
 * button and the chips.
 */
#include "features/insights/presentation/widgets/edition_map_views.h"

#include "features/topic_orbit/presentation/widgets/orbit_node_card.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/semantic_button.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr double kFrameRadius = 16;
constexpr double kHeaderDot = 8;
constexpr double kCloseIcon = 18;
// The whole distance between the last body view and the action; the frame subtracts the column's
// own spacing from it before adding the rest.
constexpr int kActionGap = 10;
constexpr double kChipDot = 7;
constexpr double kChipPadX = 10;
constexpr double kChipPadY = 5;
constexpr double kChipDotGap = 6;
constexpr int kMetaTop = 6;
// Long enough for any sentence a card prints.
constexpr int kMetaMaxLines = 12;
constexpr double kLegendDot = 8;
constexpr double kLegendDotGap = 5;

QFont kindFont()
{
    QFont font = fontPx(10, QFont::Bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
    return font;
}

QFont chipFont()
{
    return fontPx(12, QFont::DemiBold);
}

QFont legendFont()
{
    return fontPx(11.5);
}

// The dot and the kind in capitals, in the node's colour.
class FrameKindLabel : public QWidget
{
public:
    // The label is kept twice: capitals for painting, and the caller's spelling as the accessible
    // name, so a screen reader is not given capitals.
    FrameKindLabel(const QString &label, Color color, QWidget *parent)
        : QWidget(parent)
        , m_label(label.toUpper())
        , m_color(color)
    {
        setAccessibleName(label);
        // The height covers the taller of the text line and the dot, so neither is cut if the font
        // turns out smaller than 8 px. The width is left to the header, which gives this view all
        // the room beside the close button.
        setFixedHeight(int(std::ceil(std::max(QFontMetricsF(kindFont()).height(), kHeaderDot))));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        paintFilledEllipse(painter, QRectF(0, (height() - kHeaderDot) / 2.0, kHeaderDot, kHeaderDot), toQColor(m_color));
        painter.setPen(toQColor(m_color));
        painter.setFont(kindFont());
        // The text starts 16 px in, the dot's 8 plus a gap of 8, and loses the same 16 from its
        // width. In a view 200 wide it has 184 px, and a longer kind ends in an ellipsis instead
        // of running under the close button.
        const QRectF room(kHeaderDot + 8, 0, width() - kHeaderDot - 8, height());
        painter.drawText(
            room, Qt::AlignLeft | Qt::AlignVCenter, QFontMetricsF(kindFont()).elidedText(m_label, Qt::ElideRight, room.width()));
    }

private:
    QString m_label;
    Color m_color;
};

// The frame's compact close icon, muted.
class FrameCloseButton : public PaintedPressable
{
public:
    FrameCloseButton(std::function<void()> onTap, QWidget *parent)
        : PaintedPressable(parent)
    {
        setOnTap(std::move(onTap));
        setToolTip(QStringLiteral("Close"));
        markAsSemanticButton(this, QStringLiteral("Close"));
        // The 18 px icon gets 4 px on each side, which makes a 26 px square to tap; the pressed
        // circle fills that square.
        setFixedSize(int(kCloseIcon) + 8, int(kCloseIcon) + 8);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing, true);
        if (pressed()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(toQColor(AppColors::textMuted().withOpacity(0.15)));
            painter.drawEllipse(QRectF(rect()));
        }
        const QRectF box((width() - kCloseIcon) / 2.0, (height() - kCloseIcon) / 2.0, kCloseIcon, kCloseIcon);
        MaterialIcons::paint(painter, box, QStringLiteral("close"), toQColor(AppColors::textMuted()), kCloseIcon);
    }
};

// One legend entry: a dot, 5 px, the label.
class LegendEntryView : public QWidget
{
public:
    LegendEntryView(Color color, const QString &label, QWidget *parent)
        : QWidget(parent)
        , m_color(color)
        , m_label(label)
    {
        setAccessibleName(label);
        // This runs after the label member is set, which the measurement needs. The label does not
        // change afterwards, so the size stays right.
        setFixedSize(sizeHint());
    }

    QSize sizeHint() const override
    {
        const QFontMetricsF metrics(legendFont());
        // The extra pixel is slack for rounding in text measurement. A label 50.2 wide gives 8 + 5
        // + 50.2 = 63.2, rounded up to 64, then 65.
        return QSize(int(std::ceil(kLegendDot + kLegendDotGap + metrics.horizontalAdvance(m_label))) + 1,
            int(std::ceil(std::max(metrics.height(), kLegendDot))));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        paintFilledEllipse(painter, QRectF(0, (height() - kLegendDot) / 2.0, kLegendDot, kLegendDot), toQColor(m_color));
        painter.setPen(toQColor(AppColors::textSecondary()));
        painter.setFont(legendFont());
        // The rectangle starts after the dot but is as wide as the whole view, so it reaches past
        // the right edge. The fixed size, not this rectangle, is what makes the label fit.
        painter.drawText(QRectF(kLegendDot + kLegendDotGap, 0, width(), height()), Qt::AlignLeft | Qt::AlignVCenter, m_label);
    }

private:
    Color m_color;
    QString m_label;
};

} // namespace

// Every entry of `children` must be a real widget, since each is used without a check; only the
// action may be null. Both end up as children of the frame and are destroyed with it. The body
// list keeps its order, both on screen and in children().
OrbitCardFrame::OrbitCardFrame(Spec spec, const QList<QWidget *> &children, QWidget *action, QWidget *parent)
    : QWidget(parent)
    , m_spec(std::move(spec))
    , m_action(action)
    , m_children(children)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 14, 16, 16);
    column->setSpacing(4);
    if (m_spec.relation) {
        m_relationLine = new OrbitRelationLine(*m_spec.relation, this);
        column->addWidget(m_relationLine);
        // Spacer items add to the column's spacing of 4, so the relation line stands 8 px above
        // the header, and the header 6 px above the first body view.
        column->addSpacing(4);
    }
    auto *header = new QHBoxLayout();
    header->setContentsMargins(0, 0, 0, 0);
    header->setSpacing(6);
    header->addWidget(new FrameKindLabel(m_spec.kindLabel, m_spec.color, this), 1);
    // The button gets its own copy of the callback, and the spec keeps the other one.
    m_close = new FrameCloseButton(m_spec.onClose, this);
    header->addWidget(m_close, 0, Qt::AlignVCenter);
    column->addLayout(header);
    column->addSpacing(2);
    for (QWidget *child : m_children) {
        child->setParent(this);
        column->addWidget(child);
    }
    if (m_action) {
        m_action->setParent(this);
        // The column adds its spacing of 4 between the two views by itself, so only 10 - 4 = 6 is
        // added here to reach the full gap. Without an action no space is added at the bottom.
        column->addSpacing(kActionGap - column->spacing());
        column->addWidget(m_action, 0, Qt::AlignLeft);
    }
}

void OrbitCardFrame::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Half a pixel of inset puts the centre of the 1 px pen inside the widget, so the border is
    // not cut in half at the edges. The chip does the same.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(toQColor(AppColors::border()), 1.0));
    painter.setBrush(toQColor(AppColors::surface().withOpacity(0.97)));
    painter.drawRoundedRect(box, kFrameRadius, kFrameRadius);
}

EditionMapChip::EditionMapChip(const QString &label, Color color, std::function<void()> onTap, QWidget *parent)
    : PaintedPressable(parent)
    , m_label(label)
    , m_color(color)
{
    setOnTap(std::move(onTap));
    markAsSemanticButton(this, label);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFixedSize(sizeHint());
}

QSize EditionMapChip::sizeHint() const
{
    const QFontMetricsF metrics(chipFont());
    // Padding on both sides, the dot, its gap and the text: a label 60.4 wide gives 20 + 7 + 6 +
    // 60.4 = 93.4, so 94 px. paintEvent places the dot and text from the same constants, so the
    // two must change together.
    const double width = kChipPadX * 2 + kChipDot + kChipDotGap + metrics.horizontalAdvance(m_label);
    const double height = kChipPadY * 2 + std::max(metrics.height(), kChipDot);
    return QSize(int(std::ceil(width)), int(std::ceil(height)));
}

void EditionMapChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(toQColor(m_color.withOpacity(0.6)), 1.0));
    painter.setBrush(toQColor(AppColors::background()));
    // A radius of half the height turns the short sides into half circles, whatever height the
    // font gives.
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    if (pressed()) {
        // The ink of a press, in the chip's colour.
        painter.setPen(Qt::NoPen);
        // The ink goes over the fill but before the dot and the label, so a press tints the
        // background and leaves both at full strength.
        painter.setBrush(toQColor(m_color.withOpacity(0.14)));
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(m_color));
    painter.drawEllipse(QRectF(kChipPadX, (height() - kChipDot) / 2.0, kChipDot, kChipDot));
    painter.setPen(toQColor(AppColors::text()));
    painter.setFont(chipFont());
    painter.drawText(QRectF(kChipPadX + kChipDot + kChipDotGap, 0, width(), height()), Qt::AlignLeft | Qt::AlignVCenter, m_label);
}

EditionMapMeta::EditionMapMeta(const QString &text, QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, kMetaTop, 0, 0);
    // The muted colour is read once, here, and handed to the label, unlike the theme colours that
    // the chip and the frame read while painting.
    m_label = new ElidedTextLabel(text, fontPx(12.5), toQColor(AppColors::textMuted()), kMetaMaxLines, 1.4, this);
    column->addWidget(m_label);
}

QString EditionMapMeta::text() const
{
    return m_label->text();
}

EditionMapLegend::EditionMapLegend(const QList<Entry> &entries, QWidget *parent)
    : WrapRow(12, 4, parent)
    , m_entries(entries)
{
    // Entries appear in the caller's order and are not merged, so a colour or label given twice
    // shows twice. An empty list gives an empty wrap.
    for (const Entry &entry : m_entries) {
        add(new LegendEntryView(entry.first, entry.second, this));
    }
}
