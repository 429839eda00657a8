#include "shared/widgets/hymn_picker_screen.h"

#include "models/hymns/hymn_library.h"
#include "services/hymns/hymn_data_service.h"
#include "utils/errors.h"
#include "utils/log.h"

#include <QPointer>

HymnPickerScreen::HymnPickerScreen(const QString &line, const QList<Hymn> &hymns, QWidget *parent)
    : SearchPickPage(QStringLiteral("Pick a Hymn"), line, parent)
{
    QList<SearchPickRow> rows;
    for (const Hymn &hymn : hymns) {
        rows.append({hymn.title, hymn.author.value_or(QString())});
    }
    setRows(rows, kNoHymnalsInstalled);
}

QCoro::Task<std::optional<Hymn>> HymnPickerScreen::pick(QWidget *context, QString line, HymnDataService *hymns)
{
    QPointer<QWidget> guard(context);
    HymnLibrary library;
    try {
        auto loading = (hymns ? *hymns : HymnDataService::instance()).load();
        library = co_await loading;
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[HymnPicker] library unavailable: %1").arg(errorMessage(error)));
    }
    if (!guard) {
        co_return std::nullopt;
    }
    auto picking = pushSearchPickPage(guard, new HymnPickerScreen(line, library.hymns));
    const std::optional<int> index = co_await picking;
    if (!index || *index < 0 || *index >= library.hymns.size()) {
        co_return std::nullopt;
    }
    co_return library.hymns.at(*index);
}
