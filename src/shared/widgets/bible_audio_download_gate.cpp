#include "shared/widgets/bible_audio_download_gate.h"

#include "services/licensed_bible/licensed_audio_notice.h"
#include "services/preferences/preference_store.h"
#include "shared/state/app_colors.h"
// The route header reads its navigator's type in an inline member: include it first.
#include "shared/widgets/navigator.h"
#include "shared/widgets/alert_dialog.h"
#include "shared/widgets/dialog_host.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/snack_host.h"
#include "theme/color_conversion.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// The publisher's notices, scrolling within 460 × 380, above "Cancel" and "Agree and download".
QWidget *licensedAudioAgreementDialog(const BibleAudioCatalogEntry &entry, const QString &notice)
{
    auto *dialog = new QWidget;
    dialog->setObjectName(QStringLiteral("LicensedAudioAgreement"));
    auto *layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(24, 22, 24, 16);
    layout->setSpacing(12);
    layout->addWidget(plainTextLabel(QStringLiteral("Before you download"), fontPx(18, QFont::DemiBold), AppColors::text(), dialog, true));
    auto *scroll = new QScrollArea(dialog);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    QString name = entry.name;
    if (entry.reader && !entry.reader->isEmpty()) {
        name += QStringLiteral(" · read by ") + *entry.reader;
    }
    column->addWidget(plainTextLabel(name, fontPx(14, QFont::DemiBold), AppColors::text(), body, true));
    column->addWidget(plainTextLabel(QStringLiteral("This recording is licensed for listening in Vellumar. By downloading it you agree to the "
                                               "notices below, and not to copy, share or reproduce the recording."),
        fontPx(14), AppColors::textSecondary(), body, true));
    column->addWidget(plainTextLabel(notice, fontPx(12), AppColors::textMuted(), body, true));
    column->addStretch(1);
    scroll->setWidget(body);
    scroll->setFixedSize(460, 380);
    layout->addWidget(scroll);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (const auto &[label, answer] :
        {std::pair{QStringLiteral("Cancel"), false}, std::pair{QStringLiteral("Agree and download"), true}}) {
        auto *button = new QPushButton(label, dialog);
        button->setObjectName(label);
        button->setFlat(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setFont(fontPx(14, answer ? QFont::Bold : QFont::DemiBold));
        const bool yes = answer;
        QObject::connect(button, &QPushButton::clicked, dialog, [dialog, yes] { closePopup(dialog, QVariant::fromValue(yes)); });
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    return dialog;
}

PreferenceStore &gatePrefs(const BibleAudioDownloadGateDeps &deps)
{
    return deps.prefs ? *deps.prefs : PreferenceStore::instance();
}

} // namespace

QString licensedAudioAgreementKey(const QString &translationId)
{
    return QStringLiteral("licensed_audio_agreement_v1_") + translationId.toLower();
}

QCoro::Task<bool> confirmLicensedAudioAgreement(QWidget *context, BibleAudioCatalogEntry entry, BibleAudioDownloadGateDeps deps)
{
    const QString key = licensedAudioAgreementKey(entry.translation);
    if (gatePrefs(deps).getBool(key).value_or(false)) {
        co_return true;
    }
    const std::optional<QString> notice = licensedAudioAgreementText(entry.translation);
    if (!notice || !context) {
        co_return false;
    }
    PopupRoute::Options options = DialogHost::defaultOptions();
    options.barrierDismissible = false;
    QPointer<QWidget> alive(context);
    auto showing = DialogHost::show<bool>(context, licensedAudioAgreementDialog(entry, *notice), options);
    const std::optional<bool> answer = co_await showing;
    if (answer.value_or(false) && alive) {
        gatePrefs(deps).setBool(key, true);
        co_return true;
    }
    co_return false;
}

QCoro::Task<bool> confirmBibleAudioDownload(QWidget *context, BibleAudioCatalogEntry entry, BibleAudioDownloadGateDeps deps)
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
    if (!alive) {
        co_return false;
    }
    if (type == NetworkType::offline) {
        SnackSpec spec;
        spec.text = QStringLiteral("You're offline — connect to the internet to download Bible audio.");
        spec.duration = SnackDuration::standard;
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
        co_return answer == 1 && alive;
    }
    co_return true;
}
