#pragma once

#include "features/study/application/add_reference_rules.h"
#include "features/study/presentation/screens/add_reference_screen.h"

#include <QObject>
#include <QPointer>

#include <optional>

class AddReferenceDesktopLayout;
class AddReferenceNarrowLayout;
class BibleStudyStore;
class QPlainTextEdit;
class ReferenceTopicSuggestions;
class SuggestedCrossReferences;
class TranslationStore;

// The add-reference screen's one state object: the source and target passage ids, the type,
// the note, the running suggestion and its hint. It owns both layouts (made on first use)
// and shows the one the window calls for; any change rebuilds them on the next turn of the
// event loop, and so does every change of the study store. Every step that resumes after a
// wait stops when the screen is no longer shown.
class AddReferenceScreenState : public QObject
{
    Q_OBJECT

public:
    AddReferenceScreenState(AddReferenceScreen &screen, AddReferenceArgs args, AddReferenceScreenDeps deps);
    ~AddReferenceScreenState() override;

    AddReferenceScreen &screen() const { return m_screen; }
    const AddReferenceArgs &args() const { return m_args; }
    // Shown: neither closed nor destroyed.
    bool mounted() const { return !m_closed; }
    // The screen is going: nothing more is built or resumed.
    void dispose();

    const std::optional<QString> &sourceId() const { return m_sourceId; }
    const std::optional<QString> &targetId() const { return m_targetId; }
    ReferenceType type() const { return m_type; }
    const QString &noteText() const { return m_note; }
    bool isSuggesting() const { return m_suggesting; }
    bool detailsOpen() const { return m_detailsOpen; }
    const std::optional<TypeHint> &hint() const { return m_hint; }
    // The hint while it belongs to the current target.
    std::optional<TypeHint> shownHint() const;
    // The stored passages of the ids; a target id the store lacks counts as no target.
    std::optional<BiblePassage> sourcePassage() const;
    std::optional<BiblePassage> targetPassage() const;
    // The passages the start's ranges ask for have been settled.
    bool prefillSettled() const { return m_prefillSettled; }
    bool usesDesktopLayout() const { return m_desktop; }

    // The target guard: refused (its dialog shown, nothing changed) or taken.
    void setTarget(const std::optional<QString> &passageId);
    // Shows "Same passage" or "Already connected" and answers true, or answers false.
    bool refuseTarget(const QString &candidateId);
    void clearTarget();

    // What the layouts' controls run.
    void pickTargetPassage();
    void selectTargetFromXref(const CrossReference &xref);
    void suggestReferenceType();
    void save();
    void openTypePicker();
    void openDesktopTypePicker();
    void openTargetTopics();
    void toggleDetails();
    void setType(ReferenceType type);
    // The note field's text as typed.
    void setNoteText(const QString &text);
    // Pops the screen's route; nothing is stored.
    void close();

    void markNeedsBuild();
    void buildNow();
    bool needsBuild() const { return m_buildPending; }

    // The views both layouts make alike: the note field of `lines` lines bound to the note,
    // the source's suggested cross references (which pick a target), and the target's topic
    // suggestions. Needs a source id, and a stored target, in turn.
    QPlainTextEdit *makeNoteEdit(int lines, QWidget *parent);
    SuggestedCrossReferences *makeSourceSuggestions(QWidget *parent);
    ReferenceTopicSuggestions *makeTargetTopicSuggestions(const BiblePassage &target, QWidget *parent);

    AddReferenceNarrowLayout *narrowLayout() const { return m_narrow; }
    AddReferenceDesktopLayout *desktopLayout() const { return m_desktopLayout; }

    BibleStudyStore &store() const;
    TranslationStore &translations() const;
    QString translationId() const;
    const AddReferenceScreenDeps &deps() const { return m_deps; }

Q_SIGNALS:
    // The note changed from the state's side (a suggestion's reason): fields show it.
    void noteReplaced(const QString &text);

private:
    friend Task<> addReferencePrefill(QPointer<AddReferenceScreenState> state);
    friend Task<> addReferencePickTarget(QPointer<AddReferenceScreenState> state);
    friend Task<> addReferenceSelectXref(QPointer<AddReferenceScreenState> state, CrossReference xref);
    friend Task<> addReferenceSuggestType(QPointer<AddReferenceScreenState> state, BiblePassage source, BiblePassage target);
    friend Task<> addReferenceSave(QPointer<AddReferenceScreenState> state);
    friend Task<> addReferencePickType(QPointer<AddReferenceScreenState> state, bool desktop);

    static bool alive(const QPointer<AddReferenceScreenState> &state) { return state && state->mounted(); }
    void build();

    AddReferenceScreen &m_screen;
    AddReferenceArgs m_args;
    AddReferenceScreenDeps m_deps;
    std::optional<QString> m_sourceId;
    std::optional<QString> m_targetId;
    ReferenceType m_type = ReferenceType::parallel;
    QString m_note;
    bool m_suggesting = false;
    bool m_detailsOpen = false;
    std::optional<TypeHint> m_hint;
    bool m_prefillSettled = true;
    bool m_closed = false;
    bool m_buildPending = false;
    bool m_desktop = false;
    AddReferenceNarrowLayout *m_narrow = nullptr;
    AddReferenceDesktopLayout *m_desktopLayout = nullptr;
};
