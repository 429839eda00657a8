/*
 * Draws and lays out the parts of the atlas panel: the quiet line, the tab switch, the show-all
 * line, the number badge and the two kinds of list row. None of them decides what is selected; a
 * tap goes out through a callback, and the owner answers with setSelected(), setState() or
 * setActive(), or with new widgets. Fades run on an animation controller whose value from 0 to 1
 * is read at paint time, each change asking for a repaint. Both rows build on a shared card that
 * paints the raised background, and they recreate the child widgets whose look depends on the row
 * being unfolded or active.
 */
#include "features/atlas/presentation/widgets/atlas_panel_views.h"

#include "features/atlas/domain/atlas_panel_texts.h"
#include "features/atlas/presentation/widgets/atlas_isbe_section.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/material_glyph.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/semantic_button.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/animation_controller.h"
#include "utils/curves.h"
#include "utils/ticker.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <chrono>
#include <cmath>

namespace {

constexpr std::chrono::milliseconds kAtlasPanelFade(160);
constexpr int kAtlasSummaryLines = 2;
// Stands for "no limit" in practice, because the label takes a line count.
constexpr int kAtlasUnfoldedLines = 1000;
constexpr double kAtlasRowRadius = 10;

// The clamp holds t within the two colours should an animation value stray outside 0 to 1.
Color atlasFaded(Color from, Color to, double t)
{
    return lerpColor(from, to, std::clamp(t, 0.0, 1.0));
}

} // namespace

// While loading, the message is ignored and the padding is larger, 48 instead of 18 above and
// below. A missing message otherwise gives an empty line.
AtlasQuiet::AtlasQuiet(std::optional<QString> message, bool loading, QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    const int pad = loading ? 48 : 18;
    column->setContentsMargins(0, pad, 0, pad);
    m_label = plainTextLabel(
        loading ? AtlasPanelTexts::kLoading : message.value_or(QString()), fontPx(12.5), AppColors::textMuted(), this, true);
    m_label->setAlignment(Qt::AlignHCenter);
    column->addWidget(m_label);
}

QString AtlasQuiet::text() const
{
    return m_label->text();
}

AtlasSegments::AtlasSegments(
    QList<AtlasTabEntry> items, AtlasTab selected, std::function<void(AtlasTab)> onChanged, TickerProvider *ticker, QWidget *parent)
    : QWidget(parent)
    , m_items(std::move(items))
    , m_selected(selected)
    , m_previous(selected)
    , m_onChanged(std::move(onChanged))
    , m_move(new AnimationController(ticker ? *ticker : TickerProvider::system(), kAtlasPanelFade, this))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    // Starts at the end of the fade, so the first tab is shown fully chosen without moving.
    m_move->setValue(1.0);
    connect(m_move, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
}

// Starts a cross-fade from the old tab to the new one. Choosing the current tab again returns
// early and so does not restart a fade. The owner calls this after a tap; the tap itself changes
// nothing in this widget.
void AtlasSegments::setSelected(AtlasTab selected)
{
    if (selected == m_selected) {
        return;
    }
    // The old tab must be saved before it is overwritten, as painting needs both to fade one out
    // and the other in.
    m_previous = m_selected;
    m_selected = selected;
    m_move->setValue(0.0);
    MotionPolicy::animate(*m_move, 1.0, kAtlasPanelFade, Curves::easeOutCubic());
    update();
}

QSize AtlasSegments::sizeHint() const
{
    // The rounded-up text height plus 16 for room around the text and 6 for the 3-pixel inset at
    // top and bottom that segmentRect() takes off. A text height of 14.2 gives 15 + 22 = 37.
    return QSize(320, int(std::ceil(QFontMetricsF(fontPx(12, QFont::Bold)).height())) + 16 + 6);
}

// Painting and hit testing both use this box, so what is drawn is what can be tapped. With a width
// of 326 and three tabs, the inner width is 320, each segment is about 106.7 wide, and the one at
// index 1 starts at about 109.7.
QRectF AtlasSegments::segmentRect(qsizetype index) const
{
    const QRectF inner = QRectF(rect()).adjusted(3, 3, -3, -3);
    const double w = m_items.isEmpty() ? inner.width() : inner.width() / double(m_items.size());
    return QRectF(inner.left() + w * double(index), inner.top(), w, inner.height());
}

void AtlasSegments::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(toQColor(AppColors::border()), 1));
    painter.setBrush(toQColor(AppColors::surfaceLight()));
    // Half a pixel in on each side puts the 1-pixel outline on whole pixels, inside the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    const QFont labelFont = fontPx(12, QFont::Bold);
    const QFont countFont = fontPx(12, QFont::DemiBold);
    const double t = m_move->value();
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        const AtlasTabEntry &item = m_items[i];
        // The selected tab is tested first, which matters at the start, when both members name the
        // same tab and it must get the full value. Partway through, at t = 0.25, the new tab has
        // 0.25 and the old one 0.75.
        const double on = item.tab == m_selected ? t : item.tab == m_previous ? 1.0 - t : 0.0;
        const QRectF box = segmentRect(i);
        if (on > 0) {
            painter.setPen(QPen(toQColor(AppColors::primary().withOpacity(on)), 1));
            painter.setBrush(toQColor(AppColors::background().withOpacity(on)));
            painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
        }
        const QString label = item.label;
        const QString count = QStringLiteral("  ") + QString::number(item.count);
        const QFontMetricsF labelMetrics(labelFont);
        const QFontMetricsF countMetrics(countFont);
        const double room = std::max(0.0, box.width() - 12);
        const double countWidth = countMetrics.horizontalAdvance(count);
        // The count keeps its full width and only the label is cut. In a box 100 wide the room is
        // 88; a count of 20 leaves 68 for the label.
        const QString shownLabel = labelMetrics.elidedText(label, Qt::ElideRight, std::max(0.0, room - countWidth));
        const double total = labelMetrics.horizontalAdvance(shownLabel) + countWidth;
        // Centres label and count as one unit. The cap at room keeps the text from starting less
        // than 6 pixels inside the box, even when the count alone is wider than the room.
        const double left = box.left() + (box.width() - std::min(total, room)) / 2;
        painter.setFont(labelFont);
        painter.setPen(toQColor(item.tab == m_selected ? AppColors::text() : AppColors::textMuted()));
        painter.drawText(QRectF(left, box.top(), total, box.height()), Qt::AlignLeft | Qt::AlignVCenter, shownLabel);
        painter.setFont(countFont);
        painter.setPen(toQColor(AppColors::textMuted()));
        painter.drawText(QRectF(left + labelMetrics.horizontalAdvance(shownLabel), box.top(), countWidth + 2, box.height()),
            Qt::AlignLeft | Qt::AlignVCenter, count);
    }
}

// Reports the segment under the point of release. The 3-pixel rim belongs to no segment, and a
// point on the edge between two goes to the left one, because the loop stops at the first hit.
// Without a callback nothing happens.
void AtlasSegments::mouseReleaseEvent(QMouseEvent *event)
{
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        if (segmentRect(i).contains(event->position()) && m_onChanged) {
            m_onChanged(m_items[i].tab);
            return;
        }
    }
}

// The text is fixed here from the flag; the panel creates a new line whenever the flag changes.
// While all rows are shown it offers the way back to ten.
AtlasShowAll::AtlasShowAll(bool showAll, qsizetype count, const QString &noun, std::function<void()> onTap, QWidget *parent)
    : PressableBase(parent)
    , m_text(showAll ? AtlasPanelTexts::kShowTen : AtlasPanelTexts::showAll(count, noun))
{
    markAsSemanticButton(this, m_text);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setOnTap(std::move(onTap));
}

QSize AtlasShowAll::sizeHint() const
{
    // The 20 extra pixels are the 10 above and below that paintEvent() leaves around the text.
    return QSize(200, int(std::ceil(QFontMetricsF(fontPx(12.5, QFont::Bold)).height())) + 20);
}

void AtlasShowAll::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(fontPx(12.5, QFont::Bold));
    painter.setPen(toQColor(AppColors::primary()));
    painter.drawText(QRectF(rect()).adjusted(0, 10, 0, -10), Qt::AlignCenter, m_text);
}

AtlasBadge::AtlasBadge(QString text, bool people, bool pinned, QWidget *parent)
    : QWidget(parent)
    , m_text(std::move(text))
    , m_people(people)
    , m_pinned(pinned)
{
    setFixedSize(22, 22);
}

void AtlasBadge::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Color tone = m_people ? AppColors::accent() : AppColors::primary();
    const Color ring = m_pinned ? tone : AppColors::textMuted();
    painter.setPen(QPen(toQColor(ring), 1));
    painter.setBrush(m_pinned ? QBrush(toQColor(tone)) : QBrush(Qt::NoBrush));
    // A diameter of 21 with a 1-pixel pen fills the fixed 22-pixel square exactly, so the ring is
    // not clipped.
    painter.drawEllipse(QRectF(0.5, 0.5, 21, 21));
    painter.setFont(fontPx(10.5, QFont::ExtraBold));
    // On a filled badge the number's colour is chosen against the fill; an empty one has no fill
    // to contrast with, so the number takes the ring's muted colour.
    painter.setPen(toQColor(m_pinned ? legibleOn(tone) : AppColors::textMuted()));
    painter.drawText(QRectF(rect()), Qt::AlignCenter, m_text);
}

AtlasRowCard::AtlasRowCard(std::function<void()> onTap, TickerProvider *ticker, QWidget *parent)
    : PressableBase(parent)
    , m_fill(new AnimationController(ticker ? *ticker : TickerProvider::system(), kAtlasPanelFade, this))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    setOnTap(std::move(onTap));
    connect(m_fill, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
}

// raised() answers with the new state at once, while the painted fill follows over the fade.
// Repeating the current state leaves a running fade alone.
void AtlasRowCard::setRaised(bool raised)
{
    if (raised == m_raised) {
        return;
    }
    m_raised = raised;
    MotionPolicy::animate(*m_fill, raised ? 1.0 : 0.0, kAtlasPanelFade, Curves::easeOutCubic());
    update();
}

// Sets flag and fill together, so a following setRaised() with the same value returns early and
// starts no fade. The row constructors rely on this to appear in their final state.
void AtlasRowCard::setRaisedNow(bool raised)
{
    m_raised = raised;
    m_fill->setValue(raised ? 1.0 : 0.0);
    update();
}

void AtlasRowCard::paintEvent(QPaintEvent *)
{
    const double t = m_fill->value();
    // A card fully at rest paints no background at all, not even an outline.
    if (t <= 0) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Scales the border's own alpha by the fade instead of replacing it: a border alpha of 51 is
    // an opacity of 0.2, which becomes 0.1 at t = 0.5.
    painter.setPen(QPen(toQColor(AppColors::border().withOpacity(t * AppColors::border().a / 255.0)), 1));
    painter.setBrush(toQColor(atlasFaded(AppColors::surfaceLight().withAlpha(0), AppColors::surfaceLight(), t)));
    // The bottom edge stops 4 pixels short, which leaves the gap between neighbouring rows. The
    // rows add the same 4 to their bottom margin to keep their content centred on the card.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -4.5), kAtlasRowRadius, kAtlasRowRadius);
}

AtlasEntityRow::AtlasEntityRow(
    int number, AtlasMention mention, bool selected, bool expanded, std::function<void()> onTap, TickerProvider *ticker, QWidget *parent)
    : AtlasRowCard(std::move(onTap), ticker, parent)
    , m_mention(std::move(mention))
{
    const AtlasEntity &entity = m_mention.entity;
    markAsSemanticButton(this, QStringLiteral("%1. %2").arg(number).arg(entity.name));
    m_outer = new QVBoxLayout(this);
    m_outer->setContentsMargins(8, 9, 8, 9 + 4);
    m_outer->setSpacing(0);
    m_line = new QHBoxLayout;
    m_line->setSpacing(0);
    // An entity without a position has no pin on the map, and its badge stays unfilled.
    m_badge = new AtlasBadge(QString::number(number), entity.kind == AtlasKind::people, entity.position().has_value(), this);
    m_line->addWidget(m_badge, 0, Qt::AlignTop);
    m_line->addSpacing(10);
    m_column = new QVBoxLayout;
    m_column->setSpacing(0);
    m_column->addWidget(plainTextLabel(entity.name, fontPx(14.5, QFont::Bold), AppColors::text(), this, true));
    m_column->addSpacing(2);
    m_meta = plainTextLabel(AtlasPanelTexts::metaLine(m_mention), fontPx(11.5), AppColors::textMuted(), this, true);
    m_column->addWidget(m_meta);
    m_line->addLayout(m_column, 1);
    m_outer->addLayout(m_line);
    setRaisedNow(selected);
    m_expanded = expanded;
    // The raise is already settled by now, so this call only places the parts that depend on
    // folding; it gets past the early return because m_chevron is still null.
    setState(selected, expanded);
}

// Selection and unfolding are separate: the card may change its raise while the fold stays as it
// is, and then the chevron, summary and article are left untouched.
void AtlasEntityRow::setState(bool selected, bool expanded)
{
    setRaised(selected);
    if (expanded == m_expanded && m_chevron) {
        return;
    }
    m_expanded = expanded;
    placeSummaryAndArticle();
}

// Rebuilds the chevron and the summary for the current fold, since icon and line limit are given
// to them on creation. The article is treated differently: it is created on unfolding, kept if it
// is there already, and deleted on folding.
void AtlasEntityRow::placeSummaryAndArticle()
{
    delete m_chevron;
    m_chevron
        = new MaterialGlyph(m_expanded ? QStringLiteral("expand_less") : QStringLiteral("expand_more"), AppColors::textMuted(), 18, this);
    m_line->addWidget(m_chevron, 0, Qt::AlignTop);
    delete m_summaryBox;
    m_summaryBox = nullptr;
    // The label was a child of the deleted box and went with it, so this pointer must be cleared
    // even when no new summary follows; summary() then returns null.
    m_summary = nullptr;
    if (!m_mention.entity.summary.isEmpty()) {
        m_summaryBox = new QWidget(this);
        auto *box = new QVBoxLayout(m_summaryBox);
        box->setContentsMargins(0, 5, 0, 0);
        m_summary = new ElidedTextLabel(m_mention.entity.summary, fontPx(12.5), toQColor(AppColors::textSecondary()),
            m_expanded ? kAtlasUnfoldedLines : kAtlasSummaryLines, 1.35, m_summaryBox);
        box->addWidget(m_summary);
        m_column->addWidget(m_summaryBox);
    }
    // Also guards the dereference of articleId below, as an entity may have none.
    const bool wantsArticle = m_expanded && m_mention.entity.articleId;
    if (!wantsArticle) {
        delete m_articleBox;
        m_articleBox = nullptr;
        m_article = nullptr;
    } else if (!m_article) {
        m_articleBox = new QWidget(this);
        auto *indent = new QHBoxLayout(m_articleBox);
        // The 22-pixel badge and the 10-pixel gap after it make 32, so the article starts at the
        // same left edge as the name.
        indent->setContentsMargins(32, 0, 0, 0);
        m_article = new AtlasIsbeSection(*m_mention.entity.articleId, nullptr, m_articleBox);
        indent->addWidget(m_article);
        m_outer->addWidget(m_articleBox);
    }
    // The row's height has changed, and the surrounding layout has to ask for its size again.
    updateGeometry();
}

QString AtlasEntityRow::metaText() const
{
    return m_meta->text();
}

AtlasJourneyRow::AtlasJourneyRow(AtlasJourney journey, bool active, std::function<void()> onTap, TickerProvider *ticker, QWidget *parent)
    : AtlasRowCard(std::move(onTap), ticker, parent)
    , m_journey(std::move(journey))
{
    markAsSemanticButton(this, m_journey.title);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(8, 9, 8, 9 + 4);
    m_line = new QHBoxLayout;
    m_line->setSpacing(0);
    m_line->addSpacing(0);
    m_line->addSpacing(10);
    m_column = new QVBoxLayout;
    m_column->setSpacing(0);
    m_column->addWidget(plainTextLabel(m_journey.title, fontPx(14.5, QFont::Bold), AppColors::text(), this, true));
    m_column->addSpacing(2);
    m_column->addWidget(plainTextLabel(metaText(), fontPx(11.5), AppColors::textMuted(), this, true));
    m_column->addSpacing(5);
    m_line->addLayout(m_column, 1);
    outer->addLayout(m_line);
    setRaisedNow(active);
    // Must follow setRaisedNow(), because the icon's colour and the route's line limit are read
    // from raised().
    placeRoute();
}

// The early return keeps the icon and route of rows whose state did not change, which matters as
// the panel calls this on each journey row at every refresh.
void AtlasJourneyRow::setActive(bool active)
{
    if (active == raised() && m_route) {
        return;
    }
    setRaised(active);
    placeRoute();
}

// Recreates the icon and the stops for the current raised state. Deleting the old icon removes it
// from the line, so inserting at 0 puts the new one back in front of the spacing. The route is the
// last item of its column, so appending it again keeps its place.
void AtlasJourneyRow::placeRoute()
{
    delete m_icon;
    m_icon = new MaterialGlyph(QStringLiteral("route"), raised() ? AppColors::primary() : AppColors::textMuted(), 20, this);
    m_line->insertWidget(0, m_icon, 0, Qt::AlignTop);
    delete m_route;
    m_route = new ElidedTextLabel(
        routeText(), fontPx(12.5), toQColor(AppColors::textSecondary()), raised() ? kAtlasUnfoldedLines : kAtlasSummaryLines, 1.35, this);
    m_column->addWidget(m_route);
    updateGeometry();
}

QString AtlasJourneyRow::metaText() const
{
    return AtlasPanelTexts::journeyMeta(m_journey);
}

QString AtlasJourneyRow::routeText() const
{
    return AtlasPanelTexts::routeLine(m_journey);
}
