#include "shared/widgets/letter_picker_screen.h"

#include "models/letters/letter_library.h"
#include "services/letters/letter_data_service.h"
#include "utils/errors.h"
#include "utils/log.h"

#include <QPointer>

LetterPickerScreen::LetterPickerScreen(const QString &line, const QList<Letter> &letters, QWidget *parent)
    : SearchPickPage(QStringLiteral("Pick a Letter"), line, parent)
{
    QList<SearchPickRow> rows;
    for (const Letter &letter : letters) {
        rows.append({letter.shortTitle.value_or(letter.title), letter.author});
    }
    setRows(rows, QString());
}

QCoro::Task<std::optional<Letter>> LetterPickerScreen::pick(QWidget *context, QString line, LetterDataService *letters)
{
    QPointer<QWidget> guard(context);
    LetterLibrary library;
    try {
        auto loading = (letters ? *letters : LetterDataService::instance()).loadCatalog();
        library = co_await loading;
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[LetterPicker] library unavailable: %1").arg(errorMessage(error)));
    }
    if (!guard) {
        co_return std::nullopt;
    }
    auto picking = pushSearchPickPage(guard, new LetterPickerScreen(line, library.letters));
    const std::optional<int> index = co_await picking;
    if (!index || *index < 0 || *index >= library.letters.size()) {
        co_return std::nullopt;
    }
    co_return library.letters.at(*index);
}
