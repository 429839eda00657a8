/*
 * Words the removal question, asks it in a dialog and runs the removal with a snack about the
 * outcome. Asking and removing are separate tasks: runRemovalWithFeedback doesn't ask anything
 * itself, so a caller wanting consent awaits confirmRemoveFromDevice first.
 */
#include "shared/widgets/library_removal.h"

#include "shared/widgets/alert_dialog.h"
#include "shared/widgets/snack_host.h"
#include "utils/async.h"
#include "utils/errors.h"

#include <QPointer>
#include <QWidget>

#include <exception>

namespace {

// Must differ from the 0 that "Cancel" answers.
constexpr int kRemoveAnswer = 1;

} // namespace

QString removeFromDeviceText(const QString &name, const std::optional<QString> &message)
{
    const QString head = message ? *message : name + QStringLiteral(" will no longer be available offline.");
    return head + QStringLiteral(" You can download it again from the catalog anytime.");
}

Task<bool> confirmRemoveFromDevice(QWidget *context, QString name, std::optional<QString> message)
{
    AlertDialogSpec spec;
    spec.title = QStringLiteral("Remove from this device?");
    spec.message = removeFromDeviceText(name, message);
    spec.actions = {{QStringLiteral("Cancel"), 0}, {QStringLiteral("Remove"), kRemoveAnswer, AlertAction::Tone::primary}};
    spec.objectName = QStringLiteral("RemoveFromDeviceDialog");
    auto asking = showAlertDialog(context, std::move(spec));
    const std::optional<int> answer = co_await asking;
    // A dismissed dialog leaves the optional empty, which compares unequal to the answer and so
    // gives false.
    co_return answer == kRemoveAnswer;
}

Task<bool> runRemovalWithFeedback(QWidget *context, QString label, std::function<Task<>()> removal)
{
    // The widget may be destroyed while the removal is suspended; the QPointer then turns null.
    QPointer<QWidget> anchor(context);
    std::exception_ptr failure;
    try {
        // Called inside the try, so an exception thrown before the first suspension is caught too.
        auto removing = removal();
        co_await removing;
    } catch (...) {
        failure = std::current_exception();
    }
    const QString text
        = failure ? QStringLiteral("Remove failed: ") + errorMessage(failure) : label + QStringLiteral(" removed from this device");
    if (anchor) {
        fireAndForget(SnackHost::show(anchor, SnackSpec{text}), QStringLiteral("[Library] removal snack"));
    }
    co_return !failure;
}
