/*
 * Keeps one table for the whole process, from a slide to the function that makes its widget, and
 * builds a fresh widget on each request. registerBuiltInViews fills the table through
 * registerView, and build reads it, so registration has to come first or the slide comes out as
 * the empty page. The table has no lock, so its callers must share a thread.
 */
#include "features/onboarding/presentation/widgets/tour_slide_views.h"

#include "features/onboarding/presentation/widgets/feature_tour_slides.h"
#include "features/onboarding/presentation/widgets/welcome_analyze_slide.h"
#include "features/onboarding/presentation/widgets/welcome_demo_slide.h"
#include "features/onboarding/presentation/widgets/welcome_devotional_slide.h"
#include "features/onboarding/presentation/widgets/welcome_i_am_slide.h"
#include "features/onboarding/presentation/widgets/welcome_journal_slide.h"
#include "features/onboarding/presentation/widgets/welcome_libraries_slide.h"
#include "features/onboarding/presentation/widgets/welcome_topics_slide.h"
#include "features/onboarding/presentation/widgets/welcome_widgets_slide.h"

#include <QHash>
#include <QWidget>

namespace {

QHash<int, TourSlideViews::Builder> &builders()
{
    // Made on the first call, so a registration run during static initialisation finds the table
    // ready whatever the order of the source files.
    static QHash<int, TourSlideViews::Builder> views;
    return views;
}

} // namespace

void TourSlideViews::registerView(TourSlide slide, Builder builder)
{
    // insert replaces an existing entry: the last builder registered for a slide wins, and
    // registering the same one twice does no harm.
    builders().insert(int(slide), std::move(builder));
}

bool TourSlideViews::isRegistered(TourSlide slide)
{
    // Tells only that an entry exists; an empty builder, or one that returns null, counts as
    // registered although build then falls back to the empty page.
    return builders().contains(int(slide));
}

QWidget *TourSlideViews::build(TourSlide slide, const TourSlideContext &context)
{
    const auto found = builders().constFind(int(slide));
    // The second test is for an empty std::function, which would throw if called.
    if (found != builders().constEnd() && *found) {
        if (QWidget *view = (*found)(context)) {
            return view;
        }
    }
    // Reached for an unknown slide, an empty builder and a null view alike, so callers need no
    // null check. The page has no parent, and the caller must take it over.
    auto *empty = new QWidget;
    empty->setObjectName(QStringLiteral("tour-slide-empty"));
    return empty;
}

void TourSlideViews::registerBuiltInViews()
{
    registerView(TourSlide::iAm, [](const TourSlideContext &context) { return new WelcomeIAmSlide(nullptr, context.ticker); });
    registerView(TourSlide::analyze, [](const TourSlideContext &context) { return new WelcomeAnalyzeSlide(nullptr, context.ticker); });
    registerView(TourSlide::studies, [](const TourSlideContext &) { return new FeatureTourStudiesSlide; });
    registerView(
        TourSlide::paths, [](const TourSlideContext &context) { return new FeatureTourPathsSlide(context.text, nullptr, context.ticker); });
    registerView(TourSlide::topicsHistory,
        [](const TourSlideContext &context) { return new FeatureTourTopicsHistorySlide(nullptr, context.ticker); });
    registerView(TourSlide::libraries, [](const TourSlideContext &context) { return new WelcomeLibrariesSlide(nullptr, context.ticker); });
    registerView(TourSlide::topics, [](const TourSlideContext &context) { return new WelcomeTopicsSlide(nullptr, context.ticker); });
    registerView(
        TourSlide::devotional, [](const TourSlideContext &context) { return new WelcomeDevotionalSlide(nullptr, context.ticker); });
    registerView(TourSlide::demo, [](const TourSlideContext &context) { return new WelcomeDemoSlide(nullptr, context.ticker); });
    registerView(TourSlide::journal, [](const TourSlideContext &context) { return new WelcomeJournalSlide(nullptr, context.ticker); });
    registerView(TourSlide::widgets, [](const TourSlideContext &) { return new WelcomeWidgetsSlide; });
}
