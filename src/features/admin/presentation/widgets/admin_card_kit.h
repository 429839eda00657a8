#pragma once

#include "features/admin/application/admin_usage_cards.h"
#include "shared/widgets/open_hint_chip.h"
#include "shared/widgets/stained_glass_band.h"
#include "utils/color.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QHBoxLayout;
class QLabel;
class QVBoxLayout;

// The small kit every card of the admin dashboard is drawn from.

// The card frame: the gradient card decoration with radius 12 and no shadow, its
// content in a column 16 in from the edges.
class AdminCardFrame : public DecoratedBox
{
    Q_OBJECT

public:
    explicit AdminCardFrame(QWidget *parent = nullptr);

    QVBoxLayout *content() const { return m_content; }
    void add(QWidget *child);

private:
    QVBoxLayout *m_content;
};

// A card title: bold, in the text colour.
QLabel *adminCardTitle(const QString &text, QWidget *parent);
// A muted line that wraps.
QLabel *adminMutedNote(const QString &text, QWidget *parent);
// A block's note: small italic muted type that wraps.
QLabel *adminItalicNote(const QString &text, QWidget *parent);
// A card's header row: the title taking the free width, then `trailing` (the window, a
// total) in muted text when not empty.
QWidget *adminCardHeader(const QString &title, const QString &trailing, QWidget *parent);

// A bar across the full width that fills `fraction` from the left: a light track, a
// fill in `fill` (the primary colour when left out), both ends rounded.
class AdminFractionBar : public QWidget
{
    Q_OBJECT

public:
    AdminFractionBar(double fraction, double thickness, QWidget *parent = nullptr);
    AdminFractionBar(double fraction, double thickness, Color fill, QWidget *parent = nullptr);

    double fraction() const { return m_fraction; }
    Color fill() const;
    // The track under the fill; the light surface colour until set.
    void setTrack(Color track);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_fraction;
    double m_thickness;
    std::optional<Color> m_fill;
    std::optional<Color> m_track;
};

// A counted row with its proportional bar: the label (cut with an ellipsis) and an
// optional trailing view, an optional muted note, the count in bold; the bar below. A
// sub-row is indented, smaller and in the secondary text colour, with a thinner bar.
class AdminFunnelRow : public QWidget
{
    Q_OBJECT

public:
    struct Options
    {
        bool sub = false;
        QWidget *trailing = nullptr;
        QString note = {};
    };

    AdminFunnelRow(const QString &label, qint64 count, qint64 max, Options options, QWidget *parent = nullptr);
    AdminFunnelRow(const QString &label, qint64 count, qint64 max, QWidget *parent = nullptr);

    AdminFractionBar *bar() const { return m_bar; }

private:
    AdminFractionBar *m_bar;
};

// A small upper-case label: muted, extra-bold and letter-spaced.
class AdminSectionLabel : public QWidget
{
    Q_OBJECT

public:
    explicit AdminSectionLabel(const QString &text, QWidget *parent = nullptr);
    QString text() const;

private:
    QLabel *m_label;
};

// A headline figure: the value large above its label, taking an equal share of its row.
class AdminCardStat : public QWidget
{
    Q_OBJECT

public:
    AdminCardStat(const QString &value, const QString &label, QWidget *parent = nullptr);
};

// A row of equal figures.
QWidget *adminStatRow(const QList<AdminStatFigure> &figures, QWidget *parent);

// Cards in two top-aligned columns of equal width while the window is wide enough for the
// desktop shell and there are two or more (the even positions on the left, the odd ones
// on the right), else in one column; `gap` apart down a column.
class AdminColumns : public QWidget
{
    Q_OBJECT

public:
    AdminColumns(QList<QWidget *> children, double gap, QWidget *parent = nullptr);

    bool twoColumns() const { return m_twoColumns; }
    // The cards of each column, in order.
    QList<QWidget *> leftColumn() const;
    QList<QWidget *> rightColumn() const;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void arrange();

    QList<QPointer<QWidget>> m_children;
    QHBoxLayout *m_row;
    QVBoxLayout *m_left;
    QVBoxLayout *m_right;
    QWidget *m_rightBox;
    QPointer<QWidget> m_watchedWindow;
    double m_gap;
    bool m_twoColumns = false;
    bool m_arranged = false;
};

// One kind of AI request: its label and requests, the bar, and who sent them with the
// tokens and the cost.
class AdminKindRow : public QWidget
{
    Q_OBJECT

public:
    AdminKindRow(const KindUsage &kind, qint64 maxRequests, QWidget *parent = nullptr);
    explicit AdminKindRow(const AdminKindRowModel &row, QWidget *parent = nullptr);

    AdminFractionBar *bar() const { return m_bar; }

private:
    AdminFractionBar *m_bar;
};

// A thin line in the border colour with space above and below.
QWidget *adminCardDivider(QWidget *parent);

// An outlined text button ("Retry").
class AdminOutlinedButton : public KitChip
{
    Q_OBJECT

public:
    AdminOutlinedButton(const QString &label, std::function<void()> onTap, QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};
