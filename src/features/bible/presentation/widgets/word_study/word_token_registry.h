#pragma once

#include "features/bible/application/word_study/word_selection_model.h"

#include <QHash>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QRectF>

#include <functional>

class ReaderRow;
class ReaderScrollView;

// Stands for one verse flow while its row lives: the row it paints in and where each of
// its items sits in row coordinates. The registry holds it through a QPointer, so a row
// released by the list simply stops answering.
class WordFlowHandle : public QObject
{
    Q_OBJECT

public:
    using ItemRect = std::function<std::optional<QRectF>(int item)>;

    WordFlowHandle(const ReaderRow *row, ItemRect itemRect);

    const ReaderRow *row() const { return m_row; }
    // The item's rectangle in row coordinates, or none before the row is laid out.
    std::optional<QRectF> itemRect(int item) const { return m_itemRect ? m_itemRect(item) : std::nullopt; }

private:
    const ReaderRow *m_row;
    ItemRect m_itemRect;
};

// Where the reader's words are on screen: every built verse registers the flow its tokens
// are items of, with the item of each token that carries a key (a word, or punctuation
// inside the selection band). Rectangles are mapped to global coordinates through the
// reader's list; tokens of destroyed flows and of rows the list no longer holds answer
// none.
class WordTokenRegistry : public WordTokenViewport
{
public:
    WordTokenRegistry() = default;
    ~WordTokenRegistry() override;

    void setView(ReaderScrollView *view);
    // The same, when the view is not already the one set.
    void setViewOnce(ReaderScrollView *view);
    // `items[token]` is the flow item of that token, -1 for a token without a key.
    void registerVerse(const QString &verseId, WordFlowHandle *flow, QList<int> items);
    void clear();
    bool hasKey(const QString &verseId, int tokenIndex) const;
    // Whether the verse's flow is still alive (its row built).
    bool isBuilt(const QString &verseId) const;
    // Forgets the verses whose rows were destroyed.
    void forgetReleasedVerses();

    std::optional<QRectF> wordTokenGlobalRect(const QString &verseId, int tokenIndex) const override;
    QList<std::optional<QRectF>> wordTokenGlobalRects(const QString &verseId, int count) const override;
    std::optional<QRectF> selectionHandleGlobalRect(bool start) const override;
    // The selection handles' places, once something shows them.
    std::function<std::optional<QRectF>(bool start)> handleRect;

private:
    struct Entry
    {
        QPointer<WordFlowHandle> flow;
        QList<int> items;
    };
    std::optional<double> rowTop(const ReaderRow *row) const;

    QPointer<ReaderScrollView> m_view;
    QHash<QString, Entry> m_verses;
    // Row tops in viewport coordinates, gathered once per layout or scroll.
    mutable QHash<const ReaderRow *, double> m_rowTops;
    mutable bool m_rowTopsValid = false;
    QList<QMetaObject::Connection> m_connections;
};
