#pragma once

#include "features/study/application/analysis/analysis_links.h"
#include "shared/widgets/height_for_width_widget.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QWidget>

#include <memory>

class AppRouter;
class QTextDocument;

// An analysis's text with its mentions as links: passages and confessions at once,
// source-language words and letter authors once their lookups answer (a scan that ends
// after the text changed, or after the view went, changes nothing). The text is laid out
// from plain runs with character formats, never read as markup; a link opens only the
// route built for it. A passage opens the verse actions; any other link closes the sheet or
// dialog the view sits in and opens its page.
class AnalysisLinkedText : public HeightForWidthOf<QWidget>
{
    Q_OBJECT

public:
    AnalysisLinkedText(const QString &text, const QFont &font, const QColor &color, QWidget *parent = nullptr, AnalysisLinkDeps deps = {});
    ~AnalysisLinkedText() override;

    QString text() const { return m_text; }
    // A new text scans again; the same text keeps its links.
    void setText(const QString &text);
    // A new style rebuilds the spans when there are any.
    void setStyle(const QFont &font, const QColor &color);

    const QList<AnalysisLink> &links() const { return m_links; }
    // The links placed in the text, in order (overlapping ones left out).
    const QList<AnalysisLink> &spans() const { return m_spans; }
    // The scans still running for the current text.
    int pendingScans() const { return m_pending; }

    int heightForWidth(int width) const override;

    // Opens a link as a tap on it would.
    void open(const AnalysisLink &link);
    // The router links open with; left unset, the one whose pages hold the view.
    void setRouter(AppRouter *router) { m_router = router; }

Q_SIGNALS:
    void linksChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    friend struct AnalysisLinkedTextScan;

    void scan();
    void addScanned(int generation, QList<AnalysisLink> found);
    void buildSpans();
    const AnalysisLink *linkAt(const QPointF &pos) const;
    void dismissEnclosingSheet();

    QString m_text;
    QFont m_font;
    QColor m_color;
    AnalysisLinkDeps m_deps;
    QList<AnalysisLink> m_links;
    QList<AnalysisLink> m_spans;
    std::unique_ptr<QTextDocument> m_document;
    int m_generation = 0;
    int m_pending = 0;
    std::shared_ptr<bool> m_alive;
    AppRouter *m_router = nullptr;
};
