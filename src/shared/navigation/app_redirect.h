#pragma once

#include <QString>

#include <optional>

// The application-wide redirect: until the intro is completed only the welcome and
// account screens (and the legal documents) are reachable; the bare root opens the reader.
// `location` is the matched path without its query. None means no redirect.
std::optional<QString> resolveAppRedirect(const QString &location, bool introCompleted);
