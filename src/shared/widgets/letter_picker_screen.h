#pragma once

#include "models/letters/letter.h"
#include "shared/widgets/search_pick_page.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

class LetterDataService;

// Stand-in: the letter picker ("Pick a Letter") over the installed letter collections,
// with a search field and one line of text under it; empty while none is installed.
class LetterPickerScreen : public SearchPickPage
{
    Q_OBJECT

public:
    LetterPickerScreen(const QString &line, const QList<Letter> &letters, QWidget *parent = nullptr);

    // Loads the installed letters, pushes the page on the root navigator of `context` and
    // answers the letter chosen, none when the page is left. `letters` null: the app's.
    static QCoro::Task<std::optional<Letter>> pick(QWidget *context, QString line, LetterDataService *letters = nullptr);
};
