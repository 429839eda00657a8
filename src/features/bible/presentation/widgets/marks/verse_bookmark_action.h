#pragma once

#include "shared/widgets/press_bounce.h"

#include <QMenu>
#include <QPointer>

#include <functional>
#include <optional>

class BibleTelemetry;
class VerseBookmarkStore;

// One colour of the bookmark menu: a 40 × 40 target around a ribbon in that colour,
// ringed in the accent colour when it is the verse's colour now.
class BookmarkColorFlag : public PressableBase
{
    Q_OBJECT

public:
    BookmarkColorFlag(int color, bool selected, QWidget *parent = nullptr);

    int color() const { return m_color; }
    bool isSelected() const { return m_selected; }
    QSize sizeHint() const override { return QSize(40, 40); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void hoverChanged(bool hovered) override;

private:
    int m_color;
    bool m_selected;
    bool m_hovered = false;
};

// The menu's one entry: the five colours and, for a bookmarked verse, a separator and
// "Remove bookmark". `choose` gets a colour 0–4 or −1 for removal.
class BookmarkColorEntry : public QWidget
{
    Q_OBJECT

public:
    BookmarkColorEntry(std::optional<int> current, std::function<void(int)> choose, QWidget *parent = nullptr);

    BookmarkColorFlag *flag(int color) const;
    // None for a verse that has no bookmark.
    QWidget *removeButton() const { return m_remove; }

private:
    QList<BookmarkColorFlag *> m_flags;
    QWidget *m_remove = nullptr;
};

// The compact colour menu of a verse's bookmark button: 216 wide, 265 with the remove
// button. It answers once through `chosen`; a dismissed menu answers nothing.
class BookmarkColorMenu : public QMenu
{
    Q_OBJECT

public:
    static constexpr int kWidth = 216;
    static constexpr int kRemoveWidth = 49;
    static constexpr int kRemove = -1;

    explicit BookmarkColorMenu(std::optional<int> current, QWidget *parent = nullptr);

    BookmarkColorEntry *entry() const { return m_entry; }

Q_SIGNALS:
    void chosen(int result);

private:
    BookmarkColorEntry *m_entry = nullptr;
};

// Where the bookmark menu opens, in global coordinates: directly below the button, its
// trailing edge on the trailing edge of the row the button stands in (the left end of the
// row right to left). None while the button is not shown.
std::optional<QPoint> bookmarkMenuPosition(const QWidget *button, int menuWidth);

struct VerseBookmarkActionInputs
{
    QString translationId;
    QString bookId;
    int chapter = 0;
    int verse = 0;
    VerseBookmarkStore *store = nullptr; // required
    BibleTelemetry *telemetry = nullptr; // default: the reader's telemetry
};

// The bookmark button of a verse's reference row: an outlined bookmark, or a filled one in
// the bookmark's colour, whose menu adds, recolours or removes the verse's bookmark. It
// repaints only when its own verse's colour changes.
class VerseBookmarkAction : public PressableBase
{
    Q_OBJECT

public:
    explicit VerseBookmarkAction(VerseBookmarkActionInputs inputs, QWidget *parent = nullptr);

    std::optional<int> color() const { return m_color; }
    // "Bookmark" or "Bookmarked, Green".
    QString tooltipText() const;
    QSize sizeHint() const override { return QSize(40, 36); }

    // Opens the menu below the button; the menu while it is open.
    BookmarkColorMenu *openMenu();
    BookmarkColorMenu *menu() const { return m_menu; }
    // What the menu's answer does.
    void apply(int result);

protected:
    void paintEvent(QPaintEvent *event) override;
    void hoverChanged(bool hovered) override;

private:
    void refresh();

    VerseBookmarkActionInputs m_inputs;
    std::optional<int> m_color;
    bool m_hovered = false;
    QPointer<BookmarkColorMenu> m_menu;
};
