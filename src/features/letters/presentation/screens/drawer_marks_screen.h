#pragma once

#include "models/markup.h"
#include "shared/widgets/reader_row.h"
#include "utils/task.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>

class BibleStudyStore;
class BibleTextSource;
class DrawerUtilityScaffold;
class LocationNavigator;
class PaintedRowList;
class ScreenFactory;

// One mark of the list, painted: a 10 px dot in its colour, the reference in bold, the kind
// and the bin ("Remove mark"); under them the label in the mark's colour when it has one,
// then two lines of the marked text ("Open passage" without a selection). A tap on the bin
// removes the mark, anywhere else opens it.
class _HighlightRow final : public ReaderRow
{
public:
    static constexpr double kRemoveSize = 32;

    _HighlightRow(Markup markup, QString reference, std::function<void()> onOpen, std::function<void()> onDelete);

    const Markup &markup() const { return m_markup; }
    QString reference() const { return m_reference; }
    QString kindLabel() const;
    // The marked text as shown, line by line.
    QStringList shownText() const;
    // Where the bin stands after the last layout, in row coordinates.
    QRectF removeRect() const { return m_remove; }

    double layout(double width) override;
    void paint(QPainter &painter, const QRectF &rect) override;
    bool hasActionAt(QPointF) const override { return true; }
    void tap(QPointF point) override;
    void setHover(std::optional<QPointF> point) override;
    void setPressed(bool pressed) override;
    QList<RowAccessibleNode> accessibleNodes() const override;
    std::optional<RowToolTip> toolTipAt(QPointF point) const override;

private:
    // Cuts the label and the text into their lines for the last layout's width, once.
    void cutLines() const;

    Markup m_markup;
    QString m_reference;
    std::function<void()> m_onOpen;
    std::function<void()> m_onDelete;
    double m_width = -1;
    double m_height = 0;
    // What the height needs, measured once: it does not change with the width.
    double m_kindWidth = -1;
    double m_textWidth = 0;
    mutable QString m_shownReference;
    mutable QStringList m_label;
    mutable QStringList m_text;
    QRectF m_remove;
    std::optional<QPointF> m_hover;
    bool m_pressed = false;
};

struct DrawerMarksDeps
{
    BibleStudyStore *study = nullptr; // the app's when left out
    BibleTextSource *text = nullptr; // the app's when left out
    // Where a mark opens; the page's router when left out.
    LocationNavigator *navigator = nullptr;
};

// "Marks" from the side drawer: every mark made on Bible text, newest first, all at once,
// under "Saved Marks"; a tap opens the reader at the mark, the bin removes it with "Mark
// removed" and "Undo". The list follows the study store.
class DrawerHighlightsScreen : public QWidget
{
    Q_OBJECT

public:
    explicit DrawerHighlightsScreen(DrawerMarksDeps deps = {}, QWidget *parent = nullptr);

    static void registerScreen(ScreenFactory &screens);

    DrawerUtilityScaffold *scaffold() const { return m_scaffold; }
    // Null while there are no marks.
    PaintedRowList *list() const { return m_list; }
    int rowCount() const;
    _HighlightRow *row(int index) const;
    // The empty line, or null while marks are listed.
    QWidget *emptyState() const { return m_empty; }

    void openMark(const Markup &mark);
    void removeMark(const Markup &mark);

private:
    static Task<> _delete(QPointer<DrawerHighlightsScreen> self, Markup mark);
    BibleStudyStore &study() const;
    BibleTextSource &text() const;
    void rebuild();

    DrawerMarksDeps m_deps;
    DrawerUtilityScaffold *m_scaffold;
    QWidget *m_column;
    QPointer<QWidget> m_section;
    PaintedRowList *m_list = nullptr;
    QWidget *m_empty = nullptr;
};
