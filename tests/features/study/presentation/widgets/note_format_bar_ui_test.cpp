// The note format bar over a document: what each button shows for the caret or the
// selection, and the delta operations the note saves after a press, through the real
// link dialog and colour sheet.

#include "features/study/presentation/widgets/note_format_bar.h"

#include "features/study/presentation/widgets/note_color_sheet.h"
#include "features/study/presentation/widgets/note_link_dialog.h"
#include "features/study/presentation/widgets/note_text_document.h"
#include "shared/platform/motion_policy.h"
#include "shared/widgets/navigator_test_page.h"
#include "shared/widgets/route.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using TestSupport::pumpFrame;

namespace {

// Presses the buttons of a real NoteFormatBar attached to a text edit in a navigator window, and
// judges the result by the delta operations read back from the document. A test loads operations
// and a selection with open(), clicks a button and compares ops(). The link and colour buttons
// push a route first, so popup() looks up its dialog or sheet and the change arrives after a
// choice there. The window, edit and bar last for a whole test, so its cases run one after another
// on the same widgets: each reloads the document, and an opened popup has to be gone before the
// next case starts.
class NoteFormatBarTest : public ::testing::Test
{
protected:
    NoteFormatBarTest()
    {
        // The page owns the layout, the edit and the bar, so the raw pointers kept here need no
        // deletion and are valid as long as root is.
        auto *column = new QVBoxLayout(root.page);
        edit = new QTextEdit(root.page);
        column->addWidget(edit);
        bar = new NoteFormatBar(edit, {}, root.page);
        column->addWidget(bar);
        pumpFrame();
    }

    // Fills the document with the operations and selects [from, to) (a caret when equal).
    void open(const Json &ops, int from, int to)
    {
        fillNoteTextDocument(*edit->document(), ops);
        select(from, to);
    }

    // The first setPosition moves anchor and caret together, the second moves the caret alone, so
    // the caret ends at `to`. That end matters: the format reported for a selection is that of the
    // character before the caret. The cursor is a separate object, so nothing shows in the edit
    // until setTextCursor hands it over.
    void select(int from, int to)
    {
        QTextCursor cursor(edit->document());
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        edit->setTextCursor(cursor);
    }

    // Converts the document afresh on each call, so a waitFor that polls it sees a change made
    // after a click has returned.
    Json ops() const { return noteTextDocumentDelta(*edit->document()); }

    // Waits until the base route is the last one left, then runs a second of frames. A failed
    // ASSERT leaves this helper alone; the calling test carries on after it.
    void closeNoteFormatPopups()
    {
        ASSERT_TRUE(TestSupport::waitFor([&] { return root.navigator.routes().size() == 1; }));
        root.frames.advanceInFrames(std::chrono::seconds(1));
    }

    // The dialog or sheet of the top route, while one is open.
    template<typename T>
    T *popup() const
    {
        // Null has three causes: the base route is on top, the top route has no view yet, or that
        // view holds no child of type T. Callers assert on the result before using it.
        Route *top = root.navigator.topRoute();
        return top != root.navigator.routes().first() && top->view() ? top->view()->findChild<T *>() : nullptr;
    }

    // Declared before root so that the motion policy is in force when the window is built and
    // still is when it is destroyed.
    ScopedMotionPolicy motion{false};
    NavigatorWindow root{QSize(700, 500)};
    QTextEdit *edit;
    NoteFormatBar *bar;
};

Json noteFormatOps(std::initializer_list<Json> ops)
{
    // The array is filled by push_back because nested braces handed straight to Json may be read
    // as an object: a list whose elements are all pairs starting with a string becomes one.
    Json array = Json::array();
    for (const Json &op : ops) {
        array.push_back(op);
    }
    return array;
}

} // namespace

// Inline formats (bold, italic, strike) appear as attributes on the text operation, line formats
// (header, list, blockquote) on the operation of the newline that ends the line. Comparing the
// whole array also catches an attribute that was lost or spread to its neighbours.
TEST_F(NoteFormatBarTest, EachButtonTogglesItsAttributeAsTheSelectionStyleReportsIt)
{
    // The newline stands as its own operation when the text before it has attributes that it
    // lacks. After plain text the two merge, as in "plain bold\n".
    const Json line = Json{{"insert", "\n"}};
    struct Case
    {
        const char *what;
        Json before;
        int from;
        int to;
        NoteFormatBar::Button button;
        // Also fixes the state expected after the press, which is the opposite.
        bool activeBefore;
        Json after;
    };
    // Positions count characters from 0. "plain " is 6 long and "bold" 4, so 0 to 10 covers both
    // words and leaves the newline out. In "One\nTwo\n" the range 1 to 5 starts inside "One" and
    // ends after the "T" at 4: neither line is fully selected, yet both become bullets.
    const Case cases[] = {
        {"bold over a partly bold selection, ending bold, removes it all",
            noteFormatOps({{{"insert", "plain "}}, {{"insert", "bold"}, {"attributes", {{"bold", true}}}}, line}), 0, 10,
            NoteFormatBar::bold, true, noteFormatOps({{{"insert", "plain bold\n"}}})},
        {"bold over a selection ending plain sets it on all",
            noteFormatOps({{{"insert", "bold"}, {"attributes", {{"bold", true}}}}, {{"insert", " plain\n"}}}), 0, 10, NoteFormatBar::bold,
            false, noteFormatOps({{{"insert", "bold plain"}, {"attributes", {{"bold", true}}}}, line})},
        {"italic", noteFormatOps({{{"insert", "word\n"}}}), 0, 4, NoteFormatBar::italic, false,
            noteFormatOps({{{"insert", "word"}, {"attributes", {{"italic", true}}}}, line})},
        {"strike off", noteFormatOps({{{"insert", "word"}, {"attributes", {{"strike", true}, {"italic", true}}}}, line}), 0, 4,
            NoteFormatBar::strike, true, noteFormatOps({{{"insert", "word"}, {"attributes", {{"italic", true}}}}, line})},
        {"heading 1 on heading 1 makes a plain line",
            noteFormatOps({{{"insert", "Title"}}, {{"insert", "\n"}, {"attributes", {{"header", 1}}}}}), 2, 2, NoteFormatBar::heading1,
            true, noteFormatOps({{{"insert", "Title\n"}}})},
        {"heading 1 on heading 2 makes heading 1",
            noteFormatOps({{{"insert", "Title"}}, {{"insert", "\n"}, {"attributes", {{"header", 2}}}}}), 2, 2, NoteFormatBar::heading1,
            false, noteFormatOps({{{"insert", "Title"}}, {{"insert", "\n"}, {"attributes", {{"header", 1}}}}})},
        {"checklist on a ticked item removes the list",
            noteFormatOps({{{"insert", "Done"}}, {{"insert", "\n"}, {"attributes", {{"list", "checked"}}}}}), 1, 1,
            NoteFormatBar::checklist, true, noteFormatOps({{{"insert", "Done\n"}}})},
        {"checklist on a bullet line makes it unchecked",
            noteFormatOps({{{"insert", "Item"}}, {{"insert", "\n"}, {"attributes", {{"list", "bullet"}}}}}), 1, 1, NoteFormatBar::checklist,
            false, noteFormatOps({{{"insert", "Item"}}, {{"insert", "\n"}, {"attributes", {{"list", "unchecked"}}}}})},
        {"bullets on a plain line", noteFormatOps({{{"insert", "Item\n"}}}), 1, 1, NoteFormatBar::bullets, false,
            noteFormatOps({{{"insert", "Item"}}, {{"insert", "\n"}, {"attributes", {{"list", "bullet"}}}}})},
        {"bullets over two lines", noteFormatOps({{{"insert", "One\nTwo\n"}}}), 1, 5, NoteFormatBar::bullets, false,
            noteFormatOps({{{"insert", "One"}}, {{"insert", "\n"}, {"attributes", {{"list", "bullet"}}}}, {{"insert", "Two"}},
                {{"insert", "\n"}, {"attributes", {{"list", "bullet"}}}}})},
        {"quote on and the rest of the line kept",
            noteFormatOps({{{"insert", "Said"}}, {{"insert", "\n"}, {"attributes", {{"header", 2}}}}}), 0, 0, NoteFormatBar::quote, false,
            noteFormatOps({{{"insert", "Said"}}, {{"insert", "\n"}, {"attributes", {{"header", 2}, {"blockquote", true}}}}})},
        {"quote off", noteFormatOps({{{"insert", "Said"}}, {{"insert", "\n"}, {"attributes", {{"blockquote", true}}}}}), 0, 0,
            NoteFormatBar::quote, true, noteFormatOps({{{"insert", "Said\n"}}})},
    };
    for (const Case &c : cases) {
        open(c.before, c.from, c.to);
        EXPECT_EQ(bar->button(c.button)->isActive(), c.activeBefore) << c.what;
        bar->button(c.button)->click();
        EXPECT_EQ(ops(), c.after) << c.what << ": " << ops().dump();
        // A second look at the button shows that the bar refreshes after its own change, when the
        // caret has not been moved by the test.
        EXPECT_EQ(bar->button(c.button)->isActive(), !c.activeBefore) << c.what;
    }

    // At a caret, an inline format applies to the text typed next.
    open(noteFormatOps({{{"insert", "ab\n"}}}), 1, 1);
    bar->button(NoteFormatBar::bold)->click();
    EXPECT_TRUE(bar->button(NoteFormatBar::bold)->isActive());
    // With no selection, the press changes the edit's current format and leaves the text alone.
    // Passing that format on gives it to the X, which lands between a and b and splits the text
    // into three operations.
    edit->textCursor().insertText(QStringLiteral("X"), edit->currentCharFormat());
    EXPECT_EQ(ops(), noteFormatOps({{{"insert", "a"}}, {{"insert", "X"}, {"attributes", {{"bold", true}}}}, {{"insert", "b\n"}}}));
}

// Nothing but the caret moves between the checks, so the bar has to refresh on the cursor change
// itself.
TEST_F(NoteFormatBarTest, TheActiveStatesFollowTheCaretWithoutAPress)
{
    open(noteFormatOps({{{"insert", "plain "}}, {{"insert", "bold"}, {"attributes", {{"bold", true}, {"link", "https://a.org"}}}},
             {{"insert", "\n"}}, {{"insert", "Head"}}, {{"insert", "\n"}, {"attributes", {{"header", 2}}}}}),
        2, 2);
    struct Step
    {
        int caret;
        bool bold;
        bool link;
        bool heading2;
    };
    // "plain " fills 0 to 5, "bold" 6 to 9, its newline is 10 and "Head" starts at 11. Caret 10
    // stands after the last bold letter and before the newline, so it still reports bold and link.
    // The order switches states on, off and on again, so a stale one would show.
    for (const Step &step :
        {Step{8, true, true, false}, Step{3, false, false, false}, Step{13, false, false, true}, Step{10, true, true, false}}) {
        select(step.caret, step.caret);
        EXPECT_EQ(bar->button(NoteFormatBar::bold)->isActive(), step.bold) << step.caret;
        EXPECT_EQ(bar->button(NoteFormatBar::link)->isActive(), step.link) << step.caret;
        EXPECT_EQ(bar->button(NoteFormatBar::heading2)->isActive(), step.heading2) << step.caret;
    }
}

TEST_F(NoteFormatBarTest, TheLinkDialogStoresTheTrimmedTextAndABlankRemovesTheLink)
{
    // Serves both as a starting document and, compared by value in the loop, as the sign that the
    // dialog should open with the old address filled in.
    const Json linked = noteFormatOps({{{"insert", "word"}, {"attributes", {{"link", "https://old.org"}}}}, {{"insert", "\n"}}});
    struct Case
    {
        const char *what;
        Json before;
        const char *typed; // null: Remove
        Json after;
    };
    // Three spaces trim to nothing and act like Remove, while "  word " is stored as "word" with
    // no scheme added. The selection is the four letters, so the newline stays free of the link.
    const Case cases[] = {
        {"spaces only remove it", linked, "   ", noteFormatOps({{{"insert", "word\n"}}})},
        {"Remove removes it", linked, nullptr, noteFormatOps({{{"insert", "word\n"}}})},
        {"a word without a scheme is stored as it is", noteFormatOps({{{"insert", "word\n"}}}), "  word ",
            noteFormatOps({{{"insert", "word"}, {"attributes", {{"link", "word"}}}}, {{"insert", "\n"}}})},
    };
    for (const Case &c : cases) {
        open(c.before, 0, 4);
        bar->button(NoteFormatBar::link)->click();
        // The dialog is looked up in the top route's view, so a frame runs between the press and
        // the search.
        pumpFrame();
        NoteLinkDialog *dialog = popup<NoteLinkDialog>();
        ASSERT_NE(dialog, nullptr) << c.what;
        if (c.before == linked) {
            EXPECT_EQ(dialog->field()->text(), QStringLiteral("https://old.org")) << c.what;
        }
        if (c.typed) {
            dialog->field()->setText(QString::fromLatin1(c.typed));
            dialog->saveButton()->click();
        } else {
            dialog->removeButton()->click();
        }
        // Polled, since the document may change after the button's click has returned.
        ASSERT_TRUE(TestSupport::waitFor([&] { return ops() == c.after; })) << c.what << ": " << ops().dump();
        closeNoteFormatPopups();
    }

    // Dismissed: no change.
    open(linked, 0, 4);
    bar->button(NoteFormatBar::link)->click();
    pumpFrame();
    ASSERT_NE(popup<NoteLinkDialog>(), nullptr);
    TestSupport::pressEscape(&root.navigator);
    closeNoteFormatPopups();
    // An unchanged document gives nothing to wait for, so these 20 ms leave time for a late write
    // to appear before the comparison.
    TestSupport::pumpEventsFor(std::chrono::milliseconds(20));
    EXPECT_EQ(ops(), linked);
}

// Both buttons open the same kind of sheet; the button pressed decides whether the swatch sets
// "background" or "color".
TEST_F(NoteFormatBarTest, TheColourSheetSetsAndClearsTheHighlightOrTheTextColour)
{
    struct Case
    {
        const char *what;
        NoteFormatBar::Button button;
        // Index into the sheet's eight swatches: 0 is the first colour, 6 is green and 7 clears.
        int swatch;
        Json before;
        Json after;
    };
    const Case cases[] = {
        {"first swatch as highlight", NoteFormatBar::highlight, 0, noteFormatOps({{{"insert", "word\n"}}}),
            noteFormatOps({{{"insert", "word"}, {"attributes", {{"background", "#e5e7eb"}}}}, {{"insert", "\n"}}})},
        {"clear swatch as highlight keeps the colour", NoteFormatBar::highlight, 7,
            noteFormatOps({{{"insert", "word"}, {"attributes", {{"color", "#3b82f6"}, {"background", "#e5e7eb"}}}}, {{"insert", "\n"}}}),
            noteFormatOps({{{"insert", "word"}, {"attributes", {{"color", "#3b82f6"}}}}, {{"insert", "\n"}}})},
        {"green as text colour", NoteFormatBar::textColor, 6, noteFormatOps({{{"insert", "word\n"}}}),
            noteFormatOps({{{"insert", "word"}, {"attributes", {{"color", "#10b981"}}}}, {{"insert", "\n"}}})},
    };
    for (const Case &c : cases) {
        open(c.before, 0, 4);
        bar->button(c.button)->click();
        pumpFrame();
        NoteColorSheet *sheet = popup<NoteColorSheet>();
        ASSERT_NE(sheet, nullptr) << c.what;
        // Checked before at(), which must not be given an index past the end; index 7 needs all
        // eight.
        ASSERT_EQ(sheet->swatches().size(), 8);
        sheet->swatches().at(c.swatch)->click();
        ASSERT_TRUE(TestSupport::waitFor([&] { return ops() == c.after; })) << c.what << ": " << ops().dump();
        closeNoteFormatPopups();
    }
    // The alpha 0x40 is dropped, the hex digits are lower case, and 0x01 keeps its leading zero as
    // "01".
    EXPECT_EQ(noteColorValue(QColor(0xAB, 0x01, 0xEF, 0x40)), QStringLiteral("#ab01ef"));
}
