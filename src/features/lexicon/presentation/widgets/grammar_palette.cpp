/*
 * Draws the small shared parts of the grammar views: badges, strength dots, section labels,
 * frames, text buttons and a two-ended row. Most of them paint themselves from values fixed at
 * construction and read the theme colours anew at each paint, while the labels take their colour
 * once, when built. Badge and dot keep their drawing in static functions, so that another view can
 * paint the same mark with its own painter. The two-ended row has no layout object: one function
 * both measures and places its children, so the height it reports matches the arrangement it
 * makes.
 */
#include "features/lexicon/presentation/widgets/grammar_palette.h"

#include "features/lexicon/domain/grammar_marks.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/bare_layout.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/grammar_segmented_switch.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/palette_colors.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// The button's size hint and its painting both add up these values; a change made in only one of
// the two would cut off the text or shift the icon.
constexpr double kGrammarButtonIcon = 18;
constexpr double kGrammarButtonGap = 4;
constexpr int kGrammarButtonPadX = 8;
constexpr int kGrammarButtonHeight = 36;
constexpr int kGrammarEndsGap = 8;

QFont grammarButtonFont()
{
    return fontPx(13.5, QFont::DemiBold);
}

// A child's height at a width: its height for that width when it has one.
int grammarEndsHeight(const QWidget *child, int width)
{
    return child->hasHeightForWidth() ? child->heightForWidth(width) : child->sizeHint().height();
}

} // namespace

GrammarRuleBadge::GrammarRuleBadge(int number, GrammarFamily family, double size, QWidget *parent)
    : QWidget(parent)
    , m_number(number)
    , m_family(family)
{
    // Fractional sizes are rounded up, so a badge of 12.5 gets a box of 13 by 13.
    setFixedSize(int(std::ceil(size)), int(std::ceil(size)));
    // The number is only painted, so a screen reader gets it from this name.
    setAccessibleName(QStringLiteral("Rule ") + QString::number(number));
}

void GrammarRuleBadge::paint(QPainter &painter, const QRectF &box, int number, GrammarFamily family)
{
    // The painter may belong to another view, so its font, pen and brush are restored once the
    // badge is drawn.
    painter.save();
    paintFilledEllipse(painter, box, toQColor(grammarHue(family)));
    // The digits scale with the disc: a box 20 high gives a font of 10.4 pixels.
    QFont font = fontPx(0.52 * box.height(), QFont::ExtraBold);
    painter.setFont(font);
    painter.setPen(toQColor(grammarBadgeInk(family)));
    painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, QString::number(number));
    painter.restore();
}

void GrammarRuleBadge::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paint(painter, QRectF(rect()), m_number, m_family);
}

GrammarStrengthDot::GrammarStrengthDot(GrammarStrength strength, QWidget *parent)
    : QWidget(parent)
    , m_strength(strength)
{
    setFixedSize(10, 10);
}

void GrammarStrengthDot::paint(QPainter &painter, const QRectF &box, GrammarStrength strength)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const Color tone = AppColors::textSecondary();
    painter.setPen(QPen(toQColor(tone), 1.4));
    // The cases differ only in the fill; the outline set above is the same for all three
    // strengths.
    switch (strength) {
    case GrammarStrength::firm:
        painter.setBrush(toQColor(tone));
        break;
    case GrammarStrength::tendency:
        painter.setBrush(toQColor(tone.withOpacity(0.35)));
        break;
    case GrammarStrength::debated:
        painter.setBrush(Qt::NoBrush);
        break;
    }
    // The inset is half the pen's width of 1.4, which keeps the outer edge of the stroke within
    // the box.
    painter.drawEllipse(box.adjusted(0.7, 0.7, -0.7, -0.7));
    painter.restore();
}

void GrammarStrengthDot::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paint(painter, QRectF(rect()), m_strength);
}

GrammarStrengthLine::GrammarStrengthLine(const GrammarMatch &match, QWidget *parent)
    : QWidget(parent)
{
    const GrammarStrength strength = match.strengthShown();
    const QString caption = grammarStrengthCaption(strength);
    const QString family = grammarFamilyCaption(match.rule.family);
    // Kept without markup, since it serves both text() and the label's accessible name; the label
    // itself shows a rich version with the strength in bold.
    m_text = caption + QStringLiteral(" · ") + family;
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(new GrammarStrengthDot(strength, this), 0, Qt::AlignVCenter);
    const QColor ink = toQColor(AppColors::textSecondary());
    auto *label = new QLabel(this);
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    label->setFont(fontPx(12));
    // Both captions are escaped because the label reads its text as rich text, where a stray < or
    // & would be taken as markup.
    label->setText(QStringLiteral("<span style=\"line-height:130%\"><b>") + caption.toHtmlEscaped() + QStringLiteral("</b> · ")
        + family.toHtmlEscaped() + QStringLiteral("</span>"));
    label->setAccessibleName(m_text);
    setTextColor(label, ink);
    row->addWidget(label, 1);
}

OriginalTextVerseCard::OriginalTextVerseCard(QWidget *view, QWidget *parent)
    : QWidget(parent)
{
    QVBoxLayout *column = bareLayout(this);
    // Inside the frame, room so that a view's first line and badges clear the border.
    column->setContentsMargins(13, 11, 13, 11);
    view->setParent(this);
    column->addWidget(view);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void OriginalTextVerseCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), toQColor(AppColors::background()));
    painter.setPen(QPen(toQColor(AppColors::border()), 1));
    painter.setBrush(Qt::NoBrush);
    // A 1-pixel pen is centred on its path, so moving the path in by half a pixel puts the border
    // exactly on the outermost pixels instead of across the widget's edge.
    painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

GrammarKicker::GrammarKicker(const QString &text, QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setText(text);
    QFont font = fontPx(10.5, QFont::ExtraBold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.7);
    setFont(font);
    setTextColor(this, AppColors::textMuted());
}

GrammarViewSwitch::GrammarViewSwitch(
    InterlinearView current, int ruleCount, int clauseCount, std::function<void(InterlinearView, int)> show, QWidget *parent)
    : QWidget(parent)
{
    // The position in this list is also the segment's index, so the labels have to come in the
    // same order as the views.
    const QList<InterlinearView> views = interlinearViews();
    m_switch = new GrammarSegmentedSwitch(
        grammarViewSwitchLabels(ruleCount, clauseCount), int(views.indexOf(current)),
        [views, show](int index) {
            // Guards the list lookup as well as an empty callback. The 0 passed along means that
            // no rule is open.
            if (show && index >= 0 && index < views.size()) {
                show(views.at(index), 0);
            }
        },
        this);
    bareLayout(this)->addWidget(m_switch);
}

QWidget *grammarDivider(QWidget *parent)
{
    return hairlineRule(parent, AppColors::border());
}

GrammarFrame::GrammarFrame(std::optional<Color> fill, std::optional<Color> border, double radius, QWidget *parent)
    : QWidget(parent)
    , m_fill(fill)
    , m_border(border)
    , m_radius(radius)
{ }

void GrammarFrame::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // A negative radius such as kPill becomes half the height of the box: a frame 24 high has a
    // box of 23 and corners of 11.5.
    const double radius = m_radius < 0 ? box.height() / 2.0 : m_radius;
    // An absent border needs an explicit empty pen, since a painter would otherwise draw the
    // outline with its default one.
    painter.setPen(m_border ? QPen(toQColor(*m_border), 1) : QPen(Qt::NoPen));
    painter.setBrush(m_fill ? QBrush(toQColor(*m_fill)) : QBrush(Qt::NoBrush));
    painter.drawRoundedRect(box, radius, radius);
}

GrammarTextButton::GrammarTextButton(const QString &text, const QString &icon, bool iconAfter, std::function<void()> onTap, QWidget *parent)
    : QAbstractButton(parent)
    , m_icon(icon)
    , m_iconAfter(iconAfter)
{
    setText(text);
    setAccessibleName(text);
    setFont(grammarButtonFont());
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    // Makes the button repaint when the pointer enters or leaves, which the hover tint in
    // paintEvent relies on.
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // An empty callback is allowed and makes the click do nothing. A disabled button emits no
    // click, so enabling needs no check here.
    connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
        if (onTap) {
            onTap();
        }
    });
}

QSize GrammarTextButton::sizeHint() const
{
    // A text 60.3 wide with an icon comes to 60.3 + 18 + 4 = 82.3, rounded up to 83, and with 8 of
    // padding on each side the button is 99 wide.
    const double textWidth = QFontMetricsF(font()).horizontalAdvance(text());
    const double iconWidth = m_icon.isEmpty() ? 0 : kGrammarButtonIcon + kGrammarButtonGap;
    return QSize(int(std::ceil(textWidth + iconWidth)) + 2 * kGrammarButtonPadX, kGrammarButtonHeight);
}

QSize GrammarTextButton::minimumSizeHint() const
{
    return sizeHint();
}

void GrammarTextButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ink = toQColor(isEnabled() ? AppColors::primary() : AppColors::textMuted());
    // The tint is twice as strong while pressed as while hovered, and a disabled button gets none.
    if (isEnabled() && (isDown() || underMouse())) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(AppColors::primary().withOpacity(isDown() ? 0.14 : 0.07)));
        painter.drawRoundedRect(QRectF(rect()), 10, 10);
    }
    const double textWidth = QFontMetricsF(font()).horizontalAdvance(text());
    // A running left edge: whatever is drawn first moves it on, so the same icon code serves both
    // sides of the text.
    double x = kGrammarButtonPadX;
    const double mid = height() / 2.0;
    const auto drawIcon = [&] {
        MaterialIcons::paint(
            painter, QRectF(x, mid - kGrammarButtonIcon / 2.0, kGrammarButtonIcon, kGrammarButtonIcon), m_icon, ink, kGrammarButtonIcon);
        x += kGrammarButtonIcon + kGrammarButtonGap;
    };
    if (!m_icon.isEmpty() && !m_iconAfter) {
        drawIcon();
    }
    painter.setPen(ink);
    painter.setFont(font());
    // The extra pixel of width keeps rounding in the text measurement from clipping the last
    // letter.
    painter.drawText(QRectF(x, 0, textWidth + 1, height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text());
    x += textWidth + kGrammarButtonGap;
    if (!m_icon.isEmpty() && m_iconAfter) {
        drawIcon();
    }
}

// Takes both views as children and uses them at once, so neither may be null. They are positioned
// by hand in arrange(), not by a layout.
GrammarEnds::GrammarEnds(QWidget *leading, QWidget *trailing, QWidget *parent)
    : HeightForWidthOf<QWidget>(HeightForWidthSizes::natural(), parent)
    , m_leading(leading)
    , m_trailing(trailing)
{
    m_leading->setParent(this);
    m_trailing->setParent(this);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Without this flag a parent layout would not ask for the height at a width, and the stacked
    // arrangement would not get its room.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

bool GrammarEnds::fitsAt(int width) const
{
    // The gap counts as part of the needed width: children of 100 and 120 fit from 228 upwards and
    // stack at 227.
    return m_leading->sizeHint().width() + kGrammarEndsGap + m_trailing->sizeHint().width() <= width;
}

// Works out both arrangements and returns the height. The children are moved only when `place` is
// true, so measuring a trial width leaves them where they are.
int GrammarEnds::arrange(int width, bool place) const
{
    const QSize lead = m_leading->sizeHint();
    const QSize trail = m_trailing->sizeHint();
    if (fitsAt(width)) {
        const int leadHeight = grammarEndsHeight(m_leading, lead.width());
        const int trailHeight = grammarEndsHeight(m_trailing, trail.width());
        const int height = std::max(leadHeight, trailHeight);
        if (place) {
            // The lower child is centred against the taller one: with heights of 36 and 20 it
            // starts at 8.
            m_leading->setGeometry(0, (height - leadHeight) / 2, lead.width(), leadHeight);
            m_trailing->setGeometry(width - trail.width(), (height - trailHeight) / 2, trail.width(), trailHeight);
        }
        return height;
    }
    // When stacked, a child wider than the row is cut to the row's width and then asked for its
    // height there, so that wrapping text can grow downwards.
    const int leadWidth = std::min(lead.width(), width);
    const int trailWidth = std::min(trail.width(), width);
    const int leadHeight = grammarEndsHeight(m_leading, leadWidth);
    const int trailHeight = grammarEndsHeight(m_trailing, trailWidth);
    if (place) {
        m_leading->setGeometry(0, 0, leadWidth, leadHeight);
        m_trailing->setGeometry(0, leadHeight + kGrammarEndsGap / 2, trailWidth, trailHeight);
    }
    // Half the gap separates the two when stacked, so heights of 36 and 20 add up to 60.
    return leadHeight + kGrammarEndsGap / 2 + trailHeight;
}

int GrammarEnds::heightForWidth(int width) const
{
    return arrange(width, false);
}

int GrammarEnds::hintWidth() const
{
    // Equals the smallest width at which fitsAt() holds, so at its hinted width the row stands
    // side by side. The two sums have to change together.
    const int width = m_leading->sizeHint().width() + kGrammarEndsGap + m_trailing->sizeHint().width();
    return width;
}

QSize GrammarEnds::minimumSizeHint() const
{
    // The children can stack, so the wider minimum is enough, not the sum of both.
    return QSize(std::max(m_leading->minimumSizeHint().width(), m_trailing->minimumSizeHint().width()), 0);
}

void GrammarEnds::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // This is where the children are placed, at the width the widget really has.
    arrange(width(), true);
}
