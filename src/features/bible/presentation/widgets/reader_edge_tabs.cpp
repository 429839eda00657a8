/*
 * Builds and lays out a column of edge tabs from the tab store. A store change or new inputs run
 * rebuild(), which discards the child views, makes one per tab plus a new-tab button when the
 * store can open another, and ends in place(), which sizes the column and masks the widget to it.
 * m_tabs and m_tabViews are filled in the same order, so an index into one fits the other. Taps
 * and menus call out through m_inputs; since the store may change between building a view and
 * using it, their handlers keep a tab id and look the tab up again.
 */
#include "features/bible/presentation/widgets/reader_edge_tabs.h"

#include "features/bible/application/reader_tab_store.h"
#include "features/bible/domain/reader_tab_label.h"
#include "features/bible/presentation/widgets/reader_edge_buttons.h"
#include "features/bible/presentation/widgets/reader_page_leave.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/press_bounce.h"
#include "shared/widgets/semantic_button.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>

#include <algorithm>

namespace {

// Ink of an idle tab's label: the secondary text colour while its contrast with the surface is at
// least 4.5, otherwise the colour legibleOn() gives for that surface.
QColor idleInk()
{
    const Color secondary = AppColors::textSecondary();
    return toQColor(contrastRatio(secondary, AppColors::surface()) >= 4.5 ? secondary : legibleOn(AppColors::surface()));
}

// Fill of the active tab. Its label is painted in the background colour, so the contrast of 4.5 is
// asked for against the background.
QColor onFill()
{
    return toQColor(readableHueOn(AppColors::primary(), AppColors::background(), 4.5));
}

// One tab, painted narrower than its widget: 19 px when active, 16 px when idle, flush with the
// edge. The rest of the width stays unpainted but still lies inside the column's mask, so it
// receives the pointer too.
class EdgeTabView : public PressableBase
{
public:
    EdgeTabView(QString label, QString spoken, bool active, bool onLeft, std::function<void(EdgeTabView *)> offerClose, QWidget *parent)
        : PressableBase(parent)
        , m_label(std::move(label))
        , m_active(active)
        , m_onLeft(onLeft)
        , m_offerClose(std::move(offerClose))
    {
        setToolTip(spoken);
        markAsSemanticButton(this, QStringLiteral("Tab, ") + spoken);
        setAccessibleDescription(active ? QStringLiteral("selected") : QString());
    }

    bool isActive() const { return m_active; }
    QString label() const { return m_label; }

protected:
    void contextMenuEvent(QContextMenuEvent *event) override
    {
        // Accepted even without a handler, so the request does not travel on to the parent widget.
        event->accept();
        if (m_offerClose) {
            m_offerClose(this);
        }
    }

    void hoverChanged(bool hovered) override
    {
        m_hovered = hovered;
        update();
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const double bodyWidth = m_active ? 19 : 16;
        const QRectF body(m_onLeft ? 0 : width() - bodyWidth, 0, bodyWidth, height());
        const QPainterPath shape = readerEdgeTabShape(body, m_onLeft, 9);
        QColor fill = m_active ? onFill() : toQColor(AppColors::surface());
        if (m_hovered && !m_active) {
            fill = fill.darker(106);
        }
        painter.fillPath(shape, fill);
        if (!m_active) {
            painter.setPen(QPen(toQColor(AppColors::border()), 1));
            // Inset by half a pixel so the 1 px pen stays within the body instead of being cut at
            // the widget's edge.
            painter.drawPath(readerEdgeTabShape(body.adjusted(0.5, 0.5, -0.5, -0.5), m_onLeft, 9));
        }
        QFont font = painter.font();
        font.setPixelSize(10);
        font.setWeight(QFont::Bold);
        painter.setFont(font);
        painter.setPen(m_active ? toQColor(AppColors::background()) : idleInk());
        // Reads from bottom to top.
        painter.translate(body.center());
        painter.rotate(-90);
        // After the turn the x axis runs up the tab, so length and thickness trade places around
        // the centre. An active tab 58 px high gives (-25, -9.5, 50, 19), which leaves 4 px free
        // at each end.
        const QRectF turned(-body.height() / 2 + 4, -body.width() / 2, body.height() - 8, body.width());
        const QString shown = QFontMetricsF(font).elidedText(m_label, Qt::ElideNone, turned.width());
        painter.drawText(turned, Qt::AlignCenter, shown);
    }

private:
    QString m_label;
    bool m_active;
    bool m_onLeft;
    bool m_hovered = false;
    std::function<void(EdgeTabView *)> m_offerClose;
};

class EdgeNewTab : public PressableBase
{
public:
    EdgeNewTab(bool onLeft, QWidget *parent)
        : PressableBase(parent)
        , m_onLeft(onLeft)
    {
        setToolTip(QStringLiteral("New tab"));
        markAsSemanticButton(this, QStringLiteral("New tab"));
    }

protected:
    void hoverChanged(bool hovered) override
    {
        m_hovered = hovered;
        update();
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF body(m_onLeft ? 0 : width() - 19, 0, 19, height());
        QColor fill = toQColor(AppColors::surface());
        if (m_hovered) {
            fill = fill.darker(106);
        }
        painter.fillPath(readerEdgeTabShape(body, m_onLeft, 9), fill);
        painter.setPen(QPen(toQColor(AppColors::border()), 1));
        painter.drawPath(readerEdgeTabShape(body.adjusted(0.5, 0.5, -0.5, -0.5), m_onLeft, 9));
        MaterialIcons::paint(painter, body, QStringLiteral("add"), toQColor(accentOn(AppColors::surface())), 16);
    }

private:
    bool m_onLeft;
    bool m_hovered = false;
};

std::optional<QRect> globalRect(const QWidget *view)
{
    if (!view || !view->isVisible()) {
        return std::nullopt;
    }
    return QRect(view->mapToGlobal(QPoint(0, 0)), view->size());
}

// The view's rectangle in its window's coordinates: what a dialog grows out of (the
// screen position of the window is not the dialog's business).
std::optional<QRect> edgeTabWindowRect(const QWidget *view)
{
    if (!view || !view->isVisible()) {
        return std::nullopt;
    }
    return QRect(view->mapTo(view->window(), QPoint(0, 0)), view->size());
}

} // namespace

ReaderEdgeTabs::ReaderEdgeTabs(ReaderTabStore &store, QWidget *parent)
    : QWidget(parent)
    , m_store(store)
{
    connect(&m_store, &ReaderTabStore::changed, this, [this] { rebuild(); });
    rebuild();
}

void ReaderEdgeTabs::setInputs(Inputs inputs)
{
    m_inputs = std::move(inputs);
    rebuild();
}

std::optional<ReaderTab> ReaderEdgeTabs::tabOf(const PressableBase *view) const
{
    // The cast only matches the list's element type; the pointer is compared, not written through.
    // A view from before the last rebuild is no longer in the list and yields none.
    const qsizetype at = m_tabViews.indexOf(const_cast<PressableBase *>(view));
    if (at < 0 || at >= m_tabs.size()) {
        return std::nullopt;
    }
    return m_tabs[at];
}

void ReaderEdgeTabs::offerClose(PressableBase *view)
{
    const std::optional<ReaderTab> tab = tabOf(view);
    if (!tab) {
        return;
    }
    const QString name
        = (m_inputs.bookName ? m_inputs.bookName(tab->bookId) : tab->bookId) + QLatin1Char(' ') + QString::number(tab->chapter);
    auto *menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction *close = menu->addAction(QStringLiteral("Close ") + name);
    // The view may be gone before the menu is answered, so the handler keeps the id, whether the
    // tab was current and its rectangle, all taken now. If the tab itself has gone by then, the
    // loop finds no match and nothing closes.
    const QString id = tab->id;
    const std::optional<ReaderTab> current = m_store.tabAt(m_inputs.bookId, m_inputs.chapter);
    const bool active = current && current->id == id;
    const std::optional<QRect> rect = globalRect(view);
    connect(close, &QAction::triggered, this, [this, id, active, rect] {
        for (const ReaderTab &t : std::as_const(m_tabs)) {
            if (t.id == id) {
                closeTab(t, active, rect);
                return;
            }
        }
    });
    menu->popup(view->mapToGlobal(QPoint(0, 0)));
}

void ReaderEdgeTabs::closeTab(const ReaderTab &tab, bool active, std::optional<QRect> rect)
{
    if (!m_inputs.close) {
        return;
    }
    // The page on screen freezes while it switches to the next tab, then folds into the
    // closed tab's place.
    QPointer<ReaderPageLeave> leave = active && rect ? ReaderPageLeave::maybeOf(this) : nullptr;
    // hold() has to come before the close callback, because that callback may move the page to
    // another tab. A tab that is not current, or whose rectangle is unknown, gets no leave object
    // and closes without the animation.
    const bool held = leave && leave->hold();
    const std::optional<ReaderTab> next = m_inputs.close(tab);
    // The leave pointer is tested again because the callback may have destroyed the object;
    // QPointer then reads null.
    if (!held || !leave) {
        return;
    }
    if (next && rect) {
        leave->fold(QRectF(*rect));
    } else {
        // No other tab took over the page, so the hold ends without a fold.
        leave->drop();
    }
}

void ReaderEdgeTabs::rebuild()
{
    // A tap on a tab or on the plus changes the store, which rebuilds while that view is
    // still handling its own press: the old views go once the event is done.
    for (QWidget *view : std::as_const(m_tabViews)) {
        view->hide();
        view->deleteLater();
    }
    // Emptied at once, although the views live on until the event loop deletes them, so tabOf()
    // and place() no longer see them.
    m_tabViews.clear();
    if (m_newTab) {
        m_newTab->hide();
        m_newTab->deleteLater();
        m_newTab = nullptr;
    }

    // When the store hides its tabs this list is empty, and the column can still consist of the
    // plus alone.
    m_tabs = m_store.showsTabs() ? m_store.tabs() : QList<ReaderTab>();
    // The current tab is found by book and chapter; when no tab matches, all of them are drawn
    // idle.
    const std::optional<ReaderTab> current = m_store.tabAt(m_inputs.bookId, m_inputs.chapter);
    for (const ReaderTab &tab : std::as_const(m_tabs)) {
        const QString spoken
            = (m_inputs.bookName ? m_inputs.bookName(tab.bookId) : tab.bookId) + QLatin1Char(' ') + QString::number(tab.chapter);
        auto *view = new EdgeTabView(
            readerTabLabel(tab.bookId, tab.chapter), spoken, current && current->id == tab.id, m_inputs.onLeft,
            [this](EdgeTabView *v) { offerClose(v); }, this);
        const QString id = tab.id;
        view->setOnTap([this, id] {
            for (const ReaderTab &t : std::as_const(m_tabs)) {
                if (t.id == id && m_inputs.open) {
                    m_inputs.open(t);
                    return;
                }
            }
        });
        // A child added to a parent that is already on screen stays hidden until it is shown
        // explicitly.
        view->show();
        m_tabViews.append(view);
    }
    if (m_store.canOpen()) {
        auto *button = new EdgeNewTab(m_inputs.onLeft, this);
        button->setOnTap([this] {
            if (m_inputs.newTab) {
                // Measured before the callback can cause a rebuild that hides the button, and in
                // window coordinates, unlike the global rectangle used for closing.
                m_inputs.newTab(edgeTabWindowRect(m_newTab));
            }
        });
        button->show();
        m_newTab = button;
    }
    place();
}

void ReaderEdgeTabs::resizeEvent(QResizeEvent *)
{
    place();
}

void ReaderEdgeTabs::place()
{
    // At least one, so the division below also works with no tabs.
    const int slotCount = std::max<int>(1, int(m_tabViews.size()));
    const int reserve = m_newTab ? kButtonReserve : 0;
    // The room left after the button and the gaps is shared equally, then held to 36–58 px. Four
    // tabs and a plus in 260 px give (260 - 41 - 15) / 4 = 51; three tabs and a plus in 300 px
    // would get 83 each and are cut to 58.
    const int slotHeight = std::clamp((height() - reserve - (slotCount - 1) * kGap) / slotCount, 36, 58);
    // The length really used, which the limits above can make shorter or longer than the widget.
    // Three 58 px tabs with a plus take 184 + 41 = 225; in 300 px they start at (300 - 225) *
    // 0.35, so 26. A column that is too long starts at 0 and runs past the bottom.
    int column = int(m_tabViews.size()) * slotHeight + std::max<int>(0, int(m_tabViews.size()) - 1) * kGap;
    if (m_newTab) {
        column += (m_tabViews.isEmpty() ? 0 : kGap) + 36;
    }
    // 35 % of the free room above the column.
    int y = std::max(0, int((height() - column) * 0.35));
    const int x = 0;
    for (PressableBase *view : std::as_const(m_tabViews)) {
        view->setGeometry(x, y, kWidth, slotHeight);
        y += slotHeight + kGap;
    }
    if (m_newTab) {
        m_newTab->setGeometry(x, y, kWidth, 36);
    }
    // Between the tabs the reading surface beneath takes the pointer (wheel, drags).
    QRegion region;
    for (PressableBase *view : std::as_const(m_tabViews)) {
        region += view->geometry();
    }
    if (m_newTab) {
        region += m_newTab->geometry();
    }
    // Qt treats an empty region as no mask at all, and the empty column would then cover the
    // reading surface. One pixel keeps a mask in force.
    if (region.isEmpty()) {
        region = QRegion(0, 0, 1, 1);
    }
    setMask(region);
    // The parent is masked to the same column, shifted into its own coordinates, or it would catch
    // the pointer between the tabs itself. Whatever else the parent holds is clipped away too.
    if (parentWidget()) {
        parentWidget()->setMask(region.translated(pos()));
    }
}
