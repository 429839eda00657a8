/*
 * Draws the theme swatches, lays them out in a paged picker sheet and builds the interface rows of
 * the settings. Picking a theme only writes its id to the reading store; the store's changed
 * signal then calls restyle(), which moves the ring and repaints the sheet in the new colours. The
 * section makes no such connection, so its rows are set up from the values read in its
 * constructor. Its small swatch takes no taps itself, and the row around it opens the sheet.
 */
#include "features/settings/presentation/widgets/interface_section.h"

#include "constants/bible_theme_palettes.h"
#include "features/settings/application/settings_screen_rules.h"
#include "features/settings/presentation/widgets/settings_rows.h"
#include "shared/navigation/app_router.h"
#include "shared/state/app_colors.h"
#include "shared/state/navigation_preferences_store.h"
#include "shared/state/reading_preferences_store.h"
#include "shared/widgets/drawer_edge.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/page_view.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/popup_result.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/scroll_more_hint.h"
#include "shared/widgets/sheet_host.h"
#include "shared/widgets/shell_window.h"
#include "shared/widgets/stained_glass_swatch_overlay.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kThemeHeaderLeft = 20;
constexpr int kThemeHeaderTop = 14;
constexpr int kThemeHeaderRight = 8;
constexpr int kThemeHeaderBottom = 4;
constexpr int kThemeFooterGap = 14;
constexpr int kThemeSheetRadius = 16;
constexpr int kThemeRowSwatch = 60;

const QString kThemeBottomLinksRoute = QStringLiteral("/settings/bottom-links");

} // namespace

// ---- SettingsThemeSwatch ----

SettingsThemeSwatch::SettingsThemeSwatch(const BibleThemePalette &palette, bool selected, std::function<void()> onTap, QWidget *parent)
    : PressableBase(parent)
    , m_palette(&palette)
    , m_selected(selected)
{
    setObjectName(palette.id);
    setAccessibleName(palette.name);
    // Without a callback the swatch is only a picture: clicks pass to the widget beneath, which
    // the theme row in InterfaceSection relies on.
    if (onTap) {
        setOnTap(std::move(onTap));
    } else {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
}

// Reads through the stored pointer. The swatch keeps no copy of the palette, so the record it was
// given must outlive it.
QString SettingsThemeSwatch::paletteId() const
{
    return m_palette->id;
}

void SettingsThemeSwatch::setSelected(bool selected)
{
    if (m_selected != selected) {
        m_selected = selected;
        update();
    }
}

// The largest centred square: in a widget of 100 by 60 the side is 60 and the left edge is (100 -
// 60) / 2 = 20.
QRectF SettingsThemeSwatch::disc() const
{
    const double side = std::min(width(), height());
    return QRectF((width() - side) / 2.0, (height() - side) / 2.0, side, side);
}

void SettingsThemeSwatch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const BibleThemePalette &palette = *m_palette;
    const QRectF circle = disc().adjusted(1.5, 1.5, -1.5, -1.5);
    if (palette.hasGradient()) {
        QLinearGradient fill(circle.topLeft(), circle.bottomRight());
        const int stops = int(palette.gradient.size());
        for (int i = 0; i < stops; ++i) {
            // Spreads the colours evenly from 0 to 1: three stops land at 0, 0.5 and 1. A single
            // colour goes to 0, since the division would be 0 / 0.
            fill.setColorAt(stops == 1 ? 0.0 : double(i) / (stops - 1), toQColor(palette.gradient[size_t(i)]));
        }
        painter.setBrush(fill);
    } else {
        painter.setBrush(toQColor(palette.background));
    }
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(circle);

    StainedGlassSwatchOverlay::paint(painter, circle, palette);

    const double ring = m_selected ? 3.0 : 1.0;
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(toQColor(m_selected ? AppColors::primary() : AppColors::border()), ring));
    // Both ring widths start 0.5 px inside the disc and grow inwards. The 1 px ring is centred 1
    // px from the disc's edge and spans 0.5 to 1.5; the 3 px ring is centred at 2 px and spans 0.5
    // to 3.5. Selecting a swatch therefore does not push its ring out of the widget.
    painter.drawEllipse(circle.adjusted(ring / 2 - 1, ring / 2 - 1, 1 - ring / 2, 1 - ring / 2));

    const QFont font = fontPx(11, QFont::DemiBold);
    painter.setFont(font);
    const QRectF text = circle.adjusted(4, 0, -4, 0);
    const int flags = Qt::AlignCenter | Qt::TextWordWrap;
    if (palette.isStainedGlass()) {
        // A soft shadow of black at 54 %, spread over a few pixels around the name.
        QColor shadow(0, 0, 0, 138 / 4);
        painter.setPen(shadow);
        // Each copy has alpha 34 (138 / 4 in whole numbers), and overlapping copies add up, so the
        // shadow fades outwards. They are drawn before the name, which has to stay on top.
        for (const QPointF offset : {QPointF(-1, 0), QPointF(1, 0), QPointF(0, -1), QPointF(0, 1.5), QPointF(-1.5, 1), QPointF(1.5, 1),
                 QPointF(0, 2.5), QPointF(0, 0)}) {
            painter.drawText(text.translated(offset), flags, palette.name);
        }
    }
    painter.setPen(toQColor(palette.text));
    painter.drawText(text, flags, palette.name);
}

// ---- ThemePageDots ----

ThemePageDots::ThemePageDots(int count, int index, QWidget *parent)
    : QWidget(parent)
    , m_count(count)
    , m_index(index)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ThemePageDots::setIndex(int index)
{
    if (m_index != index) {
        m_index = index;
        update();
    }
}

QSize ThemePageDots::sizeHint() const
{
    // A small dot takes 6 px plus a gap of 6, the shown one 16 plus 6. Three pages give 2 * 12 +
    // 22 = 46 whichever page is shown, so setIndex() needs a repaint but no new layout.
    const int width = m_count > 0 ? (m_count - 1) * 12 + 22 : 0;
    return QSize(width, 6);
}

void ThemePageDots::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    double x = 0;
    const double top = (height() - 6) / 2.0;
    for (int i = 0; i < m_count; ++i) {
        const bool shown = i == m_index;
        const double w = shown ? 16 : 6;
        painter.setBrush(toQColor(shown ? AppColors::primary() : AppColors::border()));
        // The extra 3 px splits the last gap between both ends: with three dots and index 1 they
        // start at 3, 15 and 37, and the last one ends at 43 of 46.
        painter.drawRoundedRect(QRectF(x + 3, top, w, 6), 3, 3);
        x += w + 6;
    }
}

// ---- ThemePickerSheet ----

ThemePickerSheet::ThemePickerSheet(ReadingPreferencesStore &store, QWidget *parent)
    : HeightForWidthOf<QWidget>(HeightForWidthSizes::preferred(int(SheetRoute::kMaxWidth)), parent)
    , m_store(&store)
    , m_controller(new PageController(0, this))
{
    setObjectName(QStringLiteral("ThemePickerSheet"));
    setAttribute(Qt::WA_StyledBackground, false);
    const QList<QList<BibleThemePalette>> pages = themePickerPages();
    // Sized before the pager exists, because buildPage() writes its list at the page's index. A
    // page not built yet has an empty list.
    m_swatches.resize(pages.size());

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *header = new QHBoxLayout;
    header->setContentsMargins(kThemeHeaderLeft, kThemeHeaderTop, kThemeHeaderRight, kThemeHeaderBottom);
    m_title = new QLabel(QStringLiteral("Color Theme"), this);
    m_title->setFont(fontPx(15, QFont::Bold));
    header->addWidget(m_title, 1);
    m_close = new QToolButton(this);
    m_close->setObjectName(QStringLiteral("Close"));
    m_close->setToolTip(QStringLiteral("Close"));
    m_close->setAccessibleName(QStringLiteral("Close"));
    m_close->setAutoRaise(true);
    m_close->setCursor(Qt::PointingHandCursor);
    m_close->setIconSize(QSize(22, 22));
    m_close->setFixedSize(40, 40);
    connect(m_close, &QToolButton::clicked, this, [this] { closePopup(this); });
    header->addWidget(m_close);
    column->addLayout(header);

    QList<PageView::PageBuilder> builders;
    for (int i = 0; i < pages.size(); ++i) {
        // The index is captured by value, so a builder still has its own page number after the
        // loop has ended.
        builders << [this, i] { return buildPage(i); };
    }
    m_pages = new PageView(builders, 0, this);
    m_controller->attach(m_pages);
    // Only a first value; resizeEvent() sets it again from the width the sheet really gets.
    m_pages->setFixedHeight(pagerHeight());
    column->addWidget(m_pages);

    // A single page needs no footer or dots, so the code below tests both pointers before using
    // them.
    if (pages.size() > 1) {
        column->addSpacing(kThemeFooterGap);
        m_footer = new PagerNavFooter(m_controller, 0, int(pages.size()), this);
        m_footer->setPositionLabel(QStringLiteral("Swipe"));
        m_footer->setTooltips(QStringLiteral("Previous"), QStringLiteral("Next"));
        m_dots = new ThemePageDots(int(pages.size()), 0);
        m_footer->setCentre(m_dots);
        column->addWidget(m_footer, 0, Qt::AlignHCenter);
        column->addSpacing(kThemeFooterGap);
    }
    connect(m_pages, &PageView::pageChanged, this, [this](int page) {
        m_shownPage = page;
        if (m_footer) {
            m_footer->setIndex(page);
        }
        if (m_dots) {
            m_dots->setIndex(page);
        }
    });
    connect(&store, &ReadingPreferencesStore::changed, this, &ThemePickerSheet::restyle);
    // Also does the first styling: the title's colour and the close icon are set only there.
    restyle();
}

ThemePickerSheet::~ThemePickerSheet() = default;

QWidget *ThemePickerSheet::buildPage(int index)
{
    const QList<QList<BibleThemePalette>> pages = themePickerPages();
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    grid->setContentsMargins(kThemeSidePadding, 0, kThemeSidePadding, 0);
    grid->setHorizontalSpacing(kThemeGap);
    grid->setVerticalSpacing(kThemeGap);
    // The list of pages ends with this method, while a swatch keeps a pointer to its palette, so
    // each palette is looked up by id in the shared table. The id has to be there, as the result
    // is used directly.
    const QList<BibleThemePalette> &all = BibleThemePalette::all();
    const QString current = m_store ? m_store->themeId() : QString();
    QList<SettingsThemeSwatch *> swatches;
    const QList<BibleThemePalette> &palettes = pages.at(index);
    for (int i = 0; i < palettes.size(); ++i) {
        // The table's own record, which outlives the sheet.
        const auto found = std::find_if(all.cbegin(), all.cend(), [&](const BibleThemePalette &p) { return p.id == palettes[i].id; });
        const BibleThemePalette &palette = *found;
        const QString id = palette.id;
        auto *swatch = new SettingsThemeSwatch(palette, palette.id == current, [this, id] {
            // The sheet stays open after a pick, so several themes can be tried in a row.
            if (m_store) {
                m_store->setThemeId(id);
            }
        });
        grid->addWidget(swatch, i / kThemeColumns, i % kThemeColumns);
        swatches << swatch;
    }
    for (int c = 0; c < kThemeColumns; ++c) {
        grid->setColumnStretch(c, 1);
    }
    // Both rows get the same share even when the page fills only one, so a short page does not
    // stretch its swatches over the full height.
    for (int r = 0; r < 2; ++r) {
        grid->setRowStretch(r, 1);
    }
    m_swatches[index] = swatches;
    return page;
}

QList<SettingsThemeSwatch *> ThemePickerSheet::swatches() const
{
    QList<SettingsThemeSwatch *> all;
    for (const QList<SettingsThemeSwatch *> &page : m_swatches) {
        all << page;
    }
    return all;
}

// Null for an unknown id, and equally for a palette whose page has not been built yet.
SettingsThemeSwatch *ThemePickerSheet::swatch(const QString &paletteId) const
{
    for (SettingsThemeSwatch *swatch : swatches()) {
        if (swatch->paletteId() == paletteId) {
            return swatch;
        }
    }
    return nullptr;
}

int ThemePickerSheet::pagerHeight() const
{
    return int(std::ceil(themePickerPagerHeight(width() > 0 ? width() : sizeHint().width())));
}

// Has to mirror the constructor's layout. The header takes 14 + 40 + 4 = 58 px, the 40 being the
// close button; the footer adds its own height and 14 px above and below. With a pager of 210.2 px
// and a footer of 40, for example, the sum is 58 + 211 + 28 + 40 = 337.
int ThemePickerSheet::heightForWidth(int width) const
{
    int height = kThemeHeaderTop + kThemeHeaderBottom + 40 + int(std::ceil(themePickerPagerHeight(width)));
    if (m_footer) {
        height += 2 * kThemeFooterGap + m_footer->sizeHint().height();
    }
    return height;
}

void ThemePickerSheet::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_pages->setFixedHeight(pagerHeight());
}

// Runs on any change the reading store signals, not just a new theme. setSelected() repaints only
// a swatch whose state flips, so update() is called as well: the ring and border colours come from
// the app's palette, which may have changed for the others too.
void ThemePickerSheet::restyle()
{
    const QString current = m_store ? m_store->themeId() : QString();
    setTextColor(m_title, AppColors::text());
    m_close->setIcon(MaterialIcons::icon(QStringLiteral("close"), toQColor(AppColors::textMuted()), 22));
    for (SettingsThemeSwatch *swatch : swatches()) {
        swatch->setSelected(swatch->paletteId() == current);
        swatch->update();
    }
    if (m_dots) {
        m_dots->update();
    }
    update();
}

void ThemePickerSheet::paintEvent(QPaintEvent *)
{
    // The sheet's own surface, redrawn in the colours of the palette just picked.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()).adjusted(0, 0, 0, kThemeSheetRadius), kThemeSheetRadius, kThemeSheetRadius);
    painter.fillPath(path, toQColor(AppColors::surface()));
}

Task<> showThemePicker(QWidget *context, ReadingPreferencesStore &store)
{
    SheetShape shape;
    shape.radius = kThemeSheetRadius;
    // The wait ends when the sheet closes, not when a theme is picked. The result is dropped
    // because the choice is already in the store.
    co_await awaitPopup<bool>(SheetHost::open(context, new ThemePickerSheet(store), SheetHost::defaultOptions(), shape));
}

// ---- InterfaceSection ----

InterfaceSection::InterfaceSection(ReadingPreferencesStore &reading, NavigationPreferencesStore &navigation, QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // The callbacks run after this constructor has returned, so they hold guarded pointers: once a
    // store is deleted, a tap does nothing instead of following a dead reference.
    QPointer<ReadingPreferencesStore> readingStore(&reading);
    QPointer<NavigationPreferencesStore> navigationStore(&navigation);

    // Marked as selected because it shows the theme in use. The empty callback lets a click
    // through to the row.
    m_swatch = new SettingsThemeSwatch(settingsCurrentPalette(reading.themeId()), true, {});
    m_swatch->setFixedSize(kThemeRowSwatch, kThemeRowSwatch);
    m_themeRow = new SettingsRow({QStringLiteral("Color Theme"), QStringLiteral("palette"), {}, {}, m_swatch, false,
                                     [this, readingStore] {
                                         if (readingStore) {
                                             fireAndForget(showThemePicker(this, *readingStore), QStringLiteral("ThemePickerSheet"));
                                         }
                                     }},
        this);
    column->addWidget(m_themeRow);

    m_keepScreenOn = new SettingsToggleRow({QStringLiteral("Keep Screen On"), QStringLiteral("visibility"),
                                               QStringLiteral("Prevent screen from turning off"), reading.keepScreenOn(),
                                               [readingStore](bool on) {
                                                   if (readingStore) {
                                                       readingStore->setKeepScreenOn(on);
                                                   }
                                               }},
        this);
    column->addWidget(m_keepScreenOn);

    m_bottomBar = new SettingsToggleRow({QStringLiteral("Attach Bottom Bar to Screen Edge"), QStringLiteral("vertical_align_bottom"), {},
                                            navigation.bottomBarAttachedToEdge(),
                                            [navigationStore](bool attached) {
                                                if (navigationStore) {
                                                    navigationStore->setBottomBarAttachedToEdge(attached);
                                                }
                                            }},
        this);
    column->addWidget(m_bottomBar);

    // The switch starts from what shellDrawerOnRight() makes of the stored preference, not from
    // the raw value; flipping it stores the chosen side as it is.
    m_drawer = new SettingsToggleRow(
        {QStringLiteral("Open Menu from the Right"), QStringLiteral("menu_open"),
            QStringLiteral("The navigation drawer slides in from the right edge"), shellDrawerOnRight(navigation.drawerOnRight()),
            [navigationStore](bool onRight) {
                if (navigationStore) {
                    navigationStore->setDrawerOnRight(onRight);
                }
            }},
        this);
    column->addWidget(m_drawer);

    m_bottomLinks = new SettingsRow({QStringLiteral("Customize Bottom Links"), QStringLiteral("link"), {}, {}, nullptr, true,
                                        [this] {
                                            // Looked up at the tap rather than at construction,
                                            // when the section may not be in its window yet.
                                            // Without a router the tap does nothing.
                                            if (AppRouter *router = routerOf(this)) {
                                                // The row's rectangle travels with the push as its
                                                // extra value, or an empty QVariant when there is
                                                // none.
                                                const std::optional<QRectF> origin = pushOriginRect(m_bottomLinks);
                                                router->push(kThemeBottomLinksRoute, origin ? QVariant(*origin) : QVariant());
                                            }
                                        }},
        this);
    column->addWidget(m_bottomLinks);
}
