/*
 * Draws a row of equal segments of which at most one is selected, and reports clicks by index. A
 * click only calls the callback; the highlight moves when setSelectedIndex hands every segment its
 * new state. A segment then updates its checked and accessible state at once and animates m_fill,
 * whose changes repaint it, and paintEvent uses that value to blend both the pill and the label
 * colour.
 */
#include "shared/widgets/grammar_segmented_switch.h"

#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/fading_segment.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/semantic_button.h"
#include "theme/color_conversion.h"
#include "utils/animation_controller.h"
#include "utils/curves.h"
#include "utils/ticker.h"

#include <QHBoxLayout>
#include <QPainter>

#include <algorithm>
#include <cmath>

using namespace std::chrono_literals;

namespace {

constexpr int kGrammarSegmentHeight = 44;
constexpr double kGrammarPillHeight = 34;
constexpr double kGrammarPillRadius = 9;
constexpr int kGrammarSwitchPad = 3;
constexpr double kGrammarSwitchRadius = 13;

// Starts the fill at its end value, so a segment created selected shows its whole pill at once
// instead of fading in.
AnimationController::Options grammarSegmentFill(bool selected)
{
    AnimationController::Options options;
    options.value = selected ? 1.0 : 0.0;
    return options;
}

} // namespace

GrammarSegment::GrammarSegment(const QString &label, bool selected, QWidget *parent, TickerProvider *ticker)
    : QAbstractButton(parent)
    , m_selected(selected)
    , m_fill(new AnimationController(ticker ? *ticker : TickerProvider::system(), 160ms, grammarSegmentFill(selected), this))
{
    // A button with its selected state, marked before anything asks for its accessible
    // node: a checkable button would be read as a check box.
    markAsSemanticButton(this, label);
    setSemanticButtonSelected(this, selected);
    setText(label);
    setCheckable(true);
    setChecked(selected);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setFixedHeight(kGrammarSegmentHeight);
    // Equal shares of the row whatever the labels' lengths: the switch asks for room for
    // its widest label in every segment.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    connect(m_fill, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
}

void GrammarSegment::setSelected(bool selected)
{
    // Set even when the selection is unchanged: a click on a checkable button toggles its checked
    // state by itself, so pressing the selected segment unchecks it and this call puts the state
    // back.
    setChecked(selected);
    setSemanticButtonSelected(this, selected);
    if (selected == m_selected) {
        return;
    }
    m_selected = selected;
    MotionPolicy::animate(*m_fill, selected ? 1.0 : 0.0, 160ms, Curves::easeOut());
}

QFont GrammarSegment::labelFont() const
{
    return fontPx(12.5, QFont::DemiBold, font());
}

QSize GrammarSegment::sizeHint() const
{
    // Leaves 24 px beside the label and rounds up so the text is not cut: an advance of 51.3 gives
    // 75.3, hence 76.
    return QSize(int(std::ceil(QFontMetricsF(labelFont()).horizontalAdvance(text()) + 24)), kGrammarSegmentHeight);
}

QSize GrammarSegment::minimumSizeHint() const
{
    return QSize(24, kGrammarSegmentHeight);
}

void GrammarSegment::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double t = m_fill->value();
    // Centred in the height with 2 px free at each side: a segment 100 wide and 44 high gets a
    // pill of 96 by 34 at (2, 5).
    const QRectF pill(2, (height() - kGrammarPillHeight) / 2, width() - 4, kGrammarPillHeight);
    paintSegmentFill(painter, pill, AppColors::primary(), t, kGrammarPillRadius, hasFocus(), 0.75, kGrammarPillRadius);
    painter.setFont(labelFont());
    painter.setPen(toQColor(lerpColor(AppColors::textSecondary(), legibleOn(AppColors::primary()), t)));
    painter.drawText(pill, Qt::AlignCenter | Qt::TextSingleLine, text());
}

GrammarSegmentedSwitch::GrammarSegmentedSwitch(
    QStringList labels, int selected, std::function<void(int index)> onChanged, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_selected(selected)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(kGrammarSwitchPad, 0, kGrammarSwitchPad, 0);
    row->setSpacing(0);
    for (int i = 0; i < labels.size(); ++i) {
        auto *segment = new GrammarSegment(labels.at(i), i == selected, this, ticker);
        // The callback and the index are captured by value, since both the parameter and the loop
        // variable are gone by the time a click arrives.
        connect(segment, &QAbstractButton::clicked, this, [onChanged, i] {
            if (onChanged) {
                onChanged(i);
            }
        });
        row->addWidget(segment, 1);
        m_segments.append(segment);
    }
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// An index that matches no segment, such as -1, leaves all of them unselected.
void GrammarSegmentedSwitch::setSelectedIndex(int index)
{
    m_selected = index;
    for (int i = 0; i < m_segments.size(); ++i) {
        m_segments.at(i)->setSelected(i == index);
    }
}

QSize GrammarSegmentedSwitch::sizeHint() const
{
    int widest = 0;
    for (const GrammarSegment *segment : m_segments) {
        widest = std::max(widest, segment->sizeHint().width());
    }
    // Every segment gets the widest label's room: three segments whose widest hint is 80 ask for 3
    // * 80 + 2 * 3 = 246.
    return QSize(int(widest * m_segments.size()) + 2 * kGrammarSwitchPad, kGrammarSegmentHeight);
}

QSize GrammarSegmentedSwitch::minimumSizeHint() const
{
    return QSize(int(24 * m_segments.size()) + 2 * kGrammarSwitchPad, kGrammarSegmentHeight);
}

void GrammarSegmentedSwitch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Half a pixel in on each side, so that a one-pixel outline centred on the rectangle's edge
    // stays inside the widget.
    paintOutlinedBox(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), toQColor(AppColors::surface()), kGrammarSwitchRadius);
}
