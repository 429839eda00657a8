#pragma once

#include "features/study/application/analysis/analysis_text_runs.h"
#include "shared/widgets/height_for_width_widget.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QTextLayout>

// A passage laid out as one text with its tinted runs as background formats (never markup),
// wrapped to the width at `lineHeight` times the font's size per line. The tints are opaque
// colours, so the runs are painted as they are over any card.
class AnalysisRunsText : public HeightForWidthWidget
{
    Q_OBJECT

public:
    AnalysisRunsText(const QString &text, const AnalysisTextRuns &runs, const QFont &font, const QColor &color, double lineHeight,
        QWidget *parent = nullptr);

    QString text() const { return m_text; }
    const AnalysisTextRuns &runs() const { return m_runs; }
    void setContent(const QString &text, const AnalysisTextRuns &runs);

    int heightForWidth(int width) const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void buildFormats();
    double layOut(QTextLayout &layout, double width) const;
    double linePitch() const;

    QString m_text;
    AnalysisTextRuns m_runs;
    QFont m_font;
    QColor m_color;
    double m_lineHeight;
    QList<QTextLayout::FormatRange> m_formats;
};
