// The legal and sign-up views: grouping the translations' rights notices over the table,
// the first frame of the legal notices page at 1400 × 900, and one keystroke in the
// sign-up form's password field (rules, meter and checklist brought up to date).

#include "bench_widget_main.h"

#include "features/legal/application/translation_copyrights.h"
#include "features/legal/presentation/screens/legal_notices_screen.h"
#include "features/onboarding/presentation/widgets/email_password_section.h"
#include "shared/platform/motion_policy.h"
#include "shared/widgets/auth_text_field.h"

#include <QCoreApplication>
#include <QImage>
#include <QLineEdit>
#include <QPainter>

namespace {

void BM_TranslationCopyrightGrouping(benchmark::State &state)
{
    const QList<BibleTranslation> &table = fullTranslationTable();
    for (auto _ : state) {
        TranslationCopyrightLists lists = translationCopyrightLists(table);
        benchmark::DoNotOptimize(lists);
    }
}
BENCHMARK(BM_TranslationCopyrightGrouping)->Unit(benchmark::kMicrosecond);

void BM_LegalNoticesFirstFrame(benchmark::State &state)
{
    const ScopedMotionPolicy still(false);
    QImage frame(1400, 900, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        LegalNoticesScreen screen;
        screen.resize(1400, 900);
        QCoreApplication::sendPostedEvents();
        frame.fill(Qt::transparent);
        QPainter painter(&frame);
        screen.render(&painter);
        painter.end();
        state.PauseTiming();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LegalNoticesFirstFrame)->Unit(benchmark::kMillisecond);

void BM_PasswordKeystroke(benchmark::State &state)
{
    const ScopedMotionPolicy still(false);
    EmailPasswordSection section([](const QString &, const QString &) {});
    section.resize(440, 600);
    section.show();
    section.email()->setText(QStringLiteral("reader@example.org"));
    section.confirmation()->setText(QStringLiteral("Abcdefg1!"));
    QCoreApplication::sendPostedEvents();
    QImage frame(440, 600, QImage::Format_ARGB32_Premultiplied);
    const QStringList typed = {QStringLiteral("Abcdefg1"), QStringLiteral("Abcdefg1!")};
    int next = 0;
    for (auto _ : state) {
        // Alternates between four and five rules, so every keystroke changes the meter, the
        // checklist and the button.
        section.password()->edit()->setText(typed[next]);
        next = 1 - next;
        QCoreApplication::sendPostedEvents();
        frame.fill(Qt::transparent);
        QPainter painter(&frame);
        section.render(&painter);
    }
}
BENCHMARK(BM_PasswordKeystroke)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
