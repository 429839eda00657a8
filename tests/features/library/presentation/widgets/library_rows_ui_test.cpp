// The library's rows as a user meets them: the installed row while removing and with its
// question, an empty section, the leading picture, the Bible audio list's rings, check and
// chevron, the licensed-audio terms, the catalogue header and badge; with grabs of each in
// a light and a dark palette.

#include "constants/bible_theme_palettes.h"
#include "features/library/presentation/widgets/library_catalog_rows.h"
#include "features/library/presentation/widgets/library_installed_kit.h"
#include "models/hymns/hymnal_entries.h"
#include "models/letters/letter_collection_entries.h"
#include "services/bible_audio/bible_audio_storage_service.h"
#include "services/licensed_bible/licensed_audio_notice.h"
#include "services/preferences/preference_store.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/bible_audio_download_gate.h"
#include "shared/widgets/catalog_browse_widgets.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/licensed_audio_agreement_dialog.h"
#include "shared/widgets/navigator_test_page.h"
#include "shared/widgets/picture_loader.h"
#include "shared/widgets/reader_scroll_view.h"
#include "theme/color_conversion.h"
#include "utils/async.h"

#include "test_support.h"
#include "ui_test_support.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// The open dialog named `name` on the window, or null.
QWidget *openDialog(NavigatorWindow &root, const QString &name)
{
    // One frame lets the dialog be created, and the 400 ms then carry its opening transition to
    // the end.
    TestSupport::pumpFrame();
    root.frames.advance(400ms);
    for (QWidget *open : root.navigator.findChildren<QWidget *>(name)) {
        // A dialog that was closed can still be among the children for a while, so only a visible
        // one counts as open.
        if (open->isVisible()) {
            return open;
        }
    }
    return nullptr;
}

// Runs the palettes a grab is taken in, restoring the initial one after.
template<typename Body>
void inBothPalettes(Body body)
{
    for (const char *id : {"light", "midnight"}) {
        AppColors::applyPalette(BibleThemePalette::byId(QString::fromLatin1(id)));
        // The body gets the palette's id to put in the names of its images, so the two runs do not
        // overwrite each other.
        body(QString::fromLatin1(id));
    }
    AppColors::resetToInitial();
}

// Takes plain literals to keep the book lists short. Only the id, the name and the number of
// chapters are set.
BibleBookMeta book(const char *id, const char *name, int chapters)
{
    BibleBookMeta meta;
    meta.id = QString::fromLatin1(id);
    meta.name = QString::fromLatin1(name);
    meta.chapterCount = chapters;
    return meta;
}

BibleAudioCatalogEntry edition(const char *translation, const char *name, std::optional<QString> reader = std::nullopt)
{
    BibleAudioCatalogEntry entry;
    entry.id = QString::fromLatin1(translation);
    // Id and translation are the same here. The list's headers are looked up by translation, and
    // the expanded and progress data use the same word as their key.
    entry.translation = entry.id;
    entry.name = QString::fromLatin1(name);
    entry.reader = std::move(reader);
    entry.license = QStringLiteral("Public Domain");
    return entry;
}

QWidget *headerOf(BibleAudioCatalogList *list, const QString &translation)
{
    // Carries out pending deleteLater() calls first. Otherwise a header that has already been
    // replaced could still be found and returned.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QWidget *view : list->findChildren<QWidget *>(QStringLiteral("BibleAudioTranslationHeader"))) {
        // Headers share one object name and are told apart by their property. Visibility is judged
        // relative to the list, so the window itself need not be shown.
        if (view->property("translation").toString() == translation && view->isVisibleTo(list)) {
            return view;
        }
    }
    return nullptr;
}

QWidget *bookRowOf(BibleAudioCatalogList *list, const QString &audioId)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QWidget *view : list->findChildren<QWidget *>(QStringLiteral("BibleAudioBookRow"))) {
        // The id joins translation and book, as in "web:MAT". A collapsed edition gives null here,
        // which the tests use to see that it is closed.
        if (view->property("audioId").toString() == audioId && view->isVisibleTo(list)) {
            return view;
        }
    }
    return nullptr;
}

// A press and release at the centre of `view` as its window gets them: the widget under
// the pointer takes them first.
void tapThroughWindow(QWidget *view)
{
    const QPointF centre(view->width() / 2.0, view->height() / 2.0);
    TestSupport::sendWindowMouse(view, QEvent::MouseButtonPress, centre);
    TestSupport::sendWindowMouse(view, QEvent::MouseButtonRelease, centre);
    TestSupport::pumpEvents();
}

} // namespace

TEST(LibraryRowsUiTest, ARowBeingRemovedShowsOnlyItsSpinnerAndStillOpens)
{
    NavigatorWindow root;
    int opened = 0;
    int removed = 0;
    LibraryInstalledRowSpec spec{
        QStringLiteral("article"), QStringLiteral("HC"), QStringLiteral("Heidelberg Catechism"), QStringLiteral("Catechism · Reformed")};
    spec.onOpen = [&] { ++opened; };
    spec.onRemove = [&] { ++removed; };
    spec.showOpenButton = true;
    // Both callbacks and the Open button are asked for above, so their absence below comes from
    // this flag alone.
    spec.removing = true;
    auto *column = new QVBoxLayout(root.page);
    auto *row = new LibraryInstalledRow(spec, root.page);
    column->addWidget(row);
    // The stretch takes the spare height, so the row keeps its natural size at the top of the
    // page.
    column->addStretch(1);
    TestSupport::pumpEvents();
    ASSERT_NE(row->busyRing(), nullptr);
    EXPECT_EQ(row->busyRing()->width(), 18);
    EXPECT_EQ(row->removeButton(), nullptr);
    EXPECT_EQ(row->openButton(), nullptr);
    // The tap goes through the window and not straight to the row, so a child that swallowed the
    // press would make this fail.
    tapThroughWindow(row);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(removed, 0);
}

TEST(LibraryRowsUiTest, RemoveFromDeviceAsksAndOnlyRemoveRemoves)
{
    NavigatorWindow root;
    int removed = 0;
    LibraryInstalledRowSpec spec{QStringLiteral("queue_music"), QStringLiteral("Olney Hymns"), QStringLiteral("1 hymns")};
    spec.onRemove = [&] { ++removed; };
    auto *column = new QVBoxLayout(root.page);
    auto *row = new LibraryInstalledRow(spec, root.page);
    column->addWidget(row);
    TestSupport::pumpEvents();
    ASSERT_NE(row->removeButton(), nullptr);
    EXPECT_EQ(row->openButton(), nullptr);
    // The order matters: Cancel comes first and has to leave the count at 0 with the row usable,
    // and Remove on the same row then brings it to 1. Each text is also the object name by which
    // the button is found.
    for (const auto &[button, expected] : {std::pair{QStringLiteral("Cancel"), 0}, std::pair{QStringLiteral("Remove"), 1}}) {
        row->removeButton()->click();
        QWidget *dialog = openDialog(root, QStringLiteral("RemoveFromDeviceDialog"));
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QPushButton *>(button)->click();
        EXPECT_TRUE(TestSupport::waitFor([&] {
            // The closing transition runs on the test's frames and not on real time, so the wait
            // has to move them itself or it would never end.
            root.frames.advance(50ms);
            return !dialog->isVisible();
        }));
        TestSupport::pumpEvents();
        EXPECT_EQ(removed, expected) << button.toStdString();
        // The spinner follows the removing flag of the row's data, which this test leaves off.
        // Agreeing to the removal does not turn it on by itself.
        EXPECT_EQ(row->busyRing(), nullptr);
    }
}

TEST(LibraryRowsUiTest, AnEmptySectionSaysSoInsideItsCard)
{
    // Wide enough for the grid of rows, so its absence at the end is due to there being no rows
    // and not to a narrow window.
    NavigatorWindow root(QSize(1400, 900));
    QWidget *section = makeInstalledHymnsSection(root.page, {}, {}, {});
    section->setParent(root.page);
    auto *card = qobject_cast<LibrarySectionCard *>(section);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->title(), QStringLiteral("Installed Hymns"));
    auto *empty = card->findChild<QLabel *>(QStringLiteral("LibraryInstalledEmpty"));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->text(), QStringLiteral("No hymnals installed yet."));
    EXPECT_EQ(card->findChild<QWidget *>(QStringLiteral("InstalledRowsGrid")), nullptr);
}

TEST(LibraryRowsUiTest, TheLeadingPictureFallsBackToTheIconBox)
{
    QTemporaryDir dir;
    const QString cover = dir.filePath(QStringLiteral("cover.png"));
    // A real picture, larger than the 42 px box it is shown in.
    QImage image(84, 120, QImage::Format_ARGB32);
    image.fill(Qt::darkRed);
    ASSERT_TRUE(image.save(cover));
    PictureLoader::instance().clear();
    // No path, an empty one and a missing file show the box at once, asking nothing.
    const int before = PictureLoader::instance().loadsStarted();
    for (const std::optional<QString> &path :
        {std::optional<QString>(), std::optional<QString>(QString()), std::optional<QString>(dir.filePath(QStringLiteral("gone.png")))}) {
        InstalledRowLead lead(QStringLiteral("queue_music"), path);
        EXPECT_TRUE(lead.showsFallback());
    }
    EXPECT_EQ(PictureLoader::instance().loadsStarted(), before);
    InstalledRowLead lead(QStringLiteral("queue_music"), cover);
    // A picture that exists also starts with the icon box and replaces it only once it has loaded,
    // hence the wait.
    EXPECT_TRUE(TestSupport::waitFor([&] { return !lead.showsFallback(); }));
    EXPECT_EQ(lead.size(), QSize(42, 42));
    // A file that is there but no picture fails to the box.
    const QString broken = dir.filePath(QStringLiteral("broken.png"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    InstalledRowLead failing(QStringLiteral("mail"), broken);
    // The icon box is shown while loading as well, so checking at once would prove nothing. The
    // wait lasts until the loader reports failure for this path at a width of 42, and the events
    // pumped after it let the widget react.
    TestSupport::waitFor([&] { return PictureLoader::instance().peek(broken, 42).status == PictureLoader::Status::failed; });
    TestSupport::pumpEvents();
    EXPECT_TRUE(failing.showsFallback());
}

TEST(LibraryRowsUiTest, TheAudioListRingsCheckAndChevron)
{
    NavigatorWindow root(QSize(600, 900));
    MemoryPreferenceStore prefs;
    BibleAudioStorageService storage(&prefs);
    BibleAudioManifestEntry installed;
    // The id is made by the service and not written out. It has to match the "web:MRK" that the
    // list uses for this book's row further down.
    installed.id = BibleAudioStorageService::idFor(QStringLiteral("web"), QStringLiteral("MRK"));
    installed.translation = QStringLiteral("web");
    installed.bookId = QStringLiteral("MRK");
    // No such folder exists. The header still counts the book, so the count comes from the stored
    // entry and not from the disk.
    installed.dataDir = QStringLiteral("/nowhere");
    installed.installedAt = 1;
    // Stored before the list is made, so the first header already reads "1 of 3 downloaded".
    storage.install(installed);

    QStringList removed;
    QStringList toggled;
    BibleAudioCatalogListActions actions;
    actions.remove = [&](const BibleAudioCatalogEntry &entry, const QString &bookId) { removed << entry.translation + ":" + bookId; };
    // Only records the request. The list does not expand anything itself: the test has to put the
    // id into the data's expanded set.
    actions.toggle = [&](const QString &id) { toggled << id; };
    actions.download = [](const BibleAudioCatalogEntry &, const QString &) {};
    actions.downloadAll = [](const BibleAudioCatalogEntry &) {};
    // The list takes its time from the window's test frames, so its animations stand still until
    // the test advances them.
    auto *list = new BibleAudioCatalogList(actions, &storage, &root.frames, root.page);
    auto *column = new QVBoxLayout(root.page);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(list);
    const QList<BibleBookMeta> books{book("MAT", "Matthew", 28), book("MRK", "Mark", 16), book("LUK", "Luke", 24)};
    BibleAudioCatalogListData data;
    data.entries = {edition("web", "World English Bible", QStringLiteral("Winfred Henson")), edition("kjv", "King James Version")};
    // Only "web" has books. The other edition gets an empty list to show how a header copes with
    // that.
    data.booksFor = [books](const QString &id) { return id == QLatin1String("web") ? books : QList<BibleBookMeta>(); };
    list->setData(data);
    TestSupport::pumpEvents();
    root.frames.advance(200ms);

    // Collapsed: no book rows, the chevron pointing right; the header counts what is there.
    QWidget *web = headerOf(list, QStringLiteral("web"));
    ASSERT_NE(web, nullptr);
    EXPECT_EQ(bookRowOf(list, QStringLiteral("web:MAT")), nullptr);
    auto *chevron = web->findChild<QWidget *>(QStringLiteral("BibleAudioChevron"));
    ASSERT_NE(chevron, nullptr);
    EXPECT_EQ(web->findChild<QLabel *>(QStringLiteral("BooksInstalled"))->text(), QStringLiteral("1 of 3 downloaded"));
    // An empty book list counts "0 books" and still offers the whole edition.
    QWidget *kjv = headerOf(list, QStringLiteral("kjv"));
    EXPECT_EQ(kjv->findChild<QLabel *>(QStringLiteral("BooksInstalled"))->text(), QStringLiteral("0 books"));
    EXPECT_NE(kjv->findChild<QWidget *>(QStringLiteral("Download all books")), nullptr);
    // Taps the text inside the header and not a button, which shows that the header as a whole
    // reacts.
    TestSupport::tapCentre(web->findChild<QLabel *>(QStringLiteral("BooksInstalled")));
    EXPECT_EQ(toggled, QStringList{QStringLiteral("web")});

    // Expanded, with Matthew starting and the whole edition at a quarter: the chevron turns
    // down over 180 ms.
    data.expanded = {QStringLiteral("web")};
    // Matthew is at exactly 0 and Luke at a half, while Mark is installed and has no progress.
    // That puts both kinds of ring and the check mark in one list.
    data.bookProgress = {{QStringLiteral("web:MAT"), 0.0}, {QStringLiteral("web:LUK"), 0.5}};
    data.editionProgress = {{QStringLiteral("web"), 0.25}};
    list->setData(data);
    TestSupport::pumpEvents();
    // Looked up again, because setData may have replaced the header that was found while the list
    // was collapsed.
    web = headerOf(list, QStringLiteral("web"));
    root.frames.advance(200ms);
    ASSERT_NE(bookRowOf(list, QStringLiteral("web:MAT")), nullptr);
    // Finds the row afresh on each call, so it stays valid after setData. The row has to exist, as
    // the result is used without a check.
    auto ringOf = [&](const char *audioId) { return bookRowOf(list, QString::fromLatin1(audioId))->findChild<CircularProgress *>(); };
    EXPECT_EQ(ringOf("web:MAT")->fraction(), std::nullopt) << "at exactly 0 it spins";
    EXPECT_EQ(ringOf("web:LUK")->fraction(), 0.5);
    EXPECT_EQ(ringOf("web:MAT")->width(), 40);
    auto *stop = web->findChild<QAbstractButton *>(QStringLiteral("Stop downloading"));
    ASSERT_NE(stop, nullptr);
    EXPECT_EQ(stop->findChild<CircularProgress *>()->fraction(), 0.25);
    TestSupport::grabBoth(list, QStringLiteral("library-audio-list-expanded"));

    // A progress tick changes the rows in place; at 0 the header's ring spins.
    QWidget *mark = bookRowOf(list, QStringLiteral("web:MRK"));
    data.editionProgress = {{QStringLiteral("web"), 0.0}};
    data.bookProgress = {{QStringLiteral("web:MAT"), 0.3}, {QStringLiteral("web:LUK"), 0.5}};
    list->setData(data);
    EXPECT_EQ(bookRowOf(list, QStringLiteral("web:MRK")), mark);
    EXPECT_EQ(ringOf("web:MAT")->fraction(), 0.3);
    // The edition's progress went from 0.25 back to 0, and its ring has to change from an arc to
    // spinning without a new list.
    EXPECT_EQ(headerOf(list, QStringLiteral("web"))
                  ->findChild<QAbstractButton *>(QStringLiteral("Stop downloading"))
                  ->findChild<CircularProgress *>()
                  ->fraction(),
        std::nullopt);

    // The installed book's check removes at once.
    auto *check = mark->findChild<QWidget *>(QStringLiteral("Remove download"));
    ASSERT_NE(check, nullptr);
    TestSupport::tapCentre(check);
    // The callback has run by now and no dialog was answered, unlike the removal of an installed
    // row, which asks first.
    EXPECT_EQ(removed, QStringList{QStringLiteral("web:MRK")});
}

TEST(LibraryRowsUiTest, TheChevronTurnsAQuarterOver180ms)
{
    NavigatorWindow root(QSize(600, 600));
    MemoryPreferenceStore prefs;
    BibleAudioStorageService storage(&prefs);
    auto *list = new BibleAudioCatalogList(BibleAudioCatalogListActions(), &storage, &root.frames, root.page);
    auto *column = new QVBoxLayout(root.page);
    column->addWidget(list);
    BibleAudioCatalogListData data;
    data.entries = {edition("web", "World English Bible")};
    data.booksFor = [](const QString &) { return QList<BibleBookMeta>{book("GEN", "Genesis", 50)}; };
    list->setData(data);
    TestSupport::pumpEvents();
    // The collapsed chevron is kept as the picture that the later ones are compared with.
    const QImage right
        = TestSupport::renderWidget(headerOf(list, QStringLiteral("web"))->findChild<QWidget *>(QStringLiteral("BibleAudioChevron")));
    data.expanded = {QStringLiteral("web")};
    list->setData(data);
    TestSupport::pumpEvents();
    QWidget *chevron = headerOf(list, QStringLiteral("web"))->findChild<QWidget *>(QStringLiteral("BibleAudioChevron"));
    // It starts where it stood and ends turned after 180 ms.
    EXPECT_LT(TestSupport::scaleDifference(TestSupport::renderWidget(chevron), right), 0.001);
    root.frames.advance(90ms);
    const QImage midway = TestSupport::renderWidget(chevron);
    EXPECT_GT(TestSupport::scaleDifference(midway, right), 0.001);
    // Brings the total to 190 ms, just past the 180 ms the turn takes. A further 100 ms must then
    // change nothing.
    root.frames.advance(100ms);
    const QImage down = TestSupport::renderWidget(chevron);
    EXPECT_GT(TestSupport::scaleDifference(down, midway), 0.001);
    root.frames.advance(100ms);
    EXPECT_LT(TestSupport::scaleDifference(TestSupport::renderWidget(chevron), down), 0.001) << "settled";
}

TEST(LibraryRowsUiTest, TheLicensedTermsAreAskedOncePerDevice)
{
    NavigatorWindow root(QSize(800, 700));
    MemoryPreferenceStore prefs;
    BibleAudioDownloadGateDeps deps;
    deps.prefs = &prefs;
    // Fixed to Wi-Fi, so the outcome does not depend on the network of the machine that runs the
    // test.
    deps.networkType = [] { return NetworkType::wifi; };
    BibleAudioCatalogEntry esv = edition("esv", "English Standard Version", QStringLiteral("David Cochran Heath"));
    esv.isLicensed = true;
    // Asked for in capitals and expected in lower case, so "ESV" and "esv" share one stored
    // agreement.
    const QString key = licensedAudioAgreementKey(QStringLiteral("ESV"));
    EXPECT_EQ(key, QStringLiteral("licensed_audio_agreement_v1_esv"));

    // Starts the question without waiting for it, as the test has to press the dialog's buttons
    // meanwhile. The coroutine writes through the pointer when it ends, so the optional has to
    // live until then.
    const auto ask = [&](std::optional<bool> *answer) {
        fireAndForget(
            [](QWidget *context, BibleAudioCatalogEntry entry, BibleAudioDownloadGateDeps deps, std::optional<bool> *out) -> Task<> {
                auto asking = confirmBibleAudioDownload(context, entry, deps);
                *out = co_await asking;
            }(root.page, esv, deps, answer));
    };
    // Cancel, then Escape: declined, nothing stored.
    for (const bool escape : {false, true}) {
        std::optional<bool> answer;
        ask(&answer);
        auto *dialog = qobject_cast<LicensedAudioAgreementDialog *>(openDialog(root, QStringLiteral("LicensedAudioAgreement")));
        ASSERT_NE(dialog, nullptr);
        if (escape) {
            TestSupport::pressEscape(dialog);
        } else {
            dialog->cancelButton()->click();
        }
        // Also keeps the local answer in scope until the coroutine has written to it.
        EXPECT_TRUE(TestSupport::waitFor([&] {
            root.frames.advance(50ms);
            return answer.has_value();
        }));
        EXPECT_EQ(answer, false);
        // The setting must be missing and not merely false: declining leaves no trace, so the
        // question comes again the next time.
        EXPECT_FALSE(prefs.getBool(key).has_value());
    }

    std::optional<bool> answer;
    ask(&answer);
    auto *dialog = qobject_cast<LicensedAudioAgreementDialog *>(openDialog(root, QStringLiteral("LicensedAudioAgreement")));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->findChild<QLabel *>(QStringLiteral("LicensedAudioEdition"))->text(),
        QStringLiteral("English Standard Version · read by David Cochran Heath"));
    // The notices scroll inside 380 px with both buttons in sight.
    EXPECT_LE(dialog->content()->height(), 380);
    EXPECT_LE(dialog->content()->width(), 460);
    // A maximum above zero means that the text is taller than its view and scrolls. The two checks
    // after it make sure that the buttons stay outside the scrolled part.
    EXPECT_GT(dialog->content()->verticalScrollBar()->maximum(), 0);
    EXPECT_TRUE(dialog->agreeButton()->isVisible());
    EXPECT_TRUE(dialog->cancelButton()->isVisible());
    // The real dialog stays open during the grabs. They are taken from a second one on a card of
    // its own, which is built after the palette has been applied.
    inBothPalettes([&](const QString &palette) {
        // Made in the palette, on the dialog card's surface.
        QWidget card;
        card.setAutoFillBackground(true);
        QPalette fill = card.palette();
        fill.setColor(QPalette::Window, toQColor(AppColors::surface()));
        card.setPalette(fill);
        auto *terms = new LicensedAudioAgreementDialog(esv, *licensedAudioAgreementText(QStringLiteral("esv")), &card);
        auto *layout = new QVBoxLayout(&card);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(terms);
        // Fixes the width first and lets the card take the height its layout asks for.
        card.resize(520, card.sizeHint().height());
        card.show();
        TestSupport::pumpEvents();
        EXPECT_LE(terms->content()->height(), 380);
        TestSupport::grabBoth(&card, QStringLiteral("library-licensed-terms-") + palette);
    });
    dialog->agreeButton()->click();
    EXPECT_TRUE(TestSupport::waitFor([&] {
        root.frames.advance(50ms);
        return answer.has_value();
    }));
    EXPECT_EQ(answer, true);
    // The agreement is stored by the time the answer arrives, and the last part of this test
    // relies on it.
    EXPECT_EQ(prefs.getBool(key), true);

    // A licensed edition without notices: no question and no download.
    BibleAudioCatalogEntry unnoticed = edition("kjv", "King James Version");
    // Licensed, but with no terms to show. Nobody can agree to them, so the answer is false
    // without a dialog.
    unnoticed.isLicensed = true;
    std::optional<bool> refused;
    fireAndForget(
        [](QWidget *context, BibleAudioCatalogEntry entry, BibleAudioDownloadGateDeps deps, std::optional<bool> *out) -> Task<> {
            auto asking = confirmBibleAudioDownload(context, entry, deps);
            *out = co_await asking;
        }(root.page, unnoticed, deps, &refused));
    EXPECT_TRUE(TestSupport::waitFor([&] { return refused.has_value(); }));
    EXPECT_EQ(refused, false);
    EXPECT_EQ(openDialog(root, QStringLiteral("LicensedAudioAgreement")), nullptr);
    EXPECT_FALSE(prefs.getBool(licensedAudioAgreementKey(QStringLiteral("kjv"))).has_value());

    // The next download of that edition, by book or whole edition, asks nothing.
    std::optional<bool> again;
    // The same edition as before, now with the stored agreement. The answer comes without frames
    // being advanced, as there is no dialog to open or close.
    ask(&again);
    EXPECT_TRUE(TestSupport::waitFor([&] { return again.has_value(); }));
    EXPECT_EQ(again, true);
    EXPECT_EQ(openDialog(root, QStringLiteral("LicensedAudioAgreement")), nullptr);
}

TEST(LibraryRowsUiTest, TheTermsWithoutAReaderNameTheEditionAlone)
{
    const BibleAudioCatalogEntry plain = edition("esv", "English Standard Version");
    EXPECT_EQ(LicensedAudioAgreementDialog::editionLine(plain), QStringLiteral("English Standard Version"));
    BibleAudioCatalogEntry emptyReader = plain;
    // A reader that is set but has no text has to count like a missing one. Otherwise the line
    // would end in a bare "read by".
    emptyReader.reader = QString();
    EXPECT_EQ(LicensedAudioAgreementDialog::editionLine(emptyReader), QStringLiteral("English Standard Version"));
    // A short text takes only the room it needs.
    LicensedAudioAgreementDialog dialog(plain, QStringLiteral("Short notice."));
    dialog.resize(dialog.sizeHint());
    // 380 is the greatest height of the scrolled part. A short text has to ask for less, so the
    // dialog is not padded up to the limit.
    EXPECT_LT(dialog.content()->sizeHint().height(), 380);
}

TEST(LibraryRowsUiTest, TheBadgeAndTheHeader)
{
    NavigatorWindow root(QSize(420, 400));
    auto *column = new QVBoxLayout(root.page);
    // An empty callback means that there is nothing to remove with, so the badge leaves its button
    // out.
    auto *plain = new CatalogInstalledBadge({}, root.page);
    EXPECT_EQ(plain->removeButton(), nullptr);
    int removed = 0;
    auto *removable = new CatalogInstalledBadge([&] { ++removed; }, root.page);
    ASSERT_NE(removable->removeButton(), nullptr);
    EXPECT_EQ(removable->removeButton()->toolTip(), QStringLiteral("Remove from device"));
    removable->removeButton()->click();
    // The badge calls back at once. Whoever supplies the callback has to ask first if a question
    // is wanted.
    EXPECT_EQ(removed, 1) << "no question of its own";

    auto *header = new CatalogBrowseHeader(QStringLiteral("A very long catalogue title that cannot possibly fit on one narrow line"),
        QStringLiteral("Available hymn collections"), root.page);
    column->addWidget(header);
    column->addWidget(plain);
    column->addWidget(removable);
    column->addStretch(1);
    TestSupport::pumpEvents();
    // At 420 px the title cannot fit. It has to be cut on its single line and leave the back
    // button some width, which the checks below confirm.
    EXPECT_TRUE(header->titleLabel()->isCut());
    EXPECT_EQ(header->titleLabel()->shownLines().size(), 1);
    EXPECT_TRUE(header->backButton()->isVisible());
    EXPECT_TRUE(header->backButton()->toolTip().isEmpty());
    EXPECT_GT(header->backButton()->width(), 0);
    inBothPalettes([&](const QString &palette) {
        // A separate page for each palette, with its background filled by hand, so the widgets are
        // built and drawn in that palette's colours.
        QWidget page;
        page.setAutoFillBackground(true);
        QPalette fill = page.palette();
        fill.setColor(QPalette::Window, toQColor(AppColors::background()));
        page.setPalette(fill);
        auto *laid = new QVBoxLayout(&page);
        laid->addWidget(new CatalogBrowseHeader(QStringLiteral("Browse Hymnals"), QStringLiteral("Available hymn collections")));
        laid->addWidget(new CatalogInstalledBadge({}));
        laid->addWidget(new CatalogInstalledBadge([] {}));
        laid->addWidget(new CatalogOpenAction(QStringLiteral("Read & listen")));
        laid->addWidget(new CatalogOfflineCaption);
        laid->addWidget(translationOfflineNote());
        laid->addWidget(bibleAudioInternetNote());
        page.resize(420, page.sizeHint().height());
        page.show();
        TestSupport::pumpEvents();
        TestSupport::grabBoth(&page, QStringLiteral("library-catalog-pieces-") + palette);
    });
}

TEST(LibraryRowsUiTest, InstalledSectionsGrabs)
{
    inBothPalettes([](const QString &palette) {
        // One width for the grid of rows and one for the single column, with the height chosen to
        // fit each.
        for (const QSize size : {QSize(1400, 700), QSize(420, 900)}) {
            NavigatorWindow root(size);
            auto *column = new QVBoxLayout(root.page);
            HymnalManifestEntry hymnal;
            hymnal.id = QStringLiteral("olney");
            hymnal.name = QStringLiteral("Olney Hymns");
            hymnal.tradition = QStringLiteral("Anglican");
            hymnal.yearPublished = 1779;
            hymnal.hymnCount = 348;
            LetterCollectionManifestEntry letters;
            letters.id = QStringLiteral("newton");
            letters.author = QStringLiteral("John Newton");
            letters.tradition = QStringLiteral("Evangelical");
            letters.letterCount = 12;
            column->addWidget(makeInstalledHymnsSection(root.page, {hymnal}, {QStringLiteral("olney")}, [](const QString &) {}));
            column->addWidget(makeInstalledLettersSection(root.page, {letters}, {}, [](const QString &) {}));
            // Nothing is installed here, so the images also show the line of an empty section
            // beside two filled ones.
            column->addWidget(makeInstalledCreedsSection(root.page, {}, {}, {}));
            column->addStretch(1);
            TestSupport::pumpEvents();
            for (LibraryInstalledRow *row : root.page->findChildren<LibraryInstalledRow *>()) {
                // This matters at 1400 px, where a section holds a single row that could otherwise
                // stretch across it. At 420 px the window is narrower than the limit.
                EXPECT_LE(row->width(), 480);
            }
            TestSupport::grabBoth(root.page, QStringLiteral("library-installed-%1-%2").arg(palette).arg(size.width()));
        }
    });
}
