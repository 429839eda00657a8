/*
 * Runs the dialog that lists values put aside from a preference store, and the snack that leads to
 * it, against an in-memory store. The tests fill a key with a broken value and call
 * KeptAsideValues::keep, which leaves a copy under that key with "_damaged_v1" added; the dialog,
 * the snack and the checks then read the same store. File choice and confirmation come in through
 * KeptAsideDialog::Deps, so a test decides the answers. Whether copies were already told of in
 * this run is held by KeptAsideValues::instance(), outside the store, so tests that look for a
 * snack settle it with markAnnounced.
 */
#include "shared/widgets/kept_aside_dialog.h"

#include "services/preferences/kept_aside_values.h"
#include "services/preferences/preference_store.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/snack_host.h"
#include "test_support.h"
#include "ui_test_support.h"
#include "utils/clock.h"

#include <QAbstractButton>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Gathers what a user could read in the dialog. isVisibleTo asks whether a label would show if the
// dialog did, so labels hidden on purpose are left out even when the dialog itself is not on
// screen.
QStringList keptAsideTexts(QWidget *dialog)
{
    QStringList texts;
    for (QLabel *label : dialog->findChildren<QLabel *>()) {
        if (!label->text().isEmpty() && label->isVisibleTo(dialog)) {
            texts.append(label->text());
        }
    }
    return texts;
}

} // namespace

// Each copy shows by what it held, its size and when it was kept; "Save a copy…" writes the
// stored bytes as they are, and "Discard", once confirmed, removes the copy and its line.
TEST(KeptAsideDialogTest, ListsTheCopiesAndSavesOrDiscardsEach)
{
    MemoryPreferenceStore prefs;
    // The fixed local time becomes "3 May 2026, 10:21" in both lines below; being local, it reads
    // the same in whatever time zone the test runs.
    FakeClock clock(QDateTime(QDate(2026, 5, 3), QTime(10, 21), Qt::LocalTime));
    // Cut off in the middle of a string, so it is not valid JSON. Its length is 41 bytes, the "41
    // B" expected in the list.
    const QByteArray notes = QByteArrayLiteral("[{\"id\":\"vnote-1\",\"content\":\"Grace upon gr");
    prefs.setStoredRow(QStringLiteral("bible_verse_notes_user_1"), StoredRow{0, notes});
    KeptAsideValues::keep(prefs, QStringLiteral("bible_verse_notes_user_1"), QStringLiteral("Test"), QStringLiteral("cut short"), clock);
    // 3000 bytes divided by 1024 is 2.93, shown as "2.9 KB".
    prefs.setStoredRow(QStringLiteral("bible_markups_user_1"), StoredRow{99, QByteArray(3000, 'x')});
    KeptAsideValues::keep(prefs, QStringLiteral("bible_markups_user_1"), QStringLiteral("Test"), QStringLiteral("unknown kind"), clock);
    // Written straight under a copy's key, without keep, to stand for a copy that belongs to
    // user_2. The dialog is opened for user_1 and must neither list it nor remove it.
    prefs.setString(QStringLiteral("bible_passages_user_2_damaged_v1"), QStringLiteral("[1"));

    QTemporaryDir dir;
    QStringList offered;
    int asked = 0;
    bool confirm = false;
    KeptAsideDialog::Deps deps;
    deps.prefs = &prefs;
    deps.userNamespace = QStringLiteral("user_1");
    // Takes the place of asking the user for a file: it records the name the dialog proposes and
    // answers with a path in the temporary folder.
    deps.chooseFile = [&](QWidget *, const QString &name) {
        offered.append(name);
        return dir.filePath(name);
    };
    // Reads confirm at the moment of the question, through the reference, so the test can go from
    // refusing to agreeing without building a second dialog.
    deps.confirmDiscard = [&](QWidget *, QString) -> Task<bool> {
        ++asked;
        co_return confirm;
    };
    // Declared after the store, the folder and the flags, so the navigator and the dialog parented
    // to it are destroyed before the things their callbacks refer to.
    Navigator navigator;
    navigator.resize(700, 600);
    auto *dialog = new KeptAsideDialog(deps, &navigator);
    dialog->resize(520, 400);
    navigator.show();
    TestSupport::pumpFrame();

    ASSERT_EQ(dialog->copies().size(), 2) << "another user's copy is not shown";
    const QStringList texts = keptAsideTexts(dialog);
    for (const char *text : {"Highlights", "2.9 KB \u00b7 kept 3 May 2026, 10:21", "Verse notes", "41 B \u00b7 kept 3 May 2026, 10:21"}) {
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text << " in " << texts.join(u'|').toStdString();
    }
    TestSupport::saveGrab(TestSupport::renderWidget(dialog), QStringLiteral("kept_aside_dialog"));

    // A save is finished when click() returns: the names and files are checked next with no frame
    // pumped. A discard waits for an answer first, hence the pumpFrame after those clicks.
    static_cast<QAbstractButton *>(dialog->saveButton(QStringLiteral("bible_verse_notes_user_1_damaged_v1")))->click();
    static_cast<QAbstractButton *>(dialog->saveButton(QStringLiteral("bible_markups_user_1_damaged_v1")))->click();
    EXPECT_EQ(offered, (QStringList{"bible_verse_notes_user_1_damaged_v1.json", "bible_markups_user_1_damaged_v1.bin"}));
    QFile saved(dir.filePath(offered[0]));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // Compared byte for byte, so a save that parsed, repaired or re-encoded the cut-off text would
    // fail here.
    EXPECT_EQ(saved.readAll(), notes);
    EXPECT_EQ(QFileInfo(dir.filePath(offered[1])).size(), 3000);

    // Not confirmed: nothing goes.
    static_cast<QAbstractButton *>(dialog->discardButton(QStringLiteral("bible_markups_user_1_damaged_v1")))->click();
    TestSupport::pumpFrame();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(dialog->copies().size(), 2);
    confirm = true;
    for (const QString &copy : {QStringLiteral("bible_markups_user_1_damaged_v1"), QStringLiteral("bible_verse_notes_user_1_damaged_v1")}) {
        static_cast<QAbstractButton *>(dialog->discardButton(copy))->click();
        TestSupport::pumpFrame();
        // Looks in the store itself, since a line gone from the dialog would not prove that the
        // copy was removed.
        EXPECT_FALSE(prefs.contains(copy));
    }
    EXPECT_TRUE(dialog->copies().isEmpty());
    EXPECT_TRUE(keptAsideTexts(dialog).contains(KeptAsideDialog::kEmpty));
    EXPECT_TRUE(prefs.contains(QStringLiteral("bible_passages_user_2_damaged_v1")));
}

// Copies made during the run are told of once, by one snack whose action opens the dialog.
TEST(KeptAsideDialogTest, OneSnackTellsOfTheCopiesMadeAndOpensTheDialog)
{
    MemoryPreferenceStore prefs;
    // The record of what was kept is shared by the whole process. Copies kept by a test that ran
    // earlier in it would otherwise raise a snack at the first announceKeptAside below.
    KeptAsideValues::instance().markAnnounced();
    Navigator navigator;
    navigator.resize(900, 700);
    navigator.push(new PageRoute([](PageRoute &) { return new QWidget; }));
    navigator.show();
    TestSupport::pumpFrame();
    QWidget *page = navigator.topRoute()->view();
    announceKeptAside(page, &prefs);
    EXPECT_FALSE(SnackHost::of(page).isShowing()) << "nothing was kept aside";

    for (const char *key : {"bible_verse_notes_user_1", "bible_markups_user_1"}) {
        prefs.setString(QString::fromLatin1(key), QStringLiteral("[{"));
        KeptAsideValues::keep(prefs, QString::fromLatin1(key), QStringLiteral("Test"), QStringLiteral("cut short"));
    }
    announceKeptAside(page, &prefs);
    // The second call must add nothing: the first has already told of both copies, so one snack
    // shows and the queue stays at 0.
    announceKeptAside(page, &prefs);
    SnackHost &snacks = SnackHost::of(page);
    ASSERT_TRUE(snacks.isShowing());
    EXPECT_EQ(snacks.currentText(), kKeptAsideSnackText);
    EXPECT_EQ(snacks.queued(), 0) << "one snack for both";

    QAbstractButton *show = nullptr;
    for (QAbstractButton *button : snacks.findChildren<QAbstractButton *>()) {
        if (button->text() == kKeptAsideSnackAction) {
            show = button;
        }
    }
    ASSERT_NE(show, nullptr);
    show->click();
    ASSERT_TRUE(TestSupport::waitFor([&] { return navigator.findChild<KeptAsideDialog *>() != nullptr; }));
    EXPECT_EQ(navigator.findChild<KeptAsideDialog *>()->copies().size(), 2);
}

// At a start, the copies of earlier runs that the user has neither saved to a file nor
// discarded bring the snack back; a saved copy stays listed, marked saved, and asks no more.
TEST(KeptAsideDialogTest, EachStartTellsOfTheCopiesNotYetSavedOrDiscarded)
{
    MemoryPreferenceStore prefs;
    prefs.setString(QStringLiteral("bible_verse_notes_user_1"), QStringLiteral("[{"));
    KeptAsideValues::keep(prefs, QStringLiteral("bible_verse_notes_user_1"), QStringLiteral("Test"), QStringLiteral("cut short"));
    prefs.setString(QStringLiteral("bible_passages_user_2_damaged_v1"), QStringLiteral("[1"));
    // Told of in the run that made it.
    KeptAsideValues::instance().markAnnounced();

    // Plays one start of the app: a new navigator and page over the same store, so what carries
    // over is the store and the process-wide record. It answers whether the snack showed. Copies
    // made since the last start must be marked announced beforehand, or the first check inside
    // fails.
    const auto start = [&prefs](const char *what) {
        SCOPED_TRACE(what);
        Navigator navigator;
        navigator.resize(900, 700);
        navigator.push(new PageRoute([](PageRoute &) { return new QWidget; }));
        navigator.show();
        TestSupport::pumpFrame();
        QWidget *page = navigator.topRoute()->view();
        announceKeptAside(page, &prefs);
        EXPECT_FALSE(SnackHost::of(page).isShowing()) << "nothing new was kept aside in this run";
        announceKeptAsideAtStart(page, &prefs);
        announceKeptAsideAtStart(page, &prefs);
        EXPECT_EQ(SnackHost::of(page).queued(), 0) << "one snack at most";
        const bool shown = SnackHost::of(page).isShowing() && SnackHost::of(page).currentText() == kKeptAsideSnackText;
        return shown;
    };
    EXPECT_TRUE(start("a copy from an earlier run"));
    // Having shown the snack does not count as dealing with the copy; an unsaved one brings it
    // back at the next start.
    EXPECT_TRUE(start("dismissed, then a later start"));

    QTemporaryDir dir;
    KeptAsideDialog::Deps deps;
    deps.prefs = &prefs;
    deps.userNamespace = QStringLiteral("user_1");
    deps.chooseFile = [&dir](QWidget *, const QString &name) { return dir.filePath(name); };
    Navigator navigator;
    navigator.resize(700, 600);
    auto *dialog = new KeptAsideDialog(deps, &navigator);
    navigator.show();
    TestSupport::pumpFrame();
    static_cast<QAbstractButton *>(dialog->saveButton(QStringLiteral("bible_verse_notes_user_1_damaged_v1")))->click();
    TestSupport::pumpFrame();
    ASSERT_EQ(dialog->copies().size(), 1);
    EXPECT_TRUE(dialog->copies().first().saved);
    EXPECT_TRUE(keptAsideTexts(dialog).join(u'|').contains(KeptAsideDialog::kSavedMark)) << keptAsideTexts(dialog).join(u'|').toStdString();
    // At this point user_1's only copy is saved and the only unsaved one is user_2's, so a snack
    // here would mean that one of the two was wrongly counted.
    EXPECT_FALSE(start("saved to a file")) << "another user's copy is not this user's to be told of";
    EXPECT_EQ(KeptAsideValues::copiesFor(prefs, QStringLiteral("user_1")).size(), 1) << "a saved copy stays until discarded";

    // A copy kept later asks again; once discarded, nothing does.
    prefs.setString(QStringLiteral("bible_markups_user_1"), QStringLiteral("[{"));
    KeptAsideValues::keep(prefs, QStringLiteral("bible_markups_user_1"), QStringLiteral("Test"), QStringLiteral("cut short"));
    KeptAsideValues::instance().markAnnounced();
    EXPECT_TRUE(start("a new copy"));
    // Removes the copy without going through the dialog. What is left for user_1 is the notes
    // copy, already saved, so the next start stays quiet.
    KeptAsideValues::discard(prefs, QStringLiteral("bible_markups_user_1_damaged_v1"));
    EXPECT_FALSE(start("the new copy discarded"));
}
