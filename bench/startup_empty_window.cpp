// The start-up of an empty Qt window of the app's default size, the floor the app's own
// first frame is compared with: it logs "[startup] first frame <ms> ms" at its first paint
// as the app does, in milliseconds since the process was started, so that
// bench/startup_probe.py can run the two alternately.

#include "utils/process_uptime.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include <cstdio>

namespace {

class EmptyWindow : public QWidget
{
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).fillRect(rect(), palette().window());
        if (!m_painted) {
            m_painted = true;
            std::printf("[startup] first frame %lld ms\n", static_cast<long long>(processUptimeMs()));
            std::fflush(stdout);
        }
    }

private:
    bool m_painted = false;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    EmptyWindow window;
    window.resize(1280, 800);
    window.show();
    return app.exec();
}
