#pragma once

#include "features/study/application/analysis/multi_reference_weight.h"
#include "features/study/application/analysis/multi_reference_weight_load.h"
#include "shared/widgets/painted_pressable.h"
#include "shared/widgets/transform_effect.h"
#include "utils/color.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <chrono>
#include <functional>
#include <optional>

class AnalysisReveal;
class AnalysisSkeletonRows;
class AnalysisStageTicker;
class AnalysisStreamingDimensions;
class AnimationController;
class QVBoxLayout;
class RwAnimatedVerseCard;
class RwHighlightCard;
class TickerProvider;
class WrapRow;

// The synthesis view's bodies under its tab bar: the loading list while the synthesis
// streams, then one per tab.

// A pill for one reference (or "All"): its colour at 22 % behind a strong border when
// selected, 10 % behind a faint one otherwise, with an optional 8-px dot before the label.
class MrChip : public PaintedPressable
{
    Q_OBJECT

public:
    MrChip(const QString &label, Color color, bool selected, std::function<void()> onTap, bool dot, QWidget *parent = nullptr);

    QString label() const { return m_label; }
    bool isSelected() const { return m_selected; }
    bool hasDot() const { return m_dot; }
    QSize sizeHint() const override;

protected:
    bool takesTaps() const override { return true; }
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_label;
    Color m_color;
    bool m_selected;
    bool m_dot;
};

// "Highlight by" and a wrapping row of chips: "All", then one per reference entry; the
// chosen one selected. Made only for a result with entries.
class MrWitnessChips : public QWidget
{
    Q_OBJECT

public:
    MrWitnessChips(const MultiReferenceWeight &weight, std::optional<int> highlightBy, std::function<void(std::optional<int>)> onSelect,
        QWidget *parent = nullptr);

    const QList<MrChip *> &chips() const { return m_chips; }

private:
    QList<MrChip *> m_chips;
};

// A passage card while a synthesis streams: the washing verse card until the passage has
// highlights, then its tinted card, the change cross-fading over 350 ms.
class MrPassageCard : public QWidget
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kCrossFade{350};

    MrPassageCard(const QString &label, const QString &text, const QList<ReferenceHighlight> &highlights, QWidget *parent = nullptr,
        TickerProvider *ticker = nullptr);
    ~MrPassageCard() override;

    // Rebuilds the tinted card only when the highlights changed.
    void setHighlights(const QList<ReferenceHighlight> &highlights);
    bool showsHighlights() const { return m_highlightCard != nullptr; }
    RwHighlightCard *highlightCard() const { return m_highlightCard; }
    // 1 once a change has faded in (or none ran).
    double crossFade() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void onFade(double value);

    QString m_label;
    QString m_text;
    QList<ReferenceHighlight> m_highlights;
    TickerProvider *m_ticker;
    QVBoxLayout *m_column;
    RwHighlightCard *m_highlightCard = nullptr;
    QPointer<QWidget> m_fading;
    // Guarded: a card replaced during the fade takes its effect with it.
    QPointer<TransformEffect> m_fadingEffect;
    QPointer<TransformEffect> m_currentEffect;
    AnimationController *m_fade;
};

// The loading list: the stage line, then, once the shares may show as settled, the source
// card at once and each reference's card 160 ms after the one before, then placeholder rows
// until the dimensions stream in. Kept across previews: each new one updates it in place,
// so a card already revealed is not revealed again.
class MrLoadingBody : public QWidget
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kCardStagger{160};

    MrLoadingBody(const QString &sourceRef, int references, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);
    ~MrLoadingBody() override;

    // The texts read (any of them may still be empty) and the latest preview (none yet).
    void update(const QString &sourceText, const MultiRefTexts &references, const MultiReferenceWeight *partial);

    bool isComplete() const { return m_complete; }
    AnalysisStageTicker *stageTicker() const { return m_ticker; }
    // "source-passage", "ref-passage-<i>-<label>"; none until revealed.
    AnalysisReveal *card(const QString &identity) const { return m_cards.value(identity); }
    QStringList cardIdentities() const { return m_order; }
    AnalysisSkeletonRows *skeleton() const { return m_skeleton; }
    AnalysisStreamingDimensions *dimensions() const { return m_dimensions; }

private:
    void addCard(const QString &identity, const QString &label, const QString &text, const QList<ReferenceHighlight> &highlights,
        std::chrono::milliseconds delay);

    QString m_sourceRef;
    TickerProvider *m_frames;
    QVBoxLayout *m_cardsColumn;
    QVBoxLayout *m_dimensionSlot;
    AnalysisStageTicker *m_ticker;
    AnalysisSkeletonRows *m_skeleton = nullptr;
    AnalysisStreamingDimensions *m_dimensions = nullptr;
    QHash<QString, AnalysisReveal *> m_cards;
    QHash<QString, MrPassageCard *> m_passageCards;
    QStringList m_order;
    bool m_complete = false;
};

// The Synthesis tab: the source with the phrases tinted for highlight-by (the witness
// chips as its footer when the result has entries), that reference's own card when its
// text is known, the stacked bar, the dimension rows and the summary.
class MrSynthesisBody : public QWidget
{
    Q_OBJECT

public:
    MrSynthesisBody(const QString &sourceRef, const QString &sourceText, const MultiReferenceWeight &weight, const MultiRefTexts &texts,
        std::optional<int> highlightBy, std::function<void(std::optional<int>)> onHighlightBy, QWidget *parent = nullptr);

    RwHighlightCard *sourceCard() const { return m_source; }
    RwHighlightCard *focusedCard() const { return m_focused; }
    MrWitnessChips *witnessChips() const { return m_chips; }
    bool hasSummary() const { return m_summary; }

private:
    RwHighlightCard *m_source = nullptr;
    RwHighlightCard *m_focused = nullptr;
    MrWitnessChips *m_chips = nullptr;
    bool m_summary = false;
};

// The References tab: chips to choose an entry, its card, bar, rows and summary; a
// sentence when the result has no entries.
class MrReferencesBody : public QWidget
{
    Q_OBJECT

public:
    static inline const QString kNoEntries = QStringLiteral("Per-reference breakdowns are available in Deep Analysis.");

    MrReferencesBody(const MultiReferenceWeight &weight, const MultiRefTexts &texts, int focused, std::function<void(int)> onFocus,
        QWidget *parent = nullptr);

    QString emptyMessage() const { return m_empty; }
    const QList<MrChip *> &chips() const { return m_chips; }
    RwHighlightCard *card() const { return m_card; }
    bool hasSummary() const { return m_summary; }

private:
    QString m_empty;
    QList<MrChip *> m_chips;
    RwHighlightCard *m_card = nullptr;
    bool m_summary = false;
};

// The Evidence tab: the focused entry's evidence; a sentence when the result has no
// entries.
class MrEvidenceBody : public QWidget
{
    Q_OBJECT

public:
    static inline const QString kNoEntries = QStringLiteral("Evidence is available per reference in Deep Analysis.");
    static inline const QString kNoEvidence = QStringLiteral("No further textual evidence was surfaced for this connection.");

    MrEvidenceBody(const MultiReferenceWeight &weight, int focused, QWidget *parent = nullptr);

    QString emptyMessage() const { return m_empty; }
    // The entry shown; empty without entries.
    QString shownRef() const { return m_ref; }

private:
    QString m_empty;
    QString m_ref;
};
