// The section picker and its preview: the whole letter first, a tile per section with its
// label and snippet, the sentence when the body cannot be read, what a preview confirmed
// answers (and that one confirmed after the picker went away chooses nothing), and the
// preview's text.

#include "shared/widgets/letter_section_picker.h"

#include "shared/state/letter_picker_rules.h"
#include "shared/widgets/navigator_test_page.h"

#include "letter_picker_fixture.h"
#include "ui_test_support.h"

#include <QPushButton>

using TestSupport::pumpFrame;
using TestSupport::waitFor;
using namespace std::chrono_literals;

namespace {

// Gives each test an installed letter and an open picker, with the answers gathered in a list.
// Members are destroyed in reverse order, so m_pickers goes before chosen, the list the pickers'
// callback appends to; swapping the two declarations would let a picker outlive the list it writes
// into.
class LetterSectionPickerTest : public LetterPickerFixture
{
protected:
    // Builds one generated letter row, replaces its sections with the given ones, installs it and
    // returns the letter as the catalog load reports it, so tests work with a letter that has been
    // through the library. An empty catalog would give a default Letter here rather than a
    // failure.
    Letter installOne(const Json &sections)
    {
        Json rows = letters(QStringLiteral("Clement"), 1, QStringLiteral("Clement of Rome"), QStringLiteral("Patristic"));
        rows[0]["body"]["sections"] = sections;
        install(QStringLiteral("clement"), rows);
        const LetterLibrary library = TestSupport::runTask(data.loadCatalog());
        return library.letters.value(0);
    }

    // Shows a picker and returns once it has stopped loading and a frame has passed, so callers
    // can read its tiles at once. The fixture keeps ownership: the returned pointer is valid until
    // its entry leaves m_pickers or the test ends. A load that times out is reported but does not
    // stop the test.
    _LetterSectionPicker *open(const Letter &letter, _LetterSectionPicker::Preview preview = {})
    {
        auto *picker = new _LetterSectionPicker(
            letter, data, [this](LetterSectionChoice choice) { chosen.append(choice); }, std::move(preview));
        picker->resize(420, 600);
        picker->show();
        m_pickers.emplace_back(picker);
        EXPECT_TRUE(waitFor([picker] { return !picker->loading(); }));
        pumpFrame();
        return picker;
    }

    QList<LetterSectionChoice> chosen;
    std::vector<std::unique_ptr<_LetterSectionPicker>> m_pickers;
};

} // namespace

TEST_F(LetterSectionPickerTest, TilesNameEverySectionByItsLabelOrPosition)
{
    // The four sections cover a label with spaces around it, a missing label, an empty one and a
    // blank one. The first is trimmed to "Greeting"; the other three fall back to their position
    // counted from 1, so the section with id 2 reads "Section 2". Tile 0 is the whole letter,
    // which puts section n at tiles()[n].
    const Letter letter = installOne(Json::parse(R"([
        {"id":"1","label":"  Greeting ","paragraphs":["  The church of God which sojourns at Rome.  "]},
        {"id":"2","paragraphs":["Second."]},
        {"id":"3","label":"","paragraphs":[]},
        {"id":"4","label":"   ","paragraphs":["Fourth."]}])"));
    _LetterSectionPicker *picker = open(letter);
    EXPECT_FALSE(picker->showsSpinner());
    EXPECT_EQ(picker->failureText(), QString());
    EXPECT_EQ(picker->tileTitles(), (QStringList{"Whole letter", "Greeting", "Section 2", "Section 3", "Section 4"}));
    EXPECT_EQ(picker->tileSubtitles(),
        (QStringList{"Link the entire letter", "The church of God which sojourns at Rome.", "Second.", QString(), "Fourth."}));
    // The section without paragraphs has a tile without subtitle.
    EXPECT_FALSE(picker->tiles()[3]->findChild<QWidget *>(QStringLiteral("LetterSectionTileSubtitle")));

    // The whole letter has no text to preview, so the tap answers directly and the count is
    // checked without waiting.
    TestSupport::tapCentre(picker->tiles()[0]->findChild<QWidget *>(QStringLiteral("LetterSectionTile")));
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen[0], LetterSectionChoice{}) << "the whole letter: neither id nor label";
}

TEST_F(LetterSectionPickerTest, ALetterWithoutSectionsOffersTheWholeLetterAndSaysWhy)
{
    const Letter withNone = installOne(Json::array());
    _LetterSectionPicker *picker = open(withNone);
    EXPECT_EQ(picker->tileTitles(), QStringList{"Whole letter"});
    EXPECT_EQ(picker->failureText(), kLetterSectionsUnavailable);
    EXPECT_FALSE(picker->showsSpinner());

    // A letter no installed collection holds has no body at all: the same.
    Letter stranger = withNone;
    // Changing nothing but the id leaves the picker with a well-formed letter whose body cannot be
    // found.
    stranger.id = QStringLiteral("nowhere");
    EXPECT_EQ(open(stranger)->failureText(), kLetterSectionsUnavailable);
}

TEST_F(LetterSectionPickerTest, AConfirmedPreviewChoosesTheSectionUnlessThePickerHasGone)
{
    const Letter letter = installOne(Json::parse(R"([{"id":"7","paragraphs":["Text."]}])"));
    QStringList previewedLabels;
    // Stands in for the preview sheet: it notes the label it was handed and confirms at once, so
    // the tap leads straight to a choice.
    _LetterSectionPicker *picker = open(letter, [&](QWidget *, QStringList, QString label) -> Task<std::optional<bool>> {
        previewedLabels.append(label);
        co_return true;
    });
    TestSupport::tapCentre(picker->tiles()[1]->findChild<QWidget *>(QStringLiteral("LetterSectionTile")));
    ASSERT_TRUE(waitFor([&] { return chosen.size() == 1; }));
    // The section has no label, so the choice carries the positional "Section 1" along with the id
    // "7"; the id is not derived from the position.
    EXPECT_EQ(chosen[0], (LetterSectionChoice{QStringLiteral("7"), QStringLiteral("Section 1")}));
    EXPECT_EQ(previewedLabels, QStringList{"Section 1"}) << "the preview carries the label the tile shows";

    // A preview that answers after its picker is gone.
    Promise<std::optional<bool>> answer;
    _LetterSectionPicker *second = open(letter, [&](QWidget *, QStringList, QString) -> Task<std::optional<bool>> {
        // A lambda's captures live in the closure, not in the coroutine frame, and the closure can
        // go away with the picker. Copying the future into a local before suspending means the
        // resumed coroutine no longer needs the captured reference.
        const SharedFuture<std::optional<bool>> waiting = answer.future();
        co_return co_await waiting;
    });
    TestSupport::tapCentre(second->tiles()[1]->findChild<QWidget *>(QStringLiteral("LetterSectionTile")));
    pumpFrame();
    // Destroys the second picker while its preview is still suspended. This has to come before
    // setValue, or the answer would reach a living picker and add a second choice; the count of 1
    // below is the first picker's.
    m_pickers.pop_back();
    answer.setValue(std::optional<bool>(true));
    pumpFrame();
    EXPECT_EQ(chosen.size(), 1);
}

TEST_F(LetterSectionPickerTest, ThePreviewShowsTheTextAndAnswersReferenceThisSection)
{
    NavigatorWindow root(QSize(420, 860));
    auto previewing = TestSupport::start(showLetterSectionPreview(root.page, {"First.", "  ", "Second."}, QStringLiteral("Greeting")));
    _SectionPreviewSheet *sheet = nullptr;
    ASSERT_TRUE(waitFor([&] { return (sheet = root.navigator.findChild<_SectionPreviewSheet *>()) != nullptr; }));
    EXPECT_EQ(sheet->text(), QStringLiteral("First.\n\nSecond."));
    // A second of frames before the click and another after it let the sheet finish opening and
    // closing before the result is awaited.
    root.frames.advance(1s);
    static_cast<QPushButton *>(sheet->referenceButton())->click();
    root.frames.advance(1s);
    ASSERT_TRUE(TestSupport::waitUntilReady(previewing, 5s));
    EXPECT_EQ(TestSupport::resultOf(previewing), std::optional<bool>(true));

    auto empty = TestSupport::start(showLetterSectionPreview(root.page, {" "}, QStringLiteral("Section 2")));
    // Blank paragraphs only: the sentence instead of a text.
    ASSERT_TRUE(waitFor([&] {
        // The first sheet may still be among the navigator's children, so the new one is
        // recognised by its text instead of taking the first match.
        for (_SectionPreviewSheet *shown : root.navigator.findChildren<_SectionPreviewSheet *>()) {
            if (shown->text() == kNoSectionText) {
                sheet = shown;
                return true;
            }
        }
        return false;
    }));
    root.frames.advance(1s);
    TestSupport::tapCentre(sheet->closeButton());
    root.frames.advance(1s);
    ASSERT_TRUE(TestSupport::waitUntilReady(empty, 5s));
    // EXPECT_FALSE on an optional asks whether it holds a value. Closing the sheet must give no
    // answer at all; an optional holding false would fail here.
    EXPECT_FALSE(TestSupport::resultOf(empty));
}

TEST_F(LetterSectionPickerTest, ShowingThePickerAnswersTheChoiceOrNoneWhenDismissed)
{
    const Letter letter = installOne(Json::parse(R"([{"id":"1","label":"Greeting","paragraphs":["Grace."]}])"));
    NavigatorWindow root(QSize(420, 860));
    auto choosing = TestSupport::start(showLetterSectionPicker(root.page, letter, &data));
    _LetterSectionPicker *picker = nullptr;
    ASSERT_TRUE(waitFor([&] {
        // The search is repeated on each poll, because the picker does not exist until the route
        // has built its page.
        picker = root.navigator.findChild<_LetterSectionPicker *>();
        return picker && !picker->loading();
    }));
    root.frames.advance(1s);
    TestSupport::tapCentre(picker->tiles()[0]->findChild<QWidget *>(QStringLiteral("LetterSectionTile")));
    root.frames.advance(1s);
    ASSERT_TRUE(TestSupport::waitUntilReady(choosing, 5s));
    // Choosing the whole letter is an optional that holds an empty choice, which is different from
    // the empty optional a dismissal gives below. Code that receives the result has to test for a
    // value first and look at the id afterwards.
    EXPECT_EQ(TestSupport::resultOf(choosing), std::optional<LetterSectionChoice>(LetterSectionChoice{}));

    auto dismissed = TestSupport::start(showLetterSectionPicker(root.page, letter, &data));
    root.frames.advance(1s);
    root.navigator.maybePop();
    root.frames.advance(1s);
    ASSERT_TRUE(TestSupport::waitUntilReady(dismissed, 5s));
    EXPECT_FALSE(TestSupport::resultOf(dismissed));
}
