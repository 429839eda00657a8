#pragma once

#include <QString>

#include <optional>

// Short keys naming the application's screens ("bible", "topic_detail") and feature
// events ("hymns_done") in usage telemetry; the operator dashboard reads the same keys.

// The screen key of a router location, or none for a location that is not tracked.
std::optional<QString> featureScreenKey(const QString &location);

// A screen key, "_" and the action "tap" or "done".
bool isFeatureEventKey(const QString &text);

// The event key of a screen key and an action, or none when the action is not "tap" or
// "done" or the result would not be a valid key.
std::optional<QString> featureEventKey(const QString &screenKey, const QString &action);
