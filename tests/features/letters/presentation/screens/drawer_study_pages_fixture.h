#pragma once

// A study store in memory with a few records of fixed times, a navigator that keeps the
// locations it was sent to, and a window for the drawer's study pages.

#include "data/bible_study_snapshot.h"
#include "services/session/user_session.h"
#include "services/study/bible_study_store.h"

#include "memory_study_repository.h"
#include "recording_navigator.h"
#include "shared/widgets/navigator_test_page.h"
#include "study_samples.h"
#include "study_store_test_access.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <QRegularExpression>
#include <QVBoxLayout>

#include <string>

#include <gtest/gtest.h>

class DrawerStudyPagesTest : public ::testing::Test
{
protected:
    DrawerStudyPagesTest()
        : study(BibleStudyStoreDeps{&repository, nullptr})
    {
        UserSession::setFromSupabaseUserId(QStringLiteral("reader"));
        TestSupport::runTask(study.initialize());
    }
    ~DrawerStudyPagesTest() override { UserSession::setFromSupabaseUserId(std::nullopt); }

    void setData(QList<BiblePassage> passages, QList<StudyNote> notes, QList<Markup> marks)
    {
        BibleStudySnapshot snapshot = study.currentSnapshot();
        snapshot.passages = std::move(passages);
        snapshot.notes = std::move(notes);
        snapshot.markups = std::move(marks);
        TestSupport::runTask(BibleStudyStoreTestAccess::replaceData(study, snapshot));
    }

    // Notes "n0" … of the passage john_3_16, the later ones changed later.
    static QList<StudyNote> drawerNotes(int count)
    {
        QList<StudyNote> notes;
        for (int i = 0; i < count; ++i) {
            StudyNote note = StudySamples::note(QStringLiteral("n%1").arg(i), QStringLiteral("Note text %1").arg(i), 1000 + i);
            note.title = QStringLiteral("Note %1").arg(i);
            notes.append(note);
        }
        return notes;
    }

    // A reader mark on John 3, made at `createdAt`.
    static Markup drawerMark(const QString &id, qint64 createdAt, int verse = 16, std::optional<int> endVerse = std::nullopt)
    {
        Markup mark;
        mark.id = id;
        mark.createdAt = createdAt;
        mark.color = QStringLiteral("#4A6FA5");
        mark.bookId = QStringLiteral("john");
        mark.chapter = 3;
        TextSelection selection;
        selection.text = QStringLiteral("For God so loved the world");
        selection.verseIndex = verse;
        selection.verseEndIndex = endVerse;
        mark.selection = selection;
        return mark;
    }

    // The landing flash carries a count of its own; where a row lands is the rest.
    static std::string places(const QStringList &locations)
    {
        return locations.join(QStringLiteral(" | "))
            .replace(QRegularExpression(QStringLiteral("flash=\\d+")), QStringLiteral("flash"))
            .toStdString();
    }

    void show(QWidget *screen)
    {
        auto *layout = qobject_cast<QVBoxLayout *>(root.page->layout());
        if (!layout) {
            layout = new QVBoxLayout(root.page);
            layout->setContentsMargins(0, 0, 0, 0);
        }
        // A page opened again replaces the one before.
        while (QLayoutItem *item = layout->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        layout->addWidget(screen);
        TestSupport::pumpEvents();
        TestSupport::pumpFrame();
    }

    MemoryStudyRepository repository;
    BibleStudyStore study;
    RecordingNavigator navigator;
    NavigatorWindow root{QSize(800, 900)};
};
