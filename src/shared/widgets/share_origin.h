#pragma once

#include <QRect>

#include <optional>

class QWidget;

// `view`'s box on the screen, where a share sheet anchors; none before it has a size.
std::optional<QRect> shareOriginFor(const QWidget *view);
