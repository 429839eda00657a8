// The drawer's menu tab: the app's destinations under "STUDY" and "LIBRARY", and the one
// way the drawer switches the app to a destination.

#include "features/bible/presentation/widgets/drawer/bible_drawer.h"

#include "services/navigation/location_navigator.h"
#include "shared/navigation/app_router.h"
#include "shared/state/app_colors.h"
#include "shared/state/drawer_animation_store.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/tinted_svg.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// A menu row: the icon (or a tinted drawing), the label and a chevron, with a one-pixel
// line at its foot.
class DrawerMenuRow : public QAbstractButton
{
public:
    // The label becomes the button's own text, which paintEvent draws and
    // BibleDrawer::destination() compares when it looks a row up. It also serves as the accessible
    // name, since the painting is custom.
    DrawerMenuRow(QString icon, const QString &label, bool accented, bool divider, QString svgAsset, QWidget *parent)
        : QAbstractButton(parent)
        , m_icon(std::move(icon))
        , m_svg(std::move(svgAsset))
        , m_accented(accented)
        , m_divider(divider)
    {
        setText(label);
        setAccessibleName(label);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        // Qt repaints a widget with this attribute when the pointer enters or leaves it. The
        // highlight in paintEvent depends on that, because it reads underMouse() only while
        // painting.
        setAttribute(Qt::WA_Hover);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    bool accented() const { return m_accented; }
    // The height is 52: a 24-pixel line with 14 above and below. The Fixed vertical policy holds
    // the row to it, while Expanding lets the width follow the layout.
    QSize sizeHint() const override { return QSize(200, 14 + 24 + 14); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Keyboard focus gets the same highlight as hovering, so a row reached with Tab can be
        // seen. A held press makes the fill fully opaque instead of 0.7.
        if (underMouse() || hasFocus() || isDown()) {
            QColor fill = toQColor(AppColors::surfaceLight());
            fill.setAlphaF(isDown() ? 1.0F : 0.7F);
            painter.setPen(Qt::NoPen);
            painter.setBrush(fill);
            // The fill stops short of the row's edges. In a 52-pixel row it covers y 3 to 48,
            // which leaves the divider at y 51 uncovered.
            painter.drawRoundedRect(QRectF(rect()).adjusted(0, 3, 0, -4), 12, 12);
        }
        if (m_divider) {
            painter.fillRect(QRectF(0, height() - 1, width(), 1), toQColor(AppColors::border()));
        }
        const QColor iconInk = toQColor(m_accented ? AppColors::primary() : AppColors::textSecondary());
        const QRectF iconBox(4, (height() - 22) / 2.0, 22, 22);
        // A drawing wins over the icon name, so a row given both shows the drawing. The name is
        // used only when the asset path is empty.
        if (!m_svg.isEmpty()) {
            paintTintedSvgAsset(painter, iconBox, m_svg, iconInk);
        } else {
            MaterialIcons::paint(painter, iconBox, m_icon, iconInk, 22);
        }
        const double chevron = 20;
        // The label starts after the 4-pixel inset, the 22-pixel icon and a 14-pixel gap. In a row
        // 200 wide it runs from x 40 to 172, and the chevron takes 176 to 196. Text wider than
        // those 132 pixels is cut with an ellipsis, so it never runs under the chevron. A change
        // to the icon or chevron size has to be carried into this sum.
        const QRectF label(4 + 22 + 14, 0, width() - (4 + 22 + 14) - chevron - 8, height());
        const QFont font = fontPx(16, QFont::DemiBold);
        painter.setFont(font);
        painter.setPen(toQColor(m_accented ? AppColors::primary() : AppColors::text()));
        painter.drawText(label, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
            QFontMetricsF(font).elidedText(text(), Qt::ElideRight, label.width()));
        MaterialIcons::paint(painter, QRectF(width() - chevron - 4, (height() - chevron) / 2.0, chevron, chevron),
            QStringLiteral("chevron_right"), toQColor(AppColors::textMuted()), chevron);
    }

private:
    QString m_icon;
    QString m_svg;
    bool m_accented;
    bool m_divider;
};

// One row that switches the tab. Each entry fills either icon or svg and leaves the other as an
// empty string, which is how the row knows which to paint. The strings are read as Latin-1, so a
// label outside that set would come out garbled.
struct DrawerMenuEntry
{
    const char *label;
    const char *icon;
    const char *svg;
    const char *route;
};

// The user's own saved things, each a page of its own that opens as a menu page (one
// replaces another instead of piling up) rather than switching the tab.
struct DrawerSavedEntry
{
    const char *label;
    const char *icon;
    const char *route;
    const char *objectName;
};

constexpr DrawerSavedEntry kDrawerSavedRows[] = {
    {"Studies", "sticky_note_2", "/notes", "drawer-menu-notes"},
    {"Marks", "border_color", "/highlights", "drawer-menu-highlights"},
    {"History", "history", "/history", "drawer-menu-history"},
    {"Sync & Backup", "cloud", "/sync-backup", "drawer-menu-sync-backup"},
};

QFont drawerMenuHeadingFont()
{
    QFont font = fontPx(12, QFont::Bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.0);
    return font;
}

} // namespace

// Builds the rows of both the menu and the settings panel. The connection has the drawer as its
// context, so it ends when either the row or the drawer is destroyed. An empty onTap is allowed
// and makes a row that does nothing when clicked.
QAbstractButton *BibleDrawer::buildDrawerMenuRow(const QString &icon, const QString &label, std::function<void()> onTap, bool accented,
    bool divider, const QString &svgAsset, QWidget *parent)
{
    auto *row = new DrawerMenuRow(icon, label, accented, divider, svgAsset, parent);
    connect(row, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
        if (onTap) {
            onTap();
        }
    });
    return row;
}

QWidget *BibleDrawer::buildMenuContent()
{
    // The widget is created without a parent, so the caller has to take ownership of it.
    // destinations() finds these rows through the widget held by m_menuScroll.
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("drawer-menu-content"));
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(16, 0, 16, 144);
    layout->setSpacing(0);
    layout->addWidget(buildHeader(content));
    const struct
    {
        const char *heading;
        QList<DrawerMenuEntry> rows;
    } sections[] = {
        {"STUDY",
            {{"Bible", "menu_book", "", "/bible"}, {"Paths", "route", "", "/paths"}, {"Topics", "sell", "", "/topics"},
                {"Studies", "", "assets/icons/notes_3.svg", "/studies"}, {"Journal", "edit_note", "", "/journal"},
                {"Analyze", "", "assets/icons/knowledge-graph.svg", "/analyze"},
                {"Lexicon", "", "assets/icons/alephalphasans.svg", "/lexicon"},
                {"Devotional", "local_fire_department", "", "/devotional"}}},
        {"LIBRARY",
            {{"Hymns", "music_note", "", "/hymns"}, {"Creeds", "", "assets/icons/creed_shield_cross.svg", "/confessions"},
                {"Letters", "", "assets/icons/letter.svg", "/letters"}, {"Library", "bookmarks", "", "/library"}}},
    };
    // The row callbacks hold this guarded pointer rather than a bare this; it turns null when the
    // drawer is destroyed, and the tap then does nothing.
    const QPointer<BibleDrawer> self(this);
    const auto addHeading = [content, layout](const QString &text) {
        auto *heading = new QLabel(text, content);
        heading->setFont(drawerMenuHeadingFont());
        setTextColor(heading, AppColors::textMuted());
        layout->addSpacing(12);
        layout->addWidget(heading);
        layout->addSpacing(8);
    };
    for (const auto &section : sections) {
        addHeading(QString::fromLatin1(section.heading));
        for (const DrawerMenuEntry &entry : section.rows) {
            // The callback keeps its own copy of the route, because entry belongs to the local
            // sections array, which is gone by the time a row is tapped.
            const QString route = QString::fromLatin1(entry.route);
            QAbstractButton *row = buildDrawerMenuRow(
                QString::fromLatin1(entry.icon), QString::fromLatin1(entry.label),
                [self, route] {
                    if (self) {
                        self->goToTab(route);
                    }
                },
                false, true, QString::fromLatin1(entry.svg), content);
            // The object name comes from the route, with each slash turned into a dash: "/bible"
            // gives "drawer-menu-bible". Names stay distinct where labels do not, as "Studies"
            // appears under both STUDY ("drawer-menu-studies") and SAVED ("drawer-menu-notes").
            row->setObjectName(
                QStringLiteral("drawer-menu") + QString::fromLatin1(entry.route).replace(QLatin1Char('/'), QLatin1Char('-')));
            layout->addWidget(row);
        }
    }
    addHeading(QStringLiteral("SAVED"));
    for (const DrawerSavedEntry &entry : kDrawerSavedRows) {
        const QString route = QString::fromLatin1(entry.route);
        QAbstractButton *row = buildDrawerMenuRow(
            QString::fromLatin1(entry.icon), QString::fromLatin1(entry.label),
            [self, route] {
                if (self) {
                    self->openUtilityRoute(route);
                }
            },
            false, true, QString(), content);
        row->setObjectName(QString::fromLatin1(entry.objectName));
        layout->addWidget(row);
    }
    // The stretch takes up spare height when the content is taller than its rows, which keeps them
    // packed at the top.
    layout->addStretch(1);
    return content;
}

// Closes the drawer, unwinds the pushed pages, then goes to the route. With two pages pushed, the
// loop pops twice and go() runs from the root. A navigator that is not an AppRouter skips the
// popping and only receives go(); with no navigator, the drawer just closes.
void BibleDrawer::goToTab(const QString &route)
{
    m_options.animation->closeDrawer();
    if (auto *router = dynamic_cast<AppRouter *>(m_options.navigator)) {
        // From a pushed page the destination replaces the whole stack.
        while (router->canPop()) {
            router->pop();
        }
    }
    if (m_options.navigator) {
        m_options.navigator->go(route, QVariant());
    }
}
