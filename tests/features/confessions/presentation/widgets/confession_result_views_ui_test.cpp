// The rows of the reader's results: the header with toggles, summary and bookmark, then
// the no-match line, the full text or one card per section, each card carrying its key.

#include "features/confessions/presentation/widgets/confession_result_views.h"

#include "features/confessions/domain/confession_reader_extras.h"
#include "features/confessions/presentation/widgets/confession_reader_controls.h"
#include "features/confessions/presentation/widgets/confession_source_attribution.h"
#include "services/assets/asset_source.h"
#include "shared/widgets/reader_scroll_view.h"

#include "features/confessions/application/confession_reader_store.h"
#include "features/confessions/presentation/widgets/confession_section_card.h"
#include "features/confessions/presentation/widgets/confession_view_toggles.h"
#include "services/preferences/preference_store.h"
#include "shared/widgets/widget_row.h"

#include "offline_confession_library.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// Two chapters of two sections. The ids run q1-1, q1-2, q2-1, q2-2, and the labels come from
// number * 10 + i, giving Q. 11, Q. 12, Q. 21 and Q. 22. Distinct ids matter because the anchor
// keys are looked up by them.
ConfessionDocument resultsDocument()
{
    ConfessionDocument document;
    document.meta.id = QStringLiteral("westminster-shorter-catechism");
    document.meta.title = QStringLiteral("Shorter Catechism");
    document.meta.abbreviation = QStringLiteral("WSC");
    document.meta.kind = QStringLiteral("catechism");
    for (int number = 1; number <= 2; ++number) {
        ConfessionChapter chapter;
        chapter.number = number;
        chapter.label = QStringLiteral("Part %1").arg(number);
        chapter.title = QStringLiteral("Title %1").arg(number);
        for (int i = 1; i <= 2; ++i) {
            ConfessionSection section;
            section.id = QStringLiteral("q%1-%2").arg(number).arg(i);
            section.chapter = number;
            section.label = QStringLiteral("Q. %1").arg(number * 10 + i);
            section.text = QStringLiteral("Justification is an act of free grace.");
            chapter.sections.append(section);
        }
        document.chapters.append(chapter);
    }
    return document;
}

// Holds the inputs together with what they point to. inputs.store is the address of a member and
// anchorKeyFor captures this, so a copied or moved fixture would still refer to the old one; the
// tests build it in place and change inputs directly.
struct ResultsFixture
{
    ResultsFixture()
    {
        inputs.document = resultsDocument();
        inputs.visibleSections = inputs.document.sections();
        inputs.store = &store;
        inputs.summaryCaption = QStringLiteral("Full Text");
        inputs.summaryHeading = QStringLiteral("2 chapters");
        inputs.wholeDocument = true;
        inputs.fontSize = 17;
        // Makes a key the first time an id is asked for and gives the same key back afterwards.
        // The tests can therefore compare a card's key with the one kept in the hash.
        inputs.anchorKeyFor = [this](const QString &id) {
            auto it = keys.find(id);
            if (it == keys.end())
                it = keys.insert(id, AnchorKey());
            return *it;
        };
    }

    MemoryPreferenceStore prefs;
    // Takes the address of prefs, so prefs must be declared first. Members are destroyed in
    // reverse order, which lets the store go before the preferences it uses.
    ConfessionReaderStore store{&prefs};
    QHash<QString, AnchorKey> keys;
    ConfessionResultViewsInputs inputs;
};

TEST(ConfessionResultViews, CardsCarryTheReadersKeysAndFullTextReplacesThem)
{
    ResultsFixture f;
    f.inputs.viewMode = ConfessionViewMode::sections;
    ConfessionResultViews cards = buildConfessionResultViews(f.inputs);
    // One header row and four section cards.
    ASSERT_EQ(cards.rows.size(), 5u);
    // Row 0 is the header, so the cards start at 1 and row i belongs to visibleSections[i - 1].
    for (int i = 1; i < 5; ++i) {
        // rows holds builder functions, not rows. Calling one makes a new row that the caller
        // owns.
        std::unique_ptr<ReaderRow> row = cards.rows[size_t(i)]();
        auto *card = dynamic_cast<ConfessionSectionCard *>(row.get());
        ASSERT_NE(card, nullptr);
        const QString id = f.inputs.visibleSections[i - 1].id;
        ASSERT_TRUE(card->spec().anchorKey);
        EXPECT_EQ(*card->spec().anchorKey, f.keys.value(id));
        EXPECT_TRUE(card->spec().chapterLabel) << "the whole document shows chapter headers";
    }

    f.inputs.viewMode = ConfessionViewMode::fullText;
    ConfessionResultViews full = buildConfessionResultViews(f.inputs);
    EXPECT_TRUE(full.plan.fullText);
    ASSERT_GT(full.rows.size(), 1u);
    // The built row is a temporary that lives until the end of this statement; the cast result is
    // compared with null and not kept. Row 1 is the first row after the header, where a card stood
    // in the sections mode.
    EXPECT_EQ(dynamic_cast<ConfessionSectionCard *>(full.rows[1]().get()), nullptr);
}

TEST(ConfessionResultViews, NoMatchKeepsTheSummaryRowAndNamesQuestions)
{
    ResultsFixture f;
    // The result builder does not search by itself here: the test supplies both the query and the
    // empty section list that such a query would leave.
    f.inputs.query = QStringLiteral("zzz");
    f.inputs.visibleSections = {};
    f.inputs.wholeDocument = false;
    ConfessionResultViews views = buildConfessionResultViews(f.inputs);
    // The header stays and a single message row takes the place of the results.
    ASSERT_EQ(views.rows.size(), 2u);
    std::unique_ptr<ReaderRow> header = views.rows[0]();
    // The static_cast is unchecked and relies on the header being a WidgetRow. The row owns the
    // view, so header must stay alive while headerView is used.
    QWidget *headerView = static_cast<WidgetRow *>(header.get())->view();
    EXPECT_EQ(headerView->findChild<ConfessionViewToggle *>(), nullptr);
    EXPECT_NE(headerView->findChild<QWidget *>(QStringLiteral("ConfessionReaderSectionSummary")), nullptr);
    std::unique_ptr<ReaderRow> line = views.rows[1]();
    auto *label = qobject_cast<QLabel *>(static_cast<WidgetRow *>(line.get())->view());
    ASSERT_NE(label, nullptr);
    // The fixture is a catechism, and the message speaks of questions.
    EXPECT_EQ(label->text(), "No matching questions found.");
}

TEST(ConfessionResultViews, BookmarkButtonTogglesTheDocument)
{
    ResultsFixture f;
    int toggles = 0;
    // The callback is a coroutine. Its body reaches the captured counter through the lambda
    // object, so that object has to live until the body has finished; f.inputs keeps it for the
    // whole test.
    f.inputs.onToggleDocumentBookmark = [&]() -> Task<> {
        ++toggles;
        co_return;
    };
    // The header builder needs the plan, which is taken from a full build of the same inputs so
    // that the two agree.
    const ConfessionResultPlan plan = buildConfessionResultViews(f.inputs).plan;
    std::unique_ptr<QWidget> header(buildConfessionResultHeader(f.inputs, plan));
    auto *bookmark = header->findChild<QToolButton *>(QStringLiteral("documentBookmark"));
    ASSERT_NE(bookmark, nullptr);
    EXPECT_EQ(bookmark->toolTip(), "Bookmark");
    EXPECT_FALSE(bookmark->property("bookmarked").toBool());
    bookmark->click();
    // The bookmark action is a task, so pending events are run before the count is checked.
    TestSupport::pumpEvents();
    EXPECT_EQ(toggles, 1);
    EXPECT_NE(header->findChild<ConfessionViewToggle *>(), nullptr);
    // None of the fixture's sections has modern text, so there is no second wording to switch to.
    EXPECT_EQ(header->findChild<ConfessionModernToggle *>(), nullptr) << "no modern text, no wording toggle";
}

} // namespace

namespace {

// The page's parts in one reader scroll view, as the reader stacks them.
class PageParts : public ReaderRowSource
{
public:
    // Row builders in page order. buildRow indexes this list without a bounds check, so indexes
    // must lie between 0 and rowCount() - 1, and the list must not change while a view is using
    // it.
    std::vector<std::function<std::unique_ptr<ReaderRow>()>> rows;
    int rowCount() const override { return int(rows.size()); }
    std::unique_ptr<ReaderRow> buildRow(int index) override { return rows[size_t(index)](); }
};

// Renders one state of the reader page to an image and saves it under the name. The section to
// show is derived from the query, chapter and selection, then the controls, the result rows and
// the attribution are joined into one list and laid out in a scroll view of the given size.
QImage grabPage(const ConfessionDocument &document, const QString &query, std::optional<int> chapter, ConfessionViewMode mode,
    const std::optional<QString> &selected, int width, int height, const QString &name)
{
    MemoryPreferenceStore prefs;
    ConfessionReaderStore store(&prefs);
    QHash<QString, AnchorKey> keys;
    const ConfessionReaderView view = confessionReaderDerive(selected, document, query, chapter, {});
    const ConfessionReaderSummary summary = confessionReaderSummary(document.chapters.size(), view.chapterInView.label,
        view.chapterInView.title, view.visibleSections.size(), query, view.wholeDocument);

    // The same field pointer is captured in the controls builder below, so building that row twice
    // would hand one line edit to two sets of controls.
    auto *field = new QLineEdit;
    field->setText(query);
    ConfessionReaderControlsInputs controls;
    controls.document = document;
    controls.wholeDocument = view.wholeDocument;
    controls.query = query;
    controls.searchField = field;
    controls.chapterInView = view.chapterInView;
    // Kinds without a quiz get an empty function, which leaves the quiz card out of the controls.
    controls.onOpenQuiz = isQuizzableConfessionKind(document.meta.kind) ? std::function<void()>([] {}) : std::function<void()>();

    ConfessionResultViewsInputs inputs;
    inputs.document = document;
    inputs.visibleSections = view.visibleSections;
    inputs.store = &store;
    inputs.summaryCaption = summary.caption;
    inputs.summaryHeading = summary.heading;
    // The results count as the whole document only when nothing is searched. For the
    // "justification" page this is false whatever view.wholeDocument says, while the controls
    // above get the unchanged value.
    inputs.wholeDocument = view.wholeDocument && query.isEmpty();
    inputs.query = query;
    inputs.viewMode = mode;
    inputs.selectedSectionId = selected;
    inputs.fontSize = 17;
    // operator[] inserts a default key for an unknown id, so a repeated request finds the stored
    // one.
    inputs.anchorKeyFor = [&keys](const QString &id) { return keys[id]; };

    PageParts parts;
    parts.rows.push_back([controls] { return std::make_unique<WidgetRow>(buildConfessionReaderControls(controls)); });
    // The reference binds to a member of the temporary result, which keeps the whole result alive
    // for the loop. The builders can therefore be moved out of it.
    for (auto &row : buildConfessionResultViews(inputs).rows)
        parts.rows.push_back(std::move(row));
    parts.rows.push_back([document] {
        QWidget *attribution = ConfessionSourceAttribution(document, false);
        // A document without attribution still gets a row, with an empty widget in it, because the
        // row needs a view to hold.
        return std::make_unique<WidgetRow>(attribution ? attribution : new QWidget);
    });

    QWidget frame;
    auto *layout = new QVBoxLayout(&frame);
    layout->setContentsMargins(20, 0, 20, 0);
    auto *page = new ReaderScrollView;
    // Far larger than either page height used here, so rows well beyond the visible part fall
    // within the cached range.
    page->setCacheExtent(100000);
    page->setSources(nullptr, &parts);
    layout->addWidget(page);
    frame.resize(width, height);
    frame.show();
    // Layout runs once to build the rows, then pending events are handled, then it runs again to
    // take in size changes those events may have caused.
    page->ensureLayout();
    TestSupport::pumpEvents();
    page->ensureLayout();
    const QImage image = TestSupport::renderWidget(&frame);
    TestSupport::saveGrab(image, name);
    // The view holds a plain pointer to parts, a local variable, so it is detached before the
    // function ends.
    page->setSources(nullptr, nullptr);
    return image;
}

} // namespace

// Grabs of the reader's page parts over the generated documents at the desktop and phone
// widths, for looking at them (grabs/confession-reader-*.png beside the test program).
TEST(ConfessionResultViews, GrabsOfTheGeneratedDocuments)
{
    REQUIRE_OPEN_DATA_ASSET("assets/confessions/westminster_confession.json");
    FileAssetSource assets({TestSupport::generatedAssetRoot()});
    OfflineConfessionLibrary offline(assets);
    const ConfessionDocument wcf = TestSupport::runTask(offline.library.loadDocument("westminster-confession"));
    const ConfessionDocument wsc = TestSupport::runTask(offline.library.loadDocument("westminster-shorter-catechism"));
    const ConfessionDocument scots = TestSupport::runTask(offline.library.loadDocument("scots-confession"));
    const ConfessionDocument collects = TestSupport::runTask(offline.library.loadDocument("bcp-1662-collects"));
    const ConfessionDocument nicene = TestSupport::runTask(offline.library.loadDocument("nicene-creed"));
    // value(1) returns a default section when the first chapter has fewer than two, so the id
    // would be empty instead of the index running out of range. first() does need a chapter to
    // exist.
    const QString selected = wcf.chapters.first().sections.value(1).id;
    for (const auto &[width, height] : QList<std::pair<int, int>>{{1136, 900}, {390, 844}}) {
        // The width goes into the file name, as in confession-reader-scots-1136 and
        // confession-reader-scots-390, so the second size does not overwrite the first.
        const QString suffix = QStringLiteral("-%1").arg(width);
        // Among these pages, this is the one limited to a single chapter and with a selected
        // section; the next one is the one with a search.
        grabPage(wcf, {}, 1, ConfessionViewMode::sections, selected, width, height, "confession-reader-wcf-1" + suffix);
        grabPage(wsc, "justification", std::nullopt, ConfessionViewMode::fullText, std::nullopt, width, height,
            "confession-reader-wsc" + suffix);
        grabPage(scots, {}, std::nullopt, ConfessionViewMode::fullText, std::nullopt, width, height, "confession-reader-scots" + suffix);
        grabPage(
            collects, {}, std::nullopt, ConfessionViewMode::sections, std::nullopt, width, height, "confession-reader-collects" + suffix);
        grabPage(nicene, {}, std::nullopt, ConfessionViewMode::fullText, std::nullopt, width, height, "confession-reader-nicene" + suffix);
    }
    EXPECT_FALSE(wcf.chapters.isEmpty());
}
