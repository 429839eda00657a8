#pragma once

#include "services/bible_audio/bible_audio_catalog.h"
#include "services/connectivity/connectivity_service.h"
#include "utils/task.h"

#include <QString>

#include <functional>

class PreferenceStore;
class QWidget;

// The gate run before every Bible audio download, by the library's audio catalogue and
// the translation picker.

// "licensed_audio_agreement_v1_" and the translation id in lower case: true once the user
// agreed to the publisher's notices for that translation's recording (device-wide).
QString licensedAudioAgreementKey(const QString &translationId);

struct BibleAudioDownloadGateDeps
{
    PreferenceStore *prefs = nullptr; // default: the process's preference store
    std::function<NetworkType()> networkType; // default: the connectivity service's answer
};

// Before a licensed recording's first download on this device: LicensedAudioAgreementDialog
// (not dismissed by a tap outside), remembered device-wide once agreed. True without
// asking once agreed; false when the translation has no notice text, the screen is gone
// or the dialog closes any other way than "Agree and download".
Task<bool> confirmLicensedAudioAgreement(QWidget *context, BibleAudioCatalogEntry entry, BibleAudioDownloadGateDeps deps = {});

// Asked before every Bible audio download: the agreement for a licensed entry, then the
// connection: offline says so in a snack bar and answers false, mobile data asks first.
Task<bool> confirmBibleAudioDownload(QWidget *context, BibleAudioCatalogEntry entry, BibleAudioDownloadGateDeps deps = {});
