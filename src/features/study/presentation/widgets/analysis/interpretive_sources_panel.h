#pragma once

#include "features/study/application/analysis/interpretive_sources.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <chrono>
#include <memory>

class AnimationController;
class QVBoxLayout;
class TickerProvider;

// One row of a sources group: a dot, the title and "  ·  subtitle" as one flowing text, and
// for a row with a detail a chevron that turns as the detail opens below it (200 ms).
// Rows without a detail take no taps. A row starts closed.
class InterpretiveSourceRowTile : public QWidget
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kOpen{200};

    InterpretiveSourceRowTile(const InterpretiveSourceRow &row, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    const InterpretiveSourceRow &row() const { return m_row; }
    bool isExpandable() const { return m_row.expandable(); }
    bool isExpanded() const { return m_expanded; }
    // The header's text as shown.
    QString headerText() const;
    // 0 closed, 1 open: the chevron's half turn and the detail's share of its height.
    double openness() const;
    void toggle();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void apply();

    InterpretiveSourceRow m_row;
    bool m_expanded = false;
    QWidget *m_header;
    QWidget *m_chevron = nullptr;
    QWidget *m_detailBox = nullptr;
    QWidget *m_detail = nullptr;
    AnimationController *m_open;
};

// A group's card: its icon and title, its rows, and "+n more" when some are not shown.
class InterpretiveSourceGroupView : public QWidget
{
    Q_OBJECT

public:
    InterpretiveSourceGroupView(const InterpretiveSourceGroup &group, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    const InterpretiveSourceGroup &group() const { return m_group; }
    QList<InterpretiveSourceRowTile *> tiles() const { return m_tiles; }
    // "+n more", or "" when every item shows.
    QString moreText() const { return m_more; }

private:
    InterpretiveSourceGroup m_group;
    QList<InterpretiveSourceRowTile *> m_tiles;
    QString m_more;
};

// What the panel looks up and how it lays out: the book as written (commentaries, hymns),
// the book id (cross references, confessions, letters), chapter and first verse, and
// whether the tab is wide (880 px or more).
struct InterpretiveSourcesInput
{
    QString book;
    QString bookId;
    int chapter = 0;
    int verse = 0;
    bool wide = false;

    bool sameVerse(const InterpretiveSourcesInput &other) const
    {
        return bookId == other.bookId && chapter == other.chapter && verse == other.verse;
    }
};

// "Sources" at the foot of the interpretive tab: loads on first show and whenever the
// verse changes (a load for older inputs is dropped), a small progress while loading, then
// the groups stacked, or in two columns when wide (first, third and fifth left), or "No
// sources found for this passage in your installed library.".
class InterpretiveSources : public QWidget
{
    Q_OBJECT

public:
    InterpretiveSources(
        InterpretiveSourcesDeps deps, InterpretiveSourcesInput input, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);
    ~InterpretiveSources() override;

    void setInput(const InterpretiveSourcesInput &input);
    bool isLoading() const { return m_loading; }
    // How many loads were started.
    int loads() const { return m_loads; }
    QList<InterpretiveSourceGroupView *> groupViews() const { return m_groups; }
    // The views in the left and right column of the wide layout (empty when narrow).
    QList<InterpretiveSourceGroupView *> leftColumn() const { return m_left; }
    QList<InterpretiveSourceGroupView *> rightColumn() const { return m_right; }
    bool showsNothingFound() const { return m_nothing; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void load();
    void rebuild();

    InterpretiveSourcesDeps m_deps;
    InterpretiveSourcesInput m_input;
    TickerProvider *m_ticker;
    QVBoxLayout *m_column;
    QWidget *m_body = nullptr;
    InterpretiveSourcesLoaded m_loaded;
    bool m_loading = true;
    bool m_shownOnce = false;
    bool m_nothing = false;
    int m_generation = 0;
    int m_loads = 0;
    QList<InterpretiveSourceGroupView *> m_groups;
    QList<InterpretiveSourceGroupView *> m_left;
    QList<InterpretiveSourceGroupView *> m_right;
    std::shared_ptr<bool> m_alive;
};
