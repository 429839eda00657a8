#pragma once

#include "features/study/application/analysis/multi_reference_weight_args.h"
#include "shared/widgets/analysis_presenter.h"
#include "utils/task.h"

#include <QWidget>

class MultiReferenceWeightView;

// The sheet's content: the synthesis view on a panel of the app's background with a border
// and top corners of 20, lifted by the on-screen keyboard's height while one is up.
class MultiReferenceWeightSheetFrame : public QWidget
{
    Q_OBJECT

public:
    MultiReferenceWeightSheetFrame(MultiReferenceWeightArgs args, QWidget *parent = nullptr);

    MultiReferenceWeightView *view() const { return m_view; }
    QWidget *panel() const { return m_panel; }
    double keyboardInset() const { return m_inset; }
    // Followed from the input method; tests set it.
    void setKeyboardInset(double inset);

private:
    QWidget *m_panel;
    MultiReferenceWeightView *m_view;
    double m_inset = 0;
};

// Opens the synthesis of several references. With a presenter it hands over a builder of
// the view whose back control is the host's close action, and completes at once; else a
// modal bottom sheet on the root navigator whose panel is at most 88 % of the window high,
// the view's back control closing it, completing when it closes.
Task<> showMultiReferenceWeightSheet(QWidget *context, MultiReferenceWeightArgs args, AnalysisPresenter present = {});
