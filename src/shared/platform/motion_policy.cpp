/*
 * Decides whether the app animates and applies that answer to animation controllers. An override
 * wins; without one the desktop's setting is read once, on the first ask or ahead of it on another
 * thread, and kept for the process. Changes of the override are announced through the notifier,
 * and the scoped type puts the earlier override back.
 */
#include "shared/platform/motion_policy.h"

#include <QDir>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QWidget>

#include <future>

namespace {

std::optional<bool> g_override;
std::optional<bool> g_desktop;
// Kept apart from g_desktop, because nullopt there is also the result of a finished read that
// found no setting.
bool g_desktopRead = false;
// The read readDesktopSettingSoon started, until the first ask takes it.
std::future<std::optional<bool>> g_desktopReading;

std::optional<bool> readKde()
{
    const QString path = QStandardPaths::locate(QStandardPaths::GenericConfigLocation, QStringLiteral("kdeglobals"));
    if (path.isEmpty()) {
        return std::nullopt;
    }
    QSettings settings(path, QSettings::IniFormat);
    const QVariant factor = settings.value(QStringLiteral("KDE/AnimationDurationFactor"));
    if (!factor.isValid()) {
        return std::nullopt;
    }
    bool ok = false;
    const double value = factor.toDouble(&ok);
    if (!ok) {
        return std::nullopt;
    }
    // The factor scales durations, so 0 means off, while 0.5 still counts as animations on.
    return value > 0.0;
}

std::optional<bool> readGnome()
{
    const QString gsettings = QStandardPaths::findExecutable(QStringLiteral("gsettings"));
    if (gsettings.isEmpty()) {
        return std::nullopt;
    }
    QProcess process;
    process.start(gsettings, {QStringLiteral("get"), QStringLiteral("org.gnome.desktop.interface"), QStringLiteral("enable-animations")});
    // Bounds the wait at half a second; a program that fails to start, crashes or returns an error
    // also counts as no answer.
    if (!process.waitForFinished(500) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        process.kill();
        return std::nullopt;
    }
    const QByteArray answer = process.readAllStandardOutput().trimmed();
    if (answer == "false") {
        return false;
    }
    if (answer == "true") {
        return true;
    }
    return std::nullopt;
}

} // namespace

std::optional<bool> MotionPolicy::readDesktopSetting()
{
    const QByteArray desktop = qgetenv("XDG_CURRENT_DESKTOP").toUpper();
    if (desktop.contains("KDE")) {
        // A KDE session without a usable factor falls through to gsettings. Other desktops ask
        // gsettings first and use the KDE file as the last resort.
        if (auto kde = readKde()) {
            return kde;
        }
    }
    if (auto gnome = readGnome()) {
        return gnome;
    }
    return readKde();
}

bool MotionPolicy::animationsEnabled()
{
    if (g_override) {
        return *g_override;
    }
    if (!g_desktopRead) {
        g_desktopRead = true;
        // Taking the future's result waits for a read still running and leaves the future invalid;
        // the flag set above keeps later asks from coming here again.
        g_desktop = g_desktopReading.valid() ? g_desktopReading.get() : readDesktopSetting();
    }
    return g_desktop.value_or(true);
}

void MotionPolicy::readDesktopSettingSoon()
{
    if (!g_desktopRead && !g_desktopReading.valid()) {
        // The thread runs a function that touches none of the globals above; its result reaches
        // them only through the future, on the asking thread.
        g_desktopReading = std::async(std::launch::async, &MotionPolicy::readDesktopSetting);
    }
}

void MotionPolicy::setAnimationsEnabled(std::optional<bool> enabled)
{
    // The desktop is read only when someone asks, so an unread setting counts as a change.
    const std::optional<bool> before
        = g_override ? g_override : (g_desktopRead ? std::optional<bool>(g_desktop.value_or(true)) : std::nullopt);
    g_override = enabled;
    const std::optional<bool> after
        = g_override ? g_override : (g_desktopRead ? std::optional<bool>(g_desktop.value_or(true)) : std::nullopt);
    // Compares effective answers, not overrides: going from an override of true to none stays
    // silent if the desktop was read as on.
    if (!before || !after || *before != *after) {
        Q_EMIT MotionPolicyNotifier::instance().changed();
    }
}

MotionPolicyNotifier &MotionPolicyNotifier::instance()
{
    static MotionPolicyNotifier notifier;
    return notifier;
}

int MotionPolicy::duration(int ms)
{
    return animationsEnabled() ? ms : 0;
}

void MotionPolicy::animate(AnimationController &controller, double target, std::chrono::milliseconds duration, Curve curve)
{
    // Qualified because the parameter of the same name hides the method.
    const int ms = MotionPolicy::duration(int(duration.count()));
    if (ms <= 0) {
        controller.setValue(target);
        return;
    }
    if (target >= controller.value()) {
        controller.animateTo(target, std::chrono::milliseconds(ms), curve);
    } else {
        controller.animateBack(target, std::chrono::milliseconds(ms), curve);
    }
}

void MotionPolicy::syncEndless(const QWidget *view, AnimationController &controller, bool reverse)
{
    if (!animationsEnabled() || !view || !view->isVisible()) {
        controller.stop();
    } else if (!controller.isAnimating()) {
        // Reached only when the controller is idle, so calling this again does not restart a
        // running loop.
        controller.repeat(reverse);
    }
}

// Saves the override itself, not the effective answer, so that a saved nullopt hands control back
// to the desktop. The initialiser runs before the body replaces it.
ScopedMotionPolicy::ScopedMotionPolicy(bool enabled)
    : m_previous(g_override)
{
    MotionPolicy::setAnimationsEnabled(enabled);
}

ScopedMotionPolicy::~ScopedMotionPolicy()
{
    MotionPolicy::setAnimationsEnabled(m_previous);
}
