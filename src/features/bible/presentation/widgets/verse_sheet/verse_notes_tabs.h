#pragma once

#include "features/bible/domain/passage_copy.h"
#include "features/bible/presentation/widgets/verse_sheet/verse_sheet_tab_inputs.h"
#include "models/bible_models.h"
#include "models/study_records.h"
#include "utils/task.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class PassageCard;
class QLabel;
class QVBoxLayout;
class VerseSheetState;
class VerseTabHeader;

// The verse sheet's "Notes" tab: the user's own note on the verse, written in place. The
// editor lives as long as the verse; expanding or collapsing the sheet keeps it, and its
// text.
class VerseNotesTab : public QWidget
{
    Q_OBJECT

public:
    VerseNotesTab(VerseSheetTabInputs inputs, VerseSheetState &state, QWidget *parent = nullptr);

    NoteInlineEditor *editor() const { return m_editor; }

private:
    QPointer<VerseSheetState> m_state;
    NoteInlineEditor *m_editor = nullptr;
};

// The editor of a verse note: the verse's note target and context, framed, asking to
// expand when it takes the focus, starting in editing mode.
NoteInlineEditor *verseNoteEditor(const VerseSheetTabInputs &inputs, bool expanded);

// The verse sheet's "Studies" tab: the stored passages that contain the verse as cards,
// or "No studies for this verse yet.", under a header whose "New" stores the verse as a
// study, offers to connect it and opens it. Follows the study store.
class VerseStudiesTab : public QWidget
{
    Q_OBJECT

public:
    static inline const QString kEmptyText = QStringLiteral("No studies for this verse yet.");

    struct Deps
    {
        // Default: showNewStudyConnectSheet.
        std::function<Task<>(QWidget *context, QString passageId, BibleStudyStore *store)> connectSheet;
    };

    VerseStudiesTab(VerseSheetTabInputs inputs, bool expanded, Deps deps = {}, QWidget *parent = nullptr);

    VerseTabHeader *header() const { return m_header; }
    QList<PassageCard *> cards() const { return m_cards; }
    // Null while studies are listed.
    QLabel *emptyLabel() const { return m_empty; }

    // "New".
    void startNewStudy();

private:
    friend Task<> verseStudiesStartNew(QPointer<VerseStudiesTab> tab);
    void rebuild();

    VerseSheetTabInputs m_inputs;
    bool m_expanded;
    Deps m_deps;
    VerseTabHeader *m_header = nullptr;
    QVBoxLayout *m_list = nullptr;
    QWidget *m_listContent = nullptr;
    QList<PassageCard *> m_cards;
    QLabel *m_empty = nullptr;
};

// A note of another study that touches the range: the study's reference (or "Study" when
// its passage is gone) over up to two lines of the note's text, on the stained-glass card.
// A tap opens the study on its notes.
class RangeNoteRow : public QWidget
{
    Q_OBJECT

public:
    RangeNoteRow(StudyNote note, std::optional<BiblePassage> passage, std::function<void()> onTap, QWidget *parent = nullptr);

    QString title() const { return m_title; }
    // Empty when not shown.
    QString text() const { return m_text; }
    // "/diagram/<passage id>?mode=notes".
    QString route() const;

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    StudyNote m_note;
    QString m_title;
    QString m_text;
    std::function<void()> m_onTap;
};

// The range sheet's Notes tab: one note on the whole range in the editor (the range becomes
// a study as its first words are written), and, while the sheet is collapsed, the notes of
// other studies that touch the range. Follows the study store.
class RangeNotesList : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kOtherNotesMaxHeight = 168;

    struct Inputs : RangeSheetTabInputs
    {
        // The editor's services; its store is `store` when left out.
        NoteInlineEditorDeps editor;
    };

    explicit RangeNotesList(Inputs inputs, QWidget *parent = nullptr);

    NoteInlineEditor *editor() const { return m_editor; }
    VerseTabHeader *header() const { return m_header; }
    QList<RangeNoteRow *> rows() const { return m_rows; }
    // Shows or hides the other notes; the editor stays.
    void setExpanded(bool expanded);

private:
    void rebuildRows();
    BibleStudyStore &store() const;

    Inputs m_inputs;
    VerseTabHeader *m_header = nullptr;
    NoteInlineEditor *m_editor = nullptr;
    QWidget *m_others = nullptr;
    QVBoxLayout *m_othersColumn = nullptr;
    QList<RangeNoteRow *> m_rows;
};

// The editor of a range note: the range's note target, its first verse as context.
NoteInlineEditor *rangeNoteEditor(const RangeNotesList::Inputs &inputs);
