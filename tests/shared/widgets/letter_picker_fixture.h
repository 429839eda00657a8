/*
 * Gives the letter picker tests real services over one in-memory preference store. A test builds
 * rows with letters, hands them to install, and then reads them back through data or through a
 * screen that uses it.
 */
#pragma once

// Installed letter collections for the letter pickers' tests: collection files under the
// test's app folder, installed through the letter storage the data service reads.

#include "services/letters/downloaded_letters_store.h"
#include "services/letters/letter_data_service.h"
#include "services/letters/letter_storage_service.h"
#include "services/preferences/preference_store.h"

#include "backend_test_fixture.h"
#include "test_support.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

class LetterPickerFixture : public BackendTest
{
protected:
    // Each service is given the address of members declared before it, so the order prefs,
    // storage, downloads, data must stay; it also makes data the first to be destroyed.
    LetterPickerFixture()
        : storage(LetterStorageDeps{&prefs})
        , downloads(&prefs)
        , data(LetterDataDeps{&storage, &downloads, nullptr})
    { }

    // Installing an id again overwrites its file. A failed ASSERT here leaves only this method,
    // and the calling test carries on.
    void install(const QString &id, const Json &letters)
    {
        const QString folder = paths.root() + QStringLiteral("/documents/letters/") + id;
        QDir().mkpath(folder);
        QFile file(folder + QStringLiteral("/index.compact.json"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(toJsonBytes(Json{{"letters", letters}}));
        // Closing writes the buffered bytes out before the storage is told of the path.
        file.close();
        LetterCollectionManifestEntry entry;
        entry.id = id;
        entry.author = id;
        entry.dataPath = file.fileName();
        TestSupport::runTask(storage.install(entry));
    }

    // `count` letters "<prefix> 01" … of `author` in `tradition`, each with one section.
    static Json letters(const QString &prefix, int count, const QString &author, const QString &tradition)
    {
        Json rows = Json::array();
        for (int i = 1; i <= count; ++i) {
            // The id carries the bare number and the title two digits: number 2 of "Cyprian" has
            // the id "Cyprian-2" and the title "Cyprian 02".
            const QString id = QStringLiteral("%1-%2").arg(prefix).arg(i);
            const QString title = QStringLiteral("%1 %2").arg(prefix).arg(i, 2, 10, QLatin1Char('0'));
            rows.push_back(
                Json{{"id", ss(id)}, {"title", ss(title)}, {"author", ss(author)}, {"tradition", ss(tradition)}, {"year_written", 250},
                    {"body",
                        Json{{"id", ss(id)}, {"title", ss(title)}, {"author", ss(author)},
                            {"sections", Json::array({Json{{"id", "1"}, {"paragraphs", Json::array({"First words."})}}})}}}});
        }
        return rows;
    }

    MemoryPreferenceStore prefs;
    LetterStorageService storage;
    DownloadedLettersStore downloads;
    LetterDataService data;
};
