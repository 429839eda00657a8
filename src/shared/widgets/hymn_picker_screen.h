#pragma once

#include "models/hymns/hymn.h"
#include "models/hymns/hymn_library.h"
#include "shared/widgets/installed_pick_page.h"
#include "utils/task.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class HymnDataService;
class HymnStorageService;
class Scheduler;

inline const QString kNoHymnalsInstalled
    = QStringLiteral("No hymnals are installed. Install one from Library first, then come back here to reference a hymn.");
inline const QString kNoHymnsMatchFilter = QStringLiteral("No hymns match your filter.");

// What the picker reads; left out, each is the app's own.
struct HymnPickerDeps
{
    HymnDataService *hymns = nullptr;
    HymnStorageService *storage = nullptr;
    Scheduler *scheduler = nullptr;
};

// "Pick a Hymn": the page other features open to ask for one hymn of the installed
// hymnals. A search over title, author and first line applied 350 ms after the last
// keystroke, 25 rows at a time with a loading row while more remain, and a tap that
// answers the hymn. Installing or removing a hymnal while it is open reloads the library
// and goes back to the first 25 rows.
class HymnPickerScreen : public InstalledPickPage
{
    Q_OBJECT

public:
    using Deps = HymnPickerDeps;

    explicit HymnPickerScreen(QString caption, Deps deps = {}, QWidget *parent = nullptr);

    // Pushes the page on the root navigator of `context` and answers the hymn chosen, none
    // when the page is left. `hymns` null: the app's hymn data.
    static Task<std::optional<Hymn>> pick(QWidget *context, QString caption, HymnDataService *hymns = nullptr);

    // What a tap on a row does; left unset, the page pops its navigator with nothing.
    void setOnChosen(std::function<void(const Hymn &)> onChosen) { m_onChosen = std::move(onChosen); }

    // The titles of the rows built, in order.
    QStringList shownTitles() const;
    // Answers the hymn of the row shown at `row`.
    void choose(int row);

private:
    Task<std::function<bool()>> fetch() override;
    int refilter() override;
    QWidget *makeCard(int index, QWidget *parent) override;

    HymnDataService *m_hymns;
    HymnStorageService *m_storage;
    std::function<void(const Hymn &)> m_onChosen;
    std::optional<HymnLibrary> m_library;
    QList<Hymn> m_filtered;
};
