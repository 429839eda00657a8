#include "features/settings/presentation/screens/settings_reading_screen.h"

#include "bootstrap/feature_views.h"
#include "features/settings/presentation/widgets/keyboard_shortcuts_section.h"

#include "features/bible/application/linked_translation.h"
#include "features/bible/application/translation_store.h"
#include "features/bible/presentation/widgets/translation_picker_list.h"
#include "services/bible/bible_text_source.h"
#include "services/preferences/preference_store.h"
#include "shared/widgets/navigator_test_page.h"
#include "shared/widgets/scroll_more_hint.h"
#include "shared/widgets/settings_switch_row.h"
#include "shared/widgets/sheet_host.h"
#include "test_support.h"
#include "ui_test_support.h"
#include "utils/errors.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Every translation loads at once, except those listed in `failing`; `whileLoading` runs
// inside each load.
class LoadingText final : public BibleTextSource
{
public:
    QCoro::Task<> loadBibleData(QString id) override
    {
        if (whileLoading) {
            whileLoading();
        }
        if (failing.contains(id)) {
            throw StateError(QStringLiteral("offline"));
        }
        co_return;
    }
    QStringList failing;
    // Translations whose index loads but whose chapters do not (an online text here).
    QStringList withoutText;
    std::function<void()> whileLoading;
    bool isBibleLoaded(const QString &) const override { return true; }
    const BibleIndex &getBibleIndex(const QString &) const override { return m_index; }
    bool translationHasBook(const QString &, const QString &) const override { return true; }
    QCoro::Task<QList<BibleVerseData>> getChapterVerses(QString, int, QString id) override
    {
        if (withoutText.contains(id)) {
            throw StateError(QStringLiteral("no backend"));
        }
        co_return QList<BibleVerseData>{BibleVerseData{1, QStringLiteral("In the beginning"), std::nullopt}};
    }
    std::optional<QList<BibleVerseData>> getChapterVersesSync(const QString &, int, const QString &) const override { return std::nullopt; }

private:
    BibleIndex m_index;
};

} // namespace

TEST(SettingsReadingScreenTest, BibleVersionShowsTheMainTranslationAndItsSheetSwitchesIt)
{
    installFeatureViews();
    MemoryPreferenceStore prefs;
    TranslationStore store(prefs);
    store.setTranslationId(QStringLiteral("kjv"));
    LoadingText text;
    NavigatorWindow window(QSize(800, 700));
    auto *screen = new SettingsReadingScreen(SettingsReadingScreen::Deps{&store, &text, nullptr}, window.page);
    (new QVBoxLayout(window.page))->addWidget(screen);
    TestSupport::pumpEvents();
    EXPECT_EQ(screen->bibleVersionText(), QStringLiteral("KJV"));
    ASSERT_TRUE(screen->bibleVersionRow());
    EXPECT_EQ(screen->bibleVersionRow()->shownChoice(), QStringLiteral("KJV"));

    TestSupport::tapCentre(screen->bibleVersionRow());
    TranslationPickerList *list = nullptr;
    ASSERT_TRUE(TestSupport::waitFor([&] {
        window.frames.advance(50ms);
        list = window.navigator.findChild<TranslationPickerList *>();
        return list && list->isVisible();
    }));
    EXPECT_TRUE(SheetHost::isSheetOpen(screen));
    // The sheet carries the row's title, and its long list fades where more lies below.
    bool titled = false;
    for (const QLabel *label : window.navigator.findChildren<QLabel *>()) {
        titled = titled || (label->isVisible() && label->text() == QStringLiteral("Bible Version"));
    }
    EXPECT_TRUE(titled);
    ScrollMoreHint *hint = nullptr;
    for (QWidget *up = list->parentWidget(); up && !hint; up = up->parentWidget()) {
        hint = qobject_cast<ScrollMoreHint *>(up);
    }
    ASSERT_TRUE(hint);
    EXPECT_TRUE(TestSupport::waitFor([&] { return hint->moreBelow(); }));
    EXPECT_FALSE(hint->moreAbove());

    QAbstractButton *web = list->rowFor(QStringLiteral("web"));
    ASSERT_TRUE(web);
    web->click();
    EXPECT_TRUE(TestSupport::waitFor([&] { return store.translationId() == QStringLiteral("web"); }));
    EXPECT_TRUE(TestSupport::waitFor([&] { return screen->bibleVersionRow()->shownChoice() == QStringLiteral("WEB"); }));
}

TEST(SettingsReadingScreenTest, BibleVersionFollowsTheTranslationALinkOpened)
{
    installFeatureViews();
    MemoryPreferenceStore prefs;
    TranslationStore store(prefs);
    store.setTranslationId(QStringLiteral("web"));
    LoadingText text;
    SettingsReadingScreen screen(SettingsReadingScreen::Deps{&store, &text, nullptr});
    ASSERT_EQ(screen.bibleVersionRow()->shownChoice(), QStringLiteral("WEB"));
    const auto follow
        = [&](const char *location) { TestSupport::runTask(followLinkedTranslation(&store, &text, QString::fromLatin1(location))); };

    follow("/bible?book=john&chapter=3&verse=16&translation=kjv");
    EXPECT_EQ(screen.bibleVersionRow()->shownChoice(), QStringLiteral("KJV"));
    EXPECT_EQ(prefs.getString(TranslationStore::kTranslationKey), QStringLiteral("kjv")) << "kept for the next start";

    // Links that name no translation of the table leave the choice alone.
    for (const char *location :
        {"/bible?book=john&chapter=3", "/bible?book=john&chapter=3&translation=xyz", "/topics/hope?translation=web"}) {
        follow(location);
        EXPECT_EQ(screen.bibleVersionRow()->shownChoice(), QStringLiteral("KJV")) << location;
    }

    // A text that cannot load keeps the reader's own choice, and so does a choice made while it loaded.
    text.failing = {QStringLiteral("esv")};
    follow("/bible?book=john&chapter=3&translation=esv");
    EXPECT_EQ(store.translationId(), QStringLiteral("kjv"));
    // So does an online text whose book list is there but whose chapters cannot be read here.
    text.failing.clear();
    text.withoutText = {QStringLiteral("esv")};
    follow("/bible?book=john&chapter=3&translation=esv");
    EXPECT_EQ(store.translationId(), QStringLiteral("kjv"));
    EXPECT_EQ(prefs.getString(TranslationStore::kTranslationKey), QStringLiteral("kjv"));
    text.whileLoading = [&store] { store.setTranslationId(QStringLiteral("bsb")); };
    follow("/bible?book=john&chapter=3&translation=web");
    EXPECT_EQ(store.translationId(), QStringLiteral("bsb"));
    EXPECT_EQ(screen.bibleVersionRow()->shownChoice(), QStringLiteral("BSB"));
}

TEST(SettingsReadingScreenTest, AnIdTheTableDoesNotKnowShowsInCapitals)
{
    installFeatureViews();
    MemoryPreferenceStore prefs;
    TranslationStore store(prefs);
    store.setTranslationId(QStringLiteral("xyz"));
    LoadingText text;
    SettingsReadingScreen screen(SettingsReadingScreen::Deps{&store, &text, nullptr});
    EXPECT_EQ(screen.bibleVersionText(), QStringLiteral("XYZ"));
}

// The keys of the reader and the window are listed under the settings' rows, each a row a
// screen reader reads as one, keys and what they do.
TEST(SettingsReadingScreenTest, TheKeyboardShortcutsAreListedForTheEyeAndTheScreenReader)
{
    installFeatureViews();
    MemoryPreferenceStore prefs;
    TranslationStore store(prefs);
    LoadingText text;
    SettingsReadingScreen screen(SettingsReadingScreen::Deps{&store, &text, nullptr});
    screen.resize(700, 900);
    screen.show();
    ASSERT_NE(screen.shortcuts(), nullptr);
    const QList<QWidget *> rows = screen.shortcuts()->rows();
    ASSERT_EQ(rows.size(), keyboardShortcuts().size());
    QStringList keys;
    for (QWidget *row : rows) {
        keys.append(static_cast<KeyboardShortcutRow *>(row)->shortcut().keys);
        EXPECT_TRUE(row->isVisible());
    }
    EXPECT_TRUE(keys.contains(QStringLiteral("Ctrl+L or /")) && keys.contains(QStringLiteral("Alt+Left, Alt+Right"))
        && keys.contains(QStringLiteral("Esc")))
        << keys.join(QStringLiteral(" | ")).toStdString();
    QAccessibleInterface *first = QAccessible::queryAccessibleInterface(rows.first());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->text(QAccessible::Name), QStringLiteral("Control L or slash: Go to a passage or search"));
}
