/*
 * Drives the translation picker as a reader would: rows and their buttons are clicked, and the
 * dialogs they raise are found and answered by object name. The fixture joins real text and audio
 * stores to an emulated backend, while the book fetch, the gate before an audio download and the
 * chapter probe are fixture coroutines that log what they are asked. A test publishes or seeds its
 * data, builds the list with show(), then waits for the asynchronous answers before it reads
 * icons, tooltips and dialogs. Each show() makes a new list over the same stores, so download
 * state outlives the widget. The dialog texts are also checked as plain functions, without a
 * window.
 */
#include "features/bible/presentation/widgets/translation/translation_picker_list.h"

#include "features/bible/application/audio/bible_audio_fixture.h"

#include "features/bible/application/audio/bible_audio_availability.h"
#include "features/bible/application/audio/bible_audio_download_store.h"
#include "features/bible/application/translation/bible_download_store.h"
#include "features/bible/application/translation/translation_offers.h"
#include "features/bible/presentation/widgets/translation/translation_download_dialogs.h"
#include "services/bible/bible_json_service.h"
#include "services/bible/remote_bible_service.h"
#include "services/bible/translation_text_probe.h"
#include "services/bible_audio/api_bible_audio_service.h"
#include "services/licensed_bible/licensed_bible_audio_service.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/alert_dialog.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/navigator_test_page.h"
#include "shared/widgets/snack_host.h"
#include "theme/color_conversion.h"
#include "ui_test_support.h"
#include "utils/async.h"

#include <QPushButton>
#include <QScrollArea>
#include <QToolTip>
#include <QVBoxLayout>

using TestSupport::pumpFrame;
using TestSupport::runTask;
using TestSupport::waitFor;

namespace {

// 1.5 × 1024³ bytes, which the dialogs print as "1.5 GB"; the expected texts below depend on this
// exact figure.
constexpr qint64 kPickerAudioBytes = 1610612736;

// The smallest book the tests publish: one chapter with one verse. The book id serves as its name
// too.
Json pickerBookFile(const QString &book)
{
    return Json{{"id", ss(book)}, {"name", ss(book)}, {"translation", "ASV"},
        {"chapters", Json::array({Json{{"number", 1}, {"verses", Json::array({Json{{"number", 1}, {"text", "In the beginning"}}})}}})}};
}

// Members are destroyed in reverse order of declaration, and several hold raw pointers to earlier
// ones: the text store to the remote service, the offers to the probe and the text store. Keep a
// new member below whatever it points to.
class TranslationPickerListTest : public BibleAudioTest
{
protected:
    TranslationPickerListTest()
    {
        runTask(BibleJsonService::instance().loadBibleData("kjv"));
        remote = std::make_unique<RemoteBibleService>(RemoteBibleService::Deps{nullptr, nullptr, emulator.baseUrl()});
        text = std::make_unique<BibleDownloadStore>(remote.get());
        BibleAudioDownloadStore::Deps audioDeps;
        audioDeps.licensed = &licensed;
        // The progress callback is dropped here, so no download in these tests ever reports a
        // share. That is why the audio ring stays indeterminate for as long as a book is held.
        audioDeps.downloadBook = [this](BibleAudioCatalogEntry entry, QString bookId, std::function<void(double)>) {
            return fetchBook(std::move(entry), std::move(bookId));
        };
        audio = std::make_unique<BibleAudioDownloadStore>(audioDeps);
        BibleAudioAvailability::Deps availabilityDeps;
        availabilityDeps.catalog = &catalog;
        availabilityDeps.online = &online;
        availability = std::make_unique<BibleAudioAvailability>(availabilityDeps);
        offers = std::make_unique<TranslationOffers>(&probe, text.get());
    }

    // The probe's answer: the texts of `readable` have verses, others none.
    Task<QList<BibleVerseData>> probeChapter(QString translationId)
    {
        // Logged before the answer is chosen, so unreadable translations are counted too; the
        // listing test waits on this count.
        probed.append(translationId);
        QList<BibleVerseData> verses;
        if (readable.contains(translationId)) {
            // One default-made verse is enough: what matters to the offers is whether the chapter
            // came back empty.
            verses.append(BibleVerseData{});
        }
        co_return verses;
    }

    ~TranslationPickerListTest() override
    {
        // The list must go before the stores it was given. The window that owns it is declared
        // above them and so destroyed after them; left to the window, the list would outlive the
        // stores it points to.
        delete list;
        audio->dispose();
    }

    // Stands in for fetching one narrated book. Normally it installs the book at once and returns
    // 1. With holdBooks set it installs nothing and waits on the one shared promise, which keeps
    // the download in progress until the test sets a value. Arguments are taken by value so that
    // they live in the coroutine across the wait.
    Task<int> fetchBook(BibleAudioCatalogEntry entry, QString bookId)
    {
        fetched.append(bookId);
        if (holdBooks) {
            // After held has its value, later calls pass straight through this wait, because
            // holdBooks is still set and the same future is already resolved.
            const SharedFuture<int> future = held.future();
            co_return co_await future;
        }
        installBook(entry.translation, bookId);
        co_return 1;
    }

    // Logs the catalogue entry's id, such as "asv-public", not the translation id, so the tests
    // can tell which edition was put to the gate.
    Task<bool> pass(BibleAudioCatalogEntry entry)
    {
        gateAsked.append(entry.id);
        co_return gateAnswer;
    }

    // Puts two book files and the index naming them in the bucket. Until a test calls this, a
    // download of the ASV text fails, which the error tests rely on.
    void publishAsv()
    {
        Json books = Json::array();
        for (const QString book : {"genesis", "exodus"}) {
            books.push_back(Json{{"id", ss(book)}, {"name", ss(book)}});
            emulator.putObject("bibles", "translations/asv/books/" + book + ".json", toJsonBytes(pickerBookFile(book)));
        }
        emulator.putObject(
            "bibles", "translations/asv/index.json", toJsonBytes(Json{{"id", "asv"}, {"translation", "ASV"}, {"books", books}}));
    }

    // Counts requests for the index and the books alike, since both lie under this prefix.
    int textRequests() const { return int(emulator.requests("GET", "/storage/v1/object/public/bibles/translations/asv/").size()); }

    // Without secondId neither the second text nor its callback is set, which is the ordinary
    // single-text picker. show("kjv", "web") gives the parallel one, with WEB as the second text.
    void show(const QString &currentId = "kjv", std::optional<QString> secondId = std::nullopt)
    {
        TranslationPickerList::Options options;
        options.currentId = currentId;
        options.onSelect = [this](const QString &id) { selected.append(id); };
        if (secondId) {
            options.secondId = secondId;
            options.onSelectSecond = [this](const QString &id) { seconds.append(id); };
        }
        options.downloads.text = text.get();
        options.downloads.audio = audio.get();
        options.downloads.gate = [this](QWidget *, BibleAudioCatalogEntry entry) { return pass(std::move(entry)); };
        options.availability = availability.get();
        options.offers = offers.get();
        // Pointers from row() or control() belong to the list deleted here, so they must be
        // fetched again after a second show().
        delete list;
        list = new TranslationPickerList(options);
        // On the surface the dropdown and the sheet lay it on.
        QPalette surface = list->palette();
        surface.setColor(QPalette::Window, toQColor(AppColors::surface()));
        list->setPalette(surface);
        list->setAutoFillBackground(true);
        auto *scroll = new QScrollArea(root.page);
        scroll->setWidgetResizable(true);
        scroll->setWidget(list);
        // The page's layout is made by the first show() and reused by later ones.
        if (!root.page->layout()) {
            new QVBoxLayout(root.page);
        }
        root.page->layout()->addWidget(scroll);
        pumpFrame();
    }

    QAbstractButton *row(const QString &id) const { return list->rowFor(id); }

    template<typename T>
    T *control(const QString &id) const
    {
        // Controls are told apart by type among the row's direct children, and null means the row
        // has none of that type. The row itself must exist, as it is dereferenced unchecked.
        return row(id)->findChild<T *>(QString(), Qt::FindDirectChildrenOnly);
    }

    // The open alert dialog of that name, after the frame that shows it.
    QWidget *dialog(const QString &name)
    {
        pumpFrame();
        // A closed dialog stays in the tree until its exit has run.
        root.frames.advance(std::chrono::milliseconds(400));
        // Several dialogs of one name can be in the tree at once, for example when the manage
        // dialog is opened a second time, so only a visible one counts. Null means none is open,
        // and the tests use that to show no question was asked.
        for (QWidget *open : root.navigator.findChildren<QWidget *>(name)) {
            if (open->isVisible()) {
                return open;
            }
        }
        return nullptr;
    }

    // A missing dialog or button records a fatal failure, but the assertion returns from this
    // helper only; the calling test runs on.
    void answer(const QString &dialogName, const QString &button)
    {
        QWidget *open = dialog(dialogName);
        ASSERT_TRUE(open) << qPrintable(dialogName);
        auto *action = open->findChild<QPushButton *>(button);
        ASSERT_TRUE(action) << qPrintable(button);
        action->click();
        pumpFrame();
    }

    // The names come in object tree order, so comparing the list checks the order of the buttons
    // as well as which ones are there.
    QStringList buttonsOf(QWidget *open) const
    {
        QStringList names;
        for (QPushButton *button : open->findChildren<QPushButton *>()) {
            names.append(button->objectName());
        }
        return names;
    }

    // A row has no catalogue entry until the availability answer arrives. Clicking before that
    // would skip the audio question, since the prompt is raised for a row whose audio is known.
    void waitForEntry(const QString &id)
    {
        ASSERT_TRUE(waitFor([&] { return list->rowEntry(id).has_value(); })) << qPrintable(id);
    }

    ScopedMotionPolicy motion{false};
    NavigatorWindow root{QSize(480, 900)};
    LicensedBibleAudioService licensed{LicensedBibleAudioService::Deps{{}, &clock, &scheduler}};
    BibleAudioCatalogService catalog{&licensed};
    ApiBibleAudioService online;
    std::unique_ptr<RemoteBibleService> remote;
    std::unique_ptr<BibleDownloadStore> text;
    std::unique_ptr<BibleAudioDownloadStore> audio;
    std::unique_ptr<BibleAudioAvailability> availability;
    // Every text but the downloadable ones reads here unless a test says otherwise.
    QStringList readable = {"esv", "kjv", "nasb", "bsb", "vulgate", "web", "nkjv", "csb", "nbla", "thgnt", "geneva", "rv"};
    QStringList probed;
    // Captures the fixture and reads readable and probed when called, so both are declared above
    // it.
    TranslationTextProbe probe{[this](QString id, QString, int) { return probeChapter(std::move(id)); }};
    std::unique_ptr<TranslationOffers> offers;
    // Owned by the scroll area that show() puts it in.
    TranslationPickerList *list = nullptr;
    QStringList selected;
    QStringList seconds;
    QStringList fetched;
    QStringList gateAsked;
    bool gateAnswer = true;
    bool holdBooks = false;
    // One promise serves all held books, so it is set once per test, at the end of the held phase.
    Promise<int> held;
};

} // namespace

TEST_F(TranslationPickerListTest, TheSecondChipShowsOnlyInParallelModeAndNeverOnTheCurrentRow)
{
    show("kjv");
    // With no second text given, no row has the chip, neither the current one nor the others.
    for (const QString id : {"kjv", "web", "asv"}) {
        EXPECT_FALSE(control<TranslationSecondChip>(id)) << qPrintable(id);
    }

    show("kjv", QStringLiteral("web"));
    EXPECT_FALSE(control<TranslationSecondChip>("kjv")) << "the current row";
    ASSERT_TRUE(control<TranslationSecondChip>("web"));
    EXPECT_TRUE(control<TranslationSecondChip>("web")->isSecond());
    EXPECT_EQ(control<TranslationSecondChip>("web")->accessibleName(), "Second text");
    TranslationSecondChip *asv = control<TranslationSecondChip>("asv");
    ASSERT_TRUE(asv);
    EXPECT_FALSE(asv->isSecond());
    EXPECT_EQ(asv->accessibleName(), "Read ASV beneath each verse");

    asv->click();
    // WEB is already the second text, so this click reports nothing and seconds holds the ASV
    // alone.
    control<TranslationSecondChip>("web")->click();
    EXPECT_EQ(seconds, QStringList{"asv"});
    // The chip sits inside the row, yet its click must not also pick the translation; only the
    // click on the row itself does that.
    EXPECT_TRUE(selected.isEmpty());
    row("asv")->click();
    EXPECT_EQ(selected, QStringList{"asv"});
}

TEST_F(TranslationPickerListTest, TextOnlyDownloadsTheTextAlone)
{
    publishAsv();
    seedEdition("asv-public", "asv", Json{{"file_size_bytes", kPickerAudioBytes}});
    show();
    waitForEntry("asv");
    EXPECT_TRUE(waitFor([&] { return list->rowHasAudio("asv"); }));
    EXPECT_TRUE(row("asv")->accessibleName().contains(", Has audio"));

    // The entry is in by now, so the button asks about audio first instead of starting the
    // download.
    control<TranslationTextDownloadControl>("asv")->click();
    QWidget *prompt = dialog("TranslationDownloadPrompt");
    ASSERT_TRUE(prompt);
    EXPECT_EQ(buttonsOf(prompt), (QStringList{"Cancel", "Text only", "Text + audio"}));
    EXPECT_TRUE(prompt->findChild<QLabel *>("AlertMessage")->text().contains("narrated audio (1.5 GB) — much larger"));
    answer("TranslationDownloadPrompt", "Text only");

    ASSERT_TRUE(waitFor([&] { return text->isDownloaded("asv"); }));
    EXPECT_GT(textRequests(), 0);
    // The text-only answer must leave the audio side untouched: no book fetched, no gate asked and
    // no request to the audio bucket.
    EXPECT_TRUE(fetched.isEmpty());
    EXPECT_TRUE(gateAsked.isEmpty());
    EXPECT_TRUE(emulator.requests("GET", "/storage/v1/object/public/bible-audio/").isEmpty());
    EXPECT_EQ(control<TranslationTextDownloadControl>("asv")->iconName(), "offline_pin");
}

TEST_F(TranslationPickerListTest, TextAndAudioGoesStraightToTheGateWithoutTheSizeQuestion)
{
    publishAsv();
    seedEdition("asv-public", "asv");
    show();
    waitForEntry("asv");
    // Set before the click, so the very first book hangs and the running state can be inspected.
    holdBooks = true;
    control<TranslationTextDownloadControl>("asv")->click();
    answer("TranslationDownloadPrompt", "Text + audio");

    ASSERT_TRUE(waitFor([&] { return !fetched.isEmpty(); }));
    // The prompt already told the reader that audio is large, so the separate audio confirmation
    // must not follow; the gate is still asked, once.
    EXPECT_FALSE(dialog("TranslationAudioConfirm"));
    EXPECT_EQ(gateAsked, QStringList{"asv-public"});
    // The text finishes while the first audio book is still held, which shows that neither
    // download waits for the other.
    EXPECT_TRUE(waitFor([&] { return text->isDownloaded("asv"); }));
    // The audio ring runs, indeterminate until a share above nothing is reported.
    auto *audioControl = control<TranslationAudioDownloadControl>("asv");
    EXPECT_TRUE(audioControl->isVisible());
    // The icon name is empty while the ring takes the icon's place.
    EXPECT_EQ(audioControl->iconName(), QString());
    EXPECT_TRUE(audioControl->toolTip().startsWith("Downloading audio — Genesis (0/"));

    // A tap asks the download to stop after the current book.
    audioControl->click();
    EXPECT_TRUE(audio->isCancelling("asv"));
    EXPECT_EQ(audioControl->toolTip(), "Stopping after Genesis…");
    // Lets Genesis return after the stop was asked. The download then ends before the second book,
    // so fetched holds "genesis" alone.
    held.setValue(0);
    ASSERT_TRUE(waitFor([&] { return !audio->progressFor("asv"); }));
    EXPECT_EQ(fetched, QStringList{"genesis"});
}

TEST_F(TranslationPickerListTest, WhileItsAudioDownloadsTheTextStartsWithoutAsking)
{
    publishAsv();
    seedEdition("asv-public", "asv");
    show();
    waitForEntry("asv");
    holdBooks = true;
    // Starts the audio by its own button, which goes through the size confirmation that the
    // combined prompt leaves out.
    control<TranslationAudioDownloadControl>("asv")->click();
    QWidget *confirm = dialog("TranslationAudioConfirm");
    ASSERT_TRUE(confirm);
    EXPECT_EQ(buttonsOf(confirm), (QStringList{"Cancel", "Download"}));
    answer("TranslationAudioConfirm", "Download");
    ASSERT_TRUE(waitFor([&] { return !fetched.isEmpty(); }));

    control<TranslationTextDownloadControl>("asv")->click();
    // Audio is already on its way, so there is nothing left to offer and the text starts at once.
    EXPECT_FALSE(dialog("TranslationDownloadPrompt"));
    EXPECT_TRUE(waitFor([&] { return text->isDownloaded("asv"); }));

    // Cancel comes before the release: otherwise each remaining book would pass through the
    // resolved future and be asked for in turn.
    audio->cancel("asv");
    held.setValue(0);
    ASSERT_TRUE(waitFor([&] { return !audio->progressFor("asv"); }));
}

TEST_F(TranslationPickerListTest, TheManageDialogOffersTheRestUntilEveryBookIsIn)
{
    seedEdition("kjv-public", "kjv");
    // One book is in before the list is built, so the control starts in its managing state rather
    // than offering a first download.
    installBook("kjv", "genesis");
    show();
    waitForEntry("kjv");
    auto *audioControl = control<TranslationAudioDownloadControl>("kjv");
    EXPECT_EQ(audioControl->toolTip(), "Audio: 1 book downloaded — tap to manage");

    audioControl->click();
    QWidget *manage = dialog("TranslationAudioActions");
    ASSERT_TRUE(manage);
    EXPECT_EQ(buttonsOf(manage), (QStringList{"Close", "Remove audio", "Download rest"}));
    TestSupport::saveGrab(TestSupport::renderWidget(&root.navigator), "translation_audio_actions");
    EXPECT_EQ(manage->findChild<QLabel *>("AlertMessage")->text(), "1 of 66 books downloaded for offline listening.");
    answer("TranslationAudioActions", "Download rest");
    // Finishing asks with the books already in, then the gate.
    QWidget *finish = dialog("TranslationAudioConfirm");
    ASSERT_TRUE(finish);
    EXPECT_EQ(finish->findChild<QLabel *>("AlertTitle")->text(), "Finish KJV audio?");
    answer("TranslationAudioConfirm", "Download rest");
    // All 66 books are asked for, Genesis included, although it was installed beforehand. The
    // longer limit leaves time for installing each of them.
    ASSERT_TRUE(waitFor([&] { return !audio->progressFor("kjv") && fetched.size() == 66; }, std::chrono::seconds(20)));
    // The gate is asked once for the whole translation, not once per book.
    EXPECT_EQ(gateAsked, QStringList{"kjv-public"});
    EXPECT_TRUE(waitFor([&] { return SnackHost::of(root.page).currentText() == "KJV audio is ready to listen offline."; }));

    EXPECT_EQ(audioControl->toolTip(), "Audio downloaded — tap to manage");
    audioControl->click();
    manage = dialog("TranslationAudioActions");
    ASSERT_TRUE(manage);
    // With 66 of 66 in, the same control opens the dialog without "Download rest".
    EXPECT_EQ(buttonsOf(manage), (QStringList{"Close", "Remove audio"}));
    answer("TranslationAudioActions", "Remove audio");
    ASSERT_TRUE(waitFor([&] { return audio->installedBookCount("kjv") == 0; }));
    EXPECT_EQ(audioControl->toolTip(), "Download audio");
}

TEST_F(TranslationPickerListTest, InstalledAudioWithoutACatalogueEntryKeepsItsControlButNeverTheRest)
{
    // Must come before show(), so that no row ever receives a catalogue entry and only the
    // installed book can explain a visible control.
    makeCatalogUnreachable();
    installBook("web", "john");
    show();
    auto *audioControl = control<TranslationAudioDownloadControl>("web");
    EXPECT_TRUE(audioControl->isVisible());
    // No entry and nothing installed: no control at all.
    EXPECT_FALSE(control<TranslationAudioDownloadControl>("asv")->isVisible());

    audioControl->click();
    QWidget *manage = dialog("TranslationAudioActions");
    ASSERT_TRUE(manage);
    // Without an entry there is nothing to fetch from, so the rest is not offered although only
    // one book is in.
    EXPECT_EQ(buttonsOf(manage), (QStringList{"Close", "Remove audio"}));
    answer("TranslationAudioActions", "Close");
    EXPECT_EQ(audio->installedBookCount("web"), 1);
}

TEST_F(TranslationPickerListTest, TheOfflinePinRemovesAtOnceAndAFailureIsToldInTheTooltip)
{
    show();
    auto *textControl = control<TranslationTextDownloadControl>("asv");
    EXPECT_EQ(textControl->toolTip(), "Download for offline");
    // Nothing published: the download fails and the button says so.
    textControl->click();
    ASSERT_TRUE(waitFor([&] { return text->errorFor("asv").has_value(); }));
    EXPECT_EQ(textControl->iconName(), "error");
    EXPECT_EQ(textControl->toolTip(), "Download failed — check your connection. Tap to retry.");

    publishAsv();
    // A click on the failed button is the retry. No edition is seeded here, so it starts without
    // the audio question.
    textControl->click();
    ASSERT_TRUE(waitFor([&] { return text->isDownloaded("asv"); }));
    EXPECT_EQ(textControl->toolTip(), "Downloaded — tap to remove offline copy");
    textControl->click();
    // Removing the offline copy asks nothing; the next click simply downloads it again.
    EXPECT_FALSE(dialog("AlertDialog"));
    ASSERT_TRUE(waitFor([&] { return !text->isDownloaded("asv"); }));
    EXPECT_EQ(textControl->toolTip(), "Download for offline");
}

TEST(TranslationDownloadDialogs, TheirTextsFollowTheCountsAndTheSize)
{
    EXPECT_EQ(translationAudioConfirmSpec(std::nullopt, 0, "WEB").message,
        "Audio for the whole Bible. Wi-Fi is recommended. You can also download one book at a time from Library → Bible Audio.");
    // The first 25 characters end inside "Bible", enough to check the size and the start of the
    // sentence.
    EXPECT_EQ(translationAudioConfirmSpec(kPickerAudioBytes, 0, "WEB").message.left(25), "1.5 GB for the whole Bibl");
    // With books already in, the message gives their count and drops the size, which covers the
    // whole Bible and not the remainder.
    EXPECT_EQ(translationAudioConfirmSpec(kPickerAudioBytes, 3, "WEB").message,
        "3 books are already downloaded. The rest will be fetched now — Wi-Fi recommended.");
    EXPECT_EQ(translationDownloadPromptSpec(std::nullopt, "WEB").message,
        "The text downloads for offline reading. This translation also has narrated audio — much larger, so it is downloaded "
        "separately. Add it now?");
    // The total is unknown here, so the text says "4 books" instead of "4 of 66 books".
    EXPECT_EQ(translationAudioActionsSpec(true, 4, "WEB", std::nullopt).message, "4 books downloaded for offline listening.");

    // When no more can be downloaded, whatever is installed counts as complete. When more can, an
    // unknown total counts as incomplete and a known one needs every book: 65 of 66 is not
    // complete, 66 of 66 is. Only an incomplete set gets the third button, "Download rest".
    const struct
    {
        bool canDownloadMore;
        int installed;
        std::optional<int> withAudio;
        bool complete;
    } cases[] = {
        {false, 1, std::nullopt, true},
        {true, 1, std::nullopt, false},
        {true, 65, 66, false},
        {true, 66, 66, true},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(translationAudioComplete(c.canDownloadMore, c.installed, c.withAudio), c.complete) << c.installed;
        EXPECT_EQ(translationAudioActionsSpec(c.canDownloadMore, c.installed, "WEB", c.withAudio).actions.size(), c.complete ? 2 : 3);
    }
}

TEST_F(TranslationPickerListTest, OneListShowsTheCheckARunningRingAndAnError)
{
    seedEdition("web-public", "web", Json{{"file_size_bytes", kPickerAudioBytes}});
    show("kjv");
    waitForEntry("web");
    EXPECT_TRUE(row("kjv")->findChild<QWidget *>("TranslationCheckMark"));
    EXPECT_FALSE(row("web")->findChild<QWidget *>("TranslationCheckMark"));

    // WEB's audio downloads: its ring turns until the first share comes, then fills.
    holdBooks = true;
    // Starts the download on the store directly, past the dialog and the gate. The entry is
    // dereferenced, hence the wait for it above.
    fireAndForget(audio->downloadTranslation(*list->rowEntry("web")));
    ASSERT_TRUE(waitFor([&] { return !fetched.isEmpty(); }));
    auto *ring = control<TranslationAudioDownloadControl>("web")->ring();
    EXPECT_TRUE(ring->isVisible());
    EXPECT_EQ(ring->fraction(), std::nullopt);
    // ASV's text fails: nothing is published.
    control<TranslationTextDownloadControl>("asv")->click();
    ASSERT_TRUE(waitFor([&] { return text->errorFor("asv").has_value(); }));
    auto *failed = control<TranslationTextDownloadControl>("asv");
    EXPECT_EQ(failed->iconName(), "error");

    pumpFrame();
    TestSupport::saveGrab(TestSupport::renderWidget(&root.navigator), "translation_picker_list");
    // A tooltip is a top-level window of its own, which a rendering of the navigator leaves out,
    // so a grab of the screen follows.
    QToolTip::showText(row("asv")->mapToGlobal(QPoint(120, row("asv")->height() - 8)), failed->toolTip(), failed);
    pumpFrame();
    TestSupport::saveScreenGrab(&root.navigator, "translation_picker_list");

    // The held coroutine uses the fixture's members, so the download is brought to its end before
    // the fixture is torn down.
    audio->cancel("web");
    held.setValue(0);
    ASSERT_TRUE(waitFor([&] { return !audio->progressFor("web"); }));
}

TEST_F(TranslationPickerListTest, OnlyTranslationsAPickCanOpenAreListed)
{
    // A build without the open data and a backend without the licensed and online texts:
    // only the KJV and the WEB read here, and the bucket holds the ASV alone.
    readable = {"kjv", "web"};
    publishAsv();
    // Run to the end before the list is built, so that the bucket's answer about the ASV does not
    // race with the probes.
    runTask(text->initialize());
    show("kjv");
    // One probe for each text that is not downloadable: twelve, the length of the default readable
    // list, though only two of them answer with verses here.
    ASSERT_TRUE(waitFor([&] { return probed.size() == 12; }));
    pumpFrame();
    EXPECT_EQ(list->listedIds(), (QStringList{"kjv", "web", "asv"}));
    // Downloadable texts are never probed: the bucket answers for them.
    EXPECT_FALSE(probed.contains(QStringLiteral("asv")));
    // Rows left out are hidden, not deleted, so row() still finds them.
    EXPECT_TRUE(row("bsb")->isHidden());
    EXPECT_TRUE(row("esv")->isHidden());
    // A group left without a row loses its caption too.
    QStringList captions;
    for (QLabel *caption : list->findChildren<QLabel *>()) {
        if (!caption->isHidden()) {
            captions << caption->text();
        }
    }
    EXPECT_EQ(captions, QStringList{QStringLiteral("ENGLISH")});
    // Down from the KJV passes over the rows left out.
    row("kjv")->setFocus();
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    // Sent straight to the row and handled before the call returns, so the focus can be checked on
    // the next line.
    QCoreApplication::sendEvent(row("kjv"), &down);
    EXPECT_TRUE(row("web")->hasFocus());

    // The translation read now is listed whatever the answers.
    show("bsb");
    pumpFrame();
    // BSB was probed without verses, yet it is listed because it is current. It keeps its usual
    // place and does not move to the top.
    EXPECT_EQ(list->listedIds(), (QStringList{"kjv", "bsb", "web", "asv"}));
}
