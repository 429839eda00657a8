#pragma once

#include "features/lexicon/domain/word_renderings_geometry.h"
#include "shared/widgets/press_bounce.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class AnimationController;
class AppRouter;
class OpenHintChip;
class QVBoxLayout;
class TickerProvider;
struct WordStudyResult;

// What a renderings graph shows and where a tapped rendering leads.
struct WordRenderingsGraphInputs
{
    // Any number, in any order: the graph ranks its own copy.
    QList<WordRenderingStat> renderings;
    // The word's full count where it is known and the renderings list only some: the
    // centre shows it and the rest is one grey segment, so the total agrees with the
    // word's count elsewhere on the screen. 0: the renderings' sum.
    int occurrences = 0;
    // The lemma in its own script, in the donut's centre.
    QString headword;
    // As displayed ("G26"), under the headword; a valid one may open the Lexicon.
    std::optional<QString> strongId;
    // In brackets after each rendering.
    std::optional<QString> transliteration;
    QString title = QStringLiteral("Top Renderings");
    // Words after "occurrences" ("in the KJV").
    QString countSuffix;
    // Draws its title and card; unframed inside a card that frames it.
    bool framed = true;
    bool linkToLexicon = false;
    // Given, a rendering opens this (a filter of the host's verses) instead of the Lexicon.
    std::function<void(const QString &rendering)> onRenderingTap;
    // Where the Lexicon opens; default the router showing the graph.
    AppRouter *router = nullptr;
};

// The ring of the renderings: the segments from the top, clockwise, with the headword,
// the Strong's number and the total in the middle. A tap on a segment reports its index.
class RenderingsDonut : public QWidget
{
    Q_OBJECT

public:
    explicit RenderingsDonut(QWidget *parent = nullptr);

    // Repaints only when the highlight, the number of segments or a segment's count or
    // colour changed: labels alone do not show in the ring.
    void setContent(const QList<RenderingWedge> &wedges, const std::optional<QString> &highlighted);
    void setCentre(const QString &headword, const std::optional<QString> &strongId, int total, const QString &countSuffix);
    void setOnWedgeTap(std::function<void(int index)> onTap) { m_onTap = std::move(onTap); }

    // The ring alone, in a square of `side` at `centre` of a clear layer (the dimmed
    // segments take the whole square down to their opacity): what paintEvent draws behind
    // the centre texts.
    static void paintRing(
        QPainter &painter, QPointF centre, double side, const QList<RenderingWedge> &wedges, const std::optional<QString> &highlighted);

    QString centreTotal() const { return QString::number(m_total); }
    QString centreLabel() const;
    int repaintsAsked() const { return m_repaints; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QList<RenderingWedge> m_wedges;
    std::optional<QString> m_highlighted;
    QString m_headword;
    std::optional<QString> m_strongId;
    int m_total = 0;
    QString m_suffix;
    std::function<void(int)> m_onTap;
    int m_repaints = 0;
    // The ring as last drawn, at its size and pixel ratio; drawn again only when what it
    // shows changed.
    QImage m_ring;
    bool m_ringStale = true;
};

// One rendering: its dot, label (with the transliteration and the headword beneath), a
// bar of its share, the open chip while armed, and its count. The grouped row has a
// chevron and flips the listed remainder instead.
class RenderingBarRow : public PressableBase
{
    Q_OBJECT

public:
    struct Look
    {
        bool selected = false;
        bool anyHighlighted = false;
        bool armed = false;
        bool expanded = false;
    };

    RenderingBarRow(RenderingWedge wedge, int total, QString headword, QString transliteration, std::function<void()> opener,
        bool toLexicon, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);
    ~RenderingBarRow() override;

    void setLook(Look look);
    const Look &look() const { return m_look; }
    const RenderingWedge &wedge() const { return m_wedge; }
    bool dimmed() const { return m_look.anyHighlighted && !m_look.selected; }
    // The open chip while the row is armed and can open; null otherwise.
    OpenHintChip *openChip() const { return m_chip; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeChip();
    double labelHeight() const;

    RenderingWedge m_wedge;
    int m_total;
    QString m_headword;
    QString m_transliteration;
    std::function<void()> m_opener;
    bool m_toLexicon;
    TickerProvider *m_ticker;
    Look m_look;
    OpenHintChip *m_chip = nullptr;
    AnimationController *m_turn;
};

// How one source word is rendered in English: a donut of its most frequent renderings
// (six ranked, the rest grouped and listed on demand) with the total in the middle, one
// bar row per rendering, and a hint while a rendering can open. A first tap on a row (or
// its segment) highlights and arms it; a second opens the Lexicon (or calls the host);
// the highlight, the armed row and the listed remainder survive new inputs.
class WordRenderingsGraph : public QWidget
{
    Q_OBJECT

public:
    explicit WordRenderingsGraph(WordRenderingsGraphInputs inputs, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);
    ~WordRenderingsGraph() override;

    // The renderings of a word study: the entry's lemma (else the studied word), its
    // Strong's number as shown ("G25") and transliteration, opening the Lexicon; the total
    // is every tagged word the renderings share out, counted "in the KJV" (the study's
    // text), since the word's history counts the Greek or Hebrew text.
    static WordRenderingsGraph *fromWordStudy(
        const WordStudyResult &result, bool framed = true, const QString &title = QStringLiteral("Top Renderings"));

    // New inputs; what the reader highlighted, armed or listed stays.
    void setInputs(WordRenderingsGraphInputs inputs);
    const WordRenderingsGraphInputs &inputs() const { return m_inputs; }
    QString title() const { return m_inputs.title; }
    bool framed() const { return m_inputs.framed; }

    const WordRenderings::TapState &tapState() const { return m_state; }
    const QList<RenderingWedge> &wedges() const { return m_wedges; }
    RenderingsDonut *donut() const { return m_donut; }
    // The ranked rows and the grouped one, then the listed remainder's rows.
    QList<RenderingBarRow *> rows() const { return m_rows; }
    QList<RenderingBarRow *> tailRows() const { return m_tailRows; }
    // The remainder block's share of its full height now (0 closed .. 1 open).
    double tailShown() const;
    // The hint under the rows; empty when no rendering can open.
    QString hintText() const;
    // "No rendering data available for this word." when there are no renderings.
    QString emptyText() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void build();
    void refresh();
    void tapRow(const QString &key, const std::optional<QString> &highlight, const std::function<void()> &opener);
    void tapWedge(int index);
    void flipTail();
    std::function<void()> openerFor(const QString &label, QPointer<QWidget> origin);
    void openLexicon(const QString &strong, QPointer<QWidget> origin);
    bool opens() const;

    WordRenderingsGraphInputs m_inputs;
    TickerProvider *m_ticker;
    WordRenderings::TapState m_state;
    QList<RenderingWedge> m_wedges;
    QVBoxLayout *m_column;
    QWidget *m_content = nullptr;
    RenderingsDonut *m_donut = nullptr;
    QList<RenderingBarRow *> m_rows;
    QList<std::function<void()>> m_rowTaps;
    QList<RenderingBarRow *> m_tailRows;
    QWidget *m_tail = nullptr;
    AnimationController *m_tailRun;
    QString m_hint;
    QString m_empty;
};
