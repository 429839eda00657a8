#pragma once

#include "utils/task.h"

#include <QString>

#include <functional>
#include <optional>

class BibleStudyStore;
class BibleTextSource;
class PersonalLetterRefsStore;
class PersonalLetterTopicsStore;
class QWidget;
class ReadingPreferencesStore;
class TranslationStore;

// What a letter's passages, links and tags read and write: the user's links and tags, the
// study topics and passages, the current translation, the links switch and the Bible text.
// Each left null is the app's own.
struct LetterAnnotationStores
{
    PersonalLetterRefsStore *links = nullptr;
    PersonalLetterTopicsStore *tags = nullptr;
    BibleStudyStore *study = nullptr;
    TranslationStore *translations = nullptr;
    ReadingPreferencesStore *reading = nullptr;
    BibleTextSource *text = nullptr;
    // The passage picker a link starts from: the id of the stored passage picked, or none.
    // Default: the study's picker for new notes.
    std::function<Task<std::optional<QString>>(QWidget *context)> pickPassage;

    // These stores with the app's filled in where none was given.
    LetterAnnotationStores resolved() const;
};
