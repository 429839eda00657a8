/*
 * Builds the parts of a council's dossier over fake stores and drives them by taps: document rows,
 * the download button, the strip of figures, the term chips and their sheet. A shared rig supplies
 * the dependencies, holds the window the views stand in and records each navigation instead of
 * performing it. Tests steer a view from outside, by switching the connection, holding a store at
 * a gate or completing the directory, and then read the state it shows. Palettes are global, so
 * the helpers that switch them for image grabs put the first one back when done.
 */
#include "constants/bible_theme_palettes.h"
#include "features/councils/presentation/widgets/council_documents.h"
#include "features/councils/presentation/widgets/council_download_button.h"
#include "features/councils/presentation/widgets/council_figures.h"
#include "services/commentary/commentator_directory_provider.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/state/reading_preferences_store.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/sheet_host.h"
#include "shared/widgets/shell_window.h"
#include "shared/widgets/snack_host.h"

#include "council_dossier_fixture.h"
#include "shared/widgets/navigator_test_page.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <gtest/gtest.h>

#include <QVBoxLayout>

namespace {

// One recorded navigation. Whether a sheet was open is noted at the moment of the push, because a
// look afterwards could not tell which came first, the closing or the push.
struct DossierViewsPush
{
    QString location;
    QVariant extra;
    bool sheetOpen = false;
};

// The views get raw pointers into this rig, so it must outlive them. Members are destroyed in
// reverse order: the window comes last in the list and goes first, taking its views with it while
// the service and the directory still exist.
struct DossierViewsRig
{
    CouncilDossierOffline offline;
    CommentatorDirectoryProvider directory;
    QList<DossierViewsPush> pushed;
    NavigatorWindow root{QSize(600, 900)};

    CouncilDossierDeps deps()
    {
        CouncilDossierDeps deps;
        deps.offline = &offline.service;
        deps.connectivity = &offline.connectivity;
        deps.directory = &directory;
        // The callback holds the rig's address, so a rig must stay where it was built for as long
        // as a view can push.
        deps.push = [this](const QString &location, const QVariant &extra) {
            pushed.append({location, extra, SheetHost::isSheetOpen(root.page)});
        };
        return deps;
    }

    // Puts `view` on the page at the page's width.
    template<typename T>
    T *show(T *view)
    {
        // The first view gives the page its column and later ones join it. The cast presumes that
        // a layout found on the page is a vertical one, as the one made here is.
        auto *column = root.page->layout() ? static_cast<QVBoxLayout *>(root.page->layout()) : new QVBoxLayout(root.page);
        view->setParent(root.page);
        column->addWidget(view);
        // The stretch takes up the spare height, so a view keeps its own height instead of filling
        // the page.
        column->addStretch(1);
        view->show();
        // Two rounds, so that work posted during the first is done too before a test reads a size
        // or taps.
        TestSupport::pumpFrame();
        TestSupport::pumpFrame();
        return view;
    }
};

QStringList dossierViewsBadges(const CouncilDocumentList &list)
{
    QStringList badges;
    for (const _DocumentRow *row : list.rows()) {
        badges.append(row->badge()->badge().label);
    }
    return badges;
}

// Grabs of `make`'s view, light and dark, at 600 wide.
void dossierViewsGrab(const std::function<QWidget *(CouncilDossierDeps)> &make, DossierViewsRig &rig, const QString &name)
{
    for (const char *palette : {"light", "dark"}) {
        // The palette is set before the view is made, and each pass makes a new view, so colours
        // read at construction are right as well.
        AppColors::applyPalette(BibleThemePalette::byId(QString::fromLatin1(palette)));
        QWidget frame;
        frame.setAutoFillBackground(true);
        QPalette colours = frame.palette();
        colours.setColor(QPalette::Window, QColor::fromRgba(AppColors::surface().toArgb()));
        frame.setPalette(colours);
        auto *column = new QVBoxLayout(&frame);
        column->addWidget(make(rig.deps()));
        // A layout that does not trade height for width answers -1 here; the size hint then gives
        // the height.
        frame.resize(600, frame.heightForWidth(600) > 0 ? frame.heightForWidth(600) : frame.sizeHint().height());
        frame.show();
        TestSupport::pumpFrame();
        TestSupport::saveGrab(TestSupport::renderWidget(&frame), name + QStringLiteral("-") + QLatin1String(palette));
    }
    AppColors::resetToInitial();
}

} // namespace

TEST(CouncilDossierViews, DocumentRowsShowTheirStateAndOpenOrExplain)
{
    DossierViewsRig rig;
    rig.offline.saveTwo();
    const Council nicaea = councilDossierNicaea();
    auto *list = rig.show(new CouncilDocumentList(nicaea.documents, rig.deps()));
    ASSERT_EQ(list->rows().size(), 5);
    // The saved state takes the place of the kind: the first two rows are saved and say OFFLINE,
    // the third has no text yet, and the last two can be read but are not saved, so they show what
    // kind of document they are.
    EXPECT_EQ(dossierViewsBadges(*list), (QStringList{"OFFLINE", "OFFLINE", "NOT YET", "SENTENCE", "CANONS"}));
    EXPECT_TRUE(list->rows()[0]->badge()->badge().offlinePin);
    EXPECT_EQ(list->rows()[3]->badge()->badge().color, AppColors::accent());
    // Rules between rows only: the first has none.
    for (qsizetype i = 0; i < list->rows().size(); ++i) {
        EXPECT_EQ(list->rows()[i]->isFirst(), i == 0);
    }
    // Three rows draw two rules: a border-coloured line at the top of each later row.
    {
        // Takes the rows at 2, 3 and 4. The first of them was not first in the full list, so the
        // missing rule on top depends on the place in this list and not on the document.
        CouncilDocumentList three(nicaea.documents.mid(2, 3), rig.deps());
        three.resize(560, three.sizeHint().height());
        const QImage image = TestSupport::renderWidget(&three);
        const QColor rule = QColor::fromRgba(AppColors::border().toArgb());
        int rules = 0;
        for (int y = 0; y < image.height(); ++y) {
            // Walks down the middle column (280 of 560) and counts where a run of the rule colour
            // begins, so a line two pixels thick still counts once. The test for y == 0 comes
            // first, which keeps the look at the pixel above inside the image.
            rules += image.pixelColor(280, y) == rule && (y == 0 || image.pixelColor(280, y - 1) != rule) ? 1 : 0;
        }
        EXPECT_EQ(rules, 2);
        EXPECT_NE(image.pixelColor(280, 0), rule);
    }

    // An available row opens its text; a pending one explains itself in a snack.
    TestSupport::tapCentre(list->rows()[1]);
    TestSupport::tapCentre(list->rows()[4]);
    ASSERT_EQ(rig.pushed.size(), 2);
    EXPECT_EQ(rig.pushed[0].location, QStringLiteral("/letters/nicaea-synodal-letter"));
    EXPECT_EQ(rig.pushed[1].location, QStringLiteral("/confessions/nicaea-canons"));
    TestSupport::tapCentre(list->rows()[2]);
    TestSupport::pumpFrame();
    // The count is unchanged since the two taps before: a pending row shows its snack and does not
    // navigate.
    EXPECT_EQ(rig.pushed.size(), 2);
    EXPECT_EQ(SnackHost::of(list).currentText(), QStringLiteral("Not ingested yet — Theodoret, Church History 1.11"));

    // A document without ids is pending whatever its flag, and says so.
    CouncilDocument bare;
    bare.kind = CouncilDocumentKind::edict;
    bare.title = QStringLiteral("An edict");
    // The flag is passed as true on purpose: without an id there is nothing to open, and that must
    // win over the flag.
    _DocumentRow row(bare, true, rig.deps());
    EXPECT_EQ(row.badge()->badge().label, QStringLiteral("NOT YET"));
    EXPECT_EQ(row.route(), std::nullopt);

    dossierViewsGrab([&nicaea](CouncilDossierDeps deps) { return new CouncilDocumentList(nicaea.documents, deps); }, rig,
        QStringLiteral("council-documents"));
}

TEST(CouncilDossierViews, NothingToSaveStandsInForTheButton)
{
    DossierViewsRig rig;
    Council pendingOnly = councilDossierNicaea();
    // Keeps only the pending document, so the council does list something but none of it can be
    // saved.
    pendingOnly.documents = {pendingOnly.documents[2]};
    // With nothing to save the connection makes no difference: the notice stands online and
    // offline alike, and the button face is not built.
    for (bool online : {true, false}) {
        rig.offline.setOnline(online);
        CouncilDownloadButton button(pendingOnly, {}, rig.deps());
        ASSERT_NE(button.notice(), nullptr);
        EXPECT_EQ(button.face(), nullptr);
        EXPECT_EQ(button.notice()->count(), 1);
        EXPECT_TRUE(button.notice()->text().startsWith(QStringLiteral("This document is public domain")));
    }
    // No documents at all is a separate case from pending ones only, and has its own sentence.
    CouncilDownloadButton empty(Council(), {}, rig.deps());
    ASSERT_NE(empty.notice(), nullptr);
    EXPECT_EQ(empty.notice()->text(), QStringLiteral("No documents listed for this council yet."));
}

TEST(CouncilDossierViews, DownloadButtonSavesRemovesAndFollowsTheConnection)
{
    DossierViewsRig rig;
    rig.offline.saveTwo();
    const Council nicaea = councilDossierNicaea();
    int changes = 0;
    auto *button = rig.show(new CouncilDownloadButton(
        nicaea, [&changes] { ++changes; }, rig.deps()));
    // Four of the five documents have a text and two are saved already, so the label offers 4 - 2
    // = 2. The pending one is not counted.
    EXPECT_EQ(button->state().label(), QStringLiteral("Save 2 documents for offline"));

    // Offline: the save is not offered, and the label follows the connection at once.
    rig.offline.setOnline(false);
    // Read without pumping a frame, so the button must react to the change of connection directly.
    EXPECT_FALSE(button->state().enabled());
    EXPECT_EQ(button->state().label(), QStringLiteral("Offline — connect to save"));
    EXPECT_EQ(button->state().iconName(), QStringLiteral("download_outlined"));
    // A tap on the disabled button must not start a run, and so must not turn it busy.
    button->tap();
    EXPECT_FALSE(button->state().busy);
    rig.offline.setOnline(true);

    // A held save shows its progress (the two saved documents count at once: halfway
    // through four); going offline meanwhile does not stop it.
    rig.offline.confessions.gate = std::make_shared<Promise<bool>>();
    const auto confessionsGate = rig.offline.confessions.gate;
    button->tap();
    EXPECT_TRUE(button->state().busy);
    EXPECT_FALSE(button->state().enabled());
    EXPECT_EQ(button->state().label(), QStringLiteral("Saving 2 of 4…"));
    ASSERT_NE(button->ring(), nullptr);
    EXPECT_TRUE(button->ring()->isVisible());
    EXPECT_EQ(button->ring()->fraction(), 0.5);
    rig.offline.setOnline(false);
    confessionsGate->setValue(true);
    rig.offline.confessions.gate.reset();
    TestSupport::waitFor([&] { return !button->state().busy; });
    // The run saved two documents but reported once: the callback belongs to the whole run, not to
    // a document.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(rig.offline.service.statusFor(nicaea).offline, 4);
    EXPECT_EQ(button->state().label(), QStringLiteral("Saved offline · tap to remove"));
    // Enabled although the connection is still off, since the tap now means removal.
    EXPECT_TRUE(button->state().enabled());
    dossierViewsGrab([&nicaea](CouncilDossierDeps deps) { return new CouncilDownloadButton(nicaea, {}, deps); }, rig,
        QStringLiteral("council-download-saved"));

    // Removing works offline: "Working…" while it runs.
    rig.offline.letters.gate = std::make_shared<Promise<bool>>();
    const auto lettersGate = rig.offline.letters.gate;
    button->tap();
    EXPECT_EQ(button->state().label(), QStringLiteral("Working…"));
    EXPECT_FALSE(button->state().enabled());
    button->tap(); // disabled: no second run
    lettersGate->setValue(true);
    rig.offline.letters.gate.reset();
    TestSupport::waitFor([&] { return !button->state().busy; });
    // One removal adds one call, 1 + 1 = 2; had the tap on the busy button started a run of its
    // own, there could be a third. With the texts gone and the connection still off, the button is
    // back to asking for one.
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(button->state().label(), QStringLiteral("Offline — connect to save"));
}

TEST(CouncilDossierViews, DownloadButtonProgressFailuresAndARunThatOutlivesIt)
{
    DossierViewsRig rig;
    const Council nicaea = councilDossierNicaea();
    // Nothing saved yet: a ring without a value and 0 of 4, then a quarter once the creed
    // is in.
    {
        int changes = 0;
        auto creedGate = std::make_shared<Promise<bool>>();
        auto letterGate = std::make_shared<Promise<bool>>();
        // Both stores are held, so the run can be stopped twice: before the creed, and again at
        // the letter once the creed is saved.
        rig.offline.confessions.gate = creedGate;
        rig.offline.letters.gate = letterGate;
        auto *button = rig.show(new CouncilDownloadButton(
            nicaea, [&changes] { ++changes; }, rig.deps()));
        button->tap();
        EXPECT_EQ(button->state().label(), QStringLiteral("Saving 0 of 4…"));
        // At zero the ring has no value, which is not the same as a fraction of 0: it shows that
        // work is going on without claiming progress.
        EXPECT_EQ(button->ring()->fraction(), std::nullopt);
        rig.offline.confessions.gate.reset();
        creedGate->setValue(true);
        TestSupport::waitFor([&] { return button->state().progress.value_or(0) > 0; });
        EXPECT_EQ(button->state().label(), QStringLiteral("Saving 1 of 4…"));
        // One of four documents is 0.25, and the callback stays silent until the run has ended.
        EXPECT_EQ(button->ring()->fraction(), 0.25);
        EXPECT_EQ(changes, 0);
        rig.offline.letters.gate.reset();
        letterGate->setValue(true);
        TestSupport::waitFor([&] { return !button->state().busy; });
        EXPECT_EQ(changes, 1);
        // Removed before the stores are emptied for the next part, so no older button is left to
        // follow the changes.
        delete button;
    }
    // Every document fails: the label it started with.
    rig.offline.confessions.offline.clear();
    rig.offline.letters.downloaded.clear();
    // Together with the letter these are all four documents that can be saved, so the run ends
    // with nothing gained.
    rig.offline.confessions.failing = {"nicene-creed", "arius-sentence", "nicaea-canons"};
    rig.offline.letters.failing = {"nicaea-synodal-letter"};
    {
        auto *button = rig.show(new CouncilDownloadButton(nicaea, {}, rig.deps()));
        const QString before = button->state().label();
        EXPECT_EQ(before, QStringLiteral("Save 4 documents for offline"));
        button->tap();
        TestSupport::waitFor([&] { return !button->state().busy; });
        // A failed run leaves no trace in the label and the button can be tried again; comparing
        // with the text taken before the tap proves it.
        EXPECT_EQ(button->state().label(), before);
        delete button;
    }
    // A run that outlives its button finishes in the service and calls nobody.
    rig.offline.confessions.failing.clear();
    rig.offline.letters.failing.clear();
    {
        int changes = 0;
        auto gate = std::make_shared<Promise<bool>>();
        rig.offline.confessions.gate = gate;
        auto *button = new CouncilDownloadButton(
            nicaea, [&changes] { ++changes; }, rig.deps());
        button->tap();
        // The button goes while the gate still holds its run. The service owns the work, so the
        // save must go on without touching the deleted button.
        delete button;
        rig.offline.confessions.gate.reset();
        gate->setValue(true);
        TestSupport::waitFor([&] { return rig.offline.service.statusFor(nicaea).offline == 4; });
        // One more frame gives a late callback the chance to arrive before the count is checked;
        // otherwise a zero would prove little.
        TestSupport::pumpFrame();
        EXPECT_EQ(changes, 0);
    }
}

TEST(CouncilDossierViews, FiguresLinkOnceTheDirectoryKnowsThem)
{
    DossierViewsRig rig;
    const Council nicaea = councilDossierNicaea();
    auto *strip = rig.show(new CouncilFiguresStrip(nicaea.figures, rig.deps()));
    // Asks the strip for its tiles at each call instead of keeping pointers, so the lookup still
    // holds if the strip replaces its tiles when the directory arrives.
    const auto tileOf = [&strip](const char *name) -> _Figure * {
        for (_Figure *tile : strip->tiles()) {
            if (tile->figure().name == QLatin1String(name)) {
                return tile;
            }
        }
        return nullptr;
    };
    EXPECT_EQ(strip->height(), CouncilFiguresStrip::kHeight);
    // While the directory loads: Athanasius goes to his letters, Hosius nowhere.
    ASSERT_NE(tileOf("Hosius of Corduba"), nullptr);
    EXPECT_FALSE(tileOf("Hosius of Corduba")->linked());
    EXPECT_EQ(tileOf("Hosius of Corduba")->toolTip(), QStringLiteral("Presiding bishop · nothing of theirs in the library"));
    EXPECT_EQ(tileOf("Athanasius")->route(), QStringLiteral("/letters/author/athanasius"));
    EXPECT_EQ(tileOf("Alexander of Alexandria")->route(), QStringLiteral("/letters/author/alexander"));
    EXPECT_EQ(tileOf("Alexander of Alexandria")->monogram(), QStringLiteral("AA"));
    EXPECT_FALSE(tileOf("Arius")->linked());
    TestSupport::tapCentre(tileOf("Hosius of Corduba"));
    // An unlinked figure takes the tap without navigating.
    EXPECT_TRUE(rig.pushed.isEmpty());

    // Completing the directory while the strip is on show must update the links in place. Hosius
    // gains a page and loses the remark in his tooltip; Athanasius moves from his letters to his
    // own page.
    rig.directory.setValue(councilDossierDirectory());
    TestSupport::pumpFrame();
    EXPECT_EQ(tileOf("Hosius of Corduba")->route(), QStringLiteral("/theologian/hosius"));
    EXPECT_EQ(tileOf("Hosius of Corduba")->toolTip(), QStringLiteral("Presiding bishop"));
    EXPECT_EQ(tileOf("Athanasius")->route(), QStringLiteral("/theologian/athanasius"));
    // An empty author id stays with the letters, whatever the directory holds.
    EXPECT_EQ(tileOf("Alexander of Alexandria")->route(), QStringLiteral("/letters/author/alexander"));
    TestSupport::tapCentre(tileOf("Hosius of Corduba"));
    ASSERT_EQ(rig.pushed.size(), 1);
    EXPECT_EQ(rig.pushed[0].location, QStringLiteral("/theologian/hosius"));

    dossierViewsGrab([&nicaea](CouncilDossierDeps deps) { return new CouncilFiguresStrip(nicaea.figures, deps); }, rig,
        QStringLiteral("council-figures"));
}

TEST(CouncilDossierViews, TermChipsOpenTheSheetAndTheLexemePage)
{
    // Holds for this test only. The checks below expect a sheet to be there, or to be gone, after
    // a frame or two, which leaves no time for a transition.
    ScopedMotionPolicy motion{false};
    DossierViewsRig rig;
    const Council nicaea = councilDossierNicaea();
    auto *chips = rig.show(new CouncilTermChips(nicaea.terms, rig.deps()));
    ASSERT_EQ(chips->chips().size(), 2);
    // A numbered term shows its number in the primary colour; a term without one says so in the
    // warning colour.
    EXPECT_EQ(chips->chips()[0]->label(), QStringLiteral("G3672"));
    EXPECT_EQ(chips->chips()[0]->tone(), QColor::fromRgba(AppColors::primary().toArgb()));
    EXPECT_EQ(chips->chips()[1]->label(), QStringLiteral("not in NT"));
    EXPECT_EQ(chips->chips()[1]->tone(), QColor::fromRgba(AppColors::warning().toArgb()));

    // A word without a number: the sheet's notice, no way on.
    TestSupport::tapCentre(chips->chips()[1]);
    TestSupport::pumpFrame();
    // The sheet is looked for under the navigator, since it does not hang below the chip that
    // opened it.
    auto *coined = rig.root.navigator.findChild<_CouncilTermSheet *>();
    ASSERT_NE(coined, nullptr);
    EXPECT_EQ(coined->lexemeButton(), nullptr);
    ASSERT_NE(coined->notice(), nullptr);
    TestSupport::pressEscape(coined);
    TestSupport::pumpFrame();
    TestSupport::pumpFrame();
    // The first sheet must be closed before the next tap, or it would lie over the chips and take
    // it.
    EXPECT_FALSE(SheetHost::isSheetOpen(rig.root.page));

    // With a number: the button closes the sheet, then pushes the lexeme page with its
    // own rectangle.
    TestSupport::tapCentre(chips->chips()[0]);
    TestSupport::pumpFrame();
    _CouncilTermSheet *sheet = nullptr;
    // The sheet just dismissed may still be in the tree awaiting deletion, so the one with a
    // number is picked out instead of the first found.
    for (_CouncilTermSheet *found : rig.root.navigator.findChildren<_CouncilTermSheet *>()) {
        if (found->term().strong) {
            sheet = found;
        }
    }
    ASSERT_NE(sheet, nullptr);
    ASSERT_NE(sheet->lexemeButton(), nullptr);
    TestSupport::pumpFrame();
    // Measured before the tap, because the tap closes the sheet and the button goes with it.
    const std::optional<QRectF> origin = pushOriginRect(sheet->lexemeButton());
    ASSERT_TRUE(origin);
    TestSupport::tapCentre(sheet->lexemeButton());
    ASSERT_EQ(rig.pushed.size(), 1);
    EXPECT_EQ(rig.pushed[0].location, QStringLiteral("/lexicon/G3672"));
    // Noted inside the push itself, so it proves that the sheet had closed before the navigation
    // began.
    EXPECT_FALSE(rig.pushed[0].sheetOpen);
    EXPECT_EQ(rig.pushed[0].extra.toRectF(), *origin);
}

TEST(CouncilDossierViews, TermSheetGrabs)
{
    const Council nicaea = councilDossierNicaea();
    for (const CouncilTerm &term : nicaea.terms) {
        for (const char *palette : {"light", "dark"}) {
            AppColors::applyPalette(BibleThemePalette::byId(QString::fromLatin1(palette)));
            QWidget frame;
            frame.setAutoFillBackground(true);
            QPalette colours = frame.palette();
            colours.setColor(QPalette::Window, QColor(40, 40, 40));
            frame.setPalette(colours);
            auto *sheet = new _CouncilTermSheet(term, {}, &frame);
            // The frame has no layout, so the sheet is measured and placed by hand. Twenty pixels
            // stay free above it, and the dark grey backdrop makes its upper edge visible in both
            // palettes.
            const int height = sheet->heightForWidth(480);
            sheet->setGeometry(0, 20, 480, height);
            frame.resize(480, height + 20);
            frame.show();
            TestSupport::pumpFrame();
            TestSupport::saveGrab(TestSupport::renderWidget(&frame),
                QStringLiteral("council-term-sheet-") + (term.strong ? QStringLiteral("numbered-") : QStringLiteral("coined-"))
                    + QLatin1String(palette));
        }
    }
    AppColors::resetToInitial();
}
