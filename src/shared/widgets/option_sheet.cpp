/*
 * Shows a titled list of options, optionally split by group headers, with a fading "More" band
 * over the list's lower edge while enough of it lies below. The content widget flattens labels and
 * groups into entries; its source turns these into rows on request, and a tapped row reports its
 * option index back to choose, which hands it to closePopup. After the first frame the list jumps
 * to the selected row, found by an anchor key that this row alone carries. Scroll and extent
 * changes then decide whether the band is shown, and a tap on its button scrolls on by part of a
 * viewport.
 */
#include "shared/widgets/option_sheet.h"

#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/frame_scheduler.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/reader_scroll_view.h"
#include "shared/widgets/tap_tracker.h"
#include "theme/color_conversion.h"
#include "utils/animation_controller.h"
#include "utils/curves.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

constexpr double kSidePadding = 20.0;
constexpr double kRowVerticalPadding = 14.0;
constexpr double kRowMinHeight = 52.0;
// Taken from the text width of every row, selected or not, so labels wrap at the same width.
constexpr double kCheckWidth = 28.0;

// One option: its label, and a check in the primary colour when it is the current one.
class OptionRow : public ReaderRow
{
public:
    OptionRow(const QString &label, bool selected, std::optional<AnchorKey> key, std::function<void()> onTap)
        : m_label(label)
        , m_selected(selected)
        , m_key(std::move(key))
        , m_onTap(std::move(onTap))
        , m_font(fontPx(16))
    {
        // The weight is set before any measuring, because semi-bold text is wider and may wrap
        // onto more lines.
        m_font.setWeight(selected ? QFont::DemiBold : QFont::Normal);
    }

    // Must run before paint, which reuses the text width stored here. At width 360 the text gets
    // 360 - 40 - 28 = 292. A text 20 high needs 48 and is raised to the minimum of 52; one 40 high
    // gives 68.
    double layout(double width) override
    {
        m_textWidth = std::max(0.0, width - 2 * kSidePadding - kCheckWidth);
        const QRectF bounds = QFontMetricsF(m_font).boundingRect(QRectF(0, 0, m_textWidth, 1e6), Qt::TextWordWrap, m_label);
        m_height = std::max(kRowMinHeight, bounds.height() + 2 * kRowVerticalPadding);
        return m_height;
    }

    void paint(QPainter &painter, const QRectF &rect) override
    {
        // Pressed wins over hovered, so the two shades never add up.
        if (m_pressed || m_hovered) {
            painter.fillRect(rect, fadedQColor(AppColors::text(), m_pressed ? 0.10 : 0.05));
        }
        painter.setFont(m_font);
        painter.setPen(toQColor(AppColors::text()));
        const QRectF text(rect.left() + kSidePadding, rect.top(), m_textWidth, rect.height());
        painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap, m_label);
        if (m_selected) {
            // The tick spans from 38 to 22 px left of the row's right edge, while the text ends 48
            // px from it, so the two can't touch.
            const QPointF c(rect.right() - kSidePadding - 10, rect.center().y());
            QPen pen(toQColor(AppColors::primary()), 2.2);
            pen.setCapStyle(Qt::RoundCap);
            pen.setJoinStyle(Qt::RoundJoin);
            painter.setPen(pen);
            QPainterPath check;
            check.moveTo(c + QPointF(-8, 0));
            check.lineTo(c + QPointF(-3, 5));
            check.lineTo(c + QPointF(8, -6));
            painter.drawPath(check);
        }
    }

    // Only the selected row is given a key. Its anchor sits at the row's top, and this is what the
    // sheet's opening jump looks for.
    QList<RowAnchor> anchors() const override
    {
        if (m_key) {
            return {RowAnchor{*m_key, 0.0}};
        }
        return {};
    }
    bool hasActionAt(QPointF) const override { return true; }
    void tap(QPointF) override { m_onTap(); }
    void setHover(std::optional<QPointF> at) override { m_hovered = at.has_value(); }
    void setPressed(bool pressed) override { m_pressed = pressed; }

private:
    QString m_label;
    bool m_selected;
    std::optional<AnchorKey> m_key;
    std::function<void()> m_onTap;
    QFont m_font;
    double m_textWidth = 0.0;
    double m_height = kRowMinHeight;
    bool m_hovered = false;
    bool m_pressed = false;
};

} // namespace

// ---- OptionSheetGroupHeader ------------------------------------------------------------

OptionSheetGroupHeader::OptionSheetGroupHeader(const QString &label, bool first)
    : m_text(label.toUpper())
    , m_first(first)
    , m_font(fontPx(12))
{
    m_font.setBold(true);
    m_font.setLetterSpacing(QFont::AbsoluteSpacing, 1.0);
}

// The width is ignored because paint elides the label to a single line, so the height never
// depends on wrapping.
double OptionSheetGroupHeader::layout(double)
{
    return topGap() + QFontMetricsF(m_font).height() + kBottom;
}

void OptionSheetGroupHeader::paint(QPainter &painter, const QRectF &rect)
{
    const QFontMetricsF metrics(m_font);
    painter.setFont(m_font);
    painter.setPen(toQColor(AppColors::textMuted()));
    const QString shown = metrics.elidedText(m_text, Qt::ElideRight, std::max(0.0, rect.width() - 2 * kSidePadding));
    // Drawing text at a point places its baseline there, hence the ascent added below the top gap.
    painter.drawText(QPointF(rect.left() + kSidePadding, rect.top() + topGap() + metrics.ascent()), shown);
}

// ---- OptionSheetMoreBelow --------------------------------------------------------------

OptionSheetMoreBelow::OptionSheetMoreBelow(std::function<void()> onTap, TickerProvider &ticker, QWidget *parent)
    : QWidget(parent)
    , m_onTap(std::move(onTap))
    , m_fade(new AnimationController(ticker, std::chrono::milliseconds(kFadeMs), this))
{
    connect(m_fade, &AnimationController::valueChanged, this, [this] { update(); });
    // setShown returns early when the state is unchanged, so the click-through state has to be set
    // here for the time before the first change.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Move events must arrive with no button held, or the cursor would not change on hover.
    setMouseTracking(true);
    setAccessibleName(QStringLiteral("More"));
}

void OptionSheetMoreBelow::setShown(bool shown)
{
    if (shown == m_shown) {
        return;
    }
    m_shown = shown;
    // Hidden, the band must not catch clicks meant for the rows beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents, !shown);
    if (!shown) {
        // Once the band lets the mouse through it gets no more move events, so a pointing hand
        // left set would not be cleared by them.
        unsetCursor();
    }
    MotionPolicy::animate(*m_fade, shown ? 1.0 : 0.0, std::chrono::milliseconds(kFadeMs), Curves::easeInOut());
}

double OptionSheetMoreBelow::opacity() const
{
    return m_fade->value();
}

// Shared by painting and hit testing, so the drawn button and its tap area agree. The width is the
// text plus 14 px at each side and 18 for the chevron: a text 36 wide gives 82 by 32, centred, 8
// px above the band's bottom. The font must match the one in paintEvent or the label would not
// fit.
QRectF OptionSheetMoreBelow::buttonRect() const
{
    QFont font = fontPx(14);
    font.setWeight(QFont::DemiBold);
    const double width = QFontMetricsF(font).horizontalAdvance(QStringLiteral("More")) + 28 + 18;
    const double height = 32;
    return QRectF((this->width() - width) / 2.0, this->height() - height - 8, width, height);
}

void OptionSheetMoreBelow::paintEvent(QPaintEvent *)
{
    if (opacity() <= 0.0) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(opacity());
    // The band runs from clear at the top to solid surface colour at the bottom, so the rows seem
    // to fade out under the button.
    QLinearGradient shade(0, 0, 0, height());
    shade.setColorAt(0.0, fadedQColor(AppColors::surface(), 0.0));
    shade.setColorAt(1.0, toQColor(AppColors::surface()));
    painter.fillRect(rect(), shade);

    const QRectF button = buttonRect();
    paintOutlinedBox(painter, button.adjusted(0.5, 0.5, -0.5, -0.5), toQColor(m_pressed ? AppColors::border() : AppColors::surfaceLight()),
        button.height() / 2);

    QFont font = fontPx(14);
    font.setWeight(QFont::DemiBold);
    painter.setFont(font);
    const QColor ink = toQColor(AppColors::text());
    painter.setPen(ink);
    const QRectF label(button.left() + 14, button.top(), button.width() - 28 - 18, button.height());
    painter.drawText(label, Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("More"));
    // The downward chevron after the label.
    QPen pen(ink, 1.8);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    // The chevron's centre is 19 px from the button's right edge and its left tip 23.5 px, while
    // the label area ends at 32 px, which leaves a gap between them.
    const QPointF c(button.right() - 14 - 5, button.center().y());
    painter.drawLine(c + QPointF(-4.5, -2), c + QPointF(0, 2.5));
    painter.drawLine(c + QPointF(0, 2.5), c + QPointF(4.5, -2));
}

void OptionSheetMoreBelow::mousePressEvent(QMouseEvent *event)
{
    // Accepted even outside the button, so that a press on the shaded band is not passed on to the
    // parent.
    event->accept();
    m_pressed = buttonRect().contains(event->position());
    update();
}

void OptionSheetMoreBelow::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    // A tap needs both press and release inside the button; dragging off before letting go cancels
    // it.
    const bool tap = m_pressed && buttonRect().contains(event->position());
    m_pressed = false;
    update();
    // A release that comes after the band was told to hide does nothing, even while it is still
    // fading.
    if (tap && m_shown && m_onTap) {
        m_onTap();
    }
}

void OptionSheetMoreBelow::mouseMoveEvent(QMouseEvent *event)
{
    TapTracker::showActionCursor(this, m_shown && buttonRect().contains(event->position()));
}

// The band covers part of the list without being its child, so wheel events over it are forwarded
// to keep the list scrolling. With no target the event is ignored and goes on to the parent.
void OptionSheetMoreBelow::wheelEvent(QWheelEvent *event)
{
    if (m_wheelTarget) {
        QCoreApplication::sendEvent(m_wheelTarget, event);
        return;
    }
    event->ignore();
}

// ---- OptionSheetContent ----------------------------------------------------------------

class OptionSheetContent::Source : public ReaderRowSource
{
public:
    // One row of the list. Headers keep option at -1, while option rows hold their index into the
    // caller's labels, which differs from the row number once there are headers.
    struct Entry
    {
        bool header = false;
        QString label;
        bool first = false;
        int option = -1;
    };

    int rowCount() const override { return int(entries.size()); }
    std::unique_ptr<ReaderRow> buildRow(int index) override
    {
        const Entry &entry = entries[index];
        // Headers are handled first, so a selectedOption of -1, meaning no selection, never
        // matches one.
        if (entry.header) {
            return std::make_unique<OptionSheetGroupHeader>(entry.label, entry.first);
        }
        const bool selected = entry.option == selectedOption;
        return std::make_unique<OptionRow>(entry.label, selected, selected ? std::optional<AnchorKey>(selectedKey) : std::nullopt,
            [this, option = entry.option] { onChoose(option); });
    }

    QList<Entry> entries;
    int selectedOption = -1;
    AnchorKey selectedKey;
    std::function<void(int)> onChoose;
};

OptionSheetContent::OptionSheetContent(const QString &title, const QString &note, const QStringList &labels, const QStringList &groups,
    int selected, TickerProvider &ticker, QWidget *parent)
    : HeightForWidthOf<QWidget>(HeightForWidthSizes::preferred(480), parent)
    , m_source(std::make_unique<Source>())
    , m_selected(selected)
{
    // Rows: a header before every run of options with a new group label.
    std::optional<QString> lastGroup;
    // Only neighbouring groups are compared, so a group that comes back gets a second header.
    // Groups A, A, B, A give header A, options 0 and 1, header B, option 2, header A, option 3.
    // The optional tells "no group yet" from a group with an empty name, and a groups list shorter
    // than the labels yields empty names for the rest.
    for (int i = 0; i < labels.size(); ++i) {
        if (!groups.isEmpty()) {
            const QString group = groups.value(i);
            if (!lastGroup || *lastGroup != group) {
                m_source->entries.append(Source::Entry{true, group, !lastGroup.has_value(), -1});
                lastGroup = group;
            }
        }
        m_source->entries.append(Source::Entry{false, labels[i], false, i});
    }
    m_source->selectedOption = selected;
    m_source->selectedKey = m_selectedKey;
    m_source->onChoose = [this](int index) { choose(index); };

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 4, 0, 8);
    layout->setSpacing(0);

    m_title = new QLabel(title, this);
    QFont titleFont = fontPx(18);
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    m_title->setWordWrap(true);
    m_title->setContentsMargins(int(kSidePadding), 0, int(kSidePadding), 8);
    setTextColor(m_title, AppColors::text());
    layout->addWidget(m_title);

    if (!note.isEmpty()) {
        m_note = new QLabel(this);
        m_note->setTextFormat(Qt::RichText);
        // The line height needs rich text, so the note is escaped to show characters such as <
        // literally.
        m_note->setText(QStringLiteral("<div style=\"line-height:140%\">%1</div>").arg(note.toHtmlEscaped()));
        m_note->setFont(fontPx(14));
        m_note->setWordWrap(true);
        m_note->setContentsMargins(int(kSidePadding), 0, int(kSidePadding), 10);
        setTextColor(m_note, AppColors::textMuted());
        layout->addWidget(m_note);
    }

    m_list = new ReaderScrollView(this);
    // Every row is built, so the selected one can be found however far down it is.
    m_list->setCacheExtent(100000);
    m_list->setTickerProvider(&ticker);
    m_list->setSources(nullptr, m_source.get());
    layout->addWidget(m_list, 1);

    // The band is not added to the layout; placeMore positions it by hand. It must exist before
    // the event filter goes in, because the filter leads to placeMore.
    m_more = new OptionSheetMoreBelow([this] { pageDown(); }, ticker, this);
    m_more->setWheelTarget(m_list->viewport());
    m_list->installEventFilter(this);

    connect(m_list, &ReaderScrollView::pixelsChanged, this, &OptionSheetContent::syncMoreBelow);
    connect(m_list, &ReaderScrollView::extentsChanged, this, &OptionSheetContent::syncMoreBelow);

    // Put off past the constructor, when the widget has not been laid out yet. If no row carries
    // the selected key there is no offset and the list keeps its position; the band is synced
    // either way.
    FrameScheduler::instance().postFrame(this, [this] {
        m_list->ensureLayout();
        if (const auto offset = m_list->revealOffset(m_selectedKey, kSelectedAlignment)) {
            m_list->jumpTo(*offset);
        }
        syncMoreBelow();
    });
}

// Members are destroyed before the QWidget base deletes its children, so without this explicit
// delete the list would outlive its source.
OptionSheetContent::~OptionSheetContent()
{
    // The list's rows refer to the source; they go first.
    delete m_list;
}

int OptionSheetContent::rowCount() const
{
    return int(m_source->entries.size());
}

ReaderRow *OptionSheetContent::rowAt(int row) const
{
    return m_list->builtRow(RowList::centre, row);
}

// Maps an option index to its row, counting headers: with one header on top, option 0 is row 1.
// Returns -1 for an index that is not listed.
int OptionSheetContent::rowOfOption(int index) const
{
    for (int row = 0; row < m_source->entries.size(); ++row) {
        if (m_source->entries[row].option == index) {
            return row;
        }
    }
    return -1;
}

int OptionSheetContent::heightForWidth(int width) const
{
    // These are the layout's top and bottom margins and must change together with them.
    int height = 4 + 8;
    height += m_title->heightForWidth(width);
    if (m_note) {
        height += m_note->heightForWidth(width);
    }
    // Rounded up so that a fractional extent does not leave the list slightly short and
    // scrollable.
    height += int(std::ceil(m_list->contentExtentForWidth(width)));
    return height;
}

void OptionSheetContent::choose(int index)
{
    closePopup(this, index);
}

void OptionSheetContent::syncMoreBelow()
{
    // The slack keeps the band away when only a sliver is left to scroll.
    const bool more = m_list->maxScrollExtent() - m_list->pixels() > kMoreBelowSlack;
    if (more != m_moreBelow) {
        m_moreBelow = more;
        m_more->setShown(more);
    }
}

void OptionSheetContent::pageDown()
{
    // Capped at the end of the list, so the last step may be shorter than the others.
    const double target = std::min(m_list->maxScrollExtent(), m_list->pixels() + kPageFraction * m_list->viewportHeight());
    m_list->animateTo(target, kPageMs, Curves::easeOutCubic());
}

void OptionSheetContent::placeMore()
{
    const QRect list = m_list->geometry();
    m_more->setGeometry(
        list.left(), list.bottom() + 1 - OptionSheetMoreBelow::kBandHeight, list.width(), OptionSheetMoreBelow::kBandHeight);
    // Keeps the band above its sibling, the list, so it is drawn over the rows and gets the
    // clicks.
    m_more->raise();
}

bool OptionSheetContent::eventFilter(QObject *watched, QEvent *event)
{
    // The band follows the list whenever the layout moves or resizes it. The event is only
    // observed and still reaches the list.
    if (watched == m_list && (event->type() == QEvent::Resize || event->type() == QEvent::Move)) {
        placeMore();
    }
    return QWidget::eventFilter(watched, event);
}
