#pragma once

#include "shared/widgets/height_for_width_widget.h"
#include "shared/widgets/press_bounce.h"
#include "utils/task.h"

#include <QList>
#include <QPointer>
#include <QWidget>

struct BibleThemePalette;
class NavigationPreferencesStore;
class PageController;
class PageView;
class PagerNavFooter;
class QLabel;
class QToolButton;
class ReadingPreferencesStore;
class SettingsRow;
class SettingsToggleRow;

// The "INTERFACE" section of the settings screen and its paged sheet of colour themes.

// A palette's round swatch: the circle filled with its theme gradient (top left to bottom
// right) or its background colour, a 3 px ring in the current primary colour when selected
// (else a 1 px border), the stained glass inside for those palettes, and the palette's
// name (11 px semi-bold in its own text colour, shadowed on stained glass). The whole
// circle is the tap target; without an action it lets the pointer through.
class SettingsThemeSwatch : public PressableBase
{
    Q_OBJECT

public:
    SettingsThemeSwatch(const BibleThemePalette &palette, bool selected, std::function<void()> onTap, QWidget *parent = nullptr);

    QString paletteId() const;
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    // The circle in this view's coordinates.
    QRectF disc() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return width; }
    QSize sizeHint() const override { return QSize(60, 60); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const BibleThemePalette *m_palette;
    bool m_selected;
};

// One pill per page, 3 px on either side of each: the shown page's 16 × 6 in the primary
// colour, the others 6 × 6 in the border colour, corners of 3.
class ThemePageDots : public QWidget
{
    Q_OBJECT

public:
    ThemePageDots(int count, int index, QWidget *parent = nullptr);

    int count() const { return m_count; }
    int index() const { return m_index; }
    void setIndex(int index);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_count;
    int m_index;
};

// The "Color Theme" sheet: a header with the close button, the palettes ten to a page in
// two rows of five square cells, and under them, with more than one page, the pager
// footer with the page dots. It opens on the first page; a tap picks the palette through
// the store, which restyles the app, and the sheet stays open and redraws in the new
// colours with the ring on the pick.
class ThemePickerSheet : public HeightForWidthOf<QWidget>
{
    Q_OBJECT

public:
    explicit ThemePickerSheet(ReadingPreferencesStore &store, QWidget *parent = nullptr);
    ~ThemePickerSheet() override;

    PageView *pages() const { return m_pages; }
    PageController *controller() const { return m_controller; }
    PagerNavFooter *footer() const { return m_footer; }
    ThemePageDots *dots() const { return m_dots; }
    QToolButton *closeButton() const { return m_close; }
    int shownPage() const { return m_shownPage; }
    // The swatches of the built pages, in list order.
    QList<SettingsThemeSwatch *> swatches() const;
    SettingsThemeSwatch *swatch(const QString &paletteId) const;
    // The pager's height for this sheet's width.
    int pagerHeight() const;

    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *buildPage(int index);
    void restyle();

    QPointer<ReadingPreferencesStore> m_store;
    QLabel *m_title;
    QToolButton *m_close;
    PageController *m_controller;
    PageView *m_pages;
    PagerNavFooter *m_footer = nullptr;
    ThemePageDots *m_dots = nullptr;
    QList<QList<SettingsThemeSwatch *>> m_swatches;
    int m_shownPage = 0;
};

// Opens the sheet for the store on the window's root navigator; completes when it closes.
Task<> showThemePicker(QWidget *context, ReadingPreferencesStore &store);

// The section's five rows: "Color Theme" with the current palette's swatch, "Keep Screen
// On", "Attach Bottom Bar to Screen Edge" (off until a choice was stored), "Open Menu from
// the Right" (the side the drawer opens from now) and "Customize Bottom Links".
class InterfaceSection : public QWidget
{
    Q_OBJECT

public:
    InterfaceSection(ReadingPreferencesStore &reading, NavigationPreferencesStore &navigation, QWidget *parent = nullptr);

    SettingsRow *themeRow() const { return m_themeRow; }
    SettingsThemeSwatch *themeSwatch() const { return m_swatch; }
    SettingsToggleRow *keepScreenOnRow() const { return m_keepScreenOn; }
    SettingsToggleRow *bottomBarRow() const { return m_bottomBar; }
    SettingsToggleRow *drawerRow() const { return m_drawer; }
    SettingsRow *bottomLinksRow() const { return m_bottomLinks; }

private:
    SettingsRow *m_themeRow;
    SettingsThemeSwatch *m_swatch;
    SettingsToggleRow *m_keepScreenOn;
    SettingsToggleRow *m_bottomBar;
    SettingsToggleRow *m_drawer;
    SettingsRow *m_bottomLinks;
};
