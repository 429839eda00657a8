#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

// The welcome carousel's slides by key, in order: "welcome", "appearance", "nav_swap" (when
// asked), "notifications" (when asked), "library_setup".
QStringList _slideKeys(bool navSwap, bool notifications);
// The desktop carousel's slides: "welcome", "appearance", "library_setup".
QStringList welcomeSlideKeys();
// Every key, the order of the live onboarding funnel.
QStringList liveFunnelSlideKeys();

// The keys telemetry counts as setup steps rather than slides.
bool isSetupStepKey(const QString &key);

// The footer's primary label on the page of `key`: "Continue" on the greeting, else "Next".
QString welcomePrimaryLabel(const QString &key);

// How far the footer's actions are hidden, and the page it was read at.
struct FooterScrub
{
    double hideFactor = 0; // 0 shown .. 1 hidden
    double page = 0;

    // The actions refuse taps once they are more than half hidden.
    bool acceptsTaps() const { return hideFactor <= 0.5; }
};

// The page is the controller's fractional page when it has one, else `fallbackPage`; the
// hide factor is the largest 1 − |page − p| (clamped to 0..1) over the pages p that carry
// their own call to action (0 without any).
FooterScrub footerScrub(std::optional<double> controllerPage, int fallbackPage, const QSet<int> &ownCallToActionPages);
