#pragma once

#include "features/hymns/domain/hymn_filters.h"
#include "shared/widgets/height_for_width_widget.h"

#include <QAbstractButton>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QLineEdit;

// The two sheets that hang from the top of the window over the hymns home: the filters
// (one tradition, any of the four kinds) and the searchable grid of hymn topics.

// Shows `content` in the shell's top sheet frame (black at 45 % behind it, which closes it
// on a tap; 240 ms down from one sheet height above; at most 70 % of the window's height),
// scrolling inside 20/14/8 insets above the grab handle. `title` names the barrier.
void showHymnTopSheet(QWidget *context, const std::function<QWidget *()> &content, const QString &title);

// A sheet's scrolling body and its grab handle, as short as the content allows.
class HymnTopSheetScaffold : public HeightForWidthOf<QWidget>
{
    Q_OBJECT

public:
    explicit HymnTopSheetScaffold(QWidget *content, QWidget *parent = nullptr);

    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *m_content;
};

// The title row of a sheet: the title (16, heavy) and an optional view at the right.
QWidget *hymnTopSheetTitle(const QString &title, QWidget *trailing = nullptr);

// A fully rounded chip of a filter grid: primary with the background colour's text when
// selected, else the surface colour with the border colour and secondary text.
class HymnFilterChip : public QAbstractButton
{
    Q_OBJECT

public:
    HymnFilterChip(const QString &label, bool selected, std::function<void()> onTap, QWidget *parent = nullptr);

    bool selected() const { return m_selected; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_selected;
};

// Chips in two columns 8 apart, each cell 3.6 times wider than high; as tall as its rows.
class HymnChipGrid : public HeightForWidthOf<QWidget>
{
    Q_OBJECT

public:
    explicit HymnChipGrid(QWidget *parent = nullptr);

    void add(HymnFilterChip *chip);
    QList<HymnFilterChip *> chips() const { return m_chips; }
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QList<HymnFilterChip *> m_chips;
};

// What the filters sheet reads and changes: the screen's own filter state (read live, so
// that the sheet always shows the current selection) and its three actions.
struct HymnFiltersSheetActions
{
    std::function<const HymnFilterState &()> state;
    std::function<void(const QString &tradition)> toggleTradition;
    std::function<void(HymnKind kind)> toggleKind;
    std::function<void()> clearAll;
};

// "Filters": "Clear all" while anything is chosen, the traditions (only when the index
// knows some; the list given when the sheet opened) and the four kinds. Its content is
// built again after each tap.
class HymnFiltersSheetBody : public QWidget
{
    Q_OBJECT

public:
    HymnFiltersSheetBody(HymnFiltersSheetActions actions, QStringList traditions, QWidget *parent = nullptr);

    bool showsClearAll() const { return m_clearAll != nullptr; }
    bool showsTraditions() const { return m_traditions != nullptr; }
    HymnChipGrid *traditionGrid() const { return m_traditions; }
    HymnChipGrid *kindGrid() const { return m_kinds; }
    QAbstractButton *clearAllButton() const { return m_clearAll; }
    // The traditions it was given, whatever the library does meanwhile.
    const QStringList &traditionNames() const { return m_traditionNames; }

private:
    void rebuild();

    HymnFiltersSheetActions m_actions;
    QStringList m_traditionNames;
    QWidget *m_content = nullptr;
    HymnChipGrid *m_traditions = nullptr;
    HymnChipGrid *m_kinds = nullptr;
    QAbstractButton *m_clearAll = nullptr;
};

void showHymnFiltersSheet(QWidget *context, HymnFiltersSheetActions actions, QStringList traditions);

// One topic of the topics sheet: its name and "12 hymns" on a pill in its colour.
class HymnTopicCard : public QWidget
{
    Q_OBJECT

public:
    HymnTopicCard(const HymnTopicCount &topic, std::function<void()> onTap, QWidget *parent = nullptr);

    const HymnTopicCount &topic() const { return m_topic; }
    QString countText() const;
    // Runs the tap (what a click on the card does).
    void tap();

private:
    HymnTopicCount m_topic;
    std::function<void()> m_onTap;
};

// "Topics": its own search (trimmed, lower-cased, applied on every edit), the topics of the
// hymns most used first (ties by name) in tiles at most 220 wide, or the message.
class HymnTopicsSheetBody : public QWidget
{
    Q_OBJECT

public:
    HymnTopicsSheetBody(
        QHash<QString, QStringList> hymnTopicIds, std::function<void(const QString &topicId)> onTap, QWidget *parent = nullptr);

    QLineEdit *searchField() const { return m_search; }
    QString query() const { return m_query; }
    QList<HymnTopicCard *> cards() const;
    // The message shown instead of the grid; empty while the grid shows.
    QString message() const;
    // Columns of the grid at a width.
    static int columnsFor(int width);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void applyQuery();
    void placeCards();

    QList<HymnTopicCount> m_tally;
    std::function<void(const QString &)> m_onTap;
    QLineEdit *m_search;
    QString m_query;
    QWidget *m_grid;
    QWidget *m_message;
    QList<HymnTopicCard *> m_cards;
};

// On a tap the sheet closes first, then `onSelect` runs with the topic's id.
void showHymnTopicsSheet(QWidget *context, QHash<QString, QStringList> hymnTopicIds, std::function<void(const QString &topicId)> onSelect);
