/*
 * Shows the saved bookmarks as a list that can be sorted, filtered by color, opened and pruned,
 * and draws the button that counts them. The bookmark store is the shared state:
 * BiblePlacesView::rebuild() reads it, while taps on sort, filter or remove only write to it, and
 * the view follows when the store signals a change. A rebuild replaces the whole content widget,
 * so row and chip pointers last only until the next one. Opening a bookmark is left to the
 * caller's callback. BookmarksEntry listens to the same signal.
 */
#include "features/bible/presentation/widgets/passage_picker/bible_places_view.h"

#include "features/bible/application/bible_telemetry.h"
#include "features/bible/application/marks/verse_bookmark_store.h"
#include "features/bible/domain/marks/bookmark_colors.h"
#include "features/bible/presentation/widgets/marks/bookmark_excerpt.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/dialog_host.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/horizontal_drag_area.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/wrap_row.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"
#include "utils/count_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr double kPlacesCardRadius = 14.0;
constexpr int kPlacesChipHeight = 34;
constexpr int kPlacesInset = 16;

QLabel *placesLabel(const QString &text, const QFont &font, Color color, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    // Plain text keeps QLabel from reading angle brackets or similar in a name as markup.
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    setTextColor(label, color);
    return label;
}

// A label of one line that ends in an ellipsis when the room runs out.
class PlacesElidedLabel : public QLabel
{
public:
    PlacesElidedLabel(const QString &text, const QFont &font, Color color, QWidget *parent)
        : QLabel(parent)
        , m_full(text)
    {
        setTextFormat(Qt::PlainText);
        setFont(font);
        setTextColor(this, color);
        // The Ignored policy lets a layout make the label narrower than its text. Without it the
        // size hint would hold the row at full width and nothing would ever be cut.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        setMinimumHeight(QFontMetrics(font).height());
        QLabel::setText(text);
    }
    const QString &fullText() const { return m_full; }
    // Measured from the full text, not the shortened one on show, so a cut label still asks for
    // all the room it needs.
    QSize sizeHint() const override { return QSize(QFontMetrics(font()).horizontalAdvance(m_full), QFontMetrics(font()).height()); }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QLabel::resizeEvent(event);
        // Cuts from m_full each time, so text lost in a narrow layout comes back when the label
        // widens.
        QLabel::setText(QFontMetrics(font()).elidedText(m_full, Qt::ElideRight, width()));
    }

private:
    QString m_full;
};

} // namespace

// Mixes 16 percent of the ribbon color into the surface. The chip draws its icon and count against
// this result, so both must use this one function for the fill.
Color bookmarkChipFill(int colorIndex)
{
    const Color surface = AppColors::surface();
    return lerpColor(surface, ribbonColorOn(colorIndex, surface), 0.16);
}

PlacesSectionHeader::PlacesSectionHeader(
    const QString &title, const std::optional<QString> &countText, QWidget *sortButton, QWidget *parent)
    : QWidget(parent)
    , m_countText(countText)
{
    setMinimumHeight(36);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    QFont titleFont = fontPx(12, QFont::Bold);
    titleFont.setLetterSpacing(QFont::AbsoluteSpacing, 1);
    row->addWidget(placesLabel(title, titleFont, AppColors::textSecondary(), this));
    // Either the count label or an empty stretch takes the spare width; one of them is needed to
    // push the sort button to the right edge.
    if (countText) {
        row->addWidget(new PlacesElidedLabel(QLatin1Char(' ') + *countText, fontPx(12, QFont::DemiBold), AppColors::textMuted(), this), 1);
    } else {
        row->addStretch(1);
    }
    // The button is optional, and the header becomes its parent.
    if (sortButton) {
        sortButton->setParent(this);
        row->addWidget(sortButton);
    }
}

// A tap hands the next order to the callback and leaves m_current as it is. The label changes when
// the owner builds a new button for the new order.
PlacesSortButton::PlacesSortButton(
    BookmarkSort current, QList<BookmarkSort> available, std::function<void(BookmarkSort)> change, QWidget *parent)
    : KitChip(
        [this, change = std::move(change)] {
            if (change) {
                change(next());
            }
        },
        parent)
    , m_current(current)
    , m_available(std::move(available))
{
    setText(labelOf(current));
    setFont(fontPx(13, QFont::DemiBold));
    setAccessibleName(QStringLiteral("Sorted: ") + labelOf(current));
}

QString PlacesSortButton::labelOf(BookmarkSort sort)
{
    switch (sort) {
    case BookmarkSort::bible:
        return QStringLiteral("Bible order");
    case BookmarkSort::newest:
        return QStringLiteral("Newest first");
    case BookmarkSort::color:
        return QStringLiteral("By color");
    }
    return QString();
}

// Steps through the available orders and wraps round. With Bible order and newest first, newest is
// at index 1 and (1 + 1) % 2 = 0 leads back to Bible order. An order that is not available leads
// to the first one.
BookmarkSort PlacesSortButton::next() const
{
    const int at = int(m_available.indexOf(m_current));
    // Must come before the modulo below, which would divide by zero on an empty list.
    if (m_available.isEmpty()) {
        return m_current;
    }
    if (at < 0) {
        return m_available.first();
    }
    return m_available[(at + 1) % m_available.size()];
}

QSize PlacesSortButton::sizeHint() const
{
    // Has to agree with paintEvent(): 10 px, text, 4 px gap, 17 px icon, 10 px. Text 80 px wide
    // gives 80 + 17 + 4 + 20 = 121.
    return QSize(int(std::ceil(QFontMetricsF(font()).horizontalAdvance(text()) + 17 + 4 + 20)), 32);
}

void PlacesSortButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ink = toQColor(accentOn(AppColors::surface()));
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    paintInk(painter, box, box.height() / 2, ink);
    const double textWidth = QFontMetricsF(font()).horizontalAdvance(text());
    painter.setFont(font());
    painter.setPen(ink);
    // The extra pixel keeps rounding of the measured width from clipping the last letter.
    painter.drawText(QRectF(10, 0, textWidth + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, text());
    MaterialIcons::paint(painter, QRectF(10 + textWidth + 4, 0, 17, height()), QStringLiteral("swap_vert"), ink, 17);
}

BookmarkColorChip::BookmarkColorChip(int colorIndex, int count, bool chosen, std::function<void()> onTap, QWidget *parent)
    : KitChip(std::move(onTap), parent)
    , m_color(colorIndex)
    , m_count(count)
    , m_chosen(chosen)
{
    setFont(fontPx(13, QFont::Bold));
    setToolTip(BookmarkColors::name(colorIndex));
    setAccessibleName(BookmarkColors::name(colorIndex) + QStringLiteral(", ") + countLabel(count, QStringLiteral("bookmark")));
}

QSize BookmarkColorChip::sizeHint() const
{
    // Left padding 12, icon 16, gap 6, the digits, right padding 14: digits 8 px wide give 56.
    // paintEvent() starts its text at the same 12 + 16 + 6, so the two must change together.
    return QSize(int(std::ceil(12 + 16 + 6 + QFontMetricsF(font()).horizontalAdvance(QString::number(m_count)) + 14)), kPlacesChipHeight);
}

void BookmarkColorChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Color surface = AppColors::surface();
    // Half of the 1.5 px pen used for a chosen chip lies outside the path, so an inset of 0.75
    // keeps the whole stroke inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
    const double radius = box.height() / 2;
    Color icon = ribbonColorOn(m_color, surface);
    Color ink = AppColors::textSecondary();
    // A chosen chip has its own fill, so icon and text colors are worked out again against that
    // fill rather than the surface.
    if (m_chosen) {
        const Color fill = bookmarkChipFill(m_color);
        painter.setBrush(toQColor(fill));
        painter.setPen(QPen(toQColor(ribbonColorOn(m_color, surface)), 1.5));
        icon = ribbonColorOn(m_color, fill);
        ink = legibleOn(fill);
    } else {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(toQColor(AppColors::border()), 1));
    }
    painter.drawRoundedRect(box, radius, radius);
    paintInk(painter, box, radius, toQColor(ink));
    MaterialIcons::paint(painter, QRectF(12, 0, 16, height()), QStringLiteral("bookmark"), toQColor(icon), 16);
    painter.setFont(font());
    painter.setPen(toQColor(ink));
    painter.drawText(QRectF(12 + 16 + 6, 0, width(), height()), Qt::AlignLeft | Qt::AlignVCenter, QString::number(m_count));
}

BookmarkColorFilter::BookmarkColorFilter(
    const BookmarkColorCounts &counts, std::optional<int> chosen, std::function<void(std::optional<int>)> change, QWidget *parent)
    : WrapRowView(8, 8, parent)
{
    for (int color = 0; color < kBookmarkColorCount; ++color) {
        // A color without bookmarks gets no chip, so the row offers only filters that would find
        // something.
        if (counts[color] <= 0) {
            continue;
        }
        // An empty optional never equals a color, so without a filter no chip is marked.
        const bool isChosen = chosen == color;
        auto *chip = new BookmarkColorChip(color, counts[color], isChosen, [change, color, isChosen] {
            if (change) {
                // Tapping the chosen chip clears the filter; tapping another replaces it. At most
                // one color is filtered at a time.
                change(isChosen ? std::nullopt : std::optional<int>(color));
            }
        });
        m_chips.append(chip);
        row()->add(chip);
    }
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // The chips wrap, so a narrower row needs more lines; the flag makes layouts ask for the
    // height at the actual width.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

BookmarkColorHeader::BookmarkColorHeader(int colorIndex, int count, QWidget *parent)
    : QWidget(parent)
    , m_color(colorIndex)
    , m_count(count)
{
    setAccessibleName(title() + QStringLiteral(" · ") + QString::number(count));
    setAccessibleDescription(QStringLiteral("heading"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QString BookmarkColorHeader::title() const
{
    return BookmarkColors::name(m_color);
}

QSize BookmarkColorHeader::sizeHint() const
{
    // The width is nominal, since the Preferred policy lets the heading stretch with the column.
    // The height of 24 is fixed.
    return QSize(200, 24);
}

void BookmarkColorHeader::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    MaterialIcons::paint(
        painter, QRectF(0, 0, 15, height()), QStringLiteral("bookmark"), toQColor(ribbonColorOn(m_color, AppColors::surface())), 15);
    const QFont name = fontPx(13, QFont::Bold);
    const double nameWidth = QFontMetricsF(name).horizontalAdvance(title());
    painter.setFont(name);
    painter.setPen(toQColor(AppColors::textSecondary()));
    painter.drawText(QRectF(21, 0, nameWidth + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, title());
    painter.setFont(fontPx(12, QFont::DemiBold));
    painter.setPen(toQColor(AppColors::textMuted()));
    // The count begins where the measured name ends, at 21 + nameWidth, because it is drawn in a
    // lighter and smaller font than the name.
    painter.drawText(
        QRectF(21 + nameWidth, 0, width(), height()), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral(" · ") + QString::number(m_count));
}

// Each item is a pair of value and label: the menu shows the label and select receives the value,
// so a label can be reworded without touching the handlers.
PlacesRowMenu::PlacesRowMenu(
    const QString &tooltip, const QList<std::pair<QString, QString>> &items, std::function<void(const QString &)> select, QWidget *parent)
    : QWidget(parent)
    , m_button(new QToolButton(this))
    , m_menu(new QMenu(this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_button);
    m_button->setIcon(MaterialIcons::icon(QStringLiteral("more_vert"), toQColor(AppColors::textSecondary()), 20));
    m_button->setIconSize(QSize(20, 20));
    m_button->setToolTip(tooltip);
    m_button->setAccessibleName(tooltip);
    m_button->setAutoRaise(true);
    m_button->setCursor(Qt::PointingHandCursor);
    // The menu opens at once on a press, so the button needs no click handler of its own.
    m_button->setPopupMode(QToolButton::InstantPopup);
    m_button->setMenu(m_menu);
    m_button->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; width: 0; }"));
    QPalette palette = m_menu->palette();
    palette.setColor(QPalette::Window, toQColor(AppColors::surface()));
    palette.setColor(QPalette::Base, toQColor(AppColors::surface()));
    m_menu->setPalette(palette);
    for (const auto &[value, label] : items) {
        QAction *action = m_menu->addAction(label);
        // The value is copied because the action outlives the items list, which callers may pass
        // as a temporary.
        const QString chosen = value;
        connect(action, &QAction::triggered, this, [select, chosen] {
            if (select) {
                select(chosen);
            }
        });
    }
}

// The row becomes the parent of the excerpt, which may be null; the height and placement code
// below allow for that.
BookmarkRow::BookmarkRow(Color ribbon, const QString &reference, BookmarkExcerpt *excerpt, std::function<void()> open,
    std::function<void()> remove, QWidget *parent)
    : HeightForWidthOf<QWidget>(HeightForWidthSizes::current(360).hintingPreferredWidth(), parent)
    , m_ribbon(ribbon)
    , m_reference(reference)
    , m_excerpt(excerpt)
    , m_open(std::move(open))
{
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setAccessibleName(reference);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    m_referenceLabel = new PlacesElidedLabel(reference, fontPx(15, QFont::Bold), AppColors::text(), this);
    if (m_excerpt) {
        m_excerpt->setParent(this);
    }
    m_menu = new PlacesRowMenu(
        QStringLiteral("More for the bookmark at ") + reference, {{QStringLiteral("remove"), QStringLiteral("Remove bookmark")}},
        [remove = std::move(remove)](const QString &) {
            if (remove) {
                remove();
            }
        },
        this);
}

namespace {

// The row's parts, placed by hand: the excerpt's height follows its text, which arrives
// after the row is built.
constexpr int kBookmarkRowPadLeft = 14;
constexpr int kBookmarkRowPadY = 10;
// Where the text starts: 14 px padding, 18 px icon and 10 px gap, so 42.
constexpr int kBookmarkRowText = 14 + 18 + 10;
constexpr int kBookmarkRowMenu = 32;
constexpr int kBookmarkRowGap = 2;

} // namespace

// Repeats the arithmetic of resizeEvent(), and the two must stay in step. At width 360 the text
// gets 360 - 42 - 32 - 4 = 282. A reference 20 px high with a 36 px excerpt needs 10 + 20 + 2 + 36
// + 10 = 78; an excerpt with no height also drops the gap, giving 40.
int BookmarkRow::heightForWidth(int width) const
{
    const int textWidth = std::max(1, width - kBookmarkRowText - kBookmarkRowMenu - 4);
    const int excerpt = m_excerpt ? m_excerpt->heightForWidth(textWidth) : 0;
    return kBookmarkRowPadY + m_referenceLabel->sizeHint().height() + (excerpt > 0 ? kBookmarkRowGap + excerpt : 0) + kBookmarkRowPadY;
}

bool BookmarkRow::event(QEvent *event)
{
    // The row has no layout of its own, so Qt sends it this event when a child's size hint
    // changes, as when the excerpt's text arrives. The parent must be told of the new height, and
    // the children placed again even if the row keeps its size.
    if (event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        resizeEvent(nullptr);
    }
    return QWidget::event(event);
}

// Also called with a null event from event(), so it must not read its argument.
void BookmarkRow::resizeEvent(QResizeEvent *)
{
    const int textWidth = std::max(1, width() - kBookmarkRowText - kBookmarkRowMenu - 4);
    const int referenceHeight = m_referenceLabel->sizeHint().height();
    m_referenceLabel->setGeometry(kBookmarkRowText, kBookmarkRowPadY, textWidth, referenceHeight);
    if (m_excerpt) {
        m_excerpt->setGeometry(
            kBookmarkRowText, kBookmarkRowPadY + referenceHeight + kBookmarkRowGap, textWidth, m_excerpt->heightForWidth(textWidth));
    }
    // Set 4 px in from the right edge, the same 4 that the text width leaves free. The top sits 4
    // px above the text line because the button is taller than that line.
    m_menu->setGeometry(width() - kBookmarkRowMenu - 4, kBookmarkRowPadY - 4, kBookmarkRowMenu, kBookmarkRowMenu);
}

void BookmarkRow::open()
{
    if (m_open) {
        m_open();
    }
}

void BookmarkRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_hover || m_pressed) {
        QColor shade = toQColor(AppColors::primary());
        // A press is drawn twice as strong as a hover and wins when both are set.
        shade.setAlphaF(m_pressed ? 0.10 : 0.05);
        painter.fillRect(rect(), shade);
    }
    MaterialIcons::paint(
        painter, QRectF(kBookmarkRowPadLeft, kBookmarkRowPadY, 18, 22), QStringLiteral("bookmark"), toQColor(m_ribbon), 18);
}

void BookmarkRow::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressed = true;
        update();
    }
    event->accept();
}

// Counts as a tap only if the left button went down on this row and comes up inside it; dragging
// out before letting go cancels.
void BookmarkRow::mouseReleaseEvent(QMouseEvent *event)
{
    const bool was = m_pressed;
    m_pressed = false;
    update();
    if (was && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        // Kept as the last step because opening may close the view that holds this row, so no
        // member should be used after it.
        open();
    }
}

void BookmarkRow::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    m_hover = true;
    update();
}

void BookmarkRow::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    m_hover = false;
    // Leaving drops a pending press as well, so a later release cannot open the row.
    m_pressed = false;
    update();
}

// Builds one card of bookmarks. Removal can start from the row's menu or from the swipe, and both
// end in the same callback with the same bookmark.
BookmarksSliver::BookmarksSliver(const QList<VerseBookmark> &bookmarks, const QString &translationId,
    std::function<QString(const VerseBookmark &)> reference, std::function<void(const VerseBookmark &)> open,
    std::function<void(const VerseBookmark &)> remove, const BiblePlacesViewDeps &deps, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    // An empty list gives one line of text and returns with m_rows empty, which is what makes
    // paintEvent() leave out the card outline.
    if (bookmarks.isEmpty()) {
        layout->setContentsMargins(0, 4, 0, 4);
        QLabel *empty = placesLabel(kEmptyText, fontPx(13), AppColors::textMuted(), this);
        empty->setObjectName(QStringLiteral("emptyText"));
        empty->setWordWrap(true);
        layout->addWidget(empty);
        return;
    }
    // One pixel on each side keeps the rows off the outline painted beneath them.
    layout->setContentsMargins(1, 1, 1, 1);
    const Color background = AppColors::background();
    for (int i = 0; i < bookmarks.size(); ++i) {
        // Copied so that the callbacks below hold their own bookmark and do not depend on the
        // caller's list, which is gone by the time of a tap.
        const VerseBookmark bookmark = bookmarks[i];
        // The divider goes before each row but the first, so three rows get two and none touches
        // the card's edge.
        if (i > 0) {
            auto *divider = hairlineRule(this, AppColors::borderLight());
            divider->setObjectName(QStringLiteral("PlacesDivider"));
            layout->addWidget(divider);
        }
        const QString ref = reference(bookmark);
        auto *excerpt = new BookmarkExcerpt(
            BookmarkExcerpt::Fields{translationId, bookmark.bookId, bookmark.chapter, bookmark.verse}, deps.reading, deps.excerpts);
        auto *row = new BookmarkRow(
            ribbonColorOn(bookmark.color, background), ref, excerpt, [open, bookmark] { open(bookmark); },
            [remove, bookmark] { remove(bookmark); });
        auto *swipe = new SwipeToDelete(
            bookmark.id(), QStringLiteral("Delete bookmark"), QStringLiteral("Delete the bookmark at ") + ref + QStringLiteral("?"),
            [remove, bookmark] { remove(bookmark); }, row, this);
        swipe->setObjectName(bookmark.id());
        m_rows.append(row);
        m_swipes.append(swipe);
        layout->addWidget(swipe);
    }
}

void BookmarksSliver::paintEvent(QPaintEvent *)
{
    if (m_rows.isEmpty()) {
        return;
    }
    QPainter painter(this);
    paintOutlinedBox(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), toQColor(AppColors::background()), kPlacesCardRadius);
}

// The title row is built only when back is given, and closeControl is adopted and shown only as
// part of it.
BiblePlacesView::BiblePlacesView(const QString &translationId, std::function<QString(const QString &)> bookName, QStringList bookOrder,
    std::function<void()> back, QWidget *closeControl, OpenAction open, BiblePlacesViewDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_translationId(translationId)
    , m_bookName(std::move(bookName))
    , m_bookOrder(std::move(bookOrder))
    , m_open(std::move(open))
    , m_deps(std::move(deps))
{
    // The store is required: the connection and rebuild() below use it without a null check, and
    // Q_ASSERT does not stop release builds.
    Q_ASSERT(m_deps.bookmarks);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (back) {
        auto *title = new QHBoxLayout;
        title->setContentsMargins(4, 0, 4, 4);
        title->setSpacing(4);
        auto *backButton = new QToolButton(this);
        backButton->setIcon(MaterialIcons::icon(QStringLiteral("chevron_left"), toQColor(AppColors::text()), 28));
        backButton->setIconSize(QSize(28, 28));
        backButton->setToolTip(QStringLiteral("Back"));
        backButton->setAccessibleName(QStringLiteral("Back"));
        backButton->setAutoRaise(true);
        backButton->setCursor(Qt::PointingHandCursor);
        connect(backButton, &QToolButton::clicked, this, [back] { back(); });
        title->addWidget(backButton);
        title->addWidget(new PlacesElidedLabel(QStringLiteral("Bookmarks"), fontPx(17, QFont::Bold), AppColors::text(), this), 1);
        if (closeControl) {
            closeControl->setParent(this);
            title->addWidget(closeControl);
        }
        layout->addLayout(title);
    }
    m_scroll = plainScrollArea(this);
    layout->addWidget(m_scroll, 1);
    connect(m_deps.bookmarks, &VerseBookmarkStore::changed, this, &BiblePlacesView::rebuild);
    // Must follow the creation of m_scroll, because rebuild() puts its content there.
    rebuild();
}

// The order really shown. A stored color order counts as Bible order while the colors do not vary,
// but the stored choice is not changed, so it takes effect again once they do. rebuild() reaches
// the same result through its list of available orders.
BookmarkSort BiblePlacesView::sortInUse() const
{
    const BookmarkSort stored = m_deps.bookmarks->sort();
    if (stored == BookmarkSort::color && !bookmarksVaryInColor(m_deps.bookmarks->colorCounts())) {
        return BookmarkSort::bible;
    }
    return stored;
}

QString BiblePlacesView::referenceOf(const VerseBookmark &bookmark) const
{
    const QString name = m_bookName ? m_bookName(bookmark.bookId) : bookmark.bookId;
    // Gives the form "John 3:16" for chapter 3, verse 16 of a book named John. Without a name
    // function the book id takes the name's place.
    return name + QLatin1Char(' ') + QString::number(bookmark.chapter) + QLatin1Char(':') + QString::number(bookmark.verse);
}

// Gathers the rows of all groups from top to bottom. The pointers belong to the current content
// and should not be kept across a rebuild.
QList<BookmarkRow *> BiblePlacesView::rows() const
{
    QList<BookmarkRow *> out;
    for (BookmarksSliver *sliver : m_slivers) {
        out.append(sliver->rows());
    }
    return out;
}

QList<SwipeToDelete *> BiblePlacesView::swipes() const
{
    QList<SwipeToDelete *> out;
    for (BookmarksSliver *sliver : m_slivers) {
        out.append(sliver->swipes());
    }
    return out;
}

// Reads the store, builds a full new content widget off screen, then swaps it into the scroll area
// and restores the scroll position. It runs once from the constructor and again at each change of
// the store.
void BiblePlacesView::rebuild()
{
    VerseBookmarkStore &store = *m_deps.bookmarks;
    const int count = store.count();
    const BookmarkColorCounts colors = store.colorCounts();
    const bool varied = bookmarksVaryInColor(colors);
    QList<BookmarkSort> available{BookmarkSort::bible, BookmarkSort::newest};
    if (varied) {
        available.append(BookmarkSort::color);
    }
    // Falls back for this view only; the store keeps its own setting.
    const BookmarkSort order = available.contains(store.sort()) ? store.sort() : BookmarkSort::bible;
    const std::optional<int> filter = store.colorFilter();
    const QList<BookmarkGroup> groups = listBookmarks(store.bookmarks(), m_bookOrder, filter, order);
    int shown = 0;
    for (const BookmarkGroup &group : groups) {
        // Counts what is left after the filter, for the header text.
        shown += int(group.bookmarks.size());
    }

    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(kPlacesInset, 0, kPlacesInset, 0);
    layout->setSpacing(8);

    std::optional<QString> countText;
    if (count > 0) {
        // With 12 bookmarks and a filter that leaves 3, the header reads "· 3 of 12"; without a
        // filter it reads "· 12". An empty store shows no count.
        countText = filter ? QStringLiteral("· ") + QString::number(shown) + QStringLiteral(" of ") + QString::number(count)
                           : QStringLiteral("· ") + QString::number(count);
    }
    const QPointer<BiblePlacesView> self(this);
    BibleTelemetry *telemetry = m_deps.telemetry;
    // View and store are held through QPointers because callbacks may outlive them. Telemetry is
    // captured as a plain pointer, so it has to outlive the widgets built here.
    const QPointer<VerseBookmarkStore> target(&store);
    m_sort = nullptr;
    // One bookmark has nothing to sort, so the button appears from two upwards. Otherwise m_sort
    // stays null, which the header accepts.
    if (count > 1) {
        m_sort = new PlacesSortButton(order, available, [telemetry, target](BookmarkSort next) {
            if (telemetry) {
                telemetry->action(QStringLiteral("bookmark_sort"));
            }
            if (target) {
                target->setSort(next);
            }
        });
    }
    m_header = new PlacesSectionHeader(QStringLiteral("BOOKMARKS"), countText, m_sort, content);
    layout->addWidget(m_header);
    m_filter = nullptr;
    if (varied) {
        m_filter = new BookmarkColorFilter(
            colors, filter,
            [telemetry, target](std::optional<int> color) {
                // Clearing the filter passes no color and is not reported; the store is updated
                // either way.
                if (telemetry && color) {
                    telemetry->action(QStringLiteral("bookmark_filter"));
                }
                if (target) {
                    target->setColorFilter(color);
                }
            },
            content);
        layout->addWidget(m_filter);
    }
    // These lists point into the old content, so they are emptied before the new widgets are
    // added.
    m_colorHeaders.clear();
    m_slivers.clear();
    const auto openBookmark = [self, telemetry](const VerseBookmark &bookmark) {
        if (telemetry) {
            telemetry->action(QStringLiteral("bookmark_open"));
        }
        if (self && self->m_open) {
            self->m_open(bookmark.bookId, bookmark.chapter, bookmark.verse);
        }
    };
    // Touches the store alone. The row goes away when the store signals the change and the list is
    // rebuilt.
    const auto removeBookmark = [telemetry, target](const VerseBookmark &bookmark) {
        if (telemetry) {
            telemetry->action(QStringLiteral("bookmark_remove"));
        }
        if (target) {
            target->remove(bookmark.id());
        }
    };
    const auto reference = [self](const VerseBookmark &bookmark) { return self ? self->referenceOf(bookmark) : QString(); };
    for (int i = 0; i < groups.size(); ++i) {
        const BookmarkGroup &group = groups[i];
        // Groups carry a color only in some orders; without one the card follows with no heading.
        if (group.color) {
            if (i > 0) {
                // Added to the layout's own 8 px: 8 + (14 - 8) gives 14 px above a later heading.
                // The first group needs no extra room.
                layout->addSpacing(14 - layout->spacing());
            }
            auto *head = new BookmarkColorHeader(*group.color, int(group.bookmarks.size()), content);
            m_colorHeaders.append(head);
            layout->addWidget(head);
        }
        auto *sliver = new BookmarksSliver(group.bookmarks, m_translationId, reference, openBookmark, removeBookmark, m_deps, content);
        m_slivers.append(sliver);
        layout->addWidget(sliver);
    }
    layout->addSpacing(16);
    layout->addStretch(1);

    // Read before the old widget is taken out, since that changes the scroll range. The value -1
    // marks the first build, when there is no position to restore.
    const int offset = m_scroll->widget() ? m_scroll->verticalScrollBar()->value() : -1;
    // The old list goes later: a tap in it may be what asked for this rebuild.
    if (QWidget *old = m_scroll->takeWidget()) {
        old->hide();
        // takeWidget() gives up ownership, so the old content has to be deleted here.
        old->deleteLater();
    }
    m_scroll->setWidget(content);
    if (offset >= 0) {
        // The scroll bar limits the value to its range, so a list that became shorter ends up at
        // its bottom.
        m_scroll->verticalScrollBar()->setValue(offset);
    }
}

// Reports the tap before calling open, which may switch away from the stage that holds this
// button.
BookmarksEntry::BookmarksEntry(VerseBookmarkStore *bookmarks, std::function<void()> open, BibleTelemetry *telemetry, QWidget *parent)
    : KitChip(
        [open = std::move(open), telemetry] {
            if (telemetry) {
                telemetry->action(QStringLiteral("places_open"));
            }
            if (open) {
                open();
            }
        },
        parent)
    , m_store(bookmarks)
{
    setFont(fontPx(13.5, QFont::Bold));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    if (m_store) {
        connect(m_store, &VerseBookmarkStore::changed, this, &BookmarksEntry::refresh);
    }
    // Sets the first count and visibility, as no change signal has arrived yet.
    refresh();
}

void BookmarksEntry::refresh()
{
    const int count = m_store ? m_store->count() : 0;
    // Skips the relayout when the store changed in some other way, such as a new sort order. The
    // first call passes through here too, so m_count has to start at a value that is not a real
    // count, or an empty store would never hide the button.
    if (count == m_count) {
        return;
    }
    m_count = count;
    setText(QString::number(count));
    setAccessibleName(countLabel(count, QStringLiteral("bookmark")));
    // None: no button and no room for one.
    setVisible(count > 0);
    // The width depends on the number of digits, so going from 9 to 10 needs a new layout as well
    // as a repaint.
    updateGeometry();
    update();
}

QSize BookmarksEntry::sizeHint() const
{
    // Padding 12, icon 19, gap 4, digits, padding 12: digits 9 px wide give 56.
    const double width = 12 + 19 + 4 + QFontMetricsF(font()).horizontalAdvance(text()) + 12;
    return QSize(std::max(44, int(std::ceil(width))), 44);
}

void BookmarksEntry::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Color background = AppColors::background();
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    paintOutlinedBox(painter, box, toQColor(background), 12);
    const QColor ink = toQColor(accentOn(background));
    paintInk(painter, box, 12, ink);
    const double textWidth = QFontMetricsF(font()).horizontalAdvance(text());
    // Centers icon, gap and digits as one group. At width 56 with digits 9 px wide this is (56 -
    // 32) / 2 = 12, the padding that sizeHint() allowed for.
    const double left = (width() - (19 + 4 + textWidth)) / 2;
    MaterialIcons::paint(painter, QRectF(left, 0, 19, height()), QStringLiteral("bookmark_border"), ink, 19);
    painter.setFont(font());
    painter.setPen(ink);
    painter.drawText(QRectF(left + 19 + 4, 0, textWidth + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, text());
}
