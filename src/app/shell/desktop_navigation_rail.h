#pragma once

#include "shared/state/nav_slot_option.h"
#include "utils/animation_controller.h"

#include <QAbstractButton>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <chrono>
#include <optional>

class AuthStore;
class DesktopSidebarStore;
class DesktopVersionLabel;
class QMenu;
class QScrollArea;
class QVBoxLayout;

// The account button's label: the display name, else the e-mail address up to its first
// "@" (all of it without one), else "Account".
QString desktopAccountLabel(const std::optional<QString> &displayName, const std::optional<QString> &email);

// One rail section: its title and items, in the rail's fixed order.
struct DesktopRailSection
{
    QString title;
    QList<NavSlotOption> items;
};
const QList<DesktopRailSection> &desktopRailSections();

// A destination of the rail: a 32-pixel icon box, and unless compact the label and a dot
// that shows it is selected. Compact it is the icon box alone with the label as tooltip.
class DesktopRailItem : public QAbstractButton
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kAnimation{180};

    DesktopRailItem(NavSlotOption option, TickerProvider &ticker, QWidget *parent = nullptr);

    const NavSlotOption &option() const { return m_option; }
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    void setCompact(bool compact);
    bool isCompact() const { return m_compact; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    NavSlotOption m_option;
    AnimationController m_selection;
    bool m_selected = false;
    bool m_compact = false;
};

// The account button at the rail's foot; compact below 110 px.
class DesktopUtilityMenuButton : public QAbstractButton
{
    Q_OBJECT

public:
    static constexpr int kCompactBelow = 110;

    explicit DesktopUtilityMenuButton(QWidget *parent = nullptr);

    void setLabel(const QString &label);
    QString label() const { return m_label; }
    bool isCompact() const { return width() < kCompactBelow; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QString m_label;
};

// The rail's brand: the app's image in a 42-pixel circle, "Vellumar" and "Study dashboard".
class DesktopRailBrand : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;
    QSize sizeHint() const override { return QSize(150, 42); }

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The desktop shell's navigation rail: the brand and the collapse toggle, the "Study" and
// "Library" sections and the assistant, the version and the account menu. Its width runs
// between 224 and 64 px over 220 ms; the content turns compact as soon as the width
// drops below 140 px.
class DesktopNavigationRail : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kExpandedWidth = 224;
    static constexpr int kCollapsedWidth = 64;
    static constexpr int kCompactBelow = 140;
    static constexpr std::chrono::milliseconds kWidthAnimation{220};

    // Notes to SyncBackup: the user's saved things, each a page of the side drawer's menu.
    // KeptAside: "Saved data kept aside", listed while the current user has a copy of saved
    // data that could not be read.
    enum class UtilityAction { Settings, ReadingText, Account, Notes, Highlights, History, SyncBackup, KeptAside, Auth };

    DesktopNavigationRail(DesktopSidebarStore &sidebar, AuthStore *auth, TickerProvider &ticker, QWidget *parent = nullptr);

    void setSelectedIndex(int index);
    void setAssistantActive(bool active);
    int currentWidth() const;
    bool isCompact() const { return currentWidth() < kCompactBelow; }

    QList<DesktopRailItem *> items() const { return m_items; }
    // The creeds the user pinned as tabs of their own (the bottom bar's slots), listed
    // under "Creeds" in the slots' order; none hides the group.
    void setPinnedCreeds(const QList<NavSlotOption> &options);
    QList<DesktopRailItem *> pinnedItems() const { return m_pinned; }
    DesktopRailItem *assistantItem() const { return m_assistant; }
    QAbstractButton *collapseToggle() const { return m_toggle; }
    DesktopUtilityMenuButton *accountButton() const { return m_account; }
    DesktopVersionLabel *versionLabel() const { return m_version; }
    // The section titles shown now (none while compact).
    QStringList shownSectionTitles() const;
    // The account menu, built for the signed-in state of now.
    QMenu *buildAccountMenu();
    void openAccountMenu();

    QSize sizeHint() const override;

Q_SIGNALS:
    void tabSelected(int tab);
    void assistantToggled();
    void utilityActionTriggered(DesktopNavigationRail::UtilityAction action);
    // The width the rail wants changed (its animation), for the shell's layout.
    void widthChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void applyCompact();
    void colourTitles();
    void updateAccount();
    void updateToggle();

    DesktopSidebarStore &m_sidebar;
    QPointer<AuthStore> m_auth;
    TickerProvider &m_ticker;
    AnimationController m_width;
    QWidget *m_header;
    DesktopRailBrand *m_brand;
    QAbstractButton *m_toggle;
    QScrollArea *m_scroll;
    QWidget *m_list;
    QVBoxLayout *m_listLayout;
    QList<QWidget *> m_titles;
    QList<DesktopRailItem *> m_items;
    QWidget *m_pinnedBox = nullptr;
    QVBoxLayout *m_pinnedLayout = nullptr;
    QList<DesktopRailItem *> m_pinned;
    DesktopRailItem *m_assistant;
    DesktopVersionLabel *m_version;
    DesktopUtilityMenuButton *m_account;
    bool m_compactApplied = false;
    bool m_compactKnown = false;
};
