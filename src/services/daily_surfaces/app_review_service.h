#pragma once

#include "utils/task.h"

#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

// The moments that could ask the user for a review.
enum class AppReviewTrigger {
    firstNoteSaved,
    confessionReadToEnd,
    confessionNarrationFinished,
    letterReadToEnd,
    letterNarrationFinished,
    devotionalDayBanked,
    devotionalHalfway,
    devotionalStreakFlourish,
    hymnPlaybackFinished,
    interpretiveWeight,
    referenceWeight,
    multiReferenceSynthesis,
    topicVerseWeight,
    journalSermonReady,
};

// Opens a web address in the user's browser; false when it could not.
using UrlOpener = std::function<bool(const QUrl &)>;

// Shows the thanks-and-rate dialog: true when the user agreed to rate, false when not;
// none when nothing could be shown (no view to show it over yet).
using AppReviewPresenter = std::function<Task<std::optional<bool>>()>;

struct AppReviewDeps
{
    UrlOpener openUrl; // set by the application; without one the listing cannot open
    QString webDomain; // default: BuildConfig::webDomain()
};

// The in-app review prompt. The desktop has no store review sheet, so recorded moments
// change nothing; the store listing is the product's web site.
class AppReviewService
{
public:
    static AppReviewService &instance();
    AppReviewService();
    explicit AppReviewService(AppReviewDeps deps);

    bool prompted() const { return m_prompted; }
    void setUrlOpener(UrlOpener opener) { m_deps.openUrl = std::move(opener); }
    // Installed by the root view. Recorded moments never call it on this platform.
    void setThanksPresenter(AppReviewPresenter presenter) { m_presenter = std::move(presenter); }
    const AppReviewPresenter &thanksPresenter() const { return m_presenter; }

    // Completes at once without effect on this platform.
    Task<> recordDelight(AppReviewTrigger trigger);
    int delightCount() const { return m_delights; }

    // Opens the product's web site; a failure is logged, never shown.
    Task<> openStoreListing();

private:
    AppReviewDeps m_deps;
    AppReviewPresenter m_presenter;
    bool m_prompted = false;
    int m_delights = 0;
};
