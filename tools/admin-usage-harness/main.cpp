// vellumar-admin-usage-harness --snapshot FILE [--off waiting|failed] [--expand] [--dark] [--size WxH]
//   The usage tab's metrics section for the "admin-billing" snapshot reply in FILE, in a
//   scrolled window. --off turns the devotional and Paths switches off over a report that
//   never answers (waiting) or fails (failed); --expand opens the devotional card's
//   steps-finished rows. Nothing reaches a backend.

#include "constants/bible_theme_palettes.h"
#include "features/admin/application/admin_billing_service.h"
#include "features/admin/presentation/widgets/admin_metrics_section.h"
#include "shared/state/app_colors.h"
#include "utils/clock.h"
#include "utils/json.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QScrollArea>
#include <QTimer>

#include <QCoroTimer>

#include <stdexcept>

namespace {

// Stands in for a backend report of type T: with fails set it throws, otherwise it stays pending
// for a day, which keeps a section in its waiting state while the window is looked at.
template<typename T>
Task<std::optional<T>> harnessReport(bool fails)
{
    if (fails) {
        throw std::runtime_error("the report failed");
    }
    co_await QCoro::sleepFor(std::chrono::hours(24));
    co_return std::nullopt;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vellumar"));
    QCommandLineParser parser;
    const QCommandLineOption snapshotOption(QStringLiteral("snapshot"), QStringLiteral("The snapshot reply."), QStringLiteral("file"));
    const QCommandLineOption offOption(QStringLiteral("off"), QStringLiteral("waiting or failed."), QStringLiteral("state"));
    const QCommandLineOption expandOption(QStringLiteral("expand"), QStringLiteral("Open the steps-finished rows."));
    const QCommandLineOption darkOption(QStringLiteral("dark"), QStringLiteral("The dark palette."));
    const QCommandLineOption sizeOption(
        QStringLiteral("size"), QStringLiteral("The window's size."), QStringLiteral("WxH"), QStringLiteral("1400x900"));
    for (const QCommandLineOption &option : {snapshotOption, offOption, expandOption, darkOption, sizeOption}) {
        parser.addOption(option);
    }
    parser.addHelpOption();
    // For --help or an unknown option this prints a message and ends the process, so the code
    // below sees only options that parsed.
    parser.process(app);
    AppColors::applyPalette(BibleThemePalette::byId(parser.isSet(darkOption) ? QStringLiteral("midnight") : QStringLiteral("peach")));

    // Without --snapshot the name is empty, the open fails and the harness ends with 1.
    QFile file(parser.value(snapshotOption));
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("[admin-usage-harness] cannot read the snapshot file");
        return 1;
    }
    const AdminBillingSnapshot snapshot = AdminBillingSnapshot::fromJson(parseJson(file.readAll()), Clock::system());
    // The metrics are dereferenced for the section below, so a snapshot without them has to end
    // here.
    if (!snapshot.metrics) {
        qWarning("[admin-usage-harness] the snapshot holds no metrics");
        return 1;
    }

    // deps carries pointers to these switches and to the families below, so they stay on main's
    // stack for the whole of app.exec().
    AdminIncludeMyRuns onboardingSwitch;
    AdminIncludeMyRuns devotionalSwitch;
    AdminIncludeMyRuns pathsSwitch;
    // Only the word "failed" makes the reports throw; any other word leaves them pending.
    const bool fails = parser.value(offOption) == QLatin1String("failed");
    AdminOnboardingFunnelFamily funnels([fails](AdminSectionKey) { return harnessReport<OnboardingFunnel>(fails); });
    AdminDevotionalUsageFamily devotional([fails](AdminSectionKey) { return harnessReport<DevotionalUsage>(fails); });
    AdminPathsUsageFamily paths([fails](AdminSectionKey) { return harnessReport<PathsUsage>(fails); });
    // The two switches go off whatever word follows --off; the onboarding switch is left as it is.
    if (parser.isSet(offOption)) {
        devotionalSwitch.setValue(false);
        pathsSwitch.setValue(false);
    }
    AdminUsageSectionsDeps deps{AdminOnboardingSectionDeps{AdminOnboardingViewDeps{&onboardingSwitch}, &funnels},
        AdminDevotionalSectionDeps{AdminUsageViewDeps{&devotionalSwitch}, &devotional},
        AdminPathsSectionDeps{AdminUsageViewDeps{&pathsSwitch}, &paths}};

    // Declared after the switches and families, so it is destroyed before them, and the section it
    // owns goes with it while the pointers in deps still hold.
    QScrollArea window;
    window.setWidgetResizable(true);
    auto *section = new AdminMetricsSection(*snapshot.metrics, snapshot.hours, deps);
    section->setContentsMargins(16, 16, 16, 16);
    // The scroll area takes ownership of the section here, so nothing else may delete it.
    window.setWidget(section);
    const QStringList size = parser.value(sizeOption).split(QLatin1Char('x'));
    // Each side falls back on its own: "800" gives 800x900 and "0x600" gives 1400x600.
    window.resize(size.value(0).toInt() > 0 ? size.value(0).toInt() : 1400, size.value(1).toInt() > 0 ? size.value(1).toInt() : 900);
    window.show();
    // The card and its rows are reached through pointers that are checked one by one; where one is
    // null, --expand does nothing.
    if (parser.isSet(expandOption) && section->devotionalSection() && section->devotionalSection()->card()) {
        AdminDevotionalHistorySections *history = section->devotionalSection()->card()->historySections();
        if (history && history->progressRows() && history->progressRows()->head()) {
            history->progressRows()->head()->setExpanded(true);
        }
    }
    return app.exec();
}
