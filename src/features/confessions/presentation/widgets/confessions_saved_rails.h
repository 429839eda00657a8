#pragma once

#include "features/confessions/application/confession_saved_rails.h"
#include "features/confessions/application/confessions_browse.h"
#include "models/confession_document.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class AnimationController;
class ConfessionCardGrid;
class PageView;
class QAbstractButton;
class QLabel;
class QScrollArea;
class TickerProvider;

class QPainter;

// The light primary wash under a compact text button ("See all", the sort button) while it
// is hovered or pressed.
void paintConfessionTextButtonWash(QPainter &painter, const QAbstractButton &button);

using ConfessionOpenDocument = std::function<void(const ConfessionDocument &document)>;
using ConfessionOpenSection = std::function<void(const ConfessionDocument &document, const ConfessionSection &section)>;

// A page dot: a fully rounded bar 6 high with 5 to its right, 16 wide in the primary
// colour when active, else 6 wide at 28 %; it moves between the two over 180 ms.
class _Dot : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kMs = 180;

    explicit _Dot(bool active, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    bool isActive() const { return m_active; }
    void setActive(bool active);
    // The bar's width painted now.
    double barWidth() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_active;
    AnimationController *m_motion;
};

// The foot of a saved rail: the page dots (only when there are more than one), the label
// ("3 saved") and a compact "See all" with a chevron.
class ConfessionsSavedStripFooter : public QWidget
{
    Q_OBJECT

public:
    static inline const QString kSeeAll = QStringLiteral("See all");

    ConfessionsSavedStripFooter(
        int dotCount, int activeDot, const QString &label, std::function<void()> onSeeAll, QWidget *parent = nullptr);

    // New dots in place: the dots that stay move to their new state.
    void setDots(int dotCount, int activeDot);
    QList<_Dot *> dots() const { return m_dots; }
    // The active dot's index; -1 without dots.
    int activeDot() const;
    QString label() const;
    QAbstractButton *seeAllButton() const { return m_seeAll; }

private:
    class QHBoxLayout *m_dotRow;
    QList<_Dot *> m_dots;
    QLabel *m_label;
    QAbstractButton *m_seeAll;
};

// Documents as featured items: on the desktop shell rows of three tiles; otherwise a
// horizontal row 240 high of cards 12 apart, which the documents rail follows for its dots.
class ConfessionsFeaturedRow : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kRowHeight = 240;

    ConfessionsFeaturedRow(QList<ConfessionDocument> documents, ConfessionOpenDocument onOpen, bool desktop, QWidget *parent = nullptr);

    // The narrow row's scroller; null on the desktop shell.
    QScrollArea *scroller() const { return m_scroller; }
    // The desktop grid; null on a narrow window.
    ConfessionCardGrid *grid() const { return m_grid; }
    QList<QWidget *> items() const { return m_items; }

private:
    QScrollArea *m_scroller = nullptr;
    ConfessionCardGrid *m_grid = nullptr;
    QList<QWidget *> m_items;
};

// The saved documents as a featured row over its footer; nothing without documents. The
// dots follow the row's horizontal scroll and change only when the page count or the page
// does.
class ConfessionsSavedDocumentsRail : public QWidget
{
    Q_OBJECT

public:
    ConfessionsSavedDocumentsRail(QList<ConfessionDocument> documents, ConfessionOpenDocument onOpen, std::function<void()> onSeeAll,
        bool desktop, QWidget *parent = nullptr);

    const ConfessionRailDots &dots() const { return m_dots; }
    // Reads the row's scroll again (the listener on every scroll notification).
    void syncDots();
    // How often the footer changed.
    int footerUpdates() const { return m_footerUpdates; }
    ConfessionsFeaturedRow *row() const { return m_row; }
    ConfessionsSavedStripFooter *footer() const { return m_footer; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    ConfessionsFeaturedRow *m_row = nullptr;
    ConfessionsSavedStripFooter *m_footer = nullptr;
    ConfessionRailDots m_dots;
    int m_footerUpdates = 0;
};

// The saved sections one page each (0.92 of the width, 208 high, 10 between cards) over
// its footer of at most eight dots; nothing without sections.
class ConfessionsSavedSectionsRail : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kPageHeight = 208;
    static constexpr double kPageFraction = 0.92;

    ConfessionsSavedSectionsRail(
        QList<ConfessionSavedSection> sections, ConfessionOpenSection onOpen, std::function<void()> onSeeAll, QWidget *parent = nullptr);

    PageView *pages() const { return m_pages; }
    ConfessionsSavedStripFooter *footer() const { return m_footer; }
    int page() const { return m_page; }

private:
    PageView *m_pages = nullptr;
    ConfessionsSavedStripFooter *m_footer = nullptr;
    int m_page = 0;
};
