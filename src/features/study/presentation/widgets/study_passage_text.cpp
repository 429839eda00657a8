/*
 * Shows a passage cut to two lines that a click opens into a scrolling box if it runs longer. Two
 * labels hold the same text, one for the cut view and one inside the scroll area, and
 * placeChildren() shows at most one of them. relayout() decides whether the text overflows, sets
 * the target height and may start the height animation, whose ticks make the layout read
 * sizeHint() again. LivePassageTextView feeds such a view from a loader.
 */
#include "features/study/presentation/widgets/study_passage_text.h"

#include "features/study/application/live_passage_text.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_scroll_area.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/animation_controller.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace std::chrono_literals;

namespace {

constexpr int kPassageSideMargin = 2;
constexpr int kPassageBottomMargin = 18;
constexpr int kPassageBarWidth = 3;
constexpr int kPassageGap = 10;
constexpr int kPassageChevronWidth = 22;
constexpr double kPassageLineHeight = 1.4;
constexpr auto kPassageResize = 180ms;

QFont passageTextFont()
{
    return fontPx(13);
}

// Whether the text, laid out in its style at the width, runs past two lines.
bool passageTextRunsPastTwoLines(const QString &text, int width)
{
    QTextLayout layout(text, passageTextFont());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    int lines = 0;
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) {
            break;
        }
        line.setLineWidth(width);
        // Stops at the third line, which already settles the answer, so a long passage costs no
        // more to test than a short one.
        if (++lines > 2) {
            break;
        }
    }
    layout.endLayout();
    return lines > 2;
}

} // namespace

StudyPassageText::StudyPassageText(const QString &text, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_lines(new ElidedTextLabel(QString(), passageTextFont(), toQColor(AppColors::textSecondary()), 2, kPassageLineHeight, this))
    , m_scroll(plainScrollArea(this))
    , m_whole(new ElidedTextLabel(QString(), passageTextFont(), toQColor(AppColors::textSecondary()), 100000, kPassageLineHeight))
    , m_height(new AnimationController(ticker ? *ticker : TickerProvider::system(), kPassageResize, this))
    , m_turn(new AnimationController(ticker ? *ticker : TickerProvider::system(), kPassageResize, this))
{
    setObjectName(QStringLiteral("StudyPassageText"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_lines->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The thumb shows whether or not the pointer is over the box.
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto *holder = new QWidget;
    auto *column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 10, 0);
    // The label was made without a parent; the layout gives it to the holder.
    column->addWidget(m_whole);
    column->addStretch(1);
    setPlainScrollContent(m_scroll, holder);
    m_scroll->hide();
    // On each tick updateGeometry() has the layout fetch the interpolated height, and
    // placeChildren() fits the visible child to the current height.
    connect(m_height, &AnimationController::valueChanged, this, [this] {
        updateGeometry();
        placeChildren();
    });
    connect(m_turn, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    setText(text);
}

StudyPassageText::~StudyPassageText() = default;

void StudyPassageText::setText(const QString &text)
{
    // Qt treats a null QString as equal to an empty one, so the isNull() test lets the
    // constructor's first call through even for empty text.
    if (text == m_text && !m_text.isNull()) {
        return;
    }
    m_text = text;
    // New text starts collapsed and without animation. The labels are filled before relayout(),
    // which measures m_lines.
    m_expanded = false;
    m_turn->setValue(0);
    m_lines->setText(text);
    m_whole->setText(text);
    relayout(false);
}

QScrollArea *StudyPassageText::scrollBox() const
{
    return m_expanded && m_overflows ? m_scroll : nullptr;
}

int StudyPassageText::expandedBoxHeight() const
{
    const QWidget *top = window();
    const double screenHeight = top && top != this ? top->height() : 800;
    // A window 500 high gives 175; one 800 high would give 280 and is capped at 190. A view
    // without an enclosing window counts as 800.
    return int(std::floor(std::min(screenHeight * 0.35, 190.0)));
}

double StudyPassageText::chevronTurns() const
{
    return 0.5 * m_turn->value();
}

// The height at rest for the current flags, so m_overflows and m_expanded must be up to date
// first. At a width of 300 an overflowing text gets 300 - 4 - 3 - 10 - 22 = 261 for its body; a
// body 36 high then gives 54.
int StudyPassageText::naturalHeight() const
{
    if (m_text.isEmpty()) {
        return 0;
    }
    const int bodyWidth = std::max(1, width() - 2 * kPassageSideMargin - kPassageBarWidth - kPassageGap - (m_overflows ? kPassageChevronWidth : 0));
    const int body = m_expanded && m_overflows ? expandedBoxHeight() : m_lines->heightForWidth(bodyWidth);
    return body + kPassageBottomMargin;
}

QSize StudyPassageText::sizeHint() const
{
    const double t = m_height->value();
    // Halfway from 54 to 208 this reports 131. At rest the height comes straight from the content.
    const int height = m_height->isAnimating() ? int(std::lround(m_fromHeight + (m_toHeight - m_fromHeight) * t)) : naturalHeight();
    return QSize(200, height);
}

QSize StudyPassageText::minimumSizeHint() const
{
    return QSize(0, sizeHint().height());
}

void StudyPassageText::relayout(bool animate)
{
    // The overflow test keeps the chevron's room whether or not it shows, so showing it
    // never changes the answer.
    const int available = width() - 2 * kPassageSideMargin;
    const int measured = std::max(1, available - kPassageBarWidth - kPassageGap - kPassageChevronWidth);
    m_overflows = !m_text.isEmpty() && width() > 0 && passageTextRunsPastTwoLines(m_text, measured);
    if (!m_overflows) {
        m_expanded = false;
    }
    // Has to be read before m_toHeight is overwritten. A click during a running animation starts
    // from the height shown at that moment, so the box does not jump.
    const double before = m_height->isAnimating() ? sizeHint().height() : m_toHeight;
    m_toHeight = naturalHeight();
    if (animate && before != m_toHeight) {
        m_fromHeight = before;
        m_height->setValue(0);
        MotionPolicy::animate(*m_height, 1.0, kPassageResize, Curves::easeOut());
    }
    setMinimumHeight(0);
    updateGeometry();
    placeChildren();
    update();
}

void StudyPassageText::placeChildren()
{
    const int left = kPassageSideMargin + kPassageBarWidth + kPassageGap;
    const int bodyWidth = std::max(1, width() - left - kPassageSideMargin - (m_overflows ? kPassageChevronWidth : 0));
    // The layout may give less height than asked, so the body is held at 0 or more.
    const int shown = std::max(0, height() - kPassageBottomMargin);
    const bool box = m_expanded && m_overflows;
    m_lines->setVisible(!box && !m_text.isEmpty());
    m_scroll->setVisible(box);
    if (box) {
        // Anchored at the top: the box keeps its full height and is cut while it grows.
        m_scroll->setGeometry(left, 0, bodyWidth, std::min(shown, expandedBoxHeight()));
    } else {
        m_lines->setGeometry(left, 0, bodyWidth, std::min(shown, m_lines->heightForWidth(bodyWidth)));
    }
}

void StudyPassageText::resizeEvent(QResizeEvent *)
{
    relayout(false);
}

void StudyPassageText::mouseReleaseEvent(QMouseEvent *event)
{
    // A release outside the view does nothing, so a press can be called off by dragging away. Text
    // that fits in two lines does not react.
    if (event->button() != Qt::LeftButton || !m_overflows || !rect().contains(event->position().toPoint())) {
        return;
    }
    m_expanded = !m_expanded;
    // The chevron runs on its own controller from its current value, so a quick second click turns
    // it back from where it is.
    MotionPolicy::animate(*m_turn, m_expanded ? 1.0 : 0.0, kPassageResize, Curves::easeOut());
    relayout(true);
}

void StudyPassageText::paintEvent(QPaintEvent *)
{
    if (m_text.isEmpty()) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double barHeight = std::max(0, height() - kPassageBottomMargin);
    QPainterPath bar;
    bar.addRoundedRect(QRectF(kPassageSideMargin, 0, kPassageBarWidth, barHeight), 2, 2);
    painter.fillPath(bar, toQColor(AppColors::primary()));
    if (!m_overflows) {
        return;
    }
    const QRectF chevron(width() - kPassageSideMargin - kPassageChevronWidth, 0, kPassageChevronWidth, 18);
    const QRectF icon(chevron.right() - 18, chevron.top(), 18, 18);
    painter.save();
    // Moving the origin to the icon's centre and back makes it turn in place; a fully open view
    // gives 0.5 turns, or 180 degrees.
    painter.translate(icon.center());
    painter.rotate(360.0 * chevronTurns());
    painter.translate(-icon.center());
    MaterialIcons::paint(painter, icon, QStringLiteral("keyboard_arrow_down"), toQColor(AppColors::textMuted()), 18);
    painter.restore();
}

LivePassageTextView::LivePassageTextView(BibleTextSource *source, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_loader(new LivePassageText(source, this))
    , m_view(new StudyPassageText(QString(), this, ticker))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    connect(m_loader, &LivePassageText::textChanged, m_view, &StudyPassageText::setText);
}

void LivePassageTextView::setInputs(const BiblePassage &passage, const QString &translationId)
{
    m_loader->setInputs(passage, translationId);
    // Takes the loader's present text at once, besides the signal that brings later changes. If
    // the signal has already delivered the same text, setText() returns early and an open box
    // stays open.
    m_view->setText(m_loader->text());
}
