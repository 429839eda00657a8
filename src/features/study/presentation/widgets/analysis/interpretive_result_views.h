#pragma once

#include "features/study/application/analysis/interpretive_display.h"
#include "features/study/application/analysis/interpretive_weight.h"
#include "features/study/application/analysis/senses_radar_geometry.h"
#include "features/study/presentation/widgets/analysis/analysis_progress_views.h"

#include <QHash>
#include <QLabel>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

class AnalysisReveal;
class AnalysisRunsText;
class DecoratedBox;
class QVBoxLayout;
class TickerProvider;

// The views that show an interpretive weight: the passage with its phrases tinted by sense,
// the legend of sense shares, the senses radar, the tradition bars and the evidence. Every
// share they show is read through the Reformation weighting (InterpretiveDisplay).

// The plain card of the interpretive views: the card colour, a border, radius 14, holding
// `column` (padded).
DecoratedBox *interpretivePlainCard(QWidget *parent, QVBoxLayout *&column);

// A section's heading: its text in capitals, small, bold, spaced, muted.
class AnalysisSectionLabel : public QLabel
{
    Q_OBJECT

public:
    explicit AnalysisSectionLabel(const QString &text, QWidget *parent = nullptr);
};

// One sense of the legend: a small square in the sense's colour (faint at a share of 0),
// "<label> · <share>%" and the sense's note below; muted at a share of 0.
class SenseLegendDot : public QWidget
{
    Q_OBJECT

public:
    SenseLegendDot(const SenseWeight &sense, int share, QWidget *parent = nullptr);

    void setSense(const SenseWeight &sense, int share);
    QString text() const;
    QColor swatchColor() const;
    bool isMuted() const { return m_share == 0; }
    bool hasNote() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    SenseWeight m_sense;
    int m_share = 0;
    QLabel *m_label;
    QLabel *m_note;
};

// The legend inset: one dot per sense in order, each identified by "sense-<key>" so a
// legend fed again (a streamed partial) keeps its rows; animated, each new row fades in
// once.
class SenseLegendInset : public QWidget
{
    Q_OBJECT

public:
    SenseLegendInset(const QList<SenseWeight> &senses, const InterpretiveSensePercents &percents, bool animated, QWidget *parent = nullptr,
        TickerProvider *ticker = nullptr);

    void setSenses(const QList<SenseWeight> &senses, const InterpretiveSensePercents &percents);
    QStringList keys() const { return m_order; }
    SenseLegendDot *dot(const QString &key) const;
    AnalysisReveal *reveal(const QString &key) const;

private:
    struct Row
    {
        QWidget *outer = nullptr; // the reveal when animated, else the dot
        SenseLegendDot *dot = nullptr;
    };

    bool m_animated;
    TickerProvider *m_ticker;
    QVBoxLayout *m_column;
    QHash<QString, Row> m_rows;
    QStringList m_order;
};

// The passage with its highlight phrases tinted, under "Interpretive highlights"; with
// the legend of the senses the highlights name, and in a plain card when framed.
class InterpretivePassageHighlightCard : public QWidget
{
    Q_OBJECT

public:
    InterpretivePassageHighlightCard(const QString &text, const InterpretiveWeight &record, const InterpretiveSensePercents &percents,
        bool framed, bool legend, QWidget *parent = nullptr);

    void setRecord(const InterpretiveWeight &record, const InterpretiveSensePercents &percents);
    const AnalysisTextRuns &runs() const;
    SenseLegendInset *legend() const { return m_legend; }

private:
    QString m_text;
    bool m_withLegend;
    AnalysisRunsText *m_passage;
    SenseLegendInset *m_legend = nullptr;
    QVBoxLayout *m_column;
};

// The passage, its legend, the word map and the result's body, as a result or a partial
// shows them. Streaming: once the shares are complete enough the tinted passage fades in
// (once), then the animated legend of every sense so far, then the body. Final: the body
// alone when nothing is highlighted, else the card with its legend, the word map and the
// body. Fed again, it keeps the views it already shows.
class InterpretiveHighlightStack : public QWidget
{
    Q_OBJECT

public:
    InterpretiveHighlightStack(const QString &text, const InterpretiveWeight &record, const InterpretiveSensePercents &percents,
        bool streaming, QWidget *body, QWidget *wordMap = nullptr, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    void setRecord(const InterpretiveWeight &record, const InterpretiveSensePercents &percents, bool streaming);

    InterpretivePassageHighlightCard *passageCard() const { return m_card; }
    // The fade of the streaming passage ("streaming-passage"); none once final.
    AnalysisReveal *streamingPassage() const { return m_streamingReveal; }
    SenseLegendInset *streamingLegend() const { return m_streamingLegend; }
    QWidget *wordMap() const { return m_wordMap; }

private:
    void clearTop();

    QString m_text;
    TickerProvider *m_ticker;
    QVBoxLayout *m_column;
    QPointer<QWidget> m_body;
    QPointer<QWidget> m_wordMap;
    bool m_final = false;
    InterpretivePassageHighlightCard *m_card = nullptr;
    AnalysisReveal *m_streamingReveal = nullptr;
    SenseLegendInset *m_streamingLegend = nullptr;
};

// The radar itself: rings, axes, the polygon of the first four shares and the labels.
// Fed rows equal to the last ones (by share) with the same has-data flag, it does not
// repaint.
class SensesRadarView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kHeight = 280;

    SensesRadarView(const QList<InterpretiveRow> &rows, bool hasData, QWidget *parent = nullptr);

    void setRows(const QList<InterpretiveRow> &rows, bool hasData);
    const QList<InterpretiveRow> &rows() const { return m_rows; }
    // How many times a change asked for a repaint.
    int repaintRequests() const { return m_repaints; }
    // Paints the radar into a W × H box at the origin.
    void paintRadar(QPainter &painter, QSizeF box) const;

    QSize sizeHint() const override { return QSize(400, kHeight); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<InterpretiveRow> m_rows;
    bool m_hasData;
    int m_repaints = 0;
};

// "Senses profile": the radar full width, 280 px high, and its caption, in a plain card.
class SensesRadarCard : public QWidget
{
    Q_OBJECT

public:
    SensesRadarCard(const QList<InterpretiveRow> &rows, bool hasData, QWidget *parent = nullptr);

    SensesRadarView *radar() const { return m_radar; }

private:
    SensesRadarView *m_radar;
};

// One tradition's share of the first sense: label and "<share>%" over a pill; in the
// primary colour (label heavier) when emphasised, the fill at 55 % otherwise.
class TraditionBarView : public QWidget
{
    Q_OBJECT

public:
    TraditionBarView(const InterpretiveDisplay::TraditionBar &bar, QWidget *parent = nullptr);

    const InterpretiveDisplay::TraditionBar &bar() const { return m_bar; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    InterpretiveDisplay::TraditionBar m_bar;
};

// "Tradition emphasis": the caption naming the first sense and one bar per tradition.
class TraditionEmphasisCard : public QWidget
{
    Q_OBJECT

public:
    explicit TraditionEmphasisCard(const InterpretiveWeight &result, QWidget *parent = nullptr);

    QList<TraditionBarView *> bars() const { return m_bars; }

private:
    QList<TraditionBarView *> m_bars;
};

// The radar card, and 12 px below it the tradition card when the result holds traditions.
class InterpretiveSenseGraphs : public QWidget
{
    Q_OBJECT

public:
    InterpretiveSenseGraphs(const QList<InterpretiveRow> &rows, const InterpretiveWeight *result, QWidget *parent = nullptr);

    SensesRadarCard *radarCard() const { return m_radar; }
    TraditionEmphasisCard *traditionCard() const { return m_traditions; }

private:
    SensesRadarCard *m_radar;
    TraditionEmphasisCard *m_traditions = nullptr;
};

// A genre's name, bold, on a pill of the primary colour at 12 %.
class GenreBadge : public QLabel
{
    Q_OBJECT

public:
    explicit GenreBadge(const QString &genre, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The result's evidence under "Evidence": the rows with a text, each with its icon; the
// genre as a badge over its explanation, cross-references as a bulleted list when there
// are two or more. Nothing when every row is empty.
class InterpretiveEvidencePanel : public AnalysisEvidencePanel
{
    Q_OBJECT

public:
    explicit InterpretiveEvidencePanel(const QList<InterpretiveEvidence> &evidence, QWidget *parent = nullptr);
};
