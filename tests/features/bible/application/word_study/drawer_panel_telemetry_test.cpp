/*
 * Runs a drawer panel's telemetry on a fake clock and checks what lands in the telemetry's day
 * record: one open per panel shown, and the milliseconds each panel stayed visible. The
 * constructor opens the first panel, showPanel switches to the next, and the end of the block
 * stops the count.
 */
#include "features/bible/application/word_study/drawer_panel_telemetry.h"

#include "features/bible/application/bible_telemetry.h"
#include "services/device/device_registration_service.h"
#include "services/preferences/preference_store.h"
#include "test_support.h"
#include "utils/clock.h"
#include "utils/scheduler.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

TEST(DrawerPanelTelemetryTest, ASheetReportsItsPanelWhileItIsOpen)
{
    MemoryPreferenceStore prefs;
    FakeClock clock;
    clock.setNow(QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::LocalTime));
    FakeScheduler scheduler(&clock);
    DeviceRegistrationService devices({&prefs, nullptr, nullptr});
    BibleTelemetry telemetry(BibleTelemetryDeps{&prefs, &scheduler, nullptr, &devices, nullptr, nullptr, true});

    QObject sheet;
    {
        DrawerPanelTelemetry panel(telemetry, &sheet, QStringLiteral("range_notes"));
        EXPECT_EQ(telemetry.day().panels.value("range_notes", 0), 1);
        // Two seconds pass before the switch and one after it, so range_notes gets 2000 ms and
        // range_topics 1000.
        scheduler.advance(2s);
        panel.showPanel(QStringLiteral("range_topics"));
        scheduler.advance(1s);
    }
    // Hidden: no more time is counted for it.
    scheduler.advance(10s);
    ASSERT_TRUE(TestSupport::waitFor([&telemetry] { return !telemetry.isFlushing(); }));
    EXPECT_EQ(telemetry.day().panels.value("range_topics", 0), 1);
    EXPECT_EQ(telemetry.day().ms.value("range_notes", 0), 2000);
    EXPECT_EQ(telemetry.day().ms.value("range_topics", 0), 1000);
}
