// The inline note editor on a note of 20,000 characters with 30 embeds: one keystroke
// (the edit, the change handling with the plain text, and the detection when a blank
// follows a reference; budget 2 ms), the debounced save through the study store into a
// local repository (budget 10 ms), and opening the add-note page on the note up to its
// first paint at 1400 × 900 (budget 60 ms).

#include "data/local_bible_study_repository.h"
#include "features/study/application/inline_note_source.h"
#include "features/study/presentation/screens/add_note_screen.h"
#include "features/study/presentation/widgets/note_inline_editor_state.h"
#include "services/bible/translation_store.h"
#include "services/preferences/preference_store.h"
#include "services/session/user_session.h"
#include "services/study/bible_study_store.h"
#include "services/study/study_note_migration.h"
#include "shared/state/reading_preferences_store.h"
#include "utils/log.h"
#include "utils/scheduler.h"

#include "bench_note_content.h"
#include "bench_support.h"
#include "bench_widget_main.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>

#include <benchmark/benchmark.h>

using namespace std::chrono_literals;

namespace {

Task<std::optional<NoteBlock>> noteBenchUnresolved(BibleTextSource *, QString, int, int, int, QString)
{
    co_return std::nullopt;
}

// A study store holding the note of "john_3_16", over a local repository in memory.
struct NoteEditorBench
{
    NoteEditorBench()
    {
        setLogEcho(false);
        prefs.setBool(UserSession::key(StudyNoteMigration::kDoneKey), true);
        BenchSupport::runToEnd(store.initialize());
        BenchSupport::runToEnd(store.saveOrCreatePassageNote(BenchSupport::noteBenchContent(), QStringLiteral("john_3_16")));
    }

    NoteInlineEditorDeps deps()
    {
        NoteInlineEditorDeps d;
        d.store = &store;
        d.translations = &translations;
        d.reading = &reading;
        d.scheduler = &scheduler;
        d.resolveBible = noteBenchUnresolved;
        d.recordFirstNote = [] {};
        return d;
    }

    MemoryPreferenceStore prefs;
    LocalBibleStudyRepository repository{&prefs};
    BibleStudyStore store{BibleStudyStoreDeps{&repository, nullptr, nullptr, nullptr, &prefs}};
    TranslationStore translations{prefs};
    ReadingPreferencesStore reading{prefs};
    FakeScheduler scheduler;
};

void noteBenchKey(QWidget *target, QChar ch)
{
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(target, &release);
}

std::unique_ptr<AddNoteScreen> openNoteBenchScreen(NoteEditorBench &bench)
{
    auto screen = std::make_unique<AddNoteScreen>(QStringLiteral("john_3_16"), AddNoteScreenDeps{bench.deps()});
    screen->resize(1400, 900);
    return screen;
}

void BM_NoteEditorKeystroke(benchmark::State &state)
{
    NoteEditorBench bench;
    auto screen = openNoteBenchScreen(bench);
    screen->show();
    QApplication::processEvents();
    NoteInlineEditor *editor = screen->editor();
    QTextEdit *edit = editor->textEdit();
    // Mid-note, after a reference typed without its blank yet.
    QTextCursor caret(edit->document());
    caret.setPosition(edit->document()->characterCount() / 2);
    caret.insertText(QStringLiteral(" John 3:16"));
    edit->setTextCursor(caret);
    BenchSupport::PassTimes letters;
    BenchSupport::PassTimes blanks;
    int n = 0;
    for (auto _ : state) {
        // Every fourth keystroke is the blank after the reference, which detects.
        const bool blank = n++ % 4 == 0;
        if (blank) {
            state.PauseTiming();
            QTextCursor back = edit->textCursor();
            back.insertText(QStringLiteral(" John 3:16"));
            edit->setTextCursor(back);
            state.ResumeTiming();
        }
        (blank ? blanks : letters).start();
        noteBenchKey(edit, blank ? QLatin1Char(' ') : QLatin1Char('a'));
        (blank ? blanks : letters).stop();
    }
    letters.report(state, "letter");
    blanks.report(state, "blank_detects");
    state.counters["chars"] = edit->document()->characterCount();
}
BENCHMARK(BM_NoteEditorKeystroke)->Unit(benchmark::kMicrosecond)->Iterations(400);

void BM_NoteEditorDebouncedSave(benchmark::State &state)
{
    NoteEditorBench bench;
    auto screen = openNoteBenchScreen(bench);
    QTextEdit *edit = screen->editor()->textEdit();
    BenchSupport::PassTimes times;
    for (auto _ : state) {
        state.PauseTiming();
        QTextCursor end(edit->document());
        end.movePosition(QTextCursor::End);
        end.insertText(QStringLiteral("a"));
        state.ResumeTiming();
        times.start();
        // The timer falls due: the content is taken and written through the store.
        bench.scheduler.advance(600ms);
        times.stop();
    }
    times.report(state, "save");
    state.counters["stored_chars"] = double(bench.store.getNoteForPassage(QStringLiteral("john_3_16"))->content.size());
}
BENCHMARK(BM_NoteEditorDebouncedSave)->Unit(benchmark::kMillisecond);

void BM_AddNotePageOpen(benchmark::State &state)
{
    NoteEditorBench bench;
    BenchSupport::PassTimes times;
    QImage frame(1400, 900, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        times.start();
        auto screen = openNoteBenchScreen(bench);
        QPainter painter(&frame);
        screen->render(&painter);
        painter.end();
        times.stop();
        state.PauseTiming();
        screen.reset();
        state.ResumeTiming();
    }
    times.report(state, "open_to_paint");
}
BENCHMARK(BM_AddNotePageOpen)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv, BenchSupport::loadReadingFont);
}
