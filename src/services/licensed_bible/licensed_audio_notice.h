#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The publisher's notices of a licensed recording: the short one that the listening
// screens show beside the recording, and the full text, with the publisher's use
// guidelines, that the library shows for acceptance before the first licensed download of
// that translation. Paragraphs are joined by one blank line. None for a translation whose
// recording is not licensed.
std::optional<QString> licensedAudioNoticeText(const QString &translationId);
std::optional<QString> licensedAudioAgreementText(const QString &translationId);

// The publisher's standard-use guidelines of the ESV text, paragraph by paragraph: part
// of the agreement above and of the legal notices.
const QStringList &esvStandardUseGuidelines();
