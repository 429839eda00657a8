#pragma once

#include "models/hymns/hymn.h"
#include "shared/widgets/search_pick_page.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

class HymnDataService;

inline const QString kNoHymnalsInstalled
    = QStringLiteral("No hymnals are installed. Install one from Library first, then come back here to reference a hymn.");

// Stand-in: the hymn picker ("Pick a Hymn") over the installed hymn library, with one
// line of text under its search field; with no hymnal installed it says so.
class HymnPickerScreen : public SearchPickPage
{
    Q_OBJECT

public:
    HymnPickerScreen(const QString &line, const QList<Hymn> &hymns, QWidget *parent = nullptr);

    // Loads the library, pushes the page on the root navigator of `context` and answers
    // the hymn chosen, none when the page is left. `hymns` null: the app's hymn data.
    static QCoro::Task<std::optional<Hymn>> pick(QWidget *context, QString line, HymnDataService *hymns = nullptr);
};
