#pragma once

#include "features/lexicon/domain/lexicon_filter_items.h"
#include "shared/widgets/painted_pressable.h"

#include <QList>
#include <QWidget>

#include <functional>

class LexiconMeasureToggle;

// One filter of the page: its label and a close mark in the primary colour on a tinted,
// outlined ground; a tap anywhere removes that filter.
class LexiconFilterChip : public PaintedPressable
{
    Q_OBJECT

public:
    LexiconFilterChip(const QString &label, std::function<void()> onClear, QWidget *parent = nullptr);

    QString label() const { return m_label; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_label;
};

// The measure switch (at scholar depth) and a chip per filter of the concordance, in an
// outlined box whose items wrap, centred; nothing at all at reader depth without a filter.
class LexiconFilterBar : public QWidget
{
    Q_OBJECT

public:
    struct Callbacks
    {
        std::function<void(LexemeMeasure)> measure;
        std::function<void()> clearBook;
        std::function<void()> clearCell;
        std::function<void()> clearRendering;
    };

    LexiconFilterBar(const LexiconFilterItems &items, LexemeMeasure measure, Callbacks callbacks, QWidget *parent = nullptr);

    const LexiconFilterItems &items() const { return m_items; }
    LexiconMeasureToggle *measureToggle() const { return m_measure; }
    QList<LexiconFilterChip *> chips() const { return m_chips; }

    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    LexiconFilterItems m_items;
    LexiconMeasureToggle *m_measure = nullptr;
    QList<LexiconFilterChip *> m_chips;
    QWidget *m_row = nullptr;
};
