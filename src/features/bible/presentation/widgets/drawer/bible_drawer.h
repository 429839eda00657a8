#pragma once

#include "shared/state/foldable_state.h"
#include "shared/state/navigation_preferences_store.h"

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>

class AnimationController;
class AuthStore;
class BibleLocationStore;
class BibleTextSource;
class DrawerAnimationStore;
class DrawerCurrentLocation;
class DrawerSettingsButton;
class DrawerTabSwitch;
class LocationNavigator;
class QAbstractButton;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;
class RailDisc;
class RailLabelsToggle;
class RailNameTag;
class RailVeil;
class ScrollBarRun;
class TickerProvider;
class TranslationStore;

// The reader's navigation drawer. It lists the books of the reader's translation in two
// columns (Old Testament left, New Testament right, the "kjv" index when the translation's
// cannot be loaded); a book opens its chapters in rows of five under its row, a chapter its
// verses, and a verse opens the reader there, in the reader's own translation, with a fresh
// landing flash.
//
// Side-drawer mode has a menu tab and a books tab over a dock of the tab switch and
// "Settings & Account", which raises a panel of settings and account links. When the shell
// has a side column on the drawer's side, the links stand instead as a rail of discs in
// that column, and the tab switch alone is pinned at the drawer's foot. Desktop-panel
// mode is the header and the books alone, as a rounded panel.
//
// Its code is split by concern: loading and the jump to a verse (bible_drawer.cpp), the
// book rows and grids (_books), the menu (_menu), the tabs (_tabs) and the settings dock
// (_settings) with its rail (_settings_rail). Results of loads apply only while the drawer lives and only while the
// translation, the expanded book and the request they were made for are still current.
class BibleDrawer : public QWidget
{
    Q_OBJECT

public:
    struct Options
    {
        // The desktop shell's Bible panel; false in the side drawer.
        bool docked = false;
        // After a jump to a verse (the desktop shell hides its panel).
        std::function<void()> onNavigated;
        // Where the drawer goes; an `AppRouter` also pops pages and opens menu pages.
        LocationNavigator *navigator = nullptr;
        NavigationPreferencesStore *preferences = nullptr;
        bool onRight = false;
        // Left out, the app's.
        BibleTextSource *text = nullptr;
        TranslationStore *translations = nullptr;
        BibleLocationStore *location = nullptr;
        AuthStore *auth = nullptr;
        DrawerAnimationStore *animation = nullptr;
        TickerProvider *ticker = nullptr;
        // The shell's side column and the window it is measured in; left out, the shell's,
        // which never reports a side column on this platform.
        std::function<std::optional<ShellSideColumn>()> sideColumn;
        std::function<ShellWindowMetrics()> windowMetrics;
    };

    explicit BibleDrawer(Options options, QWidget *parent = nullptr);
    ~BibleDrawer() override;

    bool docked() const { return m_options.docked; }
    bool onRight() const { return m_options.onRight; }

    // The index shown: the followed translation's, "kjv" when it failed, none loading.
    std::optional<QString> loadedTranslation() const { return m_loaded; }
    std::optional<QString> followedTranslation() const { return m_followed; }
    bool loadFailed() const { return m_loadFailed; }
    std::optional<QString> expandedBook() const { return m_expanded; }
    std::optional<int> selectedChapter() const { return m_selectedChapter; }
    const QList<int> &verseCounts() const { return m_counts; }
    bool countsLoading() const { return m_countsLoading; }

    void selectBook(const QString &bookId);
    void selectChapter(int chapter);
    void navigateToChapter(const QString &bookId, int chapter, int verse);

    // The menu rows and the settings links, by label, for keyboard users and tests.
    QList<QAbstractButton *> destinations() const;
    QAbstractButton *destination(const QString &label) const;
    // The book buttons of the books list, left column then right per row.
    QList<QAbstractButton *> bookButtons() const;
    // The books list's rows from the top: "<left>|<right>" for a row of books (an empty
    // side blank), "chapters:<a,b,...>" per chapter row (0 an empty cell), "verses:<n>".
    QStringList bookRowsOutline() const;

    DrawerTab shownTab() const;
    void selectDrawerTab(DrawerTab tab);
    DrawerTabSwitch *tabSwitch() const { return m_tabSwitch; }
    DrawerSettingsButton *settingsButton() const { return m_settingsButton; }
    DrawerCurrentLocation *currentLocation() const;
    QScrollArea *booksScroll() const { return m_booksScroll; }
    QScrollArea *menuScroll() const { return m_menuScroll; }
    QWidget *settingsPanel() const { return m_settingsPanel; }
    QWidget *scrim() const { return m_scrim; }

    // The settings dock: open flag and its curved value (0 closed, 1 open).
    bool settingsDockOpen() const { return m_settingsDockOpen; }
    double settingsDockValue() const;
    void toggleSettingsDock();
    void closeSettingsDock();

    // The side column the settings rail stands in: the shell's, when it is on the drawer's
    // side; none for the desktop panel.
    std::optional<ShellSideColumn> columnUnderDrawer() const;
    bool railLabelsShown() const { return m_railLabelsShown; }
    void setRailLabelsShown(bool shown);
    QWidget *settingsRail() const { return m_rail; }
    RailVeil *railVeil() const { return m_railVeil; }
    RailLabelsToggle *railLabelsToggle() const { return m_railToggle; }
    QList<RailDisc *> railDiscs() const;
    QList<RailNameTag *> railTags() const;
    bool railTagsVisible() const;

    // "/bible" without a verse, else the reader route at the verse with a fresh flash.
    static QString resumeRoute(const QString &bookId, int chapter, std::optional<int> verse, const QString &translationId);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void updateState(const std::function<void()> &change);
    void syncTranslation(const QString &translationId);
    void loadIndex(const QString &translationId);
    void loadChapterCounts(const QString &bookId, const QString &translationId);
    void rebuild();
    void rebuildBooks();
    QWidget *buildHeader(QWidget *parent) const;
    QWidget *buildBooksContent();
    void buildBookRows(QVBoxLayout *layout, QWidget *content);
    QWidget *buildChapterVerseGrid(QWidget *parent);
    void scrollIntoView();
    void onSelectBook(const QString &bookId);
    // Closes the open book: no chapter chosen, its counts dropped and any still asked for ignored.
    void collapseBook();

    // The menu (bible_drawer_menu.cpp).
    QWidget *buildMenuContent();
    QAbstractButton *buildDrawerMenuRow(const QString &icon, const QString &label, std::function<void()> onTap, bool accented = false,
        bool divider = true, const QString &svgAsset = QString(), QWidget *parent = nullptr);
    void goToTab(const QString &route);

    // The tabs (bible_drawer_tabs.cpp).
    void buildDrawerTabs();
    void showDrawerTab();
    void buildDrawerTabDock();

    // The settings dock (bible_drawer_settings.cpp).
    struct SettingsLink
    {
        QString icon;
        QString label;
        bool accented = false;
        std::function<void()> tap;
        QString objectName;
    };
    // Settings, Account, Reading & Text, Customize Links, then Sign In or Sign Out
    // (accented).
    QList<SettingsLink> settingsLinks();
    AnimationController &settingsDock();
    void buildSettingsPanel();
    void placeDock();
    void resetSettingsDock();
    void openUtilityRoute(const QString &route);
    void signInOrOut();

    // The settings rail (bible_drawer_settings_rail.cpp).
    ShellWindowMetrics windowMetrics() const;
    void buildSettingsRail();
    void placeSettingsRail();

    Options m_options;
    TickerProvider *m_ticker = nullptr;

    // The translation and the selection.
    std::optional<QString> m_followed;
    std::optional<QString> m_loaded;
    bool m_loadFailed = false;
    // A hidden drawer (the reader's, closed at start) makes its book list again when it
    // shows, not at each store change of the boot.
    bool m_booksMade = false;
    bool m_booksStale = false;
    std::optional<QString> m_expanded;
    std::optional<int> m_selectedChapter;
    QList<int> m_counts;
    bool m_countsLoading = false;
    std::uint64_t m_countsRequest = 0;
    bool m_settingsDockOpen = false;
    bool m_railLabelsShown = false;

    // Views.
    QVBoxLayout *m_frame = nullptr;
    QWidget *m_body = nullptr;
    QStackedWidget *m_tabs = nullptr;
    QScrollArea *m_booksScroll = nullptr;
    QScrollArea *m_menuScroll = nullptr;
    QWidget *m_status = nullptr;
    QPointer<QWidget> m_expandedRow;
    QPointer<DrawerCurrentLocation> m_location;
    DrawerTabSwitch *m_tabSwitch = nullptr;
    DrawerSettingsButton *m_settingsButton = nullptr;
    QWidget *m_dock = nullptr;
    QWidget *m_scrim = nullptr;
    QWidget *m_settingsPanel = nullptr;
    QWidget *m_settingsCard = nullptr;
    AnimationController *m_settingsDock = nullptr;
    ScrollBarRun *m_scrollRun = nullptr;
    QWidget *m_rail = nullptr;
    QWidget *m_railTags = nullptr;
    RailVeil *m_railVeil = nullptr;
    RailLabelsToggle *m_railToggle = nullptr;
    QList<RailDisc *> m_railDiscs;
    QList<RailNameTag *> m_railTagList;
};
