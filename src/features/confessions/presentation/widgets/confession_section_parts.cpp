/*
 * Measures, paints and hit-tests the small pieces of a section row, with the owner supplying the
 * position on each call. Painting and measuring read the same source: one progress value from 0 to
 * 1 drives the pill's width, fade and offsets, and one cell calculation serves both the drawing of
 * the action bar and the lookup of a tapped point. Wrapped text must be laid out to a width before
 * it is painted. Painter state is saved and restored around each piece, so pens, brushes and
 * transforms don't leak into the next one.
 */
#include "features/confessions/presentation/widgets/confession_section_parts.h"

#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/page_header.h"
#include "shared/widgets/text_line_layout.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/animation_controller.h"
#include "utils/curves.h"
#include "utils/ticker.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTextLine>

#include <cmath>

#include <array>

namespace {

constexpr double kPillPadX = 10;
constexpr double kPillPadY = 4;
constexpr double kPillIcon = 14;
constexpr double kPillIconGap = 5;

constexpr double kActionIconFull = 20;
constexpr double kActionIconCompact = 18;
constexpr double kCompactEntryWidth = 34;

// Replaces the colour's own alpha instead of multiplying it, so 0.30 gives 30 % opacity whatever
// the colour carried before.
QColor partsAlpha(Color colour, double alpha)
{
    QColor c = toQColor(colour);
    c.setAlphaF(alpha);
    return c;
}

QString actionIconOf(ConfessionSectionActions::Entry entry, bool bookmarked)
{
    switch (entry) {
    case ConfessionSectionActions::Entry::share:
        return shareIconFor(nullptr);
    case ConfessionSectionActions::Entry::copy:
        return QStringLiteral("content_copy");
    case ConfessionSectionActions::Entry::bookmark:
        return bookmarked ? QStringLiteral("bookmark") : QStringLiteral("bookmark_border");
    }
    return {};
}

// Painting, hit testing and the cell widths run over this list, while a cell's place comes from
// the enumerator's value. A new entry therefore needs the enum, this list, the label and the icon
// changed together.
constexpr std::array<ConfessionSectionActions::Entry, 3> kActionEntries{
    ConfessionSectionActions::Entry::share, ConfessionSectionActions::Entry::copy, ConfessionSectionActions::Entry::bookmark};

} // namespace

// No controller is created here, so a pill built active stands at its end state without animating.
ConfessionAudioLabelPill::ConfessionAudioLabelPill(QString label, QFont font, QColor colour, bool isAudioActive)
    : m_label(std::move(label))
    , m_font(std::move(font))
    , m_colour(std::move(colour))
    , m_active(isAudioActive)
{ }

// Defined here because the header only forward-declares AnimationController, and the unique_ptr
// needs the complete type to delete it.
ConfessionAudioLabelPill::~ConfessionAudioLabelPill() = default;

// A call with the state already held returns at once and leaves the earlier callback in place. An
// accepted callback stays connected until the next change or the pill's end, so what it captures
// must live that long.
void ConfessionAudioLabelPill::setAudioActive(bool active, std::function<void()> onRepaint)
{
    if (active == m_active)
        return;
    // Read before m_active changes, because without a controller progress() derives from that flag
    // and would already report the target. A reversal at 0.6 likewise starts from 0.6 instead of
    // jumping.
    const double from = progress();
    m_active = active;
    if (!m_switch) {
        m_switch = std::make_unique<AnimationController>(TickerProvider::system(), kSwitch);
    }
    // Drops the previous callback before the value is set. Otherwise callbacks would pile up with
    // each change, and setValue could trigger the old one.
    m_switch->disconnect();
    m_switch->setValue(from);
    if (onRepaint)
        QObject::connect(m_switch.get(), &AnimationController::valueChanged, [repaint = std::move(onRepaint)](double) { repaint(); });
    MotionPolicy::animate(*m_switch, active ? 1.0 : 0.0, kSwitch, Curves::easeOut());
}

// Until the first switch there is no controller, and the flag alone decides between the two end
// states.
double ConfessionAudioLabelPill::progress() const
{
    if (m_switch)
        return m_switch->value();
    return m_active ? 1.0 : 0.0;
}

// Independent of progress. A label 100 wide gives 100 + 20 + 14 + 5 = 139, bare or active.
QSizeF ConfessionAudioLabelPill::size() const
{
    const QFontMetricsF metrics(m_font);
    return QSizeF(metrics.horizontalAdvance(m_label) + 2 * kPillPadX + kPillIcon + kPillIconGap,
        std::max(metrics.height(), kPillIcon) + 2 * kPillPadY);
}

// Interpolates between the bare label and the full pill: for a label 100 wide, halfway through,
// 100 + 0.5 * 39 = 119.5.
double ConfessionAudioLabelPill::shownWidth() const
{
    const double bare = QFontMetricsF(m_font).horizontalAdvance(m_label);
    return bare + progress() * (size().width() - bare);
}

void ConfessionAudioLabelPill::paint(QPainter &painter, const QPointF &topLeft) const
{
    const double t = progress();
    const QSizeF box = size();
    const QRectF pill(topLeft, box);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (t > 0) {
        painter.setPen(QPen(partsAlpha(AppColors::primary(), 0.45 * t), 1));
        painter.setBrush(partsAlpha(AppColors::primary(), 0.16 * t));
        // The half-pixel inset keeps the 1-px stroke inside the box, and a radius of half the
        // height rounds the ends fully.
        painter.drawRoundedRect(pill.adjusted(0.5, 0.5, -0.5, -0.5), box.height() / 2, box.height() / 2);
        QColor icon = toQColor(AppColors::primary());
        icon.setAlphaF(t);
        MaterialIcons::paint(painter, QRectF(pill.left() + kPillPadX * t, pill.center().y() - kPillIcon / 2, kPillIcon, kPillIcon),
            QStringLiteral("equalizer"), icon, kPillIcon);
    }
    // Bare, the label stands at the start; in the pill it follows the icon.
    const double x = pill.left() + t * (kPillPadX + kPillIcon + kPillIconGap);
    painter.setFont(m_font);
    painter.setPen(m_colour);
    const QFontMetricsF metrics(m_font);
    // drawText with a point takes the baseline, hence the ascent added to the top of the centred
    // line.
    painter.drawText(QPointF(x, pill.center().y() - metrics.height() / 2 + metrics.ascent()), m_label);
    painter.restore();
}

ConfessionSectionActions::ConfessionSectionActions(bool isBookmarked, bool compact)
    : m_bookmarked(isBookmarked)
    , m_compact(compact)
{ }

QString ConfessionSectionActions::labelOf(Entry entry, bool bookmarked)
{
    switch (entry) {
    case Entry::share:
        return QStringLiteral("Share");
    case Entry::copy:
        return QStringLiteral("Copy");
    case Entry::bookmark:
        return bookmarked ? QStringLiteral("Saved") : QStringLiteral("Save");
    }
    return {};
}

// The full bar needs 6 above the icon, 20 for it, a gap of 3 and 16 for the label, 45 of the 50.
double ConfessionSectionActions::height() const
{
    return m_compact ? 30 : 50;
}

double ConfessionSectionActions::compactWidth() const
{
    return kCompactEntryWidth * kActionEntries.size();
}

// Compact cells keep a fixed width and sit against the right edge: in a box from 0 to 300 they
// start at 198, 232 and 266. Full cells split the same box into three of 100. The height comes
// from height(), not from the box.
QRectF ConfessionSectionActions::entryRect(const QRectF &box, Entry entry) const
{
    const int index = int(entry);
    if (m_compact) {
        const double left = box.right() - compactWidth();
        return QRectF(left + index * kCompactEntryWidth, box.top(), kCompactEntryWidth, height());
    }
    const double width = box.width() / kActionEntries.size();
    return QRectF(box.left() + index * width, box.top(), width, height());
}

void ConfessionSectionActions::paint(QPainter &painter, const QRectF &box) const
{
    painter.save();
    const QFont labelFont = fontPx(11, QFont::DemiBold);
    for (const Entry entry : kActionEntries) {
        const QRectF cell = entryRect(box, entry);
        const bool active = entry == Entry::bookmark && m_bookmarked;
        const QColor colour = toQColor(active ? AppColors::primary() : AppColors::textSecondary());
        const QString icon = actionIconOf(entry, m_bookmarked);
        if (m_compact) {
            const QRectF iconBox(cell.center().x() - kActionIconCompact / 2, cell.center().y() - kActionIconCompact / 2, kActionIconCompact,
                kActionIconCompact);
            MaterialIcons::paint(painter, iconBox, icon, colour, kActionIconCompact);
            continue;
        }
        const QRectF iconBox(cell.center().x() - kActionIconFull / 2, cell.top() + 6, kActionIconFull, kActionIconFull);
        MaterialIcons::paint(painter, iconBox, icon, colour, kActionIconFull);
        painter.setFont(labelFont);
        painter.setPen(colour);
        painter.drawText(
            QRectF(cell.left(), iconBox.bottom() + 3, cell.width(), 16), Qt::AlignHCenter | Qt::AlignTop, labelOf(entry, m_bookmarked));
    }
    painter.restore();
}

// QRectF::contains includes the edges, so a point on the border between two cells goes to the
// earlier entry. Beside a compact bar the result is empty, even inside the box.
std::optional<ConfessionSectionActions::Entry> ConfessionSectionActions::entryAt(const QRectF &box, const QPointF &point) const
{
    for (const Entry entry : kActionEntries) {
        if (entryRect(box, entry).contains(point))
            return entry;
    }
    return std::nullopt;
}

// The text layout is built from the members, not from the moved-out parameters, so m_text and
// m_font must stay declared before m_layout.
ConfessionWrappedText::ConfessionWrappedText(QString text, QFont font, QColor colour, Qt::Alignment alignment)
    : m_text(std::move(text))
    , m_font(std::move(font))
    , m_colour(std::move(colour))
    , m_alignment(alignment)
    , m_layout(std::make_unique<QTextLayout>(m_text, m_font))
{
    QTextOption option(m_alignment);
    // A word longer than the line is broken instead of running past the width.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_layout->setTextOption(option);
    m_layout->setCacheEnabled(true);
}

// Moving hands over the text layout and leaves the source without one, so a moved-from object may
// only be assigned to or destroyed.
ConfessionWrappedText::ConfessionWrappedText(ConfessionWrappedText &&) noexcept = default;
ConfessionWrappedText &ConfessionWrappedText::operator=(ConfessionWrappedText &&) noexcept = default;
ConfessionWrappedText::~ConfessionWrappedText() = default;

// Widths below 1 are raised to 1, so the initial m_width of -1 never matches and the first call
// does the work. Later calls with the same width return the stored height.
double ConfessionWrappedText::layout(double width)
{
    width = std::max(1.0, width);
    if (width == m_width)
        return m_height;
    m_width = width;
    const double bottom = layOutNaturalLines(*m_layout, width);
    // Empty text takes no room, though a text layout can still report a line's height for it.
    // Otherwise the height is rounded up, 37.2 to 38, so the last line isn't cut.
    m_height = m_text.isEmpty() ? 0 : std::ceil(bottom);
    return m_height;
}

// The colour comes from the pen at paint time, so changing it needs no new layout.
void ConfessionWrappedText::paint(QPainter &painter, const QPointF &topLeft) const
{
    painter.save();
    painter.setPen(m_colour);
    m_layout->draw(&painter, topLeft);
    painter.restore();
}

// The lines stop 9 px either side of the middle. The turned square reaches about 4.2 px, half the
// diagonal of its 6-px side, which leaves a gap of nearly 5.
void paintConfessionOrnamentRule(QPainter &painter, const QRectF &box)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const double y = box.center().y();
    const double mid = box.center().x();
    painter.setPen(QPen(partsAlpha(AppColors::primary(), 0.30), 1));
    painter.drawLine(QPointF(box.left(), y), QPointF(mid - 9, y));
    painter.drawLine(QPointF(mid + 9, y), QPointF(box.right(), y));
    painter.setPen(Qt::NoPen);
    painter.setBrush(partsAlpha(AppColors::primary(), 0.70));
    // Moving the origin before rotating turns the square about its own centre; in the other order
    // it would swing away from the middle.
    painter.translate(mid, y);
    painter.rotate(45);
    painter.drawRect(QRectF(-3, -3, 6, 6));
    painter.restore();
}
