#pragma once

#include "features/library/domain/library_history.h"
#include "shared/widgets/height_for_width_widget.h"
#include "shared/widgets/open_hint_chip.h"

#include <QWidget>

#include <functional>

class QVBoxLayout;

// The views of the library timeline: the era tabs (narrow) and the era rail (desktop),
// and an era's content: its heading, the wall of people cards and the creeds and hymns
// lists.

// The eras' short labels as stadium pills in a sideways strip 48 high; the selected one
// is filled with the era's accent. Pressing a pill selects its era, the selected one too.
class TimelineEraTabs : public QWidget
{
    Q_OBJECT

public:
    TimelineEraTabs(const HistoryEra &current, std::function<void(const HistoryEra &)> onSelect, QWidget *parent = nullptr);
    // The pills in era order, and which is selected.
    const QList<KitChip *> &pills() const { return m_pills; }
    QString selectedId() const { return m_selected; }

private:
    QList<KitChip *> m_pills;
    QString m_selected;
};

// The eras as rows: a dot in the era's mark, the title over the range, and how many
// people, creeds and hymns the era holds (0 too); the selected row on the surface.
class TimelineEraRail : public QWidget
{
    Q_OBJECT

public:
    TimelineEraRail(const LibraryHistory &history, const HistoryEra &current, std::function<void(const HistoryEra &)> onSelect,
        QWidget *parent = nullptr);
    const QList<KitChip *> &rows() const { return m_rows; }

private:
    QList<KitChip *> m_rows;
};

// One person of the wall: the portrait or placeholder `width` square, the name in up to
// two lines, the period, and the shelves the person is on; opens the person's page.
class TimelinePersonCard : public KitChip
{
    Q_OBJECT

public:
    TimelinePersonCard(const HistoryEntry &entry, int width, QWidget *parent = nullptr);

    const HistoryEntry &entry() const { return m_entry; }
    int cardWidth() const { return m_width; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    HistoryEntry m_entry;
    int m_width;
    QStringList m_nameLines;
    QString m_period;
    QString m_shelves;
};

// An era's people as cards in lines: the columns and the card width come from the width
// the wall is given (4 … 10 columns wide, 3 narrow), 14 between cards and 18 between lines.
class TimelinePeopleWall : public HeightForWidthOf<QWidget>
{
    Q_OBJECT

public:
    TimelinePeopleWall(QList<HistoryEntry> people, bool wide, QWidget *parent = nullptr);

    int columns() const { return m_columns; }
    int cardWidth() const { return m_cardWidth; }
    const QList<TimelinePersonCard *> &cards() const { return m_cards; }

    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void build(int width);
    int place(bool apply) const;

    QList<HistoryEntry> m_people;
    bool m_wide;
    int m_columns = 0;
    int m_cardWidth = -1;
    QList<TimelinePersonCard *> m_cards;
};

// One creed or hymn of a work list: the anchor year in the entry's accent, the name in up
// to two lines over its caption ("Creed" or "Hymn" without one), a chevron; opens the
// entry's page.
class HistoryWorkRow : public KitChip
{
    Q_OBJECT

public:
    explicit HistoryWorkRow(const HistoryEntry &entry, QWidget *parent = nullptr);
    const HistoryEntry &entry() const { return m_entry; }
    // The line under the name.
    static QString captionOf(const HistoryEntry &entry);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    HistoryEntry m_entry;
};

// An era's heading: a bar in the era's mark, the title over the range and the blurb.
class TimelineEraHeading : public QWidget
{
    Q_OBJECT

public:
    TimelineEraHeading(const HistoryEra &era, bool wide, QWidget *parent = nullptr);
};

// The era's heading, then "People" and the wall, then the "Creeds" and "Hymns" work lists
// (side by side on the desktop when both exist), or "Nothing on the shelves from these
// years yet." when the era holds nothing.
class TimelineEraContent : public QWidget
{
    Q_OBJECT

public:
    TimelineEraContent(const LibraryHistory &history, const HistoryEra &era, bool wide, QWidget *parent = nullptr);
    // Null when the era has no people.
    TimelinePeopleWall *peopleWall() const { return m_wall; }

private:
    TimelinePeopleWall *m_wall = nullptr;
};

// An era's creeds or hymns in a card: the title and count, the first 8 rows and
// "Show all N", which shows the rest for as long as the list lives.
class TimelineWorkList : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kShortCount = 8;

    TimelineWorkList(const QString &title, QList<HistoryEntry> entries, QWidget *parent = nullptr);

    bool expanded() const { return m_expanded; }
    void expand();
    // The rows shown.
    int shownCount() const;
    // "Show all N", or null once every entry shows.
    QWidget *showAllButton() const { return m_showAll; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<HistoryEntry> m_entries;
    QVBoxLayout *m_rows;
    QWidget *m_showAll = nullptr;
    bool m_expanded = false;
};
