#pragma once

#include "features/admin/application/admin_eval_models.h"
#include "features/admin/presentation/widgets/admin_card_kit.h"

#include <QList>
#include <QWidget>

class AdminFractionBar;
class QLabel;

// A run's breakdown: per figure its label and printed value over a bar in the border
// colour, filled in the primary colour (muted for a "rule" figure) by its share of the
// figure's max, else of the list's largest magnitude.
class AdminEvalBars : public QWidget
{
    Q_OBJECT

public:
    explicit AdminEvalBars(const QList<EvalFigure> &figures, QWidget *parent = nullptr);

    QList<AdminFractionBar *> bars() const { return m_bars; }

private:
    QList<AdminFractionBar *> m_bars;
};

// One pipeline on the AI quality tab: the method pill and the run's date, the check's
// title and question, the headline figure, further figures, the breakdown bars, a caveat,
// the footer and the headlines of up to three earlier runs.
class AdminEvalCard : public AdminCardFrame
{
    Q_OBJECT

public:
    explicit AdminEvalCard(const EvalPipeline &pipeline, QWidget *parent = nullptr);

    // Null where the run has none.
    QLabel *dateLabel() const { return m_date; }
    QLabel *earlierLabel() const { return m_earlier; }
    QLabel *footerLabel() const { return m_footer; }
    AdminEvalBars *bars() const { return m_bars; }

private:
    QLabel *m_date = nullptr;
    QLabel *m_earlier = nullptr;
    QLabel *m_footer = nullptr;
    AdminEvalBars *m_bars = nullptr;
};
