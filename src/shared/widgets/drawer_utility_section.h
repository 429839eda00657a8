#pragma once

#include "shared/widgets/back_icon_button.h"
#include "shared/widgets/drawer_openers.h"

#include <QLabel>
#include <QMargins>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

class Navigator;
class QHBoxLayout;
class QAbstractScrollArea;
class QScrollArea;

// The common frame of the pages the side drawer's menu opens (marks, history, sync and
// backup, about, the letter reader on the desktop, and several settings pages): the
// scaffold with its app bar and scrolling body, the titled section card that groups a
// page's content and the muted line of a section with nothing to list.

// A section card: full width on the surface under the stained-glass gradient and overlay,
// a 1 px border, corners of 16 and 16 px inside; the title (16 px, weight 700, plain
// text), a 12 px gap, then the child.
class DrawerUtilitySection : public QWidget
{
    Q_OBJECT

public:
    // Takes over `child`.
    DrawerUtilitySection(const QString &title, QWidget *child, QWidget *parent = nullptr);

    QLabel *titleLabel() const { return m_title; }
    QWidget *body() const { return m_body; }

private:
    QLabel *m_title;
    QWidget *m_body;
};

// The line a section or list shows when it has nothing: its message as plain text in the
// muted colour.
class DrawerUtilityEmptyState : public QLabel
{
    Q_OBJECT

public:
    explicit DrawerUtilityEmptyState(const QString &message, QWidget *parent = nullptr);

    QString message() const { return text(); }
};

struct DrawerUtilityScaffoldOptions
{
    // Treat the page as a menu destination even when it was pushed from elsewhere
    // ("Settings" and "Reading & Text").
    bool forceMenuDestination = false;
    // Whether a page that is not a menu destination may show the back arrow.
    bool showBackButton = true;
    // The caller's own scroll area, for a page that steers its scrolling; the scaffold
    // makes one when none is given. Taken over.
    QScrollArea *scrollArea = nullptr;
    // A page of painted rows that scrolls itself (the letter reader's): it fills the
    // scrolling area in place of the scaffold's scroll area, and the body is not shown
    // (null is allowed). Taken over.
    QAbstractScrollArea *rowView = nullptr;
    // A view laid over the whole scrolling area (the letter reader's index rail). Taken over.
    QWidget *overlay = nullptr;
    // A view fixed above the scrolling area ("Reading & Text"). Taken over.
    QWidget *pinnedHeader = nullptr;
    // The body's padding inside the scroll area when not the drawer pages' own (a long
    // document's page).
    std::optional<QMargins> bodyPadding = {};
};

// A drawer page: an app bar (the title in bold in the text colour on the page background)
// and the body in a scroll area padded 20 left and right, 28 at the bottom and 12 at the
// top (0 under a pinned header, which sits padded 20, 12, 20 above the area), on the app's
// background colour. A menu destination (`forceMenuDestination` or opened from the menu
// on a narrow window) shows the drawer toggle, leading or, with the drawer on the right, in
// a 56-wide box at the end padded by the header's corner reserve, and never a back arrow;
// any other page shows the back arrow when it can go back and `showBackButton` allows it.
// The bar is worked out again when the page is shown, when its window resizes and when its
// navigator's pages change.
class DrawerUtilityScaffold : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kAppBarHeight = 56;
    static constexpr int kTrailingBoxWidth = 56;

    // Takes over `body`.
    DrawerUtilityScaffold(const QString &title, QWidget *body, DrawerUtilityScaffoldOptions options = DrawerUtilityScaffoldOptions(),
        QWidget *parent = nullptr);

    QString title() const { return m_title->text(); }
    QLabel *titleLabel() const { return m_title; }
    QWidget *body() const { return m_body; }
    // Null for a page of its own rows (`rowView`).
    QScrollArea *scrollArea() const { return m_scroll; }
    // The scroll area and the overlay above it, each filling it.
    QWidget *scrollStack() const { return m_stack; }
    QWidget *overlay() const { return m_overlay; }
    QWidget *pinnedHeader() const { return m_pinned; }
    // The space above the body inside the scroll area.
    int scrollTopInset() const;

    // Whether the page counts as a menu destination now.
    bool isMenuPage() const { return m_menu; }
    // Null while not shown.
    BackIconButton *backButton() const { return m_back; }
    DrawerToggleButton *drawerToggle() const { return m_toggle; }
    // The 56-wide box at the bar's end that holds a trailing toggle; null while none.
    QWidget *trailingToggleBox() const { return m_trailingBox; }

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void rebuildAppBar();
    void applySafeArea();

    DrawerUtilityScaffoldOptions m_options;
    QWidget *m_body;
    QLabel *m_title;
    QWidget *m_appBar;
    QHBoxLayout *m_barRow;
    QScrollArea *m_scroll;
    QWidget *m_stack;
    QWidget *m_content;
    QPointer<QWidget> m_overlay;
    QPointer<QWidget> m_pinned;
    QPointer<BackIconButton> m_back;
    QPointer<DrawerToggleButton> m_toggle;
    QPointer<QWidget> m_leadingBox;
    QPointer<QWidget> m_trailingBox;
    QPointer<QWidget> m_watchedWindow;
    QPointer<Navigator> m_watchedNavigator;
    QString m_builtFor;
    bool m_menu = false;
};
