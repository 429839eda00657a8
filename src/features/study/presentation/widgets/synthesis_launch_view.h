#pragma once

#include "features/study/application/study_reference_launch.h"
#include "features/study/presentation/widgets/workspace_launch_view.h"

#include <QList>
#include <QPointer>

class AiSynthButton;
class BibleStudyStore;
class DiagramEmptyState;
class QLabel;
class StoredAnalysisMapCard;

// One reference the synthesis weighs: a card (10 px corners, the stained-glass surface and
// the border) holding a dot in the link type's colour, the target's reference on one line
// and the type's label in its colour.
class SynthesisRefRow : public QWidget
{
    Q_OBJECT

public:
    explicit SynthesisRefRow(StudyLaunchPair pair, QWidget *parent = nullptr);

    const StudyLaunchPair &pair() const { return m_pair; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    StudyLaunchPair m_pair;
};

// "Saved analyses": the reference and synthesis analyses saved in the passage's most
// recently updated note, one card each in document order; nothing when there are none.
class SavedAnalysesSection : public QWidget
{
    Q_OBJECT

public:
    SavedAnalysesSection(const BibleStudyStore &store, const QString &passageId, QWidget *parent = nullptr);

    QList<StoredAnalysisMapCard *> cards() const { return m_cards; }

private:
    QList<StoredAnalysisMapCard *> m_cards;
};

// The workspace's synthesis mode: the references the passage is linked to, once per verse
// range; the first six are weighed. One reference offers "Analyze connection", several
// "Deep Synthesis" and "Quick"; below, the analyses already saved in the passage's note.
class SynthesisLaunchView : public WorkspaceLaunchView
{
    Q_OBJECT

public:
    static inline const QString kEmpty = QStringLiteral("No references yet.\nAdd references above, then synthesize them here.");
    static inline const QString kExplanation = QStringLiteral(
        "Deep weighs each reference plus the aggregate; Quick returns the aggregate only. \"Save to Studies\" inside the analysis keeps a "
        "synthesis in this study's notes.");

    SynthesisLaunchView(QString passageId, StudyWorkspaceDeps deps = {}, QWidget *parent = nullptr);

    // What the last fill showed.
    const QList<StudyLaunchPair> &pairs() const { return m_pairs; }
    QList<SynthesisRefRow *> rows() const;
    QList<AiSynthButton *> buttons() const;
    // "Weighs the first 6 of 9 references."; null with six or fewer.
    QLabel *moreLine() const;
    QWidget *explanation() const { return m_explanation; }
    DiagramEmptyState *emptyState() const;
    SavedAnalysesSection *saved() const { return m_saved; }

    // Runs the synthesis of the listed pairs in `mode` ("deep" or "quick").
    void runWith(const QString &mode);

protected:
    void fill(QVBoxLayout *column, QWidget *body, const BiblePassage &passage) override;

private:
    void analyzeConnection();

    QList<StudyLaunchPair> m_pairs;
    QPointer<QLabel> m_more;
    QPointer<QWidget> m_explanation;
    QPointer<DiagramEmptyState> m_empty;
    QPointer<SavedAnalysesSection> m_saved;
};
