#pragma once

#include "features/study/application/analysis/interpretive_sources.h"
#include "features/study/presentation/widgets/analysis/interpretive_weight_panel.h"
#include "models/bible_models.h"
#include "utils/task.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

class AnalysisActivityStore;
class BibleStudyStore;
class BibleTextSource;
class InterpretiveSources;
class QLabel;
class QScrollArea;
class TranslationStore;

// Left out, each is the app's.
struct InterpretiveTabDeps
{
    InterpretiveViewDeps view;
    BibleStudyStore *study = nullptr;
    TranslationStore *translations = nullptr;
    BibleTextSource *text = nullptr;
    AnalysisActivityStore *activity = nullptr;
    // Default: the app's services over the study store.
    std::optional<InterpretiveSourcesDeps> sources;
};

// The interpretive mode of the study passage workspace for one study passage: one scrolling
// column of the header with Save, the analysis of the passage in the analysis translation
// of the reader's translation, the commentators' voices on it and the sources of the
// installed library. It follows the study store and the reader's translation: the analysis
// goes on while its translation and passage stay, and starts anew when either changes.
class InterpretiveWeightTab : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kWideWidth = 880;

    explicit InterpretiveWeightTab(QString passageId, QWidget *parent = nullptr);
    InterpretiveWeightTab(QString passageId, InterpretiveTabDeps deps, QWidget *parent = nullptr);
    ~InterpretiveWeightTab() override;

    const QString &passageId() const { return m_passageId; }
    // "Passage not found." while the store has no such passage.
    bool showsNotFound() const { return m_notFound != nullptr; }
    InterpretiveWeightHeader *header() const { return m_header; }
    InterpretiveWeightSection *section() const { return m_section; }
    QWidget *voicesCard() const { return m_voicesCard; }
    InterpretiveSources *sources() const { return m_sources; }
    QString analysisTranslation() const { return m_translation; }
    bool isWide() const { return m_wide; }
    bool isSaving() const { return m_saving; }
    bool isSaved() const { return m_saved; }

    // The header's Save.
    void save();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    friend Task<> interpretiveTabSave(QPointer<InterpretiveWeightTab> tab, BiblePassage passage, QString translation);
    friend Task<> interpretiveTabLoadText(QPointer<InterpretiveWeightTab> tab, QString identity, BiblePassage passage);

    BibleStudyStore &study() const;
    void rebuild();
    void clearColumn();
    void buildColumn(const BiblePassage &passage);
    void rebuildVoices();
    void tell(const QString &text);

    QString m_passageId;
    InterpretiveTabDeps m_deps;
    QScrollArea *m_scroll;
    QWidget *m_content = nullptr;
    QLabel *m_notFound = nullptr;
    InterpretiveWeightHeader *m_header = nullptr;
    InterpretiveWeightSection *m_section = nullptr;
    QWidget *m_voicesCard = nullptr;
    InterpretiveSources *m_sources = nullptr;
    std::optional<BiblePassage> m_passage;
    QString m_identity;
    QString m_translation;
    bool m_wide = false;
    bool m_voicesReady = false;
    bool m_saving = false;
    bool m_saved = false;
};
