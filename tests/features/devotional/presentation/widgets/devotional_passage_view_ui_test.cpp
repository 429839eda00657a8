// The passage step over a scripted chapter and a scriptable player: loading and its honest
// states, the progress bar, a new translation, verse taps that seek or open the sheet, the
// listen button's states and taps, the full-screen reader and the verse sheet's way out.

#include "async_test_support.h"
#include "bootstrap/feature_views.h"
#include "features/bible/application/audio/bible_audio_cursor_controller.h"
#include "features/bible/application/audio/bible_listen_store.h"
#include "features/bible/application/audio/narration_fixture.h"
#include "features/bible/application/word_study/lexicon_underline_store.h"
#include "features/devotional/application/devotional_providers.h"
#include "features/devotional/presentation/widgets/devotional_passage_view.h"
#include "features/devotional/presentation/widgets/devotional_step_header.h"
#include "features/devotional/presentation/widgets/devotional_verse_sheet.h"
#include "services/audio/hymn_audio_playback_store.h"
#include "services/bible/bible_text_source.h"
#include "services/bible/translation_store.h"
#include "services/preferences/preference_store.h"
#include "shared/platform/motion_policy.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/navigator_test_page.h"
#include "test_support.h"
#include "ui_test_support.h"
#include "utils/errors.h"
#include "utils/ticker.h"

#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

using namespace TestSupport;

namespace {

// Chapters by "translation:book:chapter", each either in memory (answered at once) or
// loaded; any other chapter fails.
class PassageText final : public BibleTextSource
{
public:
    // An entry with an empty list is a chapter that loads without verses; a key that is absent
    // makes the load throw. The tests need both.
    QHash<QString, QList<BibleVerseData>> chapters;
    // Keys listed here must be in `chapters` too, or the synchronous read returns an empty list
    // instead of saying that the chapter is not there.
    QSet<QString> inMemory;
    BibleIndex index;
    // Asynchronous requests in order, as "kjv:john:3", failed ones included. Synchronous reads
    // leave no trace here.
    QStringList loads;

    Task<> loadBibleData(QString) override { co_return; }
    bool isBibleLoaded(const QString &) const override { return true; }
    const BibleIndex &getBibleIndex(const QString &) const override { return index; }
    bool translationHasBook(const QString &, const QString &) const override { return true; }
    Task<QList<BibleVerseData>> getChapterVerses(QString bookId, int chapter, QString translationId) override
    {
        const QString key = translationId + ':' + bookId + ':' + QString::number(chapter);
        loads << key;
        if (!chapters.contains(key)) {
            // Thrown inside the coroutine, so the error reaches whoever awaits the task, not the
            // line that makes the call.
            throw StateError("no chapter " + key);
        }
        co_return chapters.value(key);
    }
    std::optional<QList<BibleVerseData>> getChapterVersesSync(
        const QString &bookId, int chapter, const QString &translationId) const override
    {
        const QString key = translationId + ':' + bookId + ':' + QString::number(chapter);
        if (!inMemory.contains(key)) {
            // No value means "not in memory", which is different from an empty chapter and sends
            // the caller to the load.
            return std::nullopt;
        }
        return chapters.value(key);
    }
};

// The wording matters: "loved", "world," and "verse" are the words that the scripted alignment
// refers to. The default of 36 verses matches the 36 timings that narrate() serves.
QList<BibleVerseData> johnThree(int verses = 36)
{
    QList<BibleVerseData> list;
    for (int v = 1; v <= verses; ++v) {
        list.append(BibleVerseData{v, QStringLiteral("For God so loved the world, verse %1 of the chapter that is read here.").arg(v)});
    }
    return list;
}

class DevotionalPassageTest : public ::testing::Test
{
protected:
    DevotionalPassageTest()
    {
        // Done before any test builds a view, so that the feature views are registered by the time
        // a widget asks for one.
        installFeatureViews();
        // Genesis stands first because the verse sheet falls back on the first book when it is
        // given an unknown one.
        text.index.books = {BibleBookMeta{QStringLiteral("genesis"), QStringLiteral("Genesis")},
            BibleBookMeta{QStringLiteral("john"), QStringLiteral("John"), {}, QStringLiteral("NT")}};
        text.chapters.insert(QStringLiteral("kjv:john:3"), johnThree());
        text.chapters.insert(QStringLiteral("web:john:3"), johnThree());
    }

    // Anything that would leave the passage step, such as the sheet, the player, a route or a
    // lexeme, is replaced by a lambda that records the call. Tests then compare the recorded
    // strings or counts.
    DevotionalPassageDeps deps()
    {
        DevotionalPassageDeps deps;
        deps.text = &text;
        deps.translation = &translation;
        deps.underlines = &underlines;
        deps.translations = &translations;
        deps.withoutListening = true;
        deps.list.cursor = &cursor;
        deps.list.audio = &audio;
        deps.list.ticker = &root.frames;
        deps.list.now = [this] { return nowMs; };
        // Keys are the bare word and its occurrence counted from 0, so "world|0" is the first
        // "world" in the verse. "verse" carries the number of the Greek article in verse 16 and an
        // empty one elsewhere, which makes it a word that must not open.
        deps.list.align = [](QString, int, QString, int verse) -> Task<VerseAlignmentMap> {
            co_return VerseAlignmentMap{{QStringLiteral("loved|0"), QStringLiteral("G25")},
                {QStringLiteral("world|0"), QStringLiteral("G2889")},
                {QStringLiteral("verse|0"), verse == 16 ? QStringLiteral("G3588") : QString()}};
        };
        // Records verse, word and occurrence, as in "16 world, 0". The word arrives with its
        // punctuation, unlike the key in the alignment map.
        deps.list.openLexeme = [this](QWidget *, QString, int, int verse, QString word, int occurrence, QString) -> Task<> {
            lexemes << QStringLiteral("%1 %2 %3").arg(verse).arg(word).arg(occurrence);
            co_return;
        };
        deps.listen.audio = &audio;
        deps.listen.listen = &listen;
        deps.listen.cursor = &cursor;
        deps.listen.hasAudio = [](QString) -> Task<bool> { co_return true; };
        deps.listen.openPlayer = [this](QWidget *) { ++playerOpens; };
        deps.openVerseSheet = [this](QWidget *, QString book, int chapter, int verse) {
            sheets << QStringLiteral("%1 %2:%3").arg(book).arg(chapter).arg(verse);
        };
        // Reads `answer` when the dropdown is opened, so one view can be given several answers in
        // turn. No value stands for closing it without a choice.
        deps.chooseTranslation = [this](QWidget *, QString) -> Task<std::optional<QString>> { co_return answer; };
        deps.applyTranslation = [this](QWidget *, QString id) -> Task<> {
            applied << id;
            co_return;
        };
        deps.push = [this](QString location) { pushed << location; };
        // Reads the flag at each call, so a test can switch between wide and narrow after the view
        // has been built.
        deps.desktopShell = [this](const QWidget *) { return desktop; };
        return deps;
    }

    // Leaving out both verses shows the whole chapter. The view is returned without waiting, so a
    // test that has not put the chapter in memory must wait for the list itself.
    DevotionalPassageView *show(std::optional<int> start = std::nullopt, std::optional<int> end = std::nullopt)
    {
        // A widget takes one layout, so the page's own is used if it has one and another is made
        // only when it has none.
        auto *layout = root.page->layout() ? root.page->layout() : new QVBoxLayout(root.page);
        auto *view = new DevotionalPassageView(QStringLiteral("john"), 3, start, end, QStringLiteral("John 3"), root.page, deps());
        layout->addWidget(view);
        root.page->show();
        return view;
    }

    // Each step moves the ticker by 16 ms and then handles the events this caused. Three steps
    // leave room for work that one frame puts off to the next.
    void frames(int count = 3)
    {
        for (int i = 0; i < count; ++i) {
            root.frames.advance(std::chrono::milliseconds(16));
            pumpFrame();
        }
    }

    // Null while no reader is open. A popped reader may still be found until its deferred deletion
    // has run.
    DevotionalPassageReader *reader() const { return root.navigator.findChild<DevotionalPassageReader *>(); }

    // Serves 36 verses of 1000 ms each, then loads the matching track with a length of 36 seconds.
    // The timings come first so that they are there when the cursor controller meets the new
    // track.
    void narrate(int firstChapter)
    {
        timings.serve(QStringLiteral("kjv:john:%1").arg(firstChapter), Narration::evenTiming(36, 1000));
        audio.setCurrentTrack(Narration::bibleTrack("kjv", "john", firstChapter));
        audio.setDuration(std::chrono::seconds(36));
    }

    ScopedMotionPolicy motion{false};
    NavigatorWindow root{QSize(900, 800)};
    PassageText text;
    MemoryPreferenceStore prefs;
    TranslationStore translations{prefs};
    DevotionalTranslationIdProvider translation{translations};
    LexiconUnderlineStore underlines{prefs};
    HymnAudioPlaybackStore audio;
    Narration::Timings timings;
    // Built from `audio` and `timings`, so it must stay below both of them.
    BibleAudioCursorController cursor{audio, Narration::cursorDeps(timings)};
    BibleListenStore listen;
    qint64 nowMs = 1'000'000;
    std::optional<QString> answer;
    bool desktop = true;
    int playerOpens = 0;
    QStringList applied;
    QStringList pushed;
    QStringList sheets;
    QStringList lexemes;
};

} // namespace

TEST_F(DevotionalPassageTest, AChapterInMemoryShowsAtOnceAndTheLoadStillStarts)
{
    text.inMemory.insert(QStringLiteral("kjv:john:3"));
    DevotionalPassageView *view = show(16, 18);
    ASSERT_TRUE(view->verseList()) << "no spinner for a chapter in memory";
    // Both ends of the range count: 16, 17 and 18.
    EXPECT_EQ(view->verseList()->verses().size(), 3);
    // The chapter was shown from memory, yet exactly one load was asked for as well.
    EXPECT_EQ(text.loads, QStringList({"kjv:john:3"}));
    EXPECT_EQ(view->header()->kickerText(), QStringLiteral("READ"));
    EXPECT_EQ(view->header()->labelText(), QStringLiteral("John 3"));
}

TEST_F(DevotionalPassageTest, ALoadedChapterAfterItsSpinnerAndAFailedOneUnavailable)
{
    // Nothing is marked as in memory, so the verses can come only through the asynchronous load.
    DevotionalPassageView *view = show();
    EXPECT_TRUE(waitFor([&] { return view->verseList() != nullptr; }));
    EXPECT_EQ(view->verseList()->verses().size(), 36);

    // Chapter 4 loads with no verses, while chapter 5 is not in the table and throws. Both must
    // end in the same message.
    text.chapters.insert(QStringLiteral("kjv:john:4"), {});
    for (int chapter : {4, 5}) {
        auto *missing = new DevotionalPassageView(
            QStringLiteral("john"), chapter, std::nullopt, std::nullopt, QStringLiteral("John"), root.page, deps());
        EXPECT_TRUE(waitFor([&] { return !missing->isLoading(); }));
        EXPECT_EQ(missing->unavailableText(), QStringLiteral("Passage unavailable.")) << chapter;
        delete missing;
    }
}

TEST_F(DevotionalPassageTest, AShortPassageShowsAFullBarAfterItsFirstFrame)
{
    text.inMemory.insert(QStringLiteral("kjv:john:3"));
    DevotionalPassageView *view = show(16, 16);
    // Before the first frame the list has not reported its extent, so the bar starts empty
    // although the single verse fits the window.
    EXPECT_EQ(view->progress(), 0.0);
    frames();
    EXPECT_EQ(view->progress(), 1.0);
}

TEST_F(DevotionalPassageTest, ANewTranslationReloadsWhileAnOpenReaderKeepsItsOwn)
{
    // With both translations in memory the switch happens at once, which is why the checks after
    // setTranslationId() need no wait.
    text.inMemory.insert(QStringLiteral("kjv:john:3"));
    text.inMemory.insert(QStringLiteral("web:john:3"));
    DevotionalPassageView *view = show();
    frames();
    // Scrolls away from the top first; without that, the later return of the progress to 0 would
    // prove nothing.
    view->verseList()->jumpTo(200);
    frames();
    EXPECT_GT(view->progress(), 0.0);
    view->openReader();
    ASSERT_TRUE(waitFor([&] { return reader() != nullptr; }));
    EXPECT_EQ(reader()->translationId(), QStringLiteral("kjv"));

    translations.setTranslationId(QStringLiteral("web"));
    EXPECT_EQ(view->translationId(), QStringLiteral("web"));
    // One load for kjv and one for web. The reader, opened in between, is not counted here and
    // stays on kjv.
    EXPECT_EQ(view->loadCount(), 2);
    EXPECT_EQ(view->progress(), 0.0);
    EXPECT_EQ(reader()->translationId(), QStringLiteral("kjv"));
    EXPECT_EQ(reader()->verseList()->translationId(), QStringLiteral("kjv"));
}

TEST_F(DevotionalPassageTest, AVerseTapSeeksThisChaptersNarrationElseOpensTheSheet)
{
    text.inMemory.insert(QStringLiteral("kjv:john:3"));
    DevotionalPassageView *view = show();
    frames();
    // No narration is loaded yet, so the tap has nothing to seek in and opens the sheet.
    view->verseList()->tapVerse(16);
    EXPECT_EQ(sheets, QStringList({"john 3:16"}));

    // Another chapter's narration is loaded: still the sheet.
    narrate(2);
    ASSERT_TRUE(waitFor([&] { return cursor.current().has_value(); }));
    view->verseList()->tapVerse(16);
    EXPECT_EQ(sheets.size(), 2);

    narrate(3);
    // Waits until the controller can place verse 16 of this very chapter; an earlier tap would
    // still open the sheet.
    ASSERT_TRUE(waitFor([&] { return cursor.positionForVerse("john", 3, "kjv", 16).has_value(); }));
    view->verseList()->tapVerse(16);
    EXPECT_EQ(sheets.size(), 2) << "a seek, not the sheet";
    // Fifteen verses of 1000 ms come before verse 16, so it starts at 15 seconds.
    EXPECT_EQ(audio.position(), std::chrono::seconds(15));

    // In the reader a tap only seeks.
    audio.setCurrentTrack(std::nullopt);
    view->openReader();
    ASSERT_TRUE(waitFor([&] { return reader() && reader()->verseList(); }));
    // With no track loaded, a tap in the reader has neither a seek nor a sheet to lead to, so the
    // count of sheets stays at 2.
    EXPECT_FALSE(reader()->verseList()->hasVerseTap());
    reader()->verseList()->tapVerse(16);
    EXPECT_EQ(sheets.size(), 2);
    EXPECT_EQ(reader()->verseList()->fontSize(), 19);
}

TEST_F(DevotionalPassageTest, TheListenPillOpensTheReaderThereItOnlySwitchesListeningOn)
{
    text.inMemory.insert(QStringLiteral("kjv:john:3"));
    DevotionalPassageView *view = show();
    // The pill appears once the asynchronous audio check has answered, so it has to be waited for.
    ASSERT_TRUE(waitFor([&] { return view->listenButton()->isShown(); }));
    EXPECT_EQ(view->listenButton()->state(), DevotionalListenState::idle);
    EXPECT_EQ(view->listenButton()->labelText(), QStringLiteral("Listen"));
    view->listenButton()->tapPill();
    EXPECT_TRUE(listen.isListening());
    ASSERT_TRUE(waitFor([&] { return reader() != nullptr; }));

    // Switched off again so that the reader's own pill can be seen to turn it on.
    listen.setListening(false);
    ASSERT_TRUE(waitFor([&] { return reader()->listenButton()->isShown(); }));
    reader()->listenButton()->tapPill();
    EXPECT_TRUE(listen.isListening());
    EXPECT_EQ(root.navigator.findChildren<DevotionalPassageReader *>().size(), 1) << "no second reader";

    // Loaded and paused: "Listen", whose label opens the player; playing: "Pause".
    audio.setCurrentTrack(Narration::bibleTrack("kjv", "john", 3));
    EXPECT_EQ(view->listenButton()->state(), DevotionalListenState::loadedPaused);
    EXPECT_EQ(view->listenButton()->labelText(), QStringLiteral("Listen"));
    // The label and the pill are separate targets: a tap on the label opens the player and leaves
    // playback paused.
    view->listenButton()->tapLabel();
    EXPECT_EQ(playerOpens, 1);
    EXPECT_FALSE(audio.isPlaying());
    audio.setPlaying(true);
    EXPECT_EQ(view->listenButton()->labelText(), QStringLiteral("Pause"));
    EXPECT_EQ(view->listenButton()->accessibleLabel(), QStringLiteral("Pause. Open full player"));
}

TEST_F(DevotionalPassageTest, TheListenButtonHidesWithoutAudioOrWhenTheCheckFails)
{
    text.inMemory.insert(QStringLiteral("kjv:john:3"));
    // Round 0 answers that there is no audio, and round 1 fails while checking. The button must
    // treat both alike.
    for (int answer : {0, 1}) {
        DevotionalListenButtonDeps listenDeps;
        listenDeps.audio = &audio;
        listenDeps.listen = &listen;
        listenDeps.hasAudio = [answer](QString) -> Task<bool> {
            if (answer == 1) {
                throw StateError("catalogue unreadable");
            }
            co_return false;
        };
        DevotionalListenButton button("kjv", "john", 3, {}, root.page, listenDeps);
        // Lets the check finish first; until then the button could be hidden merely because no
        // answer had come.
        pumpFrame();
        EXPECT_FALSE(button.isShown()) << answer;
        // An empty size hint keeps the hidden button from claiming room in the header.
        EXPECT_EQ(button.sizeHint(), QSize(0, 0));
    }
}

TEST_F(DevotionalPassageTest, TranslationAnswersOfTheDropdown)
{
    text.inMemory.insert(QStringLiteral("kjv:john:3"));
    DevotionalPassageView *view = show();
    ASSERT_TRUE(view->translationPill());
    // This answer is a marker, not a translation id: it leads to the legal page and must not be
    // applied.
    answer = QStringLiteral("::copyrights");
    runTask(view->pickTranslation(view->translationPill()));
    EXPECT_EQ(pushed, QStringList({"/settings/legal"}));
    EXPECT_TRUE(applied.isEmpty());
    // Comes in capitals and must be applied as "web", the lower-case form that the chapter keys
    // use.
    answer = QStringLiteral("WEB");
    runTask(view->pickTranslation(view->translationPill()));
    EXPECT_EQ(applied, QStringList({"web"}));
    answer = std::nullopt;
    runTask(view->pickTranslation(view->translationPill()));
    // Still the one entry from the answer before: closing the dropdown applies nothing.
    EXPECT_EQ(applied.size(), 1);
}

TEST_F(DevotionalPassageTest, TheReaderHeaderEndsWithSpaceOnANarrowWindowOnly)
{
    text.inMemory.insert(QStringLiteral("kjv:john:3"));
    DevotionalPassageView *view = show();
    for (bool shell : {true, false}) {
        desktop = shell;
        view->openReader();
        ASSERT_TRUE(waitFor([&] { return reader() && reader()->isVisible(); }));
        EXPECT_EQ(reader()->titleText(), QStringLiteral("John 3"));
        // The trailing space is there exactly when the shell is not the desktop one.
        EXPECT_EQ(reader()->trailingSpace() != nullptr, !shell);
        if (!shell) {
            EXPECT_EQ(reader()->trailingSpace()->width(), DevotionalPassageReader::kNarrowTrailingSpace);
        }
        EXPECT_TRUE(root.navigator.pop());
        // Popping does not delete the reader at once. Each round advances the transition and then
        // sends the deferred deletions itself, since ordinary event processing can leave them
        // waiting. Otherwise the second pass could find the old reader instead of the new one.
        ASSERT_TRUE(waitFor([&] {
            frames(1);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return reader() == nullptr;
        }));
    }
    // A book the index lacks is named by its id.
    auto *missing = new DevotionalPassageReader(QStringLiteral("tobit"), 1, std::nullopt, std::nullopt, root.page, deps());
    EXPECT_EQ(missing->titleText(), QStringLiteral("tobit 1"));
    delete missing;
}

TEST_F(DevotionalPassageTest, WordsOpenByTapWithUnderlinesAndByLongPressWithout)
{
    text.inMemory.insert(QStringLiteral("kjv:john:3"));
    DevotionalPassageView *view = show(16, 17);
    DevotionalVerseList *list = view->verseList();
    frames();
    // Word rectangles depend on the alignment, which arrives asynchronously for each verse.
    ASSERT_TRUE(waitFor([&] { return list->alignmentOf(16) && list->alignmentOf(17); }));
    frames();
    // Two verses, two requests: drawing further frames must not ask again.
    EXPECT_EQ(list->alignmentRequestCount(), 2);

    // Pinning turns the underlines on, and the frames after it let the list lay itself out anew
    // before a rectangle is read.
    underlines.setPinned(true);
    frames();
    std::optional<QRectF> world = list->wordRect(16, QStringLiteral("world"), 0);
    ASSERT_TRUE(world);
    tapAt(list->viewport(), world->center());
    // The lookup used the bare "world", but the word handed on is "world," as it stands in the
    // text.
    EXPECT_EQ(lexemes, QStringList({"16 world, 0"}));
    EXPECT_TRUE(sheets.isEmpty()) << "the word, not the row";
    // The article is never studiable.
    EXPECT_FALSE(list->wordRect(16, QStringLiteral("verse"), 0));

    underlines.setPinned(false);
    frames();
    // Read again after the change, because the earlier rectangle belongs to the layout with
    // underlines.
    world = list->wordRect(16, QStringLiteral("world"), 0);
    ASSERT_TRUE(world);
    tapAt(list->viewport(), world->center());
    EXPECT_EQ(lexemes.size(), 1) << "a tap without underlines is the row's";
    EXPECT_EQ(sheets, QStringList({"john 3:16"}));
    // Without underlines the word's gesture is a long press, made once for its key.
    const DevotionalWordGesture &hold = list->gestureFor(16, QStringLiteral("world,"), QStringLiteral("world"), 0);
    EXPECT_TRUE(hold.hold);
    // Compares addresses, not contents: a second call with the same key must return the same
    // stored gesture, not an equal copy.
    EXPECT_EQ(&list->gestureFor(16, QStringLiteral("world,"), QStringLiteral("world"), 0), &hold);
    // Runs the long press's action directly, without waiting for a real press, and it opens the
    // word as the second lexeme.
    hold.action();
    EXPECT_EQ(lexemes.size(), 2);
}

TEST_F(DevotionalPassageTest, OpenInBibleClosesTheSheetAndGoesToTheVerse)
{
    DevotionalTranslationIdProvider *provider = &translation;
    QStringList went;
    DevotionalVerseSheetDeps sheetDeps;
    sheetDeps.text = &text;
    sheetDeps.translation = provider;
    sheetDeps.go = [&went](QString location) { went << location; };
    sheetDeps.commentary = [](QString, int, int, QWidget *parent) { return new QWidget(parent); };
    auto *sheet = new DevotionalVerseSheet(QStringLiteral("john"), 3, 16, root.page, sheetDeps);
    EXPECT_EQ(sheet->titleText(), QStringLiteral("John 3:16"));
    bool closed = false;
    // Checked inside the signal, the one moment that shows the order: the sheet asks to close
    // while no navigation has happened yet.
    QObject::connect(sheet, &DevotionalVerseSheet::closeRequested, [&] {
        closed = true;
        EXPECT_TRUE(went.isEmpty()) << "closed first";
    });
    sheet->openInBible();
    EXPECT_TRUE(closed);
    ASSERT_EQ(went.size(), 1);
    // Just the beginning is compared, because the value after "flash=" is not fixed by this test.
    EXPECT_TRUE(went[0].startsWith(QStringLiteral("/bible?book=john&chapter=3&verse=16&drawer=open&flash="))) << went[0].toStdString();
    delete sheet;

    // A book the index lacks shows the index's first book.
    DevotionalVerseSheet other(QStringLiteral("tobit"), 1, 2, root.page, sheetDeps);
    // The fallback changes the book and keeps the numbers: tobit 1:2 becomes Genesis 1:2. The
    // passage reader differs, and names an unknown book by its id.
    EXPECT_EQ(other.titleText(), QStringLiteral("Genesis 1:2"));
}
