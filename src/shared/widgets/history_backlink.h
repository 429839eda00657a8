#pragma once

#include "shared/widgets/feature_views/library_views.h"

#include <QString>
#include <QWidget>

#include <optional>

// The link from a page to its subject's entry in the library's history, made by the
// library (`HistoryBacklinkView`); an empty view of no size when the library lent none.
QWidget *historyBacklinkFor(HistoryBacklinkSubject subject, const std::optional<QString> &id, QWidget *parent = nullptr);
