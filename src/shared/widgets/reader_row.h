#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>

class QPainter;
class QWidget;
class PaintedRowList;
class ReaderScrollView;
class ReaderRow;

// The two lists of a reader scroll view. They meet at scroll offset 0: the centre list
// starts there and grows downwards, the upper list grows upwards from there, so rows
// added at the far end of the upper list never move what is on screen.
enum class RowList { upper = 0, centre = 1 };

// A handle that a row carries for one spot in its content (a verse's first line), like a
// bookmark into the laid-out list. Whoever needs to find the spot again (top-verse
// tracking, audio follow, a jump) keeps the key; the row reports where the key sits each
// time it is laid out. A key is mounted while its row is built and measured; the view
// then answers its offset. Copies share one identity.
class AnchorKey
{
public:
    AnchorKey();

    bool isMounted() const;
    // The view the key is mounted in, or null.
    const ReaderScrollView *view() const;
    // The row carrying the key and the key's top within that row, while mounted.
    std::optional<RowList> list() const;
    int row() const;
    double localTop() const;

    bool operator==(const AnchorKey &other) const { return m_state == other.m_state; }
    bool operator!=(const AnchorKey &other) const { return m_state != other.m_state; }
    std::size_t hash() const { return std::hash<const void *>()(m_state.get()); }

private:
    friend class ReaderScrollView;
    struct State
    {
        const ReaderScrollView *view = nullptr;
        RowList list = RowList::centre;
        int row = -1;
        double localTop = 0.0;
    };
    std::shared_ptr<State> m_state;
};

struct AnchorKeyHash
{
    std::size_t operator()(const AnchorKey &key) const { return key.hash(); }
};

// Where a row's anchor sits: the key and the top of its line within the row.
struct RowAnchor
{
    AnchorKey key;
    double localTop = 0.0;
};

// One row of a reader scroll view: a painted object, not a widget. Rows are built
// lazily by their list's source, laid out for the view's width and painted in row
// coordinates (0, 0 at the row's top left). A rare interactive row (a notice with a
// button, artwork, credit links) can hand the view a real widget to place over itself.
// A piece of a painted row that assistive technology reads: its text and where it sits,
// in row coordinates.
struct RowAccessibleNode
{
    QString text;
    QRectF rect;
};

// A tip a row shows for the pointer resting over a part of it, and the part (in row
// coordinates) it stays up over.
struct RowToolTip
{
    QString text;
    QRectF rect;
};

// The view that shows rows (a reader scroll view, a painted row list): what a row's
// repaint and relayout requests reach.
class ReaderRowHost
{
public:
    virtual void onRowRepaint(ReaderRow *row) = 0;
    virtual void onRowRelayout(ReaderRow *row) = 0;

protected:
    ~ReaderRowHost() = default;
};

class ReaderRow
{
public:
    virtual ~ReaderRow();

    // Lays the row out for `width` and returns its height.
    virtual double layout(double width) = 0;
    // Paints the row into `rect` (0, 0, width, height).
    virtual void paint(QPainter &painter, const QRectF &rect) = 0;
    // Anchors carried by the row, with their tops after the last layout.
    virtual QList<RowAnchor> anchors() const { return {}; }
    // The top of the line of text that stands at `y` (row coordinates) after the last
    // layout, or none where no line does.
    virtual std::optional<double> lineTopAt(double) const { return std::nullopt; }

    // Pointer input, in row coordinates. A row with an action shows the pointing hand
    // and hover feedback there.
    virtual bool hasActionAt(QPointF) const { return false; }
    virtual bool hasLongPressAt(QPointF) const { return false; }
    virtual void tap(QPointF) { }
    virtual void longPress(QPointF) { }
    // The pointer over the row (nullopt: it left); the pressed state of a tap.
    virtual void setHover(std::optional<QPointF>) { }
    virtual void setPressed(bool) { }
    // What a held press is on, named by the row (a word), and where that stands after the
    // last layout: a row built again under the press takes the same piece, wherever the
    // text has moved.
    virtual QString pressIdentity() const { return QString(); }
    virtual std::optional<QPointF> pressPointFor(const QString &) const { return std::nullopt; }

    // What a screen reader finds in the row, after the last layout; painted rows have no
    // widgets of their own to carry it.
    virtual QList<RowAccessibleNode> accessibleNodes() const { return {}; }
    // The tip for the pointer resting at a point (row coordinates), or none.
    virtual std::optional<RowToolTip> toolTipAt(QPointF) const { return std::nullopt; }

    // A widget the view places over the row, or null. The row keeps ownership.
    virtual QWidget *widget() { return nullptr; }

    // The list and index the row was built for, once the view holds it.
    RowList rowList() const { return m_list; }
    int index() const { return m_index; }

protected:
    // Repaints the row (a hover or animation change).
    void requestRepaint();
    // Lays the row out again (its height may change).
    void requestRelayout();

private:
    friend class PaintedRowList;
    friend class ReaderScrollView;
    ReaderRowHost *m_view = nullptr;
    RowList m_list = RowList::centre;
    int m_index = -1;
};

// Blank room of a fixed height in a list: above the first row, below the last, between.
class ReaderSpaceRow final : public ReaderRow
{
public:
    explicit ReaderSpaceRow(double height)
        : m_height(height)
    { }
    double layout(double) override { return m_height; }
    void paint(QPainter &, const QRectF &) override { }

private:
    double m_height;
};

// The rows of one list. The view asks for the count on every layout and builds rows by
// index as they come near the viewport.
class ReaderRowSource
{
public:
    virtual ~ReaderRowSource() = default;
    virtual int rowCount() const = 0;
    virtual std::unique_ptr<ReaderRow> buildRow(int index) = 0;
    // Rows at the end of the list whose total height is known before they are built.
    virtual int tailRows() const { return 0; }
    virtual double tailExtent() const { return 0.0; }
};

// A source over a count and a build function, for small fixed lists.
class FunctionRowSource final : public ReaderRowSource
{
public:
    using Builder = std::function<std::unique_ptr<ReaderRow>(int)>;
    FunctionRowSource(std::function<int()> count, Builder build)
        : m_count(std::move(count))
        , m_build(std::move(build))
    { }
    int rowCount() const override { return m_count(); }
    std::unique_ptr<ReaderRow> buildRow(int index) override { return m_build(index); }

private:
    std::function<int()> m_count;
    Builder m_build;
};
