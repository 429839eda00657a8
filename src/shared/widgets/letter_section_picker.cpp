#include "shared/widgets/letter_section_picker.h"

#include "services/letters/letter_data_service.h"
#include "shared/widgets/option_sheet.h"
#include "utils/errors.h"
#include "utils/log.h"

#include <QPointer>
#include <QWidget>

QList<std::pair<QString, LetterSectionChoice>> letterSectionChoices(const std::optional<LetterBody> &body)
{
    QList<std::pair<QString, LetterSectionChoice>> choices{{QStringLiteral("Whole letter"), LetterSectionChoice{}}};
    if (!body) {
        return choices;
    }
    for (const LetterSection &section : body->sections) {
        const QString label
            = section.label && !section.label->trimmed().isEmpty() ? section.label->trimmed() : QStringLiteral("Section ") + section.id;
        choices.append({label, LetterSectionChoice{section.id, label}});
    }
    return choices;
}

QCoro::Task<std::optional<LetterSectionChoice>> showLetterSectionPicker(QWidget *context, Letter letter, LetterDataService *letters)
{
    QPointer<QWidget> guard(context);
    LetterDataService &service = letters ? *letters : LetterDataService::instance();
    std::optional<LetterBody> body;
    try {
        auto loading = service.loadBody(letter);
        body = co_await loading;
    } catch (const std::exception &error) {
        // Without its text the letter is still linked whole.
        debugPrint(QStringLiteral("[LetterSectionPicker] body failed: %1").arg(errorMessage(error)));
    }
    if (!guard) {
        co_return std::nullopt;
    }
    const QList<std::pair<QString, LetterSectionChoice>> choices = letterSectionChoices(body);
    QList<OptionSheetOption<int>> options;
    for (int i = 0; i < choices.size(); ++i) {
        options.append({choices[i].first, i});
    }
    auto asking = showOptionSheet<int>(guard, options, -1, letter.shortTitle.value_or(letter.title));
    const std::optional<int> picked = co_await asking;
    if (!picked || *picked < 0 || *picked >= choices.size()) {
        co_return std::nullopt;
    }
    co_return choices[*picked].second;
}
