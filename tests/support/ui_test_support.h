#pragma once

// Helpers for widget tests (files named *_ui_test.cpp): reproducible fonts, animation
// time moved by hand, frames, taps, and PNG grabs to look at.

#include "shared/state/app_colors.h"
#include "shared/state/reading_fonts.h"
#include "shared/widgets/frame_scheduler.h"
#include "shared/widgets/reading_font.h"
#include "theme/color_conversion.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <QGraphicsEffect>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <vector>

class QGridLayout;
class TickerProvider;

namespace TestSupport {

// Registers the reading fonts from their package files, so that heights and advances do
// not depend on what else fontconfig finds. Returns false when a file is missing.
inline bool loadReadingFonts()
{
    static const bool loaded = [] {
        const QStringList files = {
            QStringLiteral("/usr/share/fonts/truetype/cardo/Cardo104s.ttf"),
            QStringLiteral("/usr/share/fonts/truetype/cardo/Cardob101.ttf"),
            QStringLiteral("/usr/share/fonts/truetype/cardo/Cardoi99.ttf"),
            QStringLiteral("/usr/share/fonts/truetype/noto/NotoSerifHebrew-Regular.ttf"),
        };
        bool all = true;
        for (const QString &file : files) {
            all = QFontDatabase::addApplicationFont(file) >= 0 && all;
        }
        return all;
    }();
    return loaded;
}

// Registers every reading font the built-in assets carry through the app's own registry
// (the one applyReadingFont asks on first use), so that a test sees each catalog family in
// its own face. True when every staged family registered.
inline bool loadStagedReadingFonts()
{
    bool all = true;
    for (const ReadingFont &font : readingFontCatalog()) {
        if (isStagedReadingFont(font.id)) {
            all = ensureStagedReadingFont(font.id) && all;
        }
    }
    return all;
}

// One frame: delivers the posted frame (and whatever was queued before it).
inline void pumpFrame()
{
    QCoreApplication::processEvents();
}

// Sends one mouse event to `target` at `pos` (in its coordinates).
inline void sendMouse(QWidget *target, QEvent::Type type, QPointF pos, Qt::MouseButtons buttons = Qt::LeftButton)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    if (type == QEvent::MouseButtonRelease) {
        buttons = Qt::NoButton;
    }
    QMouseEvent event(type, pos, target->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

// A pointer event at `local` of `target` as its window receives it, so that the window's
// drag recognisers (HorizontalDragArea) see it.
inline void sendWindowMouse(QWidget *target, QEvent::Type type, QPointF local)
{
    QWidget *window = target->window();
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, target->mapTo(window, local), target->mapToGlobal(local), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(window->windowHandle(), &event);
}

// A press and release at the same spot of the widget under `pos` in `window`.
inline void click(QWidget *window, QPointF pos)
{
    QWidget *target = window->childAt(pos.toPoint());
    if (!target) {
        target = window;
    }
    const QPointF local = target->mapFrom(window, pos);
    sendMouse(target, QEvent::MouseButtonPress, local);
    sendMouse(target, QEvent::MouseButtonRelease, local);
}

// A press and release at `pos` of `view` (in its coordinates).
inline void tapAt(QWidget *view, QPointF pos)
{
    sendMouse(view, QEvent::MouseButtonPress, pos);
    sendMouse(view, QEvent::MouseButtonRelease, pos);
}

// A press and release at the centre of `view`.
inline void tapCentre(QWidget *view)
{
    tapAt(view, QPointF(view->width() / 2.0, view->height() / 2.0));
}

// The children of `root` of type T that show while `root` does.
template<typename T>
QList<T *> visibleChildren(QWidget *root)
{
    QList<T *> found;
    for (T *child : root->findChildren<T *>()) {
        if (child->isVisibleTo(root)) {
            found.append(child);
        }
    }
    return found;
}

inline void sendKey(QWidget *target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    QCoreApplication::sendEvent(target, &event);
}

// Esc where the keyboard focus of `root` is (the route's focused child, else the root).
inline void pressEscape(QWidget *root)
{
    sendKey(root->focusWidget() ? root->focusWidget() : root, Qt::Key_Escape);
}

// Renders `widget` as a screen of the given device pixel ratio would show it.
inline QImage renderWidget(QWidget *widget, qreal devicePixelRatio = 1.0)
{
    QImage image(widget->size() * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::transparent);
    widget->render(&image);
    return image;
}

// Mean difference per channel (0..255) between a grab at a higher pixel ratio scaled
// down and one at ratio 1: sizes are logical, so a view drawn right at both is close.
inline double scaleDifference(const QImage &one, const QImage &two)
{
    const QImage down = two.scaled(one.size() * one.devicePixelRatio(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                            .convertToFormat(QImage::Format_ARGB32);
    const QImage base = one.convertToFormat(QImage::Format_ARGB32);
    double total = 0;
    for (int y = 0; y < base.height(); ++y) {
        for (int x = 0; x < base.width(); ++x) {
            const QRgb a = base.pixel(x, y);
            const QRgb b = down.pixel(x, y);
            total += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
        }
    }
    return total / (3.0 * base.width() * base.height());
}

// Saves a grab under <test binary folder>/grabs/<name>.png and returns the path.
inline QString saveGrab(const QImage &image, const QString &name)
{
    QDir dir(QCoreApplication::applicationDirPath());
    dir.mkpath(QStringLiteral("grabs"));
    const QString path = dir.filePath(QStringLiteral("grabs/%1.png").arg(name));
    image.save(path);
    return path;
}

// Saves what a real display shows of the window of `widget` under grabs/<name>-screen.png,
// when the test runs on one (QT_QPA_PLATFORM=xcb under xvfb-run); nothing offscreen.
inline void saveScreenGrab(QWidget *widget, const QString &name)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !widget->screen()) {
        return;
    }
    QWidget *window = widget->window();
    const QRect area(window->mapToGlobal(QPoint(0, 0)), window->size());
    saveGrab(widget->screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage(), name + QStringLiteral("-screen"));
}

// Saves grabs of `widget` at pixel ratios 1 and 2 (the second as <name>@2x), each the
// widget's logical size times its ratio.
inline void grabBoth(QWidget *widget, const QString &name)
{
    for (qreal ratio : {1.0, 2.0}) {
        const QImage image = renderWidget(widget, ratio);
        EXPECT_EQ(image.size(), widget->size() * ratio);
        saveGrab(image, ratio == 1.0 ? name : name + QStringLiteral("@2x"));
    }
}

// What one step of a scroll on a shown window repainted and whether the window still
// shows what a fresh paint of it would.
struct ScrollStep
{
    // The views inside the scrolled area that got a paint event although no part of them in
    // sight (with the reach of a graphics effect they are drawn through) touches the strip
    // the step uncovered: class, object name and top in the viewport. Only on the offscreen
    // platform the tests run on, which always moves an opaque content's pixels; a real
    // display now and then repaints the whole area instead.
    QStringList paintedAwayFromStrip;
    // Every view inside the scrolled area that got a paint event.
    int paintedInside = 0;
    // Pixels of the window's backing store that differ from a fresh paint of the window by
    // more than a rounding step in some channel: what a move of painted pixels got wrong.
    int stalePixels = 0;
};

// Scrolls `area` by `pixels` (down when positive) on its shown window, once the window is
// at rest, lets the event loop
// deliver the move and the window's update, then compares the window's backing store
// (the platform's grab of the window) with the window rendered afresh.
inline ScrollStep scrollStep(QScrollArea *area, int pixels)
{
    class Paints : public QObject
    {
    public:
        Paints() { QCoreApplication::instance()->installEventFilter(this); }
        ~Paints() override { QCoreApplication::instance()->removeEventFilter(this); }
        std::vector<QPointer<QWidget>> painted;

    protected:
        bool eventFilter(QObject *object, QEvent *event) override
        {
            if (event->type() == QEvent::Paint && object->isWidgetType()) {
                painted.emplace_back(static_cast<QWidget *>(object));
            }
            return false;
        }
    };

    QWidget *viewport = area->viewport();
    QWidget *window = area->window();
    ScrollStep step;
    // The window at rest first: a real display shows it a moment after `show()` (an
    // expose repaints all of it), and late reads repaint what they change.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
    {
        Paints settling;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        auto still = std::chrono::steady_clock::now();
        std::size_t seen = 0;
        while (std::chrono::steady_clock::now() < until && std::chrono::steady_clock::now() - still < std::chrono::milliseconds(150)) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            if (settling.painted.size() != seen) {
                seen = settling.painted.size();
                still = std::chrono::steady_clock::now();
            }
        }
    }
    {
        Paints paints;
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->value() + pixels);
        QCoreApplication::processEvents();
        const QRect sight = viewport->rect();
        const QRect strip = pixels > 0 ? QRect(0, sight.height() - pixels, sight.width(), pixels) : QRect(0, 0, sight.width(), -pixels);
        for (const QPointer<QWidget> &widget : paints.painted) {
            if (!widget || widget == viewport || !viewport->isAncestorOf(widget)) {
                continue;
            }
            ++step.paintedInside;
            // A view drawn through a graphics effect is painted with the effect's reach (a
            // shadow), its children with it.
            QRect reach(widget->mapTo(viewport, QPoint(0, 0)), widget->size());
            for (QWidget *drawn = widget; drawn && drawn != viewport; drawn = drawn->parentWidget()) {
                if (QGraphicsEffect *effect = drawn->graphicsEffect()) {
                    reach |= effect->boundingRect().toAlignedRect().translated(drawn->mapTo(viewport, QPoint(0, 0)));
                }
            }
            const QRect shown = reach & sight;
            if (!shown.intersects(strip) && QGuiApplication::platformName() == QLatin1String("offscreen")) {
                step.paintedAwayFromStrip.append(QStringLiteral("%1#%2 at %3")
                                                     .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName())
                                                     .arg(shown.top()));
            }
        }
    }
    const QImage shown = window->screen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage fresh = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (shown.size() != fresh.size()) {
        step.stalePixels = fresh.width() * fresh.height();
        return step;
    }
    for (int y = 0; y < fresh.height(); ++y) {
        for (int x = 0; x < fresh.width(); ++x) {
            const QRgb a = shown.pixel(x, y);
            const QRgb b = fresh.pixel(x, y);
            const int far = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
            step.stalePixels += far > 2 ? 1 : 0;
        }
    }
    return step;
}

// A page in the palette's background and text colours, for grabs of views laid on it.
class PalettePage : public QWidget
{
public:
    PalettePage()
    {
        setAutoFillBackground(true);
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, toQColor(AppColors::background()));
        palette.setColor(QPalette::WindowText, toQColor(AppColors::text()));
        setPalette(palette);
    }
};

// One family of a gallery: the views `fill` lays into a grid, grabbed at `size`.
struct GalleryFamily
{
    QString name;
    QSize size;
    std::function<void(QGridLayout *, TickerProvider *)> fill;
};

} // namespace TestSupport
