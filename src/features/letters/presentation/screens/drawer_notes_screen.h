#pragma once

#include "models/study_records.h"
#include "shared/state/scroll_paging.h"
#include "shared/widgets/lazy_row_list.h"
#include "utils/task.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class BibleStudyStore;
class BottomNavVisibilityStore;
class DrawerTapBlock;
class LocationNavigator;
class QLabel;
class QStackedLayout;
class RoundIconButton;
class Scheduler;
class ScreenFactory;

// One note of the list: its title in bold, its reference in the primary colour and two
// lines of its text, a tap opening it; the bin beside them ("Delete note").
class _NoteRow : public QWidget
{
    Q_OBJECT

public:
    _NoteRow(const StudyNote &note, const QString &reference, std::function<void()> onOpen, std::function<void()> onDelete,
        QWidget *parent = nullptr);

    QString noteId() const { return m_noteId; }
    QString reference() const;
    QString snippet() const;
    DrawerTapBlock *textBlock() const { return m_text; }
    RoundIconButton *deleteButton() const { return m_delete; }

private:
    QString m_noteId;
    DrawerTapBlock *m_text;
    QLabel *m_reference;
    QWidget *m_snippet;
    RoundIconButton *m_delete;
};

// The notes in the order given, `visibleCount` of them, then a loading row while more
// remain; rows are made as they come into view.
class _PaginatedNotesList : public LazyRowList
{
    Q_OBJECT

public:
    struct Actions
    {
        std::function<void(const StudyNote &)> onOpen;
        std::function<void(const StudyNote &)> onDelete;
        std::function<QString(const StudyNote &)> referenceFor;
    };

    explicit _PaginatedNotesList(Actions actions, QWidget *parent = nullptr);

    // Keeps the rows already made while they show the same notes.
    void setNotes(QList<StudyNote> notes, int visibleCount);
    int visibleCount() const { return m_visible; }
    bool hasLoadingRow() const { return m_visible < m_notes.size(); }
    _NoteRow *noteRow(int index) const;

private:
    Actions m_actions;
    QList<StudyNote> m_notes;
    int m_visible = 0;
};

struct DrawerNotesDeps
{
    BibleStudyStore *study = nullptr; // the app's when left out
    BottomNavVisibilityStore *bottomNav = nullptr; // the app's when left out
    Scheduler *scheduler = nullptr; // the system's when left out
    // Where a note opens; the page's router when left out.
    LocationNavigator *navigator = nullptr;
};

// "Studies" from the side drawer: every study note, most recently changed first, 25 at a
// time and 25 more 350 ms after the list is scrolled within 200 px of its end; a tap
// opens the reader at the note's passage, the bin removes the note once confirmed. The
// list follows the study store.
class DrawerNotesScreen : public QWidget
{
    Q_OBJECT

public:
    explicit DrawerNotesScreen(DrawerNotesDeps deps = {}, QWidget *parent = nullptr);
    ~DrawerNotesScreen() override;

    static void registerScreen(ScreenFactory &screens);

    _PaginatedNotesList *list() const { return m_list; }
    // The empty line, shown instead of the list when there are no notes.
    QWidget *emptyState() const { return m_empty; }
    bool showsEmptyState() const;
    int visibleCount() const { return m_paging->visibleCount(); }
    bool loadingMore() const { return m_paging->loadingMore(); }

    // The note's reference: its passage's, or its passage id when the passage is gone.
    QString referenceFor(const StudyNote &note) const;
    void openNote(const StudyNote &note);
    // "Delete note": asks, then removes the note when the answer is "Delete".
    void confirmDeleteNote(const StudyNote &note);

private:
    static Task<> _confirmDeleteNote(QPointer<DrawerNotesScreen> self, StudyNote note);
    BibleStudyStore &study() const;
    void rebuild();
    void onScroll();

    DrawerNotesDeps m_deps;
    std::unique_ptr<ScrollPaging> m_paging;
    QStackedLayout *m_pages = nullptr;
    _PaginatedNotesList *m_list = nullptr;
    QWidget *m_empty = nullptr;
};
