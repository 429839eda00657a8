#pragma once

#include "utils/task.h"

#include <QImage>
#include <QString>

#include <functional>
#include <optional>

// A sermon video's still image from its address; none when it cannot be had. The app's is
// one GET through the process's network access, decoded on a worker and kept by address
// for the run; tests pass their own and reach no address. The assistant's sermon cards and
// the journal's sermon rails share it, so a still fetched for one is shown by the other.
using SermonThumbnailFetch = std::function<Task<std::optional<QImage>>(QString url)>;
SermonThumbnailFetch appSermonThumbnailFetch();
