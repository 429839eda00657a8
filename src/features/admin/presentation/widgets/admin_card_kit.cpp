/*
 * Supplies the shared building blocks of the admin cards: a padded frame, text labels, bars,
 * counted rows, stat figures, a column layout and an outlined button. Most of them are assembled
 * once in their constructor from labels, layouts and an AdminFractionBar, with colours read from
 * AppColors at that moment. AdminColumns is the one that keeps working afterwards: it watches its
 * window and deals its cards out again when the window crosses the desktop width. Widgets are
 * owned through the usual Qt parents.
 */
#include "features/admin/presentation/widgets/admin_card_kit.h"

#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/state/shell_layout.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/plain_text_label.h"
#include "theme/color_conversion.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kAdminCardPadding = 16;

QFont adminBold(double px)
{
    return fontPx(px, QFont::Bold);
}

} // namespace

// The column is installed as the frame's own layout, so widgets added to it, through add or
// content, become children of the frame.
AdminCardFrame::AdminCardFrame(QWidget *parent)
    : DecoratedBox(gradientCardDecoration(12, std::nullopt, false), parent)
    , m_content(new QVBoxLayout(this))
{
    m_content->setContentsMargins(int(kAdminCardPadding), int(kAdminCardPadding), int(kAdminCardPadding), int(kAdminCardPadding));
    m_content->setSpacing(10);
}

void AdminCardFrame::add(QWidget *child)
{
    m_content->addWidget(child);
}

QLabel *adminCardTitle(const QString &text, QWidget *parent)
{
    return plainTextLabel(text, adminBold(16), AppColors::text(), parent);
}

QLabel *adminMutedNote(const QString &text, QWidget *parent)
{
    return plainTextLabel(text, fontPx(12), AppColors::textMuted(), parent, true);
}

QLabel *adminItalicNote(const QString &text, QWidget *parent)
{
    QFont font = fontPx(12);
    font.setItalic(true);
    return plainTextLabel(text, font, AppColors::textMuted(), parent, true);
}

// The title has the only stretch, so the trailing text keeps its natural width at the right edge.
// With empty trailing text no label is made, which also avoids a stray gap of 8.
QWidget *adminCardHeader(const QString &title, const QString &trailing, QWidget *parent)
{
    auto *header = new QWidget(parent);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(adminCardTitle(title, header), 1);
    if (!trailing.isEmpty()) {
        row->addWidget(plainTextLabel(trailing, fontPx(12), AppColors::textMuted(), header));
    }
    return header;
}

// NaN is replaced before the clamp because it fails every comparison and would pass through
// std::clamp unchanged. The stored fraction is thus between 0 and 1: 1.3 becomes 1, -0.2 becomes
// 0.
AdminFractionBar::AdminFractionBar(double fraction, double thickness, QWidget *parent)
    : QWidget(parent)
    , m_fraction(std::clamp(std::isnan(fraction) ? 0.0 : fraction, 0.0, 1.0))
    , m_thickness(thickness)
{
    setFixedHeight(int(std::ceil(thickness)));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

// A delegating constructor cannot initialise members in its list as well, so the fill is assigned
// in the body.
AdminFractionBar::AdminFractionBar(double fraction, double thickness, Color fill, QWidget *parent)
    : AdminFractionBar(fraction, thickness, parent)
{
    m_fill = fill;
}

Color AdminFractionBar::fill() const
{
    // Without a fill of its own the bar asks for the primary colour at each call, so it follows a
    // palette change; a fill that was passed in stays fixed.
    return m_fill.value_or(AppColors::primary());
}

void AdminFractionBar::setTrack(Color track)
{
    m_track = track;
    update();
}

QSize AdminFractionBar::sizeHint() const
{
    return QSize(120, int(std::ceil(m_thickness)));
}

void AdminFractionBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // The height is the exact thickness, which may be less than the widget's height, since that
    // was rounded up to whole pixels.
    const QRectF track(0, 0, width(), m_thickness);
    const double radius = m_thickness / 2;
    painter.setBrush(toQColor(m_track.value_or(AppColors::surfaceLight())));
    painter.drawRoundedRect(track, radius, radius);
    if (m_fraction > 0) {
        painter.setBrush(toQColor(fill()));
        // A non-zero fill is at least as wide as it is thick, so its rounded ends keep their
        // shape: 1 % of a bar 200 wide would be 2, but at thickness 6 it is drawn 6 wide. Zero
        // draws no fill at all, so a tiny share can still be told from none.
        painter.drawRoundedRect(QRectF(0, 0, std::max(m_thickness, track.width() * m_fraction), m_thickness), radius, radius);
    }
}

AdminFunnelRow::AdminFunnelRow(const QString &label, qint64 count, qint64 max, QWidget *parent)
    : AdminFunnelRow(label, count, max, Options{}, parent)
{ }

// The bar is made first, from the count's share of max, and is placed last, under the text line.
// The trailing widget in the options is taken over: it becomes a child of this row and is
// destroyed with it, so it must not be shared between rows.
AdminFunnelRow::AdminFunnelRow(const QString &label, qint64 count, qint64 max, Options options, QWidget *parent)
    : QWidget(parent)
    , m_bar(new AdminFractionBar(adminBarFraction(count, max), options.sub ? 4 : 6, this))
{
    const double px = options.sub ? 13 : 14;
    const Color ink = options.sub ? AppColors::textSecondary() : AppColors::text();
    auto *column = new QVBoxLayout(this);
    // The indent is a margin of the whole column, so the bar of a sub-row moves in together with
    // its label.
    column->setContentsMargins(options.sub ? 14 : 0, 0, 0, 0);
    column->setSpacing(5);
    auto *line = new QHBoxLayout;
    line->setSpacing(8);
    auto *text = new ElidedTextLabel(label, fontPx(px), toQColor(ink), 1, 1.2, this);
    if (options.trailing) {
        // The trailing mark follows the label itself; the free width comes after both.
        options.trailing->setParent(this);
        line->addWidget(text);
        line->addWidget(options.trailing);
        line->addStretch(1);
    } else {
        // With no trailing mark the label itself stretches, which pushes the note and the count to
        // the right.
        line->addWidget(text, 1);
    }
    if (!options.note.isEmpty()) {
        // The note is one size below its row: 13 in a main row, 12 in a sub-row.
        line->addWidget(plainTextLabel(options.note, fontPx(px - 1), AppColors::textMuted(), this));
    }
    line->addWidget(plainTextLabel(QString::number(count), adminBold(px), ink, this));
    column->addLayout(line);
    column->addWidget(m_bar);
}

// The text is shown as it is passed in; capitals are up to the caller.
AdminSectionLabel::AdminSectionLabel(const QString &text, QWidget *parent)
    : QWidget(parent)
{
    QFont font = fontPx(11, QFont::ExtraBold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    m_label = plainTextLabel(text, font, AppColors::textMuted(), this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_label);
}

QString AdminSectionLabel::text() const
{
    return m_label->text();
}

AdminCardStat::AdminCardStat(const QString &value, const QString &label, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(plainTextLabel(value, adminBold(22), AppColors::text(), this));
    layout->addWidget(new ElidedTextLabel(label, fontPx(12), toQColor(AppColors::textMuted()), 2, 1.2, this));
    // Ignoring the width hint lets the row's equal stretch alone decide the width; otherwise a
    // long value would take more room than its neighbours.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

QWidget *adminStatRow(const QList<AdminStatFigure> &figures, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    for (const AdminStatFigure &figure : figures) {
        layout->addWidget(new AdminCardStat(figure.value, figure.label, row), 1);
    }
    return row;
}

// Takes over the given cards and keeps them in their original order in m_children, the list each
// new arrangement starts from. The two columns live in boxes of equal stretch, so hiding the right
// box gives the left one the full width.
AdminColumns::AdminColumns(QList<QWidget *> children, double gap, QWidget *parent)
    : QWidget(parent)
    , m_row(new QHBoxLayout(this))
    , m_left(new QVBoxLayout)
    , m_right(new QVBoxLayout)
    , m_rightBox(new QWidget(this))
    , m_gap(gap)
{
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(12);
    m_left->setContentsMargins(0, 0, 0, 0);
    // The gap is cut to whole pixels: 12.5 becomes 12.
    m_left->setSpacing(int(gap));
    m_right->setContentsMargins(0, 0, 0, 0);
    m_right->setSpacing(int(gap));
    m_rightBox->setLayout(m_right);
    auto *leftBox = new QWidget(this);
    leftBox->setLayout(m_left);
    m_row->addWidget(leftBox, 1);
    m_row->addWidget(m_rightBox, 1);
    for (QWidget *child : children) {
        child->setParent(this);
        m_children.append(child);
    }
    arrange();
}

QList<QWidget *> AdminColumns::leftColumn() const
{
    QList<QWidget *> column;
    for (int i = 0; i < m_left->count(); ++i) {
        // The stretch at the foot of the column is a layout item without a widget, and is skipped
        // here.
        if (QWidget *child = m_left->itemAt(i)->widget()) {
            column.append(child);
        }
    }
    return column;
}

QList<QWidget *> AdminColumns::rightColumn() const
{
    QList<QWidget *> column;
    for (int i = 0; i < m_right->count(); ++i) {
        if (QWidget *child = m_right->itemAt(i)->widget()) {
            column.append(child);
        }
    }
    return column;
}

// Keeps the event filter on the window this widget currently belongs to. ParentChange is sent only
// to the widget that was moved, so Show is needed too, for the case where an ancestor was moved to
// another window.
bool AdminColumns::event(QEvent *event)
{
    const QEvent::Type type = event->type();
    const bool handled = QWidget::event(event);
    if (type == QEvent::Show || type == QEvent::ParentChange) {
        if (window() != m_watchedWindow) {
            // The old window may already be destroyed; the QPointer is then null and there is no
            // filter to remove.
            if (m_watchedWindow) {
                m_watchedWindow->removeEventFilter(this);
            }
            m_watchedWindow = window();
            m_watchedWindow->installEventFilter(this);
        }
        arrange();
    }
    return handled;
}

bool AdminColumns::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize && watched == m_watchedWindow) {
        // The window's width is what counts, and it can change without this widget getting a
        // resize of its own, hence the filter. The event is only observed and goes on to the
        // window.
        arrange();
    }
    return QWidget::eventFilter(watched, event);
}

// Deals the cards into one or two columns. It is cheap to call on every resize, because it returns
// early unless the number of columns changes.
void AdminColumns::arrange()
{
    QList<QWidget *> alive;
    for (const QPointer<QWidget> &child : m_children) {
        // A card deleted elsewhere leaves a null pointer, which is dropped, so the split works on
        // positions among the cards that remain.
        if (child) {
            alive.append(child);
        }
    }
    const bool wide = useDesktopShell(window()->width());
    const bool twoColumns = wide && alive.size() >= 2;
    // On the first call m_twoColumns holds only its default, so m_arranged makes sure the cards
    // are placed even in the one-column case.
    if (m_arranged && twoColumns == m_twoColumns) {
        return;
    }
    m_arranged = true;
    m_twoColumns = twoColumns;
    while (m_left->count() > 0) {
        // This deletes the layout item, not the card: a layout does not own its widgets. Both
        // columns, with their old stretches, are emptied before any card is placed again.
        delete m_left->takeAt(0);
    }
    while (m_right->count() > 0) {
        delete m_right->takeAt(0);
    }
    // Five cards in a wide window give positions 0, 2 and 4 on the left and 1 and 3 on the right.
    const AdminColumnSplit split = adminColumnSplit(int(alive.size()), wide);
    for (int at : split.left) {
        m_left->addWidget(alive[at]);
    }
    for (int at : split.right) {
        m_right->addWidget(alive[at]);
    }
    // Each column keeps its cards at the top; a shorter one leaves room below.
    m_left->addStretch(1);
    m_right->addStretch(1);
    m_rightBox->setVisible(twoColumns);
}

// Works out the row's texts and fraction from the raw usage, then leaves the building to the
// constructor below.
AdminKindRow::AdminKindRow(const KindUsage &kind, qint64 maxRequests, QWidget *parent)
    : AdminKindRow(adminKindRow(kind, maxRequests), parent)
{ }

AdminKindRow::AdminKindRow(const AdminKindRowModel &row, QWidget *parent)
    : QWidget(parent)
    , m_bar(new AdminFractionBar(row.fraction, 6, this))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(5);
    auto *line = new QHBoxLayout;
    line->setSpacing(8);
    line->addWidget(new ElidedTextLabel(row.label, fontPx(14), toQColor(AppColors::text()), 1, 1.2, this), 1);
    line->addWidget(plainTextLabel(QString::number(row.requests), adminBold(14), AppColors::text(), this));
    column->addLayout(line);
    column->addWidget(m_bar);
    column->addWidget(plainTextLabel(row.detail, fontPx(12), AppColors::textMuted(), this, true));
}

QWidget *adminCardDivider(QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 6, 0, 6);
    layout->addWidget(hairlineRule(box, AppColors::border()));
    return box;
}

AdminOutlinedButton::AdminOutlinedButton(const QString &label, std::function<void()> onTap, QWidget *parent)
    : KitChip(std::move(onTap), parent)
{
    setText(label);
    setFont(fontPx(14, QFont::DemiBold));
    setAccessibleName(label);
}

QSize AdminOutlinedButton::sizeHint() const
{
    // 20 on each side of the text, which leaves the label clear of the round ends with their
    // radius of nearly 19.
    return QSize(int(std::ceil(QFontMetricsF(font()).horizontalAdvance(text()))) + 40, 38);
}

void AdminOutlinedButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF shape = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = shape.height() / 2;
    painter.setPen(QPen(toQColor(AppColors::border()), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(shape, radius, radius);
    // The ink goes over the outline but under the label, so the text stays on top.
    paintInk(painter, shape, radius, toQColor(AppColors::primary()));
    painter.setPen(toQColor(AppColors::primary()));
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignCenter, text());
}
