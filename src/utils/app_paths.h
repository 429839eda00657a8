#pragma once

#include <QString>

// The standard directories of the system. Tests point all of them into one temporary
// folder with setRootForTesting, so no test touches the user's real directories.
namespace AppPaths {

// Documents: downloaded content the user could see as files (commentaries, hymnals, ...).
QString documents();
// Application support: packs, caches and state that belong to the app.
QString applicationSupport();
// Application data: the preference database and the session fallback file.
QString applicationData();
// Temporary files.
QString temporary();
// The user's own cache folder for the app (files it can make again).
QString cache();

// Redirects every directory below `root` (documents/, support/, data/, tmp/, cache/); an empty
// root restores the platform locations.
void setRootForTesting(const QString &root);

} // namespace AppPaths
