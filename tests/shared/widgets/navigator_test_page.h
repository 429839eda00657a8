#pragma once

// A window that is a navigator with one page on it, as the app's root is, for tests of
// views that open dialogs and sheets.

#include "shared/widgets/navigator.h"
#include "shared/widgets/route.h"
#include "utils/ticker.h"

#include <QWidget>

struct NavigatorWindow
{
    explicit NavigatorWindow(QSize size = QSize(800, 900))
        : navigator(frames)
    {
        auto *route = new PageRoute([this](PageRoute &) {
            page = new QWidget;
            return page;
        });
        navigator.push(route);
        navigator.resize(size);
        navigator.show();
    }

    Route *top() const { return navigator.topRoute(); }

    ManualTickerProvider frames;
    Navigator navigator;
    QWidget *page = nullptr;
};
