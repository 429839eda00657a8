#pragma once

#include "features/bible/application/bible_search/bible_search_controller.h"
#include "features/bible/domain/reader_chrome/bible_search_canon_geometry.h"
#include "shared/widgets/painted_cells_accessible.h"

#include <QMargins>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

// The floating label over a pressed or hovered canon strip: the book name in bold and,
// 8 px after it, "1 verse", "12 verses" or "No matches", in a rounded box with a soft
// shadow, its border primary when the book has hits. It never takes the pointer.
class BibleSearchCanonCallout : public QWidget
{
    Q_OBJECT

public:
    // Room around the box for its shadow.
    static constexpr int kShadowMargin = 10;

    explicit BibleSearchCanonCallout(QWidget *overlay);

    void show(QPointF anchorInOverlay, const QString &bookName, int count);
    QPointF anchor() const { return m_anchor; }
    const QString &bookName() const { return m_bookName; }
    int count() const { return m_count; }
    QString countText() const;
    // The box itself, in the overlay's coordinates.
    QRectF boxInOverlay() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QSizeF boxSize() const;

    QPointF m_anchor;
    QString m_bookName;
    int m_count = 0;
};

// The whole canon as one row of thin bars over the search results: one bar per book in
// canonical order, its height the square root of its share of the most hits (34 px for
// the most, at least 5 for any hit, 2 for none). A tap picks the nearest book with hits
// (or clears the filter on the book already picked); a horizontal slide moves a highlight
// and a callout from book to book, ticking once per change, and picks the book it ends
// on; hovering only shows. Under the bars a caption names the ends of the canon and how
// to use it, or the chosen book and "Show all books". The filtering itself is the
// toggle action's (the controller's toggleBook).
class BibleSearchCanonStrip : public QWidget, public PaintedCells
{
    Q_OBJECT

public:
    static constexpr int kCaptionGap = 4;
    static constexpr double kDragSlop = 4.0;

    // Where the pointer stands while it is on the strip.
    using Scrub = BibleSearchCanonGeometry::Hit;

    BibleSearchCanonStrip(QList<BibleSearchBookCount> counts, std::optional<QString> selected, std::function<void(const QString &)> toggle,
        QMargins insets, QWidget *parent = nullptr);
    ~BibleSearchCanonStrip() override;

    // New inputs, keeping a slide that runs (every notification of the search brings them).
    void setInputs(QList<BibleSearchBookCount> counts, std::optional<QString> selected);

    const QList<BibleSearchBookCount> &counts() const { return m_counts; }
    std::optional<int> selectedIndex() const;
    // The scrub's snapped book while the pointer is on the strip, else the selected one.
    std::optional<int> highlightedIndex() const;
    const std::optional<Scrub> &scrub() const { return m_scrub; }
    int maxCount() const;
    // A bar's rectangle in the strip's coordinates (before its 0.5 px sides).
    QRectF barRect(int index) const;
    double usableWidth() const;
    // The x of a bar's centre in the strip's coordinates.
    double barCentreX(int index) const;
    // The callout while it shows; null otherwise.
    BibleSearchCanonCallout *callout() const;
    QRectF showAllRect() const;
    QString captionLeft() const;
    QString captionMiddle() const;
    QString captionRight() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

    // The hit test at a position local to the strip.
    Scrub hitAt(QPointF local) const;
    // Runs the toggle action for a book, as a tap on its bar does (assistive technology).
    void pickBook(const QString &bookId);

    // Each bar for assistive technology: "<book>: <count>", a button when the book has hits.
    int accessibleCellCount() const override { return int(m_counts.size()); }
    QString accessibleCellName(int index) const override;
    QRect accessibleCellRect(int index) const override { return barRect(index).toAlignedRect(); }
    bool accessibleCellPressable(int index) const override { return m_counts.at(index).count > 0; }
    bool accessibleCellSelected(int index) const override { return selectedIndex() == index; }
    void pressAccessibleCell(int index) override { pickBook(m_counts.at(index).bookId); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void track(QPointF local);
    void release(bool pick = false);
    void tapUp();
    void updateCallout();
    int captionHeight() const;
    QFont captionFont() const;
    bool inBarsArea(QPointF local) const;

    QList<BibleSearchBookCount> m_counts;
    QList<int> m_hitCounts;
    std::optional<QString> m_selected;
    std::function<void(const QString &)> m_toggle;
    QMargins m_insets;
    std::optional<Scrub> m_scrub;
    std::optional<int> m_pendingTap;
    bool m_pressOnShowAll = false;
    bool m_pressed = false;
    bool m_dragging = false;
    QPointF m_pressAt;
    QPointer<BibleSearchCanonCallout> m_callout;
};
