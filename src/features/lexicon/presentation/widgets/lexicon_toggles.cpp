/*
 * Small segmented switches for choosing between a few labelled options. LexiconSegment paints one
 * option, LexiconSegmentedSwitch lines the segments up in an outlined box, and the toggles
 * translate its indexes to and from their own values. A tap only reports the index through
 * onChanged and does not move the selection. The owner does that by calling setSelectedIndex or
 * setDepth, which in turn do not report back.
 */
#include "features/lexicon/presentation/widgets/lexicon_toggles.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/semantic_button.h"
#include "theme/color_conversion.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include <cmath>

namespace {

// The radius of the outer box. Segments use it less the padding, 8 - 2 = 6, so that the inner and
// outer corners run parallel.
constexpr double kLexiconSwitchRadius = 8;
constexpr int kLexiconSwitchPad = 2;

} // namespace

LexiconSegment::LexiconSegment(const QString &label, bool selected, bool compact, QWidget *parent)
    : PaintedPressable(parent)
    , m_label(label)
    , m_selected(selected)
    , m_compact(compact)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Reachable with the Tab key but not focused by a click, so the focus ring does not appear
    // after a mouse press.
    setFocusPolicy(Qt::TabFocus);
    markAsSemanticButton(this, label);
}

void LexiconSegment::setSelected(bool selected)
{
    if (selected != m_selected) {
        m_selected = selected;
        // A repaint is enough: the size does not depend on the selection, so the layout need not
        // run again.
        update();
    }
}

QFont LexiconSegment::labelFont() const
{
    return fontPx(m_compact ? 11.5 : 13, m_selected ? QFont::Bold : QFont::Medium, font());
}

QSize LexiconSegment::sizeHint() const
{
    // Measured bold, so that selecting never changes the width.
    const QFont bold = fontPx(m_compact ? 11.5 : 13, QFont::Bold, font());
    const double text = QFontMetricsF(bold).horizontalAdvance(m_label);
    // A label 40.3 px wide in bold gives 41 + 24 = 65 by 32, or 41 + 16 = 57 by 26 if that is its
    // compact width.
    return QSize(int(std::ceil(text)) + (m_compact ? 16 : 24), m_compact ? 26 : 32);
}

void LexiconSegment::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // Selected is filled with the surface colour, selected and pressed with that colour moved 8 %
    // towards the text colour, and merely pressed with a faint tint of the text colour. Otherwise
    // nothing is filled and the background shows through.
    if (m_selected || pressed()) {
        Color fill = m_selected ? AppColors::surface() : AppColors::text().withOpacity(0.08);
        if (m_selected && pressed()) {
            fill = lerpColor(fill, AppColors::text(), 0.08);
        }
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(fill));
        painter.drawRoundedRect(box, kLexiconSwitchRadius - kLexiconSwitchPad, kLexiconSwitchRadius - kLexiconSwitchPad);
    }
    // Drawn after the fill so that the ring stays visible on a selected segment.
    if (hasFocus()) {
        painter.setPen(QPen(toQColor(AppColors::primary()), 1.2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(box, kLexiconSwitchRadius - kLexiconSwitchPad, kLexiconSwitchRadius - kLexiconSwitchPad);
    }
    painter.setFont(labelFont());
    painter.setPen(toQColor(m_selected ? AppColors::text() : AppColors::textSecondary()));
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, m_label);
}

// An index outside the labels, such as -1, leaves every segment unselected.
LexiconSegmentedSwitch::LexiconSegmentedSwitch(
    QStringList labels, int selected, std::function<void(int index)> onChanged, bool compact, QWidget *parent)
    : QWidget(parent)
    , m_selected(selected)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(kLexiconSwitchPad, kLexiconSwitchPad, kLexiconSwitchPad, kLexiconSwitchPad);
    row->setSpacing(0);
    for (int i = 0; i < labels.size(); ++i) {
        auto *segment = new LexiconSegment(labels.at(i), i == selected, compact, this);
        // Each segment keeps its own copy of the callback and its index. A tap on the segment
        // already selected is reported too, and an empty callback makes taps do nothing.
        segment->setOnTap([onChanged, i] {
            if (onChanged) {
                onChanged(i);
            }
        });
        row->addWidget(segment);
        m_segments.append(segment);
    }
    // The switch keeps to the size of its segments plus the padding: widths of 65 and 50 make it
    // 65 + 50 + 4 = 119 wide and 32 + 4 = 36 high.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// Does not call onChanged, so an owner can call this from inside its own callback without a loop.
void LexiconSegmentedSwitch::setSelectedIndex(int index)
{
    m_selected = index;
    for (int i = 0; i < m_segments.size(); ++i) {
        m_segments.at(i)->setSelected(i == index);
    }
}

void LexiconSegmentedSwitch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintOutlinedBox(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), Qt::NoBrush, kLexiconSwitchRadius);
}

// Index 0 is the rate and index 1 the raw count, both in the starting index and in the callback;
// swapping the labels means changing both.
LexiconMeasureToggle::LexiconMeasureToggle(LexemeMeasure measure, std::function<void(LexemeMeasure)> onChanged, QWidget *parent)
    : QWidget(parent)
    , m_switch(new LexiconSegmentedSwitch(
          {QStringLiteral("Per 1,000"), QStringLiteral("Raw")}, measure == LexemeMeasure::ratePerThousand ? 0 : 1,
          [onChanged](int index) {
              if (onChanged) {
                  onChanged(index == 0 ? LexemeMeasure::ratePerThousand : LexemeMeasure::raw);
              }
          },
          false, this))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    auto *caption = new QLabel(QStringLiteral("Measure"), this);
    caption->setTextFormat(Qt::PlainText);
    caption->setFont(fontPx(12, QFont::Medium));
    setTextColor(caption, AppColors::textMuted());
    row->addWidget(caption);
    row->addWidget(m_switch);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// `table ? 1 : 0` and `index == 1` are inverses and follow the order of the labels.
LexiconViewToggle::LexiconViewToggle(bool table, std::function<void(bool table)> onChanged, QWidget *parent)
    : LexiconSegmentedSwitch(
        {QStringLiteral("Chart"), QStringLiteral("Table")}, table ? 1 : 0,
        [onChanged](int index) {
            if (onChanged) {
                onChanged(index == 1);
            }
        },
        false, parent)
{ }

// labelOf runs here before the base is constructed, so it must go on using nothing but its
// argument.
LexiconDepthToggle::LexiconDepthToggle(LexiconDepth depth, std::function<void(LexiconDepth)> onChanged, bool compact, QWidget *parent)
    : LexiconSegmentedSwitch(
        {labelOf(LexiconDepth::reader), labelOf(LexiconDepth::scholar)}, depth == LexiconDepth::reader ? 0 : 1,
        [onChanged](int index) {
            if (onChanged) {
                onChanged(index == 0 ? LexiconDepth::reader : LexiconDepth::scholar);
            }
        },
        compact, parent)
{ }

void LexiconDepthToggle::setDepth(LexiconDepth depth)
{
    // The same mapping as in the constructor, where anything other than reader selects the second
    // segment.
    setSelectedIndex(depth == LexiconDepth::reader ? 0 : 1);
}

QString LexiconDepthToggle::labelOf(LexiconDepth depth)
{
    return depth == LexiconDepth::reader ? QStringLiteral("Reader") : QStringLiteral("Scholar");
}
