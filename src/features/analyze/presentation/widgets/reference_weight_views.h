#pragma once

#include "features/study/application/analysis/multi_reference_weight_args.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class QToolButton;

// Stand-in: the synthesis of several references over a source verse in place. It names
// the source, the mode and each reference with its type, and its back control runs
// `onBack`; no synthesis runs yet.
class MultiReferenceWeightView : public QWidget
{
    Q_OBJECT

public:
    MultiReferenceWeightView(MultiReferenceWeightArgs args, std::function<void()> onBack, QString key = {}, QWidget *parent = nullptr);

    const MultiReferenceWeightArgs &args() const { return m_args; }
    // The references shown: a repeat of an earlier label, or of its book, chapter and
    // verses, is left out.
    const QList<MultiRefInput> &shownRefs() const { return m_shown; }
    QToolButton *backButton() const { return m_back; }

    static QList<MultiRefInput> withoutRepeats(const QList<MultiRefInput> &refs);

private:
    MultiReferenceWeightArgs m_args;
    QList<MultiRefInput> m_shown;
    QToolButton *m_back = nullptr;
};
