// The export page over its own study store: counts, the selection rules, the two dialogs
// with a chosen save path, and the files each format writes.

#include "features/export/presentation/screens/export_screen.h"

#include "features/export/presentation/study_export_writers.h"
#include "memory_study_repository.h"
#include "services/preferences/preference_store.h"
#include "services/study/bible_study_store.h"
#include "shared/widgets/navigator_test_page.h"
#include "shared/widgets/snack_host.h"
#include "test_support.h"
#include "ui_test_support.h"
#include "utils/clock.h"
#include "utils/scheduler.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPdfDocument>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using TestSupport::pumpFrame;
using TestSupport::runTask;

namespace {

// Each test builds a new fixture, so no store, folder or window state passes from one test to the
// next. Member order matters here: studies is built from the addresses of repository, clock and
// prefs, so those three are declared before it. The window comes last and is therefore destroyed
// first, while the store that a placed screen points to still exists.
class ExportScreenTest : public ::testing::Test
{
protected:
    // The page needs a layout before place() can add a screen to it. The snack host gets the
    // fixture's scheduler, which no test advances, so a snack's text can still be read after the
    // dialogs have been stepped through.
    ExportScreenTest()
    {
        window.page->setLayout(new QVBoxLayout);
        SnackHost::of(window.page).setScheduler(&scheduler);
    }

    // Call this before place(), which initializes the store over this repository. It leaves two
    // passages, one topic, one link and one note, and the tests' expected counts and texts rest on
    // exactly these.
    void fillStore()
    {
        BiblePassage john;
        john.id = QStringLiteral("john_3_16");
        john.reference = BibleReference{QStringLiteral("John"), 3, 16, std::nullopt};
        john.text = QStringLiteral("For God so loved the world");
        BiblePassage romans;
        romans.id = QStringLiteral("romans_5_8");
        romans.reference = BibleReference{QStringLiteral("Romans"), 5, 8, std::nullopt};
        repository.stored.passages = {john, romans};
        Topic grace;
        grace.id = QStringLiteral("grace");
        grace.name = QStringLiteral("Grace Abounding");
        // Set by hand to agree with the two passages above; nothing in this fixture ties a passage
        // to the topic.
        grace.passageCount = 2;
        repository.stored.topics = {grace};
        ReferenceLink link;
        link.id = QStringLiteral("l1");
        link.fromPassageId = john.id;
        link.toPassageId = romans.id;
        repository.stored.references = {link};
        StudyNote note;
        note.id = QStringLiteral("n1");
        note.passageId = romans.id;
        note.content = QStringLiteral("While we were yet sinners");
        repository.stored.notes = {note};
    }

    // Initializes the store first, so the screen is built over loaded data. The fixed date makes
    // the suggested file name predictable. Adding the screen to the page's layout makes it a child
    // of the page, so tests use the returned pointer without deleting it.
    ExportScreen *place()
    {
        runTask(studies.initialize());
        ExportScreenDeps deps;
        deps.study = &studies;
        deps.today = [] { return QDate(2026, 12, 30); };
        deps.fontFamily = [] { return QString(); };
        // Stands in for the system's save dialog. It captures the fixture, not a path, so savePath
        // is read at the moment of the export and a test can change it between two exports of the
        // same screen. The suggestion is recorded even when the returned path is empty.
        deps.chooseSavePath = [this](QWidget *, const QString &suggested, const QString &) {
            suggestions << suggested;
            return savePath;
        };
        auto *screen = new ExportScreen(deps);
        window.page->layout()->addWidget(screen);
        pumpFrame();
        return screen;
    }

    // Moves the frames on by 400 ms before looking, which gives a dialog time to open or close.
    // Hidden matches are passed over, because a dismissed dialog may still be in the widget tree
    // under the same name. Null means that none is visible, and the tests use that to check that a
    // dialog did not appear.
    QWidget *dialog(const QString &name)
    {
        pumpFrame();
        window.frames.advance(std::chrono::milliseconds(400));
        for (QWidget *open : window.navigator.findChildren<QWidget *>(name)) {
            if (open->isVisible()) {
                return open;
            }
        }
        return nullptr;
    }

    // Puts each label on a line of its own, so an expected sentence is found only if one label
    // holds all of it.
    QString dialogText(QWidget *open)
    {
        QStringList texts;
        for (QLabel *label : open->findChildren<QLabel *>()) {
            texts << label->text();
        }
        return texts.join(QLatin1Char('\n'));
    }

    // Presses a button found by its object name, not its caption, then lets the frames run so that
    // whatever follows the click is in place for the next lookup. A failed ASSERT_TRUE returns
    // from this helper only: the test is marked as failed, but the calling body carries on with
    // its next line.
    void answer(const QString &name, const QString &button)
    {
        QWidget *open = dialog(name);
        ASSERT_TRUE(open) << qPrintable(name);
        auto *action = open->findChild<QPushButton *>(button);
        ASSERT_TRUE(action) << qPrintable(button);
        action->click();
        pumpFrame();
        window.frames.advance(std::chrono::milliseconds(400));
        pumpFrame();
    }

    // Only joins the path and creates nothing, so a name with a subfolder gives a path whose
    // folder does not exist.
    QString fileIn(const QString &name) const { return QDir(folder.path()).filePath(name); }

    FakeScheduler scheduler;
    FakeClock clock;
    MemoryPreferenceStore prefs;
    MemoryStudyRepository repository;
    BibleStudyStore studies{BibleStudyStoreDeps{&repository, nullptr, &clock, nullptr, &prefs}};
    // Removes itself and the exported files when the fixture is destroyed.
    QTemporaryDir folder;
    // Empty until a test sets it, which to the screen is a cancelled save dialog.
    QString savePath;
    QStringList suggestions;
    NavigatorWindow window;
};

} // namespace

TEST_F(ExportScreenTest, EmptyStoreCountsZeroAndStillConfirmsAndSucceeds)
{
    ExportScreen *screen = place();
    for (_ContentOption *chip : screen->contentOptions()) {
        EXPECT_EQ(chip->count(), 0) << qPrintable(chip->label());
    }
    for (_SummaryRow *row : screen->summaryRows()) {
        EXPECT_EQ(row->value(), QStringLiteral("0")) << qPrintable(row->label());
    }
    savePath = fileIn(QStringLiteral("empty.pdf"));
    screen->handleExport();
    QWidget *confirm = dialog(QStringLiteral("ExportConfirmDialog"));
    ASSERT_TRUE(confirm);
    EXPECT_TRUE(dialogText(confirm).contains(QStringLiteral("Your Bible study will be exported as PDF including all content.")));
    answer(QStringLiteral("ExportConfirmDialog"), QStringLiteral("Export"));
    // The suggestion joins the Documents folder, the fixed date and the extension of the initial
    // PDF format. It is compared apart from savePath, since the file goes to the path the chooser
    // returned.
    EXPECT_EQ(suggestions,
        QStringList{QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                        .filePath(QStringLiteral("Vellumar study 2026-12-30.pdf"))});
    QWidget *success = dialog(QStringLiteral("ExportSuccessDialog"));
    ASSERT_TRUE(success);
    EXPECT_TRUE(dialogText(success).contains(QStringLiteral("Your study has been prepared for export!")));
    EXPECT_TRUE(QFile::exists(savePath));
    answer(QStringLiteral("ExportSuccessDialog"), QStringLiteral("Close"));
}

TEST_F(ExportScreenTest, ChosenContentsAndFormatNameTheConfirmationAndCancelStops)
{
    fillStore();
    ExportScreen *screen = place();
    // The first chip stands for all content: 1 topic + 1 link + 1 note = 3. The two passages are
    // not counted.
    EXPECT_EQ(screen->contentOptions().front()->count(), 3);
    screen->toggleContent(StudyExportContent::notes);
    screen->toggleContent(StudyExportContent::topics);
    EXPECT_FALSE(screen->contentOptions().front()->isSelected());
    screen->handleExport();
    QWidget *confirm = dialog(QStringLiteral("ExportConfirmDialog"));
    ASSERT_TRUE(confirm);
    EXPECT_TRUE(dialogText(confirm).contains(QStringLiteral("as PDF including notes, topics.")));
    answer(QStringLiteral("ExportConfirmDialog"), QStringLiteral("Cancel"));
    // Cancelling must stop before the path is asked for. The empty suggestions list shows that the
    // chooser was not called at all, which a missing success dialog alone would not prove.
    EXPECT_FALSE(dialog(QStringLiteral("ExportSuccessDialog")));
    EXPECT_TRUE(suggestions.isEmpty());

    screen->setFormat(StudyExportFormat::text);
    screen->handleExport();
    confirm = dialog(QStringLiteral("ExportConfirmDialog"));
    ASSERT_TRUE(confirm);
    EXPECT_TRUE(dialogText(confirm).contains(QStringLiteral("as TEXT including notes, topics.")));
    answer(QStringLiteral("ExportConfirmDialog"), QStringLiteral("Cancel"));

    // Both kinds are on at this point, so these taps take them off one by one. Removing the last
    // one falls back to all content instead of leaving nothing selected.
    screen->toggleContent(StudyExportContent::notes);
    screen->toggleContent(StudyExportContent::topics);
    EXPECT_EQ(screen->selection().keys(), QStringList{StudyExportContent::all});
    EXPECT_TRUE(screen->contentOptions().front()->isSelected());
}

TEST_F(ExportScreenTest, WritesTheChosenFileOrSaysItCouldNot)
{
    fillStore();
    ExportScreen *screen = place();
    screen->setFormat(StudyExportFormat::text);
    savePath = fileIn(QStringLiteral("study.txt"));
    screen->handleExport();
    answer(QStringLiteral("ExportConfirmDialog"), QStringLiteral("Export"));
    ASSERT_TRUE(dialog(QStringLiteral("ExportSuccessDialog")));
    answer(QStringLiteral("ExportSuccessDialog"), QStringLiteral("Close"));
    // Reads the file back from disk, so the check covers what was written and not only the success
    // dialog.
    QFile written(savePath);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(written.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("While we were yet sinners")));
    EXPECT_TRUE(text.contains(QStringLiteral("Grace Abounding")));
    // Nothing else of the page changed.
    EXPECT_EQ(screen->format(), StudyExportFormat::text);
    EXPECT_EQ(screen->selection().keys(), QStringList{StudyExportContent::all});

    // A cancelled save dialog: nothing more.
    savePath.clear();
    screen->handleExport();
    answer(QStringLiteral("ExportConfirmDialog"), QStringLiteral("Export"));
    EXPECT_FALSE(dialog(QStringLiteral("ExportSuccessDialog")));
    // A cancelled save is not a failure, so no snack may appear either. This has to be checked
    // before the failing export below, which leaves a snack behind.
    EXPECT_EQ(SnackHost::of(window.page).currentText(), QString());

    // A folder that does not exist cannot be written: the snack, no success.
    savePath = fileIn(QStringLiteral("missing/study.txt"));
    screen->handleExport();
    answer(QStringLiteral("ExportConfirmDialog"), QStringLiteral("Export"));
    EXPECT_FALSE(dialog(QStringLiteral("ExportSuccessDialog")));
    EXPECT_EQ(SnackHost::of(window.page).currentText(), ExportScreen::kFailureSnack);
}

TEST(StudyExportWritersTest, PdfReadsBackAndPngDecodesAtItsWidth)
{
    QTemporaryDir folder;
    StudyExportDocument document;
    document.title = QStringLiteral("Vellumar study export");
    document.date = QStringLiteral("2026-12-30");
    StudyExportSection notes{QStringLiteral("Study notes"), {}};
    // 120 lines are enough to spread the image export over several files, which the numbered names
    // below depend on.
    for (int i = 0; i < 120; ++i) {
        notes.lines << QStringLiteral("Romans 5:%1: a note of some length to fill the page").arg(i + 1);
    }
    document.sections << notes;

    const QString pdf = QDir(folder.path()).filePath(QStringLiteral("study.pdf"));
    const StudyExportWriteResult pdfResult = writeStudyExportPdf(document, pdf, QString());
    ASSERT_TRUE(pdfResult.ok);
    QPdfDocument reader;
    ASSERT_EQ(reader.load(pdf), QPdfDocument::Error::None);
    ASSERT_GE(reader.pageCount(), 1);
    EXPECT_EQ(reader.pageCount(), pdfResult.pages);
    EXPECT_TRUE(reader.getAllText(0).text().contains(QStringLiteral("Vellumar study export")));

    const QString png = QDir(folder.path()).filePath(QStringLiteral("study.png"));
    const StudyExportWriteResult pngResult = writeStudyExportPng(document, png, QString());
    ASSERT_TRUE(pngResult.ok);
    ASSERT_GT(pngResult.files.size(), 1);
    // With more than one image the chosen path serves as a pattern: study.png gives study-01.png
    // as the first file, and the result lists the names really written.
    EXPECT_EQ(pngResult.files.front(), QDir(folder.path()).filePath(QStringLiteral("study-01.png")));
    for (const QString &file : pngResult.files) {
        const QImage page(file);
        EXPECT_EQ(page.width(), kStudyExportImageWidth) << qPrintable(file);
    }

    // A title without sections fits one image, so the chosen path is used as it is, with no number
    // added.
    StudyExportDocument small;
    small.title = document.title;
    const StudyExportWriteResult one = writeStudyExportPng(small, png, QString());
    ASSERT_TRUE(one.ok);
    EXPECT_EQ(one.files, QStringList{png});
    EXPECT_EQ(QImage(png).width(), kStudyExportImageWidth);
}
