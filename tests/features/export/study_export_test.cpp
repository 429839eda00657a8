/*
 * Checks the export rules without any widgets: a selection decides which kinds of content are
 * shown, and the confirmation text and the document are both derived from it. Selections are built
 * by replaying taps on a default one, which starts as all content and can never become empty.
 * Snapshots are filled by hand and passed straight to the counting and document functions, so no
 * store or file is involved. Dates are passed in as well, which keeps file names and headers the
 * same on every run.
 */
#include "features/export/application/study_export.h"

#include "data/bible_study_snapshot.h"

#include <gtest/gtest.h>

namespace {

// Starts from the default selection, so an empty list of taps returns all content.
StudyExportSelection exportSelectionAfter(const QStringList &taps)
{
    StudyExportSelection selection;
    for (const QString &key : taps) {
        selection.toggle(key);
    }
    return selection;
}

// Fills in a single-verse reference; any other field keeps its default.
BiblePassage exportPassage(const QString &id, const QString &book, int chapter, int verse, const QString &text)
{
    BiblePassage passage;
    passage.id = id;
    passage.reference.book = book;
    passage.reference.chapter = chapter;
    passage.reference.verseStart = verse;
    passage.text = text;
    return passage;
}

} // namespace

// The longest row goes through every rule: notes replaces all, topics joins it, the second notes
// leaves topics alone, and the second topics would leave nothing, so the selection returns to all.
// Tapping all clears the specific kinds, and tapping it when it is already alone changes nothing.
TEST(StudyExportTest, TogglingKeepsTheSelectionNeverEmptyAndAllAlone)
{
    struct Row
    {
        QStringList taps;
        QStringList keys;
    };
    const Row rows[] = {
        {{}, {"all"}},
        {{"topics"}, {"topics"}},
        {{"notes", "topics"}, {"notes", "topics"}},
        {{"notes", "topics", "notes"}, {"topics"}},
        {{"topics", "topics"}, {"all"}},
        {{"notes", "topics", "notes", "topics"}, {"all"}},
        {{"notes", "references", "all"}, {"all"}},
        {{"all"}, {"all"}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.taps.join(QLatin1Char(',')).toStdString());
        const StudyExportSelection selection = exportSelectionAfter(row.taps);
        EXPECT_EQ(selection.keys(), row.keys);
    }
    const StudyExportSelection all;
    EXPECT_TRUE(all.shows(StudyExportContent::notes));
    const StudyExportSelection notes = exportSelectionAfter({StudyExportContent::notes});
    EXPECT_TRUE(notes.shows(StudyExportContent::notes));
    EXPECT_FALSE(notes.shows(StudyExportContent::topics));
    // With notes chosen, asking for all answers false: shows() does not treat all as a wildcard in
    // the question, only in the selection.
    EXPECT_FALSE(notes.shows(StudyExportContent::all));
}

TEST(StudyExportTest, ConfirmationNamesTheFormatAndTheContents)
{
    EXPECT_EQ(studyExportConfirmation(StudyExportFormat::pdf, exportSelectionAfter({"notes", "topics"})),
        QStringLiteral("Your Bible study will be exported as PDF including notes, topics."));
    EXPECT_EQ(studyExportConfirmation(StudyExportFormat::text, StudyExportSelection()),
        QStringLiteral("Your Bible study will be exported as TEXT including all content."));
    EXPECT_EQ(studyExportConfirmation(StudyExportFormat::image, exportSelectionAfter({"references"})),
        QStringLiteral("Your Bible study will be exported as IMAGE including references."));
    // The extension does not always repeat the format's name: image gives png and text gives txt.
    // Month and day are padded to two digits.
    EXPECT_EQ(studyExportDefaultFileName(StudyExportFormat::image, QDate(2026, 3, 7)), QStringLiteral("Vellumar study 2026-03-07.png"));
    EXPECT_EQ(studyExportDefaultFileName(StudyExportFormat::text, QDate(2026, 3, 7)), QStringLiteral("Vellumar study 2026-03-07.txt"));
}

TEST(StudyExportTest, CountsLeavePassagesOutOfAll)
{
    BibleStudySnapshot snapshot;
    snapshot.passages = {exportPassage("p1", "John", 3, 16, "For God so loved")};
    snapshot.topics = {Topic{}, Topic{}};
    snapshot.references = {ReferenceLink{}};
    snapshot.notes = {StudyNote{}, StudyNote{}, StudyNote{}};
    const StudyExportCounts counts = StudyExportCounts::of(snapshot);
    EXPECT_EQ(counts.passages, 1);
    // 2 topics + 1 reference + 3 notes = 6. The passage has a count of its own and would make 7 if
    // it were added.
    EXPECT_EQ(counts.allContent(), 6);
}

TEST(StudyExportTest, DocumentHoldsTheChosenSectionsAsPlainText)
{
    BibleStudySnapshot snapshot;
    snapshot.passages = {exportPassage("p1", "John", 3, 16, "For God so loved the world"),
        exportPassage("p2", "Romans", 5, 8, "But God commendeth his love")};
    Topic grace;
    // Holds both a tag and an entity, so stripping the one or decoding the other would each change
    // the expected text.
    grace.name = QStringLiteral("Grace <b>&amp;</b>");
    grace.passageCount = 2;
    snapshot.topics = {grace};
    ReferenceLink link;
    link.fromPassageId = QStringLiteral("p1");
    link.toPassageId = QStringLiteral("p2");
    snapshot.references = {link};
    StudyNote note;
    note.passageId = QStringLiteral("p2");
    note.content = QStringLiteral("Love shown while we were yet sinners");
    snapshot.notes = {note};

    const StudyExportDocument all = buildStudyExportDocument(snapshot, StudyExportSelection(), QDate(2026, 12, 30));
    QStringList headings;
    for (const StudyExportSection &section : all.sections) {
        headings << section.heading;
    }
    // The sections come in this fixed order. Passages are part of the document for all content
    // although the count for all leaves them out.
    EXPECT_EQ(headings, (QStringList{"Passages", "Topics", "Cross-references", "Study notes"}));
    const QString text = all.toPlainText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Vellumar study export\n2026-12-30\n")));
    // Names stay text: markup is written as typed, never interpreted.
    EXPECT_TRUE(text.contains(QStringLiteral("Grace <b>&amp;</b> (2 passages)")));
    EXPECT_TRUE(text.contains(QStringLiteral("Love shown while we were yet sinners")));
    EXPECT_TRUE(text.contains(QStringLiteral(" → ")));

    const StudyExportDocument notesOnly
        = buildStudyExportDocument(snapshot, exportSelectionAfter({StudyExportContent::notes}), QDate(2026, 12, 30));
    // Choosing notes drops the passages section too, even though the note belongs to a passage.
    // The size is asserted first because front() needs a section to exist.
    ASSERT_EQ(notesOnly.sections.size(), 1);
    EXPECT_EQ(notesOnly.sections.front().heading, QStringLiteral("Study notes"));
}
