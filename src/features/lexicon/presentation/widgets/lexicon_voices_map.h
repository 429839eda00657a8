#pragma once

#include "services/insights/book_style.h"
#include "shared/widgets/height_for_width_widget.h"
#include "utils/color.h"

#include <QHash>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

class AppRouter;
class QLabel;
class QPainter;

// What one frame of the voices map is drawn from. The point list and the group map are
// shared immutable values compared by identity; the colours by value.
class LexiconVoicesPainter
{
public:
    using Points = std::shared_ptr<const QList<StyleBookPoint>>;
    using Groups = std::shared_ptr<const QHash<QString, int>>;

    LexiconVoicesPainter(Points placed, Groups groups, std::optional<QString> selected, Color text, Color secondary, Color axis);

    const QList<StyleBookPoint> &placed() const { return *m_placed; }
    const std::optional<QString> &selected() const { return m_selected; }
    // The labels as this painter places them on `canvas`, computed once per size.
    const QList<QRectF> &labelRects(const QSizeF &canvas) const;

    void paint(QPainter &painter, const QSizeF &canvas) const;
    bool shouldRepaint(const LexiconVoicesPainter &old) const;

    static QFont labelFont(bool selected);

private:
    Points m_placed;
    Groups m_groups;
    std::optional<QString> m_selected;
    Color m_text;
    Color m_secondary;
    Color m_axis;
    mutable QSizeF m_labelsFor;
    mutable QList<QRectF> m_labels;
};

// The map's box: 0.6 of its width high within 220 ... 380, drawing its painter, taking
// every tap.
class LexiconVoicesCanvas : public HeightForWidthOf<QWidget>
{
    Q_OBJECT

public:
    explicit LexiconVoicesCanvas(std::function<void(QPointF)> onTap, QWidget *parent = nullptr);

    // Repaints only when the painter says so.
    void setPainter(LexiconVoicesPainter painter);
    const std::optional<LexiconVoicesPainter> &painter() const { return m_painter; }
    int repaints() const { return m_repaints; }

    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    std::function<void(QPointF)> m_onTap;
    std::optional<LexiconVoicesPainter> m_painter;
    int m_repaints = 0;
};

// "Who writes like whom": the books of one testament placed by writing style, in the
// colours of their traditional groups. A tap selects a book (lines to the books it reads
// most like, the rest dimmed, a caption and "Open Insights"); tapping it again or empty
// space clears it. Empty (zero size) without an index or without testaments.
class LexiconVoicesMap : public QWidget
{
    Q_OBJECT

public:
    explicit LexiconVoicesMap(StyleIndex::Ptr index, AppRouter *router = nullptr, QWidget *parent = nullptr);

    const QString &testamentKey() const { return m_key; }
    const std::optional<QString> &selectedId() const { return m_selected; }
    // The testament shown: the selected key's, else the first; null when there is none.
    const StyleTestament *testament() const;
    LexiconVoicesCanvas *canvas() const { return m_canvas; }
    // The texts shown under the map, for tests.
    QStringList shownTexts() const;

    void selectTestament(const QString &key);
    void tapAt(QPointF canvasPoint);
    void openInsights();

private:
    void rebuild();
    void refreshPainter();

    StyleIndex::Ptr m_index;
    AppRouter *m_router;
    QString m_key = QStringLiteral("nt");
    std::optional<QString> m_selected;
    LexiconVoicesPainter::Points m_placed;
    LexiconVoicesPainter::Groups m_groups;
    QString m_pointsFor;
    QWidget *m_body = nullptr;
    LexiconVoicesCanvas *m_canvas = nullptr;
};
