#pragma once

#include "features/study/application/analysis/reference_result_display.h"
#include "features/study/application/analysis/reference_weight.h"
#include "features/study/application/highlight_ranges.h"
#include "features/study/presentation/widgets/analysis/analysis_washed_words.h"
#include "shared/widgets/height_for_width_widget.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>

class AnalysisReveal;
class AnalysisRunsText;
class AnimationController;
class QVBoxLayout;
class TickerProvider;
class TransformEffect;

// The kit every reference-style result (reference weight, synthesis, topic weighing) is
// shown with.

// A passage card: `label` (small, bold, muted, spaced) with `trailing` after it, the text
// with its highlight phrases tinted by `colorOf`, and `footer` under a divider. The card is
// the surface, or the kit's card gradient under its overlay where the palette has one.
class RwHighlightCard : public QWidget
{
    Q_OBJECT

public:
    struct Options
    {
        RwOverlap overlap = RwOverlap::skip;
        QWidget *trailing = nullptr;
        QWidget *footer = nullptr;
    };

    RwHighlightCard(const QString &label, const QString &text, const QList<ReferenceHighlight> &highlights, RwColorOf colorOf,
        Options options, QWidget *parent = nullptr);

    const AnalysisTextRuns &runs() const;

private:
    AnalysisRunsText *m_text;
};

// A passage card waiting for its highlights: a light washes through the words, two crests
// moving forward every 2.6 s, each word between the secondary and the text colour and
// raised or lowered a pixel. The words are shaped once per text and width; a frame only
// recolours and moves them. With the desktop's animations off it stands still, every word
// in the text colour.
class RwAnimatedVerseCard : public HeightForWidthWidget
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kCycle{2600};

    RwAnimatedVerseCard(const QString &label, const QString &text, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);
    ~RwAnimatedVerseCard() override;

    void setText(const QString &text);
    QString text() const { return m_words.text(); }
    int wordCount() const { return m_words.wordCount(); }
    bool isWashing() const;
    double washValue() const;
    // The colour and rise word k is drawn with now.
    QColor wordColor(int word) const;
    double wordRise(int word) const;

    int heightForWidth(int width) const override;
    // Paints the card into `painter` at its current size (the frame a tick shows).
    void paintCard(QPainter &painter);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void sync();
    double textTop() const;

    QString m_label;
    AnalysisWashedWords m_words;
    AnimationController *m_wash;
};

// A weighted dimension: its coloured square, label, "<p>%" at the right and its note.
class RwDimensionRow : public HeightForWidthWidget
{
    Q_OBJECT

public:
    explicit RwDimensionRow(const ReferenceWeightDimension &dimension, QWidget *parent = nullptr);

    void setDimension(const ReferenceWeightDimension &dimension);
    bool hasNote() const;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ReferenceWeightDimension m_dimension;
};

// The dimensions side by side in one rounded bar, 14 px high; nothing when their percents
// add up to less than 1.
class RwStackedWeightBar : public QWidget
{
    Q_OBJECT

public:
    explicit RwStackedWeightBar(const QList<ReferenceWeightDimension> &dimensions, QWidget *parent = nullptr);

    void setDimensions(const QList<ReferenceWeightDimension> &dimensions);
    const QList<RwBarSegment> &segments() const { return m_segments; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<RwBarSegment> m_segments;
};

// The result's summary in a faint primary card with a sparkle.
class RwSummary : public QWidget
{
    Q_OBJECT

public:
    explicit RwSummary(const QString &text, QWidget *parent = nullptr);
};

// A tab's message when it has nothing to show: centred, small, muted.
class RwTabEmpty : public QWidget
{
    Q_OBJECT

public:
    explicit RwTabEmpty(const QString &message, QWidget *parent = nullptr);
};

// The evidence of a link, each item with its icon by key, in a scrolling list; the empty
// text as a tab message when there is none.
class RwEvidence : public QWidget
{
    Q_OBJECT

public:
    RwEvidence(const QList<ReferenceEvidence> &evidence, const QString &emptyText, QWidget *parent = nullptr);

    bool isEmpty() const { return m_empty; }

private:
    bool m_empty = true;
};

// A row of segments, each as wide as its label's length + 4 allows; the selected one on a
// faint primary fill with its label in the text colour, the fill moving over 160 ms. The
// solid look (the interpretive panel's sub-tabs) fills it with the primary itself and draws
// its label in the colour legible on it.
struct RwSegmentedLook
{
    std::chrono::milliseconds duration{160};
    bool solid = false;
};

class RwSegmentedTabBar : public QWidget
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kSwitch{160};
    using Look = RwSegmentedLook;

    RwSegmentedTabBar(const QStringList &labels, int selected, std::function<void(int)> onSelect, QWidget *parent = nullptr,
        TickerProvider *ticker = nullptr, Look look = {});
    ~RwSegmentedTabBar() override;

    int selected() const { return m_selected; }
    void setSelected(int index);
    // Segment `index`'s box in the bar's coordinates.
    QRectF segmentRect(int index) const;
    // How selected segment `index` looks now (0 not, 1 fully).
    double selection(int index) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QStringList m_labels;
    int m_selected;
    std::function<void(int)> m_onSelect;
    Look m_look;
    QList<AnimationController *> m_fills;
};

// "<REQUESTED> isn't available for word-level analysis — shown in <ANALYSED>." in a small
// muted box with an info icon.
class RwAnalysisTranslationNote : public QWidget
{
    Q_OBJECT

public:
    RwAnalysisTranslationNote(const QString &requested, const QString &analysed, QWidget *parent = nullptr);

    QString text() const { return m_text; }

private:
    QString m_text;
};

// The dimension area while a result streams in: the stacked bar, kept while the keys and
// their order stay and cross-faded over 350 ms into a new one when they change, then one
// row per dimension, each fading in once ("dim-<key>").
class AnalysisStreamingDimensions : public QWidget
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kCrossFade{350};

    explicit AnalysisStreamingDimensions(
        const QList<ReferenceWeightDimension> &dimensions, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);
    ~AnalysisStreamingDimensions() override;

    void setDimensions(const QList<ReferenceWeightDimension> &dimensions);
    RwStackedWeightBar *bar() const { return m_bar; }
    // The bar fading out, while a cross-fade runs.
    RwStackedWeightBar *fadingBar() const { return m_fading; }
    double crossFade() const;
    AnalysisReveal *row(const QString &key) const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void onFade(double value);
    void placeBars();

    TickerProvider *m_ticker;
    QWidget *m_barSlot;
    QVBoxLayout *m_rows;
    QString m_identity;
    RwStackedWeightBar *m_bar;
    QPointer<RwStackedWeightBar> m_fading;
    TransformEffect *m_barFade;
    TransformEffect *m_fadingFade = nullptr;
    AnimationController *m_fade;
    QHash<QString, AnalysisReveal *> m_revealed;
    QHash<QString, RwDimensionRow *> m_dimensionRows;
};

// The dimension area before any dimension arrives: a bar, then `rows` placeholder rows.
class AnalysisSkeletonRows : public QWidget
{
    Q_OBJECT

public:
    explicit AnalysisSkeletonRows(int rows = 3, QWidget *parent = nullptr);

    int rows() const { return m_rows; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_rows;
};
