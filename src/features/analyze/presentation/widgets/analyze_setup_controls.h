#pragma once

#include "features/analyze/application/analyze_query_controller.h"
#include "features/analyze/domain/analyze_setup_rules.h"

#include <QList>
#include <QWidget>

#include <functional>

class AnimatedHeightBox;
class AnimationController;
class KeyedCrossFade;
class TickerProvider;

// The top of the Analyze tab: the drawer toggle on its side, "Analyze" with the Analyze
// tour's button, and "Enter one or more passages" below.
class AnalyzeHeader : public QWidget
{
    Q_OBJECT

public:
    explicit AnalyzeHeader(QWidget *parent = nullptr);
};

// A line of the setup whose content follows the query: a new content cross-fades over the
// old in 200 ms while the line's height follows over 250 ms from the top.
class AnalyzeSwitchingLine : public QWidget
{
    Q_OBJECT

public:
    KeyedCrossFade *switcher() const { return m_switch; }
    AnimatedHeightBox *box() const { return m_box; }

protected:
    AnalyzeSwitchingLine(QWidget *parent, TickerProvider *ticker);

    TickerProvider *ticker() const { return m_ticker; }

private:
    TickerProvider *m_ticker;
    KeyedCrossFade *m_switch;
    AnimatedHeightBox *m_box;
};

// "2 PASSAGES · REFERENCE ANALYSIS" (and "DEEP" in synthesis) while a passage is chosen,
// else no height; the row changes when the count or the mode does.
class AnalyzeModeLine : public AnalyzeSwitchingLine
{
    Q_OBJECT

public:
    explicit AnalyzeModeLine(const AnalyzeQueryState &state, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    void setState(const AnalyzeQueryState &state);
    // The texts of the row shown, in order ("1 PASSAGE", "VERSE ANALYSIS", ...); empty
    // without a passage.
    QStringList texts() const;
};

// One fully rounded mode chip: text-colour fill with the background-colour label when
// selected, else surface, border outline and secondary label; the change moves over
// 150 ms. The whole chip takes the tap.
class AnalyzeModeChip : public QWidget
{
    Q_OBJECT

public:
    AnalyzeModeChip(
        const QString &label, bool selected, std::function<void()> onTap, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    const QString &label() const { return m_label; }
    bool selected() const { return m_selected; }
    void setSelected(bool selected);
    // 0 at rest unselected, 1 selected.
    double selectionNow() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString m_label;
    bool m_selected;
    std::function<void()> m_onTap;
    AnimationController *m_selection;
};

// The chips in a sideways scrolling strip under a right-edge fade that lets taps through.
class AnalyzeModeChipRow : public QWidget
{
    Q_OBJECT

public:
    explicit AnalyzeModeChipRow(const QList<AnalyzeModeChip *> &chips, QWidget *parent = nullptr);

    const QList<AnalyzeModeChip *> &chips() const { return m_chips; }

private:
    QList<AnalyzeModeChip *> m_chips;
};

// The weight kinds for one passage (or none), the five reference types for two, nothing
// in synthesis; a tap sets the chip's value, the selected one's too. The set changes when
// the mode does.
class AnalyzeModeChips : public AnalyzeSwitchingLine
{
    Q_OBJECT

public:
    AnalyzeModeChips(const AnalyzeQueryState &state, std::function<void(WeightKind)> setWeightKind,
        std::function<void(AnalyzeHub::ReferenceType)> setReferenceType, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    void setState(const AnalyzeQueryState &state);
    // The row shown, or null in synthesis.
    AnalyzeModeChipRow *row() const;

private:
    QWidget *makeRow(const QList<AnalyzeModeChipSpec> &chips);

    std::function<void(WeightKind)> m_setWeightKind;
    std::function<void(AnalyzeHub::ReferenceType)> m_setReferenceType;
};

// The full-width call-to-action in the text colour ("Generate Analysis", "Analyze
// Reference", "Run Synthesis" with their icons); nothing without a passage; its height
// follows over 250 ms.
class AnalyzeCta : public QWidget
{
    Q_OBJECT

public:
    AnalyzeCta(
        const AnalyzeQueryState &state, std::function<void()> onAnalyze, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    void setState(const AnalyzeQueryState &state);
    // The button, or null without a passage.
    QWidget *button() const;
    AnimatedHeightBox *box() const { return m_box; }

private:
    std::function<void()> m_onAnalyze;
    AnimatedHeightBox *m_box;
};
