#pragma once

#include "features/study/application/analysis/interpretive_section.h"
#include "models/consensus_passage.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class AnalysisSaveButton;
class InterpretiveWeightSection;
class QLabel;
class QToolButton;
class QVBoxLayout;
class RwSegmentedTabBar;
class TickerProvider;

// What the interpretive tab, panel and sheet run on. Left out, each is the app's.
class AuthStore;

struct InterpretiveViewDeps
{
    // The analysis service's stores; the frame hook and the review moment default to the
    // frame scheduler and the app-review service.
    InterpretiveAnalysisSection::Deps section;
    TickerProvider *ticker = nullptr;
    // Whose sign-in offers the analysis again after a signed-out failure; default: the app's.
    AuthStore *auth = nullptr;
    // The commentators' comparison of `passages` (the tab's voices card and the panel's
    // Voices sub-tab); `ready` says the analysis exists, `onAnalyse` (may be empty) starts it.
    std::function<QWidget *(QList<ConsensusPassage> passages, bool wide, bool ready, std::function<void()> onAnalyse, QWidget *parent)>
        voices;
    // Starts the comparisons of `passages` in the background once a result is there;
    // default: prefetchVoicesFor.
    std::function<void(QWidget *context, QList<ConsensusPassage> passages)> prefetchVoices;

    // The section's dependencies with the app's frame hook and review moment filled in.
    InterpretiveAnalysisSection::Deps sectionDeps() const;
    // The voices view; default: the commentator comparison panel.
    QWidget *voicesView(QList<ConsensusPassage> passages, bool wide, bool ready, std::function<void()> onAnalyse, QWidget *parent) const;
    void prefetch(QWidget *context, QList<ConsensusPassage> passages) const;
};

// What the interpretive-weight panel of a passage is opened with.
struct InterpretiveWeightInputs
{
    QString referenceLabel; // also the caches' key
    QString verseText; // in the analysis translation
    QString analysisTranslationId;
    QString readerTranslationId;
    bool expanded = false;
    std::function<void()> onToggleExpanded;
    // Off from the verse sheet: a stored result shows, a new analysis waits for the user.
    bool autoStart = false;
    ConsensusPassage consensus;
};

// The head of the interpretive tab and panel: a balance icon and "Interpretive Analysis",
// then at the right the expand control when the host gives an expand action, else the Save
// pill when given a save action, else the subtitle (two lines at most).
class InterpretiveWeightHeader : public QWidget
{
    Q_OBJECT

public:
    struct Inputs
    {
        QString subtitle;
        std::function<void()> onSave;
        bool saved = false;
        bool expanded = false;
        std::function<void()> onToggleExpanded;
    };

    explicit InterpretiveWeightHeader(Inputs inputs, QWidget *parent = nullptr);

    void setSaved(bool saved);
    // The expand control shows "collapse" while expanded and "expand" otherwise.
    void setExpanded(bool expanded);
    QToolButton *expandButton() const { return m_expand; }
    AnalysisSaveButton *saveButton() const { return m_save; }
    QLabel *subtitleLabel() const { return m_subtitle; }

private:
    QToolButton *m_expand = nullptr;
    AnalysisSaveButton *m_save = nullptr;
    QLabel *m_subtitle = nullptr;
};

// The compact interpretive analysis of any passage (the verse sheet's Analyze tab, the
// interpretive sheet): the header, "Analyzed on <TRANSLATION>" when the reader reads
// another translation, the sub-tabs "Highlights", "Evidence", "Map" and "Voices", and the
// analysis section of the chosen one. The section stays alive while Voices shows, so a
// running analysis goes on. A press anywhere below the header expands a collapsed host.
class InterpretiveWeightPanel : public QWidget
{
    Q_OBJECT

public:
    static inline const QStringList kTabs{
        QStringLiteral("Highlights"), QStringLiteral("Evidence"), QStringLiteral("Map"), QStringLiteral("Voices")};

    explicit InterpretiveWeightPanel(InterpretiveWeightInputs inputs, QWidget *parent = nullptr);
    InterpretiveWeightPanel(InterpretiveWeightInputs inputs, InterpretiveViewDeps deps, QWidget *parent = nullptr);
    ~InterpretiveWeightPanel() override;

    const InterpretiveWeightInputs &inputs() const { return m_inputs; }
    // Empty when both translations are the same, ignoring case.
    QString analyzedOnText() const;
    QToolButton *expandButton() const;
    InterpretiveWeightHeader *header() const { return m_header; }
    RwSegmentedTabBar *tabBar() const { return m_tabs; }
    InterpretiveWeightSection *section() const { return m_section; }
    // The Voices view while it shows, else null.
    QWidget *voices() const { return m_voices; }

    InterpretiveSection currentSection() const { return m_current; }
    bool voicesOpen() const { return m_voicesOpen; }
    bool hasResult() const { return m_hasResult; }
    int generateRequests() const { return m_requests; }

    // The host's expanded flag changed in place; the panel, its section and a running
    // analysis stay.
    void setExpanded(bool expanded);
    // A sub-tab chosen: 0 to 2 the sections, 3 Voices.
    void selectTab(int index);
    // The Voices view's "Generate analysis": back to Highlights, and the analysis starts.
    void analyseFromVoices();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void resultArrived();
    void showVoices();
    // A press inside the column of a collapsed panel expands the host once it is released.
    void watchPresses();

    InterpretiveWeightInputs m_inputs;
    InterpretiveViewDeps m_deps;
    bool m_watching = false;
    bool m_pressedInside = false;
    InterpretiveWeightHeader *m_header = nullptr;
    QWidget *m_column = nullptr;
    QVBoxLayout *m_columnLayout = nullptr;
    RwSegmentedTabBar *m_tabs = nullptr;
    InterpretiveWeightSection *m_section = nullptr;
    QPointer<QWidget> m_voices;
    InterpretiveSection m_current = InterpretiveSection::highlights;
    bool m_voicesOpen = false;
    bool m_hasResult = false;
    int m_requests = 0;
};
