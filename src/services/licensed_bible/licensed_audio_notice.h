#pragma once

#include <QString>

#include <optional>

// The publisher's notices of a licensed recording: the short one that the listening
// screens show beside the recording, and the full text, with the publisher's use
// guidelines, that the library shows for acceptance before the first licensed download of
// that translation. Paragraphs are joined by one blank line. None for a translation whose
// recording is not licensed.
std::optional<QString> licensedAudioNoticeText(const QString &translationId);
std::optional<QString> licensedAudioAgreementText(const QString &translationId);
