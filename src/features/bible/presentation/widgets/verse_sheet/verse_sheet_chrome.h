#pragma once

#include "features/bible/application/verse_sheet/verse_sheet_tabs.h"
#include "features/bible/presentation/widgets/inspector/desktop_inspector_panel.h"
#include "shared/widgets/open_hint_chip.h"
#include "shared/widgets/press_bounce.h"
#include "utils/queued_rebuild.h"

#include <QPointer>
#include <QScrollArea>
#include <QWidget>

#include <functional>

class AiSynthButton;

class QVBoxLayout;
class ReferenceSelectionBar;
class TickerProvider;

// One button of the verse sheet's tab bars: the label centred, filled with the
// background and outlined in the primary colour while active, muted otherwise.
class CommentarySheetTabButton : public PressableBase
{
    Q_OBJECT

public:
    CommentarySheetTabButton(QString label, bool active, std::function<void()> onTap, bool compact = false, QWidget *parent = nullptr);

    QString label() const { return m_label; }
    bool isActive() const { return m_active; }
    bool isCompact() const { return m_compact; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_label;
    bool m_active;
    bool m_compact;
};

// A full-width outlined box (inset 3, rounded 10) holding one row or column of a sheet's
// tab buttons.
class SheetTabBox : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The tab grid (two rows of three) and, under it, the strip of the active group's members.
class CommentarySheetTabBars : public QWidget
{
    Q_OBJECT

public:
    CommentarySheetTabBars(CommentarySheetTab shown, std::function<void(CommentarySheetTab)> onSelect, QWidget *parent = nullptr);

    void setShown(CommentarySheetTab shown);
    QList<CommentarySheetTabButton *> gridButtons() const { return m_grid; }
    // Empty outside the groups.
    QList<CommentarySheetTabButton *> stripButtons() const { return m_strip; }

private:
    void rebuild();

    CommentarySheetTab m_shown;
    std::function<void(CommentarySheetTab)> m_onSelect;
    QVBoxLayout *m_column;
    QWidget *m_content = nullptr;
    QList<CommentarySheetTabButton *> m_grid;
    QList<CommentarySheetTabButton *> m_strip;
};

// A column of views in an outlined box: spread evenly over the height, scrolling when
// they do not fit.
class DuoSheetColumnFrame : public QScrollArea
{
    Q_OBJECT

public:
    explicit DuoSheetColumnFrame(const QList<QWidget *> &views, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The side column of a sheet split across a hinge: the buttons of the grid, each active
// group followed by its members, indented.
class CommentarySheetSideTabs : public QWidget
{
    Q_OBJECT

public:
    CommentarySheetSideTabs(CommentarySheetTab shown, std::function<void(CommentarySheetTab)> onSelect, QWidget *parent = nullptr);

    QList<CommentarySheetTabButton *> buttons() const { return m_buttons; }

private:
    QList<CommentarySheetTabButton *> m_buttons;
};

// A tab header's compact trailing action ("Add", "Connect", "New"): a pill outlined in the
// primary colour at half opacity, 10 px of space left and right and 5 above and below,
// holding the icon at 14 px and, 5 px after it, the label at 12 px bold, both in the
// primary colour. A tap anywhere on it runs the action.
class CompactSourceButton : public KitChip
{
    Q_OBJECT

public:
    CompactSourceButton(const QString &icon, const QString &label, std::function<void()> onTap, QWidget *parent = nullptr);

    QString icon() const { return m_icon; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_icon;
};

// The trailing actions of a tab header: the AI button for what is ticked ("Analyze 2
// topics"; none for an empty label), which runs once the tap has returned since it
// rebuilds the tab, then the tab's compact action ("Connect", "Add"). Neither runs once
// `owner` is gone.
struct VerseTabHeaderActions
{
    struct Action
    {
        QString icon;
        QString label;
        std::function<void()> onTap;
    };
    QWidget *trailing = nullptr; // for the header to take over
    AiSynthButton *analyze = nullptr; // null without a label
    CompactSourceButton *action = nullptr;
};
VerseTabHeaderActions makeVerseTabHeaderActions(QObject *owner, const QString &analyzeLabel, std::function<void()> onAnalyze,
    VerseTabHeaderActions::Action action, TickerProvider *ticker);

// The switcher the references tab shows its views in (the list, the reference weight and
// the synthesis): a view of another key zooms in from 0.92 about its top centre while
// fading, over 280 ms.
InspectorSwitcher *referencesTabSwitcher(QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

// A references tab (the verse sheet's, the range sheet's): that switcher filling the tab,
// showing the list or in its place the weighing of one linked passage or the synthesis of
// several. The changes it hears are shown together, on the next turn of the event loop.
class ReferencesSwitcherTab : public QWidget
{
    Q_OBJECT

public:
    InspectorSwitcher *switcher() const { return m_switcher; }
    // "ref-list", or the key of the weighing or the synthesis shown.
    QString shownKey() const;

protected:
    ReferencesSwitcherTab(TickerProvider *ticker, QWidget *parent);

    // Shows what the tab's state says now.
    virtual void refresh() = 0;
    void scheduleRefresh();

private:
    InspectorSwitcher *m_switcher;
    QueuedRebuild m_refreshQueue{this, [this] {
                                     m_refreshQueue.ran();
                                     refresh();
                                 }};
};

// The weigh bar a verse-sheet tab lays over its bottom edge while something is ticked, in
// the sheet's look (a 3-px top border, the ring, 14 px under its content). Cancel and the
// action run once the tap has returned, since both rebuild the tab holding the bar.
ReferenceSelectionBar *makeVerseSheetWeighBar(QWidget *tab, int selectedCount, const QString &hint, const QString &actionLabel,
    std::function<void()> onCancel, std::function<void()> onAction, TickerProvider *ticker);
// Lays the bar along the tab's bottom edge, over the list; nothing without a bar.
void pinVerseSheetWeighBar(ReferenceSelectionBar *bar, QWidget *tab);

// The first row of every verse-sheet tab: an icon (or an SVG asset), the title, an
// optional trailing view and the expand control, then room for the shell's menu as the
// enclosing PanelTopRowReserve asks.
class VerseTabHeader : public QWidget
{
    Q_OBJECT

public:
    struct Inputs
    {
        QString icon;
        QString title;
        bool expanded = false;
        std::function<void()> onToggleExpanded;
        QWidget *trailing = nullptr; // taken over
        QString assetIcon = {};
    };

    explicit VerseTabHeader(Inputs inputs, QWidget *parent = nullptr);

    QString title() const { return m_title; }
    QWidget *expandControl() const { return m_expand; }
    // The expand control follows the sheet without the header being built again.
    void setExpanded(bool expanded);
    QWidget *trailing() const { return m_trailing; }

private:
    QString m_title;
    QWidget *m_expand = nullptr;
    QWidget *m_trailing = nullptr;
};

// The head of a references list: in `top`, a column 10 apart headed by the tab header (the
// "hub" icon and `title`) that ends with "Connect" and, given `analyzeLabel`, the analyze
// button.
struct ReferenceListHead
{
    QWidget *top = nullptr;
    QVBoxLayout *column = nullptr;
    VerseTabHeader *header = nullptr;
    AiSynthButton *analyze = nullptr;
    CompactSourceButton *connect = nullptr;
};
ReferenceListHead makeReferenceListHead(QObject *owner, const QString &title, const QString &analyzeLabel, bool expanded,
    std::function<void()> onToggleExpanded, std::function<void()> onAnalyze, std::function<void()> onConnect, TickerProvider *ticker);
