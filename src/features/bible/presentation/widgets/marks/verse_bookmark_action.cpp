/*
 * Draws a verse's bookmark button and its colour popup, and turns the popup's answer into a store
 * change. A tap runs openMenu, which builds a BookmarkColorMenu around one BookmarkColorEntry; a
 * tap there passes through `choose` to the `chosen` signal and on to apply. After construction the
 * button's colour is taken from the store's `changed` signal alone, so apply writes to the store
 * and leaves m_color as it is.
 */
#include "features/bible/presentation/widgets/marks/verse_bookmark_action.h"

#include "features/bible/application/bible_telemetry.h"
#include "features/bible/application/marks/verse_bookmark_store.h"
#include "features/bible/domain/marks/bookmark_colors.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/ribbon_mark.h"
#include "shared/widgets/semantic_button.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QWidgetAction>

#include <algorithm>

namespace {

// The menu's fixed widths rest on this padding: five 40 px flags and 8 on both sides make 216
// (kWidth), and the remove part adds 4 + 1 + 4 + 40 = 49 (kRemoveWidth). Change a size here and
// the constants must follow.
constexpr int kRowPadding = 8;

// The remove button: a 40 × 40 icon button with the bookmark-remove symbol.
class RemoveBookmarkButton : public PressableBase
{
public:
    explicit RemoveBookmarkButton(QWidget *parent)
        : PressableBase(parent)
    {
        setFixedSize(40, 40);
        setToolTip(QStringLiteral("Remove bookmark"));
        markAsSemanticButton(this, QStringLiteral("Remove bookmark"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (m_hovered) {
            QColor ink = toQColor(AppColors::text());
            ink.setAlphaF(0.08);
            painter.setPen(Qt::NoPen);
            painter.setBrush(ink);
            painter.drawEllipse(rect());
        }
        MaterialIcons::paint(painter, rect(), QStringLiteral("bookmark_remove"), toQColor(AppColors::textSecondary()), 21);
    }
    // Painting reads the stored flag, so the update is what makes the disc appear or go.
    void hoverChanged(bool hovered) override
    {
        m_hovered = hovered;
        update();
    }

private:
    bool m_hovered = false;
};

} // namespace

BookmarkColorFlag::BookmarkColorFlag(int color, bool selected, QWidget *parent)
    : PressableBase(parent)
    , m_color(color)
    , m_selected(selected)
{
    setFixedSize(40, 40);
    const QString name = BookmarkColors::name(color);
    setToolTip(name);
    markAsSemanticButton(this, name + QStringLiteral(" bookmark"));
    // The ring is only painted, so the description carries the same state to assistive technology.
    // It is set once, because the selection of a flag is fixed for its lifetime.
    setAccessibleDescription(selected ? QStringLiteral("selected") : QString());
}

void BookmarkColorFlag::hoverChanged(bool hovered)
{
    m_hovered = hovered;
    update();
}

void BookmarkColorFlag::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect();
    if (m_hovered) {
        QColor ink = toQColor(AppColors::text());
        ink.setAlphaF(0.08);
        painter.setPen(Qt::NoPen);
        painter.setBrush(ink);
        painter.drawEllipse(box.center(), 20, 20);
    }
    if (m_selected) {
        painter.setPen(QPen(toQColor(accentOn(AppColors::surface())), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(box.center(), 16, 16);
    }
    // In the 40 × 40 box the ribbon covers x 13.5 to 26.5 and y 10 to 30. Its corners lie about 12
    // from the centre, inside the ring of radius 16.
    const QRectF ribbon(box.center().x() - 6.5, box.center().y() - 10, 13, 20);
    paintSwallowTail(painter, ribbon, toQColor(ribbonColorOn(m_color, AppColors::surface())), 0.25, 0.0, 2.0);
}

BookmarkColorEntry::BookmarkColorEntry(std::optional<int> current, std::function<void(int)> choose, QWidget *parent)
    : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(kRowPadding, 0, kRowPadding, 0);
    row->setSpacing(0);
    for (int c = 0; c < 5; ++c) {
        // An empty `current` equals no number, so a verse without a bookmark gets no ringed flag.
        auto *flag = new BookmarkColorFlag(c, current == c, this);
        // Each flag holds its own copy of `choose`, since the constructor's parameter is gone by
        // the time of a tap.
        flag->setOnTap([choose, c] { choose(c); });
        row->addWidget(flag);
        m_flags.append(flag);
    }
    if (current) {
        row->addSpacing(4);
        auto *separator = new QWidget(this);
        separator->setFixedSize(1, 24);
        fillBackground(separator, AppColors::border());
        row->addWidget(separator);
        row->addSpacing(4);
        auto *remove = new RemoveBookmarkButton(this);
        remove->setOnTap([choose] { choose(BookmarkColorMenu::kRemove); });
        row->addWidget(remove);
        m_remove = remove;
    }
    row->addStretch(1);
}

BookmarkColorFlag *BookmarkColorEntry::flag(int color) const
{
    // The flags were appended in colour order, so the colour is also the index; a number outside
    // the list gives null.
    return color >= 0 && color < m_flags.size() ? m_flags[color] : nullptr;
}

BookmarkColorMenu::BookmarkColorMenu(std::optional<int> current, QWidget *parent)
    : QMenu(parent)
{
    // A closed menu deletes itself, which clears the button's QPointer, and the next opening
    // builds a menu for the colour of that moment.
    setAttribute(Qt::WA_DeleteOnClose);
    const int width = kWidth + (current ? kRemoveWidth : 0);
    setFixedWidth(width);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, toQColor(AppColors::surface()));
    palette.setColor(QPalette::Base, toQColor(AppColors::surface()));
    setPalette(palette);
    setContentsMargins(0, 6, 0, 6);

    auto *action = new QWidgetAction(this);
    m_entry = new BookmarkColorEntry(
        current,
        [this](int result) {
            // The answer goes out before the menu closes. Deletion on close is deferred, so the
            // flag whose tap is running here still exists when this returns.
            Q_EMIT chosen(result);
            close();
        },
        this);
    m_entry->setFixedWidth(width);
    // The action takes ownership of the entry, and the menu owns the action, so all three go
    // together.
    action->setDefaultWidget(m_entry);
    addAction(action);
}

std::optional<QPoint> bookmarkMenuPosition(const QWidget *button, int menuWidth)
{
    if (!button || !button->isVisible() || !button->window()) {
        return std::nullopt;
    }
    QRect anchor(button->mapToGlobal(QPoint(0, 0)), button->size());
    // QRect::bottom() is the last row inside the rectangle, hence the + 1: a button at y 100 and
    // 36 high gives 136. It is taken now because `anchor` may become the whole row below, which
    // can be taller than the button.
    const int buttonBottom = anchor.bottom() + 1;
    // The row the button stands in: the first ancestor laid out horizontally.
    for (const QWidget *ancestor = button->parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        const auto *box = qobject_cast<const QBoxLayout *>(ancestor->layout());
        if (box && (box->direction() == QBoxLayout::LeftToRight || box->direction() == QBoxLayout::RightToLeft)) {
            anchor = QRect(ancestor->mapToGlobal(QPoint(0, 0)), ancestor->size());
            break;
        }
    }
    const bool rtl = button->layoutDirection() == Qt::RightToLeft;
    // For a row starting at x 50 and 300 wide, right() is 349, so a 216 wide menu starts at 134
    // and ends flush with the row. Right to left it starts at 50. The result may lie off the
    // screen; openMenu corrects that.
    const int left = rtl ? anchor.left() : anchor.right() + 1 - menuWidth;
    return QPoint(left, buttonBottom);
}

VerseBookmarkAction::VerseBookmarkAction(VerseBookmarkActionInputs inputs, QWidget *parent)
    : PressableBase(parent)
    , m_inputs(std::move(inputs))
{
    // The assertion is gone in release builds while the store is used just below, so callers must
    // pass one that outlives the button.
    Q_ASSERT(m_inputs.store);
    if (!m_inputs.telemetry) {
        m_inputs.telemetry = &BibleTelemetry::instance();
    }
    setFixedSize(sizeHint());
    setOnTap([this] { openMenu(); });
    // The colour has to be read before refresh, which derives the tooltip and the accessible name
    // from it.
    m_color = m_inputs.store->colorOf(m_inputs.bookId, m_inputs.chapter, m_inputs.verse);
    refresh();
    // With `this` as context the connection ends with the button. The signal is not tied to one
    // verse here, so the colour is looked up again and compared, and changes elsewhere cost no
    // repaint.
    connect(m_inputs.store, &VerseBookmarkStore::changed, this, [this] {
        const std::optional<int> color = m_inputs.store->colorOf(m_inputs.bookId, m_inputs.chapter, m_inputs.verse);
        if (color != m_color) {
            m_color = color;
            refresh();
        }
    });
}

QString VerseBookmarkAction::tooltipText() const
{
    return m_color ? QStringLiteral("Bookmarked, ") + BookmarkColors::name(*m_color) : QStringLiteral("Bookmark");
}

void VerseBookmarkAction::refresh()
{
    setToolTip(tooltipText());
    markAsSemanticButton(this, tooltipText());
    update();
}

BookmarkColorMenu *VerseBookmarkAction::openMenu()
{
    // A second tap while the menu exists gives the same menu instead of stacking another.
    if (m_menu) {
        return m_menu;
    }
    auto *menu = new BookmarkColorMenu(m_color, this);
    menu->setLayoutDirection(layoutDirection());
    m_menu = menu;
    connect(menu, &BookmarkColorMenu::chosen, this, [this](int result) { apply(result); });
    const int width = menu->width();
    // A button that is not shown has no position, and the menu then opens from the global origin.
    const QPoint at = bookmarkMenuPosition(this, width).value_or(QPoint(0, 0));
    menu->popup(at);
    // The menu keeps its fixed width; a popup may not stand outside the screen.
    if (const QScreen *screen = this->screen()) {
        const QRect available = screen->availableGeometry();
        QPoint moved = menu->pos();
        // On a screen from 0 to 1919 a 216 wide menu may start at 1704 at most. The inner max
        // keeps the upper bound from falling below the lower one, which std::clamp does not allow;
        // a menu wider than the screen then starts at its left edge.
        moved.setX(std::clamp(moved.x(), available.left(), std::max(available.left(), available.right() + 1 - width)));
        if (moved != menu->pos()) {
            menu->move(moved);
        }
    }
    return menu;
}

void VerseBookmarkAction::apply(int result)
{
    if (result == BookmarkColorMenu::kRemove) {
        m_inputs.telemetry->action(QStringLiteral("bookmark_remove"));
        m_inputs.store->remove(verseBookmarkId(m_inputs.bookId, m_inputs.chapter, m_inputs.verse));
        return;
    }
    // Removal was handled above, so another negative number or one past 4 is dropped before it
    // reaches telemetry or the store.
    if (result < 0 || result > 4) {
        return;
    }
    // Telemetry comes before the store call: the store's signal updates m_color, and a first
    // bookmark could otherwise be counted as a recolour.
    m_inputs.telemetry->action(m_color ? QStringLiteral("bookmark_recolor") : QStringLiteral("bookmark_add"));
    m_inputs.store->bookmark(m_inputs.bookId, m_inputs.chapter, m_inputs.verse, result, m_inputs.translationId);
}

void VerseBookmarkAction::hoverChanged(bool hovered)
{
    m_hovered = hovered;
    update();
}

void VerseBookmarkAction::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half pixel inset turns 40 × 36 into 39 × 35, and a radius of half the height, 17.5,
    // gives fully round ends.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (m_hovered) {
        QPainterPath pill;
        pill.addRoundedRect(box, box.height() / 2, box.height() / 2);
        QColor ink = toQColor(AppColors::text());
        ink.setAlphaF(0.08);
        painter.fillPath(pill, ink);
    }
    if (m_color) {
        MaterialIcons::paint(painter, rect(), QStringLiteral("bookmark"), toQColor(ribbonColorOn(*m_color, AppColors::surface())), 20);
    } else {
        MaterialIcons::paint(painter, rect(), QStringLiteral("bookmark_border"), toQColor(AppColors::primary()), 20);
    }
}
