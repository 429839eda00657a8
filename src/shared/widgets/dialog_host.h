#pragma once

#include "shared/widgets/popup_result.h"
#include "shared/widgets/route.h"
#include "utils/task.h"

class QWidget;

namespace DialogHost {

inline constexpr double kMargin = 24.0;
inline constexpr double kRadius = 20.0;
inline constexpr int kTransitionMs = 150;

inline PopupRoute::Options defaultOptions()
{
    return modalPopupOptions(std::chrono::milliseconds(kTransitionMs));
}

// Pushes `content` (taken over) as a dialog on the root navigator of `context`: centred
// in a rounded card on the surface colour, at most the window less a 24 px margin on each
// side. Null without a navigator (the content is then deleted).
PopupRoute *open(QWidget *context, QWidget *content, const PopupRoute::Options &options);

// Completes with the value the content closed its dialog with (closePopup), or nullopt
// when it was dismissed (barrier, Esc, the navigator going away).
template<typename T>
Task<std::optional<T>> show(QWidget *context, QWidget *content, PopupRoute::Options options)
{
    return awaitPopup<T>(open(context, content, options));
}

template<typename T>
Task<std::optional<T>> show(QWidget *context, QWidget *content)
{
    return show<T>(context, content, defaultOptions());
}

} // namespace DialogHost
