#pragma once

#include "features/confessions/application/confession_facet_pills.h"
#include "features/confessions/application/confession_filters.h"
#include "shared/widgets/height_for_width_widget.h"

#include <QAbstractButton>
#include <QColor>
#include <QList>
#include <QStringList>
#include <QWidget>

#include <functional>

class AnimationController;
class QMenu;
class TickerProvider;

// One facet pill: an outlined rounded pill with a 15 px icon and a one-line label cut
// with an ellipsis at 120 wide (84 on a menu pill, which also carries an expand arrow).
// Active: a primary border 1.4 wide, a light primary fill, icon and label in the primary
// colour; inactive: the ordinary 1 px border on the surface. Colours move over 200 ms. A
// menu pill is the face of its menu button and shows its label as tooltip.
class ConfessionFacetPill : public QAbstractButton
{
    Q_OBJECT

public:
    static constexpr int kHeight = 36;
    static constexpr int kLabelWidth = 120;
    static constexpr int kMenuLabelWidth = 84;
    static constexpr int kIconSize = 15;

    explicit ConfessionFacetPill(const ConfessionFacetPills::Pill &pill, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);
    ~ConfessionFacetPill() override;

    // A new look for the same facet; a change of the active state animates.
    void setPill(const ConfessionFacetPills::Pill &pill);
    const ConfessionFacetPills::Pill &pill() const { return m_pill; }
    // The label as painted at the pill's natural width.
    QString shownLabel() const;
    // The colours painted now (moving while the state changes).
    QColor borderColor() const;
    QColor contentColor() const;
    double borderWidth() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int labelLimit() const;
    double activeness() const;

    ConfessionFacetPills::Pill m_pill;
    AnimationController *m_motion;
};

// One row of a choice menu: the chosen one bold in the primary colour.
struct ConfessionChoiceMenuItem
{
    QString label;
    bool chosen = false;
    std::function<void()> onChoose;
};

// The rounded surface menu of the browse page's choices (facet options, sorts), rows 48
// high, not shown yet; choosing a row closes it, then runs the row's action.
QMenu *confessionChoiceMenu(QWidget *owner, const QList<ConfessionChoiceMenuItem> &items, const QString &objectName);

struct ConfessionsFilterPillsSpec
{
    ConfessionFilters filters = {};
    QStringList traditions = {};
    QList<int> centuries = {};
    // A changed copy of the filters; the pills never change them themselves.
    std::function<void(const ConfessionFilters &filters)> onChange = {};
    TickerProvider *ticker = nullptr;
};

// The six facet pills of the browse page (Creeds, Confessions, Catechisms, Tradition,
// Century, Saved). A toggle hands on the toggled copy; a menu pill opens its menu below
// it ("All" first while the facet is set, options 48 high, the chosen one bold in the
// primary colour). On the desktop shell the pills wrap 8 apart both ways; otherwise they
// stand in two rows of three spread across the width, 8 between the rows.
class ConfessionsFilterPills : public HeightForWidthOf<QWidget>
{
    Q_OBJECT

public:
    static constexpr int kGap = 8;
    static constexpr int kMenuRowHeight = 48;

    explicit ConfessionsFilterPills(ConfessionsFilterPillsSpec spec, QWidget *parent = nullptr);

    // The screen's new selection and options; the pills stay and move to their new look.
    void setFilters(const ConfessionFilters &filters, const QStringList &traditions, const QList<int> &centuries);
    const ConfessionFilters &filters() const { return m_spec.filters; }

    QList<ConfessionFacetPill *> pills() const { return m_pills; }
    ConfessionFacetPill *pill(ConfessionFacetPills::Facet facet) const;
    // The menu of a menu pill, not shown (null for a toggle pill); a chosen row hands its
    // copy on and closes the menu.
    QMenu *buildMenu(ConfessionFacetPills::Facet facet);
    // Whether the pills wrap (the desktop shell) or stand in two rows of three.
    bool wraps() const;

    int heightForWidth(int width) const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void tap(ConfessionFacetPills::Facet facet);
    void openMenu(ConfessionFacetPill *pill);
    void hand(const ConfessionFilters &next);
    // Lays the pills out for `width` (placing them when `place`); answers the height.
    int arrange(int width, bool place) const;

    ConfessionsFilterPillsSpec m_spec;
    QList<ConfessionFacetPill *> m_pills;
};
