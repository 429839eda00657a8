/*
 * Builds the word actions body with scripted lookups and checks which rows, buttons and panels it
 * shows. The lookups either find nothing, which must leave the panels hidden, or return entries
 * with markup in them, which must be gone from the labels. Callbacks append to string lists, so
 * the tests can compare both the actions run and the actions counted, in order. Lookup results
 * arrive through the event loop, so the body is settled after it is shown and before anything is
 * checked.
 */
#include "bootstrap/feature_views.h"
#include "constants/bible_theme_palettes.h"
#include "features/bible/presentation/widgets/reader_chrome/reader_action_button.h"
#include "features/bible/presentation/widgets/verse_sheet/reference_panels.h"
#include "features/bible/presentation/widgets/word_study/word_actions_sheet.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "ui_test_support.h"

#include <QCoreApplication>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

Task<std::optional<DictionaryResult>> noEntry(QString, QString)
{
    co_return std::nullopt;
}

Task<std::optional<IsbeArticle>> noArticle(QString)
{
    co_return std::nullopt;
}

// Answers for English only; a lookup in another language finds nothing. The word asked for comes
// back as the headword, which is how the test can tell that "grace" was looked up.
Task<std::optional<DictionaryResult>> graceEntry(QString language, QString word)
{
    if (language != "en") {
        co_return std::nullopt;
    }
    DictionaryEntry entry;
    entry.id = "1";
    entry.headword = word;
    entry.pos = QStringLiteral("noun");
    // The script tag is planted so that the test can check that no label's text contains it, as
    // with the image tag in the article below.
    entry.body = QStringLiteral("<b>favour</b> shown <script>alert(1)</script> freely");
    entry.source = QStringLiteral("WordNet");
    co_return DictionaryResult{word, {entry}};
}

Task<std::optional<IsbeArticle>> graceArticle(QString word)
{
    co_return IsbeArticle{"GRACE", word.toUpper(), QStringLiteral("<i>Grace</i> in the Old Testament <img src=x>"), std::nullopt};
}

// Both choices are plain functions without captures, so the lookups can be copied into the inputs
// and used after this returns.
ReferencePanelLookups lookups(bool found)
{
    ReferencePanelLookups l;
    l.dictionary = found ? graceEntry : noEntry;
    l.encyclopedia = found ? graceArticle : noArticle;
    return l;
}

void settleActionsSheet()
{
    // One pass may post events that only the next one handles, so a few rounds let the chained
    // tasks finish.
    for (int i = 0; i < 4; ++i) {
        QCoreApplication::processEvents();
    }
}

} // namespace

TEST(WordActionsSheet, ThePhraseOfOneVerseHasTheToggleAndARangeOnTheDesktopShares)
{
    installFeatureViews();
    TestSupport::loadReadingFonts();
    ScopedMotionPolicy motion(false);
    QStringList counted;
    QStringList ran;
    struct Case
    {
        const char *name;
        bool showToggle;
        bool share;
        QStringList labels;
    };
    const QList<Case> cases = {
        {"a phrase within one verse", true, false, {"Mark", "Copy"}},
        {"a phrase across verses on the desktop", false, true, {"Mark", "Copy", "Share"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        WordActionsInputs in;
        in.mode = c.share ? WordStudySurfaceMode::desktopPanel : WordStudySurfaceMode::bottomSheet;
        in.word = QStringLiteral("so loved");
        in.showToggle = c.showToggle;
        // Without a toggle the callback is an empty function, not one that does nothing, so the
        // body can tell that there is none.
        in.onVerseToggle = c.showToggle ? std::function<void()>([&ran] { ran.append("verse"); }) : std::function<void()>();
        in.onCopy = [&ran] { ran.append("copy"); };
        if (c.share) {
            in.onShare = [&ran] { ran.append("share"); };
        }
        in.countAction = [&counted](const QString &a) { counted.append(a); };
        in.lookups = lookups(false);
        WordActionsSheetBody body(in);
        body.resize(480, body.heightForWidth(480));
        body.show();
        settleActionsSheet();
        // The toggle sits in the chrome row and the other case has a top row instead, so exactly
        // one of the two rows exists.
        EXPECT_EQ(bool(body.chromeRow()), c.showToggle);
        EXPECT_EQ(bool(body.toggle()), c.showToggle);
        EXPECT_EQ(bool(body.topRow()), !c.showToggle);
        EXPECT_EQ(body.actionLabels(), c.labels);
        // Panels without a result take no room.
        EXPECT_FALSE(body.dictionaryPanel()->isVisibleTo(&body));
        EXPECT_FALSE(body.encyclopediaPanel()->isVisibleTo(&body));
        for (ReaderActionButton *button : body.actionButtons()) {
            // Mark is left out because no mark context or picker is set here. The taps are then
            // Copy in the first case, and Copy and Share in the second.
            if (button->label() != "Mark") {
                button->tap();
            }
        }
    }
    // The lists are shared by both cases. Equal contents show that each tap ran its action once
    // and was counted once.
    EXPECT_EQ(counted, (QStringList{"copy", "copy", "share"}));
    EXPECT_EQ(ran, (QStringList{"copy", "copy", "share"}));
}

TEST(WordActionsSheet, MarkOpensThePickerUntilItClosesAndThePanelsShowOnlyLexiconTags)
{
    installFeatureViews();
    TestSupport::loadReadingFonts();
    ScopedMotionPolicy motion(false);
    // Everything below is made anew for each palette, so the counts of one round do not carry over
    // to the next.
    for (const char *palette : {"light", "dark"}) {
        AppColors::applyPalette(BibleThemePalette::byId(QString::fromLatin1(palette)));
        QStringList counted;
        std::function<void()> closePicker;
        WordActionsInputs in;
        in.word = QStringLiteral("grace");
        in.markContext = WordMarkContext{"john", "John", 1, 17, "kjv", 12};
        in.countAction = [&counted](const QString &a) { counted.append(a); };
        in.lookups = lookups(true);
        in.markPicker = [&closePicker](const WordMarkContext &context, std::function<void()> close) -> QWidget * {
            // Keeps the close callback the body passes in, so the test can close the picker from
            // outside as a finished picker would.
            closePicker = std::move(close);
            // Returns a picker only for verse 17, so the open picker below also shows that the
            // mark context arrived unchanged.
            return context.verse == 17 ? new QLabel(QStringLiteral("picker")) : nullptr;
        };
        WordActionsSheetBody body(in);
        body.resize(480, 600);
        body.show();
        settleActionsSheet();
        // Must hold before card() is used below, since the card belongs to a result.
        ASSERT_TRUE(body.dictionaryPanel()->hasResult());
        EXPECT_TRUE(body.dictionaryPanel()->isVisibleTo(&body));
        EXPECT_EQ(body.dictionaryPanel()->card()->headwordLine(), "grace");
        EXPECT_TRUE(body.dictionaryPanel()->isExpanded()) << "the word actions open both cards";
        ASSERT_TRUE(body.encyclopediaPanel()->hasResult());
        EXPECT_TRUE(body.encyclopediaPanel()->isExpanded());
        settleActionsSheet();
        // The search goes through all descendants, so it covers the labels in both cards.
        for (QLabel *label : body.findChildren<QLabel *>()) {
            EXPECT_FALSE(label->text().contains("<script", Qt::CaseInsensitive)) << label->text().toStdString();
            EXPECT_FALSE(label->text().contains("<img", Qt::CaseInsensitive)) << label->text().toStdString();
        }
        TestSupport::saveGrab(TestSupport::renderWidget(&body, 2.0), QStringLiteral("word_actions_%1").arg(palette));

        body.actionButtons().first()->tap();
        EXPECT_TRUE(body.markPickerOpen());
        ASSERT_TRUE(body.markPicker());
        EXPECT_EQ(counted, QStringList{"mark_open"});
        // Calling an empty std::function throws, so the test stops here if the picker was never
        // built.
        ASSERT_TRUE(closePicker);
        closePicker();
        EXPECT_FALSE(body.markPickerOpen());
        EXPECT_EQ(body.actionLabels(), (QStringList{"Mark", "Copy"}));
    }
    // The palette is static, so it is put back for the tests that run after this one.
    AppColors::resetToInitial();
}
