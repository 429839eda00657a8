#pragma once

#include "features/bible/application/bible_search/bible_search_controller.h"
#include "shared/widgets/frame_scheduler.h"
#include "shared/widgets/reader_row.h"

#include <QFont>
#include <QPointer>
#include <QTextLayout>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class BibleSearchCanonStrip;
class ReaderScrollView;
class ReadingPreferencesStore;

// One hit of the results: "7:13" in a 50 px column, the verse in the reading font at
// 15.5 px (line height 1.45) with the query's words marked (accent at 28 %, semibold),
// a "PHRASE" tag after a phrase hit, an optional muted subtitle and a thin rule under
// it. A painted row: the list maps taps by the geometry it paints.
class BibleSearchResultRow final : public ReaderRow
{
public:
    static constexpr double kInset = 12.0;
    static constexpr double kNumberColumn = 50.0;

    BibleSearchResultRow(BibleSearchHit hit, QStringList words, bool stemMatching, QFont verseFont, std::optional<QString> subtitle,
        std::function<void()> onTap, bool current = false);

    double layout(double width) override;
    void paint(QPainter &painter, const QRectF &rect) override;
    bool hasActionAt(QPointF) const override { return true; }
    void tap(QPointF) override;
    void setHover(std::optional<QPointF> at) override;
    void setPressed(bool pressed) override;
    QList<RowAccessibleNode> accessibleNodes() const override;

    const BibleSearchHit &hit() const { return m_hit; }
    // The marked ranges of the verse text.
    QList<SearchHighlightRange> highlights() const { return m_ranges; }
    const std::optional<QString> &subtitle() const { return m_subtitle; }

private:
    BibleSearchHit m_hit;
    QList<SearchHighlightRange> m_ranges;
    QFont m_font;
    std::optional<QString> m_subtitle;
    std::function<void()> m_onTap;
    std::unique_ptr<QTextLayout> m_text;
    QRectF m_tagRect;
    double m_subtitleTop = 0.0;
    double m_height = 0.0;
    double m_width = 0.0;
    bool m_hover = false;
    bool m_pressed = false;
    // The row the arrow keys of the query field stand on: outlined in the primary colour.
    bool m_current = false;
};

// The scrolling list of a search: the "Go to" card of a typed reference, then the help,
// progress or message of the status, or the results (the meta line, the canon strip of a
// search on the device, the hits grouped by book, the footer) and the verses other
// editions match. Rows are built only as they come into view; hits are loaded a page at
// a time once less than 600 px are left below. It paints only the controller's current
// state and jumps to the top whenever the translation, query, scope or a filter changes.
class BibleSearchResults : public QWidget
{
    Q_OBJECT

public:
    static constexpr double kLoadMoreDistance = 600.0;

    using OpenAction = std::function<void(const QString &bookId, int chapter, int verse)>;

    BibleSearchResults(BibleSearchController *controller, OpenAction open, std::function<void(const QString &)> tryText,
        ReadingPreferencesStore *reading = nullptr, QWidget *parent = nullptr);
    ~BibleSearchResults() override;

    ReaderScrollView *list() const { return m_list; }
    // What the list holds now, one line per entry ("meta:…", "strip", "group:MATTHEW:3",
    // "hit:matthew 7:13", "footer:End of results"), for tests and the accessibility tree.
    QStringList describeEntries() const;
    // The canon strip while the results show one.
    BibleSearchCanonStrip *canonStrip() const;
    const QString &listKey() const { return m_listKey; }
    // The text of the meta line ("248 verses in 12 books · 31,102 searched in 3 ms"); empty
    // when none shows.
    QString metaText() const;
    // Runs the load-more rule now (also run on every scroll and after every rebuild).
    void maybeLoadMore();

    // The keyboard's place among the cards that open a verse (the "Go to" card, the hits,
    // the verses other editions match), moved by the query field's Up and Down: Down from
    // none takes the first, Up from the first lets go. A new search starts with none.
    void moveCursor(int step);
    void clearCursor();
    bool hasCursor() const { return m_cursor.has_value(); }
    // The card it stands on, as describeEntries names it ("reference:John 3:16",
    // "hit:matthew 7:13", "also:john 3:16"); empty with none.
    QString cursorEntry() const;
    // What a screen reader says of that card ("Go to John 3:16. Open in the KJV", a
    // hit's reference and verse).
    QString cursorAccessibleText() const;
    // Opens the card the cursor stands on; false with none.
    bool openCursor();
    // Opens the first card: the typed reference, else the first hit. False when the list
    // offers neither.
    bool openFirstCard();

private:
    class Source;
    struct Entry;

    void rebuild();
    void collect();
    std::unique_ptr<ReaderRow> buildEntry(int index);
    QString describeEntry(const Entry &entry) const;
    // The entry the cursor stands on in the list as collected now.
    std::optional<int> cursorIndex() const;
    bool openEntry(int index);
    QFont verseFont() const;

    QPointer<BibleSearchController> m_controller;
    OpenAction m_open;
    std::function<void(const QString &)> m_try;
    ReadingPreferencesStore *m_reading;
    ReaderScrollView *m_list;
    std::unique_ptr<Source> m_source;
    std::vector<Entry> m_entries;
    BibleSearchCanonStrip *m_strip = nullptr;
    int m_stripRows = 0;
    QString m_listKey;
    FrameQueuedWork m_loadCheck{this, [this] { maybeLoadMore(); }};
    // The cursor's entry, by its kind and index, so that it survives a rebuild of the
    // same search (a page loaded below).
    std::optional<std::pair<int, int>> m_cursor;
};
