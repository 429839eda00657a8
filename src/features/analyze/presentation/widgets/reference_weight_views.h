#pragma once

#include "features/analyze/domain/multi_reference_weight_args.h"
#include "features/analyze/domain/reference_weight_args.h"
#include "features/bible/application/commentary/consensus_passage.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class QToolButton;

// Stand-in: the weighed link between two passages in place (a sheet's tab). It names the
// source and the target, the link's type and the target's text, and its back control runs
// `onBack`; no analysis runs yet. The analysis result views replace it.
class ReferenceWeightView : public QWidget
{
    Q_OBJECT

public:
    ReferenceWeightView(ReferenceWeightArgs args, std::function<void()> onBack, QString key = {}, QWidget *parent = nullptr);

    const ReferenceWeightArgs &args() const { return m_args; }
    QToolButton *backButton() const { return m_back; }

private:
    ReferenceWeightArgs m_args;
    QToolButton *m_back = nullptr;
};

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

// What the interpretive-weight panel of a verse is opened with.
struct InterpretiveWeightInputs
{
    QString referenceLabel;
    QString verseText;
    QString analysisTranslationId;
    QString readerTranslationId;
    bool expanded = false;
    std::function<void()> onToggleExpanded;
    // Off from the verse sheet: a stored result shows, a new analysis waits for the user.
    bool autoStart = false;
    ConsensusPassage consensus;
};

// Stand-in: the interpretive-weight panel of a verse. It shows the reference, the verse
// text and, when the analysis reads another translation than the reader's, "Analyzed on "
// and that translation, with the expand control; no analysis runs yet.
class InterpretiveWeightPanel : public QWidget
{
    Q_OBJECT

public:
    explicit InterpretiveWeightPanel(InterpretiveWeightInputs inputs, QWidget *parent = nullptr);

    const InterpretiveWeightInputs &inputs() const { return m_inputs; }
    // Empty when both translations are the same.
    QString analyzedOnText() const;
    QToolButton *expandButton() const { return m_expand; }

private:
    InterpretiveWeightInputs m_inputs;
    QToolButton *m_expand = nullptr;
};
