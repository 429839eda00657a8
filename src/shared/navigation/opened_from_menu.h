#pragma once

#include <QMetaType>
#include <QVariant>

// The navigation extra of a page opened from the drawer's menu. Menu destinations replace
// one another instead of piling up, and the page's screen can ask whether it was opened
// this way.
struct OpenedFromMenu
{
    bool operator==(const OpenedFromMenu &) const = default;
};

Q_DECLARE_METATYPE(OpenedFromMenu)

inline QVariant openedFromMenuExtra()
{
    return QVariant::fromValue(OpenedFromMenu{});
}

inline bool isOpenedFromMenu(const QVariant &extra)
{
    return extra.metaType() == QMetaType::fromType<OpenedFromMenu>();
}
