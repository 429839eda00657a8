// The reference side of the study workspace over passages of the generated KJV: the diagram
// painter with its flow and glow, the panel views, the connected card (ticks, topics, the
// edit and delete dialogs, the swipe, its actions), the list with its desktop columns and
// cross references, the narrow body's tabs and the selection bar with its runs.

#include "features/study/presentation/widgets/connected_references_list.h"

#include "bootstrap/feature_views.h"
#include "cross_reference_backend.h"
#include "features/analytics/presentation/widgets/topic_reference_bars.h"
#include "features/analytics/presentation/widgets/topics_by_reference_radar.h"
#include "features/study/application/add_reference_rules.h"
#include "features/study/presentation/widgets/connected_reference_row.h"
#include "features/study/presentation/widgets/connected_selection_bar.h"
#include "features/study/presentation/widgets/cross_reference_list.h"
#include "features/study/presentation/widgets/diagram_panel_views.h"
#include "features/study/presentation/widgets/reference_diagram_painter.h"
#include "generated_kjv_text.h"
#include "memory_study_repository.h"
#include "services/bible/translation_store.h"
#include "services/preferences/preference_store.h"
#include "services/study/bible_study_store.h"
#include "shared/navigation/app_router.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/navigator_test_page.h"
#include "shared/widgets/segmented_tabs.h"
#include "shared/widgets/settings_switch_row.h"
#include "shared/widgets/swipe_to_delete.h"
#include "study_samples.h"
#include "study_store_test_access.h"
#include "test_support.h"
#include "theme/color_conversion.h"
#include "ui_test_support.h"
#include "utils/animation_controller.h"
#include "utils/async.h"

#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using TestSupport::pumpFrame;
using TestSupport::runTask;

namespace {

// A sheet that closes at once.
Task<> connectedTestSheet()
{
    // The co_return makes this function a coroutine, so the caller gets a real Task that ends
    // without suspending. A run that awaits the sheet can therefore be driven to its end with no
    // dialog to close.
    co_return;
}

// The screen's part: it owns the selection, toggles it by the rule and tells its views.
struct ConnectedTestSelectionHost
{
    // The handler captures `this`, so the host must stay where it was built: a copy or move would
    // leave the handler toggling the old object's ids.
    ConnectedTestSelectionHost()
    {
        selection.onToggle = [this](const QString &id) {
            // The ids change before `changed` is called, so a view that refreshes itself in the
            // callback reads the new selection. The rule may also leave the list as it was, for
            // example when six are already ticked, and the callback still runs.
            toggleStudyRefId(selection.selectedIds, id);
            if (changed) {
                changed();
            }
        };
    }
    // Passed to the selection bar as its way to drop the ticks. It empties the list first and
    // notifies afterwards, so the rows redraw unticked.
    void clear()
    {
        selection.selectedIds.clear();
        if (changed) {
            changed();
        }
    }

    StudyRefSelection selection;
    std::function<void()> changed;
};

// SetUp stores five links around John 3:16, and the tests read them back through links(), linkTo()
// and rowTo(). A test then calls showList() at most once, works on the rows, and calls settle()
// before it looks at the outcome. The openers in deps() write down what they were given instead of
// showing a sheet.
class ConnectedReferencesTest : public ::testing::Test, protected CrossReferenceBackend
{
protected:
    // The store keeps the addresses of the repository, the preferences and the KJV text. These are
    // declared above it, so they are built before it and destroyed after it; moving `store` higher
    // in the member list would break that.
    ConnectedReferencesTest()
        : translations(prefs)
        , store(BibleStudyStoreDeps{&repository, nullptr, nullptr, nullptr, &prefs, &kjv.text})
    { }

    void SetUp() override
    {
        // A skip in SetUp returns at once and the test body does not run, but TearDown still does.
        // TearDown may therefore rely on the window and not on the list or any stored passage.
        if (!kjv.available()) {
            GTEST_SKIP() << "the KJV was not generated";
        }
        installFeatureViews();
        TestSupport::loadReadingFonts();
        runTask(kjv.text.loadBibleData(QStringLiteral("kjv")));
        // The store is initialised before the first passage is made, since the ids kept below come
        // from it and the later links and topics refer to them.
        runTask(store.initialize());
        source = passage("john", 3, 16, 16);
        romans = passage("romans", 5, 8, 8);
        isaiah = passage("isaiah", 53, 5, 6);
        genesis = passage("genesis", 22, 8, 8);
        hebrews = passage("hebrews", 11, 17, 19);
        psalms = passage("psalms", 23, 1, 1);
        // The order of these five calls matters to the tests: Romans, Isaiah, Genesis, Hebrews,
        // Psalms is the order of the rows, of the two columns and of the references in a
        // synthesis. Romans and Genesis get a note, the other three have none.
        runTask(store.addReference(source, romans, ReferenceType::support, QStringLiteral("God commends his love toward us")));
        // The one link that points towards John 3:16 instead of away from it. It makes the tests
        // cover a link whose other end is its `from` passage.
        runTask(store.addReference(isaiah, source, ReferenceType::fulfillment));
        runTask(store.addReference(source, genesis, ReferenceType::typology, QStringLiteral("The Lamb provided")));
        runTask(store.addReference(source, hebrews, ReferenceType::parallel));
        runTask(store.addReference(source, psalms, ReferenceType::echo));
        for (const auto &[name, color] : std::vector<std::pair<const char *, const char *>>{
                 {"Grace", "#2ECC71"}, {"Faith", "#3498DB"}, {"Love", "#E91E63"}, {"Sacrifice", "#F39C12"}}) {
            const Topic topic = runTask(store.addTopic(QString::fromUtf8(name), QString::fromUtf8(color)));
            // Ids are given by the store, so they are kept by name for the assignments below and
            // for the expected topic address.
            topicIds[QString::fromUtf8(name)] = topic.id;
        }
        // The order of assignment shows on the Romans card: Grace and Faith become its two visible
        // chips, and Love is the one folded into "+1".
        for (const char *name : {"Grace", "Faith", "Love"}) {
            runTask(store.assignTopicToPassage(romans, topicIds[QString::fromUtf8(name)]));
        }
        // Love is on the passage itself as well as on Romans, so the statistics must list it once
        // and ahead of the topics found through links.
        runTask(store.assignTopicToPassage(source, topicIds["Love"]));
        runTask(store.assignTopicToPassage(genesis, topicIds["Sacrifice"]));
        // The page in the palette's colours, as the workspace lays its panels on it.
        window.page->setAutoFillBackground(true);
        QPalette palette = window.page->palette();
        palette.setColor(QPalette::Window, toQColor(AppColors::background()));
        window.page->setPalette(palette);
        host.changed = [this] {
            // `list` is null until showList() runs and becomes null again when the widget is
            // destroyed, so a late toggle does nothing here. A selection bar is not told by this
            // callback; tests that have one call its refresh() themselves.
            if (list) {
                list->refreshSelection();
            }
        };
    }

    void TearDown() override
    {
        // Closes dialogs that a failed assertion may have left open, down to the page's own route.
        // The settle() that follows gives the closing its frames before the members are destroyed.
        while (window.navigator.routes().size() > 1) {
            window.navigator.pop();
        }
        settle();
    }

    QString passage(const char *book, int chapter, int first, int last)
    {
        // The result is dereferenced without a check, so the book, chapter and verses given here
        // must name a passage that the store can make.
        return *runTask(store.ensurePassageForRange(QString::fromUtf8(book), chapter, first, last, QStringLiteral("kjv")));
    }

    // Reads the store anew at each call, so a count taken after a deletion is current. A list or
    // bar built earlier was handed the links of that moment.
    QList<ReferenceLink> links() const { return store.getReferencesForPassage(source); }
    // Looks at both ends, because the Isaiah link has John 3:16 as its target. Checking
    // `toPassageId` alone would miss it.
    QString linkTo(const QString &other) const
    {
        for (const ReferenceLink &link : links()) {
            if (link.toPassageId == other || link.fromPassageId == other) {
                return link.id;
            }
        }
        // An empty id means that no link joins the two passages; callers use the result unchecked,
        // so they ask for links that SetUp made.
        return QString();
    }

    StudyWorkspaceDeps deps()
    {
        StudyWorkspaceDeps d;
        d.store = &store;
        d.translations = &translations;
        d.text = &kjv.text;
        // `service` comes from the CrossReferenceBackend base, which keeps ownership; the views
        // get a plain pointer.
        d.crossReferences = service.get();
        d.router = &router;
        // The views animate on the window's own frame source, the one that settle() moves forward,
        // so a test decides how far an animation gets.
        d.ticker = &window.frames;
        d.openPairAnalysis = [this](QWidget *, ReferenceWeightArgs args) {
            pairArgs.append(args);
            // Copied at the moment of opening, since the selection itself may change later. The
            // test of the runs uses this copy to tell whether the ticks were cleared before the
            // sheet opened or after.
            selectedAtOpen = host.selection.selectedIds;
            return connectedTestSheet();
        };
        d.openSynthesis = [this](QWidget *, MultiReferenceWeightArgs args) {
            synthesisArgs.append(args);
            selectedAtOpen = host.selection.selectedIds;
            return connectedTestSheet();
        };
        return d;
    }

    // The list on the navigator's page, the window `width` wide.
    ConnectedReferencesList *showList(int width, int height = 1100)
    {
        // The size is set before the list is built because isDesktop() is asked right after
        // construction, when no frame has been pumped yet. A width of 600 gives the narrow cards,
        // 1300 the two columns.
        window.navigator.resize(width, height);
        // A widget takes one layout, so showList() can be called once per test. The test of the
        // body and its tabs builds its own column on the page and does not call it.
        auto *column = new QVBoxLayout(window.page);
        column->setContentsMargins(24, 24, 24, 24);
        list = new ConnectedReferencesList(source, links(), host.selection, deps(), window.page);
        // On the desktop shell the list scrolls by itself and takes the page's height.
        column->addWidget(list, list->isDesktop() ? 1 : 0);
        if (!list->isDesktop()) {
            // The stretch takes up the height left over, so the narrow list keeps its natural
            // height at the top instead of being pulled over the page.
            column->addStretch(1);
        }
        settle();
        return list;
    }

    void settle()
    {
        // The first frames let pending layout and task work run, so that an animation they start
        // is already under way when the clock moves on by 400 ms. The last frame then lays out and
        // paints the end state.
        for (int i = 0; i < 4; ++i) {
            pumpFrame();
        }
        window.frames.advanceInFrames(400ms);
        pumpFrame();
    }

    template<typename T>
    T *popupChild(const char *name = nullptr) const
    {
        T *found = nullptr;
        // Opening a popup takes some frames, so this waits until the last match exists and is
        // visible. The last one is taken because a dialog opened later comes after widgets already
        // in the window. If nothing turns up the result is null; a match that stays hidden is
        // still returned when the wait runs out.
        TestSupport::waitFor([&] {
            const QList<T *> all
                = name ? window.navigator.findChildren<T *>(QString::fromUtf8(name)) : window.navigator.findChildren<T *>();
            found = all.isEmpty() ? nullptr : all.last();
            return found && found->isVisible();
        });
        return found;
    }

    // Finds a card by the passage at its other end, whichever way the link points. The result is
    // null when no card shows that passage, and `list` must exist.
    ConnectedReferenceRow *rowTo(const QString &other) const
    {
        for (ConnectedReferenceRow *row : list->rows()) {
            if (row->target().id == other) {
                return row;
            }
        }
        return nullptr;
    }

    ScopedMotionPolicy motion{false};
    TestSupport::GeneratedKjvText kjv;
    MemoryPreferenceStore prefs;
    TranslationStore translations;
    MemoryStudyRepository repository;
    BibleStudyStore store;
    StackRouter router{QStringLiteral("/diagram/john_3_16")};
    NavigatorWindow window{QSize(600, 1100)};
    ConnectedTestSelectionHost host;
    QPointer<ConnectedReferencesList> list;
    QString source, romans, isaiah, genesis, hebrews, psalms;
    QHash<QString, QString> topicIds;
    QList<ReferenceWeightArgs> pairArgs;
    QList<MultiReferenceWeightArgs> synthesisArgs;
    QStringList selectedAtOpen;
};

} // namespace

// Paints into images rather than a widget, so single pixels can be compared between two states of
// the same painter.
TEST_F(ConnectedReferencesTest, TheDiagramDrawsTypedNodesAroundThePassageWithTheSelectedOneGlowing)
{
    // Takes Romans, Isaiah, Genesis and Hebrews and leaves out Psalms. With four nodes Genesis
    // falls straight below the centre, which the pixel positions further down depend on.
    const auto fourLinks = std::make_shared<const QList<ReferenceLink>>(links().first(4));
    AnimationController flow(window.frames, 2800ms);
    AnimationController select(window.frames, 200ms);
    // Both controllers get a fixed value and are not started, so the two grabs show the same
    // instant and differ by the selection alone.
    flow.setValue(0.3);
    select.setValue(1.0);
    ReferenceDiagramPainter painter;
    painter.passageId = source;
    painter.references = fourLinks;
    painter.store = &store;
    painter.flow = &flow;
    painter.select = &select;
    painter.selectedId = linkTo(genesis);

    const auto grab = [&](const ReferenceDiagramPainter &p) {
        QImage image(QSize(440, 320), QImage::Format_ARGB32_Premultiplied);
        // The image starts in the background colour, so a pixel still equal to it was not painted
        // on.
        image.fill(toQColor(AppColors::background()));
        QPainter canvas(&image);
        p.paint(canvas, QSizeF(440, 320));
        return image;
    };
    const QImage glowing = grab(painter);
    TestSupport::saveGrab(glowing, QStringLiteral("reference_diagram_four_links"));
    ReferenceDiagramPainter plain = painter;
    // The copy shares the links, the store and both controllers with the first painter; dropping
    // the selected id is the one change.
    plain.selectedId.reset();
    const QImage quiet = grab(plain);
    // The glow lies around the selected pill (Genesis 22:8, third clockwise: below the centre).
    const QColor typology = toQColor(referenceTypeDisplayColor(ReferenceType::typology));
    // ry is 120 at this height: the pill's bottom at 304, its glow 10 further.
    const QPoint belowGlow(220, 160 + 120 + 24 + 5);
    // The point is at y = 160 + 120 + 24 + 5 = 309, halfway between the pill's edge at 304 and the
    // end of the glow at 314. A smaller glow or a shifted node would make the two pixels equal.
    EXPECT_NE(glowing.pixelColor(belowGlow), quiet.pixelColor(belowGlow));
    EXPECT_GT(glowing.pixelColor(belowGlow).red(), quiet.pixelColor(belowGlow).red() + 10) << typology.name().toStdString();

    // Repaints: a new list object, another selection or other animations; not the same list.
    ReferenceDiagramPainter same = painter;
    EXPECT_FALSE(same.shouldRepaint(painter));
    // The new list holds equal links in another object. Expecting a repaint pins down that the
    // painter compares the pointer, so changed links must come as a new list and not be edited in
    // place.
    same.references = std::make_shared<const QList<ReferenceLink>>(*fourLinks);
    EXPECT_TRUE(same.shouldRepaint(painter));
    ReferenceDiagramPainter other = painter;
    other.selectedId = linkTo(romans);
    EXPECT_TRUE(other.shouldRepaint(painter));
    other = painter;
    other.flow = nullptr;
    EXPECT_TRUE(other.shouldRepaint(painter));

    // No link: only the centre pill.
    ReferenceDiagramPainter empty = painter;
    empty.references = std::make_shared<const QList<ReferenceLink>>();
    const QImage alone = grab(empty);
    // With links, the first node would sit at y = 160 - 120 = 40, so plain background there shows
    // that no node was drawn. The pixel at y = 136, 24 above the centre, must belong to the centre
    // pill.
    EXPECT_EQ(alone.pixelColor(220, 40), toQColor(AppColors::background()));
    EXPECT_NE(alone.pixelColor(220, 136), toQColor(AppColors::background()));
    EXPECT_GT(measureDiagramText(QStringLiteral("Rom 5:8"), 11), measureDiagramText(QStringLiteral("Rom"), 11));
}

TEST_F(ConnectedReferencesTest, PanelViewsLabelTheirSections)
{
    int taps = 0;
    DiagramPanelHeader header(QStringLiteral("hub"), QStringLiteral("Connected references"), QStringLiteral("Add reference"),
        QStringLiteral("add_link"), [&] { ++taps; });
    // The header has no parent or layout to size it, so it gets its own hint as height and a frame
    // before the tap; the button needs its final place to be hit in the centre.
    header.resize(420, header.sizeHint().height());
    header.show();
    pumpFrame();
    TestSupport::tapCentre(header.action());
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(header.layout()->contentsMargins(), QMargins(0, 18, 0, 12));
    DiagramSectionLabel label(QStringLiteral("Connected"));
    // The label turns its text to capitals itself, so text() returns the shown form and callers
    // pass ordinary spelling.
    EXPECT_EQ(label.text(), "CONNECTED");
}

TEST_F(ConnectedReferencesTest, CardsShowTheirPartsAndATapAnywhereTicksUpToSix)
{
    showList(600);
    ASSERT_EQ(list->rows().size(), 5);
    EXPECT_FALSE(list->isDesktop());
    ConnectedReferenceRow *toRomans = rowTo(romans);
    ASSERT_TRUE(toRomans);
    EXPECT_EQ(toRomans->targetLabel(), "Rom 5:8");
    EXPECT_EQ(toRomans->iconName(), "link");
    EXPECT_EQ(toRomans->typePill()->text(), "Support/Proof");
    // Narrow: swipeable, and no delete button.
    EXPECT_TRUE(toRomans->swipe());
    EXPECT_FALSE(toRomans->action("Delete reference"));
    EXPECT_TRUE(toRomans->action("Edit reference"));
    EXPECT_TRUE(toRomans->action("Analyze connection"));
    // Label and pill share the width: the pill never passes the middle of what is left.
    EXPECT_LE(toRomans->typePill()->geometry().right(), toRomans->width());

    // Three topics: two chips and "+1"; expanded: three and "Less".
    RefTopicChips *chips = toRomans->topicChips();
    ASSERT_TRUE(chips);
    QStringList shown;
    for (ConnectedRefPill *chip : chips->chips()) {
        shown << chip->text();
    }
    // Two chips are shown and the rest is counted: 3 - 2 = 1 gives "+1". The counter is itself one
    // of the pills, so chips() has three entries here and four when expanded.
    EXPECT_EQ(shown, QStringList({"Grace", "Faith", "+1"}));
    chips->setExpanded(true);
    // The pills are read again after expanding, as the pill row has changed; the old pointers are
    // not reused.
    shown.clear();
    for (ConnectedRefPill *chip : chips->chips()) {
        shown << chip->text();
    }
    EXPECT_EQ(shown, QStringList({"Grace", "Faith", "Love", "Less"}));
    // A topic's chip opens its page.
    TestSupport::tapCentre(chips->chips().first());
    EXPECT_EQ(router.location(), "/topics/" + topicIds["Grace"]);

    // A tap on the card's text ticks it; the box unticks it.
    TestSupport::tapAt(toRomans->card(), QPointF(toRomans->card()->width() / 2.0, toRomans->card()->height() - 60));
    // The exact list also shows that the tap on the topic chip before did not tick the card, as
    // this tap would then have removed the tick again.
    EXPECT_EQ(host.selection.selectedIds, QStringList({linkTo(romans)}));
    EXPECT_TRUE(toRomans->checkbox()->isSelected());
    TestSupport::tapCentre(toRomans->checkbox());
    EXPECT_TRUE(host.selection.isEmpty());
    EXPECT_FALSE(toRomans->checkbox()->isSelected());
    TestSupport::grabBoth(&window.navigator, QStringLiteral("connected_references_narrow"));

    // A seventh tick is ignored.
    host.selection.selectedIds = {"x1", "x2", "x3", "x4", "x5"};
    TestSupport::tapCentre(rowTo(psalms)->checkbox());
    TestSupport::tapCentre(rowTo(hebrews)->checkbox());
    EXPECT_EQ(host.selection.selectedIds.size(), 6);
    EXPECT_FALSE(host.selection.contains(linkTo(hebrews)));

    // "Open connected passage" opens the target's own workspace.
    TestSupport::tapCentre(toRomans->action("Open connected passage"));
    // The route is built from the target passage's id, not the link's.
    EXPECT_EQ(router.location(), "/diagram/" + romans + "?mode=map&animate=1");
}

TEST_F(ConnectedReferencesTest, TheEditDialogSavesClearsOrKeepsTheLink)
{
    showList(600);
    const QString toRomans = linkTo(romans);
    const QString toIsaiah = linkTo(isaiah);
    // Reads the stored link at each call, so the checks see what the dialog wrote and not a copy
    // held by the row. An id that is no longer stored gives a default link rather than a failure.
    const auto linkOf = [&](const QString &id) {
        for (const ReferenceLink &link : links()) {
            if (link.id == id) {
                return link;
            }
        }
        return ReferenceLink();
    };

    // A link without a note: "Add note", no "Remove note"; "Cancel" after a type changes nothing.
    SharedFuture<void> editing = TestSupport::start(rowTo(isaiah)->editNote());
    auto *dialog = popupChild<ConnectedReferenceEditDialog>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->title(), "Add note");
    EXPECT_FALSE(dialog->findChild<QPushButton *>(QStringLiteral("Remove note")));
    EXPECT_EQ(dialog->width(), 360);
    TestSupport::tapCentre(dialog->pickerButton());
    EXPECT_TRUE(dialog->gridOpen());
    ASSERT_EQ(dialog->gridChips().size(), 23);
    EXPECT_EQ(dialog->gridChips().first()->text(), "Parallel");
    EXPECT_EQ(dialog->gridChips().last()->text(), "Disputed Link");
    EXPECT_LE(dialog->grid()->maximumHeight(), 240);
    settle();
    // The dialog grows around the grid.
    EXPECT_GE(dialog->height(), dialog->grid()->height() + dialog->field()->height());
    TestSupport::saveGrab(TestSupport::renderWidget(&window.navigator), QStringLiteral("connected_reference_edit_grid"));
    // Index 5 is the sixth chip, the contrast type. Choosing it closes the grid and changes the
    // dialog's own value; the store still holds fulfillment after "Cancel".
    TestSupport::tapCentre(dialog->gridChips().at(5));
    EXPECT_EQ(dialog->chosenType(), ReferenceType::contrast);
    EXPECT_FALSE(dialog->gridOpen());
    dialog->findChild<QPushButton *>(QStringLiteral("Cancel"))->click();
    // The wait comes before the store is read, since the dialog's button returns before the
    // editing task has finished.
    ASSERT_TRUE(TestSupport::waitUntilReady(editing, 5s));
    EXPECT_EQ(linkOf(toIsaiah).type, ReferenceType::fulfillment);
    EXPECT_FALSE(linkOf(toIsaiah).note);

    // "Remove note" keeps the chosen type.
    settle();
    editing = TestSupport::start(rowTo(romans)->editNote());
    dialog = popupChild<ConnectedReferenceEditDialog>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->title(), "Edit reference");
    EXPECT_EQ(dialog->field()->toPlainText(), "God commends his love toward us");
    // The type is set directly here, as the way through the grid was tested above. "Remove note"
    // must write this type and the cleared note together.
    dialog->choose(ReferenceType::explanation);
    dialog->findChild<QPushButton *>(QStringLiteral("Remove note"))->click();
    ASSERT_TRUE(TestSupport::waitUntilReady(editing, 5s));
    EXPECT_EQ(linkOf(toRomans).type, ReferenceType::explanation);
    EXPECT_FALSE(linkOf(toRomans).note);

    // "Save" keeps the trimmed text, and a blank field clears the note.
    for (const auto &[typed, expected] : std::vector<std::pair<const char *, std::optional<QString>>>{
             {"  Love shown while we were sinners ", QStringLiteral("Love shown while we were sinners")}, {"   ", std::nullopt}}) {
        settle();
        editing = TestSupport::start(list->rows().first()->editNote());
        dialog = popupChild<ConnectedReferenceEditDialog>();
        ASSERT_TRUE(dialog);
        dialog->field()->setPlainText(QString::fromUtf8(typed));
        dialog->findChild<QPushButton *>(QStringLiteral("Save"))->click();
        ASSERT_TRUE(TestSupport::waitUntilReady(editing, 5s));
        // A cleared note must be absent, not an empty string: three blanks trim to nothing and are
        // stored as nullopt. The stream prints the typed text so that a failure tells the two
        // rounds apart.
        EXPECT_EQ(linkOf(list->rows().first()->link().id).note, expected) << typed;
    }
}

TEST_F(ConnectedReferencesTest, DeletingAsksFirstAndASwipedCardSpringsBackWhenTheAnswerIsNo)
{
    showList(600);
    ConnectedReferenceRow *toPsalms = rowTo(psalms);
    ASSERT_TRUE(toPsalms && toPsalms->swipe());
    // The swipe gives the test no task to wait for, unlike deleteWithConfirm(). The answer's
    // effect is therefore awaited with settle().
    toPsalms->swipe()->swipeAway();
    auto *message = popupChild<QLabel>("DeleteConfirmationMessage");
    ASSERT_TRUE(message);
    EXPECT_EQ(message->text(), "Remove the link to Ps 23:1? This only deletes the reference, not the passage or its notes.");
    TestSupport::saveGrab(TestSupport::renderWidget(&window.navigator), QStringLiteral("connected_reference_delete_confirm"));
    popupChild<QPushButton>("Cancel")->click();
    settle();
    // An offset of 0 means that the card is back in its place, so the same row can be swiped again
    // below.
    EXPECT_EQ(toPsalms->swipe()->offset(), 0.0);
    EXPECT_EQ(links().size(), 5);

    toPsalms->swipe()->swipeAway();
    popupChild<QPushButton>("Delete")->click();
    settle();
    EXPECT_EQ(links().size(), 4);
    // Deleting removes the link alone: the count falls from 5 to 4 while the passage can still be
    // found by its id.
    EXPECT_TRUE(store.getPassageById(psalms));
}

TEST_F(ConnectedReferencesTest, TheDesktopListAlternatesColumnsByPositionAndDeletesThroughItsButton)
{
    // An anchored link shows its verse note's title and the note icon.
    const QString noteId = runTask(store.addVerseNoteWithAppearance(
        QStringLiteral("{}"), QStringLiteral("The ram in the thicket"), {VerseRef{QStringLiteral("genesis"), 22, 8}}));
    // The anchor is put in by copying the whole data, changing the copy and replacing the store's
    // data with it. This has to happen before showList(), which hands the list its links.
    BibleStudySnapshot data = store.currentSnapshot();
    for (ReferenceLink &link : data.references) {
        if (link.toPassageId == genesis) {
            link.toVerseNoteId = noteId;
        }
    }
    runTask(BibleStudyStoreTestAccess::replaceData(store, data));
    // Within a 1400 × 900 screen, for the grab of the real window.
    showList(1300, 860);
    ASSERT_TRUE(list->isDesktop());
    ASSERT_EQ(list->columns().size(), 2);
    const auto idsOf = [](const QList<ConnectedReferenceRow *> &column) {
        QStringList ids;
        for (const ConnectedReferenceRow *row : column) {
            ids << row->target().id;
        }
        return ids;
    };
    // Positions 0, 2 and 4 go to the left column, 1 and 3 to the right, whatever the cards'
    // heights.
    EXPECT_EQ(idsOf(list->columns()[0]), QStringList({romans, genesis, psalms}));
    EXPECT_EQ(idsOf(list->columns()[1]), QStringList({isaiah, hebrews}));
    EXPECT_LT(list->columns()[0].first()->x(), list->columns()[1].first()->x());
    // Each column stacks its own cards, 12 apart, whatever the other's heights.
    EXPECT_EQ(rowTo(genesis)->y(), rowTo(romans)->geometry().bottom() + 1 + 12);
    ConnectedReferenceRow *toGenesis = rowTo(genesis);
    EXPECT_EQ(toGenesis->iconName(), "sticky_note_2_outlined");
    // The verse note's title takes the place of the reference that a link without an anchor shows,
    // such as "Rom 5:8" on the Romans card.
    EXPECT_EQ(toGenesis->targetLabel(), "The ram in the thicket");
    EXPECT_FALSE(toGenesis->swipe());
    ASSERT_TRUE(toGenesis->action("Delete reference"));
    EXPECT_TRUE(list->crossReferences());

    // Two ticked: the bar reads "2 selected" and "Synthesize".
    TestSupport::tapCentre(rowTo(romans)->checkbox());
    TestSupport::tapCentre(toGenesis->checkbox());
    // Built after the two ticks, so it counts them from the start and needs no refresh(). The page
    // owns it.
    auto *bar = new ConnectedSelectionBar(
        source, links(), host.selection, [this] { host.clear(); }, deps(), window.page);
    window.page->layout()->addWidget(bar);
    settle();
    EXPECT_EQ(bar->bar()->countText(), "2 selected");
    EXPECT_EQ(bar->bar()->hint(), "Choose 2\u20136 references to compare");
    EXPECT_EQ(bar->actionLabel(), "Synthesize");
    TestSupport::grabBoth(&window.navigator, QStringLiteral("connected_references_desktop"));
    TestSupport::saveScreenGrab(&window.navigator, QStringLiteral("connected_references_desktop"));

    // Delete through the button; "Cancel" keeps the link.
    SharedFuture<void> deleting = TestSupport::start(toGenesis->deleteWithConfirm());
    popupChild<QPushButton>("Cancel")->click();
    ASSERT_TRUE(TestSupport::waitUntilReady(deleting, 5s));
    EXPECT_EQ(links().size(), 5);
    // The cancelled dialog has to be gone before the next one opens, or the search for "Delete"
    // could find the old button.
    settle();
    deleting = TestSupport::start(toGenesis->deleteWithConfirm());
    popupChild<QPushButton>("Delete")->click();
    ASSERT_TRUE(TestSupport::waitUntilReady(deleting, 5s));
    EXPECT_EQ(links().size(), 4);
    // A deleted link keeps its tick: the bar still counts it.
    EXPECT_EQ(host.selection.selectedIds.size(), 2);
}

TEST_F(ConnectedReferencesTest, RunsOpenThePairOrTheSynthesisAndClearTheSelectionFirst)
{
    showList(600);
    // This bar stands alone without a parent, and the fixture's callback does not reach it. As the
    // test also assigns the ids directly, it calls refresh() itself before checking or running the
    // bar.
    ConnectedSelectionBar bar(
        source, links(), host.selection, [this] { host.clear(); }, deps());

    // Tick order Psalms, Romans: the synthesis lists them in link order.
    host.selection.selectedIds = {linkTo(psalms), linkTo(romans)};
    bar.refresh();
    bar.run();
    // run() returns no task, so the test waits for the opener's record. Only then does the empty
    // `selectedAtOpen` below mean something, as it is empty before an opener has run too.
    ASSERT_TRUE(TestSupport::waitFor([&] { return !synthesisArgs.isEmpty(); }));
    EXPECT_TRUE(selectedAtOpen.isEmpty());
    EXPECT_EQ(synthesisArgs[0].mode, "deep");
    ASSERT_EQ(synthesisArgs[0].refs.size(), 2);
    // The arguments carry the full book name, where the cards use the short form "Rom 5:8".
    EXPECT_EQ(synthesisArgs[0].refs[0].label, "Romans 5:8");
    EXPECT_EQ(synthesisArgs[0].refs[0].bookId, "romans");
    EXPECT_EQ(synthesisArgs[0].refs[1].label, "Psalms 23:1");
    EXPECT_TRUE(synthesisArgs[0].refs[1].text.isEmpty());
    EXPECT_EQ(synthesisArgs[0].sourceRef, "John 3:16");

    // One tick: "Analyze" and the pair analysis.
    host.selection.selectedIds = {linkTo(isaiah)};
    bar.refresh();
    EXPECT_EQ(bar.actionLabel(), "Analyze");
    bar.run();
    ASSERT_TRUE(TestSupport::waitFor([&] { return !pairArgs.isEmpty(); }));
    EXPECT_EQ(pairArgs[0].type, ReferenceType::fulfillment);
    // The link runs from Isaiah to John, yet Isaiah is the target: the open passage is the source
    // of the analysis whatever the link's direction.
    EXPECT_EQ(pairArgs[0].targetRef, "Isaiah 53:5-6");
    EXPECT_EQ(pairArgs[0].sourceBookId, "john");
    EXPECT_TRUE(host.selection.isEmpty());

    // A tick whose link is gone: nothing opens and the tick stays.
    host.selection.selectedIds = {QStringLiteral("gone")};
    bar.run();
    // Nothing is expected to happen, so there is no condition to wait for. The frames give a
    // wrongly opened sheet the time to show up in the counts, which must both stay at 1.
    settle();
    EXPECT_EQ(pairArgs.size(), 1);
    EXPECT_EQ(synthesisArgs.size(), 1);
    EXPECT_EQ(host.selection.selectedIds, QStringList({"gone"}));

    // "Analyze connection" on a card weighs that pair with the link's type.
    runTask(rowTo(genesis)->analyze());
    ASSERT_EQ(pairArgs.size(), 2);
    EXPECT_EQ(pairArgs[1].type, ReferenceType::typology);
    EXPECT_EQ(pairArgs[1].targetRef, "Genesis 22:8");
}

TEST_F(ConnectedReferencesTest, WithoutStoredTargetsTheListSaysHowToStartAndTheBodyKeepsTicksAcrossTabs)
{
    const QString lonely = passage("ruth", 1, 16, 16);
    // The link is made by hand and its target id is not in the store. The list has one link but no
    // passage to show for it, which must count as empty.
    const QList<ReferenceLink> orphan = {StudySamples::reference("orphan", lonely, QStringLiteral("missing_1_1"))};
    ConnectedReferencesList empty(lonely, orphan, host.selection, deps());
    ASSERT_TRUE(empty.emptyState());
    EXPECT_EQ(empty.emptyState()->message(), "No references yet.\nUse \"Add reference\" to connect related passages.");
    EXPECT_EQ(empty.emptyState()->icon(), "add_link");
    EXPECT_TRUE(empty.rows().isEmpty());
    EXPECT_TRUE(empty.crossReferences());

    window.navigator.resize(600, 1100);
    auto *column = new QVBoxLayout(window.page);
    auto *body = new ConnectedReferencesBody(source, links(), host.selection, deps(), window.page);
    column->addWidget(body);
    column->addStretch(1);
    // Replaces the fixture's callback, which looks at `list` and would do nothing here, as this
    // test has no list of its own.
    host.changed = [body] { body->refreshSelection(); };
    settle();
    ASSERT_TRUE(body->list());
    TestSupport::tapCentre(body->list()->rows().first()->checkbox());
    EXPECT_EQ(host.selection.selectedIds.size(), 1);
    body->setTab(DiagramMapTab::statistics);
    settle();
    ASSERT_TRUE(body->statistics());
    // The statistics take the list's place, so the old list pointer must not be used after the
    // switch. The ticks outlast it because they are kept in the host.
    EXPECT_FALSE(body->list());
    auto *radar = qobject_cast<TopicsByReferenceRadar *>(body->statistics()->radar());
    // The cast gives null when another widget is installed as the radar, so this also checks that
    // installFeatureViews() supplied the expected class.
    ASSERT_NE(radar, nullptr);
    EXPECT_TRUE(radar->emptyText().isEmpty());
    // The card's bars: one row label per page topic, in the page's order (the passage's own
    // topics, then those of its links' other ends), one legend chip per type of the links.
    EXPECT_EQ(radar->model().labels, QStringList({"Love", "Grace", "Faith", "Sacrifice"}));
    EXPECT_EQ(radar->bars()->legendChips().size(), radar->model().series.size());
    EXPECT_FALSE(radar->bars()->model().rows.isEmpty());
    TestSupport::grabBoth(&window.navigator, QStringLiteral("connected_references_statistics"));
    body->setTab(DiagramMapTab::connected);
    settle();
    ASSERT_TRUE(body->list());
    EXPECT_TRUE(body->list()->rows().first()->checkbox()->isSelected());

    // Ruth 1:16 has no topics, no topics are passed in and the linked passage is not stored, so
    // there is nothing to plot and the hint must appear.
    TopicsByReferenceRadar none(lonely, orphan, {}, &store);
    EXPECT_EQ(none.emptyText(), "Tag this passage with topics to see their distribution.");
}
