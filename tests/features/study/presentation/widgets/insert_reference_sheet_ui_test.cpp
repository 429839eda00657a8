// The insert-reference sheet over the generated KJV: the preview and the Bible block it
// inserts, references the translation lacks, the commentary row without a verse, the
// lexicon dialog's number and a hymn without an author.

#include "features/study/presentation/widgets/insert_reference_sheet.h"

#include "features/study/presentation/widgets/insert_reference_rows.h"
#include "features/study/presentation/widgets/reference_source_pickers.h"
#include "generated_kjv_text.h"
#include "services/asset_packs/asset_packs.h"
#include "services/word_study/lexicon_service.h"
#include "shared/platform/motion_policy.h"
#include "shared/widgets/navigator_test_page.h"
#include "shared/widgets/sheet_host.h"
#include "shared/widgets/snack_host.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using TestSupport::pumpFrame;

namespace {

// Opens the real sheet on a navigator page and follows one answer from a typed reference or a
// source row to the block its future yields. The future stays pending while the sheet is open, so
// a test acts on the sheet first and waits for the future afterwards. Failures show up as a snack
// on the same page and leave the future pending. The lexicon service is given addresses of the
// asset source and the change notifier, so both are declared before it.
class InsertReferenceSheetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!kjv.available()) {
            GTEST_SKIP() << "the KJV was not generated";
        }
        // The translation is loaded before a sheet opens, so previews and lookups have its text
        // from the start.
        TestSupport::runTask(kjv.text.loadBibleData(QStringLiteral("kjv")));
    }

    InsertReferenceDeps deps()
    {
        InsertReferenceDeps d;
        d.texts = &kjv.text;
        d.lexicons = &lexicons;
        return d;
    }

    // Dependencies without texts mean the fixture's own are used. A test that overrides a picker
    // must therefore start from deps(), or its override is replaced along with the rest.
    SharedFuture<std::optional<NoteBlock>> open(std::optional<NoteVerseContext> verse = std::nullopt, InsertReferenceDeps given = {})
    {
        if (!given.texts) {
            given = deps();
        }
        auto future = TestSupport::start(showInsertReferenceSheet(root.page, QStringLiteral("kjv"), verse, given));
        pumpFrame();
        return future;
    }

    // Gives null when the top route is no sheet or has no panel yet, so it also tells whether the
    // sheet is still open.
    InsertReferenceSheet *sheet() const
    {
        auto *route = qobject_cast<SheetRoute *>(root.top());
        return route && route->panel() ? route->panel()->findChild<InsertReferenceSheet *>() : nullptr;
    }

    QString snack() { return SnackHost::of(root.page).currentText(); }

    ScopedMotionPolicy motion{false};
    TestSupport::GeneratedKjvText kjv;
    FileAssetSource assets{{TestSupport::generatedAssetRoot()}};
    AssetPackChanges changes;
    LexiconService lexicons{LexiconServiceDeps{&assets, nullptr, nullptr, nullptr, &changes}};
    NavigatorWindow root{QSize(800, 900)};
};

} // namespace

TEST_F(InsertReferenceSheetTest, ATypedReferenceIsPreviewedAndInsertedWithItsText)
{
    auto future = open();
    InsertReferenceSheet *shown = sheet();
    ASSERT_TRUE(shown);
    EXPECT_FALSE(shown->previewRow()->isVisible());
    shown->field()->setText(QStringLiteral("not a reference"));
    // Text that doesn't parse as a reference leaves the row hidden, so there is nothing to tap.
    EXPECT_FALSE(shown->previewRow()->isVisible());
    shown->field()->setText(QStringLiteral("John 3:16"));
    EXPECT_TRUE(shown->previewRow()->isVisible());
    EXPECT_EQ(shown->previewRow()->text(), QStringLiteral("Insert John 3:16 (KJV)"));
    TestSupport::grabBoth(root.navigator.window(), QStringLiteral("insert_reference_sheet"));
    TestSupport::tapCentre(shown->previewRow());
    // The verse text is fetched after the tap, so the block arrives later than the tap itself.
    ASSERT_TRUE(TestSupport::waitUntilReady(future, std::chrono::seconds(5)));
    const std::optional<NoteBlock> block = TestSupport::resultOf(future);
    ASSERT_TRUE(block);
    EXPECT_EQ(block->source, NoteEmbedSource::bible);
    EXPECT_EQ(block->label, QStringLiteral("John 3:16 (KJV)"));
    EXPECT_EQ(block->ref["verseStart"], 16);
    // A single verse is stored as a range that starts and ends on 16.
    EXPECT_EQ(block->ref["verseEnd"], 16);
    EXPECT_EQ(block->snapshot, TestSupport::runTask(kjv.text.getVerse(QStringLiteral("john"), 3, 16, QStringLiteral("kjv"))).trimmed());

    auto range = open();
    sheet()->field()->setText(QStringLiteral("Romans 8:28-30"));
    // Return in the field does the same as tapping the preview row.
    QTest::keyClick(sheet()->field(), Qt::Key_Return);
    ASSERT_TRUE(TestSupport::waitUntilReady(range, std::chrono::seconds(5)));
    ASSERT_TRUE(TestSupport::resultOf(range));
    // A range puts the verse number before the text, here 28, while the single verse above is
    // stored as its bare trimmed text.
    EXPECT_TRUE(TestSupport::resultOf(range)->snapshot.startsWith(QStringLiteral("28 ")))
        << TestSupport::resultOf(range)->snapshot.toStdString();
}

TEST_F(InsertReferenceSheetTest, WhatCannotBeFoundShowsItsSentenceAndTheSheetStaysOpen)
{
    auto future = open();
    InsertReferenceSheet *shown = sheet();
    ASSERT_TRUE(shown);
    // The reference is well formed but John 3 has 36 verses, so it gets a preview and fails when
    // its text is looked up.
    shown->field()->setText(QStringLiteral("John 3:99"));
    TestSupport::tapCentre(shown->previewRow());
    ASSERT_TRUE(TestSupport::waitFor([&] { return snack() == QStringLiteral("Couldn't find that reference."); }));
    // The same pointer shows that the first sheet stayed, not that a new one was opened in its
    // place.
    EXPECT_EQ(sheet(), shown);
    EXPECT_FALSE(shown->isBusy());
    EXPECT_TRUE(shown->field()->isEnabled());
    // The typed text is kept and the field is enabled again, so the reader can correct the verse
    // without starting over.
    EXPECT_EQ(shown->field()->text(), QStringLiteral("John 3:99"));
    SnackHost::hideCurrent(root.page);

    // Commentaries without the note's verse.
    ASSERT_EQ(shown->sourceRows().size(), 4);
    // The rows are found by position: hymns are 0, commentaries 2 and the lexicon 3.
    InsertSourceRow *commentaries = shown->sourceRows().at(2);
    EXPECT_EQ(commentaries->title(), QStringLiteral("Commentaries"));
    EXPECT_EQ(commentaries->subtitle(), QStringLiteral("Open a verse to attach its commentary"));
    TestSupport::tapCentre(commentaries);
    ASSERT_TRUE(TestSupport::waitFor([&] { return snack() == QStringLiteral("Open a verse to insert its commentary."); }));
    SnackHost::hideCurrent(root.page);
    // Neither failure has answered the caller, which would have closed the sheet.
    EXPECT_FALSE(future.isReady());
}

TEST_F(InsertReferenceSheetTest, LexiconNumbersAndHymnsBecomeTheirBlocks)
{
    if (!assets.exists(QStringLiteral("assets/lexicons/greek-primary.json"))) {
        GTEST_SKIP() << "the lexicons were not generated";
    }
    // The replaced dialog reads this variable by reference each time it is asked, so changing it
    // later gives the second tap another answer.
    QString answer = QStringLiteral("G12345");
    InsertReferenceDeps given = deps();
    given.askStrongNumber = [&answer](QWidget *) -> Task<std::optional<QString>> { co_return QString(answer); };
    // Checks the line handed to the picker and returns a hymn whose author is never set.
    given.pickHymn = [](QWidget *, QString line) -> Task<std::optional<Hymn>> {
        EXPECT_EQ(line, QStringLiteral("Insert into a note"));
        Hymn hymn;
        hymn.id = QStringLiteral("old-hundredth");
        hymn.title = QStringLiteral("All People That on Earth Do Dwell");
        co_return hymn;
    };
    auto future = open(NoteVerseContext{QStringLiteral("John"), 3, 16}, given);
    InsertReferenceSheet *shown = sheet();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->sourceRows().at(2)->subtitle(), QStringLiteral("On John 3:16"));
    // G12345 has no entry, so the sheet shows a snack and stays open. The retry below then answers
    // the same future.
    TestSupport::tapCentre(shown->sourceRows().at(3));
    ASSERT_TRUE(TestSupport::waitFor([&] { return snack() == QStringLiteral("Couldn't find that Strong's number."); }));
    SnackHost::hideCurrent(root.page);

    answer = QStringLiteral("g26");
    TestSupport::tapCentre(shown->sourceRows().at(3));
    ASSERT_TRUE(TestSupport::waitUntilReady(future, std::chrono::seconds(5)));
    ASSERT_TRUE(TestSupport::resultOf(future));
    // The lookup stores the number with a capital and four digits, so g26 becomes G0026.
    EXPECT_EQ(TestSupport::resultOf(future)->ref["strong"], "G0026");

    auto hymn = open(std::nullopt, given);
    TestSupport::tapCentre(sheet()->sourceRows().at(0));
    ASSERT_TRUE(TestSupport::waitUntilReady(hymn, std::chrono::seconds(5)));
    ASSERT_TRUE(TestSupport::resultOf(hymn));
    EXPECT_EQ(TestSupport::resultOf(hymn)->label, QStringLiteral("All People That on Earth Do Dwell"));
    // An unset author leaves the key out altogether instead of storing an empty value.
    EXPECT_FALSE(TestSupport::resultOf(hymn)->ref.contains("author"));
}

TEST_F(InsertReferenceSheetTest, TheLexiconDialogAnswersTheTrimmedNumberInCapitals)
{
    auto answer = TestSupport::start(showLexiconRefDialog(root.page));
    pumpFrame();
    auto *dialog = root.navigator.findChild<LexiconRefDialog *>();
    ASSERT_TRUE(dialog);
    QTest::keyClicks(dialog->field(), QStringLiteral(" g26 "));
    // Capitals are applied while typing, but the spaces stay until the answer is given, so the
    // cursor isn't disturbed by trimming.
    EXPECT_EQ(dialog->field()->text(), QStringLiteral(" G26 "));
    dialog->lookUpButton()->click();
    ASSERT_TRUE(TestSupport::waitUntilReady(answer, std::chrono::seconds(5)));
    // The dialog trims but doesn't pad with zeros. That is left to the lookup, which turned g26
    // into G0026 in the test above.
    EXPECT_EQ(TestSupport::resultOf(answer), QStringLiteral("G26"));
}
