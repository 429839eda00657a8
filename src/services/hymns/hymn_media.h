#pragma once

#include "models/hymns/hymn_library.h"
#include "services/backend/bounded_select.h"
#include "utils/task.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

// Media attached to hymns: the recordings the backend's catalogue holds now, laid over a
// library, and the addresses of tradition covers and author portraits in the backend's
// public storage. The addresses are only handed to the player or the image loader; the
// picture functions do not check that a file exists (views fall back to their own art).

inline constexpr std::chrono::seconds kHymnAudioOverlayLimit{5};

// The library with every appearance's general, piano and organ recording replaced by the
// catalogue's where the catalogue has one for its hymn id (rows with at least one
// recording, read within 5 s). Unchanged, and sharing its lists, without a backend, on any
// failure or time-out, or when nothing differs.
Task<HymnLibrary> applyAudioOverlay(HymnLibrary library, BackendReader backend = {});

// "<public storage>/commentaries/portraits/<key>-128.jpg" of the first entry of the
// portrait table whose name fragment the lower-cased author contains; nullopt for none.
std::optional<QString> authorPortraitUrl(const std::optional<QString> &author);
// The wide cover of the first tradition in the picture set (lutheran, reformed, anglican,
// catholic, african american; any case), else the author's portrait.
std::optional<QString> hymnBackgroundUrl(const std::optional<QString> &author, const QStringList &traditions);
// The author's portrait, else the plain cover of the first tradition in the set.
std::optional<QString> hymnPictureUrl(const std::optional<QString> &author, const QStringList &traditions);

// The tradition's file name: lower case, every run outside [a-z0-9] as one "-".
QString hymnTraditionSlug(const QString &tradition);
// The prefix of public object addresses: the backend URL and "/storage/v1/object/public".
QString hymnPublicStorageBase();
