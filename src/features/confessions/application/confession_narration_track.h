#pragma once

#include "models/confession_document.h"

#include <QString>

#include <optional>

// How a document's narration is known in the app-wide player: a track whose id is
// "confession:<document id>", with "::modern" appended for the modern wording, whose
// queue holds one clip per section in document order.

// "confession:" followed by the document id.
QString confessionTrackId(const QString &documentId);

// The track id is the document's narration in either wording.
bool isConfessionTrack(const std::optional<QString> &trackId, const QString &documentId);

// The document id of a track id: without a leading "confession:", then without a trailing
// "::modern"; any other text as it is.
QString confessionDocIdFromTrackId(const QString &trackId);

// The track plays the modern wording.
bool isModernConfessionTrack(const QString &trackId);

// The primary tradition and the period, each kept when present and not blank, joined by
// " · "; none when neither remains.
std::optional<QString> confessionNarrationAuthorLine(const ConfessionMeta &meta);

// The section a queue index plays: the index clamped to the sections (0 without any).
int confessionNarrationIndex(int queueIndex, qsizetype sectionCount);
std::optional<ConfessionSection> confessionNarratedSection(const ConfessionDocument &document, int queueIndex);

// "1x", "2x", "0.75x", "1.25x": whole speeds without decimals, others in their shortest
// decimal form.
QString _speedLabel(double speed);
