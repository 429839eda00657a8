#include "services/desktop/desktop_window.h"

#include "utils/async.h"
#include "utils/log.h"

#include <memory>

namespace {

const QString kTag = QStringLiteral("DesktopWindow");

struct CloseInterceptor
{
    DesktopCloseOperation operation;
    bool running = false;
};

DesktopWindowHost *g_host = nullptr;
std::shared_ptr<CloseInterceptor> g_interceptor;

Task<> runThenDestroy(std::shared_ptr<CloseInterceptor> interceptor)
{
    interceptor->running = true;
    try {
        auto work = interceptor->operation();
        co_await work;
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[DesktopWindow] close operation failed: ") + errorMessage(error));
    } catch (...) {
        debugPrint(QStringLiteral("[DesktopWindow] close operation failed"));
    }
    interceptor->running = false;
    try {
        destroyDesktopWindow();
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[DesktopWindow] window did not close: ") + errorMessage(error));
    }
}

} // namespace

void DesktopWindow::attach(DesktopWindowHost *host)
{
    g_host = host;
    if (g_host) {
        g_host->setPreventClose(bool(g_interceptor));
    }
}

void DesktopWindow::detach(DesktopWindowHost *host)
{
    if (g_host == host) {
        g_host = nullptr;
    }
}

DesktopWindowHost *DesktopWindow::host()
{
    return g_host;
}

void DesktopWindow::closeRequested()
{
    auto interceptor = g_interceptor;
    if (!interceptor) {
        runGuarded([] { destroyDesktopWindow(); }, kTag);
        return;
    }
    if (interceptor->running) {
        return;
    }
    fireAndForget(runThenDestroy(interceptor), kTag);
}

void setDesktopCloseInterceptor(DesktopCloseOperation operation)
{
    runGuarded(
        [&operation] {
            g_interceptor.reset();
            if (operation) {
                g_interceptor = std::make_shared<CloseInterceptor>(CloseInterceptor{std::move(operation)});
            }
            if (g_host) {
                g_host->setPreventClose(bool(g_interceptor));
            }
        },
        kTag);
}

void destroyDesktopWindow()
{
    g_interceptor.reset();
    if (!g_host) {
        return;
    }
    g_host->setPreventClose(false);
    g_host->destroyWindow();
}

void focusDesktopWindow()
{
    runGuarded(
        [] {
            if (!g_host) {
                return;
            }
            if (!g_host->isWindowVisible()) {
                g_host->showWindow();
            }
            g_host->focusWindow();
        },
        kTag);
}
