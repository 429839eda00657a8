// The devotional settings: the six rows in the devotional language, each picker's options
// and note, a choice saved through the profile store (a repeated one too, which ends a
// skipped set-up), and the translation that follows a language choice, back again when it
// cannot load.

#include "features/devotional/presentation/widgets/devotional_settings.h"

#include "bootstrap/feature_views.h"
#include "features/bible/presentation/bible_translation_picker.h"
#include "features/devotional/application/devotional_profile_store.h"
#include "features/devotional/domain/devotional_settings_rules.h"
#include "recording_preference_store.h"
#include "services/bible/bible_text_source.h"
#include "services/bible/translation_store.h"
#include "shared/platform/motion_policy.h"
#include "shared/widgets/navigator_test_page.h"
#include "shared/widgets/option_sheet.h"
#include "shared/widgets/reader_scroll_view.h"
#include "shared/widgets/settings_switch_row.h"
#include "shared/widgets/sheet_host.h"
#include "shared/widgets/snack_host.h"
#include "shared/widgets/study_language_scope.h"
#include "test_support.h"
#include "ui_test_support.h"
#include "utils/clock.h"
#include "utils/errors.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTextDocument>

#include <algorithm>

#include <gtest/gtest.h>

using namespace TestSupport;
using namespace std::chrono_literals;

namespace {

// Every translation loads at once except those in `failing` (an online text without a
// backend); the loads asked for are kept in order.
class SettingsLoaderText final : public BibleTextSource
{
public:
    // As a coroutine this keeps the exception in the task, so it reaches whoever awaits the load
    // and not the caller that merely creates it. The id is noted before the check, so a failed
    // load is listed too.
    Task<> loadBibleData(QString id) override
    {
        loads.append(id);
        if (failing.contains(id)) {
            throw StateError(QStringLiteral("offline"));
        }
        co_return;
    }
    // This holds for the ids in `failing` as well, so a failure can come only from
    // loadBibleData().
    bool isBibleLoaded(const QString &) const override { return true; }
    const BibleIndex &getBibleIndex(const QString &) const override { return m_index; }
    bool translationHasBook(const QString &, const QString &) const override { return true; }
    Task<QList<BibleVerseData>> getChapterVerses(QString, int, QString) override { co_return QList<BibleVerseData>{}; }
    std::optional<QList<BibleVerseData>> getChapterVersesSync(const QString &, int, const QString &) const override { return std::nullopt; }

    // Read anew at each load, so a test can let a translation load first and make it fail later.
    QStringList failing;
    QStringList loads;

private:
    BibleIndex m_index;
};

// A test opens the sheet over a saved profile, starts a picker from the sheet's controls, then
// chooses or dismisses, and reads the result from the stores. The frames move only when a helper
// advances them, so each wait has to drive them itself.
class DevotionalSettingsTest : public ::testing::Test
{
protected:
    DevotionalSettingsTest()
    {
        installFeatureViews();
        // The store is initialised before openSheet() saves through it, and the KJV is the
        // translation a test starts from unless it sets another.
        runTask(profiles.initialize());
        translations.setTranslationId(QStringLiteral("kjv"));
    }

    // Saves `profile` as the user's, then opens the sheet over it.
    DevotionalSettingsSheetContent *openSheet(const DevotionalProfile &profile)
    {
        // The profile is saved first, so that the sheet opens on it. The writes are cleared
        // afterwards, so that profileWrites() counts only what was done in the sheet.
        runTask(profiles.save(profile));
        prefs.writes.clear();
        // `closed` becomes ready when the sheet's flow ends. Each call replaces it, so a test
        // dismisses the sheet it has open before it opens another.
        closed = start(showDevotionalSettingsSheet(root.page, deps()));
        // The condition also does the work: each poll moves the frames on by 50 ms until the sheet
        // is there and visible.
        waitFor([&] {
            root.frames.advance(50ms);
            return settingsSheet() && settingsSheet()->isVisible();
        });
        // A visible sheet may still be on its way in. The further 400 ms let it come to rest
        // before a test taps it or takes its picture.
        root.frames.advance(400ms);
        pumpFrame();
        return settingsSheet();
    }

    // The sheet gets pointers to the fixture's own members, so these must outlive it.
    DevotionalSettingsDeps deps() { return DevotionalSettingsDeps{&profiles, &translations, &text, &clock, nullptr}; }

    // This searches the whole navigator, so it finds the sheet under an open picker too, and gives
    // null only once the sheet has been destroyed, not as soon as it is popped.
    DevotionalSettingsSheetContent *settingsSheet() const { return root.navigator.findChild<DevotionalSettingsSheetContent *>(); }

    // Only the top route counts. The result is null while the settings sheet itself is on top,
    // which lets openPicker() wait for the picker.
    OptionSheetContent *options() const
    {
        auto *route = qobject_cast<SheetRoute *>(root.top());
        return route ? route->panel()->findChild<OptionSheetContent *>() : nullptr;
    }

    // Starts a picker's flow and waits for its option sheet.
    SharedFuture<void> openPicker(Task<> flow)
    {
        // The future belongs to the picker's flow alone. It ends on a choice or a dismissal, while
        // the settings sheet stays open.
        SharedFuture<void> picking = start(std::move(flow));
        waitFor([&] {
            root.frames.advance(50ms);
            return options() && options()->isVisible();
        });
        root.frames.advance(400ms);
        pumpFrame();
        return picking;
    }

    // The labels' texts, a rich one as the words it shows.
    QStringList optionTexts() const
    {
        // A rich label's text() includes its markup, so it goes through a text document to get the
        // plain words. The tests look for whole entries in this list, not for parts of them.
        QStringList texts;
        for (const QLabel *label : options()->findChildren<QLabel *>()) {
            QTextDocument shown;
            shown.setHtml(label->text());
            texts.append(label->textFormat() == Qt::RichText ? shown.toPlainText() : label->text());
        }
        return texts;
    }

    void tapOption(int index)
    {
        ReaderScrollView *list = options()->list();
        // The list may hold rows that are not options, so an option's index is first turned into
        // its row.
        const int row = options()->rowOfOption(index);
        for (const RowSlot &slot : list->builtRows()) {
            if (slot.index == row) {
                // The tap lands 100 px from the left and halfway down the row: a slot with top 120
                // and height 56 is tapped at 148. The point is then mapped from the viewport to
                // the navigator, which receives the click.
                click(&root.navigator, list->viewport()->mapTo(&root.navigator, QPointF(100, slot.top + slot.height / 2)));
                return;
            }
        }
        ADD_FAILURE() << "option " << index << " is not built";
    }

    // Taps option `index` and waits for the flow to end.
    void choose(SharedFuture<void> &picking, int index)
    {
        tapOption(index);
        // The flow ends only after the choice has been dealt with, so the tests can read the
        // profile straight after this.
        EXPECT_TRUE(waitFor([&] {
            root.frames.advance(50ms);
            return picking.isReady();
        }));
        pumpFrame();
    }

    // Dismisses the top sheet and waits until it has gone.
    void dismiss(SharedFuture<void> &picking)
    {
        // pop() takes whatever is on top, so the future passed in must belong to that sheet: a
        // picker has to go before the settings sheet under it.
        root.navigator.pop();
        EXPECT_TRUE(waitFor([&] {
            root.frames.advance(50ms);
            // Widgets given to deleteLater() are destroyed only when their deferred delete event
            // is handled. It is sent here by hand, since the wait below may need the sheet to be
            // really gone.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            // Only the settings sheet's own future, known by its address, also waits for that
            // sheet to disappear. After a picker the sheet is meant to stay, so the same condition
            // would never be met.
            return picking.isReady() && (&picking != &closed || !settingsSheet());
        }));
    }

    // Only writes that mention the profile's key count, so a saved translation does not disturb
    // the number.
    int profileWrites() const
    {
        return int(std::count_if(prefs.writes.cbegin(), prefs.writes.cend(),
            [](const QString &write) { return write.contains(DevotionalProfileStore::kProfileKey); }));
    }

    QStringList rowTexts(DevotionalSettingsControls *controls) const
    {
        QStringList texts;
        for (const SettingsChoiceRow *row : controls->rows()) {
            texts.append(row->title() + QStringLiteral(": ") + row->choice());
        }
        return texts;
    }

    ScopedMotionPolicy motion{false};
    // The date matters: a plan chosen in a test starts on this day, "2026-05-04".
    FakeClock clock{QDateTime(QDate(2026, 5, 4), QTime(9, 0))};
    RecordingPreferenceStore prefs;
    DevotionalProfileStore profiles{DevotionalStoreDeps{&prefs, &clock}};
    TranslationStore translations{prefs};
    SettingsLoaderText text;
    // Members are destroyed in reverse order, so the window and any sheet still in it go before
    // the stores, the text and the clock that the sheets point to.
    NavigatorWindow root{QSize(420, 900)};
    SharedFuture<void> closed;
};

TEST_F(DevotionalSettingsTest, TheRowsSpeakTheDevotionalLanguageAtEveryDepth)
{
    DevotionalProfile profile;
    profile.depth = DevotionalDepth::chapter;
    profile.readingMode = ScriptureReadingMode::rovoder;
    profile.faithStage = FaithStage::mature;
    DevotionalSettingsSheetContent *sheet = openSheet(profile);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->title(), QStringLiteral("Devotional settings"));
    // The order is part of the check. Other tests reach rows by position: 1 is the depth, 4 the
    // Scripture selection and 5 the language.
    EXPECT_EQ(rowTexts(sheet->controls()),
        (QStringList{"Translation: KJV", "Reading depth: A full chapter", "Where you are: Walked for years",
            "Bible familiarity: Know my way around", "Scripture selection: Orlenby plan", "Language: English"}));
    grabBoth(&root.navigator, QStringLiteral("devotional-settings-chapter-en"));
    dismiss(closed);

    profile.depth = DevotionalDepth::verse;
    profile.readingMode = ScriptureReadingMode::shuffle;
    sheet = openSheet(profile);
    EXPECT_EQ(sheet->controls()->rows().at(1)->choice(), QStringLiteral("A single verse"));
    grabBoth(&root.navigator, QStringLiteral("devotional-settings-verse-en"));
    dismiss(closed);

    // The sheet follows the devotional language, whatever the screen under it speaks.
    StudyLanguageScope::set(root.page, StudyLanguage::en);
    profile.language = QStringLiteral("es");
    // An id without a known name is shown in capitals, so "zz-unknown" becomes "ZZ-UNKNOWN" in the
    // row.
    translations.setTranslationId(QStringLiteral("zz-unknown"));
    sheet = openSheet(profile);
    EXPECT_EQ(sheet->title(), QStringLiteral("Ajustes del devocional"));
    EXPECT_EQ(rowTexts(sheet->controls()),
        (QStringList{"Traducción: ZZ-UNKNOWN", "Profundidad de lectura: Un solo versículo", "Dónde estás: Años caminando",
            "Familiaridad con la Biblia: Me oriento bien", "Selección de la Escritura: Al azar", "Idioma: Español"}));
    grabBoth(&root.navigator, QStringLiteral("devotional-settings-verse-es"));
    dismiss(closed);

    profile.depth = DevotionalDepth::chapter;
    profile.readingMode = ScriptureReadingMode::psalmsProverbs;
    sheet = openSheet(profile);
    EXPECT_EQ(sheet->controls()->rows().at(4)->choice(), QStringLiteral("Salmos y Proverbios"));
    grabBoth(&root.navigator, QStringLiteral("devotional-settings-chapter-es"));
    dismiss(closed);
}

TEST_F(DevotionalSettingsTest, TheModePickerOffersTheChapterPlansOnlyAtChapterDepth)
{
    DevotionalProfile profile;
    profile.depth = DevotionalDepth::verse;
    DevotionalSettingsSheetContent *sheet = openSheet(profile);
    ASSERT_TRUE(sheet);
    SharedFuture<void> picking = openPicker(sheet->controls()->pickReadingMode());
    ASSERT_TRUE(options());
    // A verse depth leaves two modes to choose from, and the chapter depth below offers eight.
    EXPECT_EQ(options()->rowCount(), 2);
    EXPECT_TRUE(optionTexts().contains(QStringLiteral("Scripture selection")));
    EXPECT_TRUE(optionTexts().contains(devotionalReadingModeNote(DevotionalDepth::verse, StudyLanguage::en)));
    grabBoth(&root.navigator, QStringLiteral("devotional-settings-modes-verse"));
    dismiss(picking);
    EXPECT_EQ(profileWrites(), 0);

    // The depth picker: chapter, then the modes again.
    picking = openPicker(sheet->controls()->pickDepth());
    EXPECT_EQ(options()->rowCount(), 3);
    // The depths stand in the order verse, passage, chapter, so index 2 is the chapter and index
    // 1, used further down, the passage.
    choose(picking, 2);
    EXPECT_EQ(profiles.profile().depth, DevotionalDepth::chapter);
    picking = openPicker(sheet->controls()->pickReadingMode());
    EXPECT_EQ(options()->rowCount(), 8);
    EXPECT_FALSE(optionTexts().contains(devotionalReadingModeNote(DevotionalDepth::verse, StudyLanguage::en)));
    // Orlenby, the fifth: its plan starts today.
    choose(picking, 4);
    EXPECT_EQ(profiles.profile().readingMode, ScriptureReadingMode::rovoder);
    EXPECT_EQ(profiles.profile().rovoderPlanStart, QStringLiteral("2026-05-04"));
    // The profile is checked at once, but the row is waited for, as the sheet may show the new
    // choice a little later.
    EXPECT_TRUE(waitFor([&] { return sheet->controls()->rows().at(4)->choice() == QStringLiteral("Orlenby plan"); }));

    // A passage depth leaves the plan for the rotation; the plan's start stays.
    picking = openPicker(sheet->controls()->pickDepth());
    choose(picking, 1);
    EXPECT_EQ(profiles.profile().depth, DevotionalDepth::passage);
    EXPECT_EQ(profiles.profile().readingMode, ScriptureReadingMode::curated);
    EXPECT_EQ(profiles.profile().rovoderPlanStart, QStringLiteral("2026-05-04"));
    dismiss(closed);
}

TEST_F(DevotionalSettingsTest, TheSameChoiceStillEndsASkippedSetUpButTheSameLanguageDoesNothing)
{
    DevotionalProfile profile;
    profile.skipped = true;
    // This is the value behind option 1 of the familiarity picker, so the choice made at the end
    // repeats what is already saved.
    profile.familiarity = ScriptureFamiliarity::some;
    DevotionalSettingsSheetContent *sheet = openSheet(profile);
    ASSERT_TRUE(sheet);

    SharedFuture<void> picking = openPicker(sheet->controls()->pickLanguage());
    EXPECT_TRUE(optionTexts().contains(QStringLiteral("Language")));
    choose(picking, 0);
    // English is the first option and already the profile's language. The flow ends without a
    // write, so the skipped mark stays as well.
    EXPECT_EQ(profileWrites(), 0);
    EXPECT_TRUE(profiles.profile().skipped);
    EXPECT_TRUE(text.loads.isEmpty());
    EXPECT_EQ(translations.translationId(), QStringLiteral("kjv"));

    // Dismissed: nothing either.
    picking = openPicker(sheet->controls()->pickFamiliarity());
    dismiss(picking);
    EXPECT_EQ(profileWrites(), 0);

    picking = openPicker(sheet->controls()->pickFamiliarity());
    choose(picking, 1);
    EXPECT_EQ(profiles.profile().familiarity, ScriptureFamiliarity::some);
    EXPECT_FALSE(profiles.profile().skipped);
    // The check asks for at least one write, not an exact number: what counts is that a repeated
    // choice is saved at all.
    EXPECT_GE(profileWrites(), 1);
    dismiss(closed);
}

TEST_F(DevotionalSettingsTest, SpanishBringsTheNblaAndAFailedLoadBringsTheTranslationBack)
{
    // Spanish over a Spanish translation: only the profile changes.
    translations.setTranslationId(QStringLiteral("nbla"));
    // A default profile is in English, so choosing Spanish is a real change of language although
    // the translation is Spanish already.
    DevotionalSettingsSheetContent *sheet = openSheet(DevotionalProfile());
    ASSERT_TRUE(sheet);
    SharedFuture<void> picking = openPicker(sheet->controls()->pickLanguage());
    choose(picking, 1);
    EXPECT_EQ(profiles.profile().language, QStringLiteral("es"));
    EXPECT_TRUE(text.loads.isEmpty());
    EXPECT_EQ(translations.translationId(), QStringLiteral("nbla"));
    // The sheet now speaks Spanish.
    EXPECT_TRUE(waitFor([&] { return sheet->title() == QStringLiteral("Ajustes del devocional"); }));
    EXPECT_EQ(sheet->controls()->rows().at(5)->choice(), QStringLiteral("Español"));
    dismiss(closed);

    // English over it: back to the KJV.
    sheet = openSheet(profiles.profile());
    // The options keep their places when the sheet speaks Spanish: 0 is still English and 1
    // Spanish.
    picking = openPicker(sheet->controls()->pickLanguage());
    choose(picking, 0);
    EXPECT_EQ(profiles.profile().language, QStringLiteral("en"));
    EXPECT_TRUE(waitFor([&] { return translations.translationId() == QStringLiteral("kjv"); }));
    // The list holds the KJV alone, which also confirms that the change to Spanish before it asked
    // for no load.
    EXPECT_EQ(text.loads, QStringList{QStringLiteral("kjv")});
    dismiss(closed);

    // Spanish over the KJV without a backend: the NBLA does not load, the KJV comes back
    // with the message, and the profile keeps Spanish.
    text.loads.clear();
    // From here on a load of the NBLA throws, while the KJV would still load.
    text.failing = {QStringLiteral("nbla")};
    sheet = openSheet(profiles.profile());
    picking = openPicker(sheet->controls()->pickLanguage());
    choose(picking, 1);
    // There is one entry only: going back to the KJV asks for no load of its own, or "kjv" would
    // follow here.
    EXPECT_EQ(text.loads, QStringList{QStringLiteral("nbla")});
    EXPECT_EQ(translations.translationId(), QStringLiteral("kjv"));
    // The language and the translation are kept apart, so the failed load undoes the second and
    // leaves the first as chosen.
    EXPECT_EQ(profiles.profile().language, QStringLiteral("es"));
    SnackHost &snacks = SnackHost::of(sheet->controls());
    // The message may appear after the flow has ended, so it is waited for, and its text is read
    // only once it shows.
    EXPECT_TRUE(waitFor([&] { return snacks.isShowing(); }));
    EXPECT_EQ(snacks.currentText(), kTranslationNeedsConnection);
    dismiss(closed);
}

} // namespace
