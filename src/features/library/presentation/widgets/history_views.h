#pragma once

#include "features/library/domain/library_history.h"
#include "shared/widgets/open_hint_chip.h"
#include "utils/color.h"

#include <QWidget>

#include <functional>

class QPainter;
class QScrollArea;

// The views of a history entry's page: the identity block with its chips, the dated
// timeline, the strip of contemporaries, the sources, the "In your library" row, the
// backlink chip other pages show, and the page's narrow, wide and missing bodies.

// Pushes `route` on the router that shows `context`.
void pushHistoryRoute(QWidget *context, const QString &route);

// A tappable area of the history views: the kit's hover and press ink over its rounded
// shape; its content is its layout's.
class HistoryTapArea : public KitChip
{
    Q_OBJECT

public:
    HistoryTapArea(double radius, std::function<void()> onTap, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_radius;
};

// "The hymn’s story", "Its history", "Their story" or "Its story" by the entry's kind, in
// the app's accent on a faint accent pill; opens the entry's page. One button named by the
// label, ": " and the entry's name.
class HistoryBacklinkChip : public KitChip
{
    Q_OBJECT

public:
    explicit HistoryBacklinkChip(const HistoryEntry &entry, QWidget *parent = nullptr);

    static QString labelFor(const HistoryEntry &entry);
    const QString &route() const { return m_route; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_route;
};

// One row under "In your library": a card with the icon, the title, the subtitle or
// whether it is on this device (with a check when it is), and a chevron; a tap opens it.
class HistoryLibraryRow : public QWidget
{
    Q_OBJECT

public:
    HistoryLibraryRow(const QString &icon, const QString &title, std::function<void()> onOpen, bool onDevice,
        const QString &subtitle = QString(), QWidget *parent = nullptr);

    QString title() const { return m_title; }
    // The line under the title as shown.
    QString subtitle() const { return m_subtitle; }
    bool onDevice() const { return m_onDevice; }
    void open();

private:
    QString m_title;
    QString m_subtitle;
    bool m_onDevice;
    std::function<void()> m_onOpen;
};

// The portrait or placeholder, the name (never cut), the caption, and the chips: the era's
// title, which opens the timeline there, and for a person the shelves it is on. Wide: the
// avatar over the column; narrow: the column centred beside it.
class HistoryIdentity : public QWidget
{
    Q_OBJECT

public:
    HistoryIdentity(const HistoryEntry &entry, bool wide, QWidget *parent = nullptr);
    // The chip labels, in order.
    QStringList chipLabels() const;

private:
    QList<QWidget *> m_chips;
};

// The events on a rail: each year right-aligned in its column in the accent made readable
// on `background`, a dot, a line down to the next dot (none under the last), the text.
class HistoryTimeline : public QWidget
{
    Q_OBJECT

public:
    HistoryTimeline(
        const QList<HistoryEvent> &events, Color accent, Color background, int yearColumn, double textSize, QWidget *parent = nullptr);

    // The years' colour.
    Color ink() const { return m_ink; }
    int rowCount() const { return m_rows; }

private:
    Color m_ink;
    int m_rows = 0;
};

// People of the entry's time in a strip that scrolls sideways: a round face and the name
// in two lines each; a tap opens that person's page over this one.
class HistoryContemporaries : public QWidget
{
    Q_OBJECT

public:
    explicit HistoryContemporaries(const QList<HistoryEntry> &people, QWidget *parent = nullptr);
    const QList<QWidget *> &items() const { return m_items; }

private:
    QList<QWidget *> m_items;
};

// "SOURCES" and a row per source that opens its web address in the browser; nothing at
// all without sources.
class HistorySources : public QWidget
{
    Q_OBJECT

public:
    explicit HistorySources(const HistoryEntry &entry, QWidget *parent = nullptr);
    const QList<QWidget *> &rows() const { return m_rows; }

private:
    QList<QWidget *> m_rows;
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

// The body of a history page. Narrow: one column of the identity, the summary, the events
// under "Life" (a person) or "Through time", "In your library", "Living at the time" with
// up to 8 people and the sources; it lies in the page's scroll. Wide: a left column 400
// wide (identity, summary, library, sources) and on the right the events in a card and up
// to 12 contemporaries, each column scrolling by itself.
class HistoryEntryBody : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kNarrowContemporaries = 8;
    static constexpr int kWideContemporaries = 12;
    static constexpr int kWideLeftWidth = 400;

    HistoryEntryBody(const LibraryHistory &history, const HistoryEntry &entry, bool wide, QWidget *parent = nullptr);
    bool wide() const { return m_wide; }
    // The contemporaries shown.
    const QList<HistoryEntry> &contemporaries() const { return m_contemporaries; }
    // The wide body's two columns; null when narrow.
    QScrollArea *leftColumn() const { return m_left; }
    QScrollArea *rightColumn() const { return m_right; }

private:
    bool m_wide;
    QList<HistoryEntry> m_contemporaries;
    QScrollArea *m_left = nullptr;
    QScrollArea *m_right = nullptr;
};
