/*
 * Builds the drawer as two stacked pages of destination rows above a tab switch. A click on a row
 * goes through navigate(), which moves to the location, runs the owner's callback and then closes
 * the side drawer. The selected tab is kept in the navigation preferences when there is a store: a
 * tab click writes it there, and the store's changed signal brings showTab() back to match page
 * and tab to it. Without a store the tabs still switch, but the drawer starts on Menu. Page 0 is
 * Menu and page 1 is Books throughout.
 */
#include "features/bible/presentation/widgets/bible_drawer.h"

#include "routes/menu_destination.h"
#include "routes/router.h"
#include "services/navigation/location_navigator.h"
#include "shared/state/app_colors.h"
#include "shared/state/drawer_animation_store.h"
#include "shared/state/navigation_preferences_store.h"
#include "shared/widgets/font_px.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QPainter>
#include <QPainterPath>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Filled by position in the constructor's tables, so the order of these fields matters; a row that
// leaves out the last one is an ordinary place.
struct Destination
{
    QString label;
    // The icon name handed to MaterialIcons::paint, such as "menu_book".
    QString icon;
    // What navigate() receives, query included, as in "/bible?book=john&chapter=1".
    QString location;
    // A page of the menu (pushed over the current place, so that it has a way back)
    // rather than a place of its own.
    bool menuPage = false;
};

// A menu row: the icon, the label and a chevron over a one-pixel line, lit while the
// pointer or the keyboard focus is on it.
class DrawerRow : public QAbstractButton
{
public:
    DrawerRow(const Destination &destination, QWidget *parent)
        : QAbstractButton(parent)
        , m_icon(destination.icon)
    {
        setText(destination.label);
        setAccessibleName(destination.label);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        // paintEvent() reads underMouse(), and this attribute makes Qt repaint the row as the
        // pointer enters and leaves; without it the highlight could lag behind the pointer.
        setAttribute(Qt::WA_Hover);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override { return QSize(200, 52); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Leaves the bottom pixel row free for the dividing line drawn further down.
        const QRectF box = QRectF(rect()).adjusted(0, 0, 0, -1);
        if (underMouse() || hasFocus() || isDown()) {
            QColor fill = toQColor(AppColors::surfaceLight());
            // Full strength while pressed, so a press still shows on a row that is already lit by
            // hover or focus.
            fill.setAlphaF(isDown() ? 1.0F : 0.7F);
            painter.setPen(Qt::NoPen);
            painter.setBrush(fill);
            painter.drawRoundedRect(box.adjusted(0, 3, 0, -3), 12, 12);
        }
        if (hasFocus()) {
            // The keyboard's place, as the rail marks it.
            painter.setPen(QPen(toQColor(AppColors::primary()), 1.5));
            painter.setBrush(Qt::NoBrush);
            // One pixel further in than the fill, with a radius one smaller, so that the ring
            // follows the fill's corners.
            painter.drawRoundedRect(box.adjusted(1, 4, -1, -4), 11, 11);
        }
        painter.fillRect(QRectF(0, height() - 1, width(), 1), toQColor(AppColors::border()));
        MaterialIcons::paint(painter, QRectF(10, (height() - 22) / 2.0, 22, 22), m_icon, toQColor(AppColors::textSecondary()), 22);
        const double chevron = 20;
        // The label starts after the icon (10 + 22 + 14 = 46) and stops short of the chevron. In a
        // row 200 wide it is 120 wide and ends at 166, while the chevron starts at 172.
        const QRectF label(10 + 22 + 14, 0, width() - (10 + 22 + 14) - chevron - 14, height());
        const QFont font = fontPx(16, QFont::DemiBold);
        painter.setFont(font);
        painter.setPen(toQColor(AppColors::text()));
        painter.drawText(label, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
            QFontMetricsF(font).elidedText(text(), Qt::ElideRight, label.width()));
        MaterialIcons::paint(painter, QRectF(width() - chevron - 8, (height() - chevron) / 2.0, chevron, chevron),
            QStringLiteral("chevron_right"), toQColor(AppColors::textMuted()), chevron);
    }

private:
    QString m_icon;
};

// One half of the tab switch: icon and label, legible on the primary-coloured thumb
// when selected, the secondary text colour otherwise.
class DrawerTabSegment : public QAbstractButton
{
public:
    DrawerTabSegment(const QString &label, QString icon, QWidget *parent)
        : QAbstractButton(parent)
        , m_icon(std::move(icon))
    {
        setText(label);
        setAccessibleName(label);
        setCheckable(true);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }

    QSize sizeHint() const override { return QSize(100, 40); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (isChecked()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(toQColor(AppColors::primary()));
            painter.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
        }
        if (hasFocus()) {
            const QRectF ring = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
            // The checked segment is already filled with the primary colour, so a primary ring
            // would vanish on it; the ring takes the legible contrast colour there.
            painter.setPen(QPen(toQColor(isChecked() ? legibleOn(AppColors::primary()) : AppColors::primary()), 1.5));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(ring, ring.height() / 2.0, ring.height() / 2.0);
        }
        const QColor ink = toQColor(isChecked() ? legibleOn(AppColors::primary()) : AppColors::textSecondary());
        const QFont font = fontPx(14, QFont::Bold);
        const QFontMetricsF metrics(font);
        const double icon = 17;
        const double gap = 7;
        // Caps the label so that icon, gap and text keep at least 10 pixels free on either side.
        // At width 100 the cap is 100 - 20 - 17 - 7 = 56, and a longer label is elided to that;
        // the group then starts at x = 10.
        const double labelWidth = std::min(metrics.horizontalAdvance(text()), width() - 20 - icon - gap);
        const double left = (width() - (icon + gap + labelWidth)) / 2.0;
        MaterialIcons::paint(painter, QRectF(left, (height() - icon) / 2.0, icon, icon), m_icon, ink, icon);
        painter.setFont(font);
        painter.setPen(ink);
        painter.drawText(QRectF(left + icon + gap, 0, labelWidth, height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
            metrics.elidedText(text(), Qt::ElideRight, labelWidth));
    }

private:
    QString m_icon;
};

// The pill at the drawer's foot that holds the two tab segments.
class DrawerTabSwitch : public QWidget
{
public:
    explicit DrawerTabSwitch(QWidget *parent)
        : QWidget(parent)
    {
        // Less the 4-pixel margins above and below, this leaves 40 for the segments, the height
        // their size hint asks for.
        setFixedHeight(48);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(4, 4, 4, 4);
        row->setSpacing(0);
    }

    // The cast holds because the constructor installs a QHBoxLayout; replacing that layout with
    // another kind means changing this line too.
    void add(QAbstractButton *segment) { static_cast<QHBoxLayout *>(layout())->addWidget(segment); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Inset by half a pixel, so that the one-pixel outline falls on whole pixels and stays
        // sharp.
        const QRectF pill = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(toQColor(AppColors::border()), 1));
        painter.setBrush(toQColor(AppColors::surfaceLight()));
        painter.drawRoundedRect(pill, pill.height() / 2.0, pill.height() / 2.0);
    }
};

} // namespace

BibleDrawer::BibleDrawer(Options options, QWidget *parent)
    : QWidget(parent)
    , m_options(std::move(options))
    , m_pages(new QStackedWidget(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 24, 12, 12);
    layout->setSpacing(12);
    // The stretch of 1 gives the pages all the spare height, which holds the tab switch at the
    // foot.
    layout->addWidget(m_pages, 1);

    // The outer order sets the page index: the first list becomes page 0 (Menu) and the second
    // page 1 (Books), the numbers that the tab handlers and showTab() use.
    const QList<QList<Destination>> pages = {
        {{QStringLiteral("Bible"), QStringLiteral("menu_book"), QStringLiteral("/bible")},
            {QStringLiteral("Studies"), QStringLiteral("school"), QStringLiteral("/studies")},
            {QStringLiteral("Highlights"), QStringLiteral("border_color"), QStringLiteral("/highlights"), true},
            {QStringLiteral("Settings"), QStringLiteral("settings"), QStringLiteral("/settings"), true}},
        {{QStringLiteral("Genesis"), QStringLiteral("auto_stories"), QStringLiteral("/bible?book=genesis&chapter=1")},
            {QStringLiteral("Psalms"), QStringLiteral("auto_stories"), QStringLiteral("/bible?book=psalms&chapter=1")},
            {QStringLiteral("John"), QStringLiteral("auto_stories"), QStringLiteral("/bible?book=john&chapter=1")}},
    };
    for (const QList<Destination> &destinations : pages) {
        auto *page = new QWidget(m_pages);
        auto *column = new QVBoxLayout(page);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        for (const Destination &destination : destinations) {
            auto *row = new DrawerRow(destination, page);
            // The location and flag are copied into the handler, because the table of pages is
            // gone once the constructor returns.
            connect(row, &QAbstractButton::clicked, this,
                [this, location = destination.location, menuPage = destination.menuPage] { navigate(location, menuPage); });
            column->addWidget(row);
        }
        column->addStretch(1);
        m_pages->addWidget(page);
    }

    auto *tabs = new DrawerTabSwitch(this);
    // A QButtonGroup is exclusive by default, so checking one tab unchecks the other, and a click
    // on the checked tab leaves it checked.
    auto *group = new QButtonGroup(this);
    m_menuTab = new DrawerTabSegment(QStringLiteral("Menu"), QStringLiteral("grid_view"), tabs);
    m_booksTab = new DrawerTabSegment(QStringLiteral("Books"), QStringLiteral("menu_book"), tabs);
    for (QAbstractButton *tab : {m_menuTab, m_booksTab}) {
        group->addButton(tab);
        tabs->add(tab);
    }
    // resizeEvent() uses this pointer without a null check, so it has to be set before the drawer
    // is first laid out.
    m_tabSwitch = tabs;
    layout->addWidget(tabs, 0, Qt::AlignHCenter);

    connect(m_menuTab, &QAbstractButton::clicked, this, [this] {
        if (m_options.preferences) {
            m_options.preferences->setDrawerTab(DrawerTab::Menu);
        }
        // Switches the page directly as well, since without a preferences store no changed signal
        // would do it. With a store, a showTab() call sets the same index again, which does no
        // harm.
        m_pages->setCurrentIndex(0);
    });
    connect(m_booksTab, &QAbstractButton::clicked, this, [this] {
        if (m_options.preferences) {
            m_options.preferences->setDrawerTab(DrawerTab::Books);
        }
        m_pages->setCurrentIndex(1);
    });
    if (m_options.preferences) {
        // Follows changes to the stored tab that come from elsewhere too, so that the drawer
        // matches the store.
        connect(m_options.preferences, &NavigationPreferencesStore::changed, this, &BibleDrawer::showTab);
    }
    // Needs both tabs and both pages in place, so it comes last.
    showTab();
}

QList<QAbstractButton *> BibleDrawer::destinations() const
{
    // Searches the visible page only: rows of the other page are left out, and so are the two
    // tabs, which belong to the tab switch.
    return m_pages->currentWidget()->findChildren<QAbstractButton *>();
}

void BibleDrawer::showTab()
{
    const bool books = m_options.preferences && m_options.preferences->drawerTab() == DrawerTab::Books;
    m_pages->setCurrentIndex(books ? 1 : 0);
    (books ? m_booksTab : m_menuTab)->setChecked(true);
}

void BibleDrawer::navigate(const QString &location, bool menuPage)
{
    // The cast gives null when there is no navigator or when it is not a Router. A menu page then
    // falls through to a plain go(), like any other place, rather than being pushed.
    if (auto *router = dynamic_cast<Router *>(m_options.navigator); router && menuPage) {
        openMenuDestination(*router, location);
    } else if (m_options.navigator) {
        m_options.navigator->go(location, QVariant());
    }
    // Runs even when there was no navigator to move with, and before the drawer is told to close.
    if (m_options.onNavigated) {
        m_options.onNavigated();
    }
    DrawerAnimationStore::instance().closeDrawer();
}

void BibleDrawer::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // About three quarters of the width, within 200 to 260 pixels, all of it when narrower.
    const int available = width() - 24;
    // The 24 taken off above is the layout's two side margins of 12. For example, a drawer 324
    // wide leaves 300 and gives a switch of 228; 424 leaves 400, where 304 is cut to 260; 224
    // leaves 200, where 152 is raised to 200; and 180 leaves 156, all of which is used.
    m_tabSwitch->setFixedWidth(available < 200 ? available : std::clamp(int(available * 0.76), 200, 260));
}

void BibleDrawer::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor surface = toQColor(AppColors::surface());
    if (m_options.docked) {
        // The corners outside the card are not painted, so what lies behind the drawer shows
        // there; the overlay form fills its whole rectangle.
        QPainterPath card;
        card.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 20, 20);
        painter.fillPath(card, surface);
        painter.setPen(QPen(toQColor(AppColors::border()), 1));
        painter.drawPath(card);
    } else {
        painter.fillRect(rect(), surface);
    }
}
