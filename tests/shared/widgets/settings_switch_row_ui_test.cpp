/*
 * Drives the settings rows, the search clear button, the reference selection bar and the
 * notification notice with simulated taps, then checks callbacks, sizes and accessibility state.
 * Callbacks write into local counters or lists, which shows both that they ran and how often.
 * Animated parts are kept predictable by a scoped motion setting and, for the bar, by a ticker
 * that moves only when the test advances it.
 */
#include "shared/widgets/settings_switch_row.h"

#include "shared/platform/motion_policy.h"
#include "shared/widgets/animated_gradient_border.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/navigator_test_page.h"
#include "test_support.h"
#include "ui_test_support.h"
#include "utils/ticker.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>

#include <gtest/gtest.h>

using TestSupport::pumpFrame;
using TestSupport::tapAt;

TEST(SettingsSwitchRow, TappingTheTitleTogglesLikeTheSwitch)
{
    // The row reports the wanted value but does not adopt it; the caller has to apply the change.
    // Starting from false, the title click and the switch tap therefore both report true, and the
    // switch still shows false afterwards.
    for (bool value : {false, true}) {
        QList<bool> changes;
        SettingsSwitchRow row(QStringLiteral("Daily reminder"), value, [&](bool next) { changes << next; });
        row.resize(360, 52);
        row.show();
        pumpFrame();
        TestSupport::click(&row, row.titleLabel()->geometry().center());
        tapAt(row.toggle(), QPointF(10, 10));
        EXPECT_EQ(changes, QList<bool>({!value, !value})) << value;
        EXPECT_EQ(row.toggle()->value(), value);
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(&row);
        // The row presents itself to assistive tools as one node, so its label and switch are not
        // listed separately.
        EXPECT_EQ(node->childCount(), 0);
    }
}

TEST(SettingsChoiceRow, ALongChoiceIsCutAt180)
{
    int taps = 0;
    SettingsChoiceRow shortRow(QStringLiteral("Translation"), QStringLiteral("KJV"), [&] { ++taps; });
    // A short choice takes only the width it needs; 180 is an upper limit, not a fixed column.
    EXPECT_LT(shortRow.choiceWidth(), 180);
    EXPECT_EQ(shortRow.shownChoice(), "KJV");
    SettingsChoiceRow longRow(QStringLiteral("Translation"),
        QStringLiteral("New American Standard Bible, nineteen ninety-five edition with notes"), [&] { ++taps; });
    longRow.resize(420, 48);
    EXPECT_EQ(longRow.choiceWidth(), 180);
    // The cut text ends in an ellipsis character, and its width is measured with the same 14 px
    // font to show that the ellipsis fits within the 180 too.
    EXPECT_TRUE(longRow.shownChoice().endsWith(QChar(0x2026)));
    EXPECT_LE(QFontMetricsF(fontPx(14)).horizontalAdvance(longRow.shownChoice()), 180);
    // Both rows share the counter but only the long one is tapped, at its title end, so exactly
    // one tap is expected.
    tapAt(&longRow, QPointF(30, 20));
    EXPECT_EQ(taps, 1);
}

TEST(SearchClearButton, ShowsWithTheFirstCharacterAndGoesWhenTheFieldEmpties)
{
    QLineEdit field;
    int cleared = 0;
    SearchClearButton clear(&field, [&] { ++cleared; });
    EXPECT_FALSE(clear.isShown());
    // While hidden, the button's maximum size is zero, so it takes no room beside the field.
    EXPECT_EQ(clear.maximumSize(), QSize(0, 0));
    field.setText(QStringLiteral("g"));
    ASSERT_TRUE(clear.isShown());
    EXPECT_EQ(clear.button()->size(), QSize(40, 40));
    EXPECT_EQ(clear.button()->toolTip(), "Clear");
    field.setText(QStringLiteral("grace"));
    // Emptying the field from code hides the button but does not run the callback: cleared is
    // still 1 after the later click, which both empties the field and reports it.
    field.clear();
    EXPECT_FALSE(clear.isShown());
    field.setText(QStringLiteral("hope"));
    clear.button()->click();
    EXPECT_EQ(field.text(), "");
    EXPECT_EQ(cleared, 1);
    EXPECT_FALSE(clear.isShown());
}

TEST(ReferenceSelectionBar, WithoutAnActionTheButtonIsDisabledAndTheRingFlatAndStill)
{
    ScopedMotionPolicy moving(true);
    // Declared outside the loop so that it outlives each bar that is handed its address.
    ManualTickerProvider frames;
    for (bool withAction : {false, true}) {
        ReferenceSelectionBar::Options options;
        options.selectedCount = 3;
        options.hint = QStringLiteral("Choose 2\u20136 references to compare");
        options.actionLabel = QStringLiteral("Synthesize");
        options.onCancel = [] {};
        // Leaving onAction empty is what disables the button; the label stays, and the ring is
        // still created because highlight is set.
        if (withAction) {
            options.onAction = [] {};
        }
        options.topBorderWidth = 3;
        options.bottomPadding = 14;
        options.highlight = true;
        ReferenceSelectionBar bar(options, nullptr, &frames);
        bar.resize(420, 80);
        bar.show();
        pumpFrame();
        EXPECT_EQ(bar.countText(), "3 selected");
        EXPECT_EQ(bar.cancelButton()->toolTip(), "Cancel");
        EXPECT_EQ(bar.actionButton()->hasAction(), withAction);
        EXPECT_EQ(QAccessible::queryAccessibleInterface(bar.actionButton())->state().disabled, !withAction);
        ASSERT_TRUE(bar.ring());
        EXPECT_EQ(bar.ring()->spinning(), withAction);
        EXPECT_EQ(bar.ring()->options().radius, 100);
        EXPECT_EQ(bar.ring()->options().width, 2);
        EXPECT_EQ(bar.ring()->options().glow, 0);
        // The angle is read before the ticker moves 900 ms by hand, so any difference comes from
        // that step alone. Only the bar with an action may turn.
        const double before = bar.ring()->rotation();
        frames.advance(std::chrono::milliseconds(900));
        EXPECT_EQ(bar.ring()->rotation() != before, withAction);
        if (!withAction) {
            // Flat: every colour of the still ring is the same.
            const std::vector<Color> colors = bar.ring()->ringNow().colors;
            EXPECT_TRUE(std::all_of(colors.begin(), colors.end(), [&](Color c) { return c == colors.front(); }));
        }
        EXPECT_EQ(bar.contentBottomPadding(), 14);
    }
}

// Let go later, the bar reads nothing of itself once the deferred delete ended it (the
// sanitised build reports a read after free).
TEST(ReferenceSelectionBar, GoesWithADeferredDelete)
{
    ManualTickerProvider frames;
    ReferenceSelectionBar::Options options;
    options.selectedCount = 2;
    options.onAction = [] {};
    // QPointer becomes null when the object is destroyed, so it can be tested after the deletion
    // without touching freed memory.
    QPointer<ReferenceSelectionBar> bar = new ReferenceSelectionBar(options, nullptr, &frames);
    bar->resize(400, 80);
    bar->show();
    QCoreApplication::processEvents();
    bar->deleteLater();
    // processEvents does not carry out a deferred delete here, so these events are sent
    // explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(bar.isNull());
}

TEST(NotificationPermissionNotice, ShowsItsTextsAndClosesFromNotNow)
{
    ScopedMotionPolicy still(false);
    NavigatorWindow root(QSize(700, 600));
    // The result is a pending task that finishes when the notice closes, so it is kept until the
    // end of the test.
    auto closed = TestSupport::start(showNotificationPermissionNotice(root.page));
    pumpFrame();
    auto *route = qobject_cast<PopupRoute *>(root.top());
    ASSERT_TRUE(route);
    QStringList texts;
    for (QLabel *label : route->view()->findChildren<QLabel *>()) {
        texts << label->text();
    }
    // The list compares whole strings, so each text must match a label exactly, punctuation
    // included.
    EXPECT_TRUE(texts.contains("Notifications are off"));
    EXPECT_TRUE(
        texts.contains(QStringLiteral("Your device has notifications turned off for Vellumar, and it only offers to ask once. Your "
                                      "choices are saved \u2014 turn notifications on in system settings and they will start arriving.")));
    QToolButton *notNow = nullptr;
    for (QToolButton *button : route->view()->findChildren<QToolButton *>()) {
        if (button->text() == "Not now") {
            notNow = button;
        }
    }
    ASSERT_TRUE(notNow);
    notNow->click();
    // With motion off, one pumped frame is enough for the route to close and the task to finish.
    pumpFrame();
    EXPECT_TRUE(closed.isReady());
}
