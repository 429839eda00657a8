#pragma once

#include "models/letters/letter.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class LazyRowList;

// The letters room's All list: one LetterArticleRow per shown letter up to the visible
// count, then a loading row while letters remain. On the desktop shell the rows are cells
// of a grid (at most 480 px wide, 150 px high, 12 px apart); on a narrower window one
// column, each row padded 20 px at the sides and 6 px below. Rows are made only as they
// come within reach and a page added keeps the rows already made.
class AllLettersView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kMaxCellWidth = 480;
    static constexpr int kCellHeight = 150;
    static constexpr int kCellGap = 12;

    struct Rows
    {
        QList<Letter> letters;
        QHash<QString, QStringList> topicsByLetter;
        QHash<QString, QString> portraitsByLetter;
        // Already clamped to the number of letters.
        int visibleCount = 0;
    };

    // `onScroll` hears every scroll move with the offset and the furthest offset.
    explicit AllLettersView(std::function<void(double offset, double maxExtent)> onScroll, QWidget *parent = nullptr);

    // Shows `rows`; when only the visible count changed, the rows made stay.
    void setRows(Rows rows);

    LazyRowList *list() const { return m_list; }
    int itemCount() const;
    bool hasLoadingRow() const;
    bool isGrid() const { return m_grid; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *letterRow(int index) const;
    QWidget *loadingTile() const;
    void applyLayout();
    void fill(int keep);

    LazyRowList *m_list;
    Rows m_rows;
    bool m_grid = false;
    bool m_layoutKnown = false;
};
