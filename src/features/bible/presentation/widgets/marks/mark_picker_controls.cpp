/*
 * Draws and wires the controls from which a mark's scope, colour, style, fill and motion are
 * chosen. Current choices come in through the constructors, which build one child per option and
 * give the matching one its selected look; a tap goes back out through the callback handed in. The
 * tap handlers here do nothing but call back, so a tap does not by itself move the selected look
 * to another child. Chips and cells share paintLook and nameColor, and several sizeHint methods
 * repeat the offsets of their paintEvent, so the two have to change together.
 */
#include "features/bible/presentation/widgets/marks/mark_picker_controls.h"

#include "features/bible/domain/marks/mark_picker_state.h"
#include "shared/state/app_colors.h"
#include "shared/verse_text/drop_cap_layout.h"
#include "shared/verse_text/mark_placement.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/semantic_button.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QAccessible>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

constexpr double kChipHeight = 34.0;
constexpr double kChipInset = 11.0;
// Longer chip text is elided, which bounds a chip's width: 11 + 120 + 11 = 142 px, or 157 px with
// the dot and its gap.
constexpr double kChipTextMax = 120.0;
constexpr double kDot = 9.0;
constexpr double kGap = 6.0;
constexpr double kCellGap = 7.0;

// The selected look (surface, primary border) or the plain one (background, border colour).
void paintLook(QPainter &painter, const QRectF &box, double radius, bool selected)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(selected ? toQColor(AppColors::primary()) : toQColor(AppColors::border()), selected ? 1.5 : 1.0));
    painter.setBrush(selected ? toQColor(AppColors::surface()) : toQColor(AppColors::background()));
    // Half the pen width, so that the stroke lies inside the box and is not cut at the widget's
    // edge: 1.5 / 2 when selected, 1.0 / 2 otherwise.
    const double half = selected ? 0.75 : 0.5;
    // Caps the radius at half the drawn height, so a caller can pass a huge one to get round ends.
    // A plain 34 px chip asking for 999 gets (34 - 1) / 2 = 16.5.
    const double r = std::min(radius, (box.height() - 2 * half) / 2);
    painter.drawRoundedRect(box.adjusted(half, half, -half, -half), r, r);
}

QColor nameColor(bool selected)
{
    return selected ? toQColor(AppColors::text()) : toQColor(AppColors::textSecondary());
}

// A row that scrolls sideways without bars, 34 px high, its chips 6 px apart.
QHBoxLayout *sidewaysRow(QWidget *owner)
{
    auto *outer = new QVBoxLayout(owner);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = plainScrollArea(owner);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFixedHeight(int(kChipHeight));
    scroll->setStyleSheet(QStringLiteral("background: transparent;"));
    auto *strip = new QWidget(scroll);
    auto *row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(int(kGap));
    // The strip must have its layout before it is handed to the scroll area, or widgets added
    // later would not show. Callers put chips into the returned row, and the layout then reparents
    // them to the strip.
    scroll->setWidget(strip);
    outer->addWidget(scroll);
    owner->setFixedHeight(int(kChipHeight));
    return row;
}

// A round button in one mark colour. The label goes into both the tooltip and the accessible name,
// since the painted disc carries no text; the selected state is told in the accessible description
// as well as by the ring and check.
class ColorSwatch final : public PressableBase
{
public:
    static constexpr double kSize = 38.0;

    ColorSwatch(const MarkColor &colour, bool selected, std::function<void()> onTap, QWidget *parent)
        : PressableBase(parent)
        , m_color(toQColor(colour.color()))
        , m_selected(selected)
    {
        setFixedSize(int(kSize), int(kSize));
        setToolTip(colour.label);
        setAccessibleName(colour.label);
        setAccessibleDescription(selected ? QStringLiteral("selected") : QString());
        setOnTap(std::move(onTap));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect());
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_color);
        painter.drawEllipse(box.adjusted(1, 1, -1, -1));
        if (m_selected) {
            painter.setPen(QPen(toQColor(AppColors::text()), 2.0));
            painter.setBrush(Qt::NoBrush);
            // The 2 px ring is centred on a path 1 px inside the widget, so it covers the
            // outermost 2 px without being clipped.
            painter.drawEllipse(box.adjusted(1, 1, -1, -1));
            // An 18 px square around the centre: in the 38 px swatch it runs from 10 to 28 both
            // ways.
            const QRectF check(box.center() - QPointF(9, 9), QSizeF(18, 18));
            MaterialIcons::paint(painter, check, QStringLiteral("check"), Qt::white, 18);
        }
    }

private:
    QColor m_color;
    bool m_selected;
};

// One option of the fill toggle: a boxed sample word with the option's name under it. m_filled
// decides how the sample looks and m_selected whether the option is the current one, so "Filled"
// shows its wash even while "Outline" is chosen.
class FillCell final : public PressableBase
{
public:
    FillCell(const QString &name, bool filled, bool selected, QColor color, std::function<void()> onTap, QWidget *parent)
        : PressableBase(parent)
        , m_name(name)
        , m_filled(filled)
        , m_selected(selected)
        , m_color(color)
    {
        setOnTap(std::move(onTap));
        markAsSemanticButton(this, name);
        setAccessibleDescription(selected ? QStringLiteral("selected") : QString());
        setMinimumWidth(40);
    }
    QString name() const { return m_name; }
    QSize sizeHint() const override
    {
        const QFontMetricsF sample(fontPx(12));
        const QFontMetricsF label(fontPx(11, QFont::Weight(600)));
        // Adds up what paintEvent stacks: 9 above, the sample box (text height + 6), a gap of 7,
        // the name, 9 below. With text heights of 15 and 14 that is 9 + 21 + 7 + 14 + 9 = 60.
        return QSize(100, int(std::ceil(9 + sample.height() + 6 + 7 + label.height() + 9)));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        paintLook(painter, QRectF(rect()), 10, m_selected);
        const QFont sampleFont = fontPx(12);
        const QFontMetricsF sample(sampleFont);
        const QString abc = QStringLiteral("Abc");
        const double w = sample.horizontalAdvance(abc) + 14;
        const double h = sample.height() + 6;
        const QRectF box((width() - w) / 2, 9, w, h);
        painter.setPen(QPen(m_color, 2.0));
        QColor wash = m_color;
        wash.setAlphaF(0.3);
        painter.setBrush(m_filled ? QBrush(wash) : Qt::NoBrush);
        painter.drawRoundedRect(box.adjusted(1, 1, -1, -1), 4, 4);
        painter.setFont(sampleFont);
        painter.setPen(toQColor(AppColors::text()));
        painter.drawText(box, Qt::AlignCenter, abc);
        painter.setFont(fontPx(11, QFont::Weight(600)));
        painter.setPen(nameColor(m_selected));
        const QFontMetricsF label(painter.font());
        painter.drawText(QRectF(0, box.bottom() + 7, width(), label.height()), Qt::AlignHCenter | Qt::AlignTop, m_name);
    }

private:
    QString m_name;
    bool m_filled;
    bool m_selected;
    QColor m_color;
};

} // namespace

// The text is put in capitals once, here, so measuring, painting and the accessible name all use
// the same string.
MarkPickerLabel::MarkPickerLabel(const QString &text, QWidget *parent)
    : PaintedTextWidget(text.toUpper(), parent)
{
    setAccessibleName(m_text);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize MarkPickerLabel::sizeHint() const
{
    // Has to be the same font and letter spacing as in paintEvent. The spacing alone adds about 4
    // * 1.2 = 4.8 px to a four-letter label, which would not fit if it were left out of the
    // measurement.
    QFont font = fontPx(10.5, QFont::Weight(700));
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    const QFontMetricsF metrics(font);
    return QSize(int(std::ceil(metrics.horizontalAdvance(m_text))), int(std::ceil(metrics.height())));
}

void MarkPickerLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QFont font = fontPx(10.5, QFont::Weight(700));
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    painter.setFont(font);
    painter.setPen(toQColor(AppColors::textMuted()));
    painter.drawText(QRectF(rect()), Qt::AlignLeft | Qt::AlignVCenter, m_text);
}

// The callback is copied into m_onTap before the body moves the parameter into setOnTap, so a
// press and a direct call of tap() both reach it. The fixed width comes from sizeHint, which reads
// the text and the dot and so can be asked only once these are set.
MarkPickerChip::MarkPickerChip(const QString &text, bool selected, std::function<void()> onTap, std::optional<QColor> dot, QWidget *parent)
    : PressableBase(parent)
    , m_text(text)
    , m_selected(selected)
    , m_onTap(onTap)
    , m_dot(dot)
{
    setOnTap(std::move(onTap));
    markAsSemanticButton(this, text);
    setAccessibleDescription(selected ? QStringLiteral("selected") : QString());
    setFixedHeight(int(kChipHeight));
    setFixedWidth(sizeHint().width());
}

// Runs the callback directly, without an input event; does nothing when the chip was given none.
void MarkPickerChip::tap()
{
    if (m_onTap) {
        m_onTap();
    }
}

QSize MarkPickerChip::sizeHint() const
{
    const QFontMetricsF metrics(fontPx(12, QFont::Weight(600)));
    // Rounded up before the cap, so that the width left for the text in paintEvent is not a
    // fraction short, which would elide a text that should fit.
    const double text = std::min(kChipTextMax, std::ceil(metrics.horizontalAdvance(m_text)));
    const double dot = m_dot ? kDot + kGap : 0.0;
    return QSize(int(std::ceil(kChipInset * 2 + dot + text)), int(kChipHeight));
}

// Elides to the full 120 px allowance, while paintEvent uses the room really left. At the chip's
// own fixed width both come to the same text.
QString MarkPickerChip::shownText() const
{
    return QFontMetricsF(fontPx(12, QFont::Weight(600))).elidedText(m_text, Qt::ElideRight, kChipTextMax);
}

void MarkPickerChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintLook(painter, QRectF(rect()), 999, m_selected);
    double x = kChipInset;
    if (m_dot) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(*m_dot);
        painter.drawEllipse(QRectF(x, (height() - kDot) / 2, kDot, kDot));
        x += kDot + kGap;
    }
    const QFont font = fontPx(12, QFont::Weight(600));
    painter.setFont(font);
    painter.setPen(nameColor(m_selected));
    // What remains between the dot, if there is one, and the right inset. A text 50 px wide with a
    // dot makes a chip of 87 px: x is 26 after the dot, and 87 - 26 - 11 gives the 50 back.
    const double room = std::min(kChipTextMax, width() - x - kChipInset);
    const QString shown = QFontMetricsF(font).elidedText(m_text, Qt::ElideRight, room);
    painter.drawText(QRectF(x, 0, room + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, shown);
}

// With no marks the row collapses to height 0 and has no chips, not even "New". Otherwise "New"
// comes first and the marks follow in the order given. An editedId that matches none of the marks
// leaves every chip plain, as "New" is selected only when there is no id.
MarkScopeRow::MarkScopeRow(const QList<Markup> &marks, const std::optional<QString> &editedId,
    std::function<void(const std::optional<Markup> &)> onSelect, QWidget *parent)
    : QWidget(parent)
{
    if (marks.isEmpty()) {
        setFixedHeight(0);
        return;
    }
    QHBoxLayout *row = sidewaysRow(this);
    auto *fresh = new MarkPickerChip(
        QStringLiteral("New"), !editedId,
        [onSelect] {
            if (onSelect) {
                onSelect(std::nullopt);
            }
        },
        std::nullopt, this);
    m_chips.append(fresh);
    row->addWidget(fresh);
    for (const Markup &mark : marks) {
        // The callback holds its own copy of the mark, so a later tap does not depend on the list
        // passed to the constructor.
        auto *chip = new MarkPickerChip(
            markScopeChipText(mark), editedId && *editedId == mark.id,
            [onSelect, mark] {
                if (onSelect) {
                    onSelect(mark);
                }
            },
            toQColor(markColorFromHex(mark.color)), this);
        m_chips.append(chip);
        row->addWidget(chip);
    }
    row->addStretch(1);
}

// Builds one swatch per entry of markColors and keeps the index of the selected one in m_selected.
// A chosen hex that matches no swatch leaves m_selected at its initial value; if several matched,
// the last would win.
MarkColorSwatches::MarkColorSwatches(const QString &chosenHex, std::function<void(const MarkColor &)> onTap, QWidget *parent)
    : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    const QList<MarkColor> &colours = markColors();
    for (int i = 0; i < colours.size(); ++i) {
        const MarkColor colour = colours[i];
        const bool selected = isSwatchSelected(colour.hex, chosenHex);
        if (selected) {
            m_selected = i;
        }
        auto *swatch = new ColorSwatch(
            colour, selected,
            [onTap, colour] {
                if (onTap) {
                    onTap(colour);
                }
            },
            this);
        m_swatches.append(swatch);
        // Evenly spread: equal space around every swatch.
        row->addStretch(1);
        // Two stretches meet between neighbours but only one lies at each end. Six swatches in 300
        // px leave 300 - 228 = 72 px for twelve stretches: 6 px at the ends and 12 px between
        // swatches.
        row->addWidget(swatch);
        row->addStretch(1);
    }
}

MarkStyleDemo::MarkStyleDemo(MarkupType type, QColor color, QWidget *parent)
    : QWidget(parent)
    , m_type(type)
    , m_color(color)
{
    setFixedHeight(int(kHeight));
}

QSize MarkStyleDemo::sizeHint() const
{
    return QSize(60, int(kHeight));
}

void MarkStyleDemo::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintSample(painter, QRectF(rect()), m_type, m_color);
}

// Paints the sample word in the given style, centred in the box. It works in two passes over the
// type: the first sets the font, so that the word can be measured, and the second draws the
// decoration around the measured word. The text follows on top, and a strike line last of all. It
// is static so that MarkStyleCell can draw the same sample within its own painting; save and
// restore keep the pen, brush and font changes from reaching that caller.
void MarkStyleDemo::paintSample(QPainter &painter, const QRectF &box, MarkupType type, const QColor &color)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QString abc = QStringLiteral("Abc");
    QFont font = fontPx(12);
    const QColor text = toQColor(AppColors::text());
    switch (type) {
    case MarkupType::bold:
        font.setWeight(QFont::ExtraBold);
        break;
    case MarkupType::italic:
        font.setItalic(true);
        break;
    case MarkupType::large:
        setFontPx(font, 12 * 1.3);
        break;
    default:
        break;
    }
    const QFontMetricsF metrics(font);
    // Large keeps the line of size 12: its box is measured with the smaller strut.
    const QFontMetricsF strut(fontPx(12));
    QString shown = abc;
    double wordWidth = metrics.horizontalAdvance(abc);
    QList<SmallCapsSegment> caps;
    if (type == MarkupType::smallCaps) {
        shown = QStringLiteral("ABC");
        // The word is handled as segments, with the range 1 to 3 marked for small capitals. Each
        // segment is measured in its own font size, and the sum replaces the plain width; the
        // drawing loop below must use the same sizes, or the word would sit off centre.
        caps = smallCapsSegments({{1, 3}}, 3);
        wordWidth = 0;
        for (const SmallCapsSegment &segment : caps) {
            QFont piece = font;
            if (segment.small) {
                setFontPx(piece, 12 * kSmallCapsScale);
            }
            wordWidth += QFontMetricsF(piece).horizontalAdvance(shown.mid(segment.start, segment.end - segment.start));
        }
    }
    const double lineHeight = strut.height();
    const QPointF centre = box.center();
    // The word's own box, from which every decoration is derived: as wide as the styled text but
    // as high as a plain 12 px line. A 22 px word in a 70 px box at x = 0 starts at 35 - 11 = 24.
    const QRectF word(centre.x() - wordWidth / 2, centre.y() - lineHeight / 2, wordWidth, lineHeight);
    // Grows the word's box outwards, despite the name: inset(6, 3) gives a rectangle 12 px wider
    // and 6 px higher than the word.
    const auto inset = [&word](double h, double v) { return word.adjusted(-h, -v, h, v); };

    QColor wash = color;
    wash.setAlphaF(0.3);
    QColor ink = text;
    // Runs before the text is drawn, so washes and boxes lie behind the letters. The ink case
    // draws nothing and only changes the text colour.
    switch (type) {
    case MarkupType::highlight: {
        painter.setPen(Qt::NoPen);
        painter.setBrush(wash);
        painter.drawRoundedRect(inset(6, 3), 3, 3);
        break;
    }
    case MarkupType::underline: {
        const QRectF under = inset(2, 3);
        painter.setPen(QPen(color, 2.2, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(QPointF(under.left(), under.bottom()), QPointF(under.right(), under.bottom()));
        break;
    }
    case MarkupType::doubleUnderline: {
        const QRectF inner = word.adjusted(-2, -3, 2, 2);
        painter.setPen(QPen(color, 1.3, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(QPointF(inner.left(), inner.bottom()), QPointF(inner.right(), inner.bottom()));
        // Pen width plus gap: the lines are 3.3 px apart from centre to centre, which leaves 2 px
        // clear between two strokes of 1.3.
        painter.drawLine(QPointF(inner.left(), inner.bottom() + 2 + 1.3), QPointF(inner.right(), inner.bottom() + 2 + 1.3));
        break;
    }
    case MarkupType::doubleBox: {
        const QRectF inner = inset(5, 1);
        // The outer box is 1.6 + 1.2 = 2.8 px larger on each side. Half of each 1.2 px stroke
        // falls into that distance, so 1.6 px stay clear between the two.
        const QRectF outer = inner.adjusted(-1.6 - 1.2, -1.6 - 1.2, 1.6 + 1.2, 1.6 + 1.2);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(color, 1.2));
        painter.drawRoundedRect(outer, 5, 5);
        painter.drawRoundedRect(inner, 3, 3);
        break;
    }
    case MarkupType::circle: {
        const QRectF pill = inset(9, 3);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(color, 2.0));
        // A radius of half the height makes the ends full half circles, whatever the width of the
        // word.
        painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
        break;
    }
    case MarkupType::ink:
        ink = toQColor(readableHueOn(fromQColor(color), AppColors::background()));
        break;
    // Nothing to draw behind the word: the font already carries these styles, and the strike line
    // is added after the text. They must be listed, or the default below would put a box around
    // them.
    case MarkupType::strike:
    case MarkupType::bold:
    case MarkupType::italic:
    case MarkupType::smallCaps:
    case MarkupType::large:
        break;
    // Any type not named above gets a single outlined box, so a new style needs its own case here
    // unless that is the look it should have.
    default: {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(color, 2.0));
        painter.drawRoundedRect(inset(7, 3), 4, 4);
        break;
    }
    }

    painter.setPen(ink);
    // Taken from the plain 12 px font, so the larger sample stands on the same baseline as the
    // others and grows upwards from it.
    const double baseline = word.top() + strut.ascent();
    if (type == MarkupType::smallCaps) {
        double x = word.left();
        for (const SmallCapsSegment &segment : caps) {
            QFont piece = font;
            if (segment.small) {
                setFontPx(piece, 12 * kSmallCapsScale);
            }
            painter.setFont(piece);
            const QString part = shown.mid(segment.start, segment.end - segment.start);
            painter.drawText(QPointF(x, baseline), part);
            x += QFontMetricsF(piece).horizontalAdvance(part);
        }
    } else {
        painter.setFont(font);
        painter.drawText(QPointF(word.left(), baseline), shown);
    }
    // Drawn after the text so that the line crosses over the letters, at half the x-height above
    // the baseline: with a baseline of 20 and an x-height of 6 it lies at 17.
    if (type == MarkupType::strike) {
        painter.setPen(QPen(color, 2.0, Qt::SolidLine, Qt::FlatCap));
        const double y = baseline - strut.xHeight() / 2;
        painter.drawLine(QPointF(word.left(), y), QPointF(word.right(), y));
    }
    painter.restore();
}

// Keeps a copy of the callback for tap() before moving the parameter into setOnTap. The height is
// fixed to the hint while the width may expand, so the grid's columns can share the row.
MarkStyleCell::MarkStyleCell(MarkupType type, bool selected, QColor color, std::function<void()> onTap, QWidget *parent)
    : PressableBase(parent)
    , m_type(type)
    , m_selected(selected)
    , m_color(color)
    , m_onTap(onTap)
{
    setOnTap(std::move(onTap));
    markAsSemanticButton(this, markStyleName(type));
    setAccessibleDescription(selected ? QStringLiteral("selected") : QString());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(sizeHint().height());
}

void MarkStyleCell::tap()
{
    if (m_onTap) {
        m_onTap();
    }
}

QSize MarkStyleCell::sizeHint() const
{
    const QFontMetricsF name(fontPx(11, QFont::Weight(600)));
    // The same stack that paintEvent draws: 7 above, the sample, a gap of 5, the style's name, 7
    // below. Change an offset in both places, or the name is cut off or sits unevenly.
    return QSize(70, int(std::ceil(7 + MarkStyleDemo::kHeight + 5 + name.height() + 7)));
}

void MarkStyleCell::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintLook(painter, QRectF(rect()), 10, m_selected);
    MarkStyleDemo::paintSample(painter, QRectF(0, 7, width(), MarkStyleDemo::kHeight), m_type, m_color);
    const QFont font = fontPx(11, QFont::Weight(600));
    painter.setFont(font);
    painter.setPen(nameColor(m_selected));
    const QFontMetricsF metrics(font);
    // Leaves 4 px free on each side; a longer style name is elided to that width, so a 70 px cell
    // has 62 px for it.
    const QRectF line(4, 7 + MarkStyleDemo::kHeight + 5, width() - 8, metrics.height());
    painter.drawText(line, Qt::AlignHCenter | Qt::AlignTop, metrics.elidedText(markStyleName(m_type), Qt::ElideRight, line.width()));
}

// Lays the offered styles out row by row, four to a row, and selects the one equal to chosen.
MarkStyleGrid::MarkStyleGrid(
    MarkupType chosen, QColor color, std::function<void(MarkupType)> onTap, std::optional<MarkupType> anchored, QWidget *parent)
    : QWidget(parent)
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(int(kCellGap));
    grid->setVerticalSpacing(int(kCellGap));
    const QList<MarkupType> &styles = offeredMarkStyles();
    for (int i = 0; i < styles.size(); ++i) {
        const MarkupType type = styles[i];
        auto *cell = new MarkStyleCell(
            type, type == chosen, color,
            [onTap, type] {
                if (onTap) {
                    onTap(type);
                }
            },
            this);
        m_cells.append(cell);
        // The anchor is a cell of this grid, set only if the anchored style is among those
        // offered; otherwise m_anchor keeps its initial value.
        if (anchored && *anchored == type) {
            m_anchor = cell;
        }
        // Row and column follow from the index: the style at index 13 lands in row 3, column 1.
        grid->addWidget(cell, i / 4, i % 4);
    }
    for (int column = 0; column < 4; ++column) {
        // Equal stretch gives the four columns the same share of the width, so cells line up even
        // when the last row is not full.
        grid->setColumnStretch(column, 1);
    }
}

// Finds the cell by its type; the result is null for a style that is not offered, so callers have
// to check it.
MarkStyleCell *MarkStyleGrid::cell(MarkupType type) const
{
    for (MarkStyleCell *cell : m_cells) {
        if (cell->type() == type) {
            return cell;
        }
    }
    return nullptr;
}

// Two options side by side, each reporting its own value: tapping "Filled" calls back with true
// even when it is already the selected one.
MarkFillToggle::MarkFillToggle(bool fill, QColor color, std::function<void(bool)> onTap, QWidget *parent)
    : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // The value has three uses: how the sample is painted, whether it equals the current fill and
    // so is selected, and what a tap reports. The inner callback copies onTap and value because it
    // outlives this constructor, whose locals the outer lambda only refers to.
    const auto add = [&](const QString &name, bool value) {
        auto *cell = new FillCell(
            name, value, value == fill, color,
            [onTap, value] {
                if (onTap) {
                    onTap(value);
                }
            },
            this);
        m_cells.append(cell);
        row->addWidget(cell, 1);
    };
    add(QStringLiteral("Outline"), false);
    row->addSpacing(int(kCellGap));
    add(QStringLiteral("Filled"), true);
    // Twice one cell's share: the two cells together fill half the row.
    row->addStretch(2);
}

// One chip per entry of markMotions in a sideways scrolling row, without dots. If chosen is not in
// that list, no chip is selected.
MarkAnimationChips::MarkAnimationChips(MarkupAnimation chosen, std::function<void(MarkupAnimation)> onTap, QWidget *parent)
    : QWidget(parent)
{
    QHBoxLayout *row = sidewaysRow(this);
    for (MarkupAnimation motion : markMotions()) {
        auto *chip = new MarkPickerChip(
            markupAnimationName(motion), motion == chosen,
            [onTap, motion] {
                if (onTap) {
                    onTap(motion);
                }
            },
            std::nullopt, this);
        m_chips.append(chip);
        row->addWidget(chip);
    }
    // Takes up the spare width at the end, so that the chips stay together at the left when they
    // do not fill the row.
    row->addStretch(1);
}

// Stacks the fill toggle and the motion chips, each under its label, and passes each callback on
// to the control it belongs to. The layout's own spacing is 0, so the gaps are exactly those added
// by hand: 14 px above a label and 8 px below it.
MarkBorderOptions::MarkBorderOptions(bool fill, QColor color, MarkupAnimation animation, std::function<void(bool)> onFill,
    std::function<void(MarkupAnimation)> onAnimation, QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addSpacing(14);
    column->addWidget(new MarkPickerLabel(QStringLiteral("Fill"), this));
    column->addSpacing(8);
    m_fill = new MarkFillToggle(fill, color, std::move(onFill), this);
    column->addWidget(m_fill);
    column->addSpacing(14);
    column->addWidget(new MarkPickerLabel(QStringLiteral("Motion when selected"), this));
    column->addSpacing(8);
    m_motions = new MarkAnimationChips(animation, std::move(onAnimation), this);
    column->addWidget(m_motions);
}
