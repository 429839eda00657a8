#pragma once

#include "features/bible/application/bible_search/bible_search_controller.h"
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
        std::function<void()> onTap);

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

private:
    class Source;
    struct Entry;

    void rebuild();
    void collect();
    std::unique_ptr<ReaderRow> buildEntry(int index);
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
    bool m_loadCheckPosted = false;
};
