/*
 * Decides whether a Bible audio download may go ahead, through two coroutines that answer true or
 * false. A licensed entry goes through the agreement step first, and that step's yes is kept in
 * the preference store under a key per translation, so a later download skips the dialog. The
 * connection is looked at only after the agreement. Both coroutines suspend while a dialog is
 * open, so they watch the host widget through a QPointer and answer false once it is gone.
 */
#include "shared/widgets/bible_audio_download_gate.h"

#include "services/licensed_bible/licensed_audio_notice.h"
#include "services/preferences/preference_store.h"
#include "shared/state/app_colors.h"
// The route header reads its navigator's type in an inline member: include it first.
#include "shared/widgets/alert_dialog.h"
#include "shared/widgets/dialog_host.h"
#include "shared/widgets/licensed_audio_agreement_dialog.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/snack_host.h"
#include "utils/async.h"

#include <QPointer>

namespace {

PreferenceStore &gatePrefs(const BibleAudioDownloadGateDeps &deps)
{
    return deps.prefs ? *deps.prefs : PreferenceStore::instance();
}

} // namespace

QString licensedAudioAgreementKey(const QString &translationId)
{
    // Lower-casing makes ids that differ only in case share one agreement: "ABC" and "abc" both
    // end in "_abc".
    return QStringLiteral("licensed_audio_agreement_v1_") + translationId.toLower();
}

Task<bool> confirmLicensedAudioAgreement(QWidget *context, BibleAudioCatalogEntry entry, BibleAudioDownloadGateDeps deps)
{
    const QString key = licensedAudioAgreementKey(entry.translation);
    if (gatePrefs(deps).getBool(key).value_or(false)) {
        co_return true;
    }
    // Looked up before any dialog is built: without a notice there is nothing to agree to, so the
    // answer is no.
    const std::optional<QString> notice = licensedAudioAgreementText(entry.translation);
    if (!notice || !context) {
        co_return false;
    }
    PopupRoute::Options options = DialogHost::defaultOptions();
    options.barrierDismissible = false;
    QPointer<QWidget> alive(context);
    auto showing = DialogHost::show<bool>(context, new LicensedAudioAgreementDialog(entry, *notice), options);
    const std::optional<bool> answer = co_await showing;
    // A dialog closed without a result leaves the optional empty, which counts as a refusal.
    // Nothing is stored then, so the next attempt asks again.
    if (answer.value_or(false) && alive) {
        gatePrefs(deps).setBool(key, true);
        co_return true;
    }
    co_return false;
}

Task<bool> confirmBibleAudioDownload(QWidget *context, BibleAudioCatalogEntry entry, BibleAudioDownloadGateDeps deps)
{
    QPointer<QWidget> alive(context);
    if (entry.isLicensed) {
        auto agreeing = confirmLicensedAudioAgreement(context, entry, deps);
        const bool agreed = co_await agreeing;
        if (!agreed || !alive) {
            co_return false;
        }
    }
    const NetworkType type = deps.networkType ? deps.networkType() : ConnectivityService::instance().currentType();
    // Also catches a null context for an unlicensed entry, which has skipped the agreement's own
    // check.
    if (!alive) {
        co_return false;
    }
    if (type == NetworkType::offline) {
        SnackSpec spec;
        spec.text = QStringLiteral("You're offline — connect to the internet to download Bible audio.");
        spec.duration = SnackDuration::standard;
        // Not awaited, so the gate answers at once instead of waiting for the snack bar to finish.
        fireAndForget(SnackHost::show(alive, std::move(spec)), QStringLiteral("BibleAudioDownloadGate"));
        co_return false;
    }
    if (type == NetworkType::cellular) {
        AlertDialogSpec spec;
        spec.title = QStringLiteral("Download over mobile data?");
        spec.message = QStringLiteral("Bible audio files are large. Connect to Wi-Fi if you can to avoid using your mobile data.");
        spec.actions = {{QStringLiteral("Cancel"), 0}, {QStringLiteral("Download anyway"), 1, AlertAction::Tone::primary}};
        auto asking = showAlertDialog(alive, spec);
        const std::optional<int> answer = co_await asking;
        // An empty optional never equals 1, so closing the dialog and Cancel (0) both refuse.
        co_return answer == 1 && alive;
    }
    co_return true;
}
