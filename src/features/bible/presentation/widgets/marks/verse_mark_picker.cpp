/*
 * Hosts the mark panel for a range of verses and connects it to the active reader. The panel's
 * callbacks save, remove, preview or switch marks, and they work on the shared m_editing,
 * m_startWord and m_endWord. Switching to another mark replaces the whole panel, while removal
 * runs as a coroutine that can outlast the widget.
 */
#include "features/bible/presentation/widgets/marks/verse_mark_picker.h"

#include "features/bible/presentation/widgets/marks/mark_picker_panel.h"
#include "features/bible/presentation/widgets/marks/reader_marks.h"
#include "services/study/bible_study_store.h"
#include "shared/verse_text/mark_placement.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/popup_result.h"
#include "shared/widgets/snack_host.h"
#include "utils/async.h"

#include <QVBoxLayout>

#include <algorithm>

namespace {

// Everything may be destroyed while the removal is awaited, so the widgets come as QPointers and
// are tested afterwards. `mark` is taken by value because the undo needs the full mark after it
// has left the store.
Task<> removeThenOffer(QPointer<VerseMarkPicker> picker, QPointer<SnackHost> messenger, ReaderMarks *marks, Markup mark,
    std::function<void(VerseMarkPicker *)> afterRemove)
{
    QPointer<ReaderMarks> reader(marks);
    // Taken before the wait, since `marks` may no longer exist after it.
    QPointer<BibleStudyStore> study(&marks->study());
    auto removing = marks->removeReaderMark(mark.id);
    co_await removing;
    if (picker) {
        afterRemove(picker);
    }
    // The snack host was taken before the mark went: the picker may have closed with it,
    // and the undo must still be offered.
    if (messenger) {
        showMarkRemovedSnack(*messenger, [study, mark] {
            if (study) {
                fireAndForget(study->restoreMarkup(mark), QStringLiteral("VerseMarkPicker"));
            }
        });
    }
}

} // namespace

VerseMarkPicker::VerseMarkPicker(VerseMarkPickerInputs inputs, QWidget *parent)
    : QWidget(parent)
    , m_inputs(std::move(inputs))
    , m_editing(m_inputs.mark)
    , m_startWord(m_inputs.startWord)
    , m_endWord(m_inputs.endWord)
    , m_column(new QVBoxLayout(this))
{
    m_column->setContentsMargins(2, 4, 2, 16);
    ReaderMarks *reader = ReaderMarks::active();
    // A range without chosen words takes the reader's word selection when it runs from the
    // range's first verse to its last.
    if (reader && verseEnd() > m_inputs.firstVerse && !m_startWord) {
        if (const auto bounds = reader->currentWordBounds()) {
            // Both ends must match: for verses 3 to 5 a selection over 3 to 4 is ignored and the
            // marks cover whole verses unless the caller gave words.
            if (bounds->startVerse == m_inputs.firstVerse && bounds->endVerse == verseEnd()) {
                m_startWord = bounds->startWord;
                m_endWord = bounds->endWord;
            }
        }
    }
    // Comes last because the panel's quote is built from the words settled above.
    rebuildPanel();
}

VerseMarkPicker::~VerseMarkPicker()
{
    // A motion tried here never outlives the editor.
    if (ReaderMarks *reader = ReaderMarks::active()) {
        reader->clearMarkMotionPreview();
    }
}

QString VerseMarkPicker::reference() const
{
    QString text = m_inputs.bookName + QLatin1Char(' ') + QString::number(m_inputs.chapter) + QLatin1Char(':')
        + QString::number(m_inputs.firstVerse);
    if (verseEnd() != m_inputs.firstVerse) {
        text += QLatin1Char('-') + QString::number(verseEnd());
    }
    return text;
}

QList<Markup> VerseMarkPicker::marksInScope() const
{
    ReaderMarks *reader = ReaderMarks::active();
    if (!reader) {
        return {};
    }
    QList<Markup> scope;
    for (const Markup &mark : reader->study().getReaderMarksForChapter(m_inputs.bookId, m_inputs.chapter)) {
        // A mark without a selection has no verses to compare.
        if (!mark.selection) {
            continue;
        }
        const int a = mark.selection->verseIndex;
        const int b = mark.selection->verseEndIndex.value_or(a);
        // The ends may be stored in either order, hence min and max. For verses 16 to 18 a mark
        // from 20 back to 17 overlaps (17 <= 18 and 20 >= 16), while one on 19 alone does not.
        if (std::min(a, b) <= verseEnd() && std::max(a, b) >= m_inputs.firstVerse) {
            scope.append(mark);
        }
    }
    // The stable sort keeps marks with equal times in the order the store gave them.
    std::stable_sort(scope.begin(), scope.end(), [](const Markup &x, const Markup &y) { return x.createdAt > y.createdAt; });
    return scope;
}

void VerseMarkPicker::pick(const std::optional<Markup> &mark)
{
    if (ReaderMarks *reader = ReaderMarks::active()) {
        reader->setSelectedMark(mark ? std::optional<QString>(mark->id) : std::nullopt);
    }
    // Compared before m_editing is overwritten. Picking the mark already open updates the stored
    // copy but keeps the panel.
    const bool sameKey = (mark && m_editing && mark->id == m_editing->id) || (!mark && !m_editing);
    m_editing = mark;
    if (!sameKey) {
        rebuildPanel();
    }
}

void VerseMarkPicker::rebuildPanel()
{
    ReaderMarks *marks = ReaderMarks::active();
    if (m_panel) {
        m_panel->hide();
        // The request to rebuild can come from the panel's own onSelectMark, so deleting it at
        // once would destroy it while its code is running. Hiding it first keeps the old and new
        // panels from showing together.
        m_panel->deleteLater();
        m_panel = nullptr;
    }
    // Without an active reader there is no panel, and panel() returns null.
    if (!marks) {
        return;
    }
    MarkPickerInputs inputs;
    inputs.reference = reference();
    inputs.quote = marks->markQuoteFor(m_inputs.bookId, m_inputs.chapter, m_endWord, m_startWord, verseEnd(), m_inputs.firstVerse);
    inputs.markup = m_editing;
    inputs.marksInScope = marksInScope();
    QPointer<VerseMarkPicker> self(this);
    QPointer<ReaderMarks> target(marks);
    inputs.onSave = [self, target](const MarkDraft &draft) {
        if (!self || !target) {
            return;
        }
        // Words, verses and the edited mark are read from the picker at the time of saving, not
        // when the panel was built.
        const VerseMarkPickerInputs &in = self->m_inputs;
        fireAndForget(target->saveReaderMark(in.bookId, in.chapter, draft, self->m_endWord, self->m_editing, self->m_startWord,
                          in.translationId, self->verseEnd(), in.firstVerse),
            QStringLiteral("VerseMarkPicker"));
        self->close();
    };
    inputs.onBack = [self] {
        if (self) {
            self->close();
        }
    };
    inputs.onSelectMark = [self](const std::optional<Markup> &mark) {
        if (self) {
            self->pick(mark);
        }
    };
    // A new mark has no id yet, so removing and previewing are offered only for an existing one.
    if (m_editing) {
        const Markup edited = *m_editing;
        inputs.onRemove = [self, edited] {
            if (self) {
                self->confirmRemove(edited);
            }
        };
        inputs.onPreviewAnimation = [target, id = edited.id](MarkupAnimation animation) {
            if (target) {
                target->previewMarkMotion(id, animation);
            }
        };
    }
    m_panel = new MarkPickerPanel(std::move(inputs), this);
    m_column->addWidget(m_panel);
}

void VerseMarkPicker::close()
{
    if (m_inputs.onClose) {
        m_inputs.onClose();
    } else {
        closePopup(this);
    }
}

void VerseMarkPicker::confirmRemove(const Markup &mark)
{
    ReaderMarks *reader = ReaderMarks::active();
    if (!reader) {
        return;
    }
    QPointer<SnackHost> messenger(&SnackHost::of(this));
    fireAndForget(removeThenOffer(QPointer<VerseMarkPicker>(this), messenger, reader, mark,
                      [](VerseMarkPicker *picker) {
                          // Runs after the removal was awaited. If other marks remain over these
                          // verses, the editor stays open for a new mark, and the change of key
                          // rebuilds the panel with the current list; otherwise it closes.
                          if (!picker->marksInScope().isEmpty()) {
                              picker->pick(std::nullopt);
                          } else {
                              picker->close();
                          }
                      }),
        QStringLiteral("VerseMarkPicker"));
}
