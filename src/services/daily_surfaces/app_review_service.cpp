/*
 * Counts review moments in memory and opens the web site through a callback supplied by the
 * application. The count starts at zero with each service object.
 */
#include "services/daily_surfaces/app_review_service.h"

#include "config/build_config.h"
#include "utils/errors.h"
#include "utils/log.h"

AppReviewService &AppReviewService::instance()
{
    static AppReviewService service;
    return service;
}

AppReviewService::AppReviewService()
    : AppReviewService(AppReviewDeps{})
{ }

AppReviewService::AppReviewService(AppReviewDeps deps)
    : m_deps(std::move(deps))
{
    // A domain given by the caller wins; the configured one fills only an empty field.
    if (m_deps.webDomain.isEmpty()) {
        m_deps.webDomain = BuildConfig::webDomain();
    }
}

Task<> AppReviewService::recordDelight(AppReviewTrigger trigger)
{
    Q_UNUSED(trigger);
    m_delights += 1;
    co_return;
}

Task<> AppReviewService::openStoreListing()
{
    try {
        // Both failures are thrown so that they end in the one log line below, and an empty
        // callback is never called.
        if (!m_deps.openUrl) {
            throw StateError(QStringLiteral("no browser to open"));
        }
        const QUrl site(QStringLiteral("https://") + m_deps.webDomain);
        if (!m_deps.openUrl(site)) {
            throw StateError(QStringLiteral("could not open ") + site.toString());
        }
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("AppReviewService: store listing failed (") + errorMessage(error) + QLatin1Char(')'));
    }
    co_return;
}
