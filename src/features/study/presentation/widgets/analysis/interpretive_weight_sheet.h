#pragma once

#include "features/study/presentation/widgets/analysis/interpretive_weight_panel.h"
#include "services/analysis/analysis_activity_store.h"
#include "shared/widgets/analysis_presenter.h"
#include "utils/task.h"

#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class AnalysisSaveButton;
class BibleStudyStore;
class BibleTextSource;
class QToolButton;

// The passage an interpretive sheet analyses: the whole text and label, but everything
// else (the study passage it is saved to, the activity, the voices) anchored at its first
// verse; the sheet has no last verse.
struct InterpretiveSheetInputs
{
    QString referenceLabel;
    QString passageText; // in the analysis translation
    QString analysisTranslationId;
    QString readerTranslationId;
    QString bookId;
    int chapter = 0;
    int verse = 0; // the first verse
};

// Left out, each is the app's.
struct InterpretiveSheetDeps
{
    InterpretiveViewDeps view;
    BibleStudyStore *study = nullptr;
    AnalysisActivityStore *activity = nullptr;
    BibleTextSource *text = nullptr;
    std::function<QDateTime()> now; // default: the local time
};

// The interpretive sheet's content: a bar with a back arrow (the close action) and Save over
// the interpretive panel, which starts the analysis by itself. Made, it records the passage
// in the recent analyses; Save adds the analysis to the study passage of its first verse and
// to the saved analyses.
class InterpretiveWeightSheetBody : public QWidget
{
    Q_OBJECT

public:
    InterpretiveWeightSheetBody(
        InterpretiveSheetInputs inputs, std::function<void()> close, InterpretiveSheetDeps deps = {}, QWidget *parent = nullptr);

    InterpretiveWeightPanel *panel() const { return m_panel; }
    QToolButton *backButton() const { return m_back; }
    AnalysisSaveButton *saveButton() const { return m_save; }
    bool isSaving() const { return m_saving; }
    bool isSaved() const { return m_saved; }

    // The activity of this passage with `shares`, at the current time.
    AnalysisActivityEntry activity(QList<AnalysisShare> shares = {}) const;
    void save();

private:
    friend Task<> interpretiveSheetSave(QPointer<InterpretiveWeightSheetBody> body);
    void tell(const QString &text);

    InterpretiveSheetInputs m_inputs;
    InterpretiveSheetDeps m_deps;
    InterpretiveWeightPanel *m_panel = nullptr;
    QToolButton *m_back = nullptr;
    AnalysisSaveButton *m_save = nullptr;
    bool m_saving = false;
    bool m_saved = false;
};

// Opens the interpretive sheet for a passage. With a presenter, hands it a builder of the
// body for the host's close action and completes at once; else a modal bottom sheet on the
// root navigator, at most 88 % of the window high, completing when it closes.
Task<> showInterpretiveWeightSheet(
    QWidget *context, InterpretiveSheetInputs inputs, AnalysisPresenter presenter = {}, InterpretiveSheetDeps deps = {});
