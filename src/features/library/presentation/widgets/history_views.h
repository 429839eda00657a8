#pragma once

#include "features/library/domain/library_history.h"
#include "shared/widgets/open_hint_chip.h"

#include <QWidget>

#include <functional>

class QVBoxLayout;

// Stand-in: the history pages' views in their least form (the backlink chip, the library
// and work rows, the entry's narrow and wide bodies, the missing message, the era content
// and the era selectors), until the library hub brings their full looks.

// Pushes `route` on the router that shows `context`.
void pushHistoryRoute(QWidget *context, const QString &route);

// "The hymn’s story", "Its history", "Their story" or "Its story" by the entry's kind;
// opens the entry's page.
class HistoryBacklinkChip : public LabeledPill
{
    Q_OBJECT

public:
    explicit HistoryBacklinkChip(const HistoryEntry &entry, QWidget *parent = nullptr);

    static QString labelFor(const HistoryEntry &entry);
    const QString &route() const { return m_route; }

private:
    QString m_route;
};

// One row under "In your library": icon, title, the subtitle or whether it is on this
// device, and a tap that opens it.
class HistoryLibraryRow : public QWidget
{
    Q_OBJECT

public:
    HistoryLibraryRow(const QString &icon, const QString &title, std::function<void()> onOpen, bool onDevice,
        const QString &subtitle = QString(), QWidget *parent = nullptr);

    QString title() const { return m_title; }
    QString subtitle() const { return m_subtitle; }
    bool onDevice() const { return m_onDevice; }
    void open();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString m_title;
    QString m_subtitle;
    bool m_onDevice;
    std::function<void()> m_onOpen;
};

// One creed or hymn of a work list: its name and caption; opens the entry's page.
class HistoryWorkRow : public QWidget
{
    Q_OBJECT

public:
    explicit HistoryWorkRow(const HistoryEntry &entry, QWidget *parent = nullptr);
    const HistoryEntry &entry() const { return m_entry; }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    HistoryEntry m_entry;
};

// A ring while the history loads, else "This story is not in the library yet.".
class HistoryMissing : public QWidget
{
    Q_OBJECT

public:
    explicit HistoryMissing(bool loading, QWidget *parent = nullptr);
    bool loading() const { return m_loading; }

private:
    bool m_loading;
};

// The body of a history page: identity, the events under "Life" (a person) or "Through
// time", "In your library", "Living at the time" with up to 8 (narrow) or 12 (wide)
// contemporaries, and the sources, which open in the browser. The wide one puts the
// library and the contemporaries in a column beside the story.
class HistoryEntryBody : public QWidget
{
    Q_OBJECT

public:
    HistoryEntryBody(const LibraryHistory &history, const HistoryEntry &entry, bool wide, QWidget *parent = nullptr);
    bool wide() const { return m_wide; }
    // The contemporaries shown.
    const QList<HistoryEntry> &contemporaries() const { return m_contemporaries; }

private:
    bool m_wide;
    QList<HistoryEntry> m_contemporaries;
};

// The era's heading, then "People" and the "Creeds" and "Hymns" work lists (side by side
// on the desktop when both exist), or "Nothing on the shelves from these years yet.".
class TimelineEraContent : public QWidget
{
    Q_OBJECT

public:
    TimelineEraContent(const LibraryHistory &history, const HistoryEra &era, bool desktop, QWidget *parent = nullptr);
};

// The eras' short labels as pills 8 apart in a strip 48 high, the current one filled.
class TimelineEraTabs : public QWidget
{
    Q_OBJECT

public:
    TimelineEraTabs(const HistoryEra &current, std::function<void(const HistoryEra &)> onSelect, QWidget *parent = nullptr);
};

// The eras as a column of rows (name, span, how many entries), the current one marked.
class TimelineEraRail : public QWidget
{
    Q_OBJECT

public:
    TimelineEraRail(const LibraryHistory &history, const HistoryEra &current, std::function<void(const HistoryEra &)> onSelect,
        QWidget *parent = nullptr);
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
