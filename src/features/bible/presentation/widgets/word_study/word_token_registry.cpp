/*
 * Answers where a word token sits on screen by chaining three lookups: verse to flow and item, the
 * flow's row to its top in the viewport, and the item to its rectangle within the row. A missing
 * link at any step gives no rectangle, so callers need not check first whether the verse is built.
 * Row tops are cached and only marked stale by the view's signals, then gathered again at the next
 * query. Verses may be registered before or after the view is set, because setting a view leaves
 * them in place.
 */
#include "features/bible/presentation/widgets/word_study/word_token_registry.h"

#include "shared/widgets/reader_scroll_view.h"

WordFlowHandle::WordFlowHandle(const ReaderRow *row, ItemRect itemRect)
    : m_row(row)
    , m_itemRect(std::move(itemRect))
{ }

WordTokenRegistry::~WordTokenRegistry()
{
    // The connected lambdas capture `this` and have no context object, so Qt would not drop them
    // when the registry goes; a later scroll would write into freed memory.
    for (const QMetaObject::Connection &connection : m_connections) {
        QObject::disconnect(connection);
    }
}

void WordTokenRegistry::setView(ReaderScrollView *view)
{
    for (const QMetaObject::Connection &connection : m_connections) {
        QObject::disconnect(connection);
    }
    m_connections.clear();
    m_view = view;
    m_rowTopsValid = false;
    if (view) {
        // Scrolling only clears the flag, so many scroll steps between two queries cost one
        // rebuild.
        const auto invalidate = [this] { m_rowTopsValid = false; };
        m_connections.append(QObject::connect(view, &ReaderScrollView::pixelsChanged, invalidate));
        m_connections.append(QObject::connect(view, &ReaderScrollView::laidOut, invalidate));
    }
}

void WordTokenRegistry::setViewOnce(ReaderScrollView *view)
{
    if (m_view != view) {
        setView(view);
    }
}

void WordTokenRegistry::registerVerse(const QString &verseId, WordFlowHandle *flow, QList<int> items)
{
    // Registering a verse again replaces its entry, so a rebuilt row's new flow takes over from
    // the old one.
    m_verses.insert(verseId, Entry{flow, std::move(items)});
}

void WordTokenRegistry::clear()
{
    m_verses.clear();
    m_rowTopsValid = false;
}

bool WordTokenRegistry::isBuilt(const QString &verseId) const
{
    const auto it = m_verses.constFind(verseId);
    return it != m_verses.constEnd() && it->flow;
}

void WordTokenRegistry::forgetReleasedVerses()
{
    m_verses.removeIf([](QHash<QString, Entry>::iterator entry) { return !entry->flow; });
}

bool WordTokenRegistry::hasKey(const QString &verseId, int tokenIndex) const
{
    const auto it = m_verses.constFind(verseId);
    // With items {0, -1, 1}, tokens 0 and 2 have a key, while token 1 and anything from 3 up have
    // none.
    return it != m_verses.constEnd() && it->flow && tokenIndex >= 0 && tokenIndex < it->items.size() && it->items[tokenIndex] >= 0;
}

std::optional<double> WordTokenRegistry::rowTop(const ReaderRow *row) const
{
    if (!m_view) {
        return std::nullopt;
    }
    if (!m_rowTopsValid) {
        m_rowTops.clear();
        for (const RowSlot &slot : m_view->builtRows()) {
            m_rowTops.insert(slot.row, slot.top);
        }
        m_rowTopsValid = true;
    }
    const auto it = m_rowTops.constFind(row);
    if (it == m_rowTops.constEnd()) {
        return std::nullopt;
    }
    return it.value();
}

std::optional<QRectF> WordTokenRegistry::wordTokenGlobalRect(const QString &verseId, int tokenIndex) const
{
    const auto it = m_verses.constFind(verseId);
    if (it == m_verses.constEnd() || !it->flow || tokenIndex < 0 || tokenIndex >= it->items.size() || it->items[tokenIndex] < 0) {
        return std::nullopt;
    }
    const std::optional<double> top = rowTop(it->flow->row());
    if (!top) {
        return std::nullopt;
    }
    const std::optional<QRectF> rect = it->flow->itemRect(it->items[tokenIndex]);
    if (!rect || rect->isEmpty()) {
        return std::nullopt;
    }
    // A value from `rowTop` implies `m_view` is set. With a row top of 120 and a viewport starting
    // at global y 200, the origin is at y 320, and an item 30 below its row's top lands at 350.
    const QPointF origin = m_view->viewport()->mapToGlobal(QPointF(0.0, *top));
    return rect->translated(origin);
}

QList<std::optional<QRectF>> WordTokenRegistry::wordTokenGlobalRects(const QString &verseId, int count) const
{
    // The list has `count` entries on every path, so index i is token i; unplaced tokens and those
    // past the verse's items stay none.
    QList<std::optional<QRectF>> rects(count);
    const auto it = m_verses.constFind(verseId);
    if (it == m_verses.constEnd() || !it->flow) {
        return rects;
    }
    const std::optional<double> top = rowTop(it->flow->row());
    if (!top) {
        return rects;
    }
    // One mapping for the verse's row: every token moves by the same offset.
    const QPointF origin = m_view->viewport()->mapToGlobal(QPointF(0.0, *top));
    for (int i = 0; i < count && i < it->items.size(); ++i) {
        if (it->items[i] < 0) {
            continue;
        }
        const std::optional<QRectF> rect = it->flow->itemRect(it->items[i]);
        if (rect && !rect->isEmpty()) {
            rects[i] = rect->translated(origin);
        }
    }
    return rects;
}

std::optional<QRectF> WordTokenRegistry::selectionHandleGlobalRect(bool start) const
{
    return handleRect ? handleRect(start) : std::nullopt;
}
