/*
 * Shows saved documents and saved sections as sideways rails over a common footer of dots, a count
 * and "See all". The documents rail listens to its scroll bar and works out the dots from range,
 * position and viewport width; the sections rail listens to its page view. Both end in the
 * footer's setDots(), which adjusts the number of dots and animates the active one. A rail without
 * entries hides itself and builds neither content nor footer.
 */
#include "features/confessions/presentation/widgets/confessions_saved_rails.h"

#include "features/confessions/presentation/widgets/confession_card_grid.h"
#include "features/confessions/presentation/widgets/confession_featured_card.h"
#include "features/confessions/presentation/widgets/confession_saved_section_card.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/material_glyph.h"
#include "shared/widgets/page_view.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/plain_text_label.h"
#include "theme/color_conversion.h"
#include "utils/animation_controller.h"
#include "utils/ticker.h"

#include <QAbstractButton>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int kRailDotHeight = 6;
constexpr int kRailDotGap = 5;
constexpr double kRailDotWide = 16;
constexpr double kRailDotNarrow = 6;

// "See all" and a chevron, compact: 8 across, at least 32 high.
class SeeAllButton : public QAbstractButton
{
public:
    explicit SeeAllButton(QWidget *parent)
        : QAbstractButton(parent)
    {
        setObjectName(QStringLiteral("ConfessionsSeeAll"));
        setText(ConfessionsSavedStripFooter::kSeeAll);
        setAccessibleName(text());
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    // Text width rounded up, plus 8 of padding on both sides, plus 16 for the chevron: a text 41.3
    // wide gives 42 + 16 + 16 = 74.
    QSize sizeHint() const override
    {
        const QFontMetricsF metrics(face());
        return {int(std::ceil(metrics.horizontalAdvance(text()))) + 16 + 16, 32};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The wash comes first, so that text and chevron lie over it.
        paintConfessionTextButtonWash(painter, *this);
        const QColor ink = toQColor(AppColors::primary());
        painter.setFont(face());
        painter.setPen(ink);
        // Starts after the left padding and ends 24 before the right edge, which leaves 16 for the
        // chevron and 8 of padding.
        const QRectF words(8, 0, width() - 16 - 16, height());
        painter.drawText(words, Qt::AlignVCenter | Qt::AlignLeft, text());
        // The chevron, drawn as two strokes at 16.
        const QPointF tip(width() - 8 - 6, height() / 2.0);
        painter.setPen(QPen(ink, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // Two strokes meeting at the tip, 14 from the right edge, so the chevron points right.
        painter.drawPolyline(QList<QPointF>{tip + QPointF(-3.5, -4.5), tip, tip + QPointF(-3.5, 4.5)});
    }

private:
    static QFont face() { return fontPx(12, QFont::Bold); }
};

} // namespace

// Paints the feedback behind a text button: nothing at rest, a light tint under the pointer and
// twice that while pressed, where pressed wins over hover. The painter's pen and brush are
// restored, so callers may call it in the middle of their own painting.
void paintConfessionTextButtonWash(QPainter &painter, const QAbstractButton &button)
{
    if (!button.isDown() && !button.underMouse()) {
        return;
    }
    QColor wash = toQColor(AppColors::primary());
    wash.setAlphaF(button.isDown() ? 0.16 : 0.08);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(wash);
    painter.drawRoundedRect(QRectF(button.rect()), 8, 8);
    painter.restore();
}

// ---- Dot -------------------------------------------------------------------------------

_Dot::_Dot(bool active, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_active(active)
    , m_motion(new AnimationController(ticker ? *ticker : TickerProvider::system(), std::chrono::milliseconds(kMs), this))
{
    setObjectName(QStringLiteral("ConfessionsRailDot"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Clicks and drags on a dot pass through to the widget beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Set directly and before the connection below, so a new dot stands in its final look from the
    // first frame instead of growing into it.
    m_motion->setValue(active ? 1 : 0);
    connect(m_motion, &AnimationController::valueChanged, this, [this] { update(); });
}

void _Dot::setActive(bool active)
{
    // An unchanged state leaves the motion alone, which lets setDots() call this on every dot
    // without restarting anything.
    if (active == m_active) {
        return;
    }
    m_active = active;
    if (active) {
        m_motion->forward();
    } else {
        m_motion->reverse();
    }
}

// Follows the motion between the two widths: at 0.5 the bar is 6 + 10 * 0.5 = 11 wide.
double _Dot::barWidth() const
{
    return kRailDotNarrow + (kRailDotWide - kRailDotNarrow) * m_motion->value();
}

// The hint is 16 + 5 = 21 wide in either state, so a growing bar does not shift its neighbours.
// The gap is part of the dot because the dot row itself has a spacing of 0.
QSize _Dot::sizeHint() const
{
    return {int(kRailDotWide) + kRailDotGap, kRailDotHeight};
}

void _Dot::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor color = toQColor(AppColors::primary());
    // Opacity moves with the width, from 0.28 at rest to 1 when active.
    color.setAlphaF(0.28 + 0.72 * m_motion->value());
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    // Drawn from the left edge, so what the bar leaves of the 21 is the space before the next dot:
    // 5 beside an active dot, 15 beside a resting one.
    const QRectF bar(0, (height() - kRailDotHeight) / 2.0, barWidth(), kRailDotHeight);
    painter.drawRoundedRect(bar, kRailDotHeight / 2.0, kRailDotHeight / 2.0);
}

// ---- Footer ----------------------------------------------------------------------------

ConfessionsSavedStripFooter::ConfessionsSavedStripFooter(
    int dotCount, int activeDot, const QString &label, std::function<void()> onSeeAll, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ConfessionsSavedStripFooter"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_dotRow = new QHBoxLayout;
    m_dotRow->setContentsMargins(0, 0, 0, 0);
    m_dotRow->setSpacing(0);
    row->addLayout(m_dotRow);
    row->addStretch(1);
    m_label = plainTextLabel(label, fontPx(11, QFont::DemiBold), AppColors::textMuted(), this);
    row->addWidget(m_label, 0, Qt::AlignVCenter);
    row->addSpacing(4);
    m_seeAll = new SeeAllButton(this);
    // The callback is captured by value, so the button does not depend on the constructor's
    // argument; an empty one makes the click do nothing.
    connect(m_seeAll, &QAbstractButton::clicked, this, [onSeeAll] {
        if (onSeeAll) {
            onSeeAll();
        }
    });
    row->addWidget(m_seeAll, 0, Qt::AlignVCenter);
    setDots(dotCount, activeDot);
}

// Brings the row to the given number of dots, reusing those already there so that a change of the
// active one can animate.
void ConfessionsSavedStripFooter::setDots(int dotCount, int activeDot)
{
    // A single page needs no dots, so a count of 1 shows none, just like 0.
    const int shown = dotCount > 1 ? dotCount : 0;
    // An index outside the range moves to the nearest dot: 7 with three dots becomes 2. The inner
    // max() keeps the upper bound at 0 for a count of 0, since std::clamp requires bounds in
    // order.
    const int active = std::clamp(activeDot, 0, std::max(0, dotCount - 1));
    while (m_dots.size() > shown) {
        // Deleting a widget also takes it out of its layout and its parent.
        delete m_dots.takeLast();
    }
    while (m_dots.size() < shown) {
        // The list's size is the index the new dot will have, so it is created in its right state;
        // the loop below then moves only the dots that were there before.
        auto *dot = new _Dot(m_dots.size() == active, this);
        m_dots.append(dot);
        m_dotRow->addWidget(dot, 0, Qt::AlignVCenter);
    }
    for (int i = 0; i < m_dots.size(); ++i) {
        m_dots.at(i)->setActive(i == active);
    }
}

// Answers -1 when no dots are shown, which is the case for fewer than two pages.
int ConfessionsSavedStripFooter::activeDot() const
{
    for (int i = 0; i < m_dots.size(); ++i) {
        if (m_dots.at(i)->isActive()) {
            return i;
        }
    }
    return -1;
}

QString ConfessionsSavedStripFooter::label() const
{
    return m_label->text();
}

// ---- Featured row ----------------------------------------------------------------------

ConfessionsFeaturedRow::ConfessionsFeaturedRow(
    QList<ConfessionDocument> documents, ConfessionOpenDocument onOpen, bool desktop, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ConfessionsFeaturedRow"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // Each tap handler holds its own copy of the document and the callback, because the list
    // passed in is gone once the constructor returns.
    const auto tapFor = [onOpen](const ConfessionDocument &document) {
        return [onOpen, document] {
            if (onOpen) {
                onOpen(document);
            }
        };
    };
    if (desktop) {
        // Without documents the desktop form stays an empty column and makes no grid, whereas the
        // narrow form below builds its scroller in any case.
        if (documents.isEmpty()) {
            return;
        }
        m_grid = new ConfessionCardGrid([](int) { return 3; }, std::nullopt, 12, this);
        for (const ConfessionDocument &document : documents) {
            auto *tile = new ConfessionFeaturedTile(document, tapFor(document));
            m_items.append(tile);
            m_grid->add(tile);
        }
        column->addWidget(m_grid);
        return;
    }
    m_scroller = plainScrollArea(this);
    m_scroller->setObjectName(QStringLiteral("ConfessionsFeaturedScroller"));
    m_scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroller->setFixedHeight(kRowHeight);
    auto *strip = new QWidget;
    strip->setAutoFillBackground(false);
    auto *row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    for (const ConfessionDocument &document : documents) {
        auto *card = new ConfessionFeaturedCard(document, tapFor(document), strip);
        m_items.append(card);
        row->addWidget(card, 0, Qt::AlignTop);
    }
    // Takes up spare width, so a few cards stay at the left instead of spreading out.
    row->addStretch(1);
    m_scroller->setWidget(strip);
    column->addWidget(m_scroller);
}

// ---- Documents rail --------------------------------------------------------------------

ConfessionsSavedDocumentsRail::ConfessionsSavedDocumentsRail(
    QList<ConfessionDocument> documents, ConfessionOpenDocument onOpen, std::function<void()> onSeeAll, bool desktop, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ConfessionsSavedDocumentsRail"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Hidden explicitly, so that showing the parent does not bring up an empty rail.
    if (documents.isEmpty()) {
        hide();
        return;
    }
    // Read before the list is moved into the row below, after which its size no longer tells the
    // number of documents.
    const int count = int(documents.size());
    m_row = new ConfessionsFeaturedRow(std::move(documents), std::move(onOpen), desktop, this);
    column->addWidget(m_row);
    column->addSpacing(10);
    m_footer = new ConfessionsSavedStripFooter(
        m_dots.pageCount, m_dots.page, QString::number(count) + QStringLiteral(" saved"), std::move(onSeeAll), this);
    column->addWidget(m_footer);
    // The desktop grid has no scroller, so nothing is connected there and the dots keep their
    // starting state.
    if (QScrollArea *scroller = m_row->scroller()) {
        QScrollBar *bar = scroller->horizontalScrollBar();
        // The listener lives as long as the rail: both go with it.
        connect(bar, &QScrollBar::valueChanged, this, &ConfessionsSavedDocumentsRail::syncDots);
        // A resize or a late layout can change the number of pages without moving the position, so
        // the range is watched too.
        connect(bar, &QScrollBar::rangeChanged, this, &ConfessionsSavedDocumentsRail::syncDots);
    }
}

void ConfessionsSavedDocumentsRail::syncDots()
{
    QScrollArea *scroller = m_row ? m_row->scroller() : nullptr;
    if (!scroller) {
        return;
    }
    const QScrollBar *bar = scroller->horizontalScrollBar();
    // Scrolling reports many positions that leave the dots as they are; the footer is touched, and
    // the update counted, only when _syncDots answers true.
    if (_syncDots(m_dots, bar->maximum(), bar->value(), scroller->viewport()->width())) {
        ++m_footerUpdates;
        m_footer->setDots(m_dots.pageCount, m_dots.page);
    }
}

// Queues one sync at each show. The rail is the timer's context object, so a rail destroyed before
// the timer fires is not called.
void ConfessionsSavedDocumentsRail::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Once after the first frame, when the row knows its viewport.
    QTimer::singleShot(0, this, &ConfessionsSavedDocumentsRail::syncDots);
}

// ---- Sections rail ---------------------------------------------------------------------

ConfessionsSavedSectionsRail::ConfessionsSavedSectionsRail(
    QList<ConfessionSavedSection> sections, ConfessionOpenSection onOpen, std::function<void()> onSeeAll, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ConfessionsSavedSectionsRail"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (sections.isEmpty()) {
        hide();
        return;
    }
    const int count = int(sections.size());
    QList<PageView::PageBuilder> builders;
    for (int i = 0; i < count; ++i) {
        // Each builder captures its own copy of the section and the flag, so it can run after this
        // constructor has returned.
        const ConfessionSavedSection item = sections.at(i);
        const bool last = i == count - 1;
        // The right margin forms the gap between cards and is left out on the last: three sections
        // get 10, 10 and 0.
        builders.append(
            [item, last, onOpen] { return ConfessionSavedSectionCard::opening(item, onOpen, QMargins(0, 0, last ? 0 : 10, 0), true); });
    }
    m_pages = new PageView(std::move(builders), 0, this);
    m_pages->setViewportFraction(kPageFraction);
    m_pages->setFixedHeight(kPageHeight);
    column->addWidget(m_pages);
    column->addSpacing(10);
    // Worked out once, from a section count that does not change during the rail's life, and
    // captured by the handler below.
    const int dotCount = confessionSectionsRailDotCount(count);
    m_footer = new ConfessionsSavedStripFooter(dotCount, 0, QString::number(count) + QStringLiteral(" saved"), std::move(onSeeAll), this);
    column->addWidget(m_footer);
    // The page is mapped to a dot instead of used as the index, because the number of dots comes
    // from its own rule and need not equal the number of sections.
    connect(m_pages, &PageView::pageChanged, this, [this, dotCount](int page) {
        m_page = page;
        m_footer->setDots(dotCount, confessionRailActiveDot(page, dotCount));
    });
}
