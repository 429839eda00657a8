#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSizeF>

#include <functional>
#include <optional>

class QScreen;
class QWidget;

enum class DeviceOrientation { portraitUp, landscapeLeft, portraitDown, landscapeRight };

// Whether phones may also turn to landscape; false at start.
class PhoneLandscapeUnlocked : public QObject
{
    Q_OBJECT

public:
    static PhoneLandscapeUnlocked &instance();

    bool value() const { return m_value; }
    void setValue(bool value);

Q_SIGNALS:
    void changed();

private:
    bool m_value = false;
};

// The device's displays and the app's view, in logical pixels.
struct DisplayMetrics
{
    bool hasView = false;
    QList<QSizeF> displays;
    QSizeF view;

    // The shortest side: of the only display when exactly one is known, else of the
    // view; nullopt when that side is missing or not positive.
    std::optional<double> shortestSide() const;

    // The displays Qt knows (QScreen sizes are logical already) and `view`'s size.
    static DisplayMetrics current(const QWidget *view);
};

// Tablets (a shortest side of 600 or more) turn every way; phones stay upright unless
// landscape is unlocked.
QList<DeviceOrientation> preferredDeviceOrientations(const DisplayMetrics &metrics, bool landscapeUnlocked);

// Asks the platform for the orientations the device allows, once at start and after
// every change of the displays, the landscape unlock or the foldable posture, and only
// when the list differs from the one asked for last. The desktop accepts the request
// without effect.
class DeviceRotationPolicy : public QObject
{
    Q_OBJECT

public:
    using Request = std::function<void(const QList<DeviceOrientation> &)>;

    // `view` is the app's window; `request` is the platform call (the desktop's does nothing).
    explicit DeviceRotationPolicy(QWidget *view = nullptr, Request request = {}, QObject *parent = nullptr);

    // Recomputes the list and requests it when it changed.
    void update();

    std::optional<QList<DeviceOrientation>> lastRequested() const { return m_lastRequested; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watchScreen(QScreen *screen);

    QPointer<QWidget> m_view;
    Request m_request;
    std::optional<QList<DeviceOrientation>> m_lastRequested;
};
