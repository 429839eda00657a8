#pragma once

#include <QVBoxLayout>

// A column layout on `host` with no margins and no spacing, for a wrapper whose child
// fills it.
inline QVBoxLayout *bareLayout(QWidget *host)
{
    auto *layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}
