#pragma once

#include "features/bible/application/marks/bookmark_excerpt_loader.h"
#include "features/bible/application/marks/verse_bookmark.h"
#include "shared/widgets/height_for_width_widget.h"
#include "shared/widgets/open_hint_chip.h"
#include "shared/widgets/swipe_to_delete.h"
#include "shared/widgets/wrap_row.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class BibleTelemetry;
class BookmarkExcerpt;
class HorizontalDragArea;
class QLabel;
class QMenu;
class QScrollArea;
class QToolButton;
class QVBoxLayout;
class ReadingPreferencesStore;
class VerseBookmarkStore;

// What the places views read and whom they tell.
struct BiblePlacesViewDeps
{
    VerseBookmarkStore *bookmarks = nullptr; // required
    BibleTelemetry *telemetry = nullptr; // optional: nothing is counted
    ReadingPreferencesStore *reading = nullptr; // optional: the excerpts' font
    BookmarkExcerptReads excerpts; // left out: the app's text services
};

// The fill of a chosen colour chip: the ribbon colour readable on the surface, at 16 %
// over the surface.
Color bookmarkChipFill(int colorIndex);

// "BOOKMARKS", its count ("· 12", "· 3 of 12") and the sort button, at least 36 high.
class PlacesSectionHeader : public QWidget
{
    Q_OBJECT

public:
    PlacesSectionHeader(const QString &title, const std::optional<QString> &countText, QWidget *sortButton, QWidget *parent = nullptr);
    const std::optional<QString> &countText() const { return m_countText; }

private:
    std::optional<QString> m_countText;
};

// The order in use and a swap icon in the accent colour; a tap moves to the next order
// available ("Bible order", "Newest first", "By color"), wrapping round.
class PlacesSortButton : public KitChip
{
    Q_OBJECT

public:
    PlacesSortButton(
        BookmarkSort current, QList<BookmarkSort> available, std::function<void(BookmarkSort)> change, QWidget *parent = nullptr);

    static QString labelOf(BookmarkSort sort);
    BookmarkSort current() const { return m_current; }
    // The order a tap moves to.
    BookmarkSort next() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    BookmarkSort m_current;
    QList<BookmarkSort> m_available;
};

// One colour of the filter: a bookmark icon in the colour and its count in a stadium,
// filled while chosen.
class BookmarkColorChip : public KitChip
{
    Q_OBJECT

public:
    BookmarkColorChip(int colorIndex, int count, bool chosen, std::function<void()> onTap, QWidget *parent = nullptr);
    int colorIndex() const { return m_color; }
    int count() const { return m_count; }
    bool chosen() const { return m_chosen; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_color;
    int m_count;
    bool m_chosen;
};

// The colour chips of the colours in use, wrapping; a tap on the chosen one clears it.
class BookmarkColorFilter : public WrapRowView
{
    Q_OBJECT

public:
    BookmarkColorFilter(const BookmarkColorCounts &counts, std::optional<int> chosen, std::function<void(std::optional<int>)> change,
        QWidget *parent = nullptr);
    QList<BookmarkColorChip *> chips() const { return m_chips; }

private:
    QList<BookmarkColorChip *> m_chips;
};

// The head of a colour group: its icon, "Crimson" and " · 4".
class BookmarkColorHeader : public QWidget
{
    Q_OBJECT

public:
    BookmarkColorHeader(int colorIndex, int count, QWidget *parent = nullptr);
    int colorIndex() const { return m_color; }
    QString title() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_color;
    int m_count;
};

// The "more" button of a row: a menu of (value, label) items.
class PlacesRowMenu : public QWidget
{
    Q_OBJECT

public:
    PlacesRowMenu(const QString &tooltip, const QList<std::pair<QString, QString>> &items, std::function<void(const QString &)> select,
        QWidget *parent = nullptr);
    QMenu *menu() const { return m_menu; }
    QToolButton *button() const { return m_button; }

private:
    QToolButton *m_button;
    QMenu *m_menu;
};

// One bookmark: its ribbon, the reference over the verse's first lines, the "more" menu.
// The whole row opens the verse.
class BookmarkRow : public HeightForWidthOf<QWidget>
{
    Q_OBJECT

public:
    BookmarkRow(Color ribbon, const QString &reference, BookmarkExcerpt *excerpt, std::function<void()> open, std::function<void()> remove,
        QWidget *parent = nullptr);
    const QString &reference() const { return m_reference; }
    PlacesRowMenu *menu() const { return m_menu; }
    BookmarkExcerpt *excerpt() const { return m_excerpt; }
    void open();

    int heightForWidth(int width) const override;

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    Color m_ribbon;
    QString m_reference;
    BookmarkExcerpt *m_excerpt;
    std::function<void()> m_open;
    QWidget *m_referenceLabel;
    PlacesRowMenu *m_menu;
    bool m_pressed = false;
    bool m_hover = false;
};

// The rows of one group in a card, or the empty text when there are none.
class BookmarksSliver : public QWidget
{
    Q_OBJECT

public:
    static inline const QString kEmptyText = QStringLiteral("No bookmarks yet. Tap a verse, then the bookmark beside its reference.");

    BookmarksSliver(const QList<VerseBookmark> &bookmarks, const QString &translationId,
        std::function<QString(const VerseBookmark &)> reference, std::function<void(const VerseBookmark &)> open,
        std::function<void(const VerseBookmark &)> remove, const BiblePlacesViewDeps &deps, QWidget *parent = nullptr);
    QList<SwipeToDelete *> swipes() const { return m_swipes; }
    QList<BookmarkRow *> rows() const { return m_rows; }
    bool isEmptyText() const { return m_rows.isEmpty(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<SwipeToDelete *> m_swipes;
    QList<BookmarkRow *> m_rows;
};

// The reader's verse bookmarks: a title row when the host gives a back action, then the
// section head with its count and sort, the colour filter when the bookmarks vary in
// colour, and the bookmarks grouped as the order asks, each with its verse's first lines.
// It keeps no state: it rebuilds whenever the store notifies.
class BiblePlacesView : public QWidget
{
    Q_OBJECT

public:
    using OpenAction = std::function<void(const QString &bookId, int chapter, int verse)>;

    BiblePlacesView(const QString &translationId, std::function<QString(const QString &)> bookName, QStringList bookOrder,
        std::function<void()> back, QWidget *closeControl, OpenAction open, BiblePlacesViewDeps deps, QWidget *parent = nullptr);

    PlacesSectionHeader *sectionHeader() const { return m_header; }
    PlacesSortButton *sortButton() const { return m_sort; }
    BookmarkColorFilter *colorFilter() const { return m_filter; }
    QList<BookmarkColorHeader *> colorHeaders() const { return m_colorHeaders; }
    QList<BookmarksSliver *> slivers() const { return m_slivers; }
    // Every bookmark row shown, top to bottom.
    QList<BookmarkRow *> rows() const;
    QList<SwipeToDelete *> swipes() const;
    // The order in use: the store's when it is available, else Bible order.
    BookmarkSort sortInUse() const;

private:
    void rebuild();
    QString referenceOf(const VerseBookmark &bookmark) const;

    QString m_translationId;
    std::function<QString(const QString &)> m_bookName;
    QStringList m_bookOrder;
    OpenAction m_open;
    BiblePlacesViewDeps m_deps;
    QScrollArea *m_scroll;
    PlacesSectionHeader *m_header = nullptr;
    PlacesSortButton *m_sort = nullptr;
    BookmarkColorFilter *m_filter = nullptr;
    QList<BookmarkColorHeader *> m_colorHeaders;
    QList<BookmarksSliver *> m_slivers;
};

// The picker's bookmarks button: an outlined bookmark and the number of bookmarks, 44
// high; nothing at all (no space either) without bookmarks. Watches only the count.
class BookmarksEntry : public KitChip
{
    Q_OBJECT

public:
    BookmarksEntry(
        VerseBookmarkStore *bookmarks, std::function<void()> open, BibleTelemetry *telemetry = nullptr, QWidget *parent = nullptr);
    int count() const { return m_count; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void refresh();

    QPointer<VerseBookmarkStore> m_store;
    int m_count = -1;
};
